#pragma once

#include "Kv.Shared.Types/Async/ResumeContext.h"

#include <coroutine>

namespace Kestrova::Shared::Types::Async {

// Moves the awaiting flow onto a thread-pool thread.
//
//   co_await ResumeOnThreadPool();   // CPU work below runs off the UI thread
class ResumeOnThreadPool
{
public:
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> flow) const
    {
        ResumeContext::PostToThreadPool([flow] { flow.resume(); });
    }
    void await_resume() const noexcept {}
};

} // namespace Kestrova::Shared::Types::Async
