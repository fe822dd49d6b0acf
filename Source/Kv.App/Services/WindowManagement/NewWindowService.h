#pragma once

#include "Kv.App/Services/IDocumentHostService.h"
#include "Kv.App/Services/IWorkspaceService.h"
#include "Kv.App/Services/WindowManagement/INewWindowService.h"
#include "Kv.App/Services/WindowManagement/IWindowManagementService.h"

namespace Kestrova::Services::WindowManagement {

// One per window scope; runs on the window's UI thread.
class NewWindowService final : public INewWindowService
{
public:
    NewWindowService(std::shared_ptr<IDocumentHostService> documentHostService,
                     std::shared_ptr<IWindowManagementService> windowManagementService,
                     std::shared_ptr<IWorkspaceService> workspaceService);

    // The tab leaves this window only once the new window was built and
    // holds it; a failed build leaves it where it was.
    Shared::Types::Async::SharedTask<bool> TryCreateDocumentHostInNewWindow(std::shared_ptr<IDocumentHost> documentHost) override;
    Shared::Types::Async::SharedTask<bool> TryCreateDocumentHostsInNewWindow(
        QList<std::shared_ptr<IDocumentHost>> documentHosts) override;
    Shared::Types::Async::SharedTask<bool> TryCreateUserFileInNewWindow(std::shared_ptr<UserFile> userFile) override;
    Shared::Types::Async::SharedTask<bool> TryCreateCloudDocumentInNewWindow(DocumentMetaDataDto cloudDocument) override;
    Shared::Types::Async::SharedTask<bool> TryCreateNewWindow() override;

private:
    std::shared_ptr<IDocumentHostService> _documentHostService;
    std::shared_ptr<IWindowManagementService> _windowManagementService;
    std::shared_ptr<IWorkspaceService> _workspaceService;
};

} // namespace Kestrova::Services::WindowManagement
