/*
 * Drives the left side bar's view model over a window of fakes and checks what it does to the
 * shared chrome state, the stored settings and the window facade. A test sets the reveal strategy,
 * has the bar built, acts through a command or by writing the shared state, and then reads the
 * results. Part of the bar's work is queued on the UI-thread fake, so RunPosted comes between an
 * act and the checks that depend on that work. Tests that need an untouched start for each table
 * row build their own window instead of using the fixture's.
 */
#include "Views/Workspace/Chrome/LeftSideBarFakes.h"

#include "Kv.DataModel/AppData/AppModelEnumExtensions.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include "KvTesting/RecordingLoggingService.h"

#include <algorithm>
#include <set>

#include <gtest/gtest.h>

namespace Kestrova::Views::Workspace::Chrome {
namespace left_side_bar_view_model_test {

namespace {

using namespace Testing;
using Enumerations::ChromeItemVisualState;
using Enumerations::ChromeRevealStrategy;
using Enumerations::LeftSideMenuType;
using Icon = LeftSideBarViewModel::IconSymbol;
namespace Keys = AppData::Settings::Keys;

// GoogleTest makes a new fixture for each test, so the window, its settings and its use counts
// start afresh, and a test may leave them in any state.
class LeftSideBarViewModelTest : public ::testing::Test
{
protected:
    // The strategy is set before the bar is built, so the bar meets it during construction.
    // RunPosted then drains what construction queued; without it, that work would run in the
    // middle of the test's first act and blur what caused what.
    std::shared_ptr<LeftSideBarViewModel> Make(ChromeRevealStrategy strategy)
    {
        w.SetStrategy(strategy);
        auto bar = w.MakeBar();
        w.UIThread->RunPosted();
        return bar;
    }
    AppData::Chrome::AppChromeState& Chrome() { return *w.Chrome; }
    // Reads the stored pin, not the bar's present state. The two can differ: in a standard system
    // the bar can be docked while this stays false.
    bool PinSetting() { return w.Settings->Get(Keys::IsLeftSideBarDockedInCompactSystem); }

    SideBarWindow w;
};

TEST_F(LeftSideBarViewModelTest, ShowingOrHidingASideMenuFollowsTheStrategy)
{
    // The first three fields describe the start, the last three what one press of the search
    // command must leave behind. SameType matters when MenuVisible is true: the open menu is then
    // Search, otherwise Pages.
    struct Case
    {
        ChromeRevealStrategy Strategy;
        bool MenuVisible;
        bool SameType;
        LeftSideMenuType Type;
        ChromeItemVisualState Menu;
        ChromeItemVisualState Bar;
    };
    constexpr auto C = ChromeRevealStrategy::Compact;
    constexpr auto S = ChromeRevealStrategy::Standard_Toggle;
    constexpr auto Over = ChromeItemVisualState::Overlayed;
    constexpr auto Gone = ChromeItemVisualState::Dismissed;
    constexpr auto Dock = ChromeItemVisualState::Docked;
    const Case cases[] = {
        {C, false, false, LeftSideMenuType::Search, Over, Gone},
        // A second press on the open menu docks the bar and closes the menu.
        {C, true, true, LeftSideMenuType::None, Gone, Dock},
        {C, true, false, LeftSideMenuType::Search, Over, Gone},
        {S, false, false, LeftSideMenuType::Search, Over, Gone},
        {S, true, true, LeftSideMenuType::Search, Over, Gone},
        {S, true, false, LeftSideMenuType::Search, Over, Gone},
    };
    // Each row gets its own window, because a press leaves a menu type and a bar state behind that
    // would alter the start of the next row.
    for (const auto& c : cases) {
        SideBarWindow window;
        window.SetStrategy(c.Strategy);
        auto bar = window.MakeBar();
        auto& chrome = *window.Chrome;
        // The type is written before the state: a menu shown while the type is None makes the bar
        // pick Documents by itself, which would add a step the row does not describe.
        if (c.MenuVisible) {
            chrome.SetLeftSideMenuType(c.SameType ? LeftSideMenuType::Search : LeftSideMenuType::Pages);
            chrome.SetLeftSideMenuState(Over);
        }
        // Counting starts after the arrangement above, so its two writes are not included. The
        // subscription handle stays in scope until the row's checks are done.
        int changes = 0;
        auto counting = chrome.PropertyChanged.Subscribe([&changes](const QString&) { ++changes; });
        bar->ShowSearchCommand().Execute({});
        window.UIThread->RunPosted();
        SCOPED_TRACE(testing::Message() << "compact " << (c.Strategy == C) << " visible " << c.MenuVisible << " same " << c.SameType);
        EXPECT_EQ(chrome.LeftSideMenuType(), c.Type);
        EXPECT_EQ(chrome.LeftSideMenuState(), c.Menu);
        EXPECT_EQ(chrome.LeftSideBarState(), c.Bar);
        // Selection follows the menu type, not its visibility. In the second row the press sets
        // the type to None, so the search button is no longer selected.
        EXPECT_EQ(bar->IsSelectedMenuSearch(), c.Type == LeftSideMenuType::Search);
        // This row ends exactly as it began, with Search overlaid and the bar dismissed. The state
        // checks alone could not tell an ignored press from a close followed by a reopen; the
        // count can.
        if (c.Strategy == S && c.MenuVisible && c.SameType) {
            EXPECT_EQ(changes, 0) << "a second press on the selected menu changes nothing";
        }
        // Rows with a visible menu are left out because there the test itself put the menu up by
        // writing the state. Here the command opened it, so the command must also have started the
        // wait.
        if (!c.MenuVisible) {
            EXPECT_TRUE(window.LightDismiss->Awaiting) << "a menu over the content waits for a light dismiss";
        }
    }
}

TEST_F(LeftSideBarViewModelTest, AnUndockedCompactBarKeepsItsMenuTypeAndAShownMenuWithoutOnePicksDocuments)
{
    auto bar = Make(ChromeRevealStrategy::Compact);
    // Everything below is about an undocked bar, so a docked start would make the later checks
    // meaningless and ends the test here.
    ASSERT_FALSE(bar->IsDocked());
    bar->ShowBookmarksCommand().Execute({});
    ASSERT_EQ(Chrome().LeftSideMenuState(), ChromeItemVisualState::Overlayed);
    // A light dismiss closes the menu but leaves its type, so state and type have to be read
    // separately: Dismissed together with Bookmarks is a valid pair.
    w.LightDismiss->DoLightDismiss();
    EXPECT_EQ(Chrome().LeftSideMenuState(), ChromeItemVisualState::Dismissed);
    EXPECT_EQ(Chrome().LeftSideMenuType(), LeftSideMenuType::Bookmarks) << "kept for the next reveal";
    EXPECT_TRUE(bar->IsSelectedMenuBookmarks());

    // The type is cleared while the menu is closed, which gives the odd case of a menu shown with
    // no type. No RunPosted follows, so the bar must choose Documents within the state change
    // itself.
    Chrome().SetLeftSideMenuType(LeftSideMenuType::None);
    Chrome().SetLeftSideMenuState(ChromeItemVisualState::Overlayed);
    EXPECT_EQ(Chrome().LeftSideMenuType(), LeftSideMenuType::Documents);
    EXPECT_TRUE(bar->IsSelectedMenuDocuments());
}

TEST_F(LeftSideBarViewModelTest, TheDashboardDocksAnUndockedCompactBarUntilItClosesAndLeavesADockedOneDocked)
{
    // Unpinned, the bar goes Dismissed, Docked, Dismissed and the setting stays false. Pinned, it
    // is Docked at all three points and the setting stays true.
    for (const bool pinned : {false, true}) {
        SideBarWindow window;
        // The pin is stored before the bar exists, so the bar's first state has to come from the
        // setting.
        window.Settings->Set(Keys::IsLeftSideBarDockedInCompactSystem, pinned);
        window.SetStrategy(ChromeRevealStrategy::Compact);
        auto bar = window.MakeBar();
        auto& chrome = *window.Chrome;
        ASSERT_EQ(chrome.LeftSideBarState(), pinned ? ChromeItemVisualState::Docked : ChromeItemVisualState::Dismissed);
        window.Workspace->SetDashboard(true);
        window.UIThread->RunPosted();
        EXPECT_EQ(chrome.LeftSideBarState(), ChromeItemVisualState::Docked);
        // Checked while the dashboard is still open, since a pin written now and taken back on
        // closing would escape the check at the end.
        EXPECT_EQ(window.Settings->Get(Keys::IsLeftSideBarDockedInCompactSystem), pinned)
            << "the dashboard's own dock is not the user's pin";
        window.Workspace->SetDashboard(false);
        window.UIThread->RunPosted();
        EXPECT_EQ(chrome.LeftSideBarState(), pinned ? ChromeItemVisualState::Docked : ChromeItemVisualState::Dismissed);
        EXPECT_EQ(window.Settings->Get(Keys::IsLeftSideBarDockedInCompactSystem), pinned);
    }
}

TEST_F(LeftSideBarViewModelTest, PinningActsOnlyInTheCompactSystemAndNeverOnAnOverlaidBar)
{
    auto bar = Make(ChromeRevealStrategy::Standard_Toggle);
    // The bar is docked by hand so that a command that wrongly acted here would have something to
    // undo and would show in the state as well as in the setting.
    Chrome().SetLeftSideBarState(ChromeItemVisualState::Docked);
    bar->ContextMenuPinUnpinCommand().Execute({});
    EXPECT_FALSE(PinSetting()) << "no pin in a standard system";
    EXPECT_EQ(Chrome().LeftSideBarState(), ChromeItemVisualState::Docked);

    // The same bar moves to the compact system while docked and unpinned, so the first press has
    // to pin it and the second to unpin it.
    w.SetStrategy(ChromeRevealStrategy::Compact);
    bar->ContextMenuPinUnpinCommand().Execute({});
    w.UIThread->RunPosted();
    EXPECT_TRUE(PinSetting());
    EXPECT_TRUE(bar->IsDocked());
    EXPECT_EQ(Chrome().LeftSideBarState(), ChromeItemVisualState::Docked);
    EXPECT_TRUE(bar->IsLeftSideBarPinVisible());
    EXPECT_EQ(bar->PinUnpinIcon(), Icon::UnPin);

    // Unpinning from the context menu leaves the bar overlaid, not hidden. The bar's own pin, at
    // the end of this test, sends a docked bar straight to Dismissed.
    bar->ContextMenuPinUnpinCommand().Execute({});
    w.UIThread->RunPosted();
    EXPECT_FALSE(PinSetting());
    EXPECT_EQ(Chrome().LeftSideBarState(), ChromeItemVisualState::Overlayed);
    EXPECT_EQ(bar->PinUnpinIcon(), Icon::Pin);

    // The bar's own pin leaves an overlaid bar alone.
    int changes = 0;
    auto counting = Chrome().PropertyChanged.Subscribe([&changes](const QString&) { ++changes; });
    bar->BarPinCommand().Execute({});
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(Chrome().LeftSideBarState(), ChromeItemVisualState::Overlayed);
    // Replacing the handle ends the subscription, so the intended changes below no longer reach
    // the counter.
    counting = {};
    // The pin is written straight to the settings here, and the bar has to follow it from
    // Overlayed to Docked. That brings it out of the overlay, where its own pin does nothing, and
    // makes the next press count.
    w.Settings->Set(Keys::IsLeftSideBarDockedInCompactSystem, true);
    w.UIThread->RunPosted();
    ASSERT_EQ(Chrome().LeftSideBarState(), ChromeItemVisualState::Docked);
    bar->BarPinCommand().Execute({});
    w.UIThread->RunPosted();
    EXPECT_FALSE(PinSetting());
    EXPECT_FALSE(bar->IsDocked());
    EXPECT_EQ(Chrome().LeftSideBarState(), ChromeItemVisualState::Dismissed);
}

TEST_F(LeftSideBarViewModelTest, TheTickFollowsTheStrategyChosenFromTheContextMenu)
{
    auto bar = Make(ChromeRevealStrategy::Standard_Toggle);
    struct Case
    {
        // A pointer to the member function that returns the command, so one loop can run three
        // different commands on the same bar.
        LeftSideBarViewModel::Command& (LeftSideBarViewModel::*Command)();
        Icon Toggle, Cycle, Compact;
        bool Standard;
    };
    // The order of the rows matters, because one bar goes through all of them. It starts in the
    // toggle strategy, so the toggle row comes last; placed first, it could pass with a command
    // that did nothing.
    const Case cases[] = {
        {&LeftSideBarViewModel::ContextMenuStandardSystemCycleCommand, Icon::None, Icon::Accept, Icon::None, true},
        {&LeftSideBarViewModel::ContextMenuCompactSystemCommand, Icon::None, Icon::None, Icon::Accept, false},
        {&LeftSideBarViewModel::ContextMenuStandardSystemToggleCommand, Icon::Accept, Icon::None, Icon::None, true},
    };
    for (const auto& c : cases) {
        ((*bar).*c.Command)().Execute({});
        w.UIThread->RunPosted();
        // All three icons are checked in each row, since moving the tick also means clearing the
        // old one: one icon is Accept and the other two are None.
        EXPECT_EQ(bar->StandardSystemToggleIcon(), c.Toggle);
        EXPECT_EQ(bar->StandardSystemCycleIcon(), c.Cycle);
        EXPECT_EQ(bar->CompactSystemIcon(), c.Compact);
        EXPECT_EQ(bar->IsStandardSystem(), c.Standard);
        EXPECT_EQ(bar->IsCompactSystem(), !c.Standard);
    }
}

TEST_F(LeftSideBarViewModelTest, TheReadOnlyNoticeOpensAtOnceOnAShownBarAndAfterTheDelayOnAHiddenOne)
{
    auto bar = Make(ChromeRevealStrategy::Compact);
    int shown = 0;
    bar->DoShowReadOnlyFlyout = [&shown] { ++shown; };
    std::vector<std::chrono::milliseconds> waits;
    std::shared_ptr<TaskCompletionSource<void>> pending;
    // Replaces the bar's delay with a task the test completes by hand. No real time passes, the
    // requested length is kept in waits, and the moment between asking and opening can be examined
    // for as long as needed.
    bar->SetDelay([&](std::chrono::milliseconds delay) {
        waits.push_back(delay);
        pending = std::make_shared<TaskCompletionSource<void>>();
        return pending->Task();
    });

    // With the bar already on screen there is nothing to wait for: the flyout opens, the task is
    // complete and the delay is not asked for.
    Chrome().SetLeftSideBarState(ChromeItemVisualState::Docked);
    auto atOnce = bar->ShowIsReadOnlyPopup();
    w.UIThread->RunPosted();
    EXPECT_TRUE(atOnce.IsCompleted());
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(waits.empty());

    // From a hidden bar the request first overlays the bar, then waits 50 ms, then opens the
    // flyout. The count therefore stays at 1 until the pending task is completed, and then becomes
    // 2.
    Chrome().SetLeftSideBarState(ChromeItemVisualState::Dismissed);
    auto later = bar->ShowIsReadOnlyPopup();
    w.UIThread->RunPosted();
    EXPECT_EQ(Chrome().LeftSideBarState(), ChromeItemVisualState::Overlayed);
    ASSERT_EQ(waits.size(), 1u);
    EXPECT_EQ(waits[0], std::chrono::milliseconds(50));
    EXPECT_EQ(shown, 1) << "not before the bar has come out";
    pending->TrySetResult();
    w.UIThread->RunPosted();
    EXPECT_EQ(shown, 2);
    EXPECT_TRUE(later.IsCompleted());
}

TEST_F(LeftSideBarViewModelTest, EachFlyoutIsReportedWithTheLastOpenedFlyout)
{
    auto bar = Make(ChromeRevealStrategy::Standard_Toggle);
    QObject learningHub;
    bar->SetActiveFlyoutBase(&learningHub);
    bar->SetIsLearningHubOpen(true);
    // Closing is reported as well, which gives the single false in the expected list. The flyouts
    // opened after it stay open, so each adds one true.
    bar->SetIsLearningHubOpen(false);
    bar->SetIsContextMenuFlyoutOpen(true);
    bar->SetIsUploadAndShareOpen(true);
    bar->SetIsReadOnlyFlyoutOpen(true);
    using Services::FlyoutLocation;
    const QList<std::pair<bool, FlyoutLocation>> expected = {
        {true, FlyoutLocation::LeftSideBar}, {false, FlyoutLocation::LeftSideBar}, {true, FlyoutLocation::LeftSideBar},
        {true, FlyoutLocation::LeftSideBar}, {true, FlyoutLocation::LeftSideBar}};
    EXPECT_EQ(w.Flyouts->Calls, expected);
}

TEST_F(LeftSideBarViewModelTest, WithoutADocumentNothingCanBeSavedOrExported)
{
    auto bar = Make(ChromeRevealStrategy::Standard_Toggle);
    EXPECT_FALSE(bar->IsActiveDocumentOnline());
    EXPECT_FALSE(bar->IsLocalFileWithUnsavedChanges());
    EXPECT_FALSE(bar->IsAvailableDocumentActions());
    EXPECT_EQ(bar->DocumentCountDisplay(), QStringLiteral("0"));
    // The action item exists even with no document; emptiness shows in its null host, so it is the
    // host that has to be tested.
    ASSERT_NE(bar->ActiveDocumentActionViewItem(), nullptr);
    EXPECT_EQ(bar->ActiveDocumentActionViewItem()->DocumentHost(), nullptr);
    EXPECT_FALSE(bar->SaveDiskDocumentHostCommand().CanExecute({}));
    EXPECT_FALSE(bar->ExportCloudDocumentHostCommand().CanExecute({})) << "no host to export";

    // A local host with changes saves; a cloud host exports.
    auto local = w.AddHost(QStringLiteral("Local.pdf"));
    // The page count comes from the host's model, which is attached before the host is displayed,
    // so the bar finds the 4 when it takes up the host.
    auto pages = std::make_shared<Services::FakeDisplayedPages>();
    pages->SetPageCount(4);
    local->SetModel(pages);
    w.Display->SetDocumentHost(local);
    w.UIThread->RunPosted();
    // The change is marked after the host has been taken up, so saving can become available just
    // by the bar noticing a change on the host it already shows.
    local->SetUnsaved(true);
    w.UIThread->RunPosted();
    EXPECT_EQ(bar->DocumentCountDisplay(), QStringLiteral("1"));
    EXPECT_EQ(bar->ActiveDocumentPageCount(), 4);
    EXPECT_TRUE(bar->SaveDiskDocumentHostCommand().CanExecute({}));
    bar->SaveDiskDocumentHostCommand().Execute({});
    EXPECT_TRUE(w.Calls.contains(QStringLiteral("DoSaveDocumentHost")));
    EXPECT_FALSE(bar->ExportCloudDocumentHostCommand().CanExecute({}));
    // The same host becomes a cloud host by getting an id, without being displayed again. Export
    // goes from refused to allowed on that change alone.
    local->SetCloudId(QStringLiteral("c1"));
    w.UIThread->RunPosted();
    EXPECT_TRUE(bar->IsActiveDocumentOnline());
    EXPECT_TRUE(bar->ExportCloudDocumentHostCommand().CanExecute({}));

    // The host going away leaves the item and the count as they were.
    w.Display->SetDocumentHost(nullptr);
    w.UIThread->RunPosted();
    EXPECT_EQ(bar->ActiveDocumentActionViewItem()->DocumentHost(), local);
    EXPECT_EQ(bar->ActiveDocumentPageCount(), 4);
}

TEST_F(LeftSideBarViewModelTest, StandardStrategyChangesOfTheBarLeaveTheCompactPinAlone)
{
    // The pin starts as true so that a wrong write would be seen: dismissing the bar is what
    // clears the pin in the compact system.
    w.Settings->Set(Keys::IsLeftSideBarDockedInCompactSystem, true);
    auto bar = Make(ChromeRevealStrategy::Standard_Toggle);
    // Dismissed comes twice, once after Overlayed and once after Docked, because leaving the
    // docked state is the step that unpins in the compact system.
    for (const auto state : {ChromeItemVisualState::Overlayed, ChromeItemVisualState::Dismissed, ChromeItemVisualState::Docked,
                             ChromeItemVisualState::Dismissed}) {
        Chrome().SetLeftSideBarState(state);
        w.UIThread->RunPosted();
        EXPECT_TRUE(PinSetting());
    }
    // In the compact system the bar's state is the pin.
    w.SetStrategy(ChromeRevealStrategy::Compact);
    Chrome().SetLeftSideBarState(ChromeItemVisualState::Docked);
    Chrome().SetLeftSideBarState(ChromeItemVisualState::Dismissed);
    w.UIThread->RunPosted();
    EXPECT_FALSE(PinSetting());
}

TEST_F(LeftSideBarViewModelTest, AStateOutsideTheThreeIsAnErrorThatIsLoggedWhereItIsRaised)
{
    using Shared::Diagnostics::Logging::Logger;
    // The helper throws when called directly with 7, which is none of Overlayed, Dismissed and
    // Docked. The second half shows that the same value written to the chrome state does not throw
    // out of the setter but ends up in the log.
    EXPECT_THROW(AppData::AppModelEnumExtensions::IsChromeItemVisible(static_cast<ChromeItemVisualState>(7)),
                 Shared::Diagnostics::ArgumentOutOfRangeException);
    auto bar = Make(ChromeRevealStrategy::Compact);
    auto log = std::make_shared<Shared::Diagnostics::Logging::Testing::RecordingLoggingService>();
    // The logger is shared by the whole process, so the recorder is attached around the one call
    // and detached before its entries are read. Left attached, it would go on collecting from
    // later tests.
    Logger::Attach(log);
    EXPECT_NO_THROW(Chrome().SetLeftSideMenuState(static_cast<ChromeItemVisualState>(7)));
    Logger::Detach(log);
    const bool logged = std::any_of(log->Entries.begin(), log->Entries.end(),
                                    [](const auto& entry) { return entry.IsError && entry.Line().contains(QStringLiteral("Unhandled state")); });
    EXPECT_TRUE(logged);
}

TEST_F(LeftSideBarViewModelTest, FullScreenFollowsEveryChangeAndARefusalOrFailureEndsWindowed)
{
    auto bar = Make(ChromeRevealStrategy::Standard_Toggle);
    // Read before the act, because the checks compare a difference and not an absolute count.
    const int before = w.Settings->GetUseCountByName(QStringLiteral("FullScreenMode"));
    // The toggle turns on as soon as the request is made, before the window has answered. Until
    // Answer is called the request is pending, and a refusal then takes the toggle back.
    bar->ToggleFullScreenCommand().Execute({});
    w.UIThread->RunPosted();
    ASSERT_EQ(w.BarFacade->Attempts, std::vector<int>{5});
    EXPECT_TRUE(bar->IsFullScreenMode());
    // Meanwhile the window's own notification does not decide.
    w.BarFacade->FullScreen.UpdateValue(false);
    EXPECT_TRUE(bar->IsFullScreenMode());
    w.BarFacade->Answer(false);
    w.UIThread->RunPosted();
    EXPECT_FALSE(bar->IsFullScreenMode());
    EXPECT_EQ(w.Settings->GetUseCountByName(QStringLiteral("FullScreenMode")), before + 1) << "a refusal still counts";

    // The window entering on its own is mirrored, and the entry asked again
    // of a window already in it.
    w.BarFacade->FullScreen.UpdateValue(true);
    EXPECT_TRUE(bar->IsFullScreenMode());
    // The second attempt comes from mirroring the window, not from a command. It too has to be
    // answered before the window's own change to false is followed again below.
    EXPECT_EQ(w.BarFacade->Attempts.size(), 2u);
    w.BarFacade->Answer(true);
    w.UIThread->RunPosted();
    EXPECT_TRUE(bar->IsFullScreenMode());
    // Read at this point rather than at the start, so that the check measures this one exit and
    // not those made earlier.
    const int exits = w.BarFacade->Exits;
    w.BarFacade->FullScreen.UpdateValue(false);
    w.UIThread->RunPosted();
    EXPECT_FALSE(bar->IsFullScreenMode());
    EXPECT_EQ(w.BarFacade->Exits, exits + 1) << "and leaving it, the exit";

    w.BarFacade->Fails = true;
    bar->ToggleFullScreenCommand().Execute({});
    w.UIThread->RunPosted();
    EXPECT_FALSE(bar->IsFullScreenMode()) << "a failing window leaves the toggle off";
}

TEST_F(LeftSideBarViewModelTest, TouchToAnnotateCountsOnlyWhenTurnedOn)
{
    auto bar = Make(ChromeRevealStrategy::Standard_Toggle);
    // Turning on adds one and turning off adds none, so two presses end at before + 1, not before
    // + 2.
    const int before = w.Settings->GetUseCountByName(QStringLiteral("TouchToAnnotation"));
    bar->ToggleAnnotatingWithTouchCommand().Execute({});
    w.UIThread->RunPosted();
    EXPECT_TRUE(bar->IsAnnotatingWithTouchActive());
    bar->ToggleAnnotatingWithTouchCommand().Execute({});
    w.UIThread->RunPosted();
    EXPECT_FALSE(bar->IsAnnotatingWithTouchActive());
    EXPECT_EQ(w.Settings->GetUseCountByName(QStringLiteral("TouchToAnnotation")), before + 1);

    EXPECT_FALSE(bar->IsReleaseNoteAvailable());
    w.Notes->SetNotes(3);
    w.UIThread->RunPosted();
    EXPECT_TRUE(bar->IsReleaseNoteAvailable());
    EXPECT_EQ(bar->NumberOfAvailableReleaseNotes(), QStringLiteral("3"));
}

TEST_F(LeftSideBarViewModelTest, AMissingDependencyIsNamedInTheBarsOwnOrder)
{
    // In the order they are checked: each row leaves out its own and every
    // later one, and its own is the one named.
    const std::pair<int, const char*> rows[] = {
        {0, "operatingSystemInfo"}, {2, "windowFacade"},   {4, "workspaceService"}, {1, "chromeLightDismissService"},
        {3, "flyoutManager"},       {5, "newWindowService"}, {6, "uiThreadService"}, {7, "appModelApp"},
        {8, "appModelUI"},          {9, "appModelChrome"},  {10, "appSettings"},    {11, "appCloudState"},
        {14, "kestrovaAccount"},    {12, "appModelWindow"}, {13, "appModelFeatureFlags"}, {15, "documentHostDisplay"},
        {16, "originalActions"},    {17, "documentActionViewItemFactory"}};
    // The number in a row is the argument's position in the constructor call, while the rows stand
    // in the order of checking. In the third row 0 and 2 are kept and 4, 1, 3 and the rest are
    // missing: workspaceService must be named, although argument 1 is null too.
    for (size_t row = 0; row < std::size(rows); ++row) {
        std::set<int> missing;
        for (size_t later = row; later < std::size(rows); ++later)
            missing.insert(rows[later].first);
        const char* name = rows[row].second;
        // Gives back the value, or an empty one of the same type when its index is missing: a null
        // pointer for the services, an empty function for the factory.
        auto keep = [&missing](int index, auto value) { return missing.contains(index) ? decltype(value)() : value; };
        // Spelled as the factory type, not auto: keep has to create an empty value of that type,
        // and a lambda with a capture cannot be default constructed.
        LeftSideBarViewModel::DocumentActionViewItemFactory actions = [this](HostPtr host, auto operations) {
            return w.MakeActionItem(std::move(host), std::move(operations));
        };
        try {
            LeftSideBarViewModel bar(keep(0, std::shared_ptr<Services::IOperatingSystemInfo>(w.Connection)),
                                     keep(1, std::shared_ptr<Services::IManagedLightDismissService>(w.LightDismiss)),
                                     keep(2, std::shared_ptr<Services::WindowManagement::IApplicationWindowFacade>(w.BarFacade)),
                                     keep(3, std::shared_ptr<Services::IFlyoutManager>(w.Flyouts)),
                                     keep(4, std::shared_ptr<Services::IWorkspaceService>(w.Workspace)),
                                     keep(5, std::shared_ptr<Services::WindowManagement::INewWindowService>(w.NewWindows)),
                                     keep(6, std::shared_ptr<Services::IUIThreadService>(w.UIThread)),
                                     keep(7, std::shared_ptr<AppData::IAppModelApp>(w.Notes)), keep(8, w.UI), keep(9, w.Chrome),
                                     keep(10, w.Settings), keep(11, std::shared_ptr<AppData::User::IAppCloudState>(w.Cloud)),
                                     keep(12, w.Window), keep(13, std::shared_ptr<AppData::IAppModelFeatureFlags>(w.Flags)),
                                     keep(14, w.User), keep(15, w.Display), keep(16, w.Operations), keep(17, actions), nullptr);
            ADD_FAILURE() << "built without " << name;
        } catch (const Shared::Diagnostics::ArgumentNullException& e) {
            EXPECT_EQ(e.ParamName(), QString::fromLatin1(name));
        }
    }
}

} // namespace
} // namespace left_side_bar_view_model_test
} // namespace Kestrova::Views::Workspace::Chrome
