/*
 * Holds the state of the upload address, its on/off switch and the allowed senders, and keeps it
 * in step with the document service. The class listens to its own property changes: a new address
 * sets the switch, and a changed switch starts a request to the service. Since loads and answers
 * pass through the same setters as user edits, the in-progress flags tell them apart, and must be
 * raised before such values are stored and lowered afterwards. Failed requests are logged and then
 * answered by rereading the service, undoing the edit or keeping the old address.
 */
#include "Kv.App/Views/Dashboard/v2/Email/EmailViewModel.h"

#include "Kv.Cloud/Services/IDocumentService.h"
#include "Kv.DataModel.Win10/Services/Clipboard/ClipboardService.h"
#include "Kv.DataModel/AppData/User/IAppCloudState.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"
#include "Kv.Shared.Types/Collections/NotifyCollectionChangedAction.h"
#include "Kv.Shared.Types/StringExtensions.h"

#include <algorithm>

namespace Kestrova::Views::Dashboard::v2::Email {

using Shared::Diagnostics::Guard;
using Shared::Diagnostics::Logging::Logger;
using Shared::Types::Async::FireAndForget;
using Shared::Types::Async::SharedTask;
using Shared::Types::Collections::NotifyCollectionChangedAction;

EmailViewModel::EmailViewModel(std::shared_ptr<AppData::User::IAppCloudState> appCloudState,
                               std::shared_ptr<Cloud::Services::IDocumentService> documentService,
                               std::shared_ptr<Services::ClipboardService> clipboardService)
    : _appCloudState(std::move(appCloudState)),
      _documentService(std::move(documentService)),
      _clipboardService(std::move(clipboardService)),
      _copyEmailCommand([this] { DoCopyEmail(); }),
      _createNewEmailCommand(
          [this] { FireAndForget(DoCreateNewEmail(), QStringLiteral("Unable to ask for a new upload address")); })
{
    Guard::IsNotNull(_appCloudState, "appCloudState");
    Guard::IsNotNull(_documentService, "documentService");
    Guard::IsNotNull(_clipboardService, "clipboardService");
    _ownChanges = PropertyChanged.Subscribe([this](const QString& name) { OnOwnPropertyChanged(name); });
    // Replaces the default collection, which has no subscription, with an empty one whose changes
    // are followed.
    SetEmailAllowList({});
}

EmailViewModel::~EmailViewModel()
{
    // The callbacks capture a plain this, so they must end with the object.
    _ownChanges.Disconnect();
    _emailsChanges.Disconnect();
}

SharedTask<void> EmailViewModel::Initialize()
{
    // Holding a shared pointer in the coroutine keeps the object alive until the awaited work
    // resumes. The other coroutines here do the same.
    auto self = shared_from_this();
    auto updating = UpdateUserInfo();
    co_await std::move(updating);
}

SharedTask<void> EmailViewModel::UpdateUserInfo()
{
    auto self = shared_from_this();
    // Must be up before the setters below run: a loaded address turns the switch on, and without
    // this flag that would send an enable request for a feature that is already enabled.
    SetValue(_isUpdateUserInfoInProgress, true, "IsUpdateUserInfoInProgress");
    QString uploadEmail;
    QStringList allowList;
    try {
        auto reading = _documentService->GetUserInfo();
        const auto info = co_await std::move(reading);
        uploadEmail = info.UploadEmail;
        allowList = info.UploadWhitelist;
    } catch (...) {
        Logger::WithException(std::current_exception()).AsError(QStringLiteral("Failed to get user info")).Write();
    }
    SetUploadEmail(uploadEmail);
    SetEmailAllowList(allowList);
    // Lowered only after both setters, so neither the loaded address nor the loaded list is sent
    // back.
    SetValue(_isUpdateUserInfoInProgress, false, "IsUpdateUserInfoInProgress");
}

QString EmailViewModel::UserEmail() const
{
    const auto user = _appCloudState->User();
    // With no user the result is an empty string.
    return user ? user->Email() : QString();
}

bool EmailViewModel::EmailValidator(const QString& text)
{
    return Shared::Types::StringExtensions::IsValidEmailAddress(text);
}

void EmailViewModel::SetUploadEmail(const QString& address)
{
    // For example, "@host" has no mailbox name and is stored as an empty string, which in turn
    // sets the switch to off.
    const bool none = address.isEmpty() || address.startsWith(QLatin1Char('@'));
    SetValue(_uploadEmail, none ? QStringLiteral("") : address, "UploadEmail");
}

void EmailViewModel::SetEmailAllowList(const QStringList& addresses)
{
    // The old collection is let go first, so later edits to it no longer reach the service.
    _emailsChanges.Disconnect();
    auto list = std::make_shared<Emails>();
    // Filled before the subscription below, so the initial addresses are not reported as
    // additions.
    for (const QString& address : addresses)
        list->Add(address);
    _emails = std::move(list);
    std::weak_ptr<Emails> current = _emails;
    _emailsChanges = _emails->CollectionChanged.Subscribe(
        [this, current](const Shared::Types::Collections::CollectionChangedEventArgs<QString>& change) {
            // Only edits made outside a restore, a load or a switch request are sent. Without the
            // restore test, undoing a refused edit would itself be sent as a new edit.
            if (_isRestoring || _isUpdateUserInfoInProgress || _isFeatureEnabledInProgress)
                return;
            const QStringList added = change.NewItems();
            const QStringList removed = change.OldItems();
            if (added.isEmpty() && removed.isEmpty())
                return;
            FireAndForget(UpdateAllowList(added, change.NewStartingIndex(), removed, change.OldStartingIndex()),
                          QStringLiteral("Unable to update the allowed senders"));
        });
    RaisePropertyChanged("Emails");
}

// Setting the address can run the whole chain synchronously: UploadEmail sets IsFeatureEnabled,
// which recomputes the panel and calls SynchroniseIsFeatureEnabled. That call returns at once if a
// progress flag is up.
void EmailViewModel::OnOwnPropertyChanged(const QString& name)
{
    if (name == u"IsFeatureEnabledInProgress" || name == u"IsUpdateUserInfoInProgress") {
        Recompute();
    } else if (name == u"IsFeatureEnabled") {
        Recompute();
        FireAndForget(SynchroniseIsFeatureEnabled(), QStringLiteral("Unable to switch the upload address"));
    } else if (name == u"UploadEmail") {
        SetIsFeatureEnabled(!_uploadEmail.isEmpty());
    }
}

void EmailViewModel::Recompute()
{
    // A load makes the dialog busy but leaves an enabled panel enabled; a switch request makes it
    // busy and disables the panel as well.
    SetValue(_isBusy, _isFeatureEnabledInProgress || _isUpdateUserInfoInProgress, "IsBusy");
    SetValue(_isPanelEnabled, _isFeatureEnabled && !_isFeatureEnabledInProgress, "IsPanelEnabled");
}

SharedTask<void> EmailViewModel::SynchroniseIsFeatureEnabled()
{
    // Values shown by a load or by the answer of a request are not sent back.
    if (_isFeatureEnabledInProgress || _isUpdateUserInfoInProgress || _isCreateNewEmailInProgress)
        co_return;
    auto self = shared_from_this();
    SetValue(_isFeatureEnabledInProgress, true, "IsFeatureEnabledInProgress");
    // Copied because the property can change while the request is awaited; the branch and the log
    // text must speak of the same request.
    const bool wanted = _isFeatureEnabled;
    QString mailBox;
    bool failed = false;
    try {
        if (wanted) {
            auto enabling = _documentService->EnableEmailUpload();
            const auto result = co_await std::move(enabling);
            mailBox = result.MailBox;
        } else {
            auto disabling = _documentService->DisableEmailUpload();
            co_await std::move(disabling);
            // The switch flag is still up, so replacing the list sends no removals.
            SetEmailAllowList({});
        }
    } catch (...) {
        failed = true;
        Logger::WithException(std::current_exception())
            .WithProperty(QStringLiteral("HasUploadEmail"), !_uploadEmail.isEmpty())
            .WithProperty(QStringLiteral("AllowedEmailCount"), _emails->Count())
            .AsError(wanted ? QStringLiteral("Failed to enable email upload") : QStringLiteral("Failed to disable email upload"))
            .Write();
    }
    if (failed) {
        // After a failure the service's state is unknown here, so it is read again rather than
        // assumed to be the old one.
        auto reading = ShowServiceState();
        co_await std::move(reading);
    } else {
        // After disabling, mailBox is still empty, so this clears the address.
        SetUploadEmail(mailBox);
    }
    // The switch ends as the address says, also when the address did not change.
    SetIsFeatureEnabled(!_uploadEmail.isEmpty());
    // Lowered last: the assignments above can change IsFeatureEnabled, and with the flag down that
    // would start another request.
    SetValue(_isFeatureEnabledInProgress, false, "IsFeatureEnabledInProgress");
}

// Raises no progress flag of its own and relies on the caller's _isFeatureEnabledInProgress to
// keep these values from being sent back. If this read fails too, the address and list end up
// empty.
SharedTask<void> EmailViewModel::ShowServiceState()
{
    auto self = shared_from_this();
    QString uploadEmail;
    QStringList allowList;
    try {
        auto reading = _documentService->GetUserInfo();
        const auto info = co_await std::move(reading);
        uploadEmail = info.UploadEmail;
        allowList = info.UploadWhitelist;
    } catch (...) {
        Logger::WithException(std::current_exception()).AsError(QStringLiteral("Failed to get user info")).Write();
    }
    SetUploadEmail(uploadEmail);
    SetEmailAllowList(allowList);
}

SharedTask<void> EmailViewModel::UpdateAllowList(QStringList added, int addedAt, QStringList removed, int removedAt)
{
    Q_UNUSED(addedAt);
    auto self = shared_from_this();
    // Remembers which collection the edit belongs to, since a load may replace _emails during the
    // await.
    const auto list = _emails;
    SetValue(_isAllowListError, false, "IsAllowListError");
    bool failed = false;
    try {
        auto updating = _documentService->UpdateEmailAllowList(added, removed);
        co_await std::move(updating);
    } catch (...) {
        failed = true;
        Logger::WithException(std::current_exception())
            .WithProperty(QStringLiteral("HasUploadEmail"), !_uploadEmail.isEmpty())
            .WithProperty(QStringLiteral("NewEmailCount"), static_cast<int>(added.size()))
            .WithProperty(QStringLiteral("RemovedEmailCount"), static_cast<int>(removed.size()))
            .AsError(QStringLiteral("Failed to update allowed email list"))
            .Write();
    }
    // A list replaced meanwhile already shows what the service holds.
    if (failed && list == _emails) {
        Restore(list, added, removed, removedAt);
        SetValue(_isAllowListError, true, "IsAllowListError");
    }
}

void EmailViewModel::Restore(const std::shared_ptr<Emails>& list, const QStringList& added, const QStringList& removed,
                             int removedAt)
{
    // Stays up through both loops, as each removal and insertion notifies the collection's
    // handler.
    _isRestoring = true;
    for (const QString& address : added) {
        const QList<QString> items = list->ToList();
        // The last match is taken, so with a, b, a and a refused addition of a, the earlier a
        // keeps its place.
        const auto at = items.lastIndexOf(address);
        if (at >= 0)
            list->RemoveAt(static_cast<int>(at));
    }
    // Computed after the additions are gone, so the index fits the old list. If b was removed from
    // a, b, c at index 1, the list is now a, c and b returns at 1. If the list has since become
    // shorter, the clamp limits the index to its end.
    int at = std::clamp(removedAt, 0, list->Count());
    for (const QString& address : removed)
        list->Insert(at++, address);
    _isRestoring = false;
}

void EmailViewModel::DoCopyEmail()
{
    _clipboardService->ClearAndSetText(_uploadEmail);
}

SharedTask<void> EmailViewModel::DoCreateNewEmail()
{
    auto self = shared_from_this();
    // Tells SynchroniseIsFeatureEnabled that an address arriving now came from the service. If the
    // switch was off, the new address turns it on without sending an enable request.
    SetValue(_isCreateNewEmailInProgress, true, "IsCreateNewEmailInProgress");
    QString mailBox;
    try {
        auto regenerating = _documentService->RegenerateUploadEmail();
        const auto result = co_await std::move(regenerating);
        mailBox = result.Result;
    } catch (...) {
        Logger::WithException(std::current_exception())
            .WithProperty(QStringLiteral("HasUploadEmail"), !_uploadEmail.isEmpty())
            .AsError(QStringLiteral("Failed to regenerate upload email"))
            .Write();
    }
    // No usable answer keeps the address: emptying it would switch the
    // feature off on the service.
    if (!mailBox.isEmpty() && !mailBox.startsWith(QLatin1Char('@')))
        SetUploadEmail(mailBox);
    // Must follow SetUploadEmail, which may change the switch while this flag still holds the
    // request back.
    SetValue(_isCreateNewEmailInProgress, false, "IsCreateNewEmailInProgress");
}

const Shared::Foundation::Qml::BindingTable<EmailViewModel>& EmailViewModel::Bindings()
{
    using VM = EmailViewModel;
    // IsFeatureEnabled is the one property bound with a setter, so the view can write the switch
    // but not the address or the progress flags.
    static const auto table = Shared::Foundation::Qml::BindingTable<VM>()
                                  .Property("UserEmail", &VM::UserEmail)
                                  .Property("UploadEmail", &VM::UploadEmail)
                                  .Property("IsFeatureEnabled", &VM::IsFeatureEnabled, &VM::SetIsFeatureEnabled)
                                  .Property("IsUpdateUserInfoInProgress", &VM::IsUpdateUserInfoInProgress)
                                  .Property("IsFeatureEnabledInProgress", &VM::IsFeatureEnabledInProgress)
                                  .Property("IsCreateNewEmailInProgress", &VM::IsCreateNewEmailInProgress)
                                  .Property("IsBusy", &VM::IsBusy)
                                  .Property("IsPanelEnabled", &VM::IsPanelEnabled)
                                  .Property("IsAllowListError", &VM::IsAllowListError)
                                  .Property("EmailCount", [](const VM& vm) { return vm.EmailList()->Count(); })
                                  .Command("CopyEmailCommand", &VM::CopyEmailCommand)
                                  .Command("CreateNewEmailCommand", &VM::CreateNewEmailCommand);
    return table;
}

} // namespace Kestrova::Views::Dashboard::v2::Email
