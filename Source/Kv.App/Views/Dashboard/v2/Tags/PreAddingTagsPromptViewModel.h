#pragma once

#include "Kv.App/Views/Dashboard/v2/Files/DashboardLocalFileModel.h"
#include "Kv.App/Views/Dashboard/v2/Files/IDashboardFileModel.h"

#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Foundation/RelayCommand.h"
#include "Kv.Shared.Foundation/ViewModelBase2.h"
#include "Kv.Shared.Types/Async/SharedTask.h"

#include <QList>
#include <QString>

#include <memory>

namespace Kestrova::AppData::User {
class AppUserState;
class IAppCloudState;
} // namespace Kestrova::AppData::User
namespace Kestrova::Services {
class IDialogService;
class ILoginService;
class ISessionExpiredService;
} // namespace Kestrova::Services
namespace Kestrova::Services::Modal {
class IModalService;
}
namespace Kestrova::Views::Dashboard::v2::DocumentOperations {
class DashboardStatusViewModel;
}

namespace Kestrova::Views::Dashboard::v2::Tags {

// Tags live on cloud documents: for local files the prompt offers their
// upload, or, signed out, sign-in and a new account.
class PreAddingTagsPromptViewModel final : public Shared::Foundation::ViewModelBase2,
                                           public std::enable_shared_from_this<PreAddingTagsPromptViewModel>
{
public:
    using FileModelPtr = std::shared_ptr<Files::IDashboardFileModel>;

    // Throws ArgumentNullException ("sessionExpiredService"); the others
    // may be null, and what needs them then does nothing.
    PreAddingTagsPromptViewModel(std::shared_ptr<::Kestrova::Services::Modal::IModalService> modalService,
                                 std::shared_ptr<::Kestrova::Services::ILoginService> loginService,
                                 Files::DashboardLocalFileModel::UploadOperation upload,
                                 std::shared_ptr<::Kestrova::Services::ISessionExpiredService> sessionExpiredService,
                                 std::shared_ptr<DocumentOperations::DashboardStatusViewModel> statusViewModel,
                                 std::shared_ptr<AppData::User::AppUserState> userState,
                                 std::shared_ptr<AppData::User::IAppCloudState> cloudState, QList<FileModelPtr> files,
                                 std::shared_ptr<::Kestrova::Services::IDialogService> dialogService = nullptr);

    // Read once, when the prompt is made.
    bool IsLoggedIn() const { return _isLoggedIn; }
    // Null without a signed-in user.
    const QString& UserName() const { return _userName; }
    const QList<FileModelPtr>& Files() const { return _files; }

    Shared::Types::Async::SharedTask<void> DoLogin();
    Shared::Types::Async::SharedTask<void> DoCreateAccount();
    // Uploads the local files one after another; one that fails does not
    // stop the others, and the user is told which failed.
    Shared::Types::Async::SharedTask<void> DoUploadToCloud();

    Shared::Foundation::RelayCommand<> CreateAccountCommand;
    Shared::Foundation::RelayCommand<> LoginCommand;
    Shared::Foundation::RelayCommand<> UploadToCloudCommand;

    static const Shared::Foundation::Qml::BindingTable<PreAddingTagsPromptViewModel>& Bindings();

private:
    void CloseModal();

    std::shared_ptr<::Kestrova::Services::Modal::IModalService> _modalService;
    std::shared_ptr<::Kestrova::Services::ILoginService> _loginService;
    Files::DashboardLocalFileModel::UploadOperation _upload;
    std::shared_ptr<::Kestrova::Services::ISessionExpiredService> _sessionExpiredService;
    std::shared_ptr<DocumentOperations::DashboardStatusViewModel> _statusViewModel;
    std::shared_ptr<::Kestrova::Services::IDialogService> _dialogService;
    QList<FileModelPtr> _files;
    bool _isLoggedIn = false;
    QString _userName;
};

} // namespace Kestrova::Views::Dashboard::v2::Tags
