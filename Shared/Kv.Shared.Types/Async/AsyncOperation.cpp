#include "Kv.Shared.Types/Async/AsyncOperation.h"

#include "Kv.Shared.Types/Async/OperationCanceledException.h"
#include "Kv.Shared.Types/Async/ResumeOnThreadPool.h"
#include "Kv.Shared.Types/Async/TaskCompletionSource.h"
#include "Kv.Shared.Types/TaskExtensions.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include <mutex>
#include <optional>

namespace Kestrova::Shared::Types::Async {

using Diagnostics::Guard;
using Diagnostics::Logging::Logger;

namespace {

constexpr auto ObjectName = u"AsyncOperation";

struct CancelWatcher
{
    TaskCompletionSource<void> watcher;
    void operator()() const noexcept { watcher.TrySetCanceled(); }
};

} // namespace

struct AsyncOperation::Run
{
    std::stop_source source;
    // What Begin hands out: cancelled the moment the source is.
    TaskCompletionSource<void> watcher;
    std::optional<std::stop_callback<CancelWatcher>> onCancel;
};

// Shared with running work, so a run can end after this object is gone.
struct AsyncOperation::State
{
    // Recursive: work started inside Begin may call Begin or Cancel.
    std::recursive_mutex locker;
    bool isDisposed = false;
    // The current run; only Cancel and OnComplete drop it, both under the
    // locker, so a run that is no longer current was cancelled.
    std::shared_ptr<Run> current;
    std::atomic<std::uint32_t> executionCount{0};
    std::atomic<std::uint32_t> completedCount{0};
};

AsyncOperation::AsyncOperation(Work func, bool useBackgroundThread)
    : _state(std::make_shared<State>())
    , _func(std::move(func))
    , _useBackgroundThread(useBackgroundThread)
{
}

AsyncOperation::~AsyncOperation()
{
    bool disposed;
    {
        std::lock_guard lock(_state->locker);
        disposed = _state->isDisposed;
    }
    if (!disposed)
        Dispose();
}

SharedTask<void> AsyncOperation::Begin()
{
    std::lock_guard lock(_state->locker);
    Guard::IsNotDisposed(_state->isDisposed, ObjectName);
    if (_state->current && !_state->current->watcher.Task().IsCompleted())
        return _state->current->watcher.Task();

    auto run = std::make_shared<Run>();
    run->onCancel.emplace(run->source.get_token(), CancelWatcher{run->watcher});
    _state->current = run;
    Execute(_state, run, _func, _useBackgroundThread);
    ++_state->executionCount;
    return run->watcher.Task();
}

SharedTask<void> AsyncOperation::Execute(std::shared_ptr<State> state, std::shared_ptr<Run> run, Work func,
                                         bool background)
{
    const auto token = run->source.get_token();
    if (background) {
        co_await ResumeOnThreadPool();
        if (token.stop_requested())
            co_return;
    }
    bool canceled = false;
    try {
        co_await func(token);
    } catch (const OperationCanceledException&) {
        canceled = true;
    } catch (...) {
        // Callers rely on the run ending well; the failure still shows in the log.
        Logger::Write(std::current_exception(), true, QStringLiteral("AsyncOperation work failed"));
    }
    if (canceled)
        run->watcher.TrySetCanceled();
    else
        OnComplete(*state, run);
}

void AsyncOperation::OnComplete(State& state, const std::shared_ptr<Run>& run)
{
    {
        std::lock_guard lock(state.locker);
        if (state.isDisposed || state.current != run)
            return;
        ++state.completedCount;
        state.current.reset();
    }
    run->watcher.TrySetResult();
}

void AsyncOperation::Cancel()
{
    std::shared_ptr<Run> run;
    {
        std::lock_guard lock(_state->locker);
        Guard::IsNotDisposed(_state->isDisposed, ObjectName);
        run = std::exchange(_state->current, nullptr);
    }
    // Outside the locker: awaiters of the run continue from here.
    if (run)
        TaskExtensions::TryCancel(&run->source);
}

void AsyncOperation::Reset()
{
    std::lock_guard lock(_state->locker);
    Guard::IsNotDisposed(_state->isDisposed, ObjectName);
    _state->executionCount = 0;
    _state->completedCount = 0;
}

void AsyncOperation::Dispose()
{
    Cancel();
    std::lock_guard lock(_state->locker);
    _state->isDisposed = true;
    _func = nullptr;
}

std::uint32_t AsyncOperation::ExecutionCount() const noexcept
{
    return _state->executionCount.load();
}

std::uint32_t AsyncOperation::CompletedCount() const noexcept
{
    return _state->completedCount.load();
}

} // namespace Kestrova::Shared::Types::Async
