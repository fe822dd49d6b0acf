/*
 * Runs the whole home screen in an offscreen window and checks what a user would see and reach
 * with mouse and keyboard. A test usually arranges the fakes, calls Show to load the view model
 * and put the view over it, then finds items by object name, clicks or types, and compares the
 * view model with the items drawn. QML creates and moves items only as frames are drawn, so most
 * waits call Settle on each poll. Services and settings have to be in place before Show, which
 * builds the view model from them. QML warnings fail the test in TearDown.
 */
#include "Views/Dashboard/v2/DashboardViewFixture.h"

#include "Kv.App/Themes/KvTheme.h"
#include "Kv.App/Views/Dashboard/v2/DashboardBindings.h"
#include "Kv.App/Views/Dashboard/v2/DashboardOnboardingItems.h"
#include "Kv.App/Views/Dashboard/v2/DocumentOperations/DashboardStatusViewModel.h"
#include "Kv.App/Views/Dashboard/v2/Marketing/MacOSViewModel.h"
#include "Kv.App/Views/Dashboard/v2/Marketing/MarketingViewModel.h"
#include "Kv.App/Views/Dashboard/v2/Marketing/ProjectsViewModel.h"
#include "Kv.App/Views/Dashboard/v2/Marketing/StudentsViewModel.h"
#include "Kv.App/Views/Dashboard/v2/Tags/Tag.h"
#include "Kv.DataModel/AppData/App/AppModelFeatureFlags.h"
#include "Kv.DataModel/AppData/App/Configuration/AppConfiguration.h"
#include "Kv.Shared.Foundation/Qml/ViewModelBridge.h"

#include <QQmlProperty>

namespace dashboard_view_test {

using namespace Kestrova;
using namespace Kestrova::Testing::DashboardHome;
using Kestrova::Testing::QuickWindow;
using Views::Dashboard::v2::DashboardView;

class DashboardViewTest : public DashboardViewFixture
{
};

TEST_F(DashboardViewTest, TheGridShowsEveryFileAsATileInTheSortedOrder)
{
    AddThirty();
    // Show contains ASSERTs, which return only from Show itself. This wrapper stops the test as
    // well, before it uses a view that isn't ready.
    ASSERT_NO_FATAL_FAILURE(Show());
    ASSERT_TRUE(QuickWindow::WaitUntil([&] {
        Settle();
        // The tiles in view: two rows of four in this window.
        return Tiles().size() >= 8;
    }, 15000));
    // Last opened first: File 00 was opened last.
    auto* first = Find(QStringLiteral("FileName"), Tiles().front());
    ASSERT_NE(first, nullptr);
    // AddThirty opens File i at 09:00 plus 30 - i minutes: File 00 at 09:30 is the newest and File
    // 29 at 09:01 the oldest, so the names run upwards.
    EXPECT_EQ(first->property("text").toString(), "File 00");
    EXPECT_TRUE(Shows(QStringLiteral("DocumentGridView")));
    EXPECT_FALSE(Shows(QStringLiteral("DocumentListViewGrid")));
    EXPECT_FALSE(Shows(QStringLiteral("LoadingGrid")));
    EXPECT_TRUE(Shows(QStringLiteral("SortButton")));
    EXPECT_TRUE(Shows(QStringLiteral("SelectDeselectButton")));
    KeepShot(QStringLiteral("dashboard-grid.png"));
}

// The rows that scroll out are filled again with the files scrolling in:
// every tile in view shows its own file, in order, both ways.
TEST_F(DashboardViewTest, AScrolledGridShowsTheFilesInViewInOrder)
{
    AddThirty();
    ASSERT_NO_FATAL_FAILURE(Show());
    auto* grid = Find(QStringLiteral("DocumentGridView"));
    ASSERT_NE(grid, nullptr);
    // The largest contentY: the whole height of the content less the part in view. It must be
    // above 0, or there would be nothing to scroll.
    const double end = grid->property("contentHeight").toDouble() - grid->height();
    ASSERT_GT(end, 0);
    // Scrolls in small steps with a frame after each, so that rows leave and enter one after
    // another as under a finger, not in one jump.
    for (double y = 0; y < end; y += 80) {
        grid->setProperty("contentY", y);
        Settle();
    }
    // The loop stops short of the end, so the last position is set exactly.
    grid->setProperty("contentY", end);
    Settle();
    // Thirty files in rows of four: the last row holds two.
    EXPECT_EQ(ShownNames().mid(ShownNames().size() - 6),
              (QStringList{"File 24", "File 25", "File 26", "File 27", "File 28", "File 29"}));
    // Back to the top in a single jump, the other way in which tiles get new files.
    grid->setProperty("contentY", 0.0);
    Settle();
    EXPECT_EQ(ShownNames().mid(0, 4), (QStringList{"File 00", "File 01", "File 02", "File 03"}));
}

// What shows, state by state.
TEST_F(DashboardViewTest, EachStateShowsItsParts)
{
    struct Case
    {
        const char* name;
        // Runs after Show, so it can use the loaded view model. The files it adds therefore arrive
        // in a view that is already showing.
        std::function<void(DashboardViewTest&)> arrange;
        QStringList shown;
        QStringList hidden;
    };
    const std::vector<Case> cases{
        {"no files", [](DashboardViewTest&) {}, {"DocumentGridView", "MarketingView"},
         {"SortButton", "SelectDeselectButton", "SearchNotFoundPlaceholder", "FileDetailsView"}},
        {"a search without results",
         [](DashboardViewTest& t) {
             // The search has to hide all of the thirty files: the placeholder is for a search
             // without results, and the panel for an empty tag must not show beside it.
             t.AddThirty();
             t.viewModel->SetSearchText(QStringLiteral("nothing like it"));
         },
         {"SearchNotFoundPlaceholder"}, {"SortButton", "DashboardNoFileMatchTagView"}},
        {"list layout",
         [](DashboardViewTest& t) {
             // The fixture's settings stay the same through all cases, and the list layout is
             // stored in them, so the cases after this one start in list layout too. A row placed
             // below can't expect the grid.
             t.AddThirty();
             t.viewModel->SetIsListViewShown(true);
         },
         {"DocumentListViewGrid", "SortButton"}, {"DocumentGridView", "SelectDeselectButton", "RefreshButton"}},
        {"a file selected",
         [](DashboardViewTest& t) {
             t.AddThirty();
             auto file = t.viewModel->Files().At(3);
             // The selected state has two parts, the file's own flag and SelectedFile. A click
             // sets both, and these two calls do the same without the mouse.
             t.viewModel->SelectDeselectFile(file);
             t.viewModel->SetSelectedFile(file);
         },
         {"FileDetailsView"}, {"MarketingView"}},
        {"operations running",
         [](DashboardViewTest& t) {
             t.AddThirty();
             t.home.Status->AddOperationManager(std::make_shared<Services::DocumentOperationManager>(
                 t.home.Ui, Services::DocumentOperationType::Retrieving, QStringLiteral("Some.pdf")));
         },
         {"_StatusView"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Ends the previous case: the view goes before its view model, which is then disposed, and
        // the warnings gathered so far are checked. In the first round there is neither a view nor
        // a view model, and the call passes over both.
        TearDown();
        // Emptied after the check, so that one case's warnings aren't reported again under the
        // next.
        Warnings.clear();
        // Cleared only after the old view model is disposed, so that each case starts from an
        // empty list and the old one has no part in it.
        home.Data->List.Clear();
        Files.clear();
        ASSERT_NO_FATAL_FAILURE(Show());
        c.arrange(*this);
        Settle();
        for (const auto& name : c.shown)
            EXPECT_TRUE(QuickWindow::WaitUntil([&] {
                Settle();
                return Shows(name);
            }, 10000)) << name.toStdString() << " shows";
        // Checked once, after the waits above: by then the new state has been drawn, and a part
        // that was visible before has had its chance to go.
        for (const auto& name : c.hidden)
            EXPECT_FALSE(Shows(name)) << name.toStdString() << " hides";
    }
}

// A built-in tag no file carries: its own panel in place of the list, each
// button reaching its command through the bridge (a missing one warns).
TEST_F(DashboardViewTest, AnEmptyTagShowsItsPanelAndItsButtonsReachTheirCommands)
{
    struct Button
    {
        const char* name;
        // The entry one click adds to the login log, or null when the button must leave the log
        // alone.
        const char* login;
        // How many times one click has to open the file browser.
        int browses;
    };
    struct Case
    {
        int tag;
        const char* panel;
        std::vector<Button> buttons;
    };
    // The tag is a position among the default tags: 1 Device, 2 Cloud, 3 SharedByMe, 4
    // SharedWithMe. The two device buttons neither browse nor log in, so for them the row demands
    // that both counters stand still and that no QML warning comes up.
    const std::vector<Case> cases{
        {1, "DevicePanel", {{"OpenLocalFileButton", nullptr, 0}, {"NewBlankDocumentButton", nullptr, 0}}},
        {2,
         "CloudPanel",
         {{"CloudUploadButton", nullptr, 1}, {"CreateAccountButton", "create account", 0}, {"LoginButton", "login", 0}}},
        {3, "SharedByMePanel", {{"SharedByMeUploadNShareButton", nullptr, 1}}},
        {4, "SharedWithMePanel", {{"SharedWithMeUploadNShareButton", nullptr, 1}, {"SharedWithMeUploadButton", nullptr, 1}}},
    };
    const QStringList panels{"DevicePanel", "CloudPanel", "SharedByMePanel", "SharedWithMePanel"};
    // Shown without any file, so that every built-in tag is empty.
    ASSERT_NO_FATAL_FAILURE(Show());
    auto* emptyTag = Find(QStringLiteral("DashboardNoFileMatchTagView"));
    ASSERT_NE(emptyTag, nullptr);
    // All is empty as well but has no panel of its own.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] {
        Settle();
        return emptyTag->isVisible();
    }, 10000));
    for (const auto& panel : panels)
        EXPECT_FALSE(Find(panel, emptyTag)->isVisible()) << panel.toStdString();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.panel);
        viewModel->ExecuteFilterFilesByDefaultTag(viewModel->DefaultTagsHeaderList()[c.tag]);
        ASSERT_TRUE(QuickWindow::WaitUntil([&] {
            Settle();
            return Find(QLatin1String(c.panel), emptyTag)->isVisible();
        }, 10000));
        EXPECT_TRUE(emptyTag->isVisible());
        for (const auto& panel : panels)
            EXPECT_EQ(Find(panel, emptyTag)->isVisible(), panel == QLatin1String(c.panel)) << panel.toStdString();
        for (const auto& b : c.buttons) {
            SCOPED_TRACE(b.name);
            // The counters run on through all buttons, so each click is compared with the values
            // just before it.
            const int browses = home.FileSystem->Browses;
            const auto logins = home.LoginLog.size();
            Click(Find(QLatin1String(b.name), emptyTag));
            EXPECT_TRUE(QuickWindow::WaitUntil([&] { return home.FileSystem->Browses == browses + b.browses; }, 10000));
            EXPECT_EQ(home.LoginLog.size(), logins + (b.login ? 1 : 0));
            if (b.login) {
                // The old size is the index of the new entry. value gives an empty string when
                // there is none, so a missing entry fails the comparison instead of reading past
                // the end.
                EXPECT_EQ(home.LoginLog.value(logins), QLatin1String(b.login));
            }
        }
    }
    // A file arriving fills the tag: the list again.
    home.AddFile(QStringLiteral("Arrived.pdf"));
    // The loop left the filter on SharedWithMe, which a local file doesn't carry, so All has to be
    // chosen again for the new file to appear.
    viewModel->ExecuteFilterFilesByDefaultTag(viewModel->DefaultTagsHeaderList()[0]);
    EXPECT_TRUE(QuickWindow::WaitUntil([&] {
        Settle();
        return !emptyTag->isVisible() && TileNamed(QStringLiteral("Arrived.pdf")) != nullptr;
    }, 10000));
}

// The promotion card holds the right-hand column while no file is selected,
// showing exactly the one panel its view model chose.
TEST_F(DashboardViewTest, ThePromotionCardShowsItsChosenPanelUntilAFileIsSelected)
{
    using namespace Views::Dashboard::v2::Marketing;
    // A user of the trades: the projects panel.
    home.Settings->Set(AppData::Settings::Keys::UserIndustry, QStringLiteral("Construction"));
    // The industry has to be in the settings before the marketing view models are built on them,
    // and these have to be in the fixture before Show, which hands them to the home screen.
    auto app = std::make_shared<AppData::AppModelApp>(std::make_shared<AppData::Configuration::AppConfiguration>(),
                                                      home.Settings, std::make_shared<AppData::AppModelFeatureFlags>(home.Settings));
    home.Marketing = std::make_shared<MarketingViewModel>(app, home.Cloud,
                                                          std::make_shared<StudentsViewModel>(home.Navigation, home.Settings),
                                                          std::make_shared<ProjectsViewModel>(home.Navigation, home.Settings),
                                                          std::make_shared<MacOSViewModel>(home.Navigation, home.Settings));
    AddThirty();
    ASSERT_NO_FATAL_FAILURE(Show());
    auto* card = Find(QStringLiteral("MarketingView"));
    ASSERT_NE(card, nullptr);
    // Visible alone isn't enough: an item can be visible before the layout has given it a height.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] {
        Settle();
        return card->isVisible() && card->height() > 0;
    }, 10000));
    // What each panel should do is taken from the view model, so the loop checks that the card
    // follows its choice. The two checks after it pin the choice down: one panel, and that one
    // Projects.
    const struct
    {
        const char* panel;
        bool shown;
    } panels[] = {{"MacOSView", home.Marketing->IsMacOSVisible()},
                  {"StudentsView", home.Marketing->IsStudentsVisible()},
                  {"ProjectsView", home.Marketing->IsProjectsVisible()}};
    int shown = 0;
    for (const auto& p : panels) {
        EXPECT_EQ(Find(QLatin1String(p.panel), card)->isVisible(), p.shown) << p.panel;
        shown += p.shown ? 1 : 0;
    }
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(home.Marketing->IsProjectsVisible()) << "no student address, a projects industry";
    KeepShot(QStringLiteral("dashboard-promotion.png"));

    auto file = viewModel->Files().At(2);
    viewModel->SelectDeselectFile(file);
    viewModel->SetSelectedFile(file);
    EXPECT_TRUE(QuickWindow::WaitUntil([&] {
        Settle();
        return !card->isVisible() && Shows(QStringLiteral("FileDetailsView"));
    }, 10000));
}

TEST_F(DashboardViewTest, WhileTheFirstLoadRunsOnlyTheLoadingGridShows)
{
    // With the first load failing, the screen stays in its loading state until the retry, so it
    // can be looked at without racing a load that might finish in between.
    home.Data->FailFirst = 1;
    // The steps of Show without its wait: Show waits for IsInitialized, which a failed load
    // doesn't set.
    viewModel = home.MakeLoaded();
    view = std::make_unique<DashboardView>(window.Engine, viewModel, window.Root());
    view->Item()->setSize(window.Root()->size());
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return viewModel->IsLoadFailed(); }, 15000));
    Settle();
    EXPECT_TRUE(Shows(QStringLiteral("LoadingGrid")));
    EXPECT_TRUE(Shows(QStringLiteral("RetryButton")));
    EXPECT_FALSE(Shows(QStringLiteral("RefreshContainer")));
    // Only one load was set to fail, so the one started here goes through and the content takes
    // the place of the loading grid.
    Click(Find(QStringLiteral("RetryButton")));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] {
        Settle();
        return viewModel->IsInitialized() && Shows(QStringLiteral("RefreshContainer"));
    }, 15000));
    EXPECT_FALSE(Shows(QStringLiteral("LoadingGrid")));
}

TEST_F(DashboardViewTest, ControlWinsOverShiftAndNeitherSelects)
{
    struct Case
    {
        Qt::KeyboardModifiers modifiers;
        DashboardView::ClickAction action;
    };
    // Control and Shift together give the same action as Control alone, and Alt counts as no
    // modifier. A plain click is the case that selects or deselects.
    const Case cases[] = {
        {Qt::NoModifier, DashboardView::ClickAction::SelectDeselect},
        {Qt::ControlModifier, DashboardView::ClickAction::StartMultiSelect},
        {Qt::ShiftModifier, DashboardView::ClickAction::StartShiftMultiSelect},
        {Qt::ControlModifier | Qt::ShiftModifier, DashboardView::ClickAction::StartMultiSelect},
        {Qt::AltModifier, DashboardView::ClickAction::SelectDeselect},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DashboardView::ActionFor(c.modifiers), c.action) << c.modifiers.toInt();
}

TEST_F(DashboardViewTest, ClicksOnTilesSelectRangeAndMultiSelect)
{
    AddThirty();
    ASSERT_NO_FATAL_FAILURE(Show());
    ASSERT_TRUE(QuickWindow::WaitUntil([&] {
        Settle();
        return TileNamed(QStringLiteral("File 03")) != nullptr;
    }, 15000));

    Click(TileNamed(QStringLiteral("File 01")));
    EXPECT_TRUE(viewModel->Files().At(1)->IsSelected());
    EXPECT_EQ(viewModel->SelectedFile(), viewModel->Files().At(1));
    EXPECT_FALSE(viewModel->IsMultiSelect());

    // Shift: the range from the last selected file.
    Click(TileNamed(QStringLiteral("File 03")), Qt::ShiftModifier);
    // The single selection turns into a multi-selection that takes in both ends: from File 01 to
    // File 03 makes three files, including the one selected before.
    EXPECT_TRUE(viewModel->IsMultiSelect());
    EXPECT_EQ(NamesOf(viewModel->SelectedFiles()), (QStringList{"File 01", "File 02", "File 03"}));

    // Control, with or without Shift, adds or removes one file.
    Click(TileNamed(QStringLiteral("File 00")), Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(viewModel->Files().At(0)->IsMultiSelected());
    // Three files from the range and File 00 make 4.
    EXPECT_EQ(viewModel->SelectedFiles().Count(), 4);
    // A Control click on a file already chosen takes it out again and leaves the others alone.
    Click(TileNamed(QStringLiteral("File 02")), Qt::ControlModifier);
    EXPECT_FALSE(viewModel->Files().At(2)->IsMultiSelected());

    // Escape ends the multi-selection.
    QTest::keyClick(window.Window.get(), Qt::Key_Escape);
    Settle();
    EXPECT_FALSE(viewModel->IsMultiSelect());
}

TEST_F(DashboardViewTest, TheTagPanelWasNeverBusyWhileATagWasBeingAdded)
{
    home.Tags->Known = {QStringLiteral("Work")};
    auto document = home.AddCloud(QStringLiteral("c1"), {QStringLiteral("Work")});
    ASSERT_NO_FATAL_FAILURE(Show());
    viewModel->ShowFileTagsDetail(document);
    // Both pointers are set again at each poll below and used after the wait, so they hold the
    // items found in the last one.
    QQuickItem* panel = nullptr;
    QQuickItem* box = nullptr;
    ASSERT_TRUE(QuickWindow::WaitUntil([&] {
        Settle();
        panel = Find(QStringLiteral("FileTagsPanelDetail"));
        box = panel ? Find(QStringLiteral("TagTextBox"), panel) : nullptr;
        return box && box->isVisible();
    }, 10000));
    // Holds the add request open until TrySetResult is called below. It has to be in place before
    // Return is pressed, or the request could end before a frame shows the busy state.
    home.Tags->AddGate.emplace();
    box->forceActiveFocus();
    for (const char key : {'t', 'r', 'a', 'v'})
        QTest::keyClick(window.Window.get(), key);
    QTest::keyClick(window.Window.get(), Qt::Key_Return);
    // The whole list is compared, so this demands exactly one call, with the typed name followed
    // by the document's id.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return home.Tags->Calls == QStringList{"add trav c1"}; }, 10000));

    // Mid-request: the typed text is gone, Add is off and the ring turns.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] {
        Settle();
        return panel->property("isBusy").toBool() && Find(QStringLiteral("ProgressRing"), panel)->isVisible();
    }, 10000));
    EXPECT_TRUE(box->property("text").toString().isEmpty());
    EXPECT_FALSE(Find(QStringLiteral("AddButton"), panel)->isEnabled());

    // Lets the held request finish. The busy flag, the ring and the Add button all have to return
    // to rest after it.
    home.Tags->AddGate->TrySetResult();
    EXPECT_TRUE(QuickWindow::WaitUntil([&] {
        Settle();
        return !panel->property("isBusy").toBool() && !Find(QStringLiteral("ProgressRing"), panel)->isVisible();
    }, 10000));
    EXPECT_TRUE(Find(QStringLiteral("AddButton"), panel)->isEnabled());
}

TEST_F(DashboardViewTest, TheMobileEditionsBannerNeverShowedItsLearnMoreAndDismiss)
{
    using Views::Dashboard::v2::DashboardViewModel;
    // Stored before Show, so that Learn more has an address to open when it is clicked.
    home.Settings->Set(DashboardViewModel::MakerSiteAddress, QStringLiteral("https://maker.invalid/"));
    ASSERT_NO_FATAL_FAILURE(Show());
    ASSERT_TRUE(viewModel->IsPromoBannerVisible());
    // The view model's flag is true straight away, but the button can be clicked only once the
    // banner has been drawn.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] {
        Settle();
        return Shows(QStringLiteral("PromoLearnMoreButton"));
    }, 10000));
    Click(Find(QStringLiteral("PromoLearnMoreButton")));
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return home.Navigation->Launched.size() == 1; }, 10000));
    Click(Find(QStringLiteral("DismissPromoButton")));
    EXPECT_TRUE(QuickWindow::WaitUntil([&] {
        Settle();
        return !Shows(QStringLiteral("IosBanner"));
    }, 10000));
    // The flag has to be off as well, not just the drawn banner, since the view follows the view
    // model.
    EXPECT_FALSE(viewModel->IsPromoBannerVisible());
}

TEST_F(DashboardViewTest, ASecondClickOnTheSelectedFileOpensIt)
{
    AddThirty();
    // Its tile is named after the id, "Cloud c1", which sets it apart from the thirty files.
    home.AddCloud(QStringLiteral("c1"));
    ASSERT_NO_FATAL_FAILURE(Show());
    ASSERT_TRUE(QuickWindow::WaitUntil([&] {
        Settle();
        return TileNamed(QStringLiteral("Cloud c1")) != nullptr;
    }, 15000));
    Click(TileNamed(QStringLiteral("Cloud c1")));
    // The first click only selects. The second, on the file now selected, is the one that opens
    // it.
    EXPECT_TRUE(home.Opened.isEmpty());
    Click(TileNamed(QStringLiteral("Cloud c1")));
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return home.Opened.size() == 1; }, 10000));
    // The fixture logs an opened document as its id followed by its name.
    EXPECT_EQ(home.Opened.value(0), "c1 Cloud c1");
}

TEST_F(DashboardViewTest, ArrowKeysMoveTheSelectionAndEnterOpensIt)
{
    AddThirty();
    // Opened last of all: it comes first.
    home.AddCloud(QStringLiteral("c1"));
    ASSERT_NO_FATAL_FAILURE(Show());
    auto* grid = Find(QStringLiteral("DocumentGridView"));
    ASSERT_NE(grid, nullptr);
    // Reached by the keyboard, the grid picks its first file.
    grid->forceActiveFocus();
    Settle();
    // Index 0 is the cloud document, so File 00 follows at index 1.
    EXPECT_EQ(viewModel->SelectedFile(), viewModel->Files().At(0));
    // From index 0, four steps to the right and one back to the left end at index 3.
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(window.Window.get(), Qt::Key_Right);
    QTest::keyClick(window.Window.get(), Qt::Key_Left);
    Settle();
    EXPECT_EQ(viewModel->SelectedFile(), viewModel->Files().At(3));
    // Three steps lead from index 3 back to 0. The extra one after the loop finds nothing further
    // left, and the selection has to stay on the first file, which Return then opens.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(window.Window.get(), Qt::Key_Left);
    QTest::keyClick(window.Window.get(), Qt::Key_Left);
    QTest::keyClick(window.Window.get(), Qt::Key_Return);
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return home.Opened.size() == 1; }, 10000));
    EXPECT_EQ(home.Opened.value(0), "c1 Cloud c1");
}

TEST_F(DashboardViewTest, ASortOptionFromTheMenuSortsAndClosesIt)
{
    AddThirty();
    ASSERT_NO_FATAL_FAILURE(Show());
    Click(Find(QStringLiteral("SortButton")));
    EXPECT_TRUE(viewModel->IsSortOptionsOpen());
    ASSERT_TRUE(QuickWindow::WaitUntil([&] {
        Settle();
        // Looked up from the window's root, because the menu isn't an item within the view, where
        // Find starts by default.
        auto* menu = Find(QStringLiteral("SortMenuList"), window.Root());
        return menu && menu->isVisible();
    }, 10000));
    // The menu entries are named after the number of their sort option.
    Click(Find(QStringLiteral("SortOption%1").arg(static_cast<int>(SortOptions::NameReversed)), window.Root()));
    EXPECT_EQ(viewModel->SelectedSortOption(), SortOptions::NameReversed);
    EXPECT_FALSE(viewModel->IsSortOptionsOpen());
    EXPECT_EQ(viewModel->Files().At(0)->File()->Name(), "File 29");
    // The view model's list is sorted as soon as the option is set, while the tiles need a frame
    // to follow.
    Settle();
    EXPECT_EQ(ShownNames().mid(0, 2), (QStringList{"File 29", "File 28"})) << "the tiles follow";
    EXPECT_EQ(Find(QStringLiteral("SortButton"))->property("text").toString(), "Name (Z to A)");
    // Closed by the view model, the menu goes.
    viewModel->SetIsSortOptionsOpen(true);
    Settle();
    viewModel->SetIsSortOptionsOpen(false);
    EXPECT_TRUE(QuickWindow::WaitUntil([&] {
        Settle();
        auto* menu = Find(QStringLiteral("SortMenuList"), window.Root());
        // The menu may be destroyed or only hidden when it closes, and either counts as gone.
        return !menu || !menu->isVisible();
    }, 10000));
}

TEST_F(DashboardViewTest, APullRefreshesAndItsIndicatorGoesWhenTheRefreshEndsFailedOrNot)
{
    AddThirty();
    ASSERT_NO_FATAL_FAILURE(Show());
    auto* pull = Find(QStringLiteral("PullToRefresh"));
    ASSERT_NE(pull, nullptr);
    for (const bool fail : {false, true}) {
        SCOPED_TRACE(fail ? "failing" : "succeeding");
        home.Downloads->Fail = fail;
        // The indicator's flag is false before a refresh as well as after it, so only the grown
        // number of requests proves that one ran.
        const auto before = home.Downloads->Refreshed.size();
        // Called by name, since request belongs to the QML item and not to a C++ type known here.
        // The call returns false if there is no such method.
        ASSERT_TRUE(QMetaObject::invokeMethod(pull, "request"));
        EXPECT_TRUE(QuickWindow::WaitUntil([&] {
            Settle();
            return !pull->property("refreshing").toBool();
        }, 10000));
        EXPECT_GT(home.Downloads->Refreshed.size(), before) << "the refresh ran";
    }
}

TEST_F(DashboardViewTest, TheEmptySearchPlaceholderShowsOnlyWhenNeitherHolds)
{
    EXPECT_TRUE(DashboardView::searchNotFoundVisible(false, false));
    EXPECT_FALSE(DashboardView::searchNotFoundVisible(true, false));
    EXPECT_FALSE(DashboardView::searchNotFoundVisible(false, true));
    EXPECT_FALSE(DashboardView::searchNotFoundVisible(true, true));
}

TEST_F(DashboardViewTest, AMarginChangeMovesOneEdgeAndIgnoresWhatIsNoItem)
{
    // Four different margins, so that a write to the wrong edge shows up in the comparison.
    auto* item = qobject_cast<QQuickItem*>(window.Load(
        "import QtQuick\nItem { anchors { fill: parent; leftMargin: 1; topMargin: 2; rightMargin: 3; bottomMargin: 4 } }"));
    ASSERT_NE(item, nullptr);
    // Reads all four edges at each call. The dotted names need QQmlProperty, because the margins
    // belong to the grouped property anchors and QObject::property doesn't resolve such a path.
    auto margins = [item] {
        return QList<double>{QQmlProperty::read(item, QStringLiteral("anchors.leftMargin")).toDouble(),
                             QQmlProperty::read(item, QStringLiteral("anchors.topMargin")).toDouble(),
                             QQmlProperty::read(item, QStringLiteral("anchors.rightMargin")).toDouble(),
                             QQmlProperty::read(item, QStringLiteral("anchors.bottomMargin")).toDouble()};
    };
    DashboardView::SetMarginTop(item, 10);
    EXPECT_EQ(margins(), (QList<double>{1, 10, 3, 4}));
    // Negative margins are kept as they are, and the top margin set just before stays at 10.
    DashboardView::SetMarginLeft(item, -5);
    EXPECT_EQ(margins(), (QList<double>{-5, 10, 3, 4}));
    EXPECT_DOUBLE_EQ(DashboardView::GetMarginLeft(item), -5);
    EXPECT_DOUBLE_EQ(DashboardView::GetMarginTop(item), 10);

    // A plain QObject has no anchors: writing to it or to null has to be ignored, and reading its
    // margin gives 0.
    QObject plain;
    DashboardView::SetMarginLeft(&plain, 7);
    DashboardView::SetMarginTop(nullptr, 7);
    EXPECT_DOUBLE_EQ(DashboardView::GetMarginLeft(&plain), 0);
    delete item;
}

// What a tag chip shows: the drawing of its kind (none for every file),
// its count, the mark of a tag no file carries, and its selection: the
// chosen built-in filter filled with the accent, a chosen tag of the user's
// own in a tint of it.
TEST_F(DashboardViewTest, EachTagChipShowsItsDrawingCountAndSelection)
{
    ASSERT_NO_FATAL_FAILURE(Show());
    auto work = std::make_shared<Views::Dashboard::v2::Tags::Tag>(QStringLiteral("Work"));
    work->SetCount(3);
    // Sets only this tag's flag and leaves the filter on All, so a chosen built-in chip and a
    // chosen chip of the user's own appear in the same picture.
    work->SetIsSelected(true);
    auto empty = std::make_shared<Views::Dashboard::v2::Tags::Tag>(QStringLiteral("Empty"));
    empty->SetCount(0);
    viewModel->CustomTagsHeaderList().Add(work);
    viewModel->CustomTagsHeaderList().Add(empty);
    const auto& builtIn = viewModel->DefaultTagsHeaderList();

    enum class Fill { Surface, Accent, Tint };
    struct Case
    {
        Views::Dashboard::v2::Tags::TagPtr tag;
        bool drawing;
        Fill fill;
    };
    // All is the filter in force and the one kind without a drawing. The built-in tags at 1 and 4
    // aren't selected, nor is the empty one, so they keep the surface colour.
    const Case cases[] = {
        {builtIn[0], false, Fill::Accent},
        {builtIn[1], true, Fill::Surface},
        {builtIn[4], true, Fill::Surface},
        {work, true, Fill::Tint},
        {empty, true, Fill::Surface},
    };
    ASSERT_TRUE(empty->IsZeroCount());
    QQuickItem* last = nullptr;
    // This chip was added last, so once it is visible the ones before it have been created too.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] {
        Settle();
        return (last = Find(QStringLiteral("TagChip_Empty"))) != nullptr && last->isVisible();
    }, 15000));
    const QImage shot = window.Window->grabWindow();
    auto* theme = Themes::KvTheme::For(last);
    // The expected greys come from the theme in force, so the test holds for whatever colours it
    // has.
    const int surface = qGray(theme->colour(QStringLiteral("Theme.Colour.Surface")).rgb());
    const int accent = qGray(theme->colour(QStringLiteral("Theme.Colour.Accent")).rgb());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag->Name().toStdString());
        auto* chip = Find(QStringLiteral("TagChip_") + c.tag->Name());
        ASSERT_NE(chip, nullptr);
        ASSERT_TRUE(chip->isVisible());
        // Taken 8 pixels in from the left edge at half height, where the chip's own fill has to
        // show and no icon or text may cover it.
        const int fill = GreyAt(shot, chip, {8, chip->height() / 2});
        switch (c.fill) {
        case Fill::Surface: EXPECT_NEAR(fill, surface, 2); break;
        case Fill::Accent: EXPECT_NEAR(fill, accent, 2); break;
        // The exact tint isn't fixed: it only has to differ from both colours by more than 4
        // levels, twice the tolerance with which the other two cases are matched.
        case Fill::Tint:
            EXPECT_GT(std::abs(fill - surface), 4);
            EXPECT_GT(std::abs(fill - accent), 4);
            break;
        }
        auto* icon = Find(QStringLiteral("TagIcon"), chip);
        ASSERT_NE(icon, nullptr);
        // The icon's item is null when the kind has no drawing.
        EXPECT_EQ(icon->property("item").value<QQuickItem*>() != nullptr, c.drawing);
        // Drawn: strokes in the icon's box that stand out from the fill.
        int strokes = 0;
        // Each comparison adds 0 or 1 to the sum, and the half pixel aims at the middle of a
        // pixel. Only a difference of more than 40 levels from the fill counts as a stroke.
        for (int y = 0; y < static_cast<int>(icon->height()); ++y)
            for (int x = 0; x < static_cast<int>(icon->width()); ++x)
                strokes += std::abs(GreyAt(shot, icon, {x + 0.5, y + 0.5}) - fill) > 40;
        // More than 8 such pixels are needed, so a few stray ones don't pass for a drawing.
        EXPECT_EQ(strokes > 8, c.drawing) << strokes << " stroke pixels";
        EXPECT_EQ(Find(QStringLiteral("TagCount"), chip)->property("text").toString(), QString::number(c.tag->Count()));
        EXPECT_EQ(Find(QStringLiteral("ZeroCountMark"), chip)->isVisible(), c.tag->IsZeroCount());
    }
    KeepShot(QStringLiteral("dashboard-tag-chips.png"));
}

class DashboardGridTileTest : public DashboardViewFixture
{
};

TEST_F(DashboardGridTileTest, EachKindOfFileShowsItsMarks)
{
    struct Case
    {
        const char* name;
        bool cloud, downloaded, encrypted, thumbnail;
        // Defaulted, so that only the row about tags has to name a number.
        int tags = 0;
    };
    const Case cases[] = {
        {"Local with picture", false, false, false, true},
        {"Local without picture", false, false, false, false},
        {"Locked", false, false, true, false},
        {"Cloud only", true, false, false, true},
        {"Cloud downloaded", true, true, false, true},
        {"Cloud with three tags", true, false, false, true, 3},
    };
    // Every file is one minute older than the one before, from 08:59 to 08:54, so the tiles follow
    // the table and all share the date expected under LastOpened.
    int minutes = 0;
    for (const auto& c : cases) {
        auto file = home.AddFile(QString::fromLatin1(c.name), c.cloud);
        file->Accessed = QDateTime(QDate(2026, 2, 1), QTime(9, 0), Qt::UTC).addSecs(-60 * ++minutes);
        file->Downloaded = c.downloaded;
        file->Encrypted = c.encrypted;
        file->Users = c.cloud ? 3 : 0;
        file->TagCount = c.tags;
        if (c.thumbnail) {
            file->Thumbnail = QImage(40, 40, QImage::Format_ARGB32_Premultiplied);
            file->Thumbnail.fill(Qt::darkCyan);
        }
    }
    ASSERT_NO_FATAL_FAILURE(Show());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QQuickItem* tile = nullptr;
        ASSERT_TRUE(QuickWindow::WaitUntil([&] {
            Settle();
            return (tile = TileNamed(QString::fromLatin1(c.name))) != nullptr;
        }, 10000));
        // A part that was never created counts as not shown, the same as a hidden one.
        auto shows = [&](const char* part) {
            auto* item = Find(QLatin1String(part), tile);
            return item && item->isVisible();
        };
        EXPECT_EQ(shows("CloudMark"), c.cloud);
        EXPECT_EQ(shows("DownloadedMark"), c.downloaded);
        EXPECT_EQ(shows("LockMark"), c.encrypted);
        // The lock takes the place of the default icon, so an encrypted file without a picture
        // shows only the lock.
        EXPECT_EQ(shows("DefaultIcon"), !c.thumbnail && !c.encrypted);
        EXPECT_EQ(shows("CollaboratorAvatars"), c.cloud);
        // The tags button only with tags, showing their number (it showed
        // on every cloud tile, without a number).
        EXPECT_EQ(shows("TagsButton"), c.tags > 0);
        if (c.tags > 0) {
            EXPECT_EQ(Find(QStringLiteral("TagsButton"), tile)->property("text").toString(), QString::number(c.tags));
        }
        EXPECT_EQ(Find(QStringLiteral("Thumbnail"), tile)->property("hasImage").toBool(), c.thumbnail);
        EXPECT_EQ(Find(QStringLiteral("LastOpened"), tile)->property("text").toString(),
                  QLocale().toString(QDate(2026, 2, 1), QLocale::ShortFormat));

        // The shadow: darker than the card just past the thumbnail's bottom
        // and right edges, the card's own colour well away from it.
        auto* thumbnail = Find(QStringLiteral("Thumbnail"), tile);
        auto* card = Find(QStringLiteral("TileCard"), tile);
        // The size has to be the same with and without a picture, since the shadow is looked for
        // just outside these edges.
        EXPECT_EQ(thumbnail->size(), QSizeF(80, 106));
        const QImage shot = window.Window->grabWindow();
        // The reference grey is the card itself near its upper right corner. It is measured on
        // each tile, so the shadow is compared with its own background and not with a fixed
        // colour.
        const int clear = GreyAt(shot, card, {card->width() - 8, 16});
        // Two or three pixels past the edge the picture has ended and the shadow begins. It has to
        // be more than 4 levels darker than the card.
        EXPECT_LT(GreyAt(shot, thumbnail, {thumbnail->width() / 2, thumbnail->height() + 3}), clear - 4) << "below";
        EXPECT_LT(GreyAt(shot, thumbnail, {thumbnail->width() + 2, thumbnail->height() / 2}), clear - 4) << "right";
    }
}

TEST_F(DashboardGridTileTest, ANameShowsAsPlainTextAndMultiSelectionDimmedTheOthersNotTheSelected)
{
    home.AddFile(QStringLiteral("<b>bold</b>.pdf"));
    home.AddFile(QStringLiteral("Other.pdf"));
    ASSERT_NO_FATAL_FAILURE(Show());
    QQuickItem* bold = nullptr;
    ASSERT_TRUE(QuickWindow::WaitUntil([&] {
        Settle();
        return (bold = TileNamed(QStringLiteral("<b>bold</b>.pdf"))) != nullptr;
    }, 10000));
    // The text property returns the markup unchanged in any format, so finding the tile by name
    // proves nothing about how it is drawn. Only the format tells.
    EXPECT_EQ(Find(QStringLiteral("FileName"), bold)->property("textFormat").toInt(), static_cast<int>(Qt::PlainText));

    // Index 0 is the file with markup in its name, whose card is checked below for the lower
    // opacity.
    viewModel->StartMultiSelect(viewModel->Files().At(0));
    Settle();
    auto* other = TileNamed(QStringLiteral("Other.pdf"));
    ASSERT_NE(other, nullptr);
    // The multi-selected tile's content is lowered; the others stay as they were.
    EXPECT_LT(Find(QStringLiteral("TileCard"), bold)->opacity(), 1.0);
    EXPECT_DOUBLE_EQ(Find(QStringLiteral("TileCard"), other)->opacity(), 1.0);
    EXPECT_TRUE(Find(QStringLiteral("FileMultiSelectCheckBox"), other)->isVisible());
}

class DashboardSearchViewTest : public DashboardViewFixture
{
};

TEST_F(DashboardSearchViewTest, EveryKeystrokeWritesTheSearchText)
{
    AddThirty();
    ASSERT_NO_FATAL_FAILURE(Show());
    QStringList written;
    // The signal carries the name of whichever property changed, so the others are filtered out.
    auto connection = viewModel->PropertyChanged.Subscribe([&](const QString& name) {
        if (name == u"SearchText")
            written.append(viewModel->SearchText());
    });
    Click(Find(QStringLiteral("SearchBox")));
    // Each key has to cause its own write. A box that waited for a pause in the typing would
    // deliver only "abc".
    for (const char key : {'a', 'b', 'c'})
        QTest::keyClick(window.Window.get(), key);
    Settle();
    EXPECT_EQ(written, (QStringList{"a", "ab", "abc"}));
    // The other direction: a text set in the view model has to replace the one typed into the box.
    viewModel->SetSearchText(QStringLiteral("File 1"));
    Settle();
    EXPECT_EQ(Find(QStringLiteral("SearchBox"))->property("text").toString(), "File 1");
}

TEST_F(DashboardSearchViewTest, TheAddFlyoutOfferedNoPinnedFoldersAndNoBuilder)
{
    int pinnedShown = 0;
    // Counts how often the pinned folders are opened, so that a second, unwanted run would show as
    // well.
    home.Registrar->RegisterPinnedFolders([&] { ++pinnedShown; });
    ASSERT_NO_FATAL_FAILURE(Show());
    struct Case
    {
        const char* action;
        std::function<bool()> ran;
    };
    const Case cases[] = {
        {"PinFolderAction", [&] { return pinnedShown == 1; }},
        {"DocBuilderMergeAction", [&] { return home.Workspace->Log.contains(QStringLiteral("builder")); }},
    };
    // The seven actions, in their order.
    Click(Find(QStringLiteral("AddButton")));
    QStringList names;
    ASSERT_TRUE(QuickWindow::WaitUntil([&] {
        Settle();
        auto* list = Find(QStringLiteral("AddFlyoutList"), window.Root());
        // Collected anew at each poll, or the names of an earlier, partly filled list would be
        // counted twice.
        names.clear();
        if (list)
            for (auto* item : list->childItems())
                if (item->objectName().endsWith(QStringLiteral("Action")))
                    names << item->objectName();
        return names.size() == 7 && list->isVisible();
    }, 10000));
    EXPECT_EQ(names, (QStringList{"OpenFromFolderAction", "PinFolderAction", "CreateBlankDocumentAction", "CreateNotebookPaperAction",
                                  "CreateOtherTemplateAction", "DocBuilderMergeAction", "OtherAdvancedOptionsAction"}));
    // Closes the flyout again, so that the next click on the add button opens it.
    QTest::keyClick(window.Window.get(), Qt::Key_Escape);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        Click(Find(QStringLiteral("AddButton")));
        QQuickItem* action = nullptr;
        ASSERT_TRUE(QuickWindow::WaitUntil([&] {
            Settle();
            action = Find(QString::fromLatin1(c.action), window.Root());
            return action && action->isVisible();
        }, 10000));
        Click(action);
        EXPECT_TRUE(QuickWindow::WaitUntil(c.ran, 10000));
        // Waits for the flyout to close after its action, for the same reason: the next round
        // starts by opening it.
        EXPECT_TRUE(QuickWindow::WaitUntil([&] {
            Settle();
            auto* list = Find(QStringLiteral("AddFlyoutList"), window.Root());
            return !list || !list->isVisible();
        }, 10000));
    }
    // Still 1 after the second action, so the builder didn't open the pinned folders too.
    EXPECT_EQ(pinnedShown, 1);
}

TEST_F(DashboardSearchViewTest, AReleaseOnTheBarNeverEndedTheMultiSelection)
{
    AddThirty();
    ASSERT_NO_FATAL_FAILURE(Show());
    auto* layer = Find(QStringLiteral("LightDismissLayer"));
    ASSERT_NE(layer, nullptr);
    EXPECT_FALSE(layer->isVisible());
    // Called once for each file: the second call adds to the running multi-selection and doesn't
    // start it over, which makes 2.
    viewModel->StartMultiSelect(viewModel->Files().At(0));
    viewModel->StartMultiSelect(viewModel->Files().At(1));
    ASSERT_EQ(viewModel->SelectedFiles().Count(), 2);
    Settle();
    ASSERT_TRUE(layer->isVisible());
    // Between the search box and the add button: the bar itself.
    auto* box = Find(QStringLiteral("SearchBox"));
    // A point 4 pixels right of the search box at half its height. No named item lies there for
    // Click, so the mouse event is sent to the window directly.
    const QPointF gap = box->mapToScene(QPointF(box->width() + 4, box->height() / 2));
    QTest::mouseClick(window.Window.get(), Qt::LeftButton, {}, gap.toPoint());
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return !viewModel->IsMultiSelect(); }, 10000));
    EXPECT_EQ(viewModel->SelectedFiles().Count(), 0);
    // Besides the mode and the list, each file's own flag has to be cleared, or its tile would
    // still look chosen.
    EXPECT_FALSE(viewModel->Files().At(0)->IsMultiSelected());
    EXPECT_FALSE(viewModel->Files().At(1)->IsMultiSelected());
    Settle();
    EXPECT_FALSE(layer->isVisible());
}

class DashboardOnboardingTest : public DashboardViewFixture
{
};

TEST_F(DashboardOnboardingTest, TheFiveTilesComeInOrderWithTheirKeysAndBoundCommands)
{
    using Views::Dashboard::v2::DashboardOnboardingItems;
    using Views::Dashboard::v2::DashboardOnboardingType;
    struct Expected
    {
        DashboardOnboardingType type;
        const char* title;
        const char* command;
    };
    const Expected expected[] = {
        {DashboardOnboardingType::Open, "_DashboardOnboardingOpenDocument", "OpenLocalFileCommand"},
        {DashboardOnboardingType::Blank, "_DashboardOnboardingBlankDocument", "NewBlankDocumentCommand"},
        {DashboardOnboardingType::Notebook, "_DashboardOnboardingNewNote", "NewNotebookPaperCommand"},
        {DashboardOnboardingType::MergeDocs, "_DashboardOnboardingDocsBuilder", "CombineFilesCommand"},
        {DashboardOnboardingType::More, "_DashboardOnboardingMoreOptions", "NewFileWithAdvancedOptionsCommand"},
    };
    const auto& items = DashboardOnboardingItems();
    // An ASSERT, because the loop reads five entries by index.
    ASSERT_EQ(items.size(), 5);
    // Make is enough, as the commands exist without a load or a view. Held in the fixture's
    // member, the view model is disposed by TearDown.
    viewModel = home.Make();
    Kestrova::Shared::Foundation::Qml::ViewModelBridge bridge(Views::Dashboard::v2::DashboardBindings::Bind(viewModel));
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(items[i].Type, expected[i].type);
        EXPECT_EQ(items[i].TitleKey, QLatin1String(expected[i].title));
        // The subtitle's key is the title's key with "SubTitle" added, so a tile with a new title
        // key needs a text under both.
        EXPECT_EQ(items[i].SubtitleKey, QLatin1String(expected[i].title) + QLatin1String("SubTitle"));
        EXPECT_EQ(items[i].Command, QLatin1String(expected[i].command));
        // The item names its command only as a string, so a wrong name would go unnoticed until
        // the tile was clicked. Looking it up in the bridge finds it here.
        EXPECT_NE(bridge.value(items[i].Command).value<QObject*>(), nullptr) << expected[i].command << " is bound";
    }
}

TEST_F(DashboardOnboardingTest, TheCombineTileOpensTheBuilder)
{
    ASSERT_NO_FATAL_FAILURE(Show());
    // The tiles are numbered from 0 in the order of the onboarding items, so 3 is the fourth one,
    // MergeDocs, whose command is CombineFilesCommand.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] {
        Settle();
        return Shows(QStringLiteral("OnboardingTile3"));
    }, 10000));
    EXPECT_EQ(Find(QStringLiteral("OnboardingTile0"))->property("objectName").toString(), "OnboardingTile0");
    Click(Find(QStringLiteral("OnboardingTile3")));
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return home.Workspace->Log.contains(QStringLiteral("builder")); }, 10000));
    // Hiding has to take the header away as well as the tiles, which needs another frame.
    Click(Find(QStringLiteral("HideOnboardingButton")));
    EXPECT_TRUE(QuickWindow::WaitUntil([&] {
        Settle();
        return !Shows(QStringLiteral("DashboardOnboardingViewHeader"));
    }, 10000));
}

} // namespace dashboard_view_test
