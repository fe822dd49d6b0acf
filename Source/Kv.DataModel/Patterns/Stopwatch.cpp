/*
 * Adds up running time over repeated starts and stops. _accumulated holds the finished stretches,
 * and _startedAt, set only while running, marks the start of the current one.
 */
#include "Kv.DataModel/Patterns/Stopwatch.h"

#include "Kv.Shared.Types/Async/TimeSource.h"

namespace Kestrova::Patterns {

namespace {

std::chrono::steady_clock::time_point Now()
{
    return Shared::Types::Async::TimeSource::Current()->Now();
}

} // namespace

void Stopwatch::Start()
{
    // A repeated Start keeps the earlier start time, so no time is lost.
    if (!_startedAt)
        _startedAt = Now();
}

void Stopwatch::Stop()
{
    if (_startedAt) {
        _accumulated += Now() - *_startedAt;
        _startedAt.reset();
    }
}

void Stopwatch::Reset()
{
    _accumulated = {};
    _startedAt.reset();
}

void Stopwatch::Restart()
{
    _accumulated = {};
    _startedAt = Now();
}

Stopwatch::Duration Stopwatch::Elapsed() const
{
    return _startedAt ? _accumulated + (Now() - *_startedAt) : _accumulated;
}

long long Stopwatch::ElapsedMilliseconds() const
{
    // Fractions are cut off: 1.9 ms gives 1.
    return std::chrono::duration_cast<std::chrono::milliseconds>(Elapsed()).count();
}

} // namespace Kestrova::Patterns
