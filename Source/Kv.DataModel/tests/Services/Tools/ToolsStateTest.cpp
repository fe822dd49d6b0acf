/*
 * These tests pin down the rules for keeping tool lists and describing toolbar states. The fixture
 * builds a fresh state over settings files in a temporary folder, and the tests change the lists
 * through the state and the pressure option through the shared settings object. Results are read
 * back as tool types, counts or object identity, so order and sharing are both covered. The plain
 * tests at the end need no fixture: one records property names as they are announced, the other
 * walks a table of expected answers.
 */
#include "Kv.DataModel/Services/Tools/ToolsState.h"

#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/Services/Tools/DefaultTools.h"
#include "Kv.DataModel/Services/Tools/ToolbarExtensions.h"
#include "Kv.DataModel/Services/Tools/ToolbarState.h"

#include "Kv.Shared.Diagnostics/InvalidOperationException.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace Kestrova::Services::Tools {
namespace tools_state_test {

namespace {

using AppData::Settings::AppSettings;
using Shared::Canvas::Tools::Model::KvPdfToolType;
using Shared::Canvas::Tools::Model::PenType;
using Shared::Diagnostics::InvalidOperationException;

class ToolsStateTest : public ::testing::Test
{
protected:
    // Declaration order matters here: the settings take their paths from this folder, and the
    // state takes the settings. Destruction runs in reverse, so the folder is removed only after
    // the fixture's state and its settings pointer are gone.
    QTemporaryDir dir;
    std::shared_ptr<AppSettings> settings = std::make_shared<AppSettings>(
        dir.filePath(QStringLiteral("local/settings.json")), dir.filePath(QStringLiteral("roaming/settings.json")));
    // It is given the same settings object the tests hold, so a value changed through settings can
    // reach it.
    ToolsState state{settings};
};

// Reduces the favourites to their types in list order, so one comparison checks both content and
// position.
std::vector<KvPdfToolType> Types(const ToolsState& state)
{
    std::vector<KvPdfToolType> types;
    for (const auto& tool : state.FavouriteTools())
        types.push_back(tool->Type());
    return types;
}

TEST_F(ToolsStateTest, InsertsAppendAtTheCountAndRefuseDuplicates)
{
    state.AddFavouriteTool(DefaultTools::CreatePen1());
    // Index 0 puts the eraser before the pen. Index 2 then equals the count and appends, and index
    // 10, past the count of 3, appends as well instead of failing.
    state.InsertFavouriteTool(0, DefaultTools::CreateEraser());
    state.InsertFavouriteTool(2, DefaultTools::CreateSignature());
    state.InsertFavouriteTool(10, DefaultTools::CreateShapeLine());
    EXPECT_EQ(Types(state), (std::vector{KvPdfToolType::Eraser, KvPdfToolType::Pen1, KvPdfToolType::Signature,
                                         KvPdfToolType::ShapeLine}));

    try {
        // Passing back the very object already stored at index 1 must be refused. FAIL is reached
        // only if no exception comes, and the catch also fixes the message text.
        state.AddFavouriteTool(state.FavouriteTools()[1]);
        FAIL();
    } catch (const InvalidOperationException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Tool already exists in the favorites"));
    }
    EXPECT_THROW(state.InsertFavouriteTool(0, state.FavouriteTools()[0]), InvalidOperationException);
    // Still 4, so neither refused call left a partial change behind.
    EXPECT_EQ(state.FavouriteTools().Count(), 4);

    // Removing a tool that is not in the list is a silent no-op; only the second removal lowers
    // the count from 4 to 3.
    state.RemoveFavoriteTool(DefaultTools::CreateTextInsert());
    state.RemoveFavoriteTool(state.FavouriteTools()[0]);
    EXPECT_EQ(state.FavouriteTools().Count(), 3);

    const ToolList twice{DefaultTools::CreateTextInsert()};
    // Setting adds to the existing favourites and does not apply the duplicate check: 3 tools plus
    // one from each call makes 5.
    state.SetFavouriteTools(twice);
    state.SetFavouriteTools(twice);
    EXPECT_EQ(state.FavouriteTools().Count(), 5);
}

TEST_F(ToolsStateTest, PressureSwitchChangesFavouritePensOnly)
{
    auto pen = DefaultTools::CreatePen1();
    auto highlighter = DefaultTools::CreateHighlightPen();
    // Same kind of tool as pen, but it is placed only in the radial list, so any difference
    // between the two comes from list membership and not from type.
    auto outside = DefaultTools::CreatePen1();
    state.SetFavouriteTools({pen, highlighter});
    auto radial = std::make_shared<const ToolList>(ToolList{outside});
    state.SetRadialTools(radial);
    // Compares pointers: the state hands back the same shared list and not a copy.
    EXPECT_EQ(state.RadialTools(), radial);

    auto pressure = settings->ObservableBool("EnablePressureSensitiveInk");
    // Must stop the test on failure, because the pointer is dereferenced from here on.
    ASSERT_TRUE(pressure);
    // Going to false first makes the next call a real change whatever value the setting started
    // with.
    pressure->SetValue(false);
    pressure->SetValue(true);
    EXPECT_EQ(pen->PenType(), PenType::Pressure);
    pressure->SetValue(false);
    EXPECT_EQ(pen->PenType(), PenType::Standard);
    EXPECT_EQ(highlighter->PenType(), PenType::Standard);
    // A type that the switch sets on no tool here, so an unwanted write to this pen would show up
    // below.
    outside->SetPenType(PenType::Calligraphy);
    pressure->SetValue(true);
    EXPECT_EQ(pen->PenType(), PenType::Pressure);
    EXPECT_EQ(highlighter->PenType(), PenType::Standard);
    EXPECT_EQ(outside->PenType(), PenType::Calligraphy);

    // After disposal the setting no longer drives the pens: turning it off leaves the favourite
    // pen at Pressure, where it would otherwise become Standard.
    state.Dispose();
    pressure->SetValue(false);
    EXPECT_EQ(pen->PenType(), PenType::Pressure);
}

TEST_F(ToolsStateTest, ColoursAndBuiltInLists)
{
    // Addresses are compared, not contents: both tool types share one colour list, so editing it
    // for the pen edits it for the rectangle too.
    EXPECT_EQ(&state.GetFavouriteColours(KvPdfToolType::Pen1), &state.GetFavouriteColours(KvPdfToolType::ShapeRectangle));
    EXPECT_EQ(state.FavouriteColours().Count(), 6);
    EXPECT_EQ(&state.AllTools(), &DefaultTools::AllTools());
    EXPECT_EQ(&state.StaticTools(), &DefaultTools::StaticTools());
    // The radial list is null, not empty, until one is set, so callers have to check it.
    EXPECT_EQ(state.RadialTools(), nullptr);
}

TEST(ToolbarStateTest, FlagsAnnounceChangesOnly)
{
    ToolbarState toolbar;
    std::vector<QString> names;
    auto connection = toolbar.PropertyChanged.Subscribe([&](const QString& name) { names.push_back(name); });
    // The flag already starts as false, so this call announces nothing and the first recorded name
    // comes from the next line.
    toolbar.SetIsEditToolOpen(false);
    toolbar.SetIsEditToolOpen(true);
    toolbar.SetIsEditToolSelected(true);
    EXPECT_EQ(names, (std::vector<QString>{"IsEditToolOpen", "IsEditToolSelected"}));
}

TEST(ToolbarExtensionsTest, DockStatesAndSelectors)
{
    using S = Enumerations::ToolbarDockState;
    using E = ToolbarExtensions;
    // One dock state with the expected answer of each predicate. The table fills it by position,
    // so the order of the bool fields must match the columns.
    struct Row
    {
        S State;
        bool Horizontal, Vertical, Docked, Floating, Left, Right, Top, Bottom, Visible, Valid;
        const char* Name;
    };
    // The last three rows are the edge cases. Dragging is neither visible nor valid, None is valid
    // but not visible, and the cast value 7 counts as visible yet not valid. All three map to the
    // name "None", so converting to a name loses which one it was.
    const Row rows[] = {
        {S::FloatingLeft, false, true, false, true, true, false, false, false, true, true, "FloatingLeft"},
        {S::FloatingRight, false, true, false, true, false, true, false, false, true, true, "FloatingRight"},
        {S::FloatingTop, true, false, false, true, false, false, true, false, true, true, "FloatingTop"},
        {S::DockedRight, false, true, true, false, false, true, false, false, true, true, "DockedRight"},
        {S::DockedLeft, false, true, true, false, true, false, false, false, true, true, "DockedLeft"},
        {S::DockedTop, true, false, true, false, false, false, true, false, true, true, "DockedTop"},
        {S::DockedBottom, true, false, true, false, false, false, false, true, true, true, "DockedBottom"},
        {S::Dragging, false, false, false, false, false, false, false, false, false, false, "None"},
        {S::None, false, false, false, false, false, false, false, false, false, true, "None"},
        {static_cast<S>(7), false, false, false, false, false, false, false, false, true, false, "None"},
    };
    for (const Row& r : rows) {
        // Adds the numeric state to a failure message, since the checks below look the same for
        // every row.
        SCOPED_TRACE(static_cast<int>(r.State));
        EXPECT_EQ(E::IsHorizontal(r.State), r.Horizontal);
        EXPECT_EQ(E::IsVertical(r.State), r.Vertical);
        EXPECT_EQ(E::IsDocked(r.State), r.Docked);
        EXPECT_EQ(E::IsFloating(r.State), r.Floating);
        EXPECT_EQ(E::IsLeft(r.State), r.Left);
        EXPECT_EQ(E::IsRight(r.State), r.Right);
        EXPECT_EQ(E::IsTop(r.State), r.Top);
        EXPECT_EQ(E::IsBottom(r.State), r.Bottom);
        EXPECT_EQ(E::IsVisibleUIState(r.State), r.Visible);
        EXPECT_EQ(E::IsValidUIState(r.State), r.Valid);
        EXPECT_EQ(E::ToPerpetualName(r.State), QLatin1String(r.Name));
    }
    // Parsing a name is case-sensitive and does not throw: "dockedtop" and a missing name both
    // fall back to None.
    EXPECT_EQ(E::FromPerpetualNameToToolbarDockState(QStringLiteral("DockedTop")), S::DockedTop);
    EXPECT_EQ(E::FromPerpetualNameToToolbarDockState(QStringLiteral("None")), S::None);
    EXPECT_EQ(E::FromPerpetualNameToToolbarDockState(QStringLiteral("dockedtop")), S::None);
    EXPECT_EQ(E::FromPerpetualNameToToolbarDockState(std::nullopt), S::None);

    using Selector = Enumerations::ToolSelectorType;
    EXPECT_TRUE(ToolSelectorTypeExtensions::IsToolbarVisible(Selector::RadialMenuAndToolbar));
    EXPECT_FALSE(ToolSelectorTypeExtensions::IsToolbarVisible(Selector::RadialMenu));
    EXPECT_TRUE(ToolSelectorTypeExtensions::IsRadialVisible(Selector::RadialMenu));
    EXPECT_FALSE(ToolSelectorTypeExtensions::IsRadialVisible(Selector::None));
}

} // namespace

} // namespace tools_state_test
} // namespace Kestrova::Services::Tools
