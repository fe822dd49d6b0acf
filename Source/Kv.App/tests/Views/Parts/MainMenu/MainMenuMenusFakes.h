// Fakes of the main menu's owner and of its two child menus, and the window
// parts it reads, over real contexts of fake PDFs.
#pragma once

#include "Data/ContextDocFixture.h"
#include "Views/Parts/MainMenu/Pages/PageManagerFakes.h"

#include "Kv.App/Framework/ViewModel/ViewModelBaseLight.h"
#include "Kv.App/Services/Contracts/IFlyoutManager.h"
#include "Kv.App/Views/Parts/MainMenu/IMainMenuDelegate.h"
#include "Kv.App/Views/Parts/MainMenu/MainMenuViewModel.h"
#include "Kv.App/Views/Parts/MainMenu/Navigation/IDocNavVM.h"
#include "Kv.App/Views/Parts/MainMenu/Options/IDocOptVMDelegate.h"
#include "Kv.App/Views/Parts/MainMenu/Options/IOptionsViewModel.h"
#include "Kv.App/Views/Parts/MainMenu/Pages/PageManagerViewModel.h"

#include "Kv.DataModel/AppData/App/Chrome/AppChromeState.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/Window/AppModelWindow.h"
#include "Kv.DataModel/AppData/Window/AppModelWindows.h"
#include "Kv.Shared.Foundation/ActivationSteps.h"
#include "KvTesting/SharedTaskWait.h"

#include <QTemporaryDir>

#include <vector>

namespace Kestrova::Views::Parts::MainMenu::Testing {

// The menu's constructor refuses a null flyout manager, so tests need one even when no flyout is
// open. Closing does nothing here and leaves no record.
class MenuFlyouts final : public ::Kestrova::Services::IFlyoutManager
{
public:
    void CloseOpenFlyouts() override {}
};

// A child menu that records what it is asked.
class FakeOptionsMenu final : public Framework::ViewModel::ViewModelBaseLight, public Options::IOptionsViewModel
{
public:
    int Id() const override { return 13; }
    // Counted, so a test can tell how often a change of annotation visibility reached an options
    // menu that already exists.
    void RefreshState() override { ++Refreshes; }
    int Refreshes = 0;
    int Disposals = 0;

protected:
    Shared::Types::Async::SharedTask<void> OnLoaded() override { return Shared::Foundation::ActivationSteps::Completed(); }
    Shared::Types::Async::SharedTask<void> OnUnloaded() override { return Shared::Foundation::ActivationSteps::Completed(); }
    Shared::Types::Async::SharedTask<void> OnDispose() override
    {
        // A count rather than a flag, so a second disposal would show as 2.
        ++Disposals;
        return Shared::Foundation::ActivationSteps::Completed();
    }
};

// Selected and Shown grow by one entry per call, in call order, so a test can compare the whole
// vector and notice a repeated or missing request.
class FakeNavigationMenu final : public Framework::ViewModel::ViewModelBaseLight, public Navigation::IDocNavVM
{
public:
    Shared::Types::Async::SharedTask<void> SetSelectedDoc(std::shared_ptr<ContextDoc> selectedDoc) override
    {
        // A null document is recorded as an entry too, so a deselection is not mistaken for no
        // call.
        Selected.push_back(std::move(selectedDoc));
        return Shared::Foundation::ActivationSteps::Completed();
    }
    int Id() const override { return 11; }
    void ShowSubMenu(Navigation::DocNavSubMenu subMenu) override { Shown.push_back(subMenu); }

    std::vector<std::shared_ptr<ContextDoc>> Selected;
    std::vector<Navigation::DocNavSubMenu> Shown;
    int Disposals = 0;

protected:
    Shared::Types::Async::SharedTask<void> OnLoaded() override { return Shared::Foundation::ActivationSteps::Completed(); }
    Shared::Types::Async::SharedTask<void> OnUnloaded() override { return Shared::Foundation::ActivationSteps::Completed(); }
    Shared::Types::Async::SharedTask<void> OnDispose() override
    {
        ++Disposals;
        return Shared::Foundation::ActivationSteps::Completed();
    }
};

// The workspace as the main menu sees it: the selected context, a page
// manager per request until dropped, and the saves asked for.
class FakeMenuOwner final : public IMainMenuDelegate
{
public:
    // Nothing here follows the menu's own selection; a test that needs a selected document sets
    // Doc itself.
    std::shared_ptr<ContextDoc> GetSelectedContextDoc() override { return Doc; }
    std::shared_ptr<Menus::Pages::PageManagerViewModel> GetPageManagerVM() override
    {
        // The same manager is returned until a test resets PageManager. The next request then
        // makes a different object, which is how the tests play an owner that drops the manager
        // together with its document.
        if (!PageManager) {
            PageManager = std::make_shared<Menus::Pages::PageManagerViewModel>(
                &PageOwner, std::make_shared<Menus::Pages::Testing::RecordingDialogs>(),
                std::make_shared<Menus::Pages::Testing::InsertingModals>(),
                std::make_shared<Menus::Pages::Testing::NoShortcuts>(), UI,
                std::make_shared<Menus::Pages::Testing::FakeDisplay>(),
                std::make_shared<AppData::Window::AppModelWindowRegistrar>());
        }
        return PageManager;
    }
    void SaveDocumentHost(std::shared_ptr<AppData::UI::IDocumentHost> documentHost) override
    {
        // A null host is stored like any other, so a save without a host still counts as one
        // entry.
        Saves.push_back(std::move(documentHost));
    }
    // Without a document there is no id at all, rather than a null QUuid.
    std::optional<QUuid> GetSelectedDocId() override { return Doc ? std::optional<QUuid>(Doc->DocId()) : std::nullopt; }
    // Only the number of requests is kept; the bookmark itself is dropped.
    void GotoBookmark(const std::shared_ptr<Shared::Document::Objects::IDocumentBookmark>&) override { ++Bookmarks; }
    bool GetShowAnnotations() override { return ShowAnnotations; }
    void SetShowAnnotations(bool isVisible) override { ShowAnnotations = isVisible; }

    // Handed to the page manager when it is made, so it has to be set before the first
    // GetPageManagerVM call; the test fixture does so in SetUp.
    std::shared_ptr<::Kestrova::Services::IUIThreadService> UI;
    std::shared_ptr<ContextDoc> Doc;
    // The page manager receives the address of this member. Declared before PageManager, it is
    // destroyed after that pointer has let go.
    Menus::Pages::Testing::FakeOwner PageOwner{3};
    std::shared_ptr<Menus::Pages::PageManagerViewModel> PageManager;
    std::vector<std::shared_ptr<AppData::UI::IDocumentHost>> Saves;
    int Bookmarks = 0;
    // Starts as true, so a test that writes false through the menu can see the change arrive.
    bool ShowAnnotations = true;
};

} // namespace Kestrova::Views::Parts::MainMenu::Testing
