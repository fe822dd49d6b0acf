/*
 * Carries out, inside one window, the parts of an activation that need its dialogs, login and
 * workspace. A cloud open passes through three checks in turn (a well-formed id, an available
 * online API, access to the document) before the injected action opens the tab. The login check
 * asks the user first and judges success by the cloud state afterwards, not by what the login call
 * returns.
 */
#include "Kv.App/Services/AppLaunch/AppActivationWindowedService.h"

#include "Kv.App/Services/AppLaunch/ActivationArguments.h"

#include "Kv.App/Services/IDialogService.h"
#include "Kv.App/Services/ILoginService.h"
#include "Kv.Cloud/Services/IDocumentService.h"
#include "Kv.DataModel/AppData/User/IAppCloudState.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Services/Localization/Localizer.h"


namespace Kestrova::Services::AppLaunch {

using Shared::Diagnostics::Guard;
using Shared::Diagnostics::Logging::Logger;
using Shared::Services::Localization::Localizer;
using Shared::Types::Async::SharedTask;

AppActivationWindowedService::AppActivationWindowedService(
    std::shared_ptr<ILoginService> loginService, OpenCloudDocumentAction documentOperations,
    std::shared_ptr<Cloud::Services::IDocumentService> documentService, std::shared_ptr<IDialogService> dialogService,
    std::shared_ptr<AppData::User::IAppCloudState> appModelUser)
    : _loginService(std::move(loginService)), _documentOperations(std::move(documentOperations)),
      _documentService(std::move(documentService)), _dialogService(std::move(dialogService)),
      _appModelUser(std::move(appModelUser))
{
    // All five collaborators are used later without a null test, so a missing one has to stop
    // construction here.
    Guard::IsNotNull(_loginService, "loginService");
    Guard::IsNotNull(_documentOperations, "documentOperations");
    Guard::IsNotNull(_documentService, "documentService");
    Guard::IsNotNull(_dialogService, "dialogService");
    Guard::IsNotNull(_appModelUser, "appModelUser");
}

SharedTask<void> AppActivationWindowedService::OpenCloudFileFromActivation(QString cloudId)
{
    // The id comes from outside the application, so its form is checked before any service sees
    // it. A malformed one is logged, not shown to the user.
    if (!ActivationArguments::IsGuid(cloudId)) {
        Logger::AsError(QStringLiteral("Unable to open document from protocol launch"))
            .WithProperty(QStringLiteral("documentId"), cloudId)
            .WithProperty(QStringLiteral("reason"), QStringLiteral("Invalid document id"))
            .Write();
        co_return;
    }
    // Ends silently when offline or signed out; the application-wide service has already offered
    // the login by then.
    if (!_appModelUser->IsAvailableOnlineApi())
        co_return;
    auto checking = _documentService->HasAccess(cloudId);
    // No access is the one refusal here that the user is told about. The wait for the dialog keeps
    // the request running until it is closed.
    if (!co_await std::move(checking)) {
        auto telling = _dialogService->ShowMessageOkOnly(Localizer::Localize(QStringLiteral("CantOpenDocumentTitle")),
                                                         Localizer::Localize(QStringLiteral("CantOpenDocumentMessage")));
        co_await std::move(telling);
        co_return;
    }
    auto opening = _documentOperations(cloudId, Localizer::Localize(QStringLiteral("Loading")));
    co_await std::move(opening);
}

SharedTask<void> AppActivationWindowedService::LaunchLogin()
{
    return _loginService->Login();
}

SharedTask<bool> AppActivationWindowedService::EnsureLoginForDocumentOpenOperation()
{
    if (_appModelUser->IsAvailableOnlineApi())
        co_return true;
    auto asking = _dialogService->Show2ButtonConfirmation(
        Localizer::Localize(QStringLiteral("EnsureSignInTitle")), Localizer::Localize(QStringLiteral("EnsureSignInDescription")),
        Localizer::Localize(QStringLiteral("SignIn")), Localizer::Localize(QStringLiteral("Cancel")));
    if (!co_await std::move(asking))
        co_return false;
    auto signingIn = _loginService->Login();
    co_await std::move(signingIn);
    // The state is read again because the login may have been cancelled or may have failed; having
    // come back from Login proves nothing.
    co_return _appModelUser->IsAvailableOnlineApi();
}

} // namespace Kestrova::Services::AppLaunch
