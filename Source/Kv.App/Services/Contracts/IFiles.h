#pragma once

#include "Kv.Shared.Types/Async/SharedTask.h"

namespace Kestrova::Services {

// The application's file controller. Only what start-up calls is declared here;
// its owner declares the rest.
class IFiles
{
public:
    virtual ~IFiles() = default;

    virtual Shared::Types::Async::SharedTask<void> Initialize() = 0;
    virtual Shared::Types::Async::SharedTask<void> Suspend() = 0;
    virtual Shared::Types::Async::SharedTask<void> Reset() = 0;
};

} // namespace Kestrova::Services
