#pragma once

#include <coroutine>
#include <functional>
#include <memory>

namespace Kestrova::Shared::Types::Async {

namespace Detail {
struct UIQueue;
}

// Where a suspended flow continues. Captured when the flow suspends: on a
// thread registered in UIThreadRegistry, a completion from any other thread
// posts the flow back to that thread with a queued call; everywhere else
// the flow continues inline, on the thread that completes the wait.
//
// Hand-offs between threads go through our own mutex-guarded queues, so the
// ordering is visible to ThreadSanitizer and not hidden inside Qt.
class ResumeContext
{
public:
    static ResumeContext Capture();

    bool IsUIThread() const noexcept { return _ui != nullptr; }

    void Resume(std::coroutine_handle<> flow) const;
    // Never inline: a flow that was on a UI thread is posted back there
    // (even from that thread), any other continues on a thread-pool thread.
    void ResumeOnThreadPool(std::coroutine_handle<> flow) const;

    // Runs work on the thread pool. Work must not throw; if it does, the
    // error is logged. Blocking work belongs on QtConcurrent::run instead.
    static void PostToThreadPool(std::function<void()> work);

private:
    std::shared_ptr<Detail::UIQueue> _ui;
};

} // namespace Kestrova::Shared::Types::Async
