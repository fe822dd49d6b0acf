#pragma once

#include "Kv.Shared.Types/Async/SharedTask.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>

namespace Kestrova::Shared::Types::Async {

// Throttles a costly step (a save): within one window of Delay only one
// request is told to go ahead (true), the others to skip (false).
//
// Trailing mode: the first request of a quiet period yields true when its
// window ends; requests during the window yield false at once. Leading
// mode: the first request yields true at once and opens a window; the first
// request during the window yields true when it ends (opening the next),
// every other request false at once.
//
//   if (co_await _saveCapacitor.RequestExecute()) co_await SaveAsync();
//
// Windows run on the current TimeSource. Requests still waiting must not
// outlive the capacitor.
class AsyncCapacitor
{
public:
    explicit AsyncCapacitor(bool executeFirst,
                            std::chrono::milliseconds delay = std::chrono::milliseconds(125)) noexcept;
    AsyncCapacitor(const AsyncCapacitor&) = delete;
    AsyncCapacitor& operator=(const AsyncCapacitor&) = delete;

    SharedTask<bool> RequestExecute();
    // The next request is treated as the first of a quiet period; a request
    // already waiting still completes as it would have.
    void Reset();

    std::chrono::milliseconds Delay() const noexcept { return _delay.load(); }
    // Applies from the next window on.
    void SetDelay(std::chrono::milliseconds value) noexcept { _delay.store(value); }

private:
    void OpenWindowLocked();

    const bool _executeFirst;
    mutable std::mutex _mutex;
    SharedTask<void> _currentTask;
    std::atomic<std::int32_t> _awaiters{0};
    std::atomic<std::chrono::milliseconds> _delay;
    // Counts opened windows and resets, under _mutex.
    std::uint64_t _generation = 0;
};

} // namespace Kestrova::Shared::Types::Async
