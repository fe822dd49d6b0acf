/*
 * Loads and follows the users of one cloud document and keeps a list of row view models in step
 * with it. Initialize subscribes to the cached document and then registers the document with the
 * download service; each document that arrives is passed to the UI thread, where OnDocumentChanged
 * merges it into the rows. Both registrations leave a cleanup function in a shared list, which
 * Dispose runs. Asynchronous steps check the disposed flag when they resume, because the dialog
 * can close in between.
 */
#include "Kv.App/Views/Dashboard/v2/Collaborators/CollaboratorsViewModel.h"

#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Services/Modal/IModalService.h"
#include "Kv.Cloud/Services/CloudResource.h"
#include "Kv.Cloud/Services/IDownloadService.h"
#include "Kv.DataModel/AppData/User/IAppCloudState.h"
#include "Kv.DataModel/Cloud/IDataRepository.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Services/Localization/Localizer.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

#include <QSet>

namespace Kestrova::Views::Dashboard::v2::Collaborators {

using Shared::Diagnostics::Guard;
using Shared::Diagnostics::Logging::Logger;
using Shared::Services::Localization::Localizer;
using Shared::Types::Async::FireAndForget;
using Shared::Types::Async::SharedTask;

CollaboratorsViewModel::CollaboratorsViewModel(
    std::shared_ptr<Cloud::Services::IDocumentService> documentService,
    std::shared_ptr<Cloud::Services::IDownloadService> downloadService, std::shared_ptr<Cloud::IDataRepository> dataRepository,
    std::shared_ptr<Cloud::Services::IDocumentResourceService> documentResourceService,
    std::shared_ptr<::Kestrova::Services::Modal::IModalService> modalService,
    std::shared_ptr<::Kestrova::Services::IUIThreadService> uiThreadService,
    std::shared_ptr<AppData::User::IAppCloudState> appCloudState, Cloud::Data::DocumentMetaDataDto documentMetadata,
    QImage thumbnail)
    : InviteCommand([this] { FireAndForget(DoInvite(), QStringLiteral("Unable to show the share dialog")); })
    , _documentService(std::move(documentService))
    , _downloadService(std::move(downloadService))
    , _dataRepository(std::move(dataRepository))
    , _documentResourceService(std::move(documentResourceService))
    , _modalService(std::move(modalService))
    , _uiThreadService(std::move(uiThreadService))
    , _appCloudState(std::move(appCloudState))
    , _documentMetadata(std::move(documentMetadata))
    , _thumbnail(std::move(thumbnail))
{
    // The checks read the members because the parameters have already been moved from.
    Guard::IsNotNull(_documentService, "documentService");
    Guard::IsNotNull(_downloadService, "downloadService");
    Guard::IsNotNull(_modalService, "modalService");
    Guard::IsNotNull(_uiThreadService, "uiThreadService");
    Guard::IsNotNull(_dataRepository, "dataRepository");
    Guard::IsNotNull(_documentResourceService, "documentResourceService");
    Guard::IsNotNull(_appCloudState, "appCloudState");
    const auto user = _appCloudState->User();
    // An empty owner id never counts as a match, nor does a missing user. The result is fixed here
    // and handed to every row created later.
    _isOwner = user && !_documentMetadata.OwnerId.isEmpty() && _documentMetadata.OwnerId == user->Id();
}

CollaboratorsViewModel::~CollaboratorsViewModel()
{
    Dispose();
}

SharedTask<void> CollaboratorsViewModel::Initialize()
{
    // Holds the object across the suspensions below; it must therefore already be owned by a
    // shared_ptr. The stream callback gets only a weak pointer, so the subscription does not keep
    // the view model alive.
    auto self = shared_from_this();
    std::weak_ptr<CollaboratorsViewModel> weak = self;
    try {
        auto getting = _dataRepository->GetDocument(_documentMetadata.Id);
        auto stream = co_await std::move(getting);
        // Dispose may have run during the wait. Subscribing now would add a cleanup after the list
        // had been emptied.
        if (_disposed)
            co_return;
        if (stream) {
            // Held by shared_ptr so that the cleanup closure can be copied, as std::function
            // requires.
            auto subscription = std::make_shared<Shared::Types::Reactive::Subscription>(
                stream->Subscribe([weak](const Cloud::CachedDocument& document) {
                    if (!document)
                        return;
                    const auto viewModel = weak.lock();
                    if (!viewModel)
                        return;
                    // The document is captured by value for the hop to the UI thread. The weak
                    // pointer is checked again there, since the view model can be disposed or gone
                    // by the time the call runs.
                    viewModel->_uiThreadService->Invoke(
                        [weak, document] {
                            if (const auto current = weak.lock(); current && !current->_disposed)
                                current->OnDocumentChanged(*document);
                        },
                        false);
                }));
            _disposables.push_back([subscription] { subscription->Dispose(); });
        }
        auto registering =
            _downloadService->Register(Cloud::Services::CloudResource::CreateDocumentResource(_documentMetadata.Id));
        auto registration = co_await std::move(registering);
        // A registration that arrives after Dispose has missed the cleanup run, so it is released
        // on the spot.
        if (_disposed) {
            if (registration)
                registration->Dispose();
            co_return;
        }
        if (registration)
            _disposables.push_back([registration] { registration->Dispose(); });
    } catch (...) {
        // Reached from either request. If only the registration failed, the document subscription
        // made before it stays active until Dispose, and rows can still arrive.
        Logger::WithProperty(QStringLiteral("documentId"), _documentMetadata.Id)
            .WithException(std::current_exception())
            .AsError(QStringLiteral("Failed to load the document's collaborators"))
            .Write();
        SetValue(_errorText, Localizer::LocalizeByKeyOrDefault(QStringLiteral("ShareDocumentLoadFailed")), "ErrorText");
        SetValue(_isLoadingUsers, false, "IsLoadingUsers");
    }
}

// Merges by person id instead of rebuilding, so existing row objects and their view state survive.
// With rows A, B and a document listing B, C, B gets its role updated, C is appended and A is
// removed, leaving B, C.
void CollaboratorsViewModel::OnDocumentChanged(const Cloud::Data::DocumentDto& document)
{
    _document = document;
    QSet<QString> present;
    for (const auto& person : document.Users) {
        present.insert(person.Id);
        std::shared_ptr<UserViewModel> row;
        // The search includes rows added earlier in this pass, so an id listed twice yields one
        // row with the last role.
        for (const auto& existing : _users) {
            if (existing->Id() == person.Id) {
                row = existing;
                break;
            }
        }
        if (row)
            row->SetUserRole(person.Role);
        else
            _users.Add(UserViewModel::Create(_documentService, _appCloudState, _dataRepository, _documentResourceService,
                                             _uiThreadService, person, _isOwner, document.Id));
    }
    // Runs backwards because RemoveAt shifts the later rows down; a forward loop would skip the
    // row after each removal.
    for (int i = _users.Count() - 1; i >= 0; --i) {
        if (!present.contains(_users[i]->Id()))
            _users.RemoveAt(i);
    }
    SetValue(_isLoadingUsers, false, "IsLoadingUsers");
}

SharedTask<void> CollaboratorsViewModel::DoInvite()
{
    // Keeps the view model alive until the share dialog's task finishes, even if the page lets go
    // of it.
    auto self = shared_from_this();
    auto showing = _modalService->ShowShareModal(_documentMetadata);
    co_await std::move(showing);
}

void CollaboratorsViewModel::Dispose()
{
    // Set before any cleanup runs, so that a resuming Initialize or a queued document update stops
    // at its check.
    _disposed = true;
    // The list is moved out first, so a repeated call, such as the destructor's after an explicit
    // Dispose, finds nothing left to run.
    auto disposables = std::move(_disposables);
    _disposables.clear();
    for (const auto& dispose : disposables)
        dispose();
}

const Shared::Foundation::Qml::BindingTable<CollaboratorsViewModel>& CollaboratorsViewModel::Bindings()
{
    using M = CollaboratorsViewModel;
    // Built once on the first call and shared by all instances. The names match those passed to
    // SetValue, which is how change notices find their property.
    static const auto table = Shared::Foundation::Qml::BindingTable<M>()
                                  .Property("Title", &M::Title)
                                  .Property("Thumbnail", &M::Thumbnail)
                                  .Property("IsOwner", &M::IsOwner)
                                  .Property("IsLoadingUsers", &M::IsLoadingUsers)
                                  .Property("ErrorText", &M::ErrorText)
                                  .Command("InviteCommand", &M::InviteCommand);
    return table;
}

} // namespace Kestrova::Views::Dashboard::v2::Collaborators
