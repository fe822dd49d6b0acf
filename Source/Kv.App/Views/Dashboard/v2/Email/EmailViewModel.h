#pragma once

#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Foundation/RelayCommand.h"
#include "Kv.Shared.Foundation/ViewModelBase2.h"
#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Collections/ObservableCollection.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace Kestrova::Cloud::Services {
class IDocumentService;
}
namespace Kestrova::Services {
class ClipboardService;
}
namespace Kestrova::AppData::User {
class IAppCloudState;
}

namespace Kestrova::Views::Dashboard::v2::Email {

// The upload e-mail dialog: the feature switch, the upload address with copy
// and a new address, and the senders allowed to mail to it. Every change is
// sent to the cloud at once; what the service refuses is put back. The logs
// carry counts only: the address lets anyone mail documents into the
// account. UI thread; made by make_shared.
class EmailViewModel final : public Shared::Foundation::ViewModelBase2,
                             public std::enable_shared_from_this<EmailViewModel>
{
public:
    using Emails = Shared::Types::Collections::ObservableCollection<QString>;

    // Throws ArgumentNullException naming "appCloudState", "documentService"
    // or "clipboardService", in that order.
    EmailViewModel(std::shared_ptr<AppData::User::IAppCloudState> appCloudState,
                   std::shared_ptr<Cloud::Services::IDocumentService> documentService,
                   std::shared_ptr<Services::ClipboardService> clipboardService);
    ~EmailViewModel() override;

    Shared::Types::Async::SharedTask<void> Initialize();
    // Never fails: a failed read leaves the feature off and the list empty.
    Shared::Types::Async::SharedTask<void> UpdateUserInfo();

    QString UserEmail() const;
    const QString& UploadEmail() const { return _uploadEmail; }
    bool IsFeatureEnabled() const { return _isFeatureEnabled; }
    // The switch's write-back.
    void SetIsFeatureEnabled(bool value) { SetValue(_isFeatureEnabled, value, "IsFeatureEnabled"); }
    const std::shared_ptr<Emails>& EmailList() const { return _emails; }
    static bool EmailValidator(const QString& text);
    bool IsUpdateUserInfoInProgress() const { return _isUpdateUserInfoInProgress; }
    bool IsFeatureEnabledInProgress() const { return _isFeatureEnabledInProgress; }
    bool IsCreateNewEmailInProgress() const { return _isCreateNewEmailInProgress; }
    bool IsBusy() const { return _isBusy; }
    bool IsPanelEnabled() const { return _isPanelEnabled; }
    // The last allow-list change was refused and put back.
    bool IsAllowListError() const { return _isAllowListError; }

    // An address beginning with "@" counts as none.
    void SetUploadEmail(const QString& address);
    void SetEmailAllowList(const QStringList& addresses);

    void DoCopyEmail();
    Shared::Types::Async::SharedTask<void> DoCreateNewEmail();

    Shared::Foundation::RelayCommand<void>& CopyEmailCommand() { return _copyEmailCommand; }
    Shared::Foundation::RelayCommand<void>& CreateNewEmailCommand() { return _createNewEmailCommand; }

    static const Shared::Foundation::Qml::BindingTable<EmailViewModel>& Bindings();

private:
    void OnOwnPropertyChanged(const QString& name);
    void Recompute();
    Shared::Types::Async::SharedTask<void> SynchroniseIsFeatureEnabled();
    Shared::Types::Async::SharedTask<void> UpdateAllowList(QStringList added, int addedAt, QStringList removed,
                                                          int removedAt);
    // What the service holds, read again after a refused switch.
    Shared::Types::Async::SharedTask<void> ShowServiceState();
    void Restore(const std::shared_ptr<Emails>& list, const QStringList& added, const QStringList& removed, int removedAt);

    std::shared_ptr<AppData::User::IAppCloudState> _appCloudState;
    std::shared_ptr<Cloud::Services::IDocumentService> _documentService;
    std::shared_ptr<Services::ClipboardService> _clipboardService;

    QString _uploadEmail;
    bool _isFeatureEnabled = false;
    std::shared_ptr<Emails> _emails = std::make_shared<Emails>();
    bool _isUpdateUserInfoInProgress = false;
    bool _isFeatureEnabledInProgress = false;
    bool _isCreateNewEmailInProgress = false;
    bool _isBusy = false;
    bool _isPanelEnabled = false;
    bool _isAllowListError = false;
    bool _isRestoring = false;

    Shared::Foundation::RelayCommand<void> _copyEmailCommand;
    Shared::Foundation::RelayCommand<void> _createNewEmailCommand;
    Shared::Types::Framework::EventConnection _ownChanges;
    Shared::Types::Framework::EventConnection _emailsChanges;
};

} // namespace Kestrova::Views::Dashboard::v2::Email
