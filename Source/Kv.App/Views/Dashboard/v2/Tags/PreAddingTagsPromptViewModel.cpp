/*
 * Carries out the prompt's choices: sign in, create an account, or upload the local files so that
 * they can be tagged. Each command starts a coroutine through FireAndForget with a text for its
 * failure. The two account paths close the modal before they call the login service; the upload
 * checks the session first and closes the modal only when that check passes. Sign-in state and
 * user name are taken in the constructor and do not follow later changes.
 */
#include "Kv.App/Views/Dashboard/v2/Tags/PreAddingTagsPromptViewModel.h"

#include "Kv.App/Services/IDialogService.h"
#include "Kv.App/Services/ILoginService.h"
#include "Kv.App/Services/Modal/IModalService.h"
#include "Kv.App/Services/StartupPopup/StartupPopupService.h"
#include "Kv.App/Views/Dashboard/v2/DocumentOperations/DashboardStatusViewModel.h"

#include "Kv.DataModel/AppData/User/AppUserState.h"
#include "Kv.DataModel/AppData/User/IAppCloudState.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Services/Localization/Localizer.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

namespace Kestrova::Views::Dashboard::v2::Tags {

using Shared::Diagnostics::Logging::Logger;
using Shared::Types::Async::FireAndForget;
using Shared::Types::Async::SharedTask;

PreAddingTagsPromptViewModel::PreAddingTagsPromptViewModel(
    std::shared_ptr<::Kestrova::Services::Modal::IModalService> modalService,
    std::shared_ptr<::Kestrova::Services::ILoginService> loginService, Files::DashboardLocalFileModel::UploadOperation upload,
    std::shared_ptr<::Kestrova::Services::ISessionExpiredService> sessionExpiredService,
    std::shared_ptr<DocumentOperations::DashboardStatusViewModel> statusViewModel,
    std::shared_ptr<AppData::User::AppUserState> userState, std::shared_ptr<AppData::User::IAppCloudState> cloudState,
    QList<FileModelPtr> files, std::shared_ptr<::Kestrova::Services::IDialogService> dialogService)
    : CreateAccountCommand([this] { FireAndForget(DoCreateAccount(), QStringLiteral("Unable to start the account creation")); })
    , LoginCommand([this] { FireAndForget(DoLogin(), QStringLiteral("Unable to start the sign-in")); })
    , UploadToCloudCommand([this] { FireAndForget(DoUploadToCloud(), QStringLiteral("Unable to upload the files")); })
    , _modalService(std::move(modalService))
    , _loginService(std::move(loginService))
    , _upload(std::move(upload))
    , _sessionExpiredService(std::move(sessionExpiredService))
    , _statusViewModel(std::move(statusViewModel))
    , _dialogService(std::move(dialogService))
    , _files(std::move(files))
{
    Shared::Diagnostics::Guard::IsNotNull(_sessionExpiredService, "sessionExpiredService");
    // No user state counts as signed out.
    _isLoggedIn = userState && userState->KestrovaAccount().IsLoggedIn();
    if (cloudState) {
        // The name comes from the cloud state and the flag above from the account state, so either
        // can be set without the other.
        if (const auto user = cloudState->User())
            _userName = user->FirstName() + QLatin1Char(' ') + user->LastName();
    }
}

void PreAddingTagsPromptViewModel::CloseModal()
{
    if (_modalService)
        _modalService->Close();
}

SharedTask<void> PreAddingTagsPromptViewModel::DoLogin()
{
    // The prompt closes even without a login service; in that case nothing else happens.
    CloseModal();
    if (!_loginService)
        co_return;
    auto login = _loginService->Login();
    co_await std::move(login);
}

SharedTask<void> PreAddingTagsPromptViewModel::DoCreateAccount()
{
    CloseModal();
    if (!_loginService)
        co_return;
    auto creating = _loginService->CreateAccount();
    co_await std::move(creating);
}

SharedTask<void> PreAddingTagsPromptViewModel::DoUploadToCloud()
{
    // The prompt may be closed and dropped while the uploads run.
    auto self = shared_from_this();
    // The modal is still open during this check, so a refused session leaves the prompt on screen
    // for another choice.
    auto checking = _sessionExpiredService->EnsureValidSession();
    if (!co_await std::move(checking))
        co_return;
    CloseModal();
    if (!_upload)
        co_return;
    QStringList failed;
    // The list is filled in the constructor and not changed afterwards, and self keeps it alive,
    // so the loop can be suspended at each await and go on from the same place.
    for (const FileModelPtr& file : _files) {
        // An entry that is not a local file casts to null and is passed over; it does not count as
        // a failure.
        auto local = std::dynamic_pointer_cast<Files::DashboardLocalFileModel>(file);
        if (!local)
            continue;
        // The await has to be inside the try, because an upload's exception may surface only when
        // it is awaited. With three files of which the second throws, the third is still uploaded
        // and only the second is reported.
        try {
            auto uploading = local->UploadFile(_upload, _statusViewModel);
            co_await std::move(uploading);
        } catch (...) {
            // C++ does not allow co_await in a catch handler, so the failure is only logged and
            // collected here; the user is told after the loop.
            Logger::WithProperty(QStringLiteral("File"), local->Name())
                .WithException(std::current_exception())
                .AsError(QStringLiteral("Failed to upload a file to tag it"))
                .Write();
            failed << local->Name();
        }
    }
    // One message names all failed files, joined by commas. Without a dialog service the log
    // entries are the only report.
    if (!failed.isEmpty() && _dialogService) {
        auto telling = _dialogService->ShowMessageOkOnly(
            Shared::Services::Localization::Localizer::Localize(QStringLiteral("PreAddingTagsTitle")),
            Shared::Services::Localization::Localizer::LocalizeByKeyOrDefault(QStringLiteral("PreAddingTagsUploadFailed"),
                                                                               failed.join(QStringLiteral(", "))));
        co_await std::move(telling);
    }
}

const Shared::Foundation::Qml::BindingTable<PreAddingTagsPromptViewModel>& PreAddingTagsPromptViewModel::Bindings()
{
    using M = PreAddingTagsPromptViewModel;
    // Built on the first call and shared by all instances, which is why its entries are member
    // pointers and functions that take the instance.
    static const auto table = Shared::Foundation::Qml::BindingTable<M>()
                                  .Property("IsLoggedIn", &M::IsLoggedIn)
                                  .Property("UserName", [](const M& m) { return m.UserName(); })
                                  .Command("CreateAccountCommand", &M::CreateAccountCommand)
                                  .Command("LoginCommand", &M::LoginCommand)
                                  .Command("UploadToCloudCommand", &M::UploadToCloudCommand);
    return table;
}

} // namespace Kestrova::Views::Dashboard::v2::Tags
