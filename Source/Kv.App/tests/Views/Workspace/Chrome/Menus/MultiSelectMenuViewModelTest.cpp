/*
 * Checks the multi-selection state that a menu keeps while the shared helper gestures act on it. A
 * small menu of four entries derives from the view model under test, exposes its marks and counts
 * the sync hook. The parameterised cases run gestures on a fresh menu and compare marks, count and
 * mode, which have to agree. The separate tests cover the anchor of range selection and the
 * property notices.
 */
#include "Kv.App/Views/Workspace/Chrome/Menus/IMultiSelectViewModelHelper.h"
#include "Kv.App/Views/Workspace/Chrome/Menus/MultiSelectMenuViewModel.h"

#include "Kv.Shared.Diagnostics/InvalidCastException.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace Kestrova::Views::Workspace::Chrome::Menus {
namespace multi_select_menu_view_model_test {

namespace {

class Entry final : public IMultiSelectItem
{
public:
    bool IsMultiSelected() const override { return Marked; }
    void SetIsMultiSelected(bool value) override { Marked = value; }
    bool Marked = false;
};

// Shares the interface with Entry but not the type, so the compiler accepts it as an anchor and
// only the menu's run-time cast can refuse it.
class OtherEntry final : public IMultiSelectItem
{
public:
    bool IsMultiSelected() const override { return false; }
    void SetIsMultiSelected(bool) override {}
};

// A menu of four entries that counts how often it heard of a change.
class Menu final : public MultiSelectMenuViewModel<Entry>
{
public:
    Menu() : MultiSelectMenuViewModel(QStringLiteral("not an entry of this menu"))
    {
        // The expected marks in the cases below are vectors of four, so this count and those
        // vectors have to change together.
        for (int i = 0; i < 4; ++i)
            Entries.Add(std::make_shared<Entry>());
    }
    const ItemList& ViewItems() const override { return Entries; }
    IMultiSelectItem* SelectedItem() const override { return Selected; }
    using MultiSelectMenuViewModel::ForgetAnchor;

    // A snapshot in list order: position 1 of the result is the mark of Entries[1].
    std::vector<bool> Marks() const
    {
        std::vector<bool> marks;
        for (const auto& entry : Entries)
            marks.push_back(entry->Marked);
        return marks;
    }

    ItemList Entries;
    IMultiSelectItem* Selected = nullptr;
    int Synced = 0;

private:
    // Private here, yet still reached by the base through virtual dispatch.
    void OnMultiSelectionSynced() override { ++Synced; }
};

} // namespace

struct GestureCase
{
    // Becomes the suffix of the test's name, so it has to be unique among the cases and hold only
    // letters, digits and underscores.
    std::string name;
    std::function<void(Menu&)> gestures;
    std::vector<bool> marks;
    int32_t count;
    bool mode;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in place of the struct's
// contents.
void PrintTo(const GestureCase& c, std::ostream* os) { *os << c.name; }

class MultiSelectMenuViewModelGestures : public ::testing::TestWithParam<GestureCase>
{
};

namespace Helper = IMultiSelectViewModelHelper;

// What the shared gestures leave in the menu's own state.
TEST_P(MultiSelectMenuViewModelGestures, TheCountAndTheModeFollowTheMarks)
{
    const auto& c = GetParam();
    Menu menu;
    c.gestures(menu);
    EXPECT_EQ(menu.Marks(), c.marks);
    EXPECT_EQ(menu.MultiSelectedCount(), c.count);
    EXPECT_EQ(menu.IsMultiSelectingMode(), c.mode);
    // A lower bound, because the cases make different numbers of changes.
    EXPECT_GE(menu.Synced, 1) << "the menu hears of every change";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MultiSelectMenuViewModelGestures,
    ::testing::Values(
        GestureCase{"OneToggled", [](Menu& m) { Helper::HandleMultiSelection(m, *m.Entries[1]); }, {false, true, false, false}, 1,
                    true},
        GestureCase{"ToggledTwiceEndsTheMode",
                    [](Menu& m) {
                        // The first toggle marks entry 1 and starts the mode; the second takes the
                        // count from 1 back to 0, which ends it.
                        Helper::HandleMultiSelection(m, *m.Entries[1]);
                        Helper::HandleMultiSelection(m, *m.Entries[1]);
                    },
                    {false, false, false, false}, 0, false},
        GestureCase{"ARangeFromTheAnchor",
                    [](Menu& m) {
                        // The plain toggle leaves entry 3 as the anchor. The shift gesture at
                        // entry 1 then runs backwards and marks 1, 2 and 3, so a range does not
                        // depend on its direction.
                        Helper::HandleMultiSelection(m, *m.Entries[3]);
                        Helper::StartShiftRangeSelect(m, *m.Entries[1]);
                    },
                    {false, true, true, true}, 3, true},
        GestureCase{"AllThenInverted",
                    [](Menu& m) {
                        // All four marks are set and then each is flipped, so the count drops from
                        // 4 to 0 and the mode ends as it does for a cleared selection.
                        Helper::DoSelectAll(m);
                        Helper::DoInvertSelect(m);
                    },
                    {false, false, false, false}, 0, false},
        GestureCase{"NoneAfterSome",
                    [](Menu& m) {
                        Helper::HandleMultiSelection(m, *m.Entries[0]);
                        Helper::HandleMultiSelection(m, *m.Entries[2]);
                        Helper::DoSelectNone(m);
                    },
                    {false, false, false, false}, 0, false},
        GestureCase{"ModeOnTakesTheSingleSelection",
                    [](Menu& m) {
                        // A plain pointer into Entries, which keeps the entry alive for as long as
                        // the menu lives.
                        m.Selected = m.Entries[2].get();
                        Helper::DoToggleMultiSelectMode(m);
                    },
                    {false, false, true, false}, 1, true}),
    [](const ::testing::TestParamInfo<GestureCase>& info) { return info.param.name; });

TEST(MultiSelectMenuViewModelTest, TheAnchorIsOnlyAnEntryOfTheMenuAndGoesWithIt)
{
    Menu menu;
    OtherEntry foreign;
    EXPECT_THROW(menu.SetLastRangeSelectedItem(&foreign), Shared::Diagnostics::InvalidCastException);
    // The refused call has left no anchor behind.
    EXPECT_EQ(menu.LastRangeSelectedItem(), nullptr);

    menu.SetLastRangeSelectedItem(menu.Entries[1].get());
    menu.ForgetAnchor(menu.Entries[2].get());
    EXPECT_EQ(menu.LastRangeSelectedItem(), menu.Entries[1].get()) << "another entry leaving keeps the anchor";
    menu.ForgetAnchor(menu.Entries[1].get());
    EXPECT_EQ(menu.LastRangeSelectedItem(), nullptr);

    // Without an anchor a shift-click makes its entry the anchor.
    Helper::StartShiftRangeSelect(menu, *menu.Entries[2]);
    EXPECT_EQ(menu.LastRangeSelectedItem(), menu.Entries[2].get());
    EXPECT_EQ(menu.Marks(), (std::vector<bool>{false, false, true, false}));
}

TEST(MultiSelectMenuViewModelTest, TheStateIsAnnouncedOnlyWhenItChanges)
{
    Menu menu;
    std::vector<QString> raised;
    auto connection = menu.PropertyChanged.Subscribe([&raised](const QString& name) { raised.push_back(name); });
    // The first call starts the mode and moves the range state to First, giving two notices in
    // that order. The second changes neither, so the list stays at two.
    Helper::DoRangeSelect(menu);
    Helper::DoRangeSelect(menu);
    EXPECT_EQ(raised, (std::vector<QString>{QStringLiteral("IsMultiSelectingMode"), QStringLiteral("RangeSelectState")}));
    EXPECT_EQ(menu.GetRangeSelectState(), RangeSelectState::First);
}

} // namespace multi_select_menu_view_model_test
} // namespace Kestrova::Views::Workspace::Chrome::Menus
