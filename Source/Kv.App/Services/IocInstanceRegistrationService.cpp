/*
 * Checks the argument before it locks the weakly held scope, so a null object is reported as such
 * even when the scope is gone.
 */
#include "Kv.App/Services/IocInstanceRegistrationService.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/ObjectDisposedException.h"

namespace Kestrova::Services {

void IocInstanceRegistrationService::RegisterMasterWorkspaceOperations(
    std::shared_ptr<Views::Workspace::WorkspaceOperationsViewItem> masterWorkspaceOparations)
{
    Shared::Diagnostics::Guard::IsNotNull(masterWorkspaceOparations, "masterWorkspaceOparations");
    // The locked pointer keeps the scope alive until the registration is done.
    const auto scope = _resolveContext.lock();
    if (!scope)
        throw Shared::Diagnostics::ObjectDisposedException(QStringLiteral("Scope"));
    scope->RegisterInstance(std::move(masterWorkspaceOparations));
}

} // namespace Kestrova::Services
