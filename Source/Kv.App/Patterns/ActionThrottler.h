#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <stop_token>

namespace Kestrova::Patterns {

// A debouncer: every Run restarts a one-shot wait of the delay on the
// current time source, and when a wait ends unrestarted the action runs once
// (on the thread that ends the wait: a pool thread, or the test's clock).
class ActionThrottler
{
public:
    ActionThrottler(std::function<void()> throttledAction, std::chrono::milliseconds delay);
    ~ActionThrottler();
    ActionThrottler(const ActionThrottler&) = delete;
    ActionThrottler& operator=(const ActionThrottler&) = delete;

    void Run();
    // The same as Run.
    void DoActionAfterDelay() { Run(); }
    // Drops a pending run; after it returns the action does not start.
    void Cancel();
    // Drops a pending run for good: later requests start nothing. Again is
    // nothing more.
    void Dispose();

private:
    struct State
    {
        std::mutex Mutex;
        std::function<void()> Action;
        std::chrono::milliseconds Delay{};
        std::stop_source Pending;
        uint64_t Generation = 0;
        bool Disposed = false;
    };

    std::shared_ptr<State> _state;
};

} // namespace Kestrova::Patterns
