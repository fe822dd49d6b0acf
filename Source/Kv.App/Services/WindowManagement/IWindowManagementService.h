#pragma once

#include "Kv.App/Services/Contracts/DocumentMetaDataDto.h"
#include "Kv.App/Services/Contracts/IDocumentHost.h"
#include "Kv.App/Services/Contracts/UserFile.h"
#include "Kv.App/Services/WindowManagement/IApplicationWindowFacade.h"

#include "Kv.Shared.Services/DependencyInjection/Scope.h"
#include "Kv.Shared.Types/Async/SharedTask.h"

#include <QList>

#include <memory>

namespace Kestrova::Services::WindowManagement {

// Builds every window after the first and keeps the open windows with
// their scopes. Each ShowNewWindow answers whether the window was built; a
// window whose build failed is closed again, its scope disposed, and the
// failure logged.
class IWindowManagementService
{
public:
    virtual ~IWindowManagementService() = default;

    virtual Shared::Types::Async::SharedTask<bool> ShowNewWindow() = 0;
    virtual Shared::Types::Async::SharedTask<bool> ShowNewWindow(std::shared_ptr<IDocumentHost> documentHost) = 0;
    // The hosts become its tabs, the first selected.
    virtual Shared::Types::Async::SharedTask<bool> ShowNewWindow(
        QList<std::shared_ptr<IDocumentHost>> documentHost) = 0;
    virtual Shared::Types::Async::SharedTask<bool> ShowNewWindow(std::shared_ptr<UserFile> userFile) = 0;
    virtual Shared::Types::Async::SharedTask<bool> ShowNewWindow(DocumentMetaDataDto cloudDocument) = 0;
    // A facade registered already throws ArgumentException.
    virtual void RegisterMainWindow(std::shared_ptr<IApplicationWindowFacade> windowFacade,
                                    std::shared_ptr<Shared::Services::DependencyInjection::Scope> windowScope) = 0;
    // Completes once no window is being built (at once when none is): a
    // window still being built has not yet published what its workspace
    // does, so an activation waits for it before it reaches every window.
    virtual Shared::Types::Async::SharedTask<void> WhenWindowsBuilt() = 0;
};

} // namespace Kestrova::Services::WindowManagement
