/*
 * Runs the share dialog: it loads the document, invites people by address and copies a share link
 * for a chosen role. Initialize fills the thumbnail and the record; the commands start the other
 * coroutines, whose setters raise property changes. Each coroutine first takes a shared_ptr to its
 * own object, so the object survives the waits even if the dialog lets go of it. Service failures
 * in loading, inviting and link making are caught where they happen, logged and, except for the
 * thumbnail and the cache write, put into ErrorText.
 */
#include "Kv.App/Views/Dashboard/v2/Share/ShareViewModel.h"

#include "Kv.App/Presentation.h"
#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Services/Modal/IModalService.h"
#include "Kv.App/Views/Parts/Document/IDocumentClipboard.h"
#include "Kv.Cloud/Services/IDocumentResourceService.h"
#include "Kv.Cloud/Services/IDocumentService.h"
#include "Kv.DataModel/Cloud/IDataRepository.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Services/Localization/Localizer.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"
#include "Kv.Shared.Types/StringExtensions.h"

#include <QUrl>

#include <algorithm>

#include <stdexcept>

namespace Kestrova::Views::Dashboard::v2::Share {

using Shared::Diagnostics::Guard;
using Shared::Diagnostics::Logging::Logger;
using Shared::Services::Localization::Localizer;
using Shared::Types::StringExtensions;
using Shared::Types::Async::FireAndForget;
using Shared::Types::Async::SharedTask;

// The parameters are moved into the members before the guards run, so the guards test the members;
// a check of the parameters would see moved-from pointers. The commands capture a plain this and
// start their coroutines through FireAndForget, which is given a message for failures the
// coroutine does not catch itself.
ShareViewModel::ShareViewModel(std::shared_ptr<Cloud::Services::IDocumentService> documentService,
                               std::shared_ptr<Cloud::Services::IDocumentResourceService> documentResourceService,
                               std::shared_ptr<Cloud::IDataRepository> dataRepository,
                               std::shared_ptr<Parts::Document::IDocumentClipboard> clipboardService,
                               std::shared_ptr<::Kestrova::Services::Modal::IModalService> modalService,
                               std::shared_ptr<::Kestrova::Services::IUIThreadService> uiThreadService,
                               Cloud::Data::DocumentMetaDataDto documentMetadata)
    : SendInviteCommand([this] { FireAndForget(DoSendInvite(), QStringLiteral("Unable to send the invites")); },
                        [this] { return CanSendInvite(); })
    , GenerateLinkCommand([this] { FireAndForget(DoGenerateLink(), QStringLiteral("Unable to copy a share link")); },
                          [this] { return CanGenerateLink(); })
    , LinkSettingsCommand([this] { FireAndForget(DoLinkSettings(), QStringLiteral("Unable to show the link settings")); })
    , _documentService(std::move(documentService))
    , _documentResourceService(std::move(documentResourceService))
    , _dataRepository(std::move(dataRepository))
    , _clipboardService(std::move(clipboardService))
    , _modalService(std::move(modalService))
    , _uiThreadService(std::move(uiThreadService))
    , _documentMetadata(std::move(documentMetadata))
{
    Guard::IsNotNull(_documentService, "documentService");
    Guard::IsNotNull(_documentResourceService, "documentResourceService");
    Guard::IsNotNull(_dataRepository, "dataRepository");
    Guard::IsNotNull(_clipboardService, "clipboardService");
    Guard::IsNotNull(_modalService, "modalService");
    Guard::IsNotNull(_uiThreadService, "uiThreadService");
    // Whether invites can be sent depends on the committed addresses, so a change to the list
    // makes the command ask CanSendInvite again.
    _emailsChanged = _emails->CollectionChanged.Subscribe([this](const auto&) { SendInviteCommand.Refresh(); });
    _linkNotice = std::make_unique<CopiedNotice>(LinkCopiedDuration, _uiThreadService,
                                                 [this](bool shown) { SetValue(_linkCopied, shown, "LinkCopied"); });
}

ShareViewModel::~ShareViewModel() = default;

// Loads in two independent steps, each with its own try block: a failed thumbnail is only a
// warning in the log, and the record is still requested afterwards. A failed record sets ErrorText
// and leaves Document and ShowLinkSettings as they were, because SetDocument is not reached.
SharedTask<void> ShareViewModel::Initialize()
{
    auto self = shared_from_this();
    // A document without a thumbnail still shares: only the picture stays empty.
    try {
        auto thumbnail = _documentResourceService->GetSizedThumbnail(_documentMetadata, 160, 160);
        QImage image = co_await std::move(thumbnail);
        SetValue(_thumbnail, std::move(image), "Thumbnail");
    } catch (...) {
        Logger::WithProperty(QStringLiteral("documentId"), _documentMetadata.Id)
            .WithException(std::current_exception())
            .AsWarning(QStringLiteral("Failed to load the thumbnail of the document to share"))
            .Write();
    }
    try {
        auto latest = _documentResourceService->GetLatestDocumentDto(_documentMetadata.Id);
        auto document = co_await std::move(latest);
        // An answer without a record is turned into an exception so that it takes the same path as
        // a failed request.
        if (!document)
            throw std::runtime_error("no record of the document");
        SetDocument(std::move(document));
    } catch (...) {
        Logger::WithProperty(QStringLiteral("documentId"), _documentMetadata.Id)
            .WithException(std::current_exception())
            .AsError(QStringLiteral("Failed to load the document to share"))
            .Write();
        SetErrorText(Localizer::LocalizeByKeyOrDefault(QStringLiteral("ShareDocumentLoadFailed")));
    }
}

void ShareViewModel::SetCurrentEmail(const QString& value)
{
    SetValue(_currentEmail, value, [this](const QString&) { SendInviteCommand.Refresh(); }, "CurrentEmail");
}

bool ShareViewModel::EmailValidator(const QString& text)
{
    return StringExtensions::IsValidEmailAddress(text);
}

// The typed text is always the last entry, even when empty: two committed addresses and an empty
// box give three entries. DoSendInvite relies on this, since indexes below the committed count
// match positions in _emails.
QStringList ShareViewModel::AllEmails() const
{
    QStringList all = _emails->ToList();
    all.append(_currentEmail);
    return all;
}

// One valid address is enough; malformed entries do not block the command, because DoSendInvite
// skips them.
bool ShareViewModel::CanSendInvite() const
{
    const QStringList all = AllEmails();
    return std::any_of(all.begin(), all.end(), [](const QString& e) { return StringExtensions::IsValidEmailAddress(e); });
}

void ShareViewModel::SetSending(bool value)
{
    SetValue(_sending, value, [this](bool) { SendInviteCommand.Refresh(); }, "Sending");
}

// CanGenerateLink reads this flag, so the refresh disables the command while a link is being made
// and enables it again afterwards.
void ShareViewModel::SetGeneratingLink(bool value)
{
    SetValue(_generatingLink, value, [this](bool) { GenerateLinkCommand.Refresh(); }, "GeneratingLink");
}

// The optional is assigned directly instead of through SetValue, so the change is raised by hand.
// The link settings are offered when at least one of the two links has visible text: a blank
// reader link and a filled collaborator link give true, two blank ones or no ShareLinks give
// false.
void ShareViewModel::SetDocument(std::optional<Cloud::Data::DocumentDto> document)
{
    _document = std::move(document);
    RaisePropertyChanged("Document");
    bool hasLink = false;
    if (_document && _document->ShareLinks) {
        hasLink = !StringExtensions::IsNullOrWhiteSpace(_document->ShareLinks->Reader)
                  || !StringExtensions::IsNullOrWhiteSpace(_document->ShareLinks->Collaborator);
    }
    SetValue(_showLinkSettings, hasLink, "ShowLinkSettings");
}

// Invites one address after the other and stops at the first failure. On success the inputs are
// cleared; on failure the addresses already invited are taken out and the rest stay for another
// try.
SharedTask<void> ShareViewModel::DoSendInvite()
{
    auto self = shared_from_this();
    SetSending(true);
    SetErrorText(QString());
    // Role and addresses are read once before the first wait, so a change in the dialog while
    // invites go out does not alter this run.
    const UserRole role = Common::UserRoleViewItem::RoleAt(UserRoles(), _selectedRoleIndex);
    const QStringList all = AllEmails();
    const int committed = _emails->Count();
    // A null string stands for no failure; it is set only to an address that passed validation.
    QString failed;
    for (int i = 0; i < all.size(); ++i) {
        if (!StringExtensions::IsValidEmailAddress(all[i]))
            continue;
        try {
            auto inviting = _documentService->InviteUser(_documentMetadata.Id, all[i], role);
            co_await std::move(inviting);
        } catch (...) {
            // The addresses stay out of the log: only how many there were.
            Logger::WithProperty(QStringLiteral("emails"), static_cast<int>(all.size()))
                .WithProperty(QStringLiteral("documentId"), _documentMetadata.Id)
                .WithProperty(QStringLiteral("userRole"), static_cast<int>(role))
                .WithException(std::current_exception())
                .AsError(QStringLiteral("Failed to send email invite"))
                .Write();
            failed = all[i];
            // Those invited already leave the list, so sending again does
            // not invite them twice.
            int removed = 0;
            // Removing an entry shifts the later ones down, so each index is reduced by the number
            // already removed. With A, a malformed entry, B and C committed and C failing at i =
            // 3, j = 0 removes position 0, j = 1 is skipped, and j = 2 removes position 1, which
            // leaves the malformed entry and C.
            for (int j = 0; j < i && j < committed; ++j) {
                if (StringExtensions::IsValidEmailAddress(all[j])) {
                    _emails->RemoveAt(j - removed);
                    ++removed;
                }
            }
            break;
        }
    }
    if (failed.isNull()) {
        _emails->Clear();
        // Malformed text was skipped by the loop, so a half-typed address stays in the box.
        if (StringExtensions::IsValidEmailAddress(_currentEmail))
            SetCurrentEmail(QString());
    } else {
        SetErrorText(Localizer::LocalizeByKeyOrDefault(QStringLiteral("ShareInviteFailed"), failed));
    }
    SetSending(false);
}

// Copies the link for the selected role, reusing a stored one and asking the service for a new one
// only when none is there. The steps share one try block, so an exception from the lookup, the
// service or the clipboard ends in ShareLinkFailed and no notice is shown.
SharedTask<void> ShareViewModel::DoGenerateLink()
{
    auto self = shared_from_this();
    SetGeneratingLink(true);
    SetErrorText(QString());
    const UserRole role = Common::UserRoleViewItem::RoleAt(UserRoles(), _selectedLinkRoleIndex);
    try {
        // Asks for the record again instead of using _document, so a link made since the dialog
        // loaded can be found. An empty answer is no error here: it simply leads to CreateLink.
        auto latest = _documentResourceService->GetLatestDocumentDto(_documentMetadata.Id);
        const auto document = co_await std::move(latest);
        QString existing;
        if (document && document->ShareLinks)
            existing = role == UserRole::Collaborator ? document->ShareLinks->Collaborator : document->ShareLinks->Reader;
        QUrl link;
        if (!StringExtensions::IsNullOrWhiteSpace(existing)) {
            // Whitespace around the stored text is trimmed before strict parsing. A text such as
            // docs/abc parses as a valid URL but is relative, so the second test is needed to
            // refuse it; a refused link is reported and not replaced by a new one.
            link = QUrl(existing.trimmed(), QUrl::StrictMode);
            if (!link.isValid() || link.isRelative())
                throw std::runtime_error("the stored share link is no absolute address");
        } else {
            auto creating = _documentService->CreateLink(_documentMetadata.Id, role);
            link = co_await std::move(creating);
            if (!link.isValid() || link.isRelative())
                throw std::runtime_error("the service answered no absolute address");
            // Kept before the way to the settings shows, so they find it.
            auto keeping = KeepLink(role, link.toString());
            // KeepLink catches storage failures itself, so a failed cache write does not stop the
            // link from being copied.
            co_await std::move(keeping);
            SetValue(_showLinkSettings, true, "ShowLinkSettings");
        }
        _clipboardService->ClearAndSetText(link.toString());
        // A share link opens the document to whoever has it: the role only.
        if (const auto context = Presentation::Context(); context && context->Campaign())
            context->Campaign()->TrackShareLinkCopiedEvent(role, QUrl());
        _linkNotice->Show();
    } catch (...) {
        Logger::WithProperty(QStringLiteral("documentId"), _documentMetadata.Id)
            .WithProperty(QStringLiteral("userRole"), static_cast<int>(role))
            .WithException(std::current_exception())
            .AsError(QStringLiteral("Failed to generate share link"))
            .Write();
        SetErrorText(Localizer::LocalizeByKeyOrDefault(QStringLiteral("ShareLinkFailed")));
    }
    // Reached after success and failure alike, because the catch block does not rethrow; without
    // it the command would stay disabled.
    SetGeneratingLink(false);
}

// Making a link leaves the document's version as it was, so no refresh
// brings the link into the cached record: it is written there, as a revoke
// writes its own, for the link settings to show it at once.
SharedTask<void> ShareViewModel::KeepLink(UserRole role, QString link)
{
    auto self = shared_from_this();
    try {
        auto storing = _dataRepository->SetDocumentProperty(_documentMetadata.Id, [role, link](Cloud::Data::DocumentDto& document) {
            // Starts from the links already stored, so writing one role's link keeps the other's;
            // a record without links starts from an empty pair.
            auto links = document.ShareLinks.value_or(Cloud::Data::Document::ShareLinksDto{});
            (role == UserRole::Collaborator ? links.Collaborator : links.Reader) = link;
            document.ShareLinks = links;
        });
        co_await std::move(storing);
    } catch (...) {
        // The link exists and is copied all the same; the settings show it
        // once the record is next refreshed.
        Logger::WithProperty(QStringLiteral("documentId"), _documentMetadata.Id)
            .WithProperty(QStringLiteral("userRole"), static_cast<int>(role))
            .WithException(std::current_exception())
            .AsWarning(QStringLiteral("Failed to keep the new share link in the cache"))
            .Write();
    }
}

// The settings are given the metadata, not this object's record. Exceptions are not caught here
// and go to the FireAndForget call in LinkSettingsCommand.
SharedTask<void> ShareViewModel::DoLinkSettings()
{
    auto self = shared_from_this();
    auto showing = _modalService->ShowShareLinkSettingsModal(_documentMetadata);
    co_await std::move(showing);
}

const Shared::Foundation::Qml::BindingTable<ShareViewModel>& ShareViewModel::Bindings()
{
    using M = ShareViewModel;
    // Built once, on the first call, and shared by all instances, as it holds member pointers and
    // no object. The names must match those given to SetValue, or a change would be announced
    // under a name the page does not listen to. Properties listed with a setter can be written
    // from the page.
    static const auto table = Shared::Foundation::Qml::BindingTable<M>()
                                  .Property("Title", &M::Title)
                                  .Property("Thumbnail", &M::Thumbnail)
                                  .Property("CurrentEmail", &M::CurrentEmail, &M::SetCurrentEmail)
                                  .Property("SelectedRoleIndex", &M::SelectedRoleIndex, &M::SetSelectedRoleIndex)
                                  .Property("SelectedLinkRoleIndex", &M::SelectedLinkRoleIndex,
                                            &M::SetSelectedLinkRoleIndex)
                                  .Property("Sending", &M::Sending)
                                  .Property("GeneratingLink", &M::GeneratingLink)
                                  .Property("LinkCopied", &M::LinkCopied)
                                  .Property("ShowLinkSettings", &M::ShowLinkSettings)
                                  .Property("ErrorText", &M::ErrorText)
                                  .Command("SendInviteCommand", &M::SendInviteCommand)
                                  .Command("GenerateLinkCommand", &M::GenerateLinkCommand)
                                  .Command("LinkSettingsCommand", &M::LinkSettingsCommand);
    return table;
}

} // namespace Kestrova::Views::Dashboard::v2::Share
