#include "Kv.Shared.Types/Async/BlockingWait.h"

#include "Kv.Shared.Diagnostics/UIThreadRegistry.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>

namespace Kestrova::Shared::Types::Async {

namespace {

// Shared with the watching flow, which may end after the waiter returned.
struct WaitState
{
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    std::exception_ptr error;
    QEventLoop* loop = nullptr;
};

SharedTask<void> Watch(SharedTask<void> task, std::shared_ptr<WaitState> state)
{
    std::exception_ptr error;
    try {
        co_await task;
    } catch (...) {
        error = std::current_exception();
    }
    std::lock_guard lock(state->mutex);
    state->error = std::move(error);
    state->done = true;
    if (state->loop != nullptr)
        state->loop->quit();
    state->finished.notify_all();
}

} // namespace

void BlockingWait(const SharedTask<void>& task)
{
    auto state = std::make_shared<WaitState>();
    if (Diagnostics::UIThreadRegistry::IsUIThread()) {
        // The watching flow is posted back to this thread, so it resumes
        // inside the loop and quits it here.
        QEventLoop loop;
        state->loop = &loop;
        auto watching = Watch(task, state);
        // A nested loop only sees what is posted after the call it runs in
        // began: what was queued behind that call, the flow's own return
        // among it, is sent here or waits for this wait to end.
        if (!state->done)
            QCoreApplication::sendPostedEvents();
        if (!state->done)
            loop.exec(QEventLoop::ExcludeUserInputEvents);
        state->loop = nullptr;
    } else {
        auto watching = Watch(task, state);
        std::unique_lock lock(state->mutex);
        state->finished.wait(lock, [&] { return state->done; });
    }
    if (state->error)
        std::rethrow_exception(state->error);
}

} // namespace Kestrova::Shared::Types::Async
