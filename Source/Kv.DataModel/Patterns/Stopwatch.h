#pragma once

#include <chrono>
#include <optional>

namespace Kestrova::Patterns {

// A pausable stopwatch on the current time source's monotonic clock, so
// tests can drive it with a VirtualTimeSource.
class Stopwatch
{
public:
    using Duration = std::chrono::steady_clock::duration;

    void Start();
    void Stop();
    void Reset();
    void Restart();
    bool IsRunning() const { return _startedAt.has_value(); }
    Duration Elapsed() const;
    long long ElapsedMilliseconds() const;

private:
    Duration _accumulated{};
    std::optional<std::chrono::steady_clock::time_point> _startedAt;
};

} // namespace Kestrova::Patterns
