#pragma once

#include "Kv.App/Services/IDiagnosticService.h"

#include "Kv.Shared.Services/DependencyInjection/Scope.h"

#include <memory>

namespace Kestrova::Services {

// This build has no diagnostic window: showing it completes at once.
class DiagnosticService final : public IDiagnosticService
{
public:
    explicit DiagnosticService(std::weak_ptr<Shared::Services::DependencyInjection::Scope> resolverContext)
        : _resolverContext(std::move(resolverContext))
    {
    }

    Shared::Types::Async::SharedTask<void> ShowDiagnosticWindow() override;

private:
    // Held weakly: the scope owns this service.
    std::weak_ptr<Shared::Services::DependencyInjection::Scope> _resolverContext;
};

} // namespace Kestrova::Services
