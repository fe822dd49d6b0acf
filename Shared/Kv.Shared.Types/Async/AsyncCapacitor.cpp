#include "Kv.Shared.Types/Async/AsyncCapacitor.h"

#include "Kv.Shared.Types/Async/Delay.h"

namespace Kestrova::Shared::Types::Async {

AsyncCapacitor::AsyncCapacitor(bool executeFirst, std::chrono::milliseconds delay) noexcept
    : _executeFirst(executeFirst)
    , _delay(delay)
{
}

SharedTask<bool> AsyncCapacitor::RequestExecute()
{
    // Deciding and opening a window is one step: two first requests at
    // once must not both go ahead.
    SharedTask<void> window;
    std::uint64_t generation = 0;
    bool opened = false;
    {
        std::lock_guard lock(_mutex);
        // A window that has ended while its trailing request has yet to
        // resume: the next window is that request's, opened now.
        if (_currentTask.IsValid() && _currentTask.IsCompleted() && _awaiters.load() > 0)
            OpenWindowLocked();
        if (!_currentTask.IsValid() || _currentTask.IsCompleted()) {
            OpenWindowLocked();
            opened = true;
            window = _currentTask;
        } else if (_executeFirst && ++_awaiters == 1) {
            window = _currentTask;
        }
        generation = _generation;
    }
    if (!window.IsValid())
        co_return false;
    if (opened) {
        if (!_executeFirst)
            co_await window;
        co_return true;
    }
    // The window's trailing request: it goes ahead when the window ends and
    // opens the next.
    co_await window;
    {
        std::lock_guard lock(_mutex);
        if (_generation == generation)
            OpenWindowLocked();
    }
    co_return true;
}

void AsyncCapacitor::Reset()
{
    std::lock_guard lock(_mutex);
    _currentTask = {};
    _awaiters.store(0);
    ++_generation;
}

void AsyncCapacitor::OpenWindowLocked()
{
    _awaiters.store(0);
    _currentTask = Async::Delay(Delay());
    ++_generation;
}

} // namespace Kestrova::Shared::Types::Async
