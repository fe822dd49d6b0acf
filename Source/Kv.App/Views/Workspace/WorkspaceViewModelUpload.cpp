// The workspace's uploads of its tabs to the cloud, each a long operation
// the tab shows; the work is its upload and share part's.
#include "Kv.App/Views/Workspace/WorkspaceViewModel.h"

#include "Kv.App/Views/Workspace/WorkspaceUploadSharePart.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

namespace Kestrova::Views::Workspace {

using Shared::Types::Async::FireAndForget;
using Shared::Types::Async::SharedTask;

void WorkspaceViewModel::MakeUploadSharePart()
{
    // The part is built from the services held at this moment. SetWindowServices therefore calls
    // this after it has stored the new window services; made any earlier, the part would work with
    // the previous ones.
    _uploadShare = std::make_shared<WorkspaceUploadSharePart>(WorkspaceUploadSharePart::UploadShareServices{
        _services.UIThread, _services.DocumentHostQuery, _services.FileSystem, _commandServices.LightDismiss,
        _commandServices.Dialogs, _windowServices.Resources, _windowServices.Modals, _windowServices.Documents,
        _windowServices.UploadOperations});
}

void WorkspaceViewModel::AddUploadOperations(WorkspaceOperations& operations)
{
    // Without upload operations both entries stay as the caller passed them.
    if (!_windowServices.UploadOperations)
        return;
    // The workspace is captured weakly, so a stored operation does not keep it alive, and a call
    // after it has gone does nothing. The caller does not wait for the upload: the task is let go
    // with a message for its failure.
    operations.DoUploadDocumentHost = [weak = weak_from_this()](WorkspaceHost host) {
        if (auto self = weak.lock())
            FireAndForget(self->DoUploadDocumentHost(std::move(host)), QStringLiteral("Unable to upload the document"));
    };
    operations.DoUploadDocumentHosts = [weak = weak_from_this()](WorkspaceHosts hosts) {
        if (auto self = weak.lock())
            FireAndForget(self->DoUploadDocumentHosts(std::move(hosts)), QStringLiteral("Unable to upload the documents"));
    };
}

// This and the forwarding methods below go straight to the part, so MakeUploadSharePart must have
// run first. They are not coroutines: the caller gets the part's own task, with its result or
// failure unchanged.
SharedTask<QString> WorkspaceViewModel::UploadFile(QUuid docId) { return _uploadShare->UploadFile(docId); }

SharedTask<void> WorkspaceViewModel::DoUploadDocumentHost(HostPtr host)
{
    return _uploadShare->DoUploadDocumentHost(std::move(host));
}

SharedTask<void> WorkspaceViewModel::DoUploadDocumentHosts(QList<HostPtr> hosts)
{
    return _uploadShare->DoUploadDocumentHosts(std::move(hosts));
}

SharedTask<void> WorkspaceViewModel::DoShareDocumentHost(HostPtr host)
{
    return _uploadShare->DoShareDocumentHost(std::move(host));
}

SharedTask<void> WorkspaceViewModel::DoManageCollaboratorsForDocumentHost(HostPtr host)
{
    return _uploadShare->DoManageCollaboratorsForDocumentHost(std::move(host));
}

SharedTask<void> WorkspaceViewModel::DoUploadAndShareDocumentHost(HostPtr host)
{
    return _uploadShare->DoUploadAndShareDocumentHost(std::move(host));
}

} // namespace Kestrova::Views::Workspace
