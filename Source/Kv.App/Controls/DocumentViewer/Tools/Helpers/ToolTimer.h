#pragma once

#include <chrono>
#include <functional>
#include <memory>

namespace Kestrova::Controls {

// A one-shot timer on the current time source whose tick runs on the UI
// thread. Stop (or destruction) before the tick drops it, also when the
// time source already fired it and the tick waits on the UI queue. UI
// thread only.
class ToolTimer
{
public:
    ToolTimer(std::chrono::milliseconds interval, std::function<void()> tick);
    ~ToolTimer();
    ToolTimer(const ToolTimer&) = delete;
    ToolTimer& operator=(const ToolTimer&) = delete;

    // Restarts the wait when running.
    void Start();
    void Stop();
    bool IsRunning() const { return _pending != nullptr; }
    std::chrono::milliseconds Interval() const { return _interval; }

private:
    struct Pending;

    std::chrono::milliseconds _interval;
    std::function<void()> _tick;
    std::shared_ptr<Pending> _pending;
};

// Runs work on the UI thread's event queue.
void PostToUiThread(std::function<void()> work);

} // namespace Kestrova::Controls
