/*
 * Declares the view model behind the collaborators dialog, which turns a document record into
 * observable rows, a loading flag and an error text. Create it through a shared_ptr, then call
 * Initialize, which feeds OnDocumentChanged until Dispose. Title, thumbnail and ownership are
 * fixed at construction, while the rows and the loading state follow the incoming documents.
 */
#pragma once

#include "Kv.App/Views/Dashboard/v2/Collaborators/UserViewModel.h"

#include "Kv.DataModel/Cloud/Data/DocumentRecords.h"

#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Foundation/RelayCommand.h"
#include "Kv.Shared.Foundation/ViewModelBase2.h"
#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Collections/ObservableCollection.h"
#include "Kv.Shared.Types/IDisposable.h"

#include <QImage>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Kestrova::Cloud::Services {
class IDownloadService;
}
namespace Kestrova::Services::Modal {
class IModalService;
}

namespace Kestrova::Views::Dashboard::v2::Collaborators {

// Everyone with access to a cloud document, following the cloud cache while
// the dialog is open: rows keep the order in which people first appeared.
class CollaboratorsViewModel final : public Shared::Foundation::ViewModelBase2,
                                     public Shared::Types::IDisposable,
                                     public std::enable_shared_from_this<CollaboratorsViewModel>
{
public:
    using Users = Shared::Types::Collections::ObservableCollection<std::shared_ptr<UserViewModel>>;

    // Throws ArgumentNullException ("documentService", "downloadService",
    // "modalService", "uiThreadService", "dataRepository",
    // "documentResourceService", "appCloudState").
    CollaboratorsViewModel(std::shared_ptr<Cloud::Services::IDocumentService> documentService,
                           std::shared_ptr<Cloud::Services::IDownloadService> downloadService,
                           std::shared_ptr<Cloud::IDataRepository> dataRepository,
                           std::shared_ptr<Cloud::Services::IDocumentResourceService> documentResourceService,
                           std::shared_ptr<::Kestrova::Services::Modal::IModalService> modalService,
                           std::shared_ptr<::Kestrova::Services::IUIThreadService> uiThreadService,
                           std::shared_ptr<AppData::User::IAppCloudState> appCloudState,
                           Cloud::Data::DocumentMetaDataDto documentMetadata, QImage thumbnail);
    // Runs Dispose, so the subscriptions end even if the owner never called it.
    ~CollaboratorsViewModel() override;

    // Follows the document's cache record and keeps it refreshed. A failure
    // is logged and shown as ErrorText.
    Shared::Types::Async::SharedTask<void> Initialize();
    // On the UI thread.
    void OnDocumentChanged(const Cloud::Data::DocumentDto& document);
    // Opens the share dialog for the document; the task completes when the modal service's task
    // does. InviteCommand starts it without waiting and has failures reported.
    Shared::Types::Async::SharedTask<void> DoInvite();
    // Ends the subscriptions and makes later document updates do nothing. The rows stay as they
    // are, and further calls have no effect.
    void Dispose() override;

    // Comes from the metadata given at construction, so a later document record does not change
    // it.
    const QString& Title() const { return _documentMetadata.Title; }
    const QImage& Thumbnail() const { return _thumbnail; }
    bool IsOwner() const { return _isOwner; }
    Users& UserList() { return _users; }
    const Users& UserList() const { return _users; }
    bool IsLoadingUsers() const { return _isLoadingUsers; }
    const QString& ErrorText() const { return _errorText; }

    // Its action captures this object by bare pointer, so the command must not be run after the
    // view model is gone.
    Shared::Foundation::RelayCommand<> InviteCommand;

    // Leaves out the user list, which the view exposes through its own list model.
    static const Shared::Foundation::Qml::BindingTable<CollaboratorsViewModel>& Bindings();

private:
    std::shared_ptr<Cloud::Services::IDocumentService> _documentService;
    std::shared_ptr<Cloud::Services::IDownloadService> _downloadService;
    std::shared_ptr<Cloud::IDataRepository> _dataRepository;
    std::shared_ptr<Cloud::Services::IDocumentResourceService> _documentResourceService;
    std::shared_ptr<::Kestrova::Services::Modal::IModalService> _modalService;
    std::shared_ptr<::Kestrova::Services::IUIThreadService> _uiThreadService;
    std::shared_ptr<AppData::User::IAppCloudState> _appCloudState;
    Cloud::Data::DocumentMetaDataDto _documentMetadata;
    QImage _thumbnail;
    // True only when a user was present at construction and their id equals the document's
    // non-empty owner id.
    bool _isOwner = false;
    // One row per person id, changed in OnDocumentChanged; views subscribe to its change event.
    Users _users;
    // Starts true, and turns false on the first document or on a failure.
    bool _isLoadingUsers = true;
    QString _errorText;
    std::optional<Cloud::Data::DocumentDto> _document;
    // Cleanups in the order they were added: the document subscription first, then the download
    // registration.
    std::vector<std::function<void()>> _disposables;
    // Never reset: a disposed view model cannot be started again.
    bool _disposed = false;
};

} // namespace Kestrova::Views::Dashboard::v2::Collaborators
