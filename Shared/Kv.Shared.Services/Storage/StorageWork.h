#pragma once

#include "Kv.Shared.Types/Async/SharedTask.h"

#include <coroutine>
#include <functional>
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

    // The storage threads are their own pool: retries sleep there between
    // their tries and must not starve the pool that computes.
    static void Post(std::function<void()> work);

private:
    struct ResumeOnStoragePool
    {
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> flow) const { Post([flow] { flow.resume(); }); }
        void await_resume() const noexcept {}
    };
};

} // namespace Kestrova::Shared::Services::Storage
