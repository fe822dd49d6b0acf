/*
 * Checks the state that tells whether the pointer is over the page, and the text form of a pointer
 * input. An open context menu holds the state at true against ordinary changes, while the forced
 * setter gets through.
 */
#include "Kv.Shared.Canvas.Model/UI/Pointer/CanvasPointerState.h"
#include "Kv.Shared.Canvas.Model/UI/Pointer/PointerInput.h"

#include <gtest/gtest.h>

#include <vector>

namespace Kestrova::Shared::Canvas::Model::UI::Pointer {
namespace canvas_pointer_state_test {

namespace {

TEST(CanvasPointerStateTest, AnOpenContextMenuKeepsThePointerOnThePage)
{
    CanvasPointerState state;
    std::vector<QString> names;
    const auto connection = state.PropertyChanged.Subscribe([&](const QString& name) { names.push_back(name); });
    state.SetIsOverPage(true);
    state.SetPageContextMenuOpen(true);
    state.SetIsOverPage(false);
    EXPECT_TRUE(state.IsOverPage());
    state.SetPageContextMenuOpen(false);
    state.SetIsOverPage(false);
    EXPECT_FALSE(state.IsOverPage());
    state.SetPageNumber(3);
    state.SetPageNumber(3);
    // The false refused while the menu was open and the second 3 raise nothing, and neither does
    // the menu flag itself. Three real changes are left.
    EXPECT_EQ(names, (std::vector<QString>{"IsOverPage", "IsOverPage", "PageNumber"}));
    state.SetPageContextMenuOpen(true);
    state.ForceIsOverPage(true);
    state.ForceIsOverPage(false);
    EXPECT_FALSE(state.IsOverPage());
}

TEST(PointerInputTest, TextNamesTheKindAndThePoint)
{
    // The id 7 and the value 0.5 do not appear in the text.
    const PointerInput input(7, PointerType::Mouse, Types::Geometry::Point2D(10, 20), Types::Numerics::ProportionF(0.5f));
    EXPECT_EQ(input.ToString(), QStringLiteral("Mouse @ (10, 20)"));
}

} // namespace

} // namespace canvas_pointer_state_test
} // namespace Kestrova::Shared::Canvas::Model::UI::Pointer
