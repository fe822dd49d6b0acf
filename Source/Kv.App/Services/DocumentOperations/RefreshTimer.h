#pragma once

#include "Kv.Shared.Types/Async/ITimeSource.h"

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>

namespace Kestrova::DocumentManagement {

// A repeating timer on the current time source: tick runs every interval
// until Stop. Tick must not throw; it never runs after Stop returned.
class RefreshTimer final : public std::enable_shared_from_this<RefreshTimer>
{
public:
    static std::shared_ptr<RefreshTimer> Start(std::chrono::milliseconds interval, std::function<void()> tick);
    ~RefreshTimer();

    void Stop();

private:
    using Source = Shared::Types::Async::ITimeSource;

    RefreshTimer(std::chrono::milliseconds interval, std::function<void()> tick);
    void Arm();
    void OnElapsed();

    std::shared_ptr<Source> _source;
    std::chrono::milliseconds _interval;
    std::function<void()> _tick;
    std::recursive_mutex _mutex;
    Source::TimerId _timer = 0;
    bool _stopped = false;
};

} // namespace Kestrova::DocumentManagement
