/*
 * Switches the left side menu between the page manager, the options menu and the navigation menu,
 * and passes the selected document on to the child menus. A show command puts a part into the
 * sub-menu observable, records the menu type in the shared chrome state and opens the menu if it
 * is dismissed. Child menus are created on demand under a lock, and they reach the workspace
 * through ChildOwner, which forwards to the weakly held delegate. Document changes arrive through
 * SetSelectedDoc, which activation and deactivation also use, and which touches just those
 * children that already exist.
 */
#include "Kv.App/Views/Parts/MainMenu/MainMenuViewModel.h"

#include "Kv.App/Services/Contracts/IFlyoutManager.h"
#include "Kv.App/Views/Parts/MainMenu/Navigation/DocNavigationVM.h"
#include "Kv.App/Views/Parts/MainMenu/Options/IDocOptVMDelegate.h"
#include "Kv.App/Views/Parts/MainMenu/Options/IOptionsViewModel.h"
#include "Kv.App/Views/Parts/MainMenu/Options/OptionsViewModel.h"
#include "Kv.App/Views/Parts/MainMenu/Pages/PageManagerViewModel.h"

#include "Kv.DataModel/AppData/App/Chrome/AppChromeState.h"
#include "Kv.DataModel/AppData/UI/Display/IDocumentHostDisplay.h"
#include "Kv.DataModel/AppData/Window/AppModelWindow.h"
#include "Kv.DataModel/AppData/Window/IAppModelWindowRegistrar.h"
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/ContextDoc.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Foundation/ActivationSteps.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

namespace Kestrova::Views::Parts::MainMenu {

using Enumerations::ChromeItemVisualState;
using Enumerations::LeftSideMenuType;
using Shared::Types::Async::FireAndForget;

// What the child menus hold of their owner: it outlives no main menu, and
// the main menu's owning them makes no cycle.
class MainMenuViewModel::ChildOwner final : public Options::IDocOptVMDelegate, public Navigation::IDocNavVMDelegate
{
public:
    explicit ChildOwner(MainMenuViewModel* menu) : Menu(menu) {}

    std::optional<QUuid> GetSelectedDocId() override
    {
        // Two links can be missing: Menu is null once the main menu is destroyed, and Owner() is
        // null once the workspace is gone. Either way the child gets a neutral answer instead of a
        // dangling call.
        auto owner = Menu ? Menu->Owner() : nullptr;
        return owner ? owner->GetSelectedDocId() : std::nullopt;
    }
    bool GetShowAnnotations() override
    {
        auto owner = Menu ? Menu->Owner() : nullptr;
        // Without an owner annotations count as shown, the same answer the delegate gives without
        // a document view.
        return owner ? owner->GetShowAnnotations() : true;
    }
    void SetShowAnnotations(bool show) override
    {
        if (auto owner = Menu ? Menu->Owner() : nullptr)
            owner->SetShowAnnotations(show);
    }
    std::shared_ptr<ContextDoc> GetSelectedDoc() override
    {
        auto owner = Menu ? Menu->Owner() : nullptr;
        return owner ? owner->GetSelectedContextDoc() : nullptr;
    }
    void GotoBookmark(const std::shared_ptr<Shared::Document::Objects::IDocumentBookmark>& bookmark) override
    {
        if (auto owner = Menu ? Menu->Owner() : nullptr)
            owner->GotoBookmark(bookmark);
    }

    // Not owning, and cleared by the menu's destructor, because a child menu may hold this object
    // for longer than the menu lives.
    MainMenuViewModel* Menu;
};

MainMenuViewModel::MainMenuViewModel(std::shared_ptr<Services::IFlyoutManager> flyoutManager,
                                     std::shared_ptr<AppData::Chrome::AppChromeState> appModelChrome,
                                     std::shared_ptr<AppData::Window::AppModelWindow> appModelWindow,
                                     std::shared_ptr<AppData::UI::IDocumentHostDisplay> documentHostDisplay,
                                     std::shared_ptr<IMainMenuDelegate> mainMenuDelegate, OptionsFactory optionsVmFactory,
                                     NavigationFactory docNavVmFactory)
{
    using Shared::Diagnostics::ArgumentNullException;
    if (!documentHostDisplay)
        throw ArgumentNullException(QStringLiteral("documentHostDisplay"));
    if (!flyoutManager)
        throw ArgumentNullException(QStringLiteral("flyoutManager"));
    if (!appModelWindow)
        throw ArgumentNullException(QStringLiteral("appModelWindow"));
    if (!appModelChrome)
        throw ArgumentNullException(QStringLiteral("appModelChrome"));
    if (!mainMenuDelegate)
        throw ArgumentNullException(QStringLiteral("mainMenuDelegate"));
    // Stored in a weak pointer. A strong one would form a cycle with the workspace that owns this
    // menu, and neither would be freed.
    _mainMenuDelegate = mainMenuDelegate;
    _appModelChrome = std::move(appModelChrome);
    _documentHostDisplay = std::move(documentHostDisplay);
    _optionsVmFactory = std::move(optionsVmFactory);
    _docNavVmFactory = std::move(docNavVmFactory);
    // Must exist before OptionsVM or NavigationVM can run, since both pass it to their factories.
    _childOwner = std::make_shared<ChildOwner>(this);

    // A document view that adds a bookmark asks the window to show them.
    std::weak_ptr<bool> alive = _alive;
    // The registrar belongs to the window and can keep this callback after the menu is gone. The
    // weak token is tested before the captured this is used, so a late call does nothing.
    appModelWindow->Registrar()->RegisterShowBookmarkMenu([this, alive] {
        if (alive.lock())
            CommandShowBookmarks.Execute();
    });
}

MainMenuViewModel::~MainMenuViewModel()
{
    // Expires the token that the bookmark callback tests. The next line does the same for the
    // child menus' way back to this object.
    _alive.reset();
    _childOwner->Menu = nullptr;
}

std::shared_ptr<Options::IOptionsViewModel> MainMenuViewModel::OptionsVM()
{
    std::lock_guard lock(_childLock);
    // The result is kept after the first success. If the factory returns null nothing is stored,
    // so the next call tries again; without a factory the answer stays null.
    if (!_optionsVM && _optionsVmFactory)
        _optionsVM = _optionsVmFactory(_childOwner);
    return _optionsVM;
}

std::shared_ptr<Navigation::IDocNavVM> MainMenuViewModel::NavigationVM()
{
    std::lock_guard lock(_childLock);
    // Follows the same rule as OptionsVM and shares its lock. The lock is recursive, so a factory
    // that asks for the other menu on the same thread does not deadlock.
    if (!_docNavigationTools && _docNavVmFactory)
        _docNavigationTools = _docNavVmFactory(_childOwner);
    return _docNavigationTools;
}

std::shared_ptr<Options::OptionsViewModel> MainMenuViewModel::LegacyOptionsViewModel()
{
    // Makes the menu if needed, then casts it; a different implementation of the interface gives
    // null.
    return std::dynamic_pointer_cast<Options::OptionsViewModel>(OptionsVM());
}

std::shared_ptr<Navigation::DocNavigationVM> MainMenuViewModel::LegacyNavigationViewModel()
{
    return std::dynamic_pointer_cast<Navigation::DocNavigationVM>(NavigationVM());
}

bool MainMenuViewModel::IsPageManagerShown() const
{
    // Casting an empty sub-menu gives null as well, so nothing shown counts as no page manager.
    return std::dynamic_pointer_cast<Menus::Pages::PageManagerViewModel>(_subMenu.Value()) != nullptr;
}

void MainMenuViewModel::DoShowMenu()
{
    const auto state = _appModelChrome->LeftSideMenuState();
    // Opening changes the state just from Dismissed to Overlayed. A docked menu must stay docked,
    // and an overlayed one is already open.
    switch (state) {
    case ChromeItemVisualState::Dismissed:
        _appModelChrome->SetLeftSideMenuState(ChromeItemVisualState::Overlayed);
        return;
    case ChromeItemVisualState::Docked:
    case ChromeItemVisualState::Overlayed:
        return;
    }
    // Reached when the state holds a value outside the three cases, for instance one added to the
    // enumeration later.
    throw Shared::Diagnostics::ArgumentOutOfRangeException(QStringLiteral("state"), QStringLiteral("Unhandled state"));
}

void MainMenuViewModel::ShowNavigationMenu(Navigation::DocNavSubMenu subMenu)
{
    auto navigation = NavigationVM();
    if (!navigation)
        return;
    // The part is set before the menu opens, so the menu does not open on the previous part. The
    // search, bookmarks or markup history page is then chosen inside the navigation menu.
    _subMenu.UpdateValue(std::dynamic_pointer_cast<Framework::ViewModel::IViewModelLight>(navigation));
    DoShowMenu();
    navigation->ShowSubMenu(subMenu);
}

void MainMenuViewModel::OnShowPages()
{
    // The page manager belongs to the workspace, so it is asked for on every show and not cached
    // here. With the workspace gone the sub-menu becomes empty, but the menu still opens.
    auto owner = Owner();
    _subMenu.UpdateValue(owner ? std::static_pointer_cast<Framework::ViewModel::IViewModelLight>(owner->GetPageManagerVM())
                               : nullptr);
    _appModelChrome->SetLeftSideMenuType(LeftSideMenuType::Pages);
    DoShowMenu();
}

void MainMenuViewModel::OnShowDocumentOptions()
{
    _subMenu.UpdateValue(std::dynamic_pointer_cast<Framework::ViewModel::IViewModelLight>(OptionsVM()));
    _appModelChrome->SetLeftSideMenuType(LeftSideMenuType::OtherOptions);
    DoShowMenu();
}

void MainMenuViewModel::OnShowNavigation()
{
    _subMenu.UpdateValue(std::dynamic_pointer_cast<Framework::ViewModel::IViewModelLight>(NavigationVM()));
    _appModelChrome->SetLeftSideMenuType(LeftSideMenuType::LegacyNavigation);
    DoShowMenu();
}

void MainMenuViewModel::OnShowSubMenu(Navigation::DocNavSubMenu subMenu)
{
    // The type is set first here because ShowNavigationMenu does not set it; a direct caller of
    // that method leaves the chrome's menu type as it was.
    _appModelChrome->SetLeftSideMenuType(LeftSideMenuType::LegacyNavigation);
    ShowNavigationMenu(subMenu);
    DoShowMenu();
}

void MainMenuViewModel::OnSave()
{
    // The host is read at the moment of saving, so the command acts on the one displayed then.
    // Whether saving is allowed is left to the owner.
    if (auto owner = Owner())
        owner->SaveDocumentHost(_documentHostDisplay->DocumentHost());
}

void MainMenuViewModel::RefreshOptions()
{
    std::shared_ptr<Options::IOptionsViewModel> options;
    {
        // Reads the field directly, since OptionsVM() would create the menu just to refresh it.
        // The lock covers the copy alone and is released before the call out.
        std::lock_guard lock(_childLock);
        options = _optionsVM;
    }
    if (options)
        options->RefreshState();
}

void MainMenuViewModel::SetSelectedDoc(std::shared_ptr<ContextDoc> contextDoc)
{
    std::shared_ptr<Navigation::IDocNavVM> navigation;
    {
        // Copied without creating it: a navigation menu made later has to ask ChildOwner for the
        // selected document.
        std::lock_guard lock(_childLock);
        navigation = _docNavigationTools;
    }
    if (!contextDoc) {
        SetIsDocumentActive(false);
        // Closes an overlayed menu when the last document goes, but leaves a docked one in place.
        // If pages were shown, the steps below reopen it, so the state runs Overlayed, Dismissed,
        // Overlayed.
        if (_appModelChrome->LeftSideMenuState() != ChromeItemVisualState::Docked)
            _appModelChrome->SetLeftSideMenuState(ChromeItemVisualState::Dismissed);
        RefreshOptions();
        if (navigation)
            FireAndForget(navigation->SetSelectedDoc(nullptr), QStringLiteral("Unable to clear the navigation menu's document"));
        // The page manager shown is fetched again, for no document, and
        // its menu opened again.
        if (IsPageManagerShown()) {
            _subMenu.UpdateValue(nullptr);
            OnShowPages();
        }
        return;
    }
    // The page manager on show was fetched for the earlier document. The sub-menu is emptied first
    // and then filled with the one the owner now gives.
    if (IsPageManagerShown()) {
        _subMenu.UpdateValue(nullptr);
        OnShowPages();
    }
    RefreshOptions();
    if (navigation)
        FireAndForget(navigation->SetSelectedDoc(contextDoc), QStringLiteral("Unable to give the navigation menu its document"));
    // The online flag is set before the document is announced as active, so an observer of
    // IsDocumentActive already reads the new document's value. The branch without a document
    // leaves this flag unchanged.
    SetIsCurrentDocumentOnline(contextDoc->IsOnline());
    SetIsDocumentActive(true);
}

// The value itself is not passed on. The options menu is told to refresh and can read the
// visibility through ChildOwner.
void MainMenuViewModel::SetAnnotationsVisible(bool)
{
    RefreshOptions();
}

Shared::Types::Async::SharedTask<void> MainMenuViewModel::OnActivate()
{
    // Catches up with whatever document the workspace has selected at activation; an owner that is
    // gone counts as no document.
    auto owner = Owner();
    SetSelectedDoc(owner ? owner->GetSelectedContextDoc() : nullptr);
    return Shared::Foundation::ActivationSteps::Completed();
}

Shared::Types::Async::SharedTask<void> MainMenuViewModel::OnDeactivate()
{
    SetSelectedDoc(nullptr);
    return Shared::Foundation::ActivationSteps::Completed();
}

Shared::Types::Async::SharedTask<void> MainMenuViewModel::OnDispose()
{
    std::shared_ptr<Framework::ViewModel::IViewModelLight> options;
    std::shared_ptr<Framework::ViewModel::IViewModelLight> navigation;
    {
        // Menus that were never made stay null here and are not created for disposal. The lock
        // ends with this block because a coroutine may resume on another thread, and a mutex must
        // be released by the thread that took it.
        std::lock_guard lock(_childLock);
        options = std::dynamic_pointer_cast<Framework::ViewModel::IViewModelLight>(_optionsVM);
        navigation = std::dynamic_pointer_cast<Framework::ViewModel::IViewModelLight>(_docNavigationTools);
    }
    // Both start before either is awaited.
    std::optional<Shared::Types::Async::SharedTask<void>> disposingOptions;
    // An empty optional means that there is no such menu and so nothing to wait for.
    std::optional<Shared::Types::Async::SharedTask<void>> disposingNavigation;
    if (options)
        disposingOptions = options->DisposeAsync();
    if (navigation)
        disposingNavigation = navigation->DisposeAsync();
    if (disposingOptions) {
        // Moved into a local, which lives in the coroutine's frame until the wait is over.
        auto waiting = std::move(*disposingOptions);
        co_await std::move(waiting);
    }
    if (disposingNavigation) {
        auto waiting = std::move(*disposingNavigation);
        co_await std::move(waiting);
    }
}

} // namespace Kestrova::Views::Parts::MainMenu
