/*
 * Interface with a single asynchronous call that shows the diagnostics window; it holds no state.
 */
#pragma once

#include "Kv.Shared.Types/Async/SharedTask.h"

namespace Kestrova::Services {

class IDiagnosticService
{
public:
    virtual ~IDiagnosticService() = default;

    virtual Shared::Types::Async::SharedTask<void> ShowDiagnosticWindow() = 0;
};

} // namespace Kestrova::Services
