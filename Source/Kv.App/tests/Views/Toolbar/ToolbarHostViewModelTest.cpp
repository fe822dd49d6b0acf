/*
 * Checks the toolbar host at two levels. Most tests feed tables of inputs to the free layout
 * functions, which turn a dock state and the chrome around it into an orientation, a drag frame,
 * margins, a start state or a tip position, without needing a host. The others build a host over
 * the fixture's canvas, chrome, settings and toolbar, change one of those, and read the result
 * from the host, the chrome or the stored settings. Because these objects are shared, the order in
 * which state is set and the host is made matters in those tests.
 */
#include "ToolbarTestFixture.h"

#include "Kv.App/Views/Toolbar/ToolbarHostLayout.h"
#include "Kv.App/Views/Toolbar/ToolbarHostViewModel.h"
#include "Kv.App/Views/Toolbar/ToolbarTipLayout.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettingsKeys.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"

namespace toolbar_host_view_model_test {

using namespace ::Kestrova::Views::Toolbar;
using namespace ::Kestrova::Views::Toolbar::ToolbarHostLayout;
using ::Kestrova::Enumerations::ChromeItemVisualState;
using ::Kestrova::Enumerations::ChromeRevealStrategy;
using ::Kestrova::Enumerations::ToolbarDockState;
using ::Kestrova::Enumerations::ToolSelectorType;
using ::Kestrova::Enumerations::UtilityFeaturesDisplayLocation;
namespace Keys = ::Kestrova::AppData::Settings::Keys;

// Holds the host under test. It is not made in SetUp, because some tests must put the chrome and
// settings into a given state before the host first sees them, and the table tests need none.
class ToolbarHostViewModelTest : public Testing::ToolbarFixture
{
protected:
    void SetUp() override
    {
        // The base fixture comes first, since the toolbar made next is built on what it sets up.
        // The toolbar must exist before MakeHost, as the host refuses a null one.
        ToolbarFixture::SetUp();
        MakeToolbar();
    }
    void TearDown() override
    {
        // The host is let go before the base fixture takes down the services it was given.
        host.reset();
        ToolbarFixture::TearDown();
    }
    void MakeHost()
    {
        // The fifth argument may be null: the host is built without it in each test here.
        host = std::make_shared<ToolbarHostViewModel>(ui, chrome, settings, uiThread, nullptr, toolbar);
    }
    std::shared_ptr<ToolbarHostViewModel> host;
};

TEST_F(ToolbarHostViewModelTest, OrientationFollowsTheDockStateAndDraggingOrNoneKeepIt)
{
    // The second argument passed below is the present orientation, Top. The values 999 and 1000
    // hand it back unchanged, while numbers outside the known states, 7 and -1, give Right, so the
    // two cases must not be merged.
    const struct
    {
        int state;
        const char* expected;
    } cases[] = {{0, "Left"},   {1, "Right"},  {2, "Top"},    {3, "Right"}, {4, "Left"},
                 {5, "Top"},    {6, "Bottom"}, {999, "Top"},  {1000, "Top"}, {7, "Right"}, {-1, "Right"}};
    for (const auto& c : cases)
        EXPECT_EQ(OrientationState(static_cast<ToolbarDockState>(c.state), QStringLiteral("Top")),
                  QLatin1String(c.expected))
            << c.state;
}

TEST_F(ToolbarHostViewModelTest, TheDragFrameIsSquareOnlyAtTheDockedEdge)
{
    // Docked top, 800 x 600, short edge 4, radius 8.
    const auto top = Frame(ToolbarDockState::DockedTop, 800, 600, 4, 8);
    EXPECT_EQ(top.OuterTopRight, QPointF(800, 0));
    EXPECT_EQ(top.OuterBottomRight, QPointF(800, 600));
    EXPECT_EQ(top.OuterBottomLeft, QPointF(0, 600));
    // At a square corner the points before and after the curve coincide and the curve has no size;
    // they lie at the edge thickness from both sides, here (4, 4).
    EXPECT_EQ(top.TopLeftBeforeCurve, QPointF(4, 4));
    EXPECT_EQ(top.TopLeftAfterCurve, QPointF(4, 4));
    EXPECT_EQ(top.TopRightBeforeCurve, QPointF(796, 4));
    EXPECT_EQ(top.TopRightAfterCurve, QPointF(796, 4));
    // The outline runs clockwise, so a round corner is entered along one side and left along the
    // next. At the bottom right it is entered at y = 600 - 4 - 8 = 588 and left at x = 800 - 4 - 8
    // = 788.
    EXPECT_EQ(top.BottomRightBeforeCurve, QPointF(796, 588));
    EXPECT_EQ(top.BottomRightAfterCurve, QPointF(788, 596));
    EXPECT_EQ(top.BottomLeftBeforeCurve, QPointF(12, 596));
    EXPECT_EQ(top.BottomLeftAfterCurve, QPointF(4, 588));
    EXPECT_EQ(top.TopLeftCurve, QSizeF(0, 0));
    EXPECT_EQ(top.TopRightCurve, QSizeF(0, 0));
    EXPECT_EQ(top.BottomRightCurve, QSizeF(8, 8));
    EXPECT_EQ(top.BottomLeftCurve, QSizeF(8, 8));

    // A docked bar has two square corners, the ones touching its edge; a floating or dragged bar
    // has none.
    const struct
    {
        ToolbarDockState state;
        bool topLeft, topRight, bottomRight, bottomLeft; // square corners
    } cases[] = {
        {ToolbarDockState::DockedLeft, true, false, false, true},
        {ToolbarDockState::DockedRight, false, true, true, false},
        {ToolbarDockState::DockedBottom, false, false, true, true},
        {ToolbarDockState::FloatingLeft, false, false, false, false},
        {ToolbarDockState::Dragging, false, false, false, false},
    };
    for (const auto& c : cases) {
        const auto f = Frame(c.state, 800, 600, 4, 8);
        const auto square = [](QSizeF s) { return s == QSizeF(0, 0); };
        EXPECT_EQ(square(f.TopLeftCurve), c.topLeft) << static_cast<int>(c.state);
        EXPECT_EQ(square(f.TopRightCurve), c.topRight) << static_cast<int>(c.state);
        EXPECT_EQ(square(f.BottomRightCurve), c.bottomRight) << static_cast<int>(c.state);
        EXPECT_EQ(square(f.BottomLeftCurve), c.bottomLeft) << static_cast<int>(c.state);
        // The start of a round top left corner lies one radius further down, at 4 + 8 = 12,
        // because the clockwise outline comes up the left side. The end of the bottom left corner
        // is raised in the same way, from 596 to 588.
        EXPECT_EQ(f.TopLeftBeforeCurve, c.topLeft ? QPointF(4, 4) : QPointF(4, 12)) << static_cast<int>(c.state);
        EXPECT_EQ(f.BottomLeftAfterCurve, c.bottomLeft ? QPointF(4, 596) : QPointF(4, 588));
    }
}

TEST_F(ToolbarHostViewModelTest, TheToolbarMarginFollowsStateAndChrome)
{
    // The width to keep free at the right; the margins below use it less 10, so 130.
    constexpr double R = 140;
    ThemeNumbers theme;
    theme.TitleBarHeight = 32;
    const Margins m = MakeMargins(R, theme);
    // The margins that recur for a bar docked at the top: nothing, 42 at the left with 130 at the
    // right, 130 at the right only, and 42 at the left only.
    const QMarginsF zero, lar(42, 0, R - 10, 0), ro(0, 0, R - 10, 0), lo(42, 0, 0, 0);
    using S = ToolbarDockState;
    using V = ChromeItemVisualState;
    using RS = ChromeRevealStrategy;
    const V D = V::Docked, X = V::Dismissed, O = V::Overlayed;
    // A floating bar keeps 20 from its own side, and dragging or no state uses the floating right
    // margin. A bar docked right starts 45 down, or 45 + 32 = 77 when the title bar is not docked.
    // Docked left it needs the 45 only while neither the side bar nor the menu is docked. The top
    // rows differ by strategy, window state and title bar, and an overlaid title bar counts there
    // as not docked.
    const struct
    {
        const char* name;
        S state;
        V title, sideBar, menu;
        RS strategy;
        bool maximised, systemTitleBar;
        QMarginsF expected;
    } cases[] = {
        {"floating left", S::FloatingLeft, D, X, X, RS::Standard_Toggle, false, true, QMarginsF(20, 0, 0, 0)},
        {"floating right", S::FloatingRight, D, X, X, RS::Standard_Toggle, false, true, QMarginsF(0, 0, 20, 0)},
        {"floating top", S::FloatingTop, D, X, X, RS::Standard_Toggle, false, true, QMarginsF(0, 20, 0, 0)},
        {"dragging", S::Dragging, D, X, X, RS::Standard_Toggle, false, true, QMarginsF(0, 0, 20, 0)},
        {"none", S::None, D, X, X, RS::Standard_Toggle, false, true, QMarginsF(0, 0, 20, 0)},
        {"docked right, title docked", S::DockedRight, D, X, X, RS::Standard_Toggle, false, true, QMarginsF(0, 45, 0, 0)},
        {"docked right, title hidden", S::DockedRight, X, X, X, RS::Standard_Toggle, false, true, QMarginsF(0, 77, 0, 0)},
        {"docked left, side bar", S::DockedLeft, D, D, X, RS::Standard_Toggle, false, true, zero},
        {"docked left, menu", S::DockedLeft, D, X, D, RS::Standard_Toggle, false, true, zero},
        {"docked left, none", S::DockedLeft, D, O, X, RS::Standard_Toggle, false, true, QMarginsF(0, 45, 0, 0)},
        {"docked bottom", S::DockedBottom, X, X, X, RS::Compact, true, false, zero},
        {"top compact max no side bar", S::DockedTop, D, X, X, RS::Compact, true, true, lar},
        {"top compact max side bar", S::DockedTop, D, O, X, RS::Compact, true, true, ro},
        {"top compact side bar", S::DockedTop, D, D, X, RS::Compact, false, true, zero},
        {"top compact no side bar", S::DockedTop, X, X, X, RS::Compact, false, true, lo},
        {"top max title, side bar", S::DockedTop, D, D, X, RS::Standard_Toggle, true, true, zero},
        {"top max title, menu", S::DockedTop, D, X, D, RS::Standard_Toggle, true, true, zero},
        {"top max title, toggle", S::DockedTop, D, X, X, RS::Standard_Toggle, true, true, lar},
        {"top max title, cycle", S::DockedTop, D, X, X, RS::Standard_CycleFirstTopAddLeftThenNone, true, true, lo},
        {"top max no title", S::DockedTop, X, X, X, RS::Standard_Toggle, true, true, lar},
        {"top max no title, menu", S::DockedTop, O, X, D, RS::Standard_Toggle, true, true, ro},
        {"top title, side bar", S::DockedTop, D, D, X, RS::Standard_Toggle, false, true, zero},
        {"top title", S::DockedTop, D, X, X, RS::Standard_Toggle, false, true, lo},
        {"top title, menu", S::DockedTop, D, X, D, RS::Standard_Toggle, false, true, zero},
        {"top no title, system bar", S::DockedTop, X, X, D, RS::Standard_Toggle, false, true, lo},
        {"top no title, own frame", S::DockedTop, X, X, X, RS::Standard_Toggle, false, false, lar},
        {"top no title, own frame, menu", S::DockedTop, X, X, D, RS::Standard_Toggle, false, false, ro},
    };
    for (const auto& c : cases) {
        // Filled by position: the three visual states and the two flags share their types, so a
        // swapped pair would still compile.
        Chrome chrome{c.title, c.sideBar, c.menu, c.strategy, c.maximised, c.systemTitleBar};
        EXPECT_EQ(ToolbarMargin(c.state, chrome, m), c.expected) << c.name;
    }
}

TEST_F(ToolbarHostViewModelTest, TheExpanderMarginFollowsTheBarWhenDockedBottomOrRight)
{
    // The expected margins are read from the same theme object, so changing a theme default does
    // not disturb this test.
    ThemeNumbers theme;
    const Margins m = MakeMargins(0, theme);
    using L = UtilityFeaturesDisplayLocation;
    using V = ChromeItemVisualState;
    // Docked at the bottom, an overlaid utility bar counts as open, just like a docked one. Docked
    // right, only a dismissed bar gets a margin of its own. With floating utilities there is no
    // expander to place, so the answer is empty rather than a zero margin.
    const struct
    {
        ToolbarDockState state;
        L location;
        V bar;
        std::optional<QMarginsF> expected;
    } cases[] = {
        {ToolbarDockState::DockedBottom, L::UtilityBar, V::Docked, theme.UtilityBarBottomOpenWithToolbarDockedBottom},
        {ToolbarDockState::DockedBottom, L::UtilityBar, V::Dismissed, theme.UtilityBarBottomClosedWithToolbarDockedBottom},
        {ToolbarDockState::DockedBottom, L::UtilityBar, V::Overlayed, theme.UtilityBarBottomOpenWithToolbarDockedBottom},
        {ToolbarDockState::DockedRight, L::UtilityBar, V::Dismissed, theme.UtilityBarBottomWithToolbarDockedRight},
        {ToolbarDockState::DockedRight, L::UtilityBar, V::Docked, theme.UtilityBarBottom},
        {ToolbarDockState::FloatingLeft, L::UtilityBar, V::Dismissed, theme.UtilityBarBottom},
        {ToolbarDockState::DockedBottom, L::FloatingOverlays, V::Docked, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UtilityBarExpanderMargin(c.state, c.location, c.bar, m), c.expected) << static_cast<int>(c.state);
}

TEST_F(ToolbarHostViewModelTest, TheFirstStartPlacesUtilitiesByTouchAndStoredSettingsWin)
{
    using L = UtilityFeaturesDisplayLocation;
    using V = ChromeItemVisualState;
    // Null optionals mean that nothing was stored, and only then does touch decide the location. A
    // stored location wins even against touch, as in the fourth row, and the unknown value 7 falls
    // back to the utility bar.
    const struct
    {
        const char* name;
        std::optional<bool> docked;
        std::optional<int> location;
        bool touch;
        L expectedLocation;
        V expectedBar;
    } cases[] = {
        {"first start, touch", std::nullopt, std::nullopt, true, L::FloatingOverlays, V::Docked},
        {"first start, no touch", std::nullopt, std::nullopt, false, L::UtilityBar, V::Docked},
        {"stored floating, closed", false, 0, false, L::FloatingOverlays, V::Dismissed},
        {"stored bar, closed, touch", false, 1, true, L::UtilityBar, V::Dismissed},
        {"stored nonsense location", true, 7, false, L::UtilityBar, V::Docked},
    };
    for (const auto& c : cases) {
        const auto start = StartOfUtilities(c.docked, c.location, c.touch);
        EXPECT_EQ(start.Location, c.expectedLocation) << c.name;
        EXPECT_EQ(start.BarState, c.expectedBar) << c.name;
    }

    // Both settings are read before either is applied: making the bar
    // available docks it (and stores that), the second call restores what
    // was read.
    chrome->SetUtilityDisplayLocation(L::FloatingOverlays);
    // The chrome still shows floating overlays, so moving to the utility bar below is a real
    // change and triggers the docking this part is about.
    settings->SetUtilityFeaturesDisplayLocation(1);
    settings->Set(Keys::LastSessionChromeUtilityBarIsDocked, std::optional<bool>(false));
    MakeHost();
    // The stored false has to be read now, because the next call overwrites it with true. Read
    // after that call, the bar would come back open although it was closed.
    const auto start =
        StartOfUtilities(settings->Get(Keys::LastSessionChromeUtilityBarIsDocked), settings->UtilityFeaturesDisplayLocation(), false);
    chrome->SetUtilityDisplayLocation(start.Location);
    EXPECT_EQ(settings->Get(Keys::LastSessionChromeUtilityBarIsDocked), std::optional<bool>(true));
    // Restores the closed bar from the value read earlier, and the chrome writes false back to the
    // settings.
    chrome->SetUtilityBarState(start.BarState);
    EXPECT_TRUE(host->IsUtilityBarAvailable());
    EXPECT_FALSE(host->IsUtilityBarDocked());
    EXPECT_EQ(settings->Get(Keys::LastSessionChromeUtilityBarIsDocked), std::optional<bool>(false));
}

TEST_F(ToolbarHostViewModelTest, TheRadialMenuAloneHidesTheBarAndParksItsStateWhichComesBack)
{
    // The last argument of Normalise is the parked state, docked left here. A selector without a
    // toolbar turns the state into None; a toolbar selector that finds None brings the parked
    // state back, but not during a drag, where None must stay. A bar in the Dragging state is left
    // alone.
    const struct
    {
        ToolSelectorType selector;
        ToolbarDockState state;
        bool dragging;
        ToolbarDockState expected;
        bool docked;
    } cases[] = {
        {ToolSelectorType::RadialMenu, ToolbarDockState::DockedTop, false, ToolbarDockState::None, false},
        {ToolSelectorType::None, ToolbarDockState::FloatingLeft, false, ToolbarDockState::None, false},
        {ToolSelectorType::Toolbar, ToolbarDockState::None, false, ToolbarDockState::DockedLeft, false},
        {ToolSelectorType::RadialMenuAndToolbar, ToolbarDockState::DockedTop, false, ToolbarDockState::DockedTop, true},
        {ToolSelectorType::Toolbar, ToolbarDockState::None, true, ToolbarDockState::None, false},
        {ToolSelectorType::Toolbar, ToolbarDockState::Dragging, false, ToolbarDockState::Dragging, false},
    };
    for (const auto& c : cases) {
        const auto n = Normalise(c.state, c.selector, c.dragging, ToolbarDockState::DockedLeft);
        EXPECT_EQ(n.State, c.expected) << static_cast<int>(c.selector) << " " << static_cast<int>(c.state);
        EXPECT_EQ(n.IsDocked, c.docked) << static_cast<int>(c.selector) << " " << static_cast<int>(c.state);
    }

    MakeHost();
    // The same rule seen through a live host: the bar shows for both selectors that include the
    // toolbar and hides for the radial menu alone.
    ui->SetActiveToolSelector(ToolSelectorType::Toolbar);
    EXPECT_TRUE(host->IsToolbarVisible());
    ui->SetActiveToolSelector(ToolSelectorType::RadialMenu);
    EXPECT_FALSE(host->IsToolbarVisible());
    ui->SetActiveToolSelector(ToolSelectorType::RadialMenuAndToolbar);
    EXPECT_TRUE(host->IsToolbarVisible());
}

TEST_F(ToolbarHostViewModelTest, TheUtilityToggleDocksAnOverlaidBarAndFloatingUtilitiesDismissIt)
{
    chrome->SetUtilityDisplayLocation(UtilityFeaturesDisplayLocation::UtilityBar);
    chrome->SetUtilityBarState(ChromeItemVisualState::Dismissed);
    // A bar that becomes available is docked.
    MakeHost();
    EXPECT_TRUE(host->IsUtilityBarAvailable());
    EXPECT_TRUE(host->IsUtilityBarVisible());
    // Overlaid is visible but not docked, so the first toggle docks the bar instead of closing it.
    // Only a docked bar is dismissed by a toggle.
    chrome->SetUtilityBarState(ChromeItemVisualState::Overlayed);
    EXPECT_FALSE(host->IsUtilityBarDocked());
    host->ToggleUtilityBarCommand.Execute(QVariant());
    EXPECT_EQ(chrome->UtilityBarState(), ChromeItemVisualState::Docked);
    EXPECT_TRUE(host->IsUtilityBarVisible());
    host->ToggleUtilityBarCommand.Execute(QVariant());
    EXPECT_EQ(chrome->UtilityBarState(), ChromeItemVisualState::Dismissed);
    EXPECT_FALSE(host->IsUtilityBarVisible());
    // Docks the bar once more, so that the dismissal checked after the move to floating overlays
    // is a real change and not a leftover.
    host->ToggleUtilityBarCommand.Execute(QVariant());

    chrome->SetUtilityDisplayLocation(UtilityFeaturesDisplayLocation::FloatingOverlays);
    EXPECT_FALSE(host->IsUtilityBarAvailable());
    EXPECT_EQ(chrome->UtilityBarState(), ChromeItemVisualState::Dismissed);
    EXPECT_FALSE(host->IsUtilityBarVisible());
    // The dismissal is stored as well, so the settings agree with what the chrome shows.
    EXPECT_EQ(settings->Get(Keys::LastSessionChromeUtilityBarIsDocked), std::optional<bool>(false));
}

TEST_F(ToolbarHostViewModelTest, MissingInputsAreNamed)
{
    using Ex = ::Kestrova::Shared::Diagnostics::ArgumentNullException;
    EXPECT_THROW(ToolbarHostViewModel(nullptr, chrome, settings, uiThread, nullptr, toolbar), Ex);
    EXPECT_THROW(ToolbarHostViewModel(ui, nullptr, settings, uiThread, nullptr, toolbar), Ex);
    EXPECT_THROW(ToolbarHostViewModel(ui, chrome, nullptr, uiThread, nullptr, toolbar), Ex);
    EXPECT_THROW(ToolbarHostViewModel(ui, chrome, settings, uiThread, nullptr, nullptr), Ex);
    // Drop targets are recognised by their item names. A name that matches none leaves the bar in
    // the Dragging state, so renaming a target in the view would break docking there.
    EXPECT_EQ(DockStateOfDropTarget(QStringLiteral("_DockedTopToolbarDropTarget")), ToolbarDockState::DockedTop);
    EXPECT_EQ(DockStateOfDropTarget(QStringLiteral("_FloatingLeftToolbarDropTarget")), ToolbarDockState::FloatingLeft);
    EXPECT_EQ(DockStateOfDropTarget(QStringLiteral("somewhere else")), ToolbarDockState::Dragging);
}

TEST_F(ToolbarHostViewModelTest, TheTipHangsFromTheStripsSideWithinItsMargins)
{
    // Slot (in the view), content 200 x 100, view 600 high.
    const struct
    {
        ToolbarDockState state;
        bool horizontal;
        QRectF slot;
        QMarginsF margin;
        const char* side;
    } cases[] = {
        {ToolbarDockState::DockedTop, true, {200, 0, 40, 40}, {120, 9, 10, 0}, "top"},
        {ToolbarDockState::FloatingTop, true, {200, 0, 40, 40}, {120, 9, 10, 0}, "top"},
        {ToolbarDockState::DockedBottom, true, {0, 560, 40, 40}, {10, 0, 10, 9}, "bottom"},
        // No upper limit along a horizontal strip.
        {ToolbarDockState::DockedBottom, true, {5000, 560, 40, 40}, {4920, 0, 10, 9}, "bottom"},
        {ToolbarDockState::DockedLeft, false, {0, 200, 40, 40}, {9, 170, 0, 10}, "left"},
        {ToolbarDockState::FloatingLeft, false, {0, 0, 40, 40}, {9, 10, 0, 10}, "left"},
        {ToolbarDockState::DockedRight, false, {0, 560, 40, 40}, {0, 490, 9, 10}, "right"},
        {ToolbarDockState::FloatingRight, false, {0, 200, 40, 40}, {0, 170, 9, 10}, "right"},
    };
    for (const auto& c : cases) {
        const auto placed = ToolbarTipLayout::Place(c.state, c.horizontal, c.slot, QSizeF(200, 100), 600);
        EXPECT_EQ(placed.Margin, c.margin) << static_cast<int>(c.state) << " at " << c.slot.x() << "," << c.slot.y();
        EXPECT_EQ(placed.ArrowSide, QLatin1String(c.side)) << static_cast<int>(c.state);
    }
}

TEST_F(ToolbarHostViewModelTest, ATipInAViewShorterThanItsContentWasHeldAtTheTopMargin)
{
    // The bottom limit comes last: 80 - 100 - 10 puts the balloon above the
    // view's top rather than off its bottom.
    const auto placed =
        ToolbarTipLayout::Place(ToolbarDockState::DockedRight, false, QRectF(0, 0, 40, 40), QSizeF(200, 100), 80);
    // The centred position is 20 - 50 = -30. The minimum lifts it to 10, and the bottom limit,
    // applied afterwards, brings it back to -30; with the two limits swapped the result would be
    // 10.
    EXPECT_EQ(placed.Margin, QMarginsF(0, -30, 9, 10));
}

} // namespace toolbar_host_view_model_test
