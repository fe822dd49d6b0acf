/*
 * Checks the arithmetic of dragging tiles in a grid on a fixed layout of six tiles, then the
 * choice of which pages a drag carries on a small build. DropTarget turns a pointer into a gap
 * index, and that index goes on to Pushes, which slides the tiles in between, or to LeavesInPlace,
 * which tells whether the drop changes anything. The visible-row tests use the same cell size.
 * Most tests are tables whose case name is printed when an expectation fails.
 */
#include "Views/Screens/NewDocumentBuilder/PagesViewFixture.h"

#include "Kv.App/Views/Screens/NewDocumentBuilder/Helpers/PagesGridDragMath.h"

namespace Kestrova::Services::FileRoad::DocBuilderTesting {
namespace pages_grid_drag_math_test {

namespace {

namespace Math = Kestrova::Views::Screens::NewDocumentBuilder::Helpers::PagesGridDragMath;
using Math::Offset;

// Six tiles in three columns of 100 x 120 cells.
constexpr Math::CellSize kCell{100, 120};
constexpr int kColumns = 3;
constexpr int kCount = 6;

// Its tests of what a drag moves need a build; the others only share it.
class PagesGridDragMathTest : public PagesViewFixture
{
};

// Writes each push as "index:(x,y)" with a space between them, so a case can state all pushes in
// one string. An empty list gives an empty string, which is how a case says that nothing moves.
QString Describe(const QList<std::pair<int, Offset>>& pushes)
{
    QStringList parts;
    for (const auto& [index, offset] : pushes)
        parts.push_back(QStringLiteral("%1:(%2,%3)").arg(index).arg(offset.X).arg(offset.Y));
    return parts.join(u' ');
}

TEST_F(PagesGridDragMathTest, TilesBetweenTheDraggedOneAndItsTargetMakeRoomWrappingAtRowEnds)
{
    // The target is a gap, not a tile: 5 means "before tile 5" and 6 means after the last of six.
    // It may fall below zero when the pointer is above the content.
    struct Case
    {
        const char* name;
        int dragged;
        QPointF pointer;
        int target;
        const char* pushes;
    };
    // The gap is row * 3 plus the column rounded to the nearest edge: (175,150) gives row 1 and
    // 1.75, rounded to 2, so 5. The tiles between then shift one slot. Tile 3 goes from row 1,
    // column 0 to row 0, column 2, which is (200,-120). Dragging backwards shifts them forward
    // instead, so tile 2 wraps down by (-200,120).
    for (const Case& c : {
             // Page 4 is row 1, column 1: its right half names the gap before page 5.
             Case{"page 0 over the right half of page 4", 0, {175, 150}, 5,
                  "1:(-100,0) 2:(-100,0) 3:(200,-120) 4:(-100,0)"},
             Case{"page 4 over the left half of page 1", 4, {120, 30}, 1, "1:(100,0) 2:(-200,120) 3:(100,0)"},
             Case{"over its own tile", 2, {260, 60}, 3, ""},
             Case{"a tie between columns goes to the even one", 0, {150, 10}, 2, "1:(-100,0)"},
             Case{"the next tie too", 5, {250, 10}, 2, "2:(-200,120) 3:(100,0) 4:(100,0)"},
             Case{"below the last row names the end", 0, {10, 300}, 6,
                  "1:(-100,0) 2:(-100,0) 3:(200,-120) 4:(-100,0) 5:(-100,0)"},
             Case{"above the content names no tile", 3, {40, -20}, -3, ""},
         }) {
        const int target = Math::DropTarget(c.pointer, 0, kCell, kColumns, kCount);
        EXPECT_EQ(target, c.target) << c.name;
        // The raw target goes in unclamped, so Pushes has to cope with -3 and with 6 as well as
        // with real tile indexes.
        EXPECT_EQ(Describe(Math::Pushes(target, c.dragged, kColumns, kCell, kCount)), c.pushes) << c.name;
    }
}

TEST_F(PagesGridDragMathTest, ScrollingMovesTheTargetRowsDown)
{
    // The scroll offset is added before the row is taken: 10 + 240 = 250, which is row 2 of 120,
    // and 2 * 3 + 0 = 6.
    EXPECT_EQ(Math::DropTarget({10, 10}, 240, kCell, kColumns, 30), 6);
    EXPECT_EQ(Math::DropTarget({10, 10}, 0, kCell, 0, 30), 0) << "no columns counts as one";
}

TEST_F(PagesGridDragMathTest, ADropOnItsOwnTileOrTheLeftHalfOfTheNextMovesNothing)
{
    struct Case
    {
        const char* name;
        int dragged;
        QPointF pointer;
        bool inPlace;
    };
    for (const Case& c : {
             Case{"left half of its own tile", 1, {110, 60}, true},
             Case{"right half of its own tile", 1, {190, 60}, true},
             Case{"left half of the next", 1, {210, 60}, true},
             Case{"right half of the next", 1, {290, 60}, false},
             Case{"before the one ahead", 1, {10, 60}, false},
             Case{"past the last tile", 5, {290, 250}, false},
         }) {
        const int target = Math::DropTarget(c.pointer, 0, kCell, kColumns, kCount);
        // A gap after the last tile has no tile to insert before, so it is passed as -1.
        const int insertBefore = target < kCount ? target : -1;
        // In place means the gap on either side of the dragged tile: for tile 1 those are 1 and 2.
        // An x of 210 rounds to 2 and stays, 290 rounds to 3 and moves. An append counts as a move
        // even for tile 5, which is already last.
        EXPECT_EQ(Math::LeavesInPlace(c.dragged, insertBefore), c.inPlace) << c.name;
    }
}

TEST_F(PagesGridDragMathTest, OnlyWhollyVisibleRowsCount)
{
    struct Case
    {
        const char* name;
        double offset, viewport;
        Math::IndexRange range;
    };
    // A range is the first index and the index past the last. Scrolled by 60 with 300 in view, the
    // rows from 120 to 360 are whole, so 3 to 9. No tile count goes in, so the end can pass the
    // last tile. When no row fits whole, the end comes out at or before the first, as in {3, 0}.
    for (const Case& c : {
             Case{"top rows, the third cut", 0, 300, {0, 6}},
             Case{"half the first row scrolled away", 60, 300, {3, 9}},
             Case{"exactly two rows", 120, 240, {3, 9}},
             Case{"shorter than a row", 10, 100, {3, 0}},
         })
        EXPECT_EQ(Math::WhollyVisibleRows(c.offset, c.viewport, kCell, kColumns), c.range) << c.name;
    EXPECT_EQ(Math::Columns(250, 100), 2);
    EXPECT_EQ(Math::Columns(50, 100), 1) << "a viewport narrower than a cell still has one column";
    EXPECT_EQ(Math::Columns(0, 100), 1);
}

TEST_F(PagesGridDragMathTest, PagesToMoveFollowTheSelectedState)
{
    auto build = std::make_shared<DocBuilderBuildModel>();
    build->AddDocument(CachedRun(MemorySource(3), "a", 1, 3));
    build->AddDocument(CachedRun(MemorySource(3), "b", 1, 3));
    build->AddDocument(CachedRun(MemorySource(2), "c", 1, 2));
    const auto view = MakeView(build);
    const auto& groups = view->Documents();
    // These groups are expanded before pages are selected so that each page takes its own state.
    // The third stays collapsed for the whole-group case.
    groups.at(0)->SetIsGroupCollapsed(false);
    groups.at(1)->SetIsGroupCollapsed(false);
    const auto a = groups.at(0)->Pages();
    const auto b = groups.at(1)->Pages();
    const auto c = groups.at(2)->Pages();
    // Selected in reverse of build order on purpose, so the expected a-then-b order can't come
    // from the order of selection.
    b.at(2)->SetSelected(true);
    a.at(1)->SetSelected(true);

    EXPECT_EQ(Math::GetPagesToMove(a.at(0), *view), QList<PagesViewPagePtr>{a.at(0)}) << "an unselected page alone";
    EXPECT_EQ(Math::GetPagesToMove(b.at(2), *view), (QList<PagesViewPagePtr>{a.at(1), b.at(2)}))
        << "a selected page takes the selection, in build order";
    EXPECT_EQ(Math::GetPagesToMove(c.at(0), *view), c) << "a collapsed unselected group moves whole";

    // Partly selected while collapsed: the selection moves.
    groups.at(2)->SetIsGroupCollapsed(false);
    c.at(1)->SetSelected(true);
    groups.at(2)->SetIsGroupCollapsed(true);
    EXPECT_EQ(Math::GetPagesToMove(c.at(0), *view), (QList<PagesViewPagePtr>{a.at(1), b.at(2), c.at(1)}));
}

} // namespace

} // namespace pages_grid_drag_math_test
} // namespace Kestrova::Services::FileRoad::DocBuilderTesting
