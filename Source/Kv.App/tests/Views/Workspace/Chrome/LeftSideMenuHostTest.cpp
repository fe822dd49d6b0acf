/*
 * Runs a LeftSideMenuView in a small Qt Quick window over the fakes of MenuWindow and checks which
 * item its container holds and how wide the menu is. A test builds the host with Make, then sets
 * the menu type or state on Window.Chrome; the host fetches the menu through a factory, puts its
 * item in the container and carries widths between its splitter and the TestMenu. TestMenu holds
 * plain numbers and counters, so both sides of that exchange can be read back. The last tests
 * leave the view aside in part or whole and check constructor arguments and the dock toggle of
 * LeftSideMenuViewModel.
 */
#include "Views/Workspace/Chrome/Menus/MenuFakes.h"

#include "Kv.App/Themes/Rebrand/ThemeSystem/Services/UI/IThemeApplicatorService.h"
#include "Kv.App/Views/Workspace/Chrome/LeftSideMenuView.h"
#include "Kv.App/Views/Workspace/Chrome/LeftSideMenuViewModel.h"
#include "Kv.App/Views/Workspace/Chrome/Menus/ILeftSideMenuResizeable.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include "KvTesting/QuickWindow.h"
#include "KvTesting/RecordingLoggingService.h"

#include <QPainter>
#include <QQuickItem>
#include <QQuickPaintedItem>
#include <QTest>

#include <cmath>

#include <gtest/gtest.h>

namespace Kestrova::Views::Workspace::Chrome {
namespace left_side_menu_host_test {

namespace {

using namespace Menus::Testing;
using Enumerations::ChromeItemVisualState;
using Enumerations::LeftSideMenuType;
using Kestrova::Testing::QuickWindow;

// Keeps the elements handed to it for theming and applies nothing, so a test can ask whether the
// host registered a menu's item.
class MenuApplicator final : public Themes::Rebrand::ThemeSystem::Services::UI::IThemeApplicatorService
{
public:
    void ApplyCurrentTheme() override {}
    void Register(QObject* element, Themes::Rebrand::ThemeSystem::Services::UI::ThemeSystemElementThemePalette) override
    {
        Registered.append(element);
    }
    QList<QObject*> Registered;
};

// An empty view model: the factories need one to pair with TestMenu, and no test reads anything
// from it.
class MenuState final : public Shared::Foundation::NotifyBase2
{
};

// A menu whose widths the test sets; it counts what the host asks of it.
class TestMenu final : public Menus::ILeftSideMenuResizeable
{
public:
    // Takes the widths as given, even a negative minimum or a default under the minimum, because
    // the test of the width contract needs menus that break it.
    TestMenu(double minimum, double preferred, double current, bool resizable = true)
        : Minimum(minimum), Preferred(preferred), Current(current), Resizable(resizable)
    {
        Element.setObjectName(QStringLiteral("TestMenuElement"));
        Element.setSize({200, 300});
    }
    double MinimumMenuWidth() const override { return Minimum; }
    double DefaultMenuWidth() const override { return Preferred; }
    double CurrentMenuWidth() const override { return Current; }
    void SetCurrentMenuWidth(double value) override { Current = value; }
    bool IsResizable() const override { return Resizable; }
    void OnResizeCompleted() override { ++Completed; }
    // Changes only the menu's own number and does not call Update, so the splitter follows a
    // double tap only if the host reads CurrentMenuWidth again afterwards.
    void OnMovingDragBarDoubleTapped() override { Current = Preferred; }
    // Holds one callback; registering again replaces the one before.
    void RegisterUpdateMenuWidthUIAction(std::function<void()> action) override { Update = std::move(action); }
    void TryUpdateMenuWidthUI() override
    {
        // Calling an empty std::function throws, so a request made before the host has registered
        // its callback does nothing.
        if (Update)
            Update();
    }
    QQuickItem* Item() { return &Element; }

    double Minimum;
    double Preferred;
    double Current;
    bool Resizable;
    // Showing a menu raises this count as well as ending a drag does, so tests note the value just
    // before a step and compare with that rather than with zero.
    int Completed = 0;
    std::function<void()> Update;
    // A plain member, not a pointer: the item dies with the menu, so a shared_ptr to the menu must
    // be kept for as long as the item is compared or drawn.
    QQuickItem Element;
};

// A menu's face: red wherever it is drawn.
class RedSheet final : public QQuickPaintedItem
{
public:
    // The parent given here becomes the visual parent too, so the sheet is drawn as part of that
    // item and goes where it goes.
    explicit RedSheet(QQuickItem* parent) : QQuickPaintedItem(parent) {}
    void paint(QPainter* painter) override { painter->fillRect(boundingRect(), Qt::red); }
};

// Holds the window, the menus and the host for one test. The factories keep references to the menu
// pointers and addresses of the counters below, so these must outlive the host.
class LeftSideMenuHostTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The menu is docked before the view model and the host exist, so every test starts from a
        // visible menu unless it changes the state itself.
        Window.Chrome->SetLeftSideMenuState(ChromeItemVisualState::Docked);
        ViewModel = std::make_shared<LeftSideMenuViewModel>(Window.UIThread, Window.Chrome, Window.Settings);
    }

    // Wraps a menu pointer as a factory pair. The pointer is read when the factory runs, not when
    // it is built, and each run adds one to the counter, even when the pointer is empty and the
    // host gets no view.
    SideMenuFactories Factories(std::shared_ptr<TestMenu>& menu, int* made)
    {
        return SideMenuFactories::Of<MenuState, TestMenu>([] { return std::make_shared<MenuState>(); },
                                                          [&menu, made]() {
                                                              ++*made;
                                                              return menu;
                                                          });
    }
    // Builds the host, hangs it in the window and waits until it has a default legacy width, which
    // the tests take as the sign that it has loaded. Menu types are normally chosen after this
    // call, so that the change itself is what the host answers.
    void Make()
    {
        Host = std::make_unique<LeftSideMenuView>(
            Applicator, Window.UIThread, Window.Chrome, Window.Display, ViewModel, Factories(Documents, &DocumentsMade),
            Factories(Pages, &PagesMade), Factories(Search, &SearchMade), Factories(None, &Unused),
            Factories(None, &Unused), [this](LeftSideMenuType type) -> QQuickItem* {
                // Only the legacy navigation type has an item here; for other types the host is
                // told there is none.
                return type == LeftSideMenuType::LegacyNavigation ? &Legacy : nullptr;
            });
        Host->Item()->setParentItem(Quick.Root());
        Host->Item()->setHeight(400);
        QuickWindow::ProcessEvents();
        ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Host->DefaultLegacyMenuWidth() > 0; }, 10000)) << "loaded";
    }
    // Tests compare this whole list, so an item left behind or added twice fails them just as a
    // missing one does.
    QList<QQuickItem*> Shown() const { return Host->MenuViewContainer()->childItems(); }

    MenuWindow Window;
    QuickWindow Quick{600, 400};
    std::shared_ptr<MenuApplicator> Applicator = std::make_shared<MenuApplicator>();
    std::shared_ptr<LeftSideMenuViewModel> ViewModel;
    // The current width of 0 is under the default of 200, so the first showing has to raise it.
    std::shared_ptr<TestMenu> Documents = std::make_shared<TestMenu>(160, 200, 0);
    // The current width of 300 is already above the default of 150, so showing this menu must
    // leave it alone.
    std::shared_ptr<TestMenu> Pages = std::make_shared<TestMenu>(120, 150, 300);
    // Empty unless a test fills it, which makes Search the type that has a factory but no content.
    std::shared_ptr<TestMenu> Search;
    std::shared_ptr<TestMenu> None;
    int DocumentsMade = 0;
    int PagesMade = 0;
    int SearchMade = 0;
    // Shared by the two factories that no test here asks for; its value is not checked.
    int Unused = 0;
    QQuickItem Legacy;
    // Declared last so that it is destroyed first, while the window, the menus and the counters it
    // refers to still exist.
    std::unique_ptr<LeftSideMenuView> Host;
};

// Goes from Documents to Pages and back, and checks through the counters that a menu once made is
// reused, with its width kept apart from the other's.
TEST_F(LeftSideMenuHostTest, AMenuIsMadeOnceRaisedToItsDefaultAndNotAddedAgain)
{
    Make();
    Window.Chrome->SetLeftSideMenuType(LeftSideMenuType::Documents);
    ASSERT_EQ(Shown(), (QList<QQuickItem*>{Documents->Item()}));
    EXPECT_DOUBLE_EQ(Documents->Current, 200) << "under its default width the menu starts at it";
    EXPECT_DOUBLE_EQ(Host->CurrentMenuWidth(), 200);
    EXPECT_DOUBLE_EQ(Host->GridSplitterColumnWidth(), 200);
    EXPECT_TRUE(ViewModel->IsMenuResizable());
    // A lower bound only: how often the host reports a completed resize while showing a menu is
    // left open.
    EXPECT_GE(Documents->Completed, 1);
    EXPECT_TRUE(Applicator->Registered.contains(Documents->Item()));

    Window.Chrome->SetLeftSideMenuType(LeftSideMenuType::Pages);
    EXPECT_EQ(Shown(), (QList<QQuickItem*>{Pages->Item()}));
    EXPECT_DOUBLE_EQ(Host->CurrentMenuWidth(), 300) << "a menu keeps its own width";
    Window.Chrome->SetLeftSideMenuType(LeftSideMenuType::Documents);
    // Choosing the same type again and then changing the document host are both occasions to add
    // the item a second time; the list of exactly one item below shows that neither did.
    Window.Chrome->SetLeftSideMenuType(LeftSideMenuType::Documents);
    Window.Display->SetDocumentHost(Window.AddHost(QStringLiteral("A.pdf")));
    EXPECT_EQ(Shown(), (QList<QQuickItem*>{Documents->Item()}));
    EXPECT_EQ(DocumentsMade, 1);
    EXPECT_EQ(PagesMade, 1);
    // The width returns from the 300 of Pages to the 200 that Documents had, since it is read from
    // the menu being shown.
    EXPECT_DOUBLE_EQ(Host->CurrentMenuWidth(), 200);
}

// Compares the two ways a menu can lose its content: while docked its place is taken by a picture,
// while dismissed the old item simply stays.
TEST_F(LeftSideMenuHostTest, NoContentWhileVisibleShowsAPictureDismissedKeepsTheChild)
{
    Make();
    Window.Chrome->SetLeftSideMenuType(LeftSideMenuType::Documents);
    // The Search pointer is empty, so its factory yields no view and the host has nothing to put
    // in place of Documents.
    Window.Chrome->SetLeftSideMenuType(LeftSideMenuType::Search);
    ASSERT_EQ(Shown().size(), 1);
    EXPECT_EQ(Shown().first(), Host->OutgoingViewImage()) << "the picture of the documents menu";
    EXPECT_FALSE(ViewModel->IsMenuResizable());
    EXPECT_EQ(Host->CurrentMenu(), nullptr);

    Window.Chrome->SetLeftSideMenuType(LeftSideMenuType::Documents);
    ASSERT_EQ(Shown(), (QList<QQuickItem*>{Documents->Item()}));
    // The state must change before the type: the None that follows then reaches a menu that is
    // already dismissed, which is the case under test.
    Window.Chrome->SetLeftSideMenuState(ChromeItemVisualState::Dismissed);
    Window.Chrome->SetLeftSideMenuType(LeftSideMenuType::None);
    EXPECT_EQ(Shown(), (QList<QQuickItem*>{Documents->Item()})) << "a dismissed menu keeps its last child";
}

// The splitter met with the mouse: the pointer over it shows the bar, a drag
// widens the menu and ends the resize once, a double click on the bar gives
// the menu its own width.
TEST_F(LeftSideMenuHostTest, TheSplitterDraggedAndItsBarDoubleClickedWithTheMouse)
{
    Make();
    Window.Chrome->SetLeftSideMenuType(LeftSideMenuType::Documents);
    ASSERT_DOUBLE_EQ(Host->GridSplitterColumnWidth(), 200);
    // Both lookups go by object name, so the strings must match the names in the host letter for
    // letter.
    auto* splitter = Host->Item()->findChild<QQuickItem*>(QStringLiteral("GridSplitterControl"));
    auto* bar = Host->Item()->findChild<QQuickItem*>(QStringLiteral("GridSpitterElement"));
    ASSERT_NE(splitter, nullptr);
    ASSERT_NE(bar, nullptr);
    // Scene positions depend on the current layout, so the window has to settle before the
    // splitter's middle is worked out.
    ASSERT_TRUE(Quick.Settle());
    const QPointF middle = splitter->mapToScene(QPointF(splitter->width() / 2, splitter->height() / 2));
    ASSERT_GT(middle.x(), 150) << "the splitter sits at the menu's right edge";
    QTest::mouseMove(Quick.Window.get(), middle.toPoint());
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return bar->isVisible(); }, 5000)) << "hovered, the bar shows";

    // Taken after the menu is shown, so that only the drag counts in the comparison below.
    const int completed = Documents->Completed;
    QTest::mousePress(Quick.Window.get(), Qt::LeftButton, Qt::NoModifier, middle.toPoint());
    // Sixteen moves of 5 put the pointer 80 to the right of where it was pressed, so a menu of 200
    // should end near 280; the check below allows 12 either way.
    for (int step = 1; step <= 16; ++step) {
        QTest::mouseMove(Quick.Window.get(), (middle + QPointF(5.0 * step, 0)).toPoint(), 10);
        QuickWindow::ProcessEvents();
    }
    EXPECT_TRUE(Host->IsResizing());
    QTest::mouseRelease(Quick.Window.get(), Qt::LeftButton, Qt::NoModifier, (middle + QPointF(80, 0)).toPoint(), 10);
    QuickWindow::ProcessEvents();
    EXPECT_FALSE(Host->IsResizing());
    EXPECT_EQ(Documents->Completed, completed + 1) << "the drag's end told the menu once";
    EXPECT_NEAR(Host->GridSplitterColumnWidth(), 280, 12) << "widened by the drag";
    EXPECT_DOUBLE_EQ(Documents->Current, Host->GridSplitterColumnWidth());

    ASSERT_TRUE(Quick.Settle());
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return bar->isVisible(); }, 5000));
    // The drag has moved the splitter, so the bar's position is worked out again instead of
    // reusing the earlier point.
    const QPointF onBar = bar->mapToScene(QPointF(bar->width() / 2, bar->height() / 2));
    QTest::mouseMove(Quick.Window.get(), onBar.toPoint());
    QTest::mouseDClick(Quick.Window.get(), Qt::LeftButton, Qt::NoModifier, onBar.toPoint());
    QuickWindow::ProcessEvents();
    // TestMenu answers the double tap by setting its current width to its default, 200, and the
    // host takes that over.
    EXPECT_DOUBLE_EQ(Host->GridSplitterColumnWidth(), 200) << "the double click gave the menu its own width";
}

// The picture that stands for a menu that goes is of the menu itself: it was
// once taken at the next frame, after the menu had left, and came out empty.
// It is let go once a menu shows again.
TEST_F(LeftSideMenuHostTest, ThePictureOfAMenuThatGoesIsTakenWhileItShows)
{
    Make();
    // Lives on the stack as a child of the menu's item. It is destroyed at the end of the test,
    // before the fixture lets go of that item.
    RedSheet sheet(Documents->Item());
    // Larger than the 600 by 400 window, so the container's centre is red whatever size the host
    // gives the menu.
    sheet.setSize(QSizeF(1000, 1000));
    Window.Chrome->SetLeftSideMenuType(LeftSideMenuType::Documents);
    ASSERT_EQ(Shown(), (QList<QQuickItem*>{Documents->Item()}));
    ASSERT_TRUE(Quick.Settle());
    QQuickItem* container = Host->MenuViewContainer();
    const QPointF centre = container->mapToScene(QPointF(container->width() / 2, container->height() / 2));
    // A grabbed window is measured in device pixels, so the scene point is scaled first: at a
    // ratio of 2 the point (100, 200) is read at pixel (200, 400).
    const auto shownAtCentre = [&] {
        const QImage grab = Quick.Window->grabWindow();
        return grab.pixel((centre * grab.devicePixelRatio()).toPoint());
    };
    ASSERT_EQ(shownAtCentre(), qRgb(255, 0, 0)) << "the menu is drawn";

    // Search has no menu here, so the host must stand a picture in for Documents.
    Window.Chrome->SetLeftSideMenuType(LeftSideMenuType::Search);
    ASSERT_EQ(Shown(), (QList<QQuickItem*>{Host->OutgoingViewImage()}));
    const QImage picture = Host->OutgoingViewImage()->Picture();
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.pixel(picture.width() / 2, picture.height() / 2), qRgb(255, 0, 0)) << "of the menu, not of its absence";
    // The picture is a whole number of units wide: a container of 200.6 would give 200.
    EXPECT_DOUBLE_EQ(Host->OutgoingViewImage()->width(), std::trunc(container->width()));
    // The new picture has to be drawn before the window is grabbed again, or the grab could still
    // show the frame before it.
    ASSERT_TRUE(Quick.Settle());
    EXPECT_EQ(shownAtCentre(), qRgb(255, 0, 0)) << "the picture shows where the menu was";

    Window.Chrome->SetLeftSideMenuType(LeftSideMenuType::Documents);
    EXPECT_EQ(Shown(), (QList<QQuickItem*>{Documents->Item()}));
    EXPECT_TRUE(Host->OutgoingViewImage()->Picture().isNull()) << "no picture is kept while a menu shows";
}

// Dragged with the mouse past the window's right edge, the splitter stops at
// the room the workspace gives the menu.
TEST_F(LeftSideMenuHostTest, TheSplitterDraggedPastTheWindowsEdgeStopsAtTheRoomGiven)
{
    Make();
    Window.Chrome->SetLeftSideMenuType(LeftSideMenuType::Documents);
    // A fractional limit shows the rounding: the menu must stop at 350, because 351 would be more
    // than the room.
    Host->SetMaxMenuWidth(350.7);
    auto* splitter = Host->Item()->findChild<QQuickItem*>(QStringLiteral("GridSplitterControl"));
    ASSERT_NE(splitter, nullptr);
    ASSERT_TRUE(Quick.Settle());
    const QPointF middle = splitter->mapToScene(QPointF(splitter->width() / 2, splitter->height() / 2));
    QTest::mouseMove(Quick.Window.get(), middle.toPoint());
    QTest::mousePress(Quick.Window.get(), Qt::LeftButton, Qt::NoModifier, middle.toPoint());
    QPointF at = middle;
    // Forty moves of 20 carry the pointer 800 to the right, beyond a window 600 wide. The limit is
    // checked at each move, so a width that overshoots and is corrected on release would still
    // fail.
    for (int step = 1; step <= 40; ++step) {
        at = middle + QPointF(20.0 * step, 0);
        QTest::mouseMove(Quick.Window.get(), at.toPoint(), 10);
        QuickWindow::ProcessEvents();
        EXPECT_LE(Host->CurrentMenuWidth(), Host->MaxMenuWidth()) << at.x();
    }
    ASSERT_GT(at.x(), Quick.Window->width()) << "past the edge";
    QTest::mouseRelease(Quick.Window.get(), Qt::LeftButton, Qt::NoModifier, at.toPoint(), 10);
    QuickWindow::ProcessEvents();
    EXPECT_DOUBLE_EQ(Host->CurrentMenuWidth(), 350);
    EXPECT_DOUBLE_EQ(Host->GridSplitterColumnWidth(), 350);
    // The menu is given the limited width, not the one the pointer asked for.
    EXPECT_DOUBLE_EQ(Documents->Current, 350);
}

TEST_F(LeftSideMenuHostTest, ALegacyMenuTakesTheDefaultWidthWithoutSplitter)
{
    Make();
    // Documents makes the menu resizable first, so the checks below see the splitter being
    // switched off and not merely never switched on.
    Window.Chrome->SetLeftSideMenuType(LeftSideMenuType::Documents);
    Window.Chrome->SetLeftSideMenuType(LeftSideMenuType::LegacyNavigation);
    EXPECT_EQ(Shown(), (QList<QQuickItem*>{&Legacy}));
    EXPECT_DOUBLE_EQ(Host->CurrentMenuWidth(), Host->DefaultLegacyMenuWidth());
    EXPECT_FALSE(ViewModel->IsMenuResizable());
    auto* splitter = Host->Item()->findChild<QQuickItem*>(QStringLiteral("GridSplitterControl"));
    ASSERT_NE(splitter, nullptr);
    EXPECT_FALSE(splitter->isVisible());
}

// Calls the host's own handlers instead of using the mouse, so exact widths can be asked for and
// compared without slack.
TEST_F(LeftSideMenuHostTest, TheSplitterSnapsToTheMinimumAndAMaximumShrinksTheMenu)
{
    Make();
    Window.Chrome->SetLeftSideMenuType(LeftSideMenuType::Documents);
    // Pairs of asked and expected width, with a minimum of 160: 120 and negative zero are raised
    // to 160, 250.5 rounds up to 251 and 249.4 rounds down to 249.
    const std::pair<double, double> drags[] = {{120, 160}, {250.5, 251}, {249.4, 249}, {-0.0, 160}};
    for (const auto& [asked, expected] : drags) {
        Host->setSplitterWidth(asked);
        EXPECT_DOUBLE_EQ(Host->GridSplitterColumnWidth(), expected) << asked;
        EXPECT_DOUBLE_EQ(Host->CurrentMenuWidth(), expected) << asked;
        EXPECT_DOUBLE_EQ(Documents->Current, expected) << asked;
    }
    Host->setSplitterWidth(300);
    Host->SetMaxMenuWidth(400);
    EXPECT_DOUBLE_EQ(Host->CurrentMenuWidth(), 300) << "room enough";
    // A limit is cut down, not rounded like a drag: 220.6 gives 220, since 221 would not fit.
    Host->SetMaxMenuWidth(220.6);
    EXPECT_DOUBLE_EQ(Host->CurrentMenuWidth(), 220) << "whole, and never above the room";
    EXPECT_DOUBLE_EQ(Host->GridSplitterColumnWidth(), 220);
    EXPECT_DOUBLE_EQ(Documents->Current, 220);

    // The drag's end tells the menu; a double tap takes the menu's width.
    const int completed = Documents->Completed;
    // Start and completion come as a pair around IsResizing, and the completion adds one to the
    // menu's count.
    Host->onManipulationStarted();
    EXPECT_TRUE(Host->IsResizing());
    Host->onManipulationCompleted();
    EXPECT_FALSE(Host->IsResizing());
    EXPECT_EQ(Documents->Completed, completed + 1);
    Host->onDragBarDoubleTapped();
    EXPECT_DOUBLE_EQ(Host->GridSplitterColumnWidth(), 200);
    // The menu's own change comes back through its callback, within the room.
    Documents->Current = 270;
    // The limit is still 220.6, so the 270 the menu asks for comes out as 220.
    Documents->TryUpdateMenuWidthUI();
    EXPECT_DOUBLE_EQ(Host->GridSplitterColumnWidth(), 220);
    Host->SetMaxMenuWidth(400);
    // Set again so that the second call asks for 270 whatever the first one left in the menu; with
    // room for 400 it is now granted in full.
    Documents->Current = 270;
    Documents->TryUpdateMenuWidthUI();
    EXPECT_DOUBLE_EQ(Host->GridSplitterColumnWidth(), 270);
}

// Each round gives Search widths that break one rule, shows it, and looks for the matching message
// in a recorded log.
TEST_F(LeftSideMenuHostTest, BothWidthContractMessagesAreLoggedAndNothingShows)
{
    // The first menu has a minimum below zero; the second has a default of 40 under its minimum of
    // 50.
    const std::pair<std::pair<double, double>, const char*> cases[] = {
        {{-1, 10}, "MinimumMenuWidth (-1) must be >= 0 on"},
        {{50, 40}, "DefaultMenuWidth (40) must be >= MinimumMenuWidth (50) on"},
    };
    for (const auto& [widths, message] : cases) {
        auto log = std::make_shared<Shared::Diagnostics::Logging::Testing::RecordingLoggingService>();
        Shared::Diagnostics::Logging::Logger::Attach(log);
        // The factory reads this pointer when it runs, so the new menu only has to be in place
        // before Search is chosen. The counter is reset with it to count this round alone.
        Search = std::make_shared<TestMenu>(widths.first, widths.second, 0);
        SearchMade = 0;
        // The round before ended on Search; going back to None first keeps the new host from
        // starting on that type, so the later change is what brings the menu in.
        Window.Chrome->SetLeftSideMenuType(LeftSideMenuType::None);
        Make();
        Window.Chrome->SetLeftSideMenuType(LeftSideMenuType::None);
        Window.Chrome->SetLeftSideMenuType(LeftSideMenuType::Search);
        // Detached before the entries are read, so the recording covers just this round.
        Shared::Diagnostics::Logging::Logger::Detach(log);
        // Looks for the text anywhere in any entry, so other log lines and whatever follows the
        // word "on" do not matter.
        const bool logged = std::any_of(log->Entries.begin(), log->Entries.end(),
                                        [&](const auto& entry) { return entry.Line().contains(QString::fromLatin1(message)); });
        EXPECT_TRUE(logged) << message;
        EXPECT_FALSE(Shown().contains(Search->Item())) << message;
        EXPECT_EQ(SearchMade, 1) << "the view is cached all the same";
        // The old host refers to Search through its factory, so it goes before the next round puts
        // another menu there.
        Host.reset();
    }
}

// Uses the count of completed resizes to tell whether the host synchronised: clearing the document
// host adds nothing, setting one adds 1, and clearing it again leaves the count there.
TEST_F(LeftSideMenuHostTest, AChangeToNoHostDoesNotResynchronise)
{
    Make();
    Window.Chrome->SetLeftSideMenuType(LeftSideMenuType::Documents);
    const int completed = Documents->Completed;
    Window.Display->SetDocumentHost(nullptr);
    Window.Display->SetDocumentHost(Window.AddHost(QStringLiteral("A.pdf")));
    EXPECT_EQ(Documents->Completed, completed + 1) << "only the change to a host";
    Window.Display->SetDocumentHost(nullptr);
    EXPECT_EQ(Documents->Completed, completed + 1);
}

TEST_F(LeftSideMenuHostTest, AMissingDependencyIsNamed)
{
    // An empty pair of factories in the place of the pages menu; the other arguments are valid, so
    // the exception can only be about this one.
    auto none = SideMenuFactories();
    // Factories takes the pointer by reference and keeps that reference, so it needs a named
    // variable that outlives the constructor call.
    std::shared_ptr<TestMenu> menu = Documents;
    int made = 0;
    try {
        LeftSideMenuView(Applicator, Window.UIThread, Window.Chrome, Window.Display, ViewModel, Factories(menu, &made),
                         none, Factories(menu, &made), Factories(menu, &made), Factories(menu, &made),
                         [](LeftSideMenuType) -> QQuickItem* { return nullptr; });
        FAIL() << "no pages menu";
    } catch (const Shared::Diagnostics::ArgumentNullException& e) {
        EXPECT_TRUE(QString::fromStdString(e.what()).contains(QStringLiteral("pagesMenuViewModelFactory"))) << e.what();
    }
    // The view model checks its chrome argument in the same way.
    EXPECT_THROW(LeftSideMenuViewModel(Window.UIThread, nullptr, Window.Settings), Shared::Diagnostics::ArgumentNullException);
}

// Runs the toggle once for each row of a table and compares menu, bar, icon and stored setting,
// then tries a title bar state that the toggle does not handle.
TEST_F(LeftSideMenuHostTest, TheDockToggleByStrategy)
{
    struct Case
    {
        Enumerations::ChromeRevealStrategy Strategy;
        ChromeItemVisualState TitleBar;
        ChromeItemVisualState MenuBefore;
        ChromeItemVisualState BarBefore;
        ChromeItemVisualState MenuAfter;
        ChromeItemVisualState BarAfter;
        Enumerations::SystemAppIconVisualState Icon;
        // Empty means that the setting is not checked for that row.
        std::optional<bool> StoredDocked;
    };
    using S = Enumerations::ChromeRevealStrategy;
    using V = ChromeItemVisualState;
    using I = Enumerations::SystemAppIconVisualState;
    // In the Compact rows the menu and the bar change together and the setting is stored. In the
    // Standard_Toggle rows only the menu changes and the bar keeps its state, while the icon goes
    // to the left side bar when the title bar is dismissed and to the title bar when it is docked.
    const Case cases[] = {
        {S::Compact, V::Dismissed, V::Docked, V::Docked, V::Dismissed, V::Dismissed, I::Dismissed, false},
        {S::Compact, V::Dismissed, V::Dismissed, V::Dismissed, V::Docked, V::Docked, I::AlignedWithLeftSideBar, true},
        {S::Standard_Toggle, V::Dismissed, V::Docked, V::Overlayed, V::Dismissed, V::Overlayed, I::AlignedWithLeftSideBar, std::nullopt},
        {S::Standard_Toggle, V::Docked, V::Overlayed, V::Dismissed, V::Docked, V::Dismissed, I::AlignedWithTitleBar, std::nullopt},
    };
    for (const auto& c : cases) {
        // A new window for each row, so no state or setting carries over from the row before.
        MenuWindow window;
        window.Settings->Set(AppData::Settings::Keys::ChromeRevealStrategy, static_cast<int32_t>(c.Strategy));
        // Starts at the opposite of the expected value, so the check at the end passes only if the
        // toggle really writes the setting: a row that expects false begins with true.
        window.Settings->Set(AppData::Settings::Keys::IsLeftSideBarDockedInCompactSystem, !c.StoredDocked.value_or(true));
        window.Chrome->SetTitleBarState(c.TitleBar);
        window.Chrome->SetLeftSideMenuState(c.MenuBefore);
        window.Chrome->SetLeftSideBarState(c.BarBefore);
        LeftSideMenuViewModel model(window.UIThread, window.Chrome, window.Settings);
        model.ToggleDockCommand().Execute(QVariant());
        EXPECT_EQ(window.Chrome->LeftSideMenuState(), c.MenuAfter) << static_cast<int>(c.Strategy);
        EXPECT_EQ(window.Chrome->LeftSideBarState(), c.BarAfter) << static_cast<int>(c.Strategy);
        EXPECT_EQ(window.Chrome->SystemAppIconState(), c.Icon) << static_cast<int>(c.Strategy);
        EXPECT_EQ(model.IsDocked(), c.MenuAfter == V::Docked);
        EXPECT_EQ(model.IsMenuDocked(), c.MenuAfter == V::Docked);
        if (c.StoredDocked) {
            EXPECT_EQ(window.Settings->Get(AppData::Settings::Keys::IsLeftSideBarDockedInCompactSystem), *c.StoredDocked);
        }
    }
    MenuWindow odd;
    // A value cast into the enumeration that the toggle has no case for; it must throw instead of
    // choosing a layout.
    odd.Chrome->SetTitleBarState(static_cast<V>(7));
    LeftSideMenuViewModel model(odd.UIThread, odd.Chrome, odd.Settings);
    try {
        model.ToggleDockCommand().Execute(QVariant());
        FAIL() << "an unknown title bar state";
    } catch (const Shared::Diagnostics::ArgumentOutOfRangeException& e) {
        EXPECT_TRUE(QString::fromStdString(e.what()).contains(QStringLiteral("Unhandled state"))) << e.what();
    }
}

} // namespace
} // namespace left_side_menu_host_test
} // namespace Kestrova::Views::Workspace::Chrome
