#pragma once

#include <chrono>
#include <functional>
#include <stop_token>

namespace Kestrova::Shared::Services::Keyboard {

// A repeating timer on the current time source: calls tick every interval
// until stopped or destroyed. Started on the UI thread, it ticks there. The
// tick may destroy the timer.
class HoldTimer
{
public:
    HoldTimer(std::chrono::milliseconds interval, std::function<void()> tick);
    ~HoldTimer();

    HoldTimer(const HoldTimer&) = delete;
    HoldTimer& operator=(const HoldTimer&) = delete;

    void Stop();

private:
    std::stop_source _stop;
};

} // namespace Kestrova::Shared::Services::Keyboard
