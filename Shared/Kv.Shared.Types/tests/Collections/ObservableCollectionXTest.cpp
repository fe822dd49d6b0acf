/*
 * Pins how ObservableCollectionX reports batch additions: the items placed by one call arrive as a
 * single Add entry followed by Count, and a batch that places nothing stays silent. Tests change a
 * list holding a and b, then compare its contents and the lines a ChangeLog gathered from its
 * events. The log is made after the list is filled, so that the initial AddRange does not show up
 * in it. Inputs that throw part way tell Insert, which leaves the list untouched, from AddRange,
 * which keeps and reports what it had placed.
 */
#include "Kv.Shared.Types/Collections/Generator.h"
#include "Kv.Shared.Types/Collections/ObservableCollectionX.h"

#include "ChangeLog.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <stdexcept>
#include <vector>

namespace Kestrova::Shared::Types::Collections {
namespace observable_collection_x_test {

namespace {

using Diagnostics::ArgumentOutOfRangeException;
using Diagnostics::InvalidOperationException;
using Testing::ChangeLog;

QStringList Contents(const ObservableCollection<QString>& list)
{
    return QStringList(list.begin(), list.end());
}

// Yields the given items, then fails.
Generator<QString> FailingAfter(QStringList items)
{
    // The coroutine took items by value, so they live in its frame; a reference could dangle if
    // the generator outlived the calling expression.
    for (const auto& item : items)
        co_yield item;
    // Reached only when the reader asks for one item more than there are, so it has received all
    // of them before the failure.
    throw std::runtime_error("input failed");
}

class ObservableCollectionXTest : public ::testing::Test
{
protected:
    ObservableCollectionXTest() { list.AddRange({"a", "b"}); }

    ObservableCollectionX<QString> list;
};

TEST_F(ObservableCollectionXTest, BatchesRaiseOneAddThenCount)
{
    struct Case
    {
        const char* name;
        std::function<void(ObservableCollectionX<QString>&)> change;
        QStringList contents;
        QStringList lines;
    };
    // AddRangeIfUnique with c, b, c, d skips b, already in the list, and the second c, a repeat
    // within the batch, so c and d go in at 2. An empty Insert at 5 is accepted although the list
    // has two items. A single Insert raises its properties before Add, the reverse of a batch.
    const std::vector<Case> cases = {
        {"AddRange", [](auto& l) { l.AddRange(QStringList{"c", "d", "e"}); }, {"a", "b", "c", "d", "e"},
         {"Add [c,d,e] @2", "Count"}},
        {"AddRange empty", [](auto& l) { l.AddRange(QStringList{}); }, {"a", "b"}, {}},
        {"AddRangeIfUnique", [](auto& l) { l.AddRangeIfUnique(QStringList{"c", "b", "c", "d"}); },
         {"a", "b", "c", "d"}, {"Add [c,d] @2", "Count"}},
        {"AddRangeIfUnique all present", [](auto& l) { l.AddRangeIfUnique(QStringList{"b", "a"}); }, {"a", "b"}, {}},
        {"Insert", [](auto& l) { l.Insert(1, QStringList{"x", "y", "z"}); }, {"a", "x", "y", "z", "b"},
         {"Add [x,y,z] @1", "Count"}},
        {"Insert at the end", [](auto& l) { l.Insert(2, QStringList{"x"}); }, {"a", "b", "x"}, {"Add [x] @2", "Count"}},
        {"Insert empty out of range", [](auto& l) { l.Insert(5, QStringList{}); }, {"a", "b"}, {}},
        {"single Insert still single", [](auto& l) { l.Insert(0, QString("s")); }, {"s", "a", "b"},
         {"Count", "Item[]", "Add [s] @0"}},
    };
    for (const auto& c : cases) {
        // A fresh list for each case keeps one change from shifting the indexes expected by the
        // next.
        ObservableCollectionX<QString> target;
        target.AddRange({"a", "b"});
        ChangeLog log(target);
        c.change(target);
        EXPECT_EQ(Contents(target), c.contents) << c.name;
        EXPECT_EQ(log.Lines, c.lines) << c.name;
    }
}

TEST_F(ObservableCollectionXTest, InsertOutOfRangeChangesNothing)
{
    ChangeLog log(list);
    EXPECT_THROW(list.Insert(5, QStringList{"x"}), ArgumentOutOfRangeException);
    EXPECT_THROW(list.Insert(-1, QStringList{"x"}), ArgumentOutOfRangeException);
    EXPECT_EQ(Contents(list), QStringList({"a", "b"}));
    EXPECT_TRUE(log.Lines.isEmpty());
}

TEST_F(ObservableCollectionXTest, InsertReadsTheWholeInputBeforeChanging)
{
    ChangeLog log(list);
    // The input yields x and y before it throws; an Insert that placed items as they came would
    // leave them in the list.
    EXPECT_THROW(list.Insert(0, FailingAfter({"x", "y"})), std::runtime_error);
    EXPECT_EQ(Contents(list), QStringList({"a", "b"}));
    EXPECT_TRUE(log.Lines.isEmpty());
}

// A view bound to the list must hear of every item that stays in it.
TEST_F(ObservableCollectionXTest, AnInputFailingPartWayReportsWhatWasPlaced)
{
    ChangeLog log(list);
    EXPECT_THROW(list.AddRange(FailingAfter({"x", "y"})), std::runtime_error);
    EXPECT_EQ(Contents(list), QStringList({"a", "b", "x", "y"}));
    EXPECT_EQ(log.Lines, QStringList({"Add [x,y] @2", "Count"}));

    // The block is released again.
    auto second = list.CollectionChanged.Subscribe([](const auto&) {});
    // Add would throw InvalidOperationException if the list still refused changes after the failed
    // batch, as the nested Add does further down.
    list.Add("z");
    EXPECT_EQ(list.Count(), 5);
}

TEST_F(ObservableCollectionXTest, AFailureBeforeAnythingWasPlacedReportsNothing)
{
    ChangeLog log(list);
    // The one item yielded, a, is already present and is skipped, so nothing has been placed when
    // the input fails.
    EXPECT_THROW(list.AddRangeIfUnique(FailingAfter({"a"})), std::runtime_error);
    EXPECT_TRUE(log.Lines.isEmpty());
}

TEST_F(ObservableCollectionXTest, SubscribersCannotChangeTheListWhileABatchIsReported)
{
    int refusals = 0;
    auto reentrant = list.PropertyChanged.Subscribe([&](const QString& name) {
        if (name != "Count")
            return;
        // Caught here because an escaping error would leave through AddRange and end the test's
        // own call.
        try {
            list.Add("nested");
        } catch (const InvalidOperationException&) {
            ++refusals;
        }
    });
    // These do nothing themselves; they give CollectionChanged more than one subscriber while the
    // nested Add is tried.
    auto first = list.CollectionChanged.Subscribe([](const auto&) {});
    auto second = list.CollectionChanged.Subscribe([](const auto&) {});

    list.AddRange({"c", "d"});

    // The batch raises Count once for both items, so the nested Add is tried and refused exactly
    // once.
    EXPECT_EQ(refusals, 1);
    EXPECT_EQ(Contents(list), QStringList({"a", "b", "c", "d"}));
}

} // namespace

} // namespace observable_collection_x_test
} // namespace Kestrova::Shared::Types::Collections
