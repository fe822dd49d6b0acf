#pragma once

#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Framework/Event.h"

namespace Kestrova::Services::WindowManagement {

class IApplicationWindowPortableFacade;

// A window as any code may use it.
class IApplicationWindowPortableFacade
{
public:
    virtual ~IApplicationWindowPortableFacade() = default;

    // Brings the window to the front.
    virtual Shared::Types::Async::SharedTask<void> Show() = 0;

    // Raised with the facade whenever the window is activated.
    Shared::Types::Framework::Event<IApplicationWindowPortableFacade*> Activated;
};

} // namespace Kestrova::Services::WindowManagement
