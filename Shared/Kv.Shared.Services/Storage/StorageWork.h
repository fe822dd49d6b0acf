#pragma once

#include "Kv.Shared.Types/Async/SharedTask.h"

#include <QThreadPool>

#include <coroutine>
#include <type_traits>

namespace Kestrova::Shared::Services::Storage {

// Runs disk work on the storage threads. The task may be awaited from any
// thread; the awaiter continues as the shared tasks do (posted back to a
// UI thread, inline elsewhere). Errors of the work reach the awaiter.
class StorageWork
{
public:
    template <typename F>
    static Types::Async::SharedTask<std::invoke_result_t<F&>> Run(F work)
    {
        co_await ResumeOnStoragePool();
        co_return work();
    }

    // Its own pool: retries sleep on a storage thread between their tries,
    // and must not starve the pool that computes.
    static QThreadPool* Pool();

private:
    struct ResumeOnStoragePool
    {
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> flow) const { Pool()->start([flow] { flow.resume(); }); }
        void await_resume() const noexcept {}
    };
};

} // namespace Kestrova::Shared::Services::Storage
