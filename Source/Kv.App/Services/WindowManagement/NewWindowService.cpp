/*
 * Opens windows through the window management service and moves tabs out of this window. Each
 * method starts the matching ShowNewWindow and awaits it. The two tab methods then use the answer:
 * only after a successful build do they remove the tabs from this window's document host service,
 * so for a moment both windows can hold the same host.
 */
#include "Kv.App/Services/WindowManagement/NewWindowService.h"

#include "Kv.Shared.Diagnostics/Guard.h"

namespace Kestrova::Services::WindowManagement {

using Shared::Diagnostics::Guard;
using Shared::Types::Async::SharedTask;

NewWindowService::NewWindowService(std::shared_ptr<IDocumentHostService> documentHostService,
                                   std::shared_ptr<IWindowManagementService> windowManagementService,
                                   std::shared_ptr<IWorkspaceService> workspaceService)
    : _documentHostService(std::move(documentHostService))
    , _windowManagementService(std::move(windowManagementService))
    , _workspaceService(std::move(workspaceService))
{
    Guard::IsNotNull(_documentHostService, "documentHostService");
    Guard::IsNotNull(_windowManagementService, "windowManagementService");
    Guard::IsNotNull(_workspaceService, "workspaceService");
}

SharedTask<bool> NewWindowService::TryCreateNewWindow()
{
    auto showing = _windowManagementService->ShowNewWindow();
    co_await std::move(showing);
    co_return true;
}

SharedTask<bool> NewWindowService::TryCreateUserFileInNewWindow(std::shared_ptr<UserFile> userFile)
{
    auto showing = _windowManagementService->ShowNewWindow(std::move(userFile));
    co_await std::move(showing);
    co_return true;
}

SharedTask<bool> NewWindowService::TryCreateCloudDocumentInNewWindow(DocumentMetaDataDto cloudDocument)
{
    auto showing = _windowManagementService->ShowNewWindow(std::move(cloudDocument));
    co_await std::move(showing);
    co_return true;
}

SharedTask<bool> NewWindowService::TryCreateDocumentHostInNewWindow(std::shared_ptr<IDocumentHost> documentHost)
{
    // The local copy keeps the service alive across the wait; after it the code uses only locals
    // and parameters, not members of this object.
    auto hosts = _documentHostService;
    // The only tab is refused before the selection or any window is touched; with two tabs the
    // move goes on.
    if (hosts->GetLoadedDocuments().size() == 1)
        co_return false;
    // Done while the tab is still in the list, so the selection is settled before Remove runs.
    _workspaceService->SelectDocumentHostBeforeRemoveOf(documentHost);
    auto showing = _windowManagementService->ShowNewWindow(documentHost);
    const bool built = co_await std::move(showing);
    // A window that failed to build was closed again: the tab stays here.
    if (built && documentHost)
        hosts->Remove(documentHost);
    co_return built;
}

SharedTask<bool> NewWindowService::TryCreateDocumentHostsInNewWindow(QList<std::shared_ptr<IDocumentHost>> documentHosts)
{
    auto hosts = _documentHostService;
    auto showing = _windowManagementService->ShowNewWindow(documentHosts);
    const bool built = co_await std::move(showing);
    if (!built)
        co_return false;
    // The list was taken by value and lives in the coroutine, so it is still valid after the wait.
    // Null entries are passed over.
    for (const auto& host : documentHosts) {
        if (host)
            hosts->Remove(host);
    }
    co_return true;
}

} // namespace Kestrova::Services::WindowManagement
