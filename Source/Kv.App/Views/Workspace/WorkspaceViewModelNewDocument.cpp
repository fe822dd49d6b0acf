// The workspace's way to a new document: the add-tab button, the documents
// menu's entry and the new-tab key open the new-document menu.
#include "Kv.App/Views/Workspace/WorkspaceViewModel.h"

#include "Kv.App/Services/Modal/IModalService.h"
#include "Kv.App/Views/Workspace/Chrome/TitleBarViewModel.h"

#include "Kv.App/Views/Workspace/WorkspaceChromePart.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

namespace Kestrova::Views::Workspace {

void WorkspaceViewModel::DoAddDocument()
{
    DoLightDismiss();
    if (const auto titleBar = _chromePart->TitleBar().lock(); titleBar && titleBar->DoDismissDocumentManagerMenu)
        titleBar->DoDismissDocumentManagerMenu();
    if (!_windowServices.Modals)
        return;
    Shared::Types::Async::FireAndForget(_windowServices.Modals->ShowNewDocumentModal(),
                                        QStringLiteral("Unable to show the new document menu"));
}

void WorkspaceViewModel::AddNewDocumentOperations(WorkspaceOperations& operations)
{
    operations.DoAddDocumentHost = [weak = weak_from_this()] {
        if (auto self = weak.lock())
            self->DoAddDocument();
    };
}

} // namespace Kestrova::Views::Workspace
