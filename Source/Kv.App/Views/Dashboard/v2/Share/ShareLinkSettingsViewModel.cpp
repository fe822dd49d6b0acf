/*
 * Loads the reader and collaborator links of a document, copies them to the clipboard and revokes
 * them on request. Initialize fetches the thumbnail, the document record and the user's picture,
 * and then SetLinks publishes the links. RevokeLink changes the service first and then brings the
 * held record, the shown link and the repository in line. The copy commands depend on the link
 * fields and the revoke commands on ownership, so a changed link must be followed by a Refresh.
 * Failures of the load and of a revoke end up in ErrorText, while missing pictures are only
 * logged.
 */
#include "Kv.App/Views/Dashboard/v2/Share/ShareLinkSettingsViewModel.h"

#include "Kv.App/Services/IDialogService.h"
#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Views/Dashboard/v2/Common/UserRoleViewItem.h"
#include "Kv.App/Views/Parts/Document/IDocumentClipboard.h"
#include "Kv.Cloud/Services/IDocumentResourceService.h"
#include "Kv.Cloud/Services/IDocumentService.h"
#include "Kv.DataModel/AppData/User/IAppCloudState.h"
#include "Kv.DataModel/Cloud/IDataRepository.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Services/Localization/Localizer.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"
#include "Kv.Shared.Types/StringExtensions.h"

#include <stdexcept>

namespace Kestrova::Views::Dashboard::v2::Share {

using Shared::Diagnostics::Guard;
using Shared::Diagnostics::Logging::Logger;
using Shared::Services::Localization::Localizer;
using Shared::Types::StringExtensions;
using Shared::Types::Async::FireAndForget;
using Shared::Types::Async::SharedTask;

// The command lambdas capture this and read fields that are initialized after them, which works
// because they are run later and not during construction.
ShareLinkSettingsViewModel::ShareLinkSettingsViewModel(
    std::shared_ptr<Cloud::Services::IDocumentResourceService> documentResourceService,
    std::shared_ptr<Cloud::Services::IDocumentService> documentService, std::shared_ptr<Cloud::IDataRepository> dataRepository,
    std::shared_ptr<Parts::Document::IDocumentClipboard> clipboardService,
    std::shared_ptr<::Kestrova::Services::IDialogService> dialogService,
    std::shared_ptr<AppData::User::IAppCloudState> appCloudState,
    std::shared_ptr<::Kestrova::Services::IUIThreadService> uiThreadService, Cloud::Data::DocumentMetaDataDto documentMetadata)
    : CopyReaderLink([this] { DoCopyReaderLink(); },
                     [this] { return !StringExtensions::IsNullOrWhiteSpace(_readerLink); })
    , CopyCollaboratorLink([this] { DoCopyCollaboratorLink(); },
                           [this] { return !StringExtensions::IsNullOrWhiteSpace(_collaboratorLink); })
    , RevokeReaderLinkCommand([this] { FireAndForget(RevokeLink(UserRole::Reader), QStringLiteral("Unable to revoke the link")); },
                              [this] { return IsOwner(); })
    , RevokeCollaboratorLinkCommand(
          [this] { FireAndForget(RevokeLink(UserRole::Collaborator), QStringLiteral("Unable to revoke the link")); },
          [this] { return IsOwner(); })
    , _documentResourceService(std::move(documentResourceService))
    , _documentService(std::move(documentService))
    , _dataRepository(std::move(dataRepository))
    , _clipboardService(std::move(clipboardService))
    , _dialogService(std::move(dialogService))
    , _appCloudState(std::move(appCloudState))
    , _uiThreadService(std::move(uiThreadService))
    , _documentMetadata(std::move(documentMetadata))
{
    Guard::IsNotNull(_documentResourceService, "documentResourceService");
    Guard::IsNotNull(_documentService, "documentService");
    Guard::IsNotNull(_dataRepository, "dataRepository");
    Guard::IsNotNull(_clipboardService, "clipboardService");
    Guard::IsNotNull(_dialogService, "dialogService");
    Guard::IsNotNull(_appCloudState, "appCloudState");
    Guard::IsNotNull(_uiThreadService, "uiThreadService");
    // Without a signed-in user the name and the email stay empty, and the page still opens.
    if (const auto user = _appCloudState->User()) {
        _userName = user->FirstName() + QLatin1Char(' ') + user->LastName();
        _userEmail = user->Email();
    }
    // Only logged: the model can still show and copy links for other roles, while the revoke
    // commands stay off and RevokeLink returns early.
    if (!IsOwner()) {
        Logger::WithProperty(QStringLiteral("documentId"), _documentMetadata.Id)
            .WithProperty(QStringLiteral("role"), static_cast<int>(_documentMetadata.Role))
            .AsError(QStringLiteral("Share link modal created without necessary permissions"))
            .Write();
    }
    // Each link has its own notice, so copying one does not restart or clear the mark on the
    // other. The setters capture this, which holds because the model owns the notices.
    _readerNotice = std::make_unique<CopiedNotice>(LinkCopiedDuration, _uiThreadService, [this](bool shown) {
        SetValue(_readerLinkCopied, shown, "ReaderLinkCopied");
    });
    _collaboratorNotice = std::make_unique<CopiedNotice>(LinkCopiedDuration, _uiThreadService, [this](bool shown) {
        SetValue(_collaboratorLinkCopied, shown, "CollaboratorLinkCopied");
    });
}

// Destroying the notices cancels their pending timers.
ShareLinkSettingsViewModel::~ShareLinkSettingsViewModel() = default;

SharedTask<void> ShareLinkSettingsViewModel::Initialize()
{
    // Keeps the model alive across the waits below, even if the page is closed meanwhile.
    auto self = shared_from_this();
    // A document without a thumbnail still has its links: only the picture stays empty.
    try {
        auto thumbnail = _documentResourceService->GetSizedThumbnail(_documentMetadata, 160, 160);
        QImage image = co_await std::move(thumbnail);
        SetValue(_thumbnail, std::move(image), "Thumbnail");
    } catch (...) {
        Logger::WithProperty(QStringLiteral("documentId"), _documentMetadata.Id)
            .WithException(std::current_exception())
            .AsWarning(QStringLiteral("Failed to load the thumbnail of the document's share links"))
            .Write();
    }
    // An exception in here, apart from one while loading the picture, skips SetLinks and leaves
    // the links as they were.
    try {
        auto latest = _documentResourceService->GetLatestDocumentDto(_documentMetadata.Id);
        auto document = co_await std::move(latest);
        // Thrown to reach the catch below, so that a missing record is logged and shown like a
        // failed load.
        if (!document)
            throw std::runtime_error("no record of the document");
        // Assigned directly rather than through SetValue, so the change has to be announced by
        // hand.
        _document = std::move(document);
        RaisePropertyChanged("Document");
        // Empty when nobody is signed in. The loop then matches no one, not even a record whose
        // own Id is empty.
        const QString userId = _appCloudState->User() ? _appCloudState->User()->Id() : QString();
        // Holds a copy of the entry, so the wait for the picture does not depend on a reference
        // into the list of users.
        std::optional<Cloud::Data::DocumentUserDto> me;
        for (const auto& user : _document->Users) {
            if (!userId.isEmpty() && user.Id == userId) {
                me = user;
                break;
            }
        }
        if (me) {
            // Nor does a user without a picture lose the links.
            try {
                auto picture = _documentResourceService->GetUserProfile(_documentMetadata.Id, *me);
                QImage profile = co_await std::move(picture);
                SetValue(_userProfile, std::move(profile), "UserProfile");
            } catch (...) {
                Logger::WithProperty(QStringLiteral("documentId"), _documentMetadata.Id)
                    .WithException(std::current_exception())
                    .AsWarning(QStringLiteral("Failed to load the user's picture for the share links"))
                    .Write();
            }
        } else {
            // Not finding the user costs only the picture; the links are still set below.
            Logger::WithProperty(QStringLiteral("documentId"), _documentMetadata.Id)
                .WithProperty(QStringLiteral("loggedInUserId"), userId)
                .AsWarning(QStringLiteral("Could not find matching document user for share link"))
                .Write();
        }
        // Reads _document only now, after the picture, so a link revoked during that wait is
        // already blank in the record and does not come back.
        SetLinks();
    } catch (...) {
        Logger::WithProperty(QStringLiteral("documentId"), _documentMetadata.Id)
            .WithException(std::current_exception())
            .AsError(QStringLiteral("Failed to load the document's share links"))
            .Write();
        SetErrorText(Localizer::LocalizeByKeyOrDefault(QStringLiteral("ShareDocumentLoadFailed")));
    }
}

// Publishes both links from the held record. Without a record, or with one that has no ShareLinks,
// both become empty and their copy commands are disabled.
void ShareLinkSettingsViewModel::SetLinks()
{
    const auto links = _document ? _document->ShareLinks : std::nullopt;
    SetValue(_readerLink, links ? links->Reader : QString(), "ReaderLink");
    // The command's test reads _readerLink, so it is refreshed after the new value is in place.
    CopyReaderLink.Refresh();
    SetValue(_collaboratorLink, links ? links->Collaborator : QString(), "CollaboratorLink");
    CopyCollaboratorLink.Refresh();
}

void ShareLinkSettingsViewModel::DoCopyReaderLink()
{
    // Tests the link again, so that a direct call does not wipe the clipboard with blank text.
    if (!StringExtensions::IsNullOrWhiteSpace(_readerLink))
        _clipboardService->ClearAndSetText(_readerLink);
    _readerNotice->Show();
}

void ShareLinkSettingsViewModel::DoCopyCollaboratorLink()
{
    if (!StringExtensions::IsNullOrWhiteSpace(_collaboratorLink))
        _clipboardService->ClearAndSetText(_collaboratorLink);
    _collaboratorNotice->Show();
}

// Asks how far the revocation should go, has the service carry it out and then removes the link
// locally. The role is taken by value, so it stays valid in the coroutine after the caller has
// returned.
SharedTask<void> ShareLinkSettingsViewModel::RevokeLink(UserRole role)
{
    // Started from a command with FireAndForget, so nothing else is sure to keep the model alive
    // while the question is open.
    auto self = shared_from_this();
    // Repeats the test of the revoke commands for calls that do not come through them.
    if (!IsOwner())
        co_return;
    // Clears the message of an earlier failure before the new attempt.
    SetErrorText(QString());
    try {
        auto asking = _dialogService->Show3ButtonConfirmation(
            Localizer::LocalizeByKeyOrDefault(QStringLiteral("Revoke Link?")),
            Localizer::LocalizeByKeyOrDefault(
                QStringLiteral("Would you like to also revoke link for any users that have accessed the document via this link?")),
            Localizer::LocalizeByKeyOrDefault(QStringLiteral("Revoke Link and Users")),
            Localizer::LocalizeByKeyOrDefault(QStringLiteral("Revoke just the Link")),
            Localizer::LocalizeByKeyOrDefault(QStringLiteral("Cancel")));
        const std::optional<bool> allUsers = co_await std::move(asking);
        // Tests whether there is an answer, not its value. An empty answer ends here with nothing
        // sent, whereas false is a real choice and goes on to the service as it is.
        if (!allUsers)
            co_return;
        // The service comes before any local change, so a failed request leaves the record and the
        // shown link untouched.
        auto revoking = _documentService->RevokeLink(_documentMetadata.Id, role, *allUsers);
        co_await std::move(revoking);
        // The code below treats any role but Reader as Collaborator, so other roles must stop here
        // or they would blank the collaborator link.
        if (role != UserRole::Reader && role != UserRole::Collaborator)
            co_return;
        if (_document) {
            // Works on a copy, starting from empty links if the record has none. Revoking Reader
            // blanks links.Reader and carries links.Collaborator over unchanged.
            Cloud::Data::Document::ShareLinksDto links = _document->ShareLinks.value_or(Cloud::Data::Document::ShareLinksDto{});
            (role == UserRole::Reader ? links.Reader : links.Collaborator) = QString();
            _document->ShareLinks = links;
        }
        if (role == UserRole::Reader)
            SetValue(_readerLink, QString(), "ReaderLink");
        else
            SetValue(_collaboratorLink, QString(), "CollaboratorLink");
        // Stores the record with the link removed, so the repository no longer holds the revoked
        // one. When no record was loaded there is nothing to store.
        if (_document) {
            auto storing = _dataRepository->SetDocument(*_document);
            co_await std::move(storing);
        }
        // Both are refreshed whichever link was revoked; the one whose link is still there stays
        // enabled.
        CopyCollaboratorLink.Refresh();
        CopyReaderLink.Refresh();
    } catch (...) {
        Logger::WithProperty(QStringLiteral("documentId"), _documentMetadata.Id)
            .WithProperty(QStringLiteral("role"), static_cast<int>(role))
            .WithException(std::current_exception())
            .AsError(QStringLiteral("Failed to revoke share link"))
            .Write();
        SetErrorText(Localizer::LocalizeByKeyOrDefault(QStringLiteral("ShareLinkRevokeFailed")));
    }
}

const Shared::Foundation::Qml::BindingTable<ShareLinkSettingsViewModel>& ShareLinkSettingsViewModel::Bindings()
{
    using M = ShareLinkSettingsViewModel;
    // Built once, on the first call, and shared by all instances. The properties have getters
    // only, so the page changes nothing except through the commands. Names such as "ReaderLink"
    // must equal those passed to SetValue, or the page would miss the change. UserRoleText is
    // worked out from Role at each read and has no field of its own.
    static const auto table = Shared::Foundation::Qml::BindingTable<M>()
                                  .Property("Title", &M::Title)
                                  .Property("Thumbnail", &M::Thumbnail)
                                  .Property("UserName", &M::UserName)
                                  .Property("UserEmail", &M::UserEmail)
                                  .Property("UserRole", &M::Role)
                                  .Property("UserRoleText", [](const M& m) { return Common::UserRoleViewItem::RoleName(m.Role()); })
                                  .Property("UserProfile", &M::UserProfile)
                                  .Property("ReaderLink", &M::ReaderLink)
                                  .Property("CollaboratorLink", &M::CollaboratorLink)
                                  .Property("ReaderLinkCopied", &M::ReaderLinkCopied)
                                  .Property("CollaboratorLinkCopied", &M::CollaboratorLinkCopied)
                                  .Property("IsOwner", &M::IsOwner)
                                  .Property("ErrorText", &M::ErrorText)
                                  .Command("CopyReaderLink", &M::CopyReaderLink)
                                  .Command("CopyCollaboratorLink", &M::CopyCollaboratorLink)
                                  .Command("RevokeReaderLinkCommand", &M::RevokeReaderLinkCommand)
                                  .Command("RevokeCollaboratorLinkCommand", &M::RevokeCollaboratorLinkCommand);
    return table;
}

} // namespace Kestrova::Views::Dashboard::v2::Share
