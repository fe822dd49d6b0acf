/*
 * Declares the activation service that belongs to one window, with the window's login, dialogs,
 * cloud documents and account state handed in. It holds no state of its own between calls.
 */
#pragma once

#include "Kv.App/Services/AppLaunch/IAppActivationWindowedService.h"

#include <functional>
#include <memory>

namespace Kestrova::AppData::User {
class IAppCloudState;
}
namespace Kestrova::Cloud::Services {
class IDocumentService;
}
namespace Kestrova::Services {
class IDialogService;
class ILoginService;
} // namespace Kestrova::Services

namespace Kestrova::Services::AppLaunch {

class AppActivationWindowedService final : public IAppActivationWindowedService
{
public:
    // The window's cloud open: the document's id and its provisional tab name.
    using OpenCloudDocumentAction = std::function<Shared::Types::Async::SharedTask<void>(QString, QString)>;

    AppActivationWindowedService(std::shared_ptr<ILoginService> loginService, OpenCloudDocumentAction documentOperations,
                                 std::shared_ptr<Cloud::Services::IDocumentService> documentService,
                                 std::shared_ptr<IDialogService> dialogService,
                                 std::shared_ptr<AppData::User::IAppCloudState> appModelUser);

    Shared::Types::Async::SharedTask<void> OpenCloudFileFromActivation(QString cloudId) override;
    Shared::Types::Async::SharedTask<void> LaunchLogin() override;
    // True when the online API is available, either from the start or after the user agreed to
    // sign in. Declining the question gives false without starting a login.
    Shared::Types::Async::SharedTask<bool> EnsureLoginForDocumentOpenOperation() override;

private:
    std::shared_ptr<ILoginService> _loginService;
    // A function instead of a workspace, since the workspace is made after the window's services;
    // the target is looked up when the function is called. It must not be empty, which the
    // constructor checks.
    OpenCloudDocumentAction _documentOperations;
    std::shared_ptr<Cloud::Services::IDocumentService> _documentService;
    std::shared_ptr<IDialogService> _dialogService;
    std::shared_ptr<AppData::User::IAppCloudState> _appModelUser;
};

} // namespace Kestrova::Services::AppLaunch
