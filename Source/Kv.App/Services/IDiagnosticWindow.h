#pragma once

#include "Kv.Shared.Types/Framework/Event.h"

namespace Kestrova::Services {

// The diagnostics window as the service holds it while it is open.
class IDiagnosticWindow
{
public:
    virtual ~IDiagnosticWindow() = default;

    // Brings the open window to the front.
    virtual void Raise() = 0;

    // Raised once, when the user closed the window.
    Shared::Types::Framework::Event<> Closed;
};

} // namespace Kestrova::Services
