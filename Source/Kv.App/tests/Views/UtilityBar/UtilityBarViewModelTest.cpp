/*
 * These tests run the utility bar's view model without any view, over the rig's shared state. They
 * change the chrome, the UI model, the document or the raised events and check what the bar
 * reports, and they also go the other way, from the bar's commands and setters to that state. The
 * table tests build a new rig for each row, so rows don't depend on their order.
 */
#include "Views/UtilityBar/UtilityBarFakes.h"

#include "AppStrings.h"
#include "Kv.Shared.Services/Localization/Localizer.h"

#include <gtest/gtest.h>

namespace Kestrova::Views::UtilityBar {
namespace utility_bar_view_model_test {

namespace {

using Testing::UtilityBarRig;
using Enumerations::ChromeItemVisualState;
using Enumerations::UtilityFeaturesDisplayLocation;
using Shared::Canvas::Model::UI::State::EditMode;

TEST(UtilityBarViewModelTest, ThePageIndicatorsEditModeAndTheCanvassFollowEachOther)
{
    // ByTap chooses the direction under test: true sets the mode on the bar and leaves CanvasMode
    // unused, false sets CanvasMode on the UI model. Editing and EndMode are what the bar and the
    // UI model must hold afterwards.
    struct Case
    {
        const char* What;
        UtilityFeaturesDisplayLocation Location;
        bool ByTap;
        EditMode CanvasMode;
        bool Editing;
        EditMode EndMode;
    };
    // The two sides are linked only while the utilities are on the bar. A tap there turns None
    // into PageIndicator, but the same tap while floating leaves the bar out of edit mode and the
    // canvas at None. ZoomLevel on the bar shows that a mode other than PageIndicator doesn't
    // switch the input on.
    const Case cases[] = {
        {"a tap on the bar", UtilityFeaturesDisplayLocation::UtilityBar, true, EditMode::None, true, EditMode::PageIndicator},
        {"a tap while floating", UtilityFeaturesDisplayLocation::FloatingOverlays, true, EditMode::None, false, EditMode::None},
        {"the key on the bar", UtilityFeaturesDisplayLocation::UtilityBar, false, EditMode::PageIndicator, true,
         EditMode::PageIndicator},
        // Floating, the canvas's own mode is left to the floating overlays.
        {"the key while floating", UtilityFeaturesDisplayLocation::FloatingOverlays, false, EditMode::PageIndicator, false,
         EditMode::PageIndicator},
        {"another mode on the bar", UtilityFeaturesDisplayLocation::UtilityBar, false, EditMode::ZoomLevel, false,
         EditMode::ZoomLevel},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        UtilityBarRig rig;
        // Set before the bar is made, so the bar starts out in the location the row names.
        rig.Chrome->SetUtilityDisplayLocation(c.Location);
        auto bar = rig.MakeBar();
        EXPECT_FALSE(bar->IsEditModePageIndicator());
        if (c.ByTap)
            bar->SetIsEditModePageIndicator(true);
        else
            rig.UI->SetActiveEditMode(c.CanvasMode);
        EXPECT_EQ(bar->IsEditModePageIndicator(), c.Editing);
        EXPECT_EQ(rig.UI->ActiveEditMode(), c.EndMode);
    }
    // Leaving the input's edit mode ends the canvas's.
    UtilityBarRig rig;
    rig.Chrome->SetUtilityDisplayLocation(UtilityFeaturesDisplayLocation::UtilityBar);
    auto bar = rig.MakeBar();
    bar->SetIsEditModePageIndicator(true);
    bar->SetIsEditModePageIndicator(false);
    EXPECT_EQ(rig.UI->ActiveEditMode(), EditMode::None);
}

TEST(UtilityBarViewModelTest, TheSeparatorsFollowTheTitleBarAndTheDrawer)
{
    // The last three fields are expected values. The toggle is there when the title bar isn't
    // docked, the undo and redo separator when the toggle is there or the drawer is open, and the
    // full screen separator when both hold. Docked with an open drawer therefore gives false,
    // true, false.
    struct Case
    {
        ChromeItemVisualState TitleBar;
        bool Drawer;
        bool Toggle, UndoRedo, FullScreen;
    };
    const Case cases[] = {
        {ChromeItemVisualState::Docked, false, false, false, false},
        {ChromeItemVisualState::Docked, true, false, true, false},
        {ChromeItemVisualState::Dismissed, false, true, true, false},
        {ChromeItemVisualState::Dismissed, true, true, true, true},
        {ChromeItemVisualState::Overlayed, false, true, true, false},
        {ChromeItemVisualState::Overlayed, true, true, true, true},
    };
    for (const auto& c : cases) {
        UtilityBarRig rig;
        auto bar = rig.MakeBar();
        // Changed after the bar was made, so the bar has to follow the chrome and can't pass on
        // what it read at the start.
        rig.Chrome->SetTitleBarState(c.TitleBar);
        (c.Drawer ? bar->ExpandDrawerCommand() : bar->CollapseDrawerCommand()).Execute({});
        SCOPED_TRACE(testing::Message() << "title bar " << static_cast<int>(c.TitleBar) << " drawer " << c.Drawer);
        EXPECT_EQ(bar->IsDrawerOpen(), c.Drawer);
        EXPECT_EQ(bar->IsFullScreenToggleAvailable(), c.Toggle);
        EXPECT_EQ(bar->IsUndoRedoSeparatorVisible(), c.UndoRedo);
        EXPECT_EQ(bar->IsFullScreenToggleSeparatorVisible(), c.FullScreen);
    }
}

TEST(UtilityBarViewModelTest, ThePageCountRebuildsItsText)
{
    // Loaded before the bar is made, because its first page count text is checked too.
    Kestrova::Testing::UseAppStrings();
    UtilityBarRig rig;
    auto bar = rig.MakeBar();
    using Shared::Services::Localization::Localizer;
    // Pins the real wording first. The later checks compare two look-ups of the same key, which
    // would also agree if the key found no text.
    EXPECT_EQ(Localizer::LocalizeByKeyOrDefaultRaw(QStringLiteral("OfPageCountText"), 5), QStringLiteral("of 5"));
    // No document is shown yet, so the text is the one for a count of 0.
    EXPECT_EQ(bar->OfPageCountText(), Localizer::LocalizeByKeyOrDefaultRaw(QStringLiteral("OfPageCountText"), 0));
    rig.ShowPages(5);
    EXPECT_EQ(rig.Operations->PageCount(), 5);
    EXPECT_EQ(bar->OfPageCountText(), Localizer::LocalizeByKeyOrDefaultRaw(QStringLiteral("OfPageCountText"), 5));
    // Shows that the text depends on the count, without which the check above would prove no
    // rebuild.
    EXPECT_NE(bar->OfPageCountText(), Localizer::LocalizeByKeyOrDefaultRaw(QStringLiteral("OfPageCountText"), 0));
}

TEST(UtilityBarViewModelTest, EachRefreshReQueriesOnlyItsOwnCommands)
{
    UtilityBarRig rig;
    auto bar = rig.MakeBar();
    QStringList requeried;
    // Declared after the list the handlers write to, so the connections are destroyed before it.
    std::vector<Shared::Types::Framework::EventConnection> connections;
    // The history command belongs to neither refresh raised below. It is here to show that a
    // refresh leaves other commands alone.
    const std::pair<const char*, Shared::Foundation::RelayCommand<>*> commands[] = {
        {"undo", &bar->UndoCommand()}, {"redo", &bar->RedoCommand()}, {"previous", &bar->PagePreviousCommand()},
        {"next", &bar->PageNextCommand()}, {"back", &bar->HistoryBackCommand()}};
    for (const auto& [name, command] : commands)
        connections.push_back(command->CanExecuteChanged.Subscribe([&requeried, name] { requeried << QString::fromLatin1(name); }));
    rig.Operations->RefreshUndoRedo.Raise(rig.Operations.get());
    // The whole list is compared, so a command that was asked twice, or one too many, fails the
    // test as well as a missing one.
    EXPECT_EQ(requeried, (QStringList{QStringLiteral("undo"), QStringLiteral("redo")}));
    requeried.clear();
    rig.Operations->RefreshPageNavigation.Raise(rig.Operations.get());
    EXPECT_EQ(requeried, (QStringList{QStringLiteral("previous"), QStringLiteral("next")}));

    // The commands run the workspace's operations as they stood.
    EXPECT_FALSE(bar->UndoCommand().CanExecute({}));
    // No refresh is raised after this change: CanExecute asks the operation again at each call, so
    // the new answer shows at once.
    rig.UndoAllowed = true;
    EXPECT_TRUE(bar->UndoCommand().CanExecute({}));
    bar->UndoCommand().Execute({});
    bar->ShowPageManagerCommand().Execute({});
    // Only the two executed operations are in the list. The CanExecute calls above left no trace,
    // because the rig's CanUndo answers without noting itself.
    EXPECT_EQ(rig.Calls, (QStringList{QStringLiteral("DoUndo"), QStringLiteral("DoShowPageManager")}));
    // The starting value is read and not assumed, so the test holds whichever way snapping is set
    // by default.
    const bool snapping = bar->IsSnappingEnabled();
    bar->ToggleSnappingCommand().Execute({});
    EXPECT_EQ(bar->IsSnappingEnabled(), !snapping);
    EXPECT_EQ(rig.UI->IsSnappingEnabled(), !snapping);
    bar->FloatUtilitiesCommand().Execute({});
    // The command moves the utilities by writing the chrome state that the bar itself was built
    // on.
    EXPECT_EQ(rig.Chrome->UtilityDisplayLocation(), UtilityFeaturesDisplayLocation::FloatingOverlays);
}

} // namespace
} // namespace utility_bar_view_model_test
} // namespace Kestrova::Views::UtilityBar
