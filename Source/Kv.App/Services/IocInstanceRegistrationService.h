#pragma once

#include "Kv.App/Services/IIocInstanceRegistrationService.h"

#include "Kv.Shared.Services/DependencyInjection/Scope.h"

#include <memory>

namespace Kestrova::Services {

// Puts a window's own objects into that window's container scope.
class IocInstanceRegistrationService final : public IIocInstanceRegistrationService
{
public:
    // resolveContext: the window scope that made this service; held weakly,
    // since that scope owns the service.
    explicit IocInstanceRegistrationService(std::weak_ptr<Shared::Services::DependencyInjection::Scope> resolveContext)
        : _resolveContext(std::move(resolveContext))
    {
    }

    // Throws ObjectDisposedException once the scope is gone.
    void RegisterMasterWorkspaceOperations(
        std::shared_ptr<Views::Workspace::WorkspaceOperationsViewItem> masterWorkspaceOparations) override;

private:
    std::weak_ptr<Shared::Services::DependencyInjection::Scope> _resolveContext;
};

} // namespace Kestrova::Services
