/*
 * Exercises the collection helpers against Qt containers, standard containers and observable
 * collections, since the same templates have to serve them all. Plain containers are checked by
 * their final contents, observable ones also by the notification lines that a change log gathers.
 * Helpers that return a sequence are drained into a list first, which also brings out errors
 * raised while reading. The tests share no state; each builds its own containers.
 */
#include "Kv.Shared.Types/Collections/Extensions/CollectionExtensions.h"
#include "Kv.Shared.Types/Collections/Extensions/Compatibility/CollectionExtensions.h"
#include "Kv.Shared.Types/Collections/ObservableCollection.h"

#include "../ChangeLog.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QList>
#include <QQueue>
#include <QStringList>

#include <functional>
#include <list>
#include <map>
#include <memory>
#include <queue>
#include <thread>
#include <vector>

namespace Kestrova::Shared::Types::Collections::Extensions {
namespace collection_extensions_test {

namespace {

using Diagnostics::ArgumentOutOfRangeException;
using Testing::ChangeLog;

// Drains a sequence into a list. Used inside EXPECT_THROW it catches an error whether the call
// itself raises it or the reading does.
template <typename R>
QList<int> Read(R&& sequence)
{
    QList<int> values;
    for (int value : sequence)
        values << value;
    return values;
}

TEST(CollectionExtensionsTest, AddIfUniqueAddsOnce)
{
    QList<int> list;
    EXPECT_TRUE(CollectionExtensions::AddIfUnique(list, 4));
    EXPECT_FALSE(CollectionExtensions::AddIfUnique(list, 4));
    EXPECT_EQ(list, QList<int>({4}));
}

TEST(CollectionExtensionsTest, IsNullOrEmpty)
{
    // A typed null pointer, because a bare nullptr would give the template no container type to
    // deduce.
    const QList<int>* absent = nullptr;
    const std::vector<int> empty;
    const QList<int> one{1};
    EXPECT_TRUE(CollectionExtensions::IsNullOrEmpty(absent));
    EXPECT_TRUE(CollectionExtensions::IsNullOrEmpty(empty));
    EXPECT_TRUE(CollectionExtensions::IsNullOrEmpty(&empty));
    EXPECT_FALSE(CollectionExtensions::IsNullOrEmpty(one));
    // Oscillate(0, 0) still yields its center, index 0, so the sequence counts as non-empty.
    EXPECT_FALSE(CollectionExtensions::IsNullOrEmpty(CollectionExtensions::Oscillate(0, 0)));
}

// Bulk changes go through the collection's own operations, so an observable
// list reports every item.
TEST(CollectionExtensionsTest, RangeOperationsNotifyPerItem)
{
    ObservableCollection<QString> list;
    ChangeLog log(list);
    CollectionExtensions::AddRange(list, QStringList{"a", "b", "a"});
    // Each value given removes one match, the first: "a b a" loses the "a" at index 0 and keeps
    // the later one. The absent "x" is skipped without a notification.
    CollectionExtensions::RemoveRange(list, QStringList{"a", "x"});
    EXPECT_EQ(QStringList(list.begin(), list.end()), QStringList({"b", "a"}));
    // The filter drops the property lines, which have no "@".
    EXPECT_EQ(log.Lines.filter("@"), QStringList({"Add [a] @0", "Add [b] @1", "Add [a] @2", "Remove [a] @0"}));
}

TEST(CollectionExtensionsTest, RemoveAnyRemovesTheMatchesAndCountsThem)
{
    QList<int> list{1, 2, 3, 4};
    EXPECT_EQ(CollectionExtensions::RemoveAny(list, [](int v) { return v % 2 == 0; }), 2);
    EXPECT_EQ(list, QList<int>({1, 3}));
    EXPECT_EQ(CollectionExtensions::RemoveAny(list, [](int) { return false; }), 0);

    // A try block rather than EXPECT_THROW, because the parameter name in the exception is checked
    // too. An empty std::function stands for the missing predicate.
    try {
        CollectionExtensions::RemoveAny(list, std::function<bool(int)>());
        FAIL() << "no error";
    } catch (const Diagnostics::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "predicate");
    }
}

// One thread appends while the other repeatedly takes everything. Both must use the lock that
// belongs to the address of the vector: the producer takes it explicitly, and ExtractAll is
// expected to take it itself. Batches are appended in the order they were taken, so the result
// must be 0 to 999 with no gap or repeat.
TEST(CollectionExtensionsTest, ExtractAllEmptiesUnderTheCollectionLock)
{
    std::vector<int> pending;
    EXPECT_TRUE(CollectionExtensions::ExtractAll(pending).isEmpty());

    std::thread producer([&] {
        for (int i = 0; i < 1000; ++i) {
            std::lock_guard lock(InstanceLock::For(&pending));
            pending.push_back(i);
        }
    });
    QList<int> taken;
    // Polls until all values have arrived; a single call may return none or just some of them.
    while (taken.size() < 1000)
        taken << CollectionExtensions::ExtractAll(pending);
    // Joined before the assertions, because a failing ASSERT_EQ leaves the function and destroying
    // a thread that is still joinable terminates the program.
    producer.join();
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(taken[i], i);
}

TEST(CollectionExtensionsTest, RemoveNextAndRemovePreviousKeepTheNode)
{
    std::list<int> list{1, 2, 3, 4};
    // The iterator points at 3, so 4 is the node that goes. Below, the iterator points at 2 and 1
    // goes.
    CollectionExtensions::RemoveNext(list, std::next(list.begin(), 2));
    EXPECT_EQ(list, std::list<int>({1, 2, 3}));
    CollectionExtensions::RemovePrevious(list, std::next(list.begin()));
    EXPECT_EQ(list, std::list<int>({2, 3}));
}

TEST(CollectionExtensionsTest, AttachAndDetachHandler)
{
    ObservableCollection<int> list;
    int calls = 0;
    auto connection = CollectionExtensions::AttachHandler(list, [&](const auto&) { ++calls; });
    list.Add(1);
    // The second Add comes after the detach, so the count has to stay at 1.
    CollectionExtensions::DetachHandler(connection);
    list.Add(2);
    EXPECT_EQ(calls, 1);
}

TEST(CollectionExtensionsTest, Indexes)
{
    const QList<int> five{0, 1, 2, 3, 4};
    const QList<int> none;
    struct Case
    {
        int index;
        int nearest;
        bool valid;
    };
    // Indexes outside 0 to 4 go to the nearer end: -3 becomes 0 and 7 becomes 4.
    for (const Case& c : {Case{-3, 0, false}, Case{7, 4, false}, Case{2, 2, true}, Case{4, 4, true}}) {
        EXPECT_EQ(CollectionExtensions::NearestValidIndex(five, c.index), c.nearest) << c.index;
        EXPECT_EQ(CollectionExtensions::IsValidIndex(five, c.index), c.valid) << c.index;
    }
    // With no items the result is not a usable index: a position past the end still goes to count
    // - 1, here -1, while a negative one goes to 0. Callers must check for an empty list
    // themselves.
    EXPECT_EQ(CollectionExtensions::NearestValidIndex(none, 3), -1);
    EXPECT_EQ(CollectionExtensions::NearestValidIndex(none, -3), 0);
    EXPECT_FALSE(CollectionExtensions::IsValidIndex(none, 0));
}

// With three items, -1 maps to 2, 3 to 0 and 4 to 1. A negative index gets the count added once,
// so -4 becomes -1, is still out of range and throws. An empty list has no index to wrap to and
// throws even for 0.
TEST(CollectionExtensionsTest, CyclicFindWrapsOnce)
{
    const QStringList list{"a", "b", "c"};
    EXPECT_EQ(CollectionExtensions::CyclicFind(list, -1), "c");
    EXPECT_EQ(CollectionExtensions::CyclicFind(list, 4), "b");
    EXPECT_EQ(CollectionExtensions::CyclicFind(list, 3), "a");
    EXPECT_THROW(CollectionExtensions::CyclicFind(list, -4), ArgumentOutOfRangeException);
    EXPECT_THROW(CollectionExtensions::CyclicFind(QStringList(), 0), ArgumentOutOfRangeException);
}

// The two queue types name their insert operation differently, enqueue and push, so both are
// tried; the first item added must come out first.
TEST(CollectionExtensionsTest, EnqueueAll)
{
    QQueue<int> qtQueue;
    std::queue<int> stdQueue;
    CollectionExtensions::EnqueueAll(qtQueue, QList<int>{1, 2});
    CollectionExtensions::EnqueueAll(stdQueue, QList<int>{1, 2});
    EXPECT_EQ(qtQueue.dequeue(), 1);
    EXPECT_EQ(stdQueue.front(), 1);
    EXPECT_EQ(stdQueue.size(), 2u);
}

// The target index is applied after the item has been taken out: removing "a" leaves "b c d", and
// inserting at 2 gives "b c a d".
TEST(CollectionExtensionsTest, MoveCountsTheTargetAfterRemoval)
{
    QStringList list{"a", "b", "c", "d"};
    CollectionExtensions::Move(list, 0, 2);
    EXPECT_EQ(list, QStringList({"b", "c", "a", "d"}));
    EXPECT_THROW(CollectionExtensions::Move(list, 4, 0), ArgumentOutOfRangeException);

    ObservableCollection<QString> observable;
    observable.Add("a");
    observable.Add("b");
    // Created after the two adds so that the log holds nothing but the move.
    ChangeLog log(observable);
    CollectionExtensions::Move(observable, 0, 1);
    // The helper moves by removing and inserting, so subscribers see two changes here, unlike the
    // collection's own Move, which reports a single Move.
    EXPECT_EQ(log.Lines.filter("@"), QStringList({"Remove [a] @0", "Add [a] @1"}));
}

TEST(CollectionExtensionsTest, GetOrCreateCreatesOnce)
{
    QHash<QString, int> qtDictionary;
    std::map<QString, std::unique_ptr<int>> stdDictionary;
    int created = 0;
    // Returns a new number on every call, so a second creation would show up as 2.
    auto create = [&] { return ++created; };
    EXPECT_EQ(CollectionExtensions::GetOrCreate(qtDictionary, QString("k"), create), 1);
    EXPECT_EQ(CollectionExtensions::GetOrCreate(qtDictionary, QString("k"), create), 1);
    EXPECT_EQ(created, 1);

    // A unique_ptr cannot be copied, so the helper has to hand back a reference to the stored
    // value. The reference stays valid across the next call because std::map does not relocate its
    // elements. The second factory would make 6; reading 5 shows that it was not used.
    auto& first = CollectionExtensions::GetOrCreate(stdDictionary, QString("k"), [] { return std::make_unique<int>(5); });
    auto& again = CollectionExtensions::GetOrCreate(stdDictionary, QString("k"), [] { return std::make_unique<int>(6); });
    EXPECT_EQ(first.get(), again.get());
    EXPECT_EQ(*again, 5);

    EXPECT_EQ(CollectionExtensions::GetOrDefault(qtDictionary, QString("k"), 9), 1);
    EXPECT_EQ(CollectionExtensions::GetOrDefault(qtDictionary, QString("other"), 9), 9);
    // Looking up a default must not insert the key.
    EXPECT_FALSE(qtDictionary.contains("other"));
}

// Seven items in chunks of three leave a shorter last chunk, and an empty input gives no chunk at
// all rather than one empty chunk.
TEST(CollectionExtensionsTest, BreakUpIntoChunks)
{
    QList<QList<int>> chunks;
    for (const auto& chunk : CollectionExtensions::BreakUp(QList<int>{1, 2, 3, 4, 5, 6, 7}, 3))
        chunks << chunk;
    EXPECT_EQ(chunks, QList<QList<int>>({{1, 2, 3}, {4, 5, 6}, {7}}));

    EXPECT_TRUE(CollectionExtensions::IsNullOrEmpty(CollectionExtensions::BreakUp(QList<int>(), 3)));

    // The count is checked when reading starts, not at the call: this line lies outside the try
    // block, and begin() is what throws.
    auto zero = CollectionExtensions::BreakUp(QList<int>{1}, 0);
    try {
        zero.begin();
        FAIL() << "no error";
    } catch (const ArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.ParamName(), "count");
        EXPECT_EQ(e.Message(), "Must be greater than zero.");
    }
}

TEST(CollectionExtensionsTest, BubbleSortIsStable)
{
    QList<int> numbers{3, 1, 2};
    // The comparer returns a negative, zero or positive number, as a three-way comparison does.
    CollectionExtensions::BubbleSort(numbers, [](int a, int b) { return a - b; });
    EXPECT_EQ(numbers, QList<int>({1, 2, 3}));

    // A comparer may also be an object with a Compare method instead of a callable.
    struct ByLength
    {
        int Compare(const QString& a, const QString& b) const { return int(a.size() - b.size()); }
    };
    QStringList words{"ccc", "b1", "a", "b2", "dd"};
    CollectionExtensions::BubbleSort(words, ByLength());
    // "b1", "b2" and "dd" have equal length and must keep their input order.
    EXPECT_EQ(words, QStringList({"a", "b1", "b2", "dd", "ccc"}));
}

TEST(CollectionExtensionsTest, ToHashSetAndFindIndex)
{
    EXPECT_EQ(CollectionExtensions::ToHashSet(QList<int>{1, 1, 2}), QSet<int>({1, 2}));
    // Both 6 and 7 match, and the index of the first is returned; with no match the result is -1.
    EXPECT_EQ(CollectionExtensions::FindIndex(QList<int>{5, 6, 7}, [](int v) { return v > 5; }), 1);
    EXPECT_EQ(CollectionExtensions::FindIndex(QList<int>{5, 6, 7}, [](int v) { return v > 9; }), -1);
}

// Starts at the center, then alternates one step after it and one step before it. For count 5 and
// center 2 that gives 2, 3, 1, 4, 0. When one side runs out the other continues alone, so center 0
// simply counts up and center 3 of 4 counts down. A count of 0 with center 0 still yields 0.
TEST(CollectionExtensionsTest, OscillateOutwardFromTheCenter)
{
    struct Case
    {
        int count;
        int center;
        QList<int> indexes;
    };
    for (const Case& c : {Case{5, 2, {2, 3, 1, 4, 0}}, Case{4, 0, {0, 1, 2, 3}}, Case{4, 3, {3, 2, 1, 0}},
                          Case{0, 0, {0}}}) {
        EXPECT_EQ(Read(CollectionExtensions::Oscillate(c.count, c.center)), c.indexes) << c.count << " " << c.center;
    }
    const QList<int> items{10, 11, 12};
    // Given a container, the same order is applied to its items: indexes 1, 2, 0 read 11, 12, 10.
    EXPECT_EQ(Read(CollectionExtensions::Oscillate(items, 1)), QList<int>({11, 12, 10}));
    EXPECT_THROW(Read(CollectionExtensions::Oscillate(items, 3)), ArgumentOutOfRangeException);
}

TEST(CollectionExtensionsTest, RemoveLast)
{
    QList<int> list{1, 2};
    CollectionExtensions::RemoveLast(list);
    EXPECT_EQ(list, QList<int>({1}));
    list.clear();
    // An empty list is an error here, not a silent no-op.
    EXPECT_THROW(CollectionExtensions::RemoveLast(list), ArgumentOutOfRangeException);
}

// Compares how often each value occurs, not just which values occur: "1 1 2" and "1 2 2" have the
// same length and the same distinct values, yet differ. The two sides may be different container
// types.
TEST(CollectionExtensionsTest, SequenceUnorderedEqual)
{
    EXPECT_TRUE(CollectionExtensions::SequenceUnorderedEqual(QList<int>{1, 1, 2}, std::vector<int>{2, 1, 1}));
    EXPECT_FALSE(CollectionExtensions::SequenceUnorderedEqual(QList<int>{1, 1, 2}, QList<int>{1, 2, 2}));
    EXPECT_FALSE(CollectionExtensions::SequenceUnorderedEqual(QList<int>{1}, QList<int>{1, 2}));
    EXPECT_TRUE(CollectionExtensions::SequenceUnorderedEqual(QList<int>{}, QList<int>{}));
}

// The using declaration makes the short name mean the Compatibility class within this test.
// Skipping more items than there are gives an empty sequence, while a negative count throws.
TEST(CollectionExtensionsTest, SkipLastHoldsTheLastItemsBack)
{
    using Compatibility::CollectionExtensions;
    const QList<int> items{1, 2, 3, 4};
    EXPECT_EQ(Read(CollectionExtensions::SkipLast(items, 1)), QList<int>({1, 2, 3}));
    EXPECT_EQ(Read(CollectionExtensions::SkipLast(items, 0)), items);
    EXPECT_TRUE(Read(CollectionExtensions::SkipLast(items, 5)).isEmpty());
    EXPECT_THROW(Read(CollectionExtensions::SkipLast(items, -1)), ArgumentOutOfRangeException);
}

} // namespace

} // namespace collection_extensions_test
} // namespace Kestrova::Shared::Types::Collections::Extensions
