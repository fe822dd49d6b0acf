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
    const auto current = CurrentTask();
    if (current.IsValid() && !current.IsCompleted()) {
        if (!_executeFirst || ++_awaiters > 1)
            co_return false;
        co_await current;
    }
    auto window = StartWindow();
    if (!_executeFirst)
        co_await window;
    co_return true;
}

void AsyncCapacitor::Reset()
{
    {
        std::lock_guard lock(_mutex);
        _currentTask = {};
    }
    _awaiters.store(0);
}

SharedTask<void> AsyncCapacitor::CurrentTask() const
{
    std::lock_guard lock(_mutex);
    return _currentTask;
}

SharedTask<void> AsyncCapacitor::StartWindow()
{
    _awaiters.store(0);
    auto window = Async::Delay(Delay());
    std::lock_guard lock(_mutex);
    _currentTask = window;
    return window;
}

} // namespace Kestrova::Shared::Types::Async
