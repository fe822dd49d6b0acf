#pragma once

#include "Kv.App/Views/Workspace/WorkspaceOperationsViewItem.h"

#include <memory>

namespace Kestrova::Services {

class IIocInstanceRegistrationService
{
public:
    virtual ~IIocInstanceRegistrationService() = default;

    // Makes the object the window's instance of WorkspaceOperationsViewItem.
    // Throws ArgumentNullException ("masterWorkspaceOparations") for null.
    virtual void RegisterMasterWorkspaceOperations(
        std::shared_ptr<Views::Workspace::WorkspaceOperationsViewItem> masterWorkspaceOparations) = 0;
};

} // namespace Kestrova::Services
