#include "Kv.App/Views/Workspace/Chrome/Menus/IMultiSelectItem.h"
#include "Kv.App/Views/Workspace/Chrome/Menus/IMultiSelectViewModel.h"
#include "Kv.App/Views/Workspace/Chrome/Menus/IMultiSelectViewModelHelper.h"
#include "Kv.App/Views/Workspace/Chrome/Menus/IPagesThumbnailResizableGridView.h"
#include "Kv.App/Views/Workspace/Chrome/Menus/PagesThumbnailResizableGridViewHelper.h"

#include <gtest/gtest.h>

#include <deque>

namespace Kestrova::Views::Workspace::Chrome::Menus {
namespace side_menu_helpers_test {

namespace {

// A grid whose values the test sets; it counts the size passes.
class Grid final : public IPagesThumbnailResizableGridView
{
public:
    double CurrentMenuWidth() const override { return Width; }
    double GridItemWidth() const override { return ItemWidth; }
    void SetGridItemWidth(double value) override { ItemWidth = value; }
    double GridItemHeight() const override { return ItemHeight; }
    void SetGridItemHeight(double value) override { ItemHeight = value; }
    // This and the next value decide the largest column count in the cases below: (width - 40) /
    // 100 rounded down, so 250 gives 2, 400 gives 3 and 1000 gives 9.
    double MinGridItemWidth() const override { return 100; }
    double MinOffset() const override { return 40; }
    int32_t ColumnsCount() const override { return Columns; }
    void SetColumnsCount(int32_t value) override { Columns = value; }
    int32_t MinColumns() const override { return 1; }
    int32_t MaxColumns() const override { return Max; }
    void SetMaxColumns(int32_t value) override { Max = value; }
    double ThumbnailCornerRadius() const override { return 8; }
    // Taken off every column's share of the menu width: two columns at 400 give 400 / 2 - 20 =
    // 180.
    double ThumbnailWidthOffset() const override { return 20; }
    // The reference shape from which the item height is worked out. The type is spelled out in
    // full because the method has the same name.
    Shared::Types::Geometry::Dimensions Dimensions() const override
    {
        using Shared::Types::Numerics::UDouble;
        return {UDouble(ShapeWidth), UDouble(ShapeHeight)};
    }
    bool IsMinimal() const override { return Minimal; }
    void SetIsMinimal(bool value) override { Minimal = value; }
    // Lies between the widths of the cases that expect a minimal grid, 160 and 250, and the 400
    // that does not.
    double MinimalMenuWidth() const override { return 320; }
    void SyncItemsSize() override { ++Syncs; }

    double Width = 160;
    double ItemWidth = 0;
    double ItemHeight = 0;
    int32_t Columns = 1;
    int32_t Max = 1;
    double ShapeWidth = 160;
    double ShapeHeight = 160;
    bool Minimal = false;
    // Still zero after a call means that the helper left before it touched the items.
    int Syncs = 0;
};

// A forced pass works the count out anew from the item width, while an unforced one keeps a count
// that lies within the limits.
TEST(SideMenuHelpersTest, GridColumnsFollowTheWidth)
{
    struct Case
    {
        const char* Name;
        double Width;
        double ItemWidth;
        int32_t Columns;
        bool Force;
        int32_t ExpectedColumns;
        int32_t ExpectedMax;
        bool ExpectedMinimal;
    };
    // Forced, 400 / (140 + 20) is 2.5 and gives two columns. Unforced, the 5 columns at 250 are
    // over the limit of 2 but do not become 2: the count is worked out anew, 250 / 160, and gives
    // 1. In the last case 1000 / 70 would give 14, which the limit cuts to 9.
    const Case cases[] = {
        {"no item width yet gives the fewest columns", 160, 0, 3, true, 1, 1, true},
        {"a drag to 400 keeps 140 wide items in two columns", 400, 140, 1, true, 2, 3, false},
        {"unforced, a count within the limits stays", 400, 140, 3, false, 3, 3, false},
        {"unforced, a count above the limit is replaced", 250, 140, 5, false, 1, 2, true},
        {"a candidate above the limit is clamped", 1000, 50, 1, true, 9, 9, false},
    };
    for (const auto& c : cases) {
        // A fresh grid for each case, so no case sees the columns or item size of another.
        Grid grid;
        grid.Width = c.Width;
        grid.ItemWidth = c.ItemWidth;
        grid.Columns = c.Columns;
        PagesThumbnailResizableGridViewHelper::SyncGridViewColumns(grid, c.Force);
        EXPECT_EQ(grid.Columns, c.ExpectedColumns) << c.Name;
        EXPECT_EQ(grid.Max, c.ExpectedMax) << c.Name;
        EXPECT_EQ(grid.Minimal, c.ExpectedMinimal) << c.Name;
        // At least one pass and not exactly one: how often the sizes are pushed is left open here.
        EXPECT_GE(grid.Syncs, 1) << c.Name;
    }
}

TEST(SideMenuHelpersTest, GridAtOrBelowTheSmallestItemNothingChanges)
{
    // 100 is the smallest item width itself, so the limit counts as too narrow as well. The odd
    // starting values 4 and 7 would not survive a real pass, which makes any change visible.
    for (double width : {100.0, 60.0, 0.0}) {
        Grid grid;
        grid.Width = width;
        grid.Columns = 4;
        grid.Max = 7;
        grid.ItemWidth = 140;
        PagesThumbnailResizableGridViewHelper::SyncGridViewColumns(grid, true);
        EXPECT_EQ(grid.Columns, 4) << width;
        EXPECT_EQ(grid.Max, 7) << width;
        EXPECT_FALSE(grid.Minimal) << width;
        EXPECT_EQ(grid.Syncs, 0) << width;
    }
}

TEST(SideMenuHelpersTest, GridAnItemWiderThanTheMenuIsStretchedAtOnce)
{
    // The 230 wide item does not fit into 160, so the column pass also stretches, with no separate
    // call: 160 / 1 - 20 = 140.
    Grid grid;
    grid.Width = 160;
    grid.ItemWidth = 230;
    grid.Columns = 1;
    PagesThumbnailResizableGridViewHelper::SyncGridViewColumns(grid, true);
    EXPECT_DOUBLE_EQ(grid.ItemWidth, 140);
    EXPECT_DOUBLE_EQ(grid.ItemHeight, 156);
}

TEST(SideMenuHelpersTest, GridStretchFillsTheColumnsFromTheReferenceShape)
{
    struct Case
    {
        const char* Name;
        double Width;
        int32_t Columns;
        double ShapeWidth;
        double ShapeHeight;
        double ExpectedWidth;
        double ExpectedHeight;
    };
    // The width is the menu width divided by the columns, less 20. At 150 with two columns that is
    // 55, so the minimum of 100 is used. The square shapes come out 16 higher than wide, twice the
    // corner radius of 8, while the tall one gets just its own ratio: 220 * 150 / 100 = 330.
    const Case cases[] = {
        {"square, one column at 160", 160, 1, 160, 160, 140, 156},
        {"square, two columns at 400", 400, 2, 160, 160, 180, 196},
        {"square, two columns at 340", 340, 2, 160, 160, 150, 166},
        {"square, two columns at 500", 500, 2, 160, 160, 230, 246},
        {"never below the smallest item", 150, 2, 160, 160, 100, 116},
        {"a tall shape takes its own height", 240, 1, 100, 150, 220, 330},
    };
    for (const auto& c : cases) {
        Grid grid;
        grid.Width = c.Width;
        grid.Columns = c.Columns;
        grid.ShapeWidth = c.ShapeWidth;
        grid.ShapeHeight = c.ShapeHeight;
        PagesThumbnailResizableGridViewHelper::StretchItemsToFitAllSpace(grid);
        EXPECT_DOUBLE_EQ(grid.ItemWidth, c.ExpectedWidth) << c.Name;
        EXPECT_DOUBLE_EQ(grid.ItemHeight, c.ExpectedHeight) << c.Name;
        // Stretching pushes the sizes once, after both width and height are known.
        EXPECT_EQ(grid.Syncs, 1) << c.Name;
    }
    // The ratio divides by the shape's width, so a width of 0 has to end the call before anything
    // is written. The 7 is a marker that must survive.
    Grid flat;
    flat.ShapeWidth = 0;
    flat.ItemWidth = 7;
    PagesThumbnailResizableGridViewHelper::StretchItemsToFitAllSpace(flat);
    EXPECT_DOUBLE_EQ(flat.ItemWidth, 7) << "a shape without width changes nothing";
    EXPECT_EQ(flat.Syncs, 0);
}

class Entry final : public IMultiSelectItem
{
public:
    bool IsMultiSelected() const override { return Selected; }
    void SetIsMultiSelected(bool value) override { Selected = value; }
    bool Selected = false;
};

// A selection over five entries that, like the documents menu, leaves the
// mode when the last mark goes.
class Selection final : public IMultiSelectViewModel
{
public:
    Selection() : Entries(5) {}
    bool IsMultiSelectingMode() const override { return Mode; }
    void SetIsMultiSelectingMode(bool value) override { Mode = value; }
    IMultiSelectItem* SelectedItem() const override { return Selected; }
    IMultiSelectItem* LastRangeSelectedItem() const override { return Anchor; }
    void SetLastRangeSelectedItem(IMultiSelectItem* value) override { Anchor = value; }
    // The method is const but the helpers mark entries through these pointers, hence the cast. The
    // order of the list is what a shift range runs along.
    QList<IMultiSelectItem*> Items() const override
    {
        QList<IMultiSelectItem*> items;
        for (auto& entry : Entries)
            items.append(const_cast<Entry*>(&entry));
        return items;
    }
    RangeSelectState GetRangeSelectState() const override { return Range; }
    void SetRangeSelectState(RangeSelectState value) override { Range = value; }
    // Runs at the end of a marking helper. Because it ends the mode when nothing is marked, a
    // helper has to place its marks before it calls this.
    void SyncMultiSelectProperties() override
    {
        ++Syncs;
        if (Marked().isEmpty())
            Mode = false;
    }
    // Gives positions instead of pointers, in rising order, so the tests can compare against plain
    // lists.
    QList<int> Marked() const
    {
        QList<int> marked;
        for (int i = 0; i < static_cast<int>(Entries.size()); ++i) {
            if (Entries[i].Selected)
                marked.append(i);
        }
        return marked;
    }

    // Selected and Anchor point into this container, so its entries must keep their addresses; a
    // deque does not move them when it grows at either end.
    std::deque<Entry> Entries;
    bool Mode = false;
    IMultiSelectItem* Selected = nullptr;
    IMultiSelectItem* Anchor = nullptr;
    RangeSelectState Range = RangeSelectState::None;
    int Syncs = 0;
};

// A click that sets a mark also moves the anchor, but a shift range and a click that removes a
// mark leave it where it was. All the steps work on one selection, so the anchor stays at entry 1
// throughout.
TEST(SideMenuHelpersTest, SelectionClicksToggleAndShiftFillsFromTheAnchor)
{
    Selection selection;
    IMultiSelectViewModelHelper::HandleMultiSelection(selection, selection.Entries[1]);
    EXPECT_TRUE(selection.Mode);
    EXPECT_EQ(selection.Marked(), (QList<int>{1}));
    EXPECT_EQ(selection.Anchor, &selection.Entries[1]);
    // The range runs from the anchor at 1 to 3 with both ends included, so entry 2 is marked
    // without being clicked.
    IMultiSelectViewModelHelper::StartShiftRangeSelect(selection, selection.Entries[3]);
    EXPECT_EQ(selection.Marked(), (QList<int>{1, 2, 3}));
    EXPECT_EQ(selection.Anchor, &selection.Entries[1]) << "the anchor stays";
    IMultiSelectViewModelHelper::HandleMultiSelection(selection, selection.Entries[2]);
    EXPECT_EQ(selection.Marked(), (QList<int>{1, 3})) << "a second click takes the mark off";
    EXPECT_EQ(selection.Anchor, &selection.Entries[1]);
}

// A range needs an anchor that is in the list. With none, or with one that is not found among the
// items, just the target is marked.
TEST(SideMenuHelpersTest, SelectionShiftWithoutAnchorMarksOnlyTheItemAndMakesItTheAnchor)
{
    Selection selection;
    IMultiSelectViewModelHelper::StartShiftRangeSelect(selection, selection.Entries[3]);
    EXPECT_EQ(selection.Marked(), (QList<int>{3}));
    EXPECT_EQ(selection.Anchor, &selection.Entries[3]);
    Entry stranger;
    selection.Anchor = &stranger;
    IMultiSelectViewModelHelper::StartShiftRangeSelect(selection, selection.Entries[0]);
    // The mark on 3 comes from the first call: a range adds to the marks already there and does
    // not replace them.
    EXPECT_EQ(selection.Marked(), (QList<int>{0, 3})) << "an anchor outside the list marks no range";
}

TEST(SideMenuHelpersTest, SelectionTheMenuCommands)
{
    Selection selection;
    // The mode is switched on, but the sync pass finds no mark and switches it off again. With a
    // selected item, as below, that item is marked first and the mode holds.
    IMultiSelectViewModelHelper::DoToggleMultiSelectMode(selection);
    EXPECT_FALSE(selection.Mode) << "with nothing selected the mode ends at once";
    selection.Selected = &selection.Entries[2];
    IMultiSelectViewModelHelper::DoToggleMultiSelectMode(selection);
    EXPECT_TRUE(selection.Mode);
    EXPECT_EQ(selection.Marked(), (QList<int>{2}));

    // Set by hand so that the invert has an anchor and a half-made range to clear; entry 2, the
    // anchor, loses its mark in the same step.
    selection.Anchor = &selection.Entries[2];
    selection.Range = RangeSelectState::Last;
    IMultiSelectViewModelHelper::DoInvertSelect(selection);
    EXPECT_EQ(selection.Marked(), (QList<int>{0, 1, 3, 4}));
    EXPECT_EQ(selection.Anchor, nullptr);
    EXPECT_EQ(selection.Range, RangeSelectState::None);

    // Clearing the marks also ends the mode, through the sync pass, and selecting all has to bring
    // it back.
    IMultiSelectViewModelHelper::DoSelectNone(selection);
    EXPECT_TRUE(selection.Marked().isEmpty());
    EXPECT_FALSE(selection.Mode);
    IMultiSelectViewModelHelper::DoSelectAll(selection);
    EXPECT_EQ(selection.Marked(), (QList<int>{0, 1, 2, 3, 4}));
    EXPECT_TRUE(selection.Mode);

    // Starting a range marks nothing yet. A sync pass at that point could end the mode if no entry
    // were marked, so the count of passes must not change.
    const int syncs = selection.Syncs;
    IMultiSelectViewModelHelper::DoRangeSelect(selection);
    EXPECT_EQ(selection.Range, RangeSelectState::First);
    EXPECT_TRUE(selection.Mode);
    EXPECT_EQ(selection.Syncs, syncs) << "a range starts without a pass";
}

} // namespace
} // namespace side_menu_helpers_test
} // namespace Kestrova::Views::Workspace::Chrome::Menus
