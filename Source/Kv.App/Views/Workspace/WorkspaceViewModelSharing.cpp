// The workspace's sharing commands, bound to the chrome's operations: for a
// cloud tab the share and collaborators dialogs, for a local tab the upload
// that invites the addresses the user gave.
#include "Kv.App/Views/Workspace/WorkspaceViewModel.h"

#include "Kv.Shared.Types/Async/FireAndForget.h"

namespace Kestrova::Views::Workspace {

using Shared::Types::Async::FireAndForget;

void WorkspaceViewModel::AddSharingOperations(WorkspaceOperations& operations)
{
    operations.DoShareDocumentHost = [weak = weak_from_this()](WorkspaceHost host) {
        if (auto self = weak.lock())
            FireAndForget(self->DoShareDocumentHost(std::move(host)), QStringLiteral("Unable to share the document"));
    };
    operations.DoManageCollaboratorsForDocumentHost = [weak = weak_from_this()](WorkspaceHost host) {
        if (auto self = weak.lock())
            FireAndForget(self->DoManageCollaboratorsForDocumentHost(std::move(host)),
                          QStringLiteral("Unable to show the document's collaborators"));
    };
    operations.DoUploadAndShareDocumentHost = [weak = weak_from_this()](WorkspaceHost host) {
        if (auto self = weak.lock())
            FireAndForget(self->DoUploadAndShareDocumentHost(std::move(host)),
                          QStringLiteral("Unable to upload and share the document"));
    };
}

} // namespace Kestrova::Views::Workspace
