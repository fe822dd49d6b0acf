#pragma once

#include "Kv.Shared.Types/Async/SharedTask.h"

namespace Kestrova::Services {

// The controller of the open documents. Only what start-up calls is declared here;
// its owner declares the rest.
class IDocumentsController
{
public:
    virtual ~IDocumentsController() = default;

    virtual Shared::Types::Async::SharedTask<void> Initialize() = 0;
    virtual Shared::Types::Async::SharedTask<void> Suspend() = 0;
    virtual Shared::Types::Async::SharedTask<void> Reset() = 0;
};

} // namespace Kestrova::Services
