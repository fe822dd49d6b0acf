#pragma once

#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Framework/Event.h"

#include <cstdint>
#include <memory>

namespace Kestrova::Shared::Canvas::Model::Data::ContextDoc {
class ContextDoc;
}
namespace Kestrova::AppData {
class IAppModelApp;
}
namespace Kestrova::AppData::UI {
class AppModelUI;
}
namespace Kestrova::AppData::Chrome {
class AppChromeState;
}
namespace Kestrova::AppData::User {
class IAppCloudState;
}
namespace Kestrova::Cloud::Services {
class IDocumentResourceService;
}
namespace Kestrova::Services {
class IAnalytics;
class ICampaign;
class ILoginService;
class IManagedLightDismissService;
class IOperatingSystemInfo;
class IUIThreadService;
class IWhatsNewService;
} // namespace Kestrova::Services
namespace Kestrova::Services::Modal {
class IModalService;
}
namespace Kestrova::Views {
class IDocumentViewModel;
}

namespace Kestrova::Views::Workspace {

namespace Chrome {
class LeftSideBarViewModel;
class TitleBarViewModel;
} // namespace Chrome

// The window's chrome as the workspace drives it: the title bar and side
// bar it is given, the account's picture on both, the read-only notice, and
// the chrome's release-notes, shortcut-list and account actions. Every
// service may be missing: what needs it then does nothing.
class WorkspaceChromePart final : public std::enable_shared_from_this<WorkspaceChromePart>
{
public:
    template <typename T>
    using SharedTask = Shared::Types::Async::SharedTask<T>;
    using ContextDoc = Shared::Canvas::Model::Data::ContextDoc::ContextDoc;

    struct ChromeServices
    {
        std::shared_ptr<Services::IUIThreadService> UIThread;
        std::shared_ptr<Services::IManagedLightDismissService> LightDismiss;
        // The reveal strategy: the compact one puts the read-only notice on
        // the side bar.
        std::shared_ptr<AppData::Chrome::AppChromeState> ChromeState;
        std::shared_ptr<AppData::User::IAppCloudState> CloudState;
        std::shared_ptr<::Kestrova::Cloud::Services::IDocumentResourceService> Resources;
        std::shared_ptr<Services::IWhatsNewService> WhatsNew;
        std::shared_ptr<Services::ILoginService> Login;
        std::shared_ptr<Services::Modal::IModalService> Modals;
        // The default-application offer: the screen whose modal it closes,
        // the flag it sets while it shows, the system it asks and where the
        // answer is reported.
        std::shared_ptr<AppData::UI::AppModelUI> AppModelUI;
        std::shared_ptr<AppData::IAppModelApp> AppModelApp;
        std::shared_ptr<Services::IOperatingSystemInfo> OperatingSystemInfo;
        std::shared_ptr<Services::ICampaign> Campaign;
        std::shared_ptr<Services::IAnalytics> Analytics;
    };

    explicit WorkspaceChromePart(ChromeServices services);

    // The bars are not kept alive here. Setting the title bar follows the
    // cloud state's user and reachability; each setting refreshes the picture.
    void SetTitleBar(std::weak_ptr<Chrome::TitleBarViewModel> titleBar);
    void SetLeftSideBar(std::weak_ptr<Chrome::LeftSideBarViewModel> leftSideBar);
    const std::weak_ptr<Chrome::TitleBarViewModel>& TitleBar() const { return _titleBar; }
    const std::weak_ptr<Chrome::LeftSideBarViewModel>& LeftSideBar() const { return _leftSideBar; }
    // Sets the bars' account picture: the signed-in user's, or none. A later
    // refresh started meanwhile decides.
    SharedTask<void> RefreshUserProfile();
    // Once per document view model, for a read-only document; without the
    // bar that shows it yet, once that bar is set.
    void ShowReadOnlyNoticeIfNeeded(ContextDoc& doc, const IDocumentViewModel& viewModel);

    // Light-dismiss menus close first.
    void DoLightDismiss();
    void DoShowWhatsNew();
    void DoShowKeyboardShortcuts();
    SharedTask<void> DoLogin();
    SharedTask<void> DoLogout();
    SharedTask<void> DoCreateAccount();
    // The account pane; completes when it closes.
    SharedTask<void> DoManageUserProfile();
    // The user came back while choosing the default PDF application: the
    // offer closes, and shows again while this is still not the default.
    SharedTask<void> CheckDefaultAppSelection();

private:
    ChromeServices _services;
    std::weak_ptr<Chrome::TitleBarViewModel> _titleBar;
    std::weak_ptr<Chrome::LeftSideBarViewModel> _leftSideBar;
    Shared::Types::Framework::EventConnection _profileCloudConnection;
    // Each refresh outdates the ones still waiting for a picture.
    std::uint64_t _profileGeneration = 0;
    bool _readOnlyNoticePending = false;

    void ShowPendingReadOnlyNotice();
};

} // namespace Kestrova::Views::Workspace
