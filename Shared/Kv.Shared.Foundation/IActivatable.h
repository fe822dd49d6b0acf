#pragma once

#include "Kv.Shared.Types/Async/SharedTask.h"

namespace Kestrova::Shared::Foundation {

// Something that follows the activation of a view model: windows, regions
// and owners drive it through these three steps.
class IActivatable
{
public:
    virtual ~IActivatable() = default;

    virtual Types::Async::SharedTask<void> Activate() = 0;
    virtual Types::Async::SharedTask<void> Deactivate() = 0;
    virtual Types::Async::SharedTask<void> DisposeAsync() = 0;
};

} // namespace Kestrova::Shared::Foundation
