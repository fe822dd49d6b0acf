// The chrome's rules as tables: defaults, cycling, the last session,
// proximity show and auto dismiss.
#include "Views/Workspace/ChromeFakes.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"

#include "KvTesting/RecordingLoggingService.h"

#include <gtest/gtest.h>

#include <thread>

namespace Kestrova::Views::Workspace::Testing {
namespace chrome_state_machine_test {

namespace {

using namespace std::chrono_literals;
using Enumerations::LeftSideMenuType;
using Enumerations::SystemAppIconVisualState;
using Enumerations::ToolbarDockState;
using Shared::Diagnostics::Logging::Testing::LoggerFixture;
using S = Enumerations::ChromeRevealStrategy;
using V = Enumerations::ChromeItemVisualState;
namespace Keys = AppData::Settings::Keys;

// The three visual states in the order the tables write them: title bar, left side bar, left side
// menu. The defaulted equality lets one `EXPECT_EQ` compare them together.
struct Items
{
    V Title;
    V Left;
    V Menu;
    bool operator==(const Items&) const = default;
};

// GoogleTest finds this by argument-dependent lookup and prints the numeric states in a failure
// instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Items& items)
{
    return out << "(" << static_cast<int>(items.Title) << ", " << static_cast<int>(items.Left) << ", "
               << static_cast<int>(items.Menu) << ")";
}

Items Of(const AppData::Chrome::AppChromeState& chrome)
{
    return {chrome.TitleBarState(), chrome.LeftSideBarState(), chrome.LeftSideMenuState()};
}

// These are three separate writes, not one change, so the machine can react between them with a
// mix of old and new states. Callers that need a quiet start must set up the host and the holds
// with that in mind.
void Set(AppData::Chrome::AppChromeState& chrome, Items items)
{
    chrome.SetTitleBarState(items.Title);
    chrome.SetLeftSideBarState(items.Left);
    chrome.SetLeftSideMenuState(items.Menu);
}

// The length of `AfterEachCycle` decides how many times the test cycles; entry 0 is the state
// after the first cycle, not the default state before it.
struct CycleCase
{
    const char* Name;
    S Strategy;
    std::vector<Items> AfterEachCycle;
};

class ChromeCycling : public ::testing::TestWithParam<CycleCase>
{};

TEST_P(ChromeCycling, FromTheDefaultState)
{
    const auto& c = GetParam();
    ChromeRig rig;
    rig.SetStrategy(c.Strategy);
    // Cycling starts from the defaults of the strategy, so the strategy has to be set before this
    // call.
    rig.Machine.SetInitialChromeState();
    for (std::size_t i = 0; i < c.AfterEachCycle.size(); ++i) {
        rig.Machine.CycleChromeItemState();
        EXPECT_EQ(Of(*rig.Chrome), c.AfterEachCycle[i]) << "cycle " << i + 1;
    }
}

// The last row of a strategy shows where its round ends. With "Cycle", the first call hides
// everything, the second docks the title bar alone and the third adds the side bar. "Compact"
// overlays the side bar and menu together on its second call and leaves the title bar dismissed.
INSTANTIATE_TEST_SUITE_P(
    Strategies, ChromeCycling,
    ::testing::Values(
        CycleCase{"Toggle", S::Standard_Toggle,
                  {{V::Dismissed, V::Dismissed, V::Dismissed}, {V::Docked, V::Docked, V::Dismissed}}},
        CycleCase{"Cycle", S::Standard_CycleFirstTopAddLeftThenNone,
                  {{V::Dismissed, V::Dismissed, V::Dismissed},
                   {V::Docked, V::Dismissed, V::Dismissed},
                   {V::Docked, V::Docked, V::Dismissed}}},
        CycleCase{"Compact", S::Compact,
                  {{V::Dismissed, V::Dismissed, V::Dismissed}, {V::Dismissed, V::Overlayed, V::Overlayed}}}),
    [](const auto& info) { return std::string(info.param.Name); });

// Follows the compact side bar through two light dismisses: the first hides the overlaid menu that
// the defaults bring, the second hides the bar and menu that a cycle brought back.
TEST(ChromeStateMachine, CompactDefaultsAndALightDismissAfterACycle)
{
    ChromeRig rig;
    rig.SetStrategy(S::Compact);
    rig.Settings->Set(Keys::IsLeftSideBarDockedInCompactSystem, true);
    rig.Machine.SetInitialChromeState();
    EXPECT_EQ(Of(*rig.Chrome), (Items{V::Dismissed, V::Docked, V::Overlayed}));
    EXPECT_EQ(rig.Chrome->LeftSideMenuType(), LeftSideMenuType::Documents);
    EXPECT_EQ(rig.Chrome->SystemAppIconState(), SystemAppIconVisualState::AlignedWithLeftSideBar);
    EXPECT_TRUE(rig.Chrome->IsProximityHoldLeftSideBar());
    // With no docking stored from a last session, the initial state resets this setting even
    // though it was true just before.
    EXPECT_FALSE(rig.Settings->Get(Keys::IsLeftSideBarDockedInCompactSystem));
    rig.Host.Dismiss();
    EXPECT_EQ(rig.Chrome->LeftSideMenuState(), V::Dismissed);

    // The side bar is put away by hand so that the next cycle starts with nothing visible and has
    // to reveal the bar and the menu.
    rig.Chrome->SetLeftSideBarState(V::Dismissed);
    rig.Machine.CycleChromeItemState();
    EXPECT_EQ(Of(*rig.Chrome), (Items{V::Dismissed, V::Overlayed, V::Overlayed}));
    EXPECT_TRUE(rig.Host.Awaiting);
    // Raised again so that the last check means something: the dismiss itself must clear it, as it
    // would otherwise still be false from the initial state.
    rig.Settings->Set(Keys::IsLeftSideBarDockedInCompactSystem, true);
    rig.Host.Dismiss();
    EXPECT_EQ(Of(*rig.Chrome), (Items{V::Dismissed, V::Dismissed, V::Dismissed}));
    EXPECT_FALSE(rig.Chrome->IsProximityHoldLeftSideBar());
    EXPECT_FALSE(rig.Settings->Get(Keys::IsLeftSideBarDockedInCompactSystem));
}

// One pointer move: the chrome before it, the surroundings that shape the regions, and the states
// and region flags expected after it.
struct ProximityCase
{
    const char* Name;
    S Strategy;
    Items Start;
    // The toolbar's place changes the size of the regions. At (300, 10) the pointer is inside the
    // 25 high title region under a floating toolbar, but outside the 8 high one when the toolbar
    // is docked at the top.
    ToolbarDockState Toolbar;
    // When true, a stretch of the left edge reveals nothing. In the fake window, 800 high, (2,
    // 400) falls in that stretch while (2, 470) lies below it and reveals the side bar.
    bool VoidAllowed;
    QPointF Pointer;
    Items Expected;
    // The region flags tell where the pointer is, not what is visible. In "ToggleRevealsBoth" both
    // bars appear, yet just the title flag is set, because (300, 10) is far from the left edge.
    bool InTitleRegion;
    bool InLeftRegion;
};

class ProximityShow : public ::testing::TestWithParam<ProximityCase>
{};

TEST_P(ProximityShow, RevealsAndHidesByTheRegions)
{
    const auto& c = GetParam();
    ChromeRig rig;
    rig.SetStrategy(c.Strategy);
    rig.Chrome->SetIsProximityShowAvailable(true);
    rig.Chrome->SetIsProximityShowVoidAllowedLeftSideBar(c.VoidAllowed);
    // The start states are written directly, without `SetInitialChromeState`, so neither defaults
    // nor a stored last session can alter them.
    Set(*rig.Chrome, c.Start);
    rig.Host.Toolbar = c.Toolbar;
    rig.Machine.OnPointerMoved(c.Pointer);
    EXPECT_EQ(Of(*rig.Chrome), c.Expected);
    EXPECT_EQ(rig.Chrome->IsPointerInsideProximityShowRegionTitleBar(), c.InTitleRegion);
    EXPECT_EQ(rig.Chrome->IsPointerInsideProximityShowRegionLeftSideBar(), c.InLeftRegion);
}

constexpr Items AllDismissed{V::Dismissed, V::Dismissed, V::Dismissed};
constexpr auto Cycle = S::Standard_CycleFirstTopAddLeftThenNone;
constexpr auto Floating = ToolbarDockState::FloatingTop;

// Many rows sit on a boundary, in pairs where it matters. Beside a toolbar docked left, x = 3
// reveals the side bar and x = 4 does not. An overlaid title bar stays at y = 100 and hides at y =
// 101, so the region that keeps a bar is larger than the 25 high one that reveals it. The title
// region begins right of x = 100, but the corner at (5, 5) still reveals both bars. When a limit
// changes, move both rows of its pair.
INSTANTIATE_TEST_SUITE_P(
    Regions, ProximityShow,
    ::testing::Values(
        ProximityCase{"CornerRevealsBoth", Cycle, AllDismissed, Floating, false, {5, 5},
                      {V::Overlayed, V::Overlayed, V::Dismissed}, true, true},
        ProximityCase{"TitleRegionIs25High", Cycle, AllDismissed, Floating, false, {300, 10},
                      {V::Overlayed, V::Dismissed, V::Dismissed}, true, false},
        ProximityCase{"TitleRegionIs8HighBelowADockedToolbar", Cycle, AllDismissed, ToolbarDockState::DockedTop,
                      false, {300, 10}, AllDismissed, false, false},
        ProximityCase{"InsideThe8HighRegion", Cycle, AllDismissed, ToolbarDockState::DockedTop, false, {300, 7},
                      {V::Overlayed, V::Dismissed, V::Dismissed}, true, false},
        ProximityCase{"TitleRegionStartsRightOf100", Cycle, AllDismissed, Floating, false, {100, 10}, AllDismissed,
                      false, false},
        ProximityCase{"LeftEdgeIs3WideBesideADockedToolbar", Cycle, AllDismissed, ToolbarDockState::DockedLeft,
                      false, {3, 300}, {V::Dismissed, V::Overlayed, V::Dismissed}, false, true},
        ProximityCase{"OutsideThe3WideEdge", Cycle, AllDismissed, ToolbarDockState::DockedLeft, false, {4, 300},
                      AllDismissed, false, false},
        ProximityCase{"LeftEdgeIs18BesideAFloatingLeftToolbar", Cycle, AllDismissed, ToolbarDockState::FloatingLeft,
                      false, {18, 300}, {V::Dismissed, V::Overlayed, V::Dismissed}, false, true},
        ProximityCase{"LeftEdgeIs24Otherwise", Cycle, AllDismissed, Floating, false, {24, 300},
                      {V::Dismissed, V::Overlayed, V::Dismissed}, false, true},
        ProximityCase{"TheVoidDoesNotReveal", Cycle, AllDismissed, Floating, true, {2, 400}, AllDismissed, false,
                      false},
        ProximityCase{"BelowTheVoidReveals", Cycle, AllDismissed, Floating, true, {2, 470},
                      {V::Dismissed, V::Overlayed, V::Dismissed}, false, true},
        ProximityCase{"OverlaidTitleStaysAt100", Cycle, {V::Overlayed, V::Dismissed, V::Dismissed}, Floating, false,
                      {300, 100}, {V::Overlayed, V::Dismissed, V::Dismissed}, true, false},
        ProximityCase{"OverlaidTitleHidesBelow100", Cycle, {V::Overlayed, V::Dismissed, V::Dismissed}, Floating,
                      false, {300, 101}, AllDismissed, false, false},
        ProximityCase{"DockedTitleRegionIs44High", Cycle, {V::Docked, V::Docked, V::Dismissed}, Floating, false,
                      {300, 43}, {V::Docked, V::Docked, V::Dismissed}, true, false},
        ProximityCase{"OverlaidLeftHidesRightOf100", Cycle, {V::Docked, V::Overlayed, V::Dismissed}, Floating, false,
                      {101, 300}, {V::Docked, V::Dismissed, V::Dismissed}, false, false},
        ProximityCase{"CompactNeverRevealsTheTitle", S::Compact, AllDismissed, Floating, false, {300, 5},
                      AllDismissed, false, false},
        ProximityCase{"CompactRevealsBarAndMenu", S::Compact, AllDismissed, Floating, false, {10, 300},
                      {V::Dismissed, V::Overlayed, V::Overlayed}, false, true},
        ProximityCase{"ToggleRevealsBoth", S::Standard_Toggle, AllDismissed, Floating, false, {300, 10},
                      {V::Overlayed, V::Overlayed, V::Dismissed}, true, false}),
    [](const auto& info) { return std::string(info.param.Name); });

// A modal view outranks both the holds and the pointer: (20, 20) is near enough to the top and
// left edges to keep overlaid bars, and both holds are set, yet everything is dismissed and the
// holds are released.
TEST(ChromeStateMachine, AModalViewHidesOverlaidChromeAndReleasesTheHolds)
{
    ChromeRig rig;
    rig.SetStrategy(Cycle);
    rig.Chrome->SetIsProximityShowAvailable(true);
    Set(*rig.Chrome, {V::Overlayed, V::Overlayed, V::Overlayed});
    rig.Chrome->SetIsProximityHoldTitleBar(true);
    rig.Chrome->SetIsProximityHoldLeftSideBar(true);
    rig.Host.Modal = true;
    rig.Machine.OnPointerMoved({20, 20});
    EXPECT_EQ(Of(*rig.Chrome), AllDismissed);
    EXPECT_FALSE(rig.Chrome->IsProximityHoldTitleBar());
    EXPECT_FALSE(rig.Chrome->IsProximityHoldLeftSideBar());
}

// A hold set by a control reveals a dismissed title bar without any pointer move, and sets the
// proximity hold along with it. Ending that hold hands the decision back to the pointer.
TEST(ChromeStateMachine, AHeldItemStaysAndHoldsEndingShowAtThePointer)
{
    ChromeRig rig;
    rig.SetStrategy(Cycle);
    rig.Chrome->SetIsProximityShowAvailable(true);
    Set(*rig.Chrome, AllDismissed);
    // The test never calls `OnPointerMoved`, so this is the one place the machine can learn a
    // position from. It must be far from the top edge, as the default (0, 0) would lie in the
    // corner.
    rig.Host.Pointer = {600, 600};
    rig.Chrome->SetIsUIElementHoldTitleBar(true);
    EXPECT_EQ(rig.Chrome->TitleBarState(), V::Overlayed) << "a control in use holds the title bar";
    EXPECT_TRUE(rig.Chrome->IsProximityHoldTitleBar());
    rig.Chrome->SetIsUIElementHoldTitleBar(false);
    EXPECT_EQ(rig.Chrome->TitleBarState(), V::Dismissed) << "then the pointer far below hides it";
}

// A strategy written while the dashboard is active is remembered, not applied: the title bar stays
// docked until the close is reported.
TEST(ChromeStateMachine, AStrategyChangeDuringTheDashboardAppliesWhenItCloses)
{
    ChromeRig rig;
    rig.Machine.SetInitialChromeState();
    rig.Host.Dashboard = true;
    rig.SetStrategy(S::Compact);
    EXPECT_TRUE(rig.Machine.IsStrategyChangePending());
    EXPECT_EQ(rig.Chrome->TitleBarState(), V::Docked);
    // The host value has to change before `OnDashboardClosed`, so that the machine no longer finds
    // the dashboard active when it applies the pending strategy.
    rig.Host.Dashboard = false;
    rig.Machine.OnDashboardClosed();
    EXPECT_EQ(Of(*rig.Chrome), (Items{V::Dismissed, V::Docked, V::Overlayed}));
    // The name spells out the three states: title bar none, side bar docked, menu overlaid, then
    // the suffix of the compact strategy.
    EXPECT_EQ(rig.Host.Last.Chrome, "TopNoneLeftDockMenuOver_Compact");
    EXPECT_FALSE(rig.Machine.IsStrategyChangePending());

    rig.SetStrategy(Cycle);
    EXPECT_EQ(Of(*rig.Chrome), (Items{V::Docked, V::Docked, V::Dismissed})) << "outside the dashboard at once";
}

// Two rigs over one settings object act as two runs of the program. What the first records while
// tracking is what the second starts from.
TEST(ChromeStateMachine, RestartRestoresDockedItemsAndOverlaidOnesComeBackDismissed)
{
    ChromeRig first;
    first.SetStrategy(Cycle);
    first.Machine.SetInitialChromeState();
    // Tracking has to be on before the changes below, since they are meant to reach the stored
    // last session.
    EXPECT_TRUE(first.Machine.IsTrackingLastSession());
    first.Chrome->SetLeftSideMenuType(LeftSideMenuType::Bookmarks);
    first.Chrome->SetLeftSideMenuState(V::Docked);
    first.Chrome->SetTitleBarState(V::Overlayed);

    // The settings still point at files in the first rig's folder. Being declared later, this rig
    // is destroyed first, so the folder outlives its use.
    ChromeRig second(first.Settings);
    second.Machine.SetInitialChromeState();
    // The session stores whether an item was docked, so the overlaid title bar returns as
    // dismissed. The side bar is still docked from the defaults, and the menu was docked above.
    EXPECT_EQ(Of(*second.Chrome), (Items{V::Dismissed, V::Docked, V::Docked}));
    EXPECT_EQ(second.Chrome->LeftSideMenuType(), LeftSideMenuType::Bookmarks);
    EXPECT_EQ(second.Chrome->SystemAppIconState(), SystemAppIconVisualState::AlignedWithLeftSideBar);
}

// The same stored values mean something else under the compact strategy: a docked title bar is
// ignored, and a docked side bar turns into the compact docking setting.
TEST(ChromeStateMachine, CompactRestoresTheSideBarsDockingAsItsSettingAndAReleasedHoldHidesTheMenu)
{
    ChromeRig rig;
    rig.SetStrategy(S::Compact);
    // The stored flags are optional, which keeps "nothing stored yet" apart from a stored false.
    rig.Settings->Set(Keys::LastSessionChromeTitleBarIsDocked, std::optional<bool>(true));
    rig.Settings->Set(Keys::LastSessionChromeLeftSideBarIsDocked, std::optional<bool>(true));
    rig.Machine.SetInitialChromeState();
    EXPECT_EQ(rig.Chrome->TitleBarState(), V::Dismissed) << "the compact system keeps its title bar away";
    // Without a stored docking the initial state leaves this setting false, so a true here comes
    // from the last session value above.
    EXPECT_TRUE(rig.Settings->Get(Keys::IsLeftSideBarDockedInCompactSystem));
    EXPECT_EQ(rig.Chrome->LeftSideMenuState(), V::Overlayed);

    // The overlaid menu depends on the side bar's hold; releasing the hold is enough to hide it,
    // with no pointer move or light dismiss.
    rig.Chrome->SetIsProximityHoldLeftSideBar(false);
    EXPECT_EQ(rig.Chrome->LeftSideMenuState(), V::Dismissed);
}

// A stored menu type is a plain number that may not fit the current types. An unusable or absent
// one falls back to a type that depends on the strategy.
TEST(ChromeStateMachine, StoredMenuTypesFromOtherVersionsAreMappedOnLoad)
{
    struct Case {
        std::optional<int32_t> stored;
        S strategy;
        LeftSideMenuType expected;
    };
    // 7 is accepted and gives the search menu. 99 and an empty value both end at pages under the
    // standard strategy, while -3 under the compact one ends at documents.
    for (const Case& c : {Case{7, Cycle, LeftSideMenuType::Search}, Case{99, Cycle, LeftSideMenuType::Pages},
                          Case{-3, S::Compact, LeftSideMenuType::Documents},
                          Case{std::nullopt, Cycle, LeftSideMenuType::Pages}}) {
        ChromeRig rig;
        rig.SetStrategy(c.strategy);
        // The menu is stored as docked so that each round also shows that a replaced type does not
        // cost the menu its docking.
        rig.Settings->Set(Keys::LastSessionChromeLeftSideMenuIsDocked, std::optional<bool>(true));
        rig.Settings->Set(Keys::LastSessionChromeMenuType, c.stored);
        rig.Machine.SetInitialChromeState();
        EXPECT_EQ(rig.Chrome->LeftSideMenuType(), c.expected) << c.stored.value_or(-100);
        EXPECT_EQ(rig.Chrome->LeftSideMenuState(), V::Docked);
    }
}

// Auto dismiss first turns the docked bars into overlaid ones, waits 350 ms of virtual time, then
// hides those the pointer is not resting in.
TEST(ChromeStateMachine, AutoDismissHoldsABarThePointerRestsIn)
{
    ChromeRig rig;
    rig.SetStrategy(Cycle);
    // The setting has to be on before the first render, because that call decides whether auto
    // dismiss starts.
    rig.Settings->Set(Keys::IsAutoDismiss2Available, true);
    rig.Chrome->SetIsProximityShowAvailable(true);
    rig.Machine.SetInitialChromeState();
    rig.Machine.OnFirstRender(1, 1);
    EXPECT_TRUE(rig.Machine.IsAutoDismissInProgress());
    EXPECT_EQ(Of(*rig.Chrome), (Items{V::Overlayed, V::Overlayed, V::Dismissed})) << "overlaid, to slide away";

    // The move changes nothing yet, but it decides the outcome: (300, 20) is within the title
    // bar's region and far from the left edge, so after the delay the title bar is held and the
    // side bar goes.
    rig.Machine.OnPointerMoved({300, 20});
    EXPECT_EQ(Of(*rig.Chrome), (Items{V::Overlayed, V::Overlayed, V::Dismissed})) << "no change while it runs";
    // Asks again while the first run is still waiting. A second wait would show up in the pending
    // count checked below.
    rig.Machine.DoAutoDismissAfterDelay();
    // 349 ms and then 1 ms pin the delay from both sides: still running just before 350 ms,
    // finished exactly at it.
    rig.Time->Advance(349ms);
    EXPECT_TRUE(rig.Machine.IsAutoDismissInProgress());
    rig.Time->Advance(1ms);
    EXPECT_FALSE(rig.Machine.IsAutoDismissInProgress());
    EXPECT_EQ(Of(*rig.Chrome), (Items{V::Overlayed, V::Dismissed, V::Dismissed}));
    EXPECT_TRUE(rig.Chrome->IsProximityHoldTitleBar());
    EXPECT_DOUBLE_EQ(rig.Host.SpeedRatio, 0.3);
    EXPECT_EQ(rig.Time->PendingCount(), 0u) << "the second request was dropped";

    // The slower ratio of 0.3 belongs to the auto dismiss alone; the next change of chrome states
    // puts the normal speed back.
    rig.Machine.OnChromeStatesChanging();
    EXPECT_DOUBLE_EQ(rig.Host.SpeedRatio, 1.0);
}

// Checks the two conditions one at a time: first visible bars without the setting, then the
// setting without anything visible.
TEST(ChromeStateMachine, AutoDismissNeedsItsSettingAndVisibleItems)
{
    ChromeRig rig;
    rig.Machine.SetInitialChromeState();
    rig.Machine.OnFirstRender(1, 1);
    EXPECT_FALSE(rig.Machine.IsAutoDismissInProgress());
    rig.Settings->Set(Keys::IsAutoDismiss2Available, true);
    // The defaults leave bars visible, so they are dismissed here to make the missing items the
    // sole reason for not starting.
    Set(*rig.Chrome, AllDismissed);
    rig.Machine.OnFirstRender(1, 1);
    EXPECT_FALSE(rig.Machine.IsAutoDismissInProgress());
}

class ChromeLogging : public LoggerFixture
{};

// The first argument is logged as the document's active page and the second as the page number
// compared with it. Different numbers give one warning; equal ones give none, so the count stays
// at one after the second render.
TEST_F(ChromeLogging, AFirstRenderOnAnotherPageWarnsThatTheIndicatorIsOutOfSync)
{
    // The sink is attached before the rig is built, so a stray entry logged during construction
    // would also break the count of one.
    auto sink = AttachSink();
    ChromeRig rig;
    rig.Machine.OnFirstRender(3, 4);
    ASSERT_EQ(sink->Entries.size(), 1u);
    EXPECT_EQ(sink->Entries[0].Message, "Page Indicator out of sync with active page number");
    EXPECT_TRUE(sink->Entries[0].Line().contains("ActiveDocumentActivePageNumber:3"));
    EXPECT_TRUE(sink->Entries[0].Line().contains("ActivePageNumber:4"));
    rig.Machine.OnFirstRender(4, 4);
    EXPECT_EQ(sink->Entries.size(), 1u);
}

// An unknown state must raise an exception rather than pass as one of the known ones, both in the
// static mapping and on the path that a pointer position takes.
TEST(ChromeStateMachine, AnUndefinedItemStateIsUnhandled)
{
    const auto undefined = static_cast<V>(7);
    // Caught by hand because the parameter name and message are checked too, which `EXPECT_THROW`
    // alone would not allow.
    try {
        ChromeStateMachine::AppIconStateFor(undefined, V::Docked);
        FAIL() << "no exception";
    } catch (const Shared::Diagnostics::ArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.ParamName(), "state");
        EXPECT_TRUE(e.Message().contains("Unhandled state"));
    }
    ChromeRig rig;
    // Storing the undefined state does not throw; the exception is expected later, when the
    // features that depend on the pointer read it.
    rig.Chrome->SetLeftSideMenuState(undefined);
    EXPECT_THROW(rig.Machine.ApplyChromeNonProximityShowDependentFeaturesByPointerPosition({1, 1}),
                 Shared::Diagnostics::ArgumentOutOfRangeException);
}

// The three names follow different suffix rules, so a row gives all of them in full instead of
// building them from parts.
TEST(ChromeStateMachine, VisualStateNamesCarryTheStrategysSuffixes)
{
    struct Case {
        S strategy;
        SystemAppIconVisualState icon;
        Items items;
        const char* appIcon;
        const char* chrome;
        const char* expander;
    };
    const auto top = SystemAppIconVisualState::AlignedWithTitleBar;
    const auto left = SystemAppIconVisualState::AlignedWithLeftSideBar;
    // With the toggle strategy the chrome name carries `_Toggle` while the bars are docked, and
    // the expander name carries it when everything is dismissed. The compact icon shows the finer
    // split: `_CompactBoth` with the side bar docked and the menu overlaid, no suffix once the
    // menu is dismissed, and `_Compact` when the icon itself is dismissed.
    for (const Case& c : {
             Case{S::Standard_Toggle, top, {V::Docked, V::Docked, V::Overlayed}, "AppIconAlignedTop",
                  "TopDockLeftDockMenuOver_Toggle", "TopDockLeftDockMenuOver"},
             Case{S::Standard_Toggle, SystemAppIconVisualState::Dismissed, AllDismissed, "AppIconDismissed",
                  "TopNoneLeftNoneMenuNone", "TopNoneLeftNoneMenuNone_Toggle"},
             Case{Cycle, top, {V::Overlayed, V::Overlayed, V::Docked}, "AppIconAlignedTop", "TopOverLeftOverMenuDock",
                  "TopOverLeftOverMenuDock"},
             Case{S::Compact, left, {V::Dismissed, V::Docked, V::Overlayed}, "AppIconAlignedLeft_CompactBoth",
                  "TopNoneLeftDockMenuOver_Compact", "TopNoneLeftDockMenuOver_Compact"},
             Case{S::Compact, left, {V::Dismissed, V::Docked, V::Dismissed}, "AppIconAlignedLeft",
                  "TopNoneLeftDockMenuNone_Compact", "TopNoneLeftDockMenuNone_Compact"},
             Case{S::Compact, SystemAppIconVisualState::Dismissed, AllDismissed, "AppIconDismissed_Compact",
                  "TopNoneLeftNoneMenuNone", "TopNoneLeftNoneMenuNone_Compact"},
         }) {
        const auto names = ChromeStateMachine::VisualStateNames(c.strategy, c.icon, c.items.Title, c.items.Left,
                                                                c.items.Menu);
        EXPECT_EQ(names.AppIcon, c.appIcon);
        EXPECT_EQ(names.Chrome, c.chrome);
        EXPECT_EQ(names.Expander, c.expander);
        if (!c.appIcon[0])
            continue;
        // A correct spelling is not enough: the name must also be in the published list of states.
        EXPECT_TRUE(ChromeStateMachine::AppIconStateNames().contains(names.AppIcon));
        EXPECT_TRUE(ChromeStateMachine::ChromeStateNames().contains(names.Chrome)) << c.chrome;
        EXPECT_TRUE(ChromeStateMachine::ExpanderStateNames().contains(names.Expander)) << c.expander;
    }
    EXPECT_EQ(ChromeStateMachine::ChromeStateNames().size(), 42);
    // `removeDuplicates` edits the list and returns how many entries it removed, so it runs on a
    // copy, and 0 proves that the 42 names are distinct.
    QStringList names = ChromeStateMachine::ChromeStateNames();
    EXPECT_EQ(names.removeDuplicates(), 0);
}

// Tries 3 strategies with 27 combinations of states. The filter keeps 21 for each standard
// strategy and 9 for the compact one, so 51 names are looked up.
TEST(ChromeStateMachine, EveryReachableNameIsAStateOfTheMarkup)
{
    const V all[] = {V::Dismissed, V::Docked, V::Overlayed};
    for (const S strategy : {S::Standard_Toggle, Cycle, S::Compact})
        for (const V t : all)
            for (const V l : all)
                for (const V m : all) {
                    // The icon state is derived from the title and side bar states, as an
                    // arbitrary one could form a combination that does not belong together. This
                    // runs before the filter, so skipped combinations must still produce names
                    // without throwing.
                    const auto names = ChromeStateMachine::VisualStateNames(
                        strategy, ChromeStateMachine::AppIconStateFor(t, l), t, l, m);
                    // The compact system never shows the title bar; the
                    // standard ones dock the side bar only under a docked one.
                    if (strategy == S::Compact ? t != V::Dismissed : (l == V::Docked && t != V::Docked))
                        continue;
                    EXPECT_TRUE(ChromeStateMachine::ChromeStateNames().contains(names.Chrome))
                        << names.Chrome.toStdString();
                }
}

// Pointer moves arrive in large numbers, so a move with no effect must neither announce a property
// nor set the view's states again.
TEST(ChromeStateMachine, APointerMoveThatChangesNothingWritesNothing)
{
    ChromeRig rig;
    rig.SetStrategy(Cycle);
    rig.Chrome->SetIsProximityShowAvailable(true);
    rig.Machine.SetInitialChromeState();
    // One move beforehand settles the region flags and holds; the counting starts after it. The
    // ten moves that follow, from x = 500 to 509 at y = 500, stay far from every edge region.
    rig.Machine.OnPointerMoved({500, 500});
    int raised = 0;
    auto connection = rig.Chrome->PropertyChanged.Subscribe([&raised](const QString&) { ++raised; });
    const int states = rig.Host.StateChanges;
    for (int i = 0; i < 10; ++i)
        rig.Machine.OnPointerMoved({500.0 + i, 500.0});
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(rig.Host.StateChanges, states);
}

// Another part may write a chrome state on a pool thread; the view's
// states are set on the window's thread all the same.
TEST(ChromeStateMachine, AStateWrittenOffTheUIThreadIsShownOnTheUIThread)
{
    ChromeRig rig;
    rig.SetStrategy(Cycle);
    rig.Machine.SetInitialChromeState();
    const int states = rig.Host.StateChanges;

    // Joining before the checks means the queue is complete and no longer written to, so it can be
    // read below without the lock.
    std::thread([&rig] { rig.Chrome->SetTitleBarState(V::Dismissed); }).join();
    // Nothing may have reached the host yet; the change is waiting in the queue.
    EXPECT_EQ(rig.Host.StateChanges, states);
    // Stops the test here if nothing was queued, as the loop below would then do nothing.
    ASSERT_FALSE(rig.Posted.empty());
    // Work that posts more work from here runs at once, because this is the rig's own thread, so
    // the queue does not grow while it is being walked.
    for (auto& work : rig.Posted)
        work();

    // Exactly one change of states is expected, so a single write must not be shown twice.
    EXPECT_EQ(rig.Host.StateChanges, states + 1);
    EXPECT_EQ(rig.Host.LastThread, QThread::currentThread());
    EXPECT_EQ(rig.Host.Last.Chrome, QStringLiteral("TopNoneLeftDockMenuNone"));
}

} // namespace

} // namespace chrome_state_machine_test
} // namespace Kestrova::Views::Workspace::Testing
