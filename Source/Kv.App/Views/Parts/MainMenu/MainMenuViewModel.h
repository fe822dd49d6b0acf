#pragma once

#include "Kv.App/Framework/ViewModel/IViewModelLight.h"
#include "Kv.App/Views/Parts/MainMenu/IMainMenuDelegate.h"
#include "Kv.App/Views/Parts/MainMenu/Navigation/IDocNavVM.h"

#include "Kv.Shared.Foundation/DelegateCommand.h"
#include "Kv.Shared.Foundation/Observable.h"
#include "Kv.Shared.Foundation/ViewModelBase.h"

#include <functional>
#include <memory>
#include <mutex>

namespace Kestrova::AppData::Chrome {
class AppChromeState;
}
namespace Kestrova::AppData::UI {
class IDocumentHostDisplay;
}
namespace Kestrova::AppData::Window {
class AppModelWindow;
}
namespace Kestrova::Services {
class IFlyoutManager;
}
namespace Kestrova::Views::Parts::MainMenu::Options {
class IDocOptVMDelegate;
class IOptionsViewModel;
class OptionsViewModel;
}
namespace Kestrova::Views::Parts::MainMenu::Navigation {
class DocNavigationVM;
}

namespace Kestrova::Views::Parts::MainMenu {

// The document main menu of a workspace window: chooses what the left side
// menu shows (the page manager, the document options or the navigation
// menu), opens it when it is closed, owns the options and navigation menus
// (each made on first use) and tells them the selected document. Lives on
// the window's UI thread; make it with std::make_shared.
class MainMenuViewModel final : public Shared::Foundation::ViewModelBase
{
public:
    using ContextDoc = IMainMenuDelegate::ContextDoc;
    using Part = std::shared_ptr<Framework::ViewModel::IViewModelLight>;
    // A made menu must also be an IViewModelLight, which SubMenu holds.
    using OptionsFactory =
        std::function<std::shared_ptr<Options::IOptionsViewModel>(std::shared_ptr<Options::IDocOptVMDelegate>)>;
    using NavigationFactory =
        std::function<std::shared_ptr<Navigation::IDocNavVM>(std::shared_ptr<Navigation::IDocNavVMDelegate>)>;
    using Command = Shared::Foundation::DelegateCommand<>;

    static constexpr int MenuId = 31;

    // Throws ArgumentNullException naming the first missing one of
    // documentHostDisplay, flyoutManager, appModelWindow, appModelChrome,
    // mainMenuDelegate; InvalidOperationException ("Show Bookmark Menu is
    // already registered") when the window has a main menu already. The
    // delegate is held weakly: it owns this menu.
    MainMenuViewModel(std::shared_ptr<Services::IFlyoutManager> flyoutManager,
                      std::shared_ptr<AppData::Chrome::AppChromeState> appModelChrome,
                      std::shared_ptr<AppData::Window::AppModelWindow> appModelWindow,
                      std::shared_ptr<AppData::UI::IDocumentHostDisplay> documentHostDisplay,
                      std::shared_ptr<IMainMenuDelegate> mainMenuDelegate, OptionsFactory optionsVmFactory,
                      NavigationFactory docNavVmFactory);
    ~MainMenuViewModel() override;

    int Id() const override { return MenuId; }

    bool IsDocumentActive() const { return _isDocumentActive; }
    void SetIsDocumentActive(bool value) { SetProperty(_isDocumentActive, value, "IsDocumentActive"); }
    bool IsCurrentDocumentOnline() const { return _isCurrentDocumentOnline; }
    void SetIsCurrentDocumentOnline(bool value) { SetProperty(_isCurrentDocumentOnline, value, "IsCurrentDocumentOnline"); }

    // The sub-menu shown last: the page manager, the options or the navigation menu.
    Shared::Foundation::Observable<MainMenuViewModel*, Part>& SubMenu() { return _subMenu; }
    const Shared::Foundation::Observable<MainMenuViewModel*, Part>& SubMenu() const { return _subMenu; }

    // Made on first use; null when the factory made none of that class.
    std::shared_ptr<Options::OptionsViewModel> LegacyOptionsViewModel();
    std::shared_ptr<Navigation::DocNavigationVM> LegacyNavigationViewModel();
    // Whether each has been made; reading these makes nothing.
    bool HasOptionsViewModel() const { return _optionsVM != nullptr; }
    bool HasNavigationViewModel() const { return _docNavigationTools != nullptr; }

    Command CommandShowTabbedDocuments{[this] { DoShowMenu(); }};
    Command CommandShowPages{[this] { OnShowPages(); }};
    Command CommandShowDocumentOptions{[this] { OnShowDocumentOptions(); }};
    Command CommandShowNavigation{[this] { OnShowNavigation(); }};
    Command CommandShowSearch{[this] { OnShowSubMenu(Navigation::DocNavSubMenu::Search); }};
    Command CommandShowMarkupHistory{[this] { OnShowSubMenu(Navigation::DocNavSubMenu::MarkupHistory); }};
    Command CommandShowBookmarks{[this] { OnShowSubMenu(Navigation::DocNavSubMenu::Bookmarks); }};
    Command CommandSave{[this] { OnSave(); }};

    // The workspace's calls: the active document (null for none) and the
    // document view's annotation visibility.
    void SetSelectedDoc(std::shared_ptr<ContextDoc> contextDoc);
    void SetAnnotationsVisible(bool isVisible);
    void ShowNavigationMenu(Navigation::DocNavSubMenu subMenu);
    // Opens the left side menu when it is dismissed; throws
    // ArgumentOutOfRangeException ("state", "Unhandled state") for a state
    // outside the three.
    void DoShowMenu();

protected:
    Shared::Types::Async::SharedTask<void> OnActivate() override;
    Shared::Types::Async::SharedTask<void> OnDeactivate() override;
    Shared::Types::Async::SharedTask<void> OnDispose() override;

private:
    class ChildOwner;
    friend class ChildOwner;

    std::shared_ptr<Options::IOptionsViewModel> OptionsVM();
    std::shared_ptr<Navigation::IDocNavVM> NavigationVM();
    std::shared_ptr<IMainMenuDelegate> Owner() const { return _mainMenuDelegate.lock(); }
    bool IsPageManagerShown() const;
    void OnShowPages();
    void OnShowDocumentOptions();
    void OnShowNavigation();
    void OnShowSubMenu(Navigation::DocNavSubMenu subMenu);
    void OnSave();
    void RefreshOptions();

    std::weak_ptr<IMainMenuDelegate> _mainMenuDelegate;
    std::shared_ptr<AppData::Chrome::AppChromeState> _appModelChrome;
    std::shared_ptr<AppData::UI::IDocumentHostDisplay> _documentHostDisplay;
    bool _isDocumentActive = false;
    bool _isCurrentDocumentOnline = false;
    OptionsFactory _optionsVmFactory;
    NavigationFactory _docNavVmFactory;
    std::shared_ptr<ChildOwner> _childOwner;
    std::recursive_mutex _childLock;
    std::shared_ptr<Options::IOptionsViewModel> _optionsVM;
    std::shared_ptr<Navigation::IDocNavVM> _docNavigationTools;
    Shared::Foundation::Observable<MainMenuViewModel*, Part> _subMenu{this};
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace Kestrova::Views::Parts::MainMenu
