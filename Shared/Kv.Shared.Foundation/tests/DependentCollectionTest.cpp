/*
 * Checks how a collection created by a view model drives the state of its items and keeps a
 * selection in step with them. Most tests let Owner create a single or multiple selection
 * collection, fill it through AddParts and then look at the parts' flags, the selection and the
 * shared log. Calls that change the collection return tasks, which Wait must finish before results
 * are read, while selection changes take effect at once. In single selection the index, the item,
 * the IsSelected flags and the step commands have to agree, and a table of changes checks that the
 * index follows its item.
 */
#include "Kv.Shared.Foundation/Collections/DependentCollectionMultiSelect.h"
#include "Kv.Shared.Foundation/Collections/DependentCollectionSingleSelect.h"

#include "Kv.Shared.Types/Collections/NotifyCollectionChangedAction.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"

#include "KvTesting/AsyncTestSupport.h"
#include "TestViewModels.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <vector>

namespace Kestrova::Shared::Foundation::Collections {
namespace dependent_collection_test {

namespace {

using Testing::Journal;
using Testing::TestPart;
using Testing::TestViewModel;
using Types::Collections::NotifyCollectionChangedAction;
using Part = std::shared_ptr<TestPart>;
using SingleSelect = DependentCollectionSingleSelect<TestViewModel, TestPart>;
using MultiSelect = DependentCollectionMultiSelect<TestViewModel, TestPart>;

// Owner and the parts from MakePart write to the same Log, so a test can compare the order of
// steps across several objects.
class DependentCollectionTest : public Types::Async::Testing::AsyncTest
{
protected:
    // Declared before Owner, whose initializer already uses it; swapping the two would hand Owner
    // an empty pointer.
    Journal Log = std::make_shared<QStringList>();
    std::shared_ptr<TestViewModel> Owner = std::make_shared<TestViewModel>("owner", Log);

    Part MakePart(const QString& name) { return std::make_shared<TestPart>(name, Log); }

    // Parts "a", "b", ... added in order.
    std::vector<Part> AddParts(DependentCollection<TestPart>& collection, int count)
    {
        std::vector<Part> parts;
        for (int i = 0; i < count; ++i) {
            // The name is counted up from 'a', so index 0 gives "a" and index 2 gives "c".
            parts.push_back(MakePart(QString(QChar(u'a' + i))));
            // Waiting for one add before starting the next keeps the returned vector in the same
            // order as the collection, so an index means the same part in both.
            Wait(collection.Add(parts.back()));
        }
        return parts;
    }

    // The names of the parts whose IsSelected is true.
    static QStringList SelectedNames(const std::vector<Part>& parts)
    {
        // Names come out in the order of the given parts, not in the order in which they were
        // selected.
        QStringList names;
        for (const auto& part : parts)
            if (part->IsSelected())
                names.append(part->Name());
        return names;
    }
};

TEST_F(DependentCollectionTest, AddedItemFollowsTheParentsState)
{
    auto parts = Owner->CreateCollectionSingleSelect<TestViewModel, TestPart>(Owner.get());
    auto early = MakePart("early");
    // The part is active on its own before it joins. Since the owner is still inactive, adding it
    // has to switch it off again.
    Wait(early->Activate());
    Wait(parts->Add(early));
    EXPECT_FALSE(early->IsActive());

    Wait(Owner->Activate());
    EXPECT_TRUE(early->IsActive());
    auto late = MakePart("late");
    Wait(parts->Add(late));
    EXPECT_TRUE(late->IsActive());

    // The owner stays active here, so it is leaving the collection that deactivates the part.
    Wait(parts->Remove(late));
    EXPECT_FALSE(late->IsActive());
}

TEST_F(DependentCollectionTest, AnAbsentItemIsRefusedBeforeItIsInserted)
{
    auto parts = Owner->CreateCollectionSingleSelect<TestViewModel, TestPart>(Owner.get());
    int changes = 0;
    auto connection = parts->Items().CollectionChanged.Subscribe([&](const auto&) { ++changes; });
    auto a = MakePart("a");

    // Runs a task and returns the parameter name of its ArgumentNullException. An empty string
    // means the task finished without a refusal; other exceptions pass through and fail the test.
    const auto refusedWith = [&](Types::Async::SharedTask<void> task) {
        try {
            Wait(task);
        } catch (const Diagnostics::ArgumentNullException& e) {
            return e.ParamName();
        }
        return QString();
    };
    EXPECT_EQ(refusedWith(parts->Add(Part())), "item");
    // One empty entry refuses the whole list. The valid part in front of it is not inserted
    // either, which the count of 0 and the missing change events confirm below.
    EXPECT_EQ(refusedWith(parts->Insert(0, QList<Part>{a, Part()})), "item");
    EXPECT_EQ(refusedWith(parts->Reset(QList<Part>{a, Part()})), "item");

    EXPECT_EQ(parts->Count(), 0);
    EXPECT_EQ(changes, 0);

    Wait(parts->Add(a));
    // A refused replacement leaves the old part in its place.
    EXPECT_EQ(refusedWith(parts->Replace(0, Part())), "item");
    EXPECT_EQ(parts->At(0), a);
}

TEST_F(DependentCollectionTest, ParentStepsReachEveryItem)
{
    auto parts = Owner->CreateCollectionMultiSelect<TestViewModel, TestPart>(Owner.get());
    auto items = AddParts(*parts, 2);

    Wait(Owner->Activate());
    EXPECT_TRUE(items[0]->IsActive() && items[1]->IsActive());
    Wait(Owner->Deactivate());
    EXPECT_FALSE(items[0]->IsActive() || items[1]->IsActive());
    // Disposing the owner disposes the parts but does not take them out, so the count stays at 2.
    Wait(Owner->DisposeAsync());
    EXPECT_TRUE(items[0]->IsDisposed() && items[1]->IsDisposed());
    EXPECT_EQ(parts->Count(), 2);
}

TEST_F(DependentCollectionTest, AFailingItemFailsTheStepAfterTheOthersRan)
{
    auto parts = Owner->CreateCollectionSingleSelect<TestViewModel, TestPart>(Owner.get());
    auto items = AddParts(*parts, 2);
    // Makes the activation of "a" fail. As "b" comes after it, an active "b" shows that the pass
    // went on past the failure.
    items[0]->Failing.insert("OnActivate");

    EXPECT_THROW(Wait(parts->Activate()), Diagnostics::InvalidOperationException);
    EXPECT_TRUE(items[1]->IsActive());
    // The read lock was released.
    Wait(parts->Add(MakePart("c")));
    EXPECT_EQ(parts->Count(), 3);
}

TEST_F(DependentCollectionTest, ClearAndDisposeAllDeactivatesThenDisposesEveryItem)
{
    auto parts = Owner->CreateCollectionSingleSelect<TestViewModel, TestPart>(Owner.get());
    Wait(Owner->Activate());
    auto items = AddParts(*parts, 2);
    std::vector<NotifyCollectionChangedAction> changes;
    auto connection = parts->Items().CollectionChanged.Subscribe([&](const auto& e) { changes.push_back(e.Action()); });
    // Drops the entries made while the parts were added, so that the exact comparison below sees
    // just those of the clearing.
    Log->clear();

    Wait(parts->ClearAndDisposeAll());

    // Subscribers get a single Reset for both parts instead of one removal per part.
    EXPECT_EQ(changes, std::vector<NotifyCollectionChangedAction>{NotifyCollectionChangedAction::Reset});
    // Deactivation runs over both parts before the first disposal starts, and both passes keep the
    // collection's order. Within one part the IsActive change is logged ahead of its OnDeactivate
    // step.
    EXPECT_EQ(*Log, QStringList({"a.IsActive=false", "a.OnDeactivate", "b.IsActive=false", "b.OnDeactivate",
                                 "a.OnDispose", "b.OnDispose"}));
    EXPECT_EQ(parts->Count(), 0);
}

TEST_F(DependentCollectionTest, ClearAndDisposeAllDisposesEvenWhenADeactivationFails)
{
    auto parts = Owner->CreateCollectionSingleSelect<TestViewModel, TestPart>(Owner.get());
    Wait(Owner->Activate());
    auto items = AddParts(*parts, 2);
    items[0]->Failing.insert("OnDeactivate");

    // The failure of "a" still reaches the caller, but it may cut short neither the disposal of
    // both parts nor the emptying of the collection.
    EXPECT_THROW(Wait(parts->ClearAndDisposeAll()), Diagnostics::InvalidOperationException);
    EXPECT_TRUE(items[0]->IsDisposed() && items[1]->IsDisposed());
    EXPECT_EQ(parts->Count(), 0);
}

// Single selection.

TEST_F(DependentCollectionTest, SelectionCommandsStepWithoutWrapping)
{
    auto parts = Owner->CreateCollectionSingleSelect<TestViewModel, TestPart>(Owner.get());
    // An empty collection offers nothing to step to, so both commands start disabled.
    EXPECT_FALSE(parts->CommandSelectNext().IsEnabled());
    EXPECT_FALSE(parts->CommandSelectPrevious().IsEnabled());
    auto items = AddParts(*parts, 3);
    EXPECT_TRUE(parts->CommandSelectNext().IsEnabled());

    // With nothing selected the index is -1, and one step forward lands on 0. Index 0 then
    // disables the previous command.
    parts->CommandSelectNext().Execute();
    EXPECT_EQ(parts->SelectedIndex().Value(), 0);
    EXPECT_EQ(parts->SelectedItem().Value(), items[0]);
    EXPECT_EQ(SelectedNames(items), QStringList({"a"}));
    EXPECT_FALSE(parts->CommandSelectPrevious().IsEnabled());
    EXPECT_TRUE(parts->CommandSelectNext().IsEnabled());

    // Two steps lead from 0 over 1 to 2, the last of three parts, which disables the next command.
    // The flag moves along, leaving only "c" selected.
    parts->CommandSelectNext().Execute();
    parts->CommandSelectNext().Execute();
    EXPECT_EQ(parts->SelectedIndex().Value(), 2);
    EXPECT_EQ(SelectedNames(items), QStringList({"c"}));
    EXPECT_FALSE(parts->CommandSelectNext().IsEnabled());
    EXPECT_TRUE(parts->CommandSelectPrevious().IsEnabled());

    // Even when forced on, stepping past the end changes nothing.
    parts->CommandSelectNext().SetIsEnabled(true);
    parts->CommandSelectNext().Execute();
    EXPECT_EQ(parts->SelectedIndex().Value(), 2);

    parts->CommandSelectPrevious().Execute();
    EXPECT_EQ(parts->SelectedItem().Value(), items[1]);
}

TEST_F(DependentCollectionTest, RemovingTheSelectedItemClearsTheSelection)
{
    auto parts = Owner->CreateCollectionSingleSelect<TestViewModel, TestPart>(Owner.get());
    auto items = AddParts(*parts, 3);
    parts->SelectedIndex().UpdateValue(1);

    Wait(parts->RemoveAt(1));

    // The selection is not passed on to "c", which has moved up to index 1.
    EXPECT_EQ(parts->SelectedIndex().Value(), -1);
    EXPECT_EQ(parts->SelectedItem().Value(), nullptr);
    EXPECT_FALSE(items[1]->IsSelected());
    // With parts present but none selected, both commands are enabled, unlike at index 0, where
    // the previous one is off.
    EXPECT_TRUE(parts->CommandSelectNext().IsEnabled());
    EXPECT_TRUE(parts->CommandSelectPrevious().IsEnabled());
}

TEST_F(DependentCollectionTest, ReplacingTheSelectedItemSelectsTheReplacement)
{
    auto parts = Owner->CreateCollectionSingleSelect<TestViewModel, TestPart>(Owner.get());
    auto items = AddParts(*parts, 3);
    parts->SelectedIndex().UpdateValue(1);
    auto replacement = MakePart("x");

    // The index keeps its value of 1 while the item behind it changes, so the flag has to move
    // from the old part to the new one.
    Wait(parts->Replace(1, replacement));

    EXPECT_EQ(parts->SelectedIndex().Value(), 1);
    EXPECT_EQ(parts->SelectedItem().Value(), replacement);
    EXPECT_TRUE(replacement->IsSelected());
    EXPECT_FALSE(items[1]->IsSelected());
}

TEST_F(DependentCollectionTest, SelectingAnItemOutsideTheCollection)
{
    auto parts = Owner->CreateCollectionSingleSelect<TestViewModel, TestPart>(Owner.get());
    auto items = AddParts(*parts, 3);
    auto stranger = MakePart("stranger");

    // While nothing is selected, the stranger stays selected at -1.
    parts->SelectedItem().UpdateValue(stranger);
    // An index of -1 therefore does not prove that SelectedItem is null; code that needs to know
    // has to look at the item.
    EXPECT_EQ(parts->SelectedIndex().Value(), -1);
    EXPECT_EQ(parts->SelectedItem().Value(), stranger);
    EXPECT_TRUE(stranger->IsSelected());

    // While an item is selected, it ends with no selection at all.
    parts->SelectedIndex().UpdateValue(2);
    // Selecting "c" by index clears the flag of the earlier selected part even though that part
    // was never in the collection.
    EXPECT_FALSE(stranger->IsSelected());
    parts->SelectedItem().UpdateValue(stranger);
    EXPECT_EQ(parts->SelectedIndex().Value(), -1);
    EXPECT_EQ(parts->SelectedItem().Value(), nullptr);
    EXPECT_FALSE(stranger->IsSelected());
    EXPECT_TRUE(SelectedNames(items).isEmpty());
}

TEST_F(DependentCollectionTest, AnIndexPastTheEndSelectsNothing)
{
    auto parts = Owner->CreateCollectionSingleSelect<TestViewModel, TestPart>(Owner.get());
    auto items = AddParts(*parts, 2);
    parts->SelectedIndex().UpdateValue(1);

    // The last valid index is 1. An index of 5 is not pulled back to it, nor is the old selection
    // kept: the index falls to -1 and "b" loses its flag.
    parts->SelectedIndex().UpdateValue(5);

    EXPECT_EQ(parts->SelectedIndex().Value(), -1);
    EXPECT_EQ(parts->SelectedItem().Value(), nullptr);
    EXPECT_TRUE(SelectedNames(items).isEmpty());
}

TEST_F(DependentCollectionTest, ResetClearsTheSelection)
{
    auto parts = Owner->CreateCollectionSingleSelect<TestViewModel, TestPart>(Owner.get());
    auto items = AddParts(*parts, 2);
    parts->SelectedIndex().UpdateValue(1);

    Wait(parts->Clear());

    EXPECT_EQ(parts->SelectedIndex().Value(), -1);
    // The part has already left the collection, yet its flag is cleared as well.
    EXPECT_FALSE(items[1]->IsSelected());
    EXPECT_FALSE(parts->CommandSelectNext().IsEnabled());
    EXPECT_FALSE(parts->CommandSelectPrevious().IsEnabled());
}

// RemoveAt with a single index yields the removed part, but the rows of the table need a task
// without a result. Awaiting the removal here drops the part and still passes a failure on to the
// caller.
Types::Async::SharedTask<void> Discard(Types::Async::SharedTask<Part> removal)
{
    co_await removal;
}

// SelectedIndex follows the selected item whatever changes before it.
struct SelectionChange
{
    // Becomes the last part of the test's name, so it has to be unique among the rows and consist
    // of letters and digits.
    const char* name;
    int selected;                        // index selected among a, b, c, d, e
    // The second argument is a fresh part "x" for rows that insert or replace; the others ignore
    // it.
    std::function<Types::Async::SharedTask<void>(SingleSelect&, const Part& extra)> change;
    int expectedIndex;
    const char* expectedItem;            // null for none
};

// GoogleTest finds this function by its name and argument type and prints the row's name with it
// instead of the raw bytes of the struct.
void PrintTo(const SelectionChange& row, std::ostream* out)
{
    *out << row.name;
}

class SingleSelectionUnderChangesTest : public DependentCollectionTest,
                                         public ::testing::WithParamInterface<SelectionChange>
{
};

TEST_P(SingleSelectionUnderChangesTest, IndexPointsAtTheSelectedItem)
{
    const SelectionChange& row = GetParam();
    auto parts = Owner->CreateCollectionSingleSelect<TestViewModel, TestPart>(Owner.get());
    auto items = AddParts(*parts, 5);
    parts->SelectedIndex().UpdateValue(row.selected);
    auto extra = MakePart("x");

    // The selection is made before the change and not touched afterwards, so what is read below is
    // the collection's own correction.
    Wait(row.change(*parts, extra));

    const int index = parts->SelectedIndex().Value();
    const Part selected = parts->SelectedItem().Value();
    if (row.expectedItem == nullptr) {
        EXPECT_EQ(selected, nullptr);
    } else {
        ASSERT_NE(selected, nullptr);
        EXPECT_EQ(selected->Name(), row.expectedItem);
        // Comparing with At ties the index to the item; either one alone could be stale.
        EXPECT_EQ(parts->At(index), selected);
        EXPECT_TRUE(selected->IsSelected());
    }
    EXPECT_EQ(index, row.expectedIndex);
    // The previous command is off just when the first part is selected. At -1, after the selected
    // part was removed, it is on.
    EXPECT_EQ(parts->CommandSelectPrevious().IsEnabled(), index != 0 || row.expectedItem == nullptr);
}

// All rows start from a, b, c, d, e. Inserting at the selected index 2 pushes "c" to 3, while
// inserting at 3 leaves it alone. Removing two parts from 0 takes "d" from 3 to 1. The target of a
// move is the index after the move: Move(0, 4) gives b, c, d, e, a, so "c" drops from 2 to 1, and
// Move(4, 0) gives e, a, b, c, d, so it rises to 3. Moves that stay on one side of the selected
// part do not shift it.
INSTANTIATE_TEST_SUITE_P(
    Changes, SingleSelectionUnderChangesTest,
    ::testing::Values(
        SelectionChange{"InsertBefore", 2, [](SingleSelect& p, const Part& x) { return p.Insert(0, x); }, 3, "c"},
        SelectionChange{"InsertAtSelected", 2, [](SingleSelect& p, const Part& x) { return p.Insert(2, x); }, 3, "c"},
        SelectionChange{"InsertAfter", 2, [](SingleSelect& p, const Part& x) { return p.Insert(3, x); }, 2, "c"},
        SelectionChange{"InsertBeforeFirst", 0, [](SingleSelect& p, const Part& x) { return p.Insert(0, x); }, 1, "a"},
        SelectionChange{"AppendAfterLast", 4, [](SingleSelect& p, const Part& x) { return p.Add(x); }, 4, "e"},
        SelectionChange{"RemoveBefore", 2, [](SingleSelect& p, const Part&) { return Discard(p.RemoveAt(0)); }, 1, "c"},
        SelectionChange{"RemoveAfter", 2, [](SingleSelect& p, const Part&) { return Discard(p.RemoveAt(4)); }, 2, "c"},
        SelectionChange{"RemoveSelected", 2, [](SingleSelect& p, const Part&) { return Discard(p.RemoveAt(2)); }, -1, nullptr},
        SelectionChange{"RemoveRangeBefore", 3, [](SingleSelect& p, const Part&) { return p.RemoveAt(0, 2u); }, 1, "d"},
        SelectionChange{"MoveSelectedForward", 0, [](SingleSelect& p, const Part&) { return p.Move(0, 2); }, 2, "a"},
        SelectionChange{"MoveSelectedBack", 4, [](SingleSelect& p, const Part&) { return p.Move(4, 1); }, 1, "e"},
        SelectionChange{"MoveAcrossForward", 2, [](SingleSelect& p, const Part&) { return p.Move(0, 4); }, 1, "c"},
        SelectionChange{"MoveAcrossBack", 2, [](SingleSelect& p, const Part&) { return p.Move(4, 0); }, 3, "c"},
        SelectionChange{"MoveOthersBefore", 3, [](SingleSelect& p, const Part&) { return p.Move(0, 1); }, 3, "d"},
        SelectionChange{"MoveOthersAfter", 1, [](SingleSelect& p, const Part&) { return p.Move(2, 4); }, 1, "b"},
        SelectionChange{"ReplaceOther", 2, [](SingleSelect& p, const Part& x) { return p.Replace(0, x); }, 2, "c"}),
    [](const ::testing::TestParamInfo<SelectionChange>& info) { return std::string(info.param.name); });

// Multiple selection.

TEST_F(DependentCollectionTest, MultiSelectionFollowsTheCollection)
{
    auto parts = Owner->CreateCollectionMultiSelect<TestViewModel, TestPart>(Owner.get());
    auto items = AddParts(*parts, 4);
    auto& selected = parts->SelectedItems();
    selected.Add(items[0]);
    selected.Add(items[1]);
    selected.Add(items[2]);
    EXPECT_EQ(SelectedNames(items), QStringList({"a", "b", "c"}));

    // Reordering the selection to b, c, a must not clear a flag; removing "c" then clears only its
    // own. SelectedNames reports "a" before "b" because it follows items.
    selected.Move(0, 2);
    selected.Remove(items[2]);
    EXPECT_EQ(SelectedNames(items), QStringList({"a", "b"}));

    Wait(parts->Remove(items[0]));
    EXPECT_EQ(selected.ToList(), QList<Part>({items[1]}));
    EXPECT_FALSE(items[0]->IsSelected());

    // "d" was not selected, so its removal leaves the selection as it is.
    Wait(parts->Remove(items[3]));
    EXPECT_EQ(selected.ToList(), QList<Part>({items[1]}));

    auto replacement = MakePart("x");
    // After the two removals the collection holds b, c, so index 0 is the selected "b", and "x"
    // takes over its place in the selection and its flag.
    Wait(parts->Replace(0, replacement));
    EXPECT_EQ(selected.ToList(), QList<Part>({replacement}));
    EXPECT_FALSE(items[1]->IsSelected());
    EXPECT_TRUE(replacement->IsSelected());
}

TEST_F(DependentCollectionTest, MultiSelectionResetEmptiesButLeavesTheFlags)
{
    auto parts = Owner->CreateCollectionMultiSelect<TestViewModel, TestPart>(Owner.get());
    auto items = AddParts(*parts, 2);
    parts->SelectedItems().Add(items[0]);
    parts->SelectedItems().Add(items[1]);

    Wait(parts->Clear());

    EXPECT_TRUE(parts->SelectedItems().IsEmpty());
    // Both parts are out of the collection and the selection but still report being selected. In
    // single selection, clearing the collection resets the flag.
    EXPECT_EQ(SelectedNames(items), QStringList({"a", "b"}));
}

} // namespace

} // namespace dependent_collection_test
} // namespace Kestrova::Shared::Foundation::Collections
