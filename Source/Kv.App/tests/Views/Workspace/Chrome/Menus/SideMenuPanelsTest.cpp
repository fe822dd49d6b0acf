/*
 * Builds the bookmarks, search and markup side menus around their real views and view models, with
 * fakes for the services underneath, and follows them as the window's document changes. The shared
 * thread is Display: setting a document host on it reaches a menu through the navigation owner,
 * and the list then empties or locks. Loading runs on through the event loop, so the tests wait
 * for conditions and take care over the order in which menus, view models and hosts go away. The
 * last test covers the navigation owner by itself.
 */
#include "Views/Parts/MainMenu/Bookmarks/BookmarkFakes.h"
#include "Views/Parts/MainMenu/MainMenuFakes.h"
#include "Views/Workspace/Chrome/ChromeItemFakes.h"

#include "Kv.App/Services/UIThreadService.h"
#include "Kv.App/Views/Parts/MainMenu/Navigation/Bookmarks/BookmarksView.h"
#include "Kv.App/Views/Parts/MainMenu/Navigation/Bookmarks/BookmarksViewModel.h"
#include "Kv.App/Views/Parts/MainMenu/Navigation/MarkupHistory/MarkupHistoryView.h"
#include "Kv.App/Views/Parts/MainMenu/Navigation/MarkupHistory/MarkupHistoryViewModel.h"
#include "Kv.App/Views/Parts/MainMenu/Navigation/Search/DocumentSearchViewModel.h"
#include "Kv.App/Views/Parts/MainMenu/Navigation/Search/SearchView.h"
#include "Kv.App/Views/Parts/MainMenu/Navigation/WindowNavigationOwner.h"
#include "Kv.App/Views/Workspace/Chrome/Menus/BookmarksMenuView.h"
#include "Kv.App/Views/Workspace/Chrome/Menus/MarkupMenuView.h"
#include "Kv.App/Views/Workspace/Chrome/Menus/SearchMenuView.h"

#include "Kv.DataModel/AppData/App/Chrome/AppChromeState.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/UI/Display/DocumentHostDisplay.h"
#include "Kv.DataModel/AppData/Window/AppModelWindowRegistrar.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"

#include "KvTesting/ImageArtifacts.h"
#include "KvTesting/QuickWindow.h"

#include <gtest/gtest.h>

#include <QQuickItem>
#include <QTemporaryDir>

#include <algorithm>
#include <QTest>

namespace Kestrova::Views::Workspace::Chrome::Menus {
namespace side_menu_panels_test {

namespace {

using namespace Parts::MainMenu::Bookmarks;
using namespace Parts::MainMenu::Bookmarks::Testing;
using Kestrova::Testing::QuickWindow;
using Parts::MainMenu::WindowNavigationOwner;

// Searches below the given item but does not test that item itself, and it needs a non-null start.
QQuickItem* FindItem(QQuickItem* under, const QString& name)
{
    for (auto* child : under->childItems()) {
        if (child->objectName() == name)
            return child;
        if (auto* found = FindItem(child, name))
            return found;
    }
    return nullptr;
}

// Gathers the bookmark rows that can be seen. A hidden item is skipped with all that lies under
// it, so a list that is hidden as a whole counts as empty.
QList<QQuickItem*> ShownRows(QQuickItem* under)
{
    QList<QQuickItem*> rows;
    // Held in a std::function so that the lambda can call itself by name.
    std::function<void(QQuickItem*)> collect = [&](QQuickItem* item) {
        for (auto* child : item->childItems()) {
            if (!child->isVisible())
                continue;
            if (child->objectName() == u"BookmarkRow")
                rows << child;
            collect(child);
        }
    };
    collect(under);
    return rows;
}

// Supplies the real navigation owner and a bookmarks menu whose adapter already has two bookmarks.
class SideMenuPanelsTest : public ::testing::Test
{
protected:
    std::shared_ptr<BookmarksViewModel> MakeViewModel()
    {
        BookmarksViewModel::Services services;
        services.Delegate = Owner;
        services.ModalService = std::make_shared<FakeBookmarkModals>();
        services.DialogService = std::make_shared<FakeBookmarkDialogs>();
        services.UIThreadService = UI;
        services.DocumentHostDisplay = std::make_shared<Parts::MainMenu::Testing::FakeSearchDisplay>();
        services.FlyoutManager = std::make_shared<FakeFlyouts>();
        services.ChromeLightDismissService = std::make_shared<FakeLightDismiss>();
        // Called by the view model with itself as the client. The thread service is copied into
        // the lambda, so the factory does not depend on the fixture's member. The two marks are
        // the two rows the tests wait for.
        services.CreateAdapter = [ui = UI](IBookmarksModelAdapterClient* client) {
            auto adapter = std::make_shared<FakeBookmarksAdapter>(client, ui, 4);
            adapter->Mark("Chapter One", 1);
            adapter->Mark("Chapter Two", 3);
            return adapter;
        };
        return std::make_shared<BookmarksViewModel>(std::move(services));
    }
    std::unique_ptr<BookmarksMenuView> MakeMenu()
    {
        return std::make_unique<BookmarksMenuView>(std::make_shared<BookmarksView>(Quick.Engine, MakeViewModel()), Navigation);
    }

    // The order of these members matters. UI takes the address of Context, and Navigation is built
    // from Display and Registrar, so each must come after what it uses. Quick comes first and is
    // destroyed last, so its engine outlives the views made with it.
    QuickWindow Quick{360, 400};
    QObject Context;
    std::shared_ptr<Kestrova::Services::UIThreadService> UI = std::make_shared<Kestrova::Services::UIThreadService>(&Context);
    std::shared_ptr<FakeBookmarksOwner> Owner = std::make_shared<FakeBookmarksOwner>();
    std::shared_ptr<AppData::UI::DocumentHostDisplay> Display = std::make_shared<AppData::UI::DocumentHostDisplay>();
    std::shared_ptr<AppData::Window::AppModelWindowRegistrar> Registrar = std::make_shared<AppData::Window::AppModelWindowRegistrar>();
    std::shared_ptr<WindowNavigationOwner> Navigation = std::make_shared<WindowNavigationOwner>(Display, Registrar);
};

TEST_F(SideMenuPanelsTest, TheBookmarksMenuKeepsItsWidthContractAndADoubleTapRestoresItsWidth)
{
    auto menu = MakeMenu();
    EXPECT_EQ(menu->MinimumMenuWidth(), 200);
    EXPECT_EQ(menu->DefaultMenuWidth(), 280);
    EXPECT_EQ(menu->CurrentMenuWidth(), 280);
    EXPECT_TRUE(menu->IsResizable());
    ILeftSideMenuResizeable& resizeable = *menu;
    int updates = 0;
    // No action has been registered yet, and the call must cope with that.
    resizeable.TryUpdateMenuWidthUI();
    resizeable.RegisterUpdateMenuWidthUIAction([&] { ++updates; });
    // A width set from outside does not call the action back, since whoever sets it knows it
    // already; the counter stays 0 until the menu changes its own width.
    menu->SetCurrentMenuWidth(410);
    EXPECT_EQ(menu->CurrentMenuWidth(), 410);
    resizeable.OnResizeCompleted();
    EXPECT_EQ(menu->CurrentMenuWidth(), 410);
    EXPECT_EQ(updates, 0);
    resizeable.OnMovingDragBarDoubleTapped();
    EXPECT_EQ(menu->CurrentMenuWidth(), 280);
    EXPECT_EQ(updates, 1) << "the host hears of the menu's own change";
}

TEST_F(SideMenuPanelsTest, TheBookmarksMenuFramesTheOutlineAndFollowsTheShownDocument)
{
    auto menu = MakeMenu();
    ASSERT_NE(menu->Item(), nullptr);
    EXPECT_EQ(menu->Item()->objectName(), QStringLiteral("bookmarksMenu"));
    // The frame does not wrap a copy: its content is the bookmarks view's own item, placed under
    // panelContent.
    ASSERT_EQ(menu->Content(), menu->View()->Item());
    EXPECT_EQ(menu->Content()->parentItem()->objectName(), QStringLiteral("panelContent"));
    menu->Item()->setParentItem(Quick.Root());
    // Nothing else sizes the panel here. The width is the menu's own and the height is that of the
    // window.
    menu->Item()->setSize({menu->CurrentMenuWidth(), 400});
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return ShownRows(menu->Item()).size() == 2; })) << "loaded once shown";
    EXPECT_GT(menu->Content()->width(), 0);
    EXPECT_LE(menu->Content()->width(), menu->Item()->width());
    // Saves a picture of the panel under KV_TEST_ARTIFACTS; the check is that it was saved, not
    // how it looks.
    EXPECT_TRUE(Kestrova::Testing::KeepImage(Quick.Window->grabWindow(), QString::fromLatin1(KV_TEST_ARTIFACTS),
                                             QStringLiteral("bookmarks-side-menu.png")));

    // A row's click is the view model's; the frame passes it through.
    auto* row = ShownRows(menu->Item()).at(0);
    // The middle of the row, in window coordinates. The owner records the visit, which shows that
    // the click went through the frame, the view and the view model.
    QTest::mouseClick(Quick.Window.get(), Qt::LeftButton, {}, row->mapToScene(QPointF(row->width() / 2, row->height() / 2)).toPoint());
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return !Owner->Visited.isEmpty(); }));

    // The window switches to a document still loading: nothing to list.
    auto loading = std::make_shared<Testing::ChromeHost>(QStringLiteral("Loading.pdf"));
    Display->SetDocumentHost(loading);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return ShownRows(menu->Item()).isEmpty(); }));
    // The overlay is part of the panel whether it shows or not, so it is looked up once and then
    // watched until it becomes visible.
    auto* cover = FindItem(menu->Item(), QStringLiteral("lockOverlay"));
    ASSERT_NE(cover, nullptr);
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return cover->isVisible(); }));

    // Gone, the menu hears no more.
    menu.reset();
    // Display outlives the menu. If the menu were still subscribed, this change would run into a
    // destroyed object, and the events are processed so that queued calls come out here as well.
    // There is nothing to assert beyond getting through.
    Display->SetDocumentHost(std::make_shared<Testing::ChromeHost>(QStringLiteral("Other.pdf")));
    QuickWindow::ProcessEvents();
}

// The search and markup menus: their own widths and the list framed; the
// markup list, shown, is locked once the window shows a document still
// loading. The search list is met in the window by its own tests.
TEST_F(SideMenuPanelsTest, TheSearchAndMarkupMenusFrameTheirListsAndFollowTheShownDocument)
{
    // Declared before the settings that use its files, so the directory is removed after they are
    // gone.
    QTemporaryDir dir;
    auto settings = std::make_shared<AppData::Settings::AppSettings>(dir.filePath(QStringLiteral("local.json")),
                                                                     dir.filePath(QStringLiteral("roaming.json")));
    auto chrome = std::make_shared<AppData::Chrome::AppChromeState>(settings);
    auto searchDisplay = std::make_shared<Parts::MainMenu::Testing::FakeSearchDisplay>();
    // The two functions hold the view model by shared pointer. That keeps it alive after Menu has
    // been reset, and the teardown at the end depends on this to ask whether a load is still
    // running.
    struct Made
    {
        std::unique_ptr<SideMenuPanel> Menu;
        std::function<bool()> IsLocked;
        std::function<bool()> IsLoading;
    };
    struct Case
    {
        const char* Name;
        double Minimum;
        double Default;
        const char* List;
        // Whether the menu is put into the window and followed through a document change;
        // otherwise just its frame and first lock are checked.
        bool Shown;
        // A function, so that the menu is built inside the loop, after the display has been
        // cleared, and not while the table is filled.
        std::function<Made()> Make;
    };
    const std::vector<Case> cases{
        {"searchMenu", 200, 280, "SearchView", false,
         [&] {
             Parts::MainMenu::Search::DocumentSearchViewModel::Services services;
             services.Parent = Navigation;
             services.UIThreadService = UI;
             services.Display = searchDisplay;
             services.Chrome = chrome;
             services.AppSettings = std::make_shared<Parts::MainMenu::Testing::CountingSettings>();
             services.CreateAdapter = [] { return std::make_shared<Parts::MainMenu::Testing::FakeSearchAdapter>(); };
             auto vm = std::make_shared<Parts::MainMenu::Search::DocumentSearchViewModel>(std::move(services));
             auto view = std::make_shared<Parts::MainMenu::Search::SearchView>(Quick.Engine, vm);
             return Made{std::make_unique<SearchMenuView>(view, Navigation), [vm] { return vm->IsLocked(); },
                         [vm] { return vm->GetLoadingState() == Shared::Canvas::Model::Data::LoadingState::Loading; }};
         }},
        {"markupMenu", 200, 300, "MarkupHistoryView", true,
         [&] {
             Parts::MainMenu::MarkupHistory::MarkupHistoryViewModel::Services services;
             services.Delegate = std::make_shared<Parts::MainMenu::Testing::FakeMarkupOwner>();
             services.ModalService = std::make_shared<Parts::MainMenu::Testing::FakeMarkupModals>();
             services.UIThreadService = UI;
             services.Display = searchDisplay;
             services.CreateAdapter = [] { return std::make_shared<Parts::MainMenu::Testing::FakeMarkupAdapter>(); };
             auto vm = std::make_shared<Parts::MainMenu::MarkupHistory::MarkupHistoryViewModel>(std::move(services));
             auto view = std::make_shared<Parts::MainMenu::MarkupHistory::MarkupHistoryView>(Quick.Engine, vm);
             return Made{std::make_unique<MarkupMenuView>(view, vm, Navigation), [vm] { return vm->IsLocked(); },
                         [vm] { return vm->GetLoadingState() == Shared::Canvas::Model::Data::LoadingState::Loading; }};
         }},
    };
    // Each goes with the window, as a window's menus do.
    std::vector<Made> kept;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case starts with no document shown, whatever the case before it left behind.
        Display->SetDocumentHost(nullptr);
        auto made = c.Make();
        auto& menu = *made.Menu;
        EXPECT_EQ(menu.Item()->objectName(), QString::fromLatin1(c.Name));
        EXPECT_EQ(menu.MinimumMenuWidth(), c.Minimum);
        EXPECT_EQ(menu.DefaultMenuWidth(), c.Default);
        EXPECT_EQ(menu.CurrentMenuWidth(), c.Default);
        EXPECT_TRUE(menu.IsResizable());
        ASSERT_NE(menu.Content(), nullptr);
        EXPECT_EQ(menu.Content()->objectName(), QString::fromLatin1(c.List));
        EXPECT_EQ(menu.Content()->parentItem()->objectName(), QStringLiteral("panelContent"));
        // Even a menu that was not shown goes into kept, so that it is taken down in the same
        // order as the others.
        if (!c.Shown) {
            EXPECT_TRUE(made.IsLocked()) << "no document shown";
            kept.push_back(std::move(made));
            continue;
        }
        menu.Item()->setParentItem(Quick.Root());
        menu.Item()->setSize({menu.CurrentMenuWidth(), 400});
        QuickWindow::ProcessEvents();
        // The fake owner of the markup list names a document by itself, so the list unlocks
        // although Display has no host.
        EXPECT_TRUE(QuickWindow::WaitUntil([&] { return !made.IsLocked(); })) << "loaded, its owner names a document";
        Display->SetDocumentHost(std::make_shared<Testing::ChromeHost>(QStringLiteral("Loading.pdf")));
        // The fake owner has not changed, so this lock has to come from the new host on Display.
        EXPECT_TRUE(QuickWindow::WaitUntil([&] { return made.IsLocked(); })) << "nothing to list while it loads";
        // The list's own reload ends before the list goes.
        EXPECT_TRUE(QuickWindow::WaitUntil([&] { return !made.IsLoading(); }));
        menu.Item()->setVisible(false);
        QuickWindow::ProcessEvents();
        kept.push_back(std::move(made));
    }
    // The views first; their lists' last loads end before the lists go.
    for (auto& made : kept)
        made.Menu.reset();
    // Resetting the menus dropped the views but not the view models, which the functions in kept
    // still hold. Clearing kept straight away could release a view model in the middle of a load,
    // so the loads are waited out and the remaining events processed first.
    EXPECT_TRUE(QuickWindow::WaitUntil([&] {
        return std::none_of(kept.begin(), kept.end(), [](const Made& made) { return made.IsLoading(); });
    }));
    QuickWindow::ProcessEvents();
    kept.clear();
}

// The owner answers for the window's current document and passes bookmarks on to whichever handler
// is registered.
TEST_F(SideMenuPanelsTest, TheWindowsOwnerNamesOnlyALoadedDocumentAndGuardsTheBookmarkHandler)
{
    EXPECT_THROW(WindowNavigationOwner(nullptr, Registrar), Shared::Diagnostics::ArgumentNullException);
    EXPECT_THROW(WindowNavigationOwner(Display, nullptr), Shared::Diagnostics::ArgumentNullException);
    EXPECT_EQ(Navigation->TryGetSelectedDocId(), std::nullopt) << "no document shown";
    auto loading = std::make_shared<Testing::ChromeHost>(QStringLiteral("Loading.pdf"));
    // A host made with just a title counts as still loading, so it gives neither an id nor a
    // document.
    Display->SetDocumentHost(loading);
    EXPECT_EQ(Navigation->TryGetSelectedDocId(), std::nullopt) << "a loading host's id is its own";
    EXPECT_EQ(Navigation->TryGetSelectedDocument(), std::nullopt);

    auto bookmark = std::make_shared<FakeBookmark>(QStringLiteral("Chapter Two"));
    // No viewer has registered yet: logged, not thrown.
    EXPECT_NO_THROW(Navigation->GotoBookmark(bookmark));
    QStringList shown;
    Registrar->RegisterGoToBookMark([&](const std::shared_ptr<Shared::Document::Objects::IDocumentBookmark>& b) { shown << b->Title(); });
    // A null bookmark is dropped before the handler, which reads the title without a check of its
    // own.
    Navigation->GotoBookmark(nullptr);
    Navigation->GotoBookmark(bookmark);
    // One title and not two: the bookmark sent before a handler was registered is not kept and
    // delivered later.
    EXPECT_EQ(shown, QStringList{QStringLiteral("Chapter Two")});
}

} // namespace

} // namespace side_menu_panels_test
} // namespace Kestrova::Views::Workspace::Chrome::Menus
