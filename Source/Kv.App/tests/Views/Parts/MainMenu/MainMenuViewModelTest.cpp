/*
 * Runs the main menu's view model over real chrome state, settings and window objects, with fakes
 * for its owner and its two child menus. Make hands the menu two factories that store each child
 * and the parent it was given, so a test can look at the child and also call back through the
 * parent. Commands and document changes go in through the menu; the results are read from the
 * chrome state, the current sub menu and the fakes' records. A window accepts one main menu, so
 * tests that build several menus give each its own window.
 */
#include "Views/Parts/MainMenu/MainMenuMenusFakes.h"

#include "Kv.App/Services/UIThreadService.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace Kestrova::Views::Parts::MainMenu {
namespace main_menu_view_model_test {

namespace {

using Enumerations::ChromeItemVisualState;
using Enumerations::LeftSideMenuType;
using Navigation::DocNavSubMenu;
using namespace Testing;

// Holds everything the menu is built from. The test bodies replace or reset single members between
// cases, and Make reads whatever the members hold at that moment.
class MainMenuViewModelTest : public Shared::Canvas::Model::Testing::ContextDocFixture
{
protected:
    void SetUp() override
    {
        ContextDocFixture::SetUp();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs with
        // settings paths in a folder that does not exist.
        ASSERT_TRUE(folder.isValid());
        // Both settings files lie in the temporary folder, so a test neither reads nor changes the
        // settings of the user running it.
        settings = std::make_shared<AppData::Settings::AppSettings>(folder.filePath(QStringLiteral("local.json")),
                                                                   folder.filePath(QStringLiteral("roaming.json")));
        chrome = std::make_shared<AppData::Chrome::AppChromeState>(settings);
        // The fake owner passes this on when it makes a page manager, so it must be there before a
        // test asks for the pages.
        owner->UI = ui;
    }

    // Builds a menu from the current members. The factories capture the fixture and run only when
    // the menu wants a child, so the members they fill stay null until then. A later menu's child
    // overwrites the pointer of an earlier one.
    std::shared_ptr<MainMenuViewModel> Make()
    {
        return std::make_shared<MainMenuViewModel>(
            flyouts, chrome, window, display, owner,
            [this](std::shared_ptr<Options::IDocOptVMDelegate> parent) {
                ++optionsMade;
                // Keeping the parent lets a test make the calls that a real options menu would
                // make on it.
                optionsOwner = std::move(parent);
                // The fixture and the menu share this one object, so the counters a test reads are
                // those the menu's calls raised.
                options = std::make_shared<FakeOptionsMenu>();
                return options;
            },
            [this](std::shared_ptr<Navigation::IDocNavVMDelegate> parent) {
                ++navigationMade;
                navigationOwner = std::move(parent);
                navigation = std::make_shared<FakeNavigationMenu>();
                return navigation;
            });
    }

    // Declared first and so destroyed last, after the settings that use its files; QTemporaryDir
    // then removes the folder.
    QTemporaryDir folder;
    // Must stay above ui, whose initializer takes its address; members are initialized in the
    // order of declaration.
    QObject context;
    std::shared_ptr<::Kestrova::Services::UIThreadService> ui = std::make_shared<::Kestrova::Services::UIThreadService>(&context);
    std::shared_ptr<AppData::Settings::AppSettings> settings;
    std::shared_ptr<AppData::Chrome::AppChromeState> chrome;
    std::shared_ptr<AppData::Window::AppModelWindow> window =
        std::make_shared<AppData::Window::AppModelWindow>(std::make_shared<AppData::Window::AppModelWindows>());
    std::shared_ptr<Menus::Pages::Testing::FakeDisplay> display = std::make_shared<Menus::Pages::Testing::FakeDisplay>();
    std::shared_ptr<MenuFlyouts> flyouts = std::make_shared<MenuFlyouts>();
    std::shared_ptr<FakeMenuOwner> owner = std::make_shared<FakeMenuOwner>();
    std::shared_ptr<FakeOptionsMenu> options;
    std::shared_ptr<FakeNavigationMenu> navigation;
    std::shared_ptr<Options::IDocOptVMDelegate> optionsOwner;
    std::shared_ptr<Navigation::IDocNavVMDelegate> navigationOwner;
    int optionsMade = 0;
    int navigationMade = 0;
};

// Each row sets the chrome state, runs one command and checks three things: menu type, visual
// state and sub menu. For "search from dismissed" the type goes from Markup to LegacyNavigation,
// the state from Dismissed to Overlayed, and the navigation menu is asked once for Search. A
// docked or overlaid menu keeps its state.
TEST_F(MainMenuViewModelTest, TheCommandsSetTheMenuTypeOpenADismissedMenuAndKeepADockedOne)
{
    struct Case
    {
        const char* Name;
        ChromeItemVisualState Before;
        // A pointer to member, since the table is written before the menu of each case exists.
        Shared::Foundation::DelegateCommand<> MainMenuViewModel::*Command;
        LeftSideMenuType Type;
        ChromeItemVisualState After;
        const char* Shown; // "navigation", "options", "pages" or "" for none
        // Empty means that the navigation menu, if one was made, must not have been asked for a
        // particular part.
        std::optional<DocNavSubMenu> Part;
    };
    using M = MainMenuViewModel;
    const Case cases[] = {
        {"search from dismissed", ChromeItemVisualState::Dismissed, &M::CommandShowSearch, LeftSideMenuType::LegacyNavigation,
         ChromeItemVisualState::Overlayed, "navigation", DocNavSubMenu::Search},
        {"bookmarks while docked", ChromeItemVisualState::Docked, &M::CommandShowBookmarks,
         LeftSideMenuType::LegacyNavigation, ChromeItemVisualState::Docked, "navigation", DocNavSubMenu::Bookmarks},
        {"markup history while overlaid", ChromeItemVisualState::Overlayed, &M::CommandShowMarkupHistory,
         LeftSideMenuType::LegacyNavigation, ChromeItemVisualState::Overlayed, "navigation", DocNavSubMenu::MarkupHistory},
        {"navigation", ChromeItemVisualState::Dismissed, &M::CommandShowNavigation, LeftSideMenuType::LegacyNavigation,
         ChromeItemVisualState::Overlayed, "navigation", std::nullopt},
        {"options", ChromeItemVisualState::Dismissed, &M::CommandShowDocumentOptions, LeftSideMenuType::OtherOptions,
         ChromeItemVisualState::Overlayed, "options", std::nullopt},
        {"pages", ChromeItemVisualState::Docked, &M::CommandShowPages, LeftSideMenuType::Pages, ChromeItemVisualState::Docked,
         "pages", std::nullopt},
        {"tabbed documents keeps the type", ChromeItemVisualState::Dismissed, &M::CommandShowTabbedDocuments,
         LeftSideMenuType::Markup, ChromeItemVisualState::Overlayed, "", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // A window takes a single main menu, so each case starts with a new window instead of
        // relying on the last menu having released the old one.
        window = std::make_shared<AppData::Window::AppModelWindow>(std::make_shared<AppData::Window::AppModelWindows>());
        // No row expects a command to switch to Markup, so finding it afterwards shows that the
        // command left the type alone.
        chrome->SetLeftSideMenuType(LeftSideMenuType::Markup);
        chrome->SetLeftSideMenuState(c.Before);
        auto menu = Make();
        ((*menu).*c.Command).Execute();
        EXPECT_EQ(chrome->LeftSideMenuType(), c.Type);
        EXPECT_EQ(chrome->LeftSideMenuState(), c.After);
        const auto shown = menu->SubMenu().Value();
        // The empty sub menu has to be tested first. The fixture's pointers may be null as well,
        // and a null sub menu would compare equal to a null navigation and be reported as
        // "navigation".
        const std::string kind = !shown                                                               ? ""
                                 : shown == std::dynamic_pointer_cast<Framework::ViewModel::IViewModelLight>(navigation) ? "navigation"
                                 : shown == std::dynamic_pointer_cast<Framework::ViewModel::IViewModelLight>(options)    ? "options"
                                 : shown == std::static_pointer_cast<Framework::ViewModel::IViewModelLight>(owner->PageManager)
                                     ? "pages"
                                     : "other";
        EXPECT_EQ(kind, c.Shown);
        if (c.Part) {
            EXPECT_EQ(navigation->Shown, std::vector<DocNavSubMenu>{*c.Part});
        } else if (navigation) {
            EXPECT_TRUE(navigation->Shown.empty());
        }
        // The fixture outlives the case. Without these resets, the next case would compare against
        // a child of the previous menu and read its old requests.
        navigation.reset();
        options.reset();
    }
}

// Deselecting dismisses an overlaid menu and leaves a docked one. With the pages shown, the menu
// ends up open again with a new page manager, so its state reads Overlayed both before and after.
TEST_F(MainMenuViewModelTest, DeselectingClosesAnOverlaidMenuKeepsADockedOneAndShowsThePageManagerOfNoDocumentAgain)
{
    struct Case
    {
        const char* Name;
        ChromeItemVisualState Before;
        bool PagesShown;
        ChromeItemVisualState After;
    };
    const Case cases[] = {
        {"overlaid", ChromeItemVisualState::Overlayed, false, ChromeItemVisualState::Dismissed},
        {"docked", ChromeItemVisualState::Docked, false, ChromeItemVisualState::Docked},
        // Closed, then the page manager fetched again and its menu opened.
        {"page manager overlaid", ChromeItemVisualState::Overlayed, true, ChromeItemVisualState::Overlayed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        window = std::make_shared<AppData::Window::AppModelWindow>(std::make_shared<AppData::Window::AppModelWindows>());
        auto menu = Make();
        menu->SetSelectedDoc(Open(Shared::Canvas::Model::Testing::FakePdf{}));
        EXPECT_TRUE(menu->IsDocumentActive());
        MainMenuViewModel::Part shown;
        if (c.PagesShown) {
            menu->CommandShowPages.Execute();
            // This reference also keeps the old manager alive after the owner's reset, so the new
            // one cannot get the same address and the later inequality really means another
            // object.
            shown = menu->SubMenu().Value();
            owner->PageManager.reset(); // the owner dropped it with the document
        }
        // Set after the pages command, which changes the state itself, so that deselecting starts
        // from the state in the table.
        chrome->SetLeftSideMenuState(c.Before);
        std::vector<MainMenuViewModel::Part> changes;
        // Subscribed only now, so that changes holds what the deselection does and not the earlier
        // opening of the pages.
        auto watching = menu->SubMenu().Changed.Subscribe(
            [&](MainMenuViewModel*, const auto& e) { changes.push_back(e.NewValue()); });
        menu->SetSelectedDoc(nullptr);
        EXPECT_EQ(chrome->LeftSideMenuState(), c.After);
        EXPECT_FALSE(menu->IsDocumentActive());
        if (!c.PagesShown) {
            EXPECT_EQ(menu->SubMenu().Value(), nullptr);
            // No sub menu had been shown, so null stays null and no change may be announced.
            EXPECT_TRUE(changes.empty());
            continue;
        }
        ASSERT_EQ(changes.size(), 2u) << "through empty";
        // The first change clears the sub menu and the second brings the new manager, so an
        // observer sees the old one leave before the new one comes.
        EXPECT_EQ(changes[0], nullptr);
        EXPECT_NE(menu->SubMenu().Value(), shown);
        EXPECT_EQ(menu->SubMenu().Value(), std::static_pointer_cast<Framework::ViewModel::IViewModelLight>(owner->PageManager));
        EXPECT_EQ(chrome->LeftSideMenuType(), LeftSideMenuType::Pages);
    }
}

// Going straight from one document to another follows the same path as deselecting with the pages
// shown: first null, then the new manager.
TEST_F(MainMenuViewModelTest, ANewDocumentReplacesThePageManagerThroughEmpty)
{
    auto menu = Make();
    menu->SetSelectedDoc(Open(Shared::Canvas::Model::Testing::FakePdf{}));
    menu->CommandShowPages.Execute();
    // Held for the whole test, so the old manager's address cannot be reused by the new one.
    const auto first = menu->SubMenu().Value();
    ASSERT_NE(first, nullptr);
    owner->PageManager.reset(); // the owner dropped it with the old document
    std::vector<MainMenuViewModel::Part> changes;
    auto watching = menu->SubMenu().Changed.Subscribe(
        [&](MainMenuViewModel*, const auto& e) { changes.push_back(e.NewValue()); });
    menu->SetSelectedDoc(Open(Shared::Canvas::Model::Testing::FakePdf{}));
    // A direct swap would give one change, and a manager that was not replaced would give none.
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0], nullptr);
    EXPECT_NE(changes[1], first);
    EXPECT_EQ(changes[1], std::static_pointer_cast<Framework::ViewModel::IViewModelLight>(owner->PageManager));
}

// Goes through a child's whole life: not made by selection or visibility changes, made by the
// first command that needs it, reused afterwards and disposed with the menu.
TEST_F(MainMenuViewModelTest, NothingIsMadeEagerlyAndEachChildOnceThenDisposedWithTheMenu)
{
    auto menu = Make();
    menu->SetSelectedDoc(Open(Shared::Canvas::Model::Testing::FakePdf{}));
    menu->SetAnnotationsVisible(false);
    menu->SetSelectedDoc(nullptr);
    // Selecting, hiding annotations and deselecting must all work without a child to pass the news
    // to.
    EXPECT_EQ(optionsMade + navigationMade, 0);
    EXPECT_FALSE(menu->HasOptionsViewModel());

    menu->CommandShowDocumentOptions.Execute();
    menu->CommandShowDocumentOptions.Execute();
    EXPECT_EQ(optionsMade, 1);
    menu->SetAnnotationsVisible(true);
    // One and not two: the earlier SetAnnotationsVisible(false) came before the options menu
    // existed.
    EXPECT_EQ(options->Refreshes, 1);
    // The options reach the owner through the menu.
    optionsOwner->SetShowAnnotations(false);
    EXPECT_FALSE(owner->ShowAnnotations);
    EXPECT_FALSE(optionsOwner->GetShowAnnotations());

    const auto doc = Open(Shared::Canvas::Model::Testing::FakePdf{});
    // The navigation menu is made here, after the earlier selections, so Selected holds just the
    // document chosen next.
    menu->CommandShowSearch.Execute();
    menu->SetSelectedDoc(doc);
    ASSERT_EQ(navigation->Selected.size(), 1u);
    EXPECT_EQ(navigation->Selected.front(), doc);
    // The fake owner does not learn of the menu's selection, so the test sets its document before
    // asking through the navigation's parent.
    owner->Doc = doc;
    EXPECT_EQ(navigationOwner->GetSelectedDoc(), doc);

    auto kept = options;
    auto keptNavigation = navigation;
    ::Kestrova::Testing::WaitFor(menu->DisposeAsync());
    // Two show commands shared this one child, and disposing the menu must reach it once.
    EXPECT_EQ(kept->Disposals, 1);
    EXPECT_EQ(keptNavigation->Disposals, 1);
    EXPECT_EQ(navigationMade, 1);
}

// The save command runs even with no document selected, and the null host is passed on to the
// owner rather than being swallowed by the menu.
TEST_F(MainMenuViewModelTest, SaveWithoutAHostAsksTheOwnerWithNone)
{
    auto menu = Make();
    menu->CommandSave.Execute();
    ASSERT_EQ(owner->Saves.size(), 1u);
    EXPECT_EQ(owner->Saves.front(), nullptr);
}

TEST_F(MainMenuViewModelTest, ChecksItsArgumentsInOrderAndTakesOneMenuPerWindow)
{
    // Gives the parameter name of the exception, or an empty QString when nothing is thrown, so a
    // missing check fails the comparison. Exceptions of other types pass through and fail the
    // test.
    const auto missing = [&](std::function<void()> make) -> QString {
        try {
            make();
        } catch (const Shared::Diagnostics::ArgumentNullException& e) {
            return e.ParamName();
        }
        return {};
    };
    // Each call supplies one more argument than the last, so the reported name moves on to the
    // next check. The display is reported first although it is the fourth parameter.
    EXPECT_EQ(missing([&] { MainMenuViewModel(nullptr, nullptr, nullptr, nullptr, nullptr, {}, {}); }),
              QStringLiteral("documentHostDisplay"));
    EXPECT_EQ(missing([&] { MainMenuViewModel(nullptr, nullptr, nullptr, display, nullptr, {}, {}); }),
              QStringLiteral("flyoutManager"));
    EXPECT_EQ(missing([&] { MainMenuViewModel(flyouts, nullptr, nullptr, display, nullptr, {}, {}); }),
              QStringLiteral("appModelWindow"));
    EXPECT_EQ(missing([&] { MainMenuViewModel(flyouts, nullptr, window, display, nullptr, {}, {}); }),
              QStringLiteral("appModelChrome"));
    EXPECT_EQ(missing([&] { MainMenuViewModel(flyouts, chrome, window, display, nullptr, {}, {}); }),
              QStringLiteral("mainMenuDelegate"));

    // Two of the failed constructions above were given this same window. This call succeeds only
    // if they left no registration behind.
    auto menu = Make();
    try {
        // The first menu is still alive here, so its registration is the one that the second runs
        // into.
        Make();
        ADD_FAILURE() << "a second main menu in the window";
    } catch (const Shared::Diagnostics::InvalidOperationException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Show Bookmark Menu is already registered"));
    }
    // The window's bookmark request opens the bookmarks part.
    chrome->SetLeftSideMenuState(ChromeItemVisualState::Dismissed);
    // The request comes through the window instead of a command of the menu. The navigation
    // pointer was null until now, so the request itself has to create the child.
    window->Registrar()->ShowBookmarkMenu();
    EXPECT_EQ(chrome->LeftSideMenuType(), LeftSideMenuType::LegacyNavigation);
    ASSERT_NE(navigation, nullptr);
    EXPECT_EQ(navigation->Shown, std::vector<DocNavSubMenu>{DocNavSubMenu::Bookmarks});
}

} // namespace

} // namespace main_menu_view_model_test
} // namespace Kestrova::Views::Parts::MainMenu
