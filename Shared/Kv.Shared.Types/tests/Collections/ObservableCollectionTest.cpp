/*
 * Checks which notifications an observable list sends, in which order, and when it refuses a
 * change. The fixture fills the list with "a b c" before any log is attached, so a log holds just
 * what the test itself causes. Property names come before the collection change, failed calls must
 * leave both contents and log untouched, and a read-only view has to pass the same notifications
 * on.
 */
#include "Kv.Shared.Types/Collections/ObservableCollection.h"
#include "Kv.Shared.Types/Collections/ReadOnlyObservableCollection.h"

#include "ChangeLog.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace Kestrova::Shared::Types::Collections {
namespace observable_collection_test {

namespace {

using Diagnostics::ArgumentOutOfRangeException;
using Diagnostics::InvalidOperationException;
using Testing::ChangeLog;

QStringList Contents(const ObservableCollection<QString>& list)
{
    return QStringList(list.begin(), list.end());
}

class ObservableCollectionTest : public ::testing::Test
{
protected:
    ObservableCollectionTest()
    {
        for (const char* item : {"a", "b", "c"})
            list.Add(QString::fromLatin1(item));
    }

    ObservableCollection<QString> list;
};

TEST_F(ObservableCollectionTest, EachSingleChangeReportsItsPropertiesThenTheChange)
{
    ChangeLog log(list);

    // The contents go from "a b c" to "a x b c", "x b c", "y b c", "b c y", "b y" and then empty,
    // which explains the indexes below.
    list.Insert(1, "x");
    list.RemoveAt(0);
    list.Set(0, "y");
    list.Move(0, 2);
    EXPECT_TRUE(list.Remove("c"));
    // Removing an absent item returns false and adds no line to the log.
    EXPECT_FALSE(list.Remove("missing"));
    list.Clear();

    // "Count" appears when the size changes; replacing and moving keep the size and report
    // "Item[]" alone.
    EXPECT_EQ(log.Lines, QStringList({"Count", "Item[]", "Add [x] @1",          //
                                      "Count", "Item[]", "Remove [a] @0",       //
                                      "Item[]", "Replace [y] for [x] @0",       //
                                      "Item[]", "Move [y] @0->2",               //
                                      "Count", "Item[]", "Remove [c] @1",       //
                                      "Count", "Item[]", "Reset"}));
    EXPECT_TRUE(list.IsEmpty());
}

TEST_F(ObservableCollectionTest, IndexErrorsChangeNothing)
{
    ChangeLog log(list);
    // Insert accepts an index equal to the count, which appends, so 4 is the first bad one. The
    // other calls need an existing item and already fail at 3.
    EXPECT_THROW(list.Insert(4, "x"), ArgumentOutOfRangeException);
    EXPECT_THROW(list.Insert(-1, "x"), ArgumentOutOfRangeException);
    EXPECT_THROW(list.RemoveAt(3), ArgumentOutOfRangeException);
    EXPECT_THROW(list.Set(-1, "x"), ArgumentOutOfRangeException);
    EXPECT_THROW(list.Move(0, 3), ArgumentOutOfRangeException);
    EXPECT_THROW((void)list[3], ArgumentOutOfRangeException);
    EXPECT_TRUE(log.Lines.isEmpty());
    EXPECT_EQ(Contents(list), QStringList({"a", "b", "c"}));

    list.Insert(3, "d");
    EXPECT_EQ(list[3], "d");
}

// A change from inside a CollectionChanged subscriber is refused only when
// other subscribers would hear of it before the first change.
TEST_F(ObservableCollectionTest, ReentrancyIsRefusedWithMoreThanOneSubscriber)
{
    bool refused = false;
    auto reentrant = list.CollectionChanged.Subscribe([&](const CollectionChangedEventArgs<QString>& e) {
        // Reacts to "x" alone; otherwise the nested add would trigger this handler again without
        // end.
        if (e.Action() != NotifyCollectionChangedAction::Add || e.NewItems().first() != "x")
            return;
        // Caught inside the handler so that the outer Add can finish and its item still counts.
        try {
            list.Add("nested");
        } catch (const InvalidOperationException&) {
            refused = true;
        }
    });

    list.Add("x");
    EXPECT_FALSE(refused);
    // Three initial items, "x" and "nested".
    EXPECT_EQ(list.Count(), 5);

    auto other = list.CollectionChanged.Subscribe([](const auto&) {});
    list.Add("x");
    EXPECT_TRUE(refused);
    // With a second subscriber the nested add is refused, so the count grows by "x" alone.
    EXPECT_EQ(list.Count(), 6);
}

TEST_F(ObservableCollectionTest, TheReadOnlyViewIsLiveAndRepeatsTheNotifications)
{
    ReadOnlyObservableCollection<QString> view(list);
    // Subscribed to the view, not to the list, so each line has travelled through the view and
    // must appear exactly once.
    ChangeLog log(view);

    list.Add("d");

    EXPECT_EQ(view.Count(), 4);
    EXPECT_EQ(view[3], "d");
    EXPECT_EQ(log.Lines, QStringList({"Count", "Item[]", "Add [d] @3"}));
}

} // namespace

} // namespace observable_collection_test
} // namespace Kestrova::Shared::Types::Collections
