#pragma once

#include "Kv.Shared.Types/Async/ITimeSource.h"

#include <memory>

namespace Kestrova::Shared::Types::Async {

// The process-wide time source that Delay and every timer of the
// asynchronous primitives use: the system clock unless a test installs its
// own.
//
//   auto time = std::make_shared<VirtualTimeSource>();
//   TimeSource::SetCurrent(time);     // tests: timers now run on time->Advance(...)
class TimeSource
{
public:
    static std::shared_ptr<ITimeSource> Current();
    // Installs source (null: the system source again) and returns the one it
    // replaces. Timers already scheduled stay with their source.
    static std::shared_ptr<ITimeSource> SetCurrent(std::shared_ptr<ITimeSource> source);
    static std::shared_ptr<ITimeSource> System();
};

} // namespace Kestrova::Shared::Types::Async
