#pragma once

#include "Kv.App/Services/Contracts/IDocumentHost.h"
#include "Kv.Shared.Types/Async/SharedTask.h"

#include <QList>
#include <QString>
#include <QUuid>

#include <functional>
#include <memory>

namespace Kestrova::Cloud::Data {
struct DocumentMetaDataDto;
}
namespace Kestrova::Cloud::Services {
class IDocumentResourceService;
class IDocumentService;
} // namespace Kestrova::Cloud::Services
namespace Kestrova::DocumentManagement {
class IDocumentOperations;
}
namespace Kestrova::Services {
class IDialogService;
class IDocumentHostQueryService;
class IFileSystemService;
class IManagedLightDismissService;
class IUIThreadService;
} // namespace Kestrova::Services
namespace Kestrova::Services::Modal {
class IModalService;
}

namespace Kestrova::Views::Workspace {

// The workspace's tabs to the cloud: uploads, each a long operation the tab
// shows; a cloud tab's share and collaborators dialogs over its listed
// record; a local tab's upload that invites the addresses the user gives.
// Every service may be missing: what needs it then does nothing.
class WorkspaceUploadSharePart final : public std::enable_shared_from_this<WorkspaceUploadSharePart>
{
public:
    using HostPtr = std::shared_ptr<Services::IDocumentHost>;
    template <typename T>
    using SharedTask = Shared::Types::Async::SharedTask<T>;

    struct UploadShareServices
    {
        std::shared_ptr<Services::IUIThreadService> UIThread;
        std::shared_ptr<Services::IDocumentHostQueryService> DocumentHostQuery;
        std::shared_ptr<Services::IFileSystemService> FileSystem;
        std::shared_ptr<Services::IManagedLightDismissService> LightDismiss;
        // Tells what became of a sharing command.
        std::shared_ptr<Services::IDialogService> Dialogs;
        std::shared_ptr<::Kestrova::Cloud::Services::IDocumentResourceService> Resources;
        std::shared_ptr<Services::Modal::IModalService> Modals;
        std::shared_ptr<::Kestrova::Cloud::Services::IDocumentService> Documents;
        // The window's long cloud operations, made at the first upload.
        std::function<std::shared_ptr<::Kestrova::DocumentManagement::IDocumentOperations>()> UploadOperations;
    };

    explicit WorkspaceUploadSharePart(UploadShareServices services);

    bool CanUpload() const { return static_cast<bool>(_services.UploadOperations); }
    // The loaded tab's document to the cloud; its cloud id, empty when
    // nothing went. A failure of the upload itself is thrown.
    SharedTask<QString> UploadFile(QUuid docId);
    // Light-dismiss menus close first; several go one after another.
    SharedTask<void> DoUploadDocumentHost(HostPtr host);
    SharedTask<void> DoUploadDocumentHosts(QList<HostPtr> hosts);
    // A failure is logged and told.
    SharedTask<void> DoShareDocumentHost(HostPtr host);
    SharedTask<void> DoManageCollaboratorsForDocumentHost(HostPtr host);
    // The addresses and role asked first, then the upload, then the
    // invites; an upload that gives no document or a refused address is told.
    SharedTask<void> DoUploadAndShareDocumentHost(HostPtr host);

private:
    void DoLightDismiss();
    // A cloud tab's dialog over its listed record; a failure to read the
    // record or to show the dialog is logged as what failed and told.
    using RecordDialog = std::function<SharedTask<void>(::Kestrova::Cloud::Data::DocumentMetaDataDto)>;
    SharedTask<void> ShowOverListedRecord(HostPtr host, RecordDialog show, QString whatFailed);

    UploadShareServices _services;
};

} // namespace Kestrova::Views::Workspace
