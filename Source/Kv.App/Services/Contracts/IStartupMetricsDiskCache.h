#pragma once

#include "Kv.Shared.Types/Async/SharedTask.h"

#include <memory>

namespace Kestrova::Services {

class IStartupEvent;

// The current launch's start-up records kept on disk, so a launch that never
// completes is reported by the next one.
class IStartupMetricsDiskCache
{
public:
    virtual ~IStartupMetricsDiskCache() = default;

    // Reports a file a previous launch left, then starts this launch's.
    virtual Shared::Types::Async::SharedTask<void> Initialise() = 0;
    virtual Shared::Types::Async::SharedTask<void> Append(std::shared_ptr<const IStartupEvent> event) = 0;
    // Deletes this launch's file; later appends write nothing.
    virtual Shared::Types::Async::SharedTask<void> Discard() = 0;
};

} // namespace Kestrova::Services
