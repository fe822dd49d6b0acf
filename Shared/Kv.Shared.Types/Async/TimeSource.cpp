/*
 * Keeps the process's current time source behind a mutex, with null standing for the system
 * source. Current and SetCurrent both turn null into System(), so their callers get a real source
 * either way.
 */
#include "Kv.Shared.Types/Async/TimeSource.h"

#include "Kv.Shared.Types/Async/SystemTimeSource.h"

#include <mutex>
#include <utility>

namespace Kestrova::Shared::Types::Async {

namespace {

std::mutex& CurrentMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<ITimeSource>& CurrentSource()
{
    static std::shared_ptr<ITimeSource> source;
    return source;
}

} // namespace

std::shared_ptr<ITimeSource> TimeSource::System()
{
    static const auto system = std::make_shared<SystemTimeSource>();
    return system;
}

std::shared_ptr<ITimeSource> TimeSource::Current()
{
    {
        std::lock_guard lock(CurrentMutex());
        if (CurrentSource())
            return CurrentSource();
    }
    return System();
}

std::shared_ptr<ITimeSource> TimeSource::SetCurrent(std::shared_ptr<ITimeSource> source)
{
    std::lock_guard lock(CurrentMutex());
    auto previous = std::exchange(CurrentSource(), std::move(source));
    // Passing this result to SetCurrent again restores the earlier source, also when that was the
    // system one.
    return previous ? previous : System();
}

} // namespace Kestrova::Shared::Types::Async
