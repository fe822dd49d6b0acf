#pragma once

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroTask>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>
#include <optional>
#include <type_traits>

namespace Kestrova::Shared::Services::Storage {

// Runs disk work on the storage threads and awaits it. The awaiting thread
// needs an event loop (the completion is delivered through it). Errors of
// the work are rethrown to the awaiter unchanged.
//
// Await only named tasks and futures, never temporaries: g++ 12 destroys
// a temporary of a co_await expression twice when the awaited task throws.
class StorageWork
{
public:
    template <typename F>
    static QCoro::Task<std::invoke_result_t<F&>> Run(F work)
    {
        using R = std::invoke_result_t<F&>;
        std::exception_ptr error;
        if constexpr (std::is_void_v<R>) {
            QFuture<void> done = QtConcurrent::run(Pool(), [&] {
                try {
                    work();
                } catch (...) {
                    error = std::current_exception();
                }
            });
            co_await done;
            if (error)
                std::rethrow_exception(error);
        } else {
            std::optional<R> result;
            QFuture<void> done = QtConcurrent::run(Pool(), [&] {
                try {
                    result.emplace(work());
                } catch (...) {
                    error = std::current_exception();
                }
            });
            co_await done;
            if (error)
                std::rethrow_exception(error);
            co_return std::move(*result);
        }
    }

    // Its own pool: the wrapper locks block a storage thread while they
    // wait, and must not starve the pool that computes.
    static QThreadPool* Pool();
};

} // namespace Kestrova::Shared::Services::Storage
