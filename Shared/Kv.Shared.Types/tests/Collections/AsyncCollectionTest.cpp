/*
 * Checks a list whose changes run under an async lock and start a callback for items added or
 * removed. The fixture writes list events and callback starts into one log, so a test can compare
 * their exact order. Tests that need to look at a half-finished operation set Hold, which parks
 * each callback on a completion source until Finish or the test itself releases it. Other tests
 * hold the lock through a read or write container to see which operations wait, and the last one
 * derives from the collection to use its lock and hooks.
 */
#include "Kv.Shared.Types/Collections/AsyncCollection.h"
#include "Kv.Shared.Types/Async/TaskCompletionSource.h"

#include "KvTesting/AsyncTestSupport.h"
#include "Collections/ChangeLog.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"

#include <QStringList>

#include <atomic>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

namespace Kestrova::Shared::Types::Collections {
namespace async_collection_test {

namespace {

using Async::SharedTask;
using Async::TaskCompletionSource;
using Diagnostics::ArgumentNullException;
using Diagnostics::ArgumentOutOfRangeException;
using Diagnostics::InvalidOperationException;
using Testing::ChangeLog;

// One log of what Items reports and when each element callback starts
// ("added a (1)": the count when it started). Callbacks finish at once
// unless Hold is set; then each waits until Finish releases it.
class AsyncCollectionTest : public Async::Testing::AsyncTest
{
protected:
    AsyncCollectionTest()
        : changes(collection.Items().CollectionChanged.Subscribe(
              [this](const CollectionChangedEventArgs<QString>& e) { Log << ChangeLog::Describe(e); }))
    {
    }

    // The strings are taken by value because the coroutine may stay suspended long after the
    // caller's arguments are gone.
    SharedTask<void> Callback(QString kind, QString item)
    {
        Log << kind + " " + item + " (" + QString::number(collection.Count()) + ")";
        // Thrown after the log entry and inside the coroutine, so the start is on record and the
        // error lands in the returned task.
        if (FailOn == item)
            throw std::runtime_error("callback failed");
        if (Hold) {
            TaskCompletionSource<void> finished;
            // Copies of a source complete the same task, so the one kept here can release this
            // callback.
            Pending.push_back(finished);
            co_await finished.Task();
        }
    }

    // Releases the held callbacks in the order they started.
    void Finish()
    {
        // Emptied first: releasing a callback can start the next one at once, which adds to
        // Pending during the loop. That one stays held until the next Finish.
        auto pending = std::exchange(Pending, {});
        for (const auto& callback : pending)
            callback.TrySetResult();
    }

    // Call it before setting Hold, since the add waits for its callbacks. The log is cleared so
    // that a test sees just its own operation.
    void Fill(const QStringList& items)
    {
        Wait(collection.Add(items));
        Log.clear();
    }

    QStringList Contents() const { return collection.ToList(); }

    QStringList Log;
    bool Hold = false;
    // The item whose callback fails; unset means that none does.
    std::optional<QString> FailOn;
    std::vector<TaskCompletionSource<void>> Pending;
    // Declared after the members its callbacks use, so those exist first and are destroyed later.
    AsyncCollection<QString> collection{[this](QString item) { return Callback("added", std::move(item)); },
                                        [this](QString item) { return Callback("removed", std::move(item)); }};
    // Declared last, because it is made from collection and its handler writes to Log: it goes
    // away before both.
    Framework::EventConnection changes;
};

TEST_F(AsyncCollectionTest, WithoutCallbacksAnAddOnAFreeLockHasCompletedWhenTheCallReturns)
{
    AsyncCollection<int> plain;
    auto added = plain.Add(1);
    // Checked without a wait: nothing in the add had a reason to suspend.
    EXPECT_TRUE(added.IsCompletedSuccessfully());
    EXPECT_EQ(plain.Count(), 1);
    EXPECT_EQ(plain[0], 1);
}

// The walk is over the list itself: it sees the items in order, and a
// change during it fails the next step rather than going on over a copy.
TEST_F(AsyncCollectionTest, AChangeDuringAWalkFailsTheWalk)
{
    Fill({"a", "b", "c"});
    QStringList walked;
    for (const QString& item : collection)
        walked << item;
    EXPECT_EQ(walked, QStringList({"a", "b", "c"}));

    const auto walkWhile = [this](const std::function<void()>& change) {
        auto walk = collection.begin();
        change();
        // The change is complete by now, and the iterator taken before it has to notice.
        ++walk;
    };
    // The changes build on each other: the list becomes a b c d, then b c d, then c b d.
    EXPECT_THROW(walkWhile([this] { Wait(collection.Add("d")); }), InvalidOperationException);
    EXPECT_THROW(walkWhile([this] { Wait(collection.RemoveAt(0)); }), InvalidOperationException);
    EXPECT_THROW(walkWhile([this] { Wait(collection.Move(0, 1)); }), InvalidOperationException);

    AsyncCollection<int> empty;
    EXPECT_TRUE(empty.begin() == empty.end());
}

TEST_F(AsyncCollectionTest, ItemsHearOfAChangeBeforeItsCallbackStarts)
{
    Wait(collection.Add("a"));
    Wait(collection.RemoveAt(0));
    // The counts show that the list has already changed when the callback starts: 1 after the add,
    // 0 after the removal.
    EXPECT_EQ(Log, QStringList({"Add [a] @0", "added a (1)", "Remove [a] @0", "removed a (0)"}));
}

TEST_F(AsyncCollectionTest, EachCallbackOfASequenceFinishesBeforeTheNextItemIsAppended)
{
    Hold = true;
    auto added = collection.Add(QStringList{"a", "b"});
    EXPECT_EQ(Log, QStringList({"Add [a] @0", "added a (1)"}));
    // Releases a's callback; b is appended and its callback parked before this returns, so the add
    // needs a second Finish.
    Finish();
    EXPECT_EQ(Log, QStringList({"Add [a] @0", "added a (1)", "Add [b] @1", "added b (2)"}));
    EXPECT_FALSE(added.IsCompleted());
    Finish();
    EXPECT_TRUE(added.IsCompletedSuccessfully());
}

TEST_F(AsyncCollectionTest, RemovingARangeGoesItemByItemAtTheSameIndex)
{
    Fill({"A", "B", "C", "D", "E"});
    // Each removal moves the next item down to index 1, so B, C and D all leave from there while
    // the count falls to 4, 3 and 2.
    Wait(collection.RemoveAt(1, 3));
    EXPECT_EQ(Contents(), QStringList({"A", "E"}));
    EXPECT_EQ(Log, QStringList({"Remove [B] @1", "removed B (4)", "Remove [C] @1", "removed C (3)", "Remove [D] @1",
                                "removed D (2)"}));
}

TEST_F(AsyncCollectionTest, ARangeRunningPastTheEndKeepsWhatWasRemoved)
{
    Fill({"A", "B", "C", "D", "E"});
    // Four items are asked for where two exist. D and E go one by one, then index 3 equals the
    // count of 3 and the third step throws; nothing is put back.
    EXPECT_THROW(Wait(collection.RemoveAt(3, 4)), ArgumentOutOfRangeException);
    EXPECT_EQ(Contents(), QStringList({"A", "B", "C"}));
    EXPECT_EQ(Log, QStringList({"Remove [D] @3", "removed D (4)", "Remove [E] @3", "removed E (3)"}));
}

TEST_F(AsyncCollectionTest, ARangeOfNothingFailsBeforeTheLockIsTaken)
{
    Fill({"A"});
    // Held on purpose: the removal below can have failed at once only if it checked its count
    // before waiting for the lock.
    auto write = Wait(collection.Write());
    auto removal = collection.RemoveAt(0, 0);
    ASSERT_TRUE(removal.IsFaulted());
    try {
        Wait(removal);
        FAIL() << "no error";
    } catch (const ArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.ParamName(), "count");
        EXPECT_EQ(e.Message(), "Must be greater than zero.");
    }
    write->Dispose();
    EXPECT_EQ(Contents(), QStringList({"A"}));
}

TEST_F(AsyncCollectionTest, InsertPlacesItemsConsecutively)
{
    Fill({"A", "B", "C"});
    // X takes index 2 and Y index 3, which pushes C to 4.
    Wait(collection.Insert(2, QStringList{"X", "Y"}));
    EXPECT_EQ(Contents(), QStringList({"A", "B", "X", "Y", "C"}));
    EXPECT_EQ(Log, QStringList({"Add [X] @2", "added X (4)", "Add [Y] @3", "added Y (5)"}));

    // With five items, index 5 is the end and still allowed. With six, 7 is one too far.
    Wait(collection.Insert(5, QString("Z")));
    EXPECT_EQ(Contents().last(), "Z");
    Log.clear();
    EXPECT_THROW(Wait(collection.Insert(7, QString("W"))), ArgumentOutOfRangeException);
    EXPECT_THROW(Wait(collection.Insert(-1, QStringList{"W"})), ArgumentOutOfRangeException);
    EXPECT_TRUE(Log.isEmpty());
}

TEST_F(AsyncCollectionTest, ClearStartsEveryRemovedCallbackBeforeWaitingForAny)
{
    // An empty list still reports the reset, though there is no item to call back for.
    Wait(collection.Clear());
    EXPECT_EQ(Log, QStringList({"Reset"}));

    Fill({"A", "B", "C"});
    Hold = true;
    auto cleared = collection.Clear();
    // The count is 0 in all three entries: the list is emptied before the first callback starts.
    EXPECT_EQ(Log, QStringList({"Reset", "removed A (0)", "removed B (0)", "removed C (0)"}));
    // Released out of order, so the clear must wait for all three and not just for the last one
    // started.
    Pending[0].TrySetResult();
    Pending[2].TrySetResult();
    EXPECT_FALSE(cleared.IsCompleted());
    Pending[1].TrySetResult();
    EXPECT_TRUE(cleared.IsCompletedSuccessfully());
}

TEST_F(AsyncCollectionTest, ClearFailsOnceEveryCallbackHasFinished)
{
    Fill({"A", "B", "C"});
    // The first callback fails, yet those of B and C must still run before the error comes out.
    FailOn = "A";
    EXPECT_THROW(Wait(collection.Clear()), std::runtime_error);
    EXPECT_EQ(Log, QStringList({"Reset", "removed A (0)", "removed B (0)", "removed C (0)"}));
}

TEST_F(AsyncCollectionTest, ResetRemovesEverythingBeforeTheFirstNewItem)
{
    Fill({"A", "B"});
    Hold = true;
    auto reset = collection.Reset(QStringList{"X"});
    EXPECT_EQ(Log, QStringList({"Reset", "removed A (0)", "removed B (0)"}));
    Finish();
    // Skips the three entries checked above. X is added only after both removal callbacks have
    // been released.
    EXPECT_EQ(Log.mid(3), QStringList({"Add [X] @0", "added X (1)"}));
    Finish();
    EXPECT_TRUE(reset.IsCompletedSuccessfully());

    Hold = false;
    Log.clear();
    Wait(collection.Reset());
    EXPECT_EQ(Log, QStringList({"Reset", "removed X (0)"}));
}

TEST_F(AsyncCollectionTest, ReplaceRunsBothCallbacksAndWaitsForBoth)
{
    Fill({"A", "B", "C"});
    Hold = true;
    auto replaced = collection.Replace(1, "Z");
    EXPECT_EQ(Log, QStringList({"Replace [Z] for [B] @1", "removed B (3)", "added Z (3)"}));
    // The entry at 1 belongs to Z's added callback, the one at 0 to B's removed callback; they may
    // finish in either order.
    Pending[1].TrySetResult();
    EXPECT_FALSE(replaced.IsCompleted());
    Pending[0].TrySetResult();
    EXPECT_TRUE(replaced.IsCompletedSuccessfully());
    EXPECT_EQ(Contents(), QStringList({"A", "Z", "C"}));
}

TEST_F(AsyncCollectionTest, AddUniqueAndRemoveChangeNothingWhenThereIsNothingToDo)
{
    Fill({"A"});
    EXPECT_FALSE(Wait(collection.AddUnique("A")));
    EXPECT_FALSE(Wait(collection.Remove("missing")));
    EXPECT_TRUE(Log.isEmpty());

    EXPECT_TRUE(Wait(collection.AddUnique("N")));
    EXPECT_TRUE(Wait(collection.Remove("A")));
    EXPECT_EQ(Log, QStringList({"Add [N] @1", "added N (2)", "Remove [A] @0", "removed A (1)"}));
}

TEST_F(AsyncCollectionTest, OfTwoConcurrentAddUniqueOfOneItemExactlyOneAdds)
{
    Hold = true;
    auto first = collection.AddUnique("x");
    // Waits for the lock that the first call keeps until its callback ends, and then finds x in
    // the list. Looking before taking the lock would let both calls add it.
    auto second = collection.AddUnique("x");
    EXPECT_FALSE(second.IsCompleted());
    // One Finish is enough, because the second call adds nothing and so starts no callback.
    Finish();
    EXPECT_TRUE(Wait(first));
    EXPECT_FALSE(Wait(second));
    EXPECT_EQ(collection.Count(), 1);
}

TEST_F(AsyncCollectionTest, MovesRunNoCallback)
{
    Fill({"A", "B", "C"});
    // A B C becomes B C A, as the target index counts in the finished list. Moving C from 1 to 0
    // then gives C B A.
    Wait(collection.Move(0, 2));
    Wait(collection.MoveItem("C", 0));
    EXPECT_EQ(Contents(), QStringList({"C", "B", "A"}));
    EXPECT_EQ(Log, QStringList({"Move [A] @0->2", "Move [C] @1->0"}));
    EXPECT_THROW(Wait(collection.MoveItem("missing", 0)), ArgumentOutOfRangeException);
    // Unlike an insert, a move cannot target the index equal to the count.
    EXPECT_THROW(Wait(collection.Move(0, 3)), ArgumentOutOfRangeException);
    EXPECT_EQ(Contents(), QStringList({"C", "B", "A"}));
}

TEST_F(AsyncCollectionTest, Queries)
{
    EXPECT_FALSE(Wait(collection.Exists("A")));
    Fill({"apple", "avocado", "banana"});
    // The prefix is copied into the predicate, which outlives this call.
    auto startsWith = [](QString prefix) { return [prefix](const QString& s) { return s.startsWith(prefix); }; };

    EXPECT_EQ(Wait(collection.Find(startsWith("a"))), QStringList({"apple", "avocado"}));
    EXPECT_TRUE(Wait(collection.Find(startsWith("z"))).isEmpty());
    EXPECT_TRUE(Wait(collection.Exists("banana")));
    EXPECT_EQ(Wait(collection.SingleOrDefault(startsWith("b"))), "banana");
    EXPECT_EQ(Wait(collection.SingleOrDefault(startsWith("z"))), QString());
    // Two items match, and that is an error; no match gives a default value instead.
    EXPECT_THROW(Wait(collection.SingleOrDefault(startsWith("a"))), InvalidOperationException);
    EXPECT_TRUE(Wait(collection.Any(startsWith("av"))));
    EXPECT_FALSE(Wait(collection.Any(startsWith("z"))));
    try {
        Wait(collection.Find({}));
        FAIL() << "no error";
    } catch (const ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "predicate");
    }
}

TEST_F(AsyncCollectionTest, AWriteContainerHoldsOffEveryOtherOperation)
{
    auto write = Wait(collection.Write());
    write->Item()->Add("W");
    // A change made directly on the held list is reported as an event but starts no callback.
    EXPECT_EQ(Log, QStringList({"Add [W] @0"}));

    auto added = collection.Add("later");
    auto read = collection.Exists("W");
    EXPECT_FALSE(added.IsCompleted());
    EXPECT_FALSE(read.IsCompleted());

    write->Dispose();
    // Releasing the lock lets the queued add run to its end inside Dispose.
    EXPECT_TRUE(added.IsCompletedSuccessfully());
    EXPECT_TRUE(Wait(read));
    EXPECT_EQ(Contents(), QStringList({"W", "later"}));
}

TEST_F(AsyncCollectionTest, ReadContainersShareAndHoldOffWriters)
{
    Fill({"A"});
    auto first = Wait(collection.Read());
    // Comes back while the first container is still held, so readers do not shut each other out.
    auto second = Wait(collection.Read());
    EXPECT_EQ(first->Item()->Count(), 1);
    auto added = collection.Add("B");
    EXPECT_FALSE(added.IsCompleted());
    first->Dispose();
    // Dropping a container releases its hold just as Dispose does; the add needs both gone.
    second.reset();
    Wait(added);
    EXPECT_EQ(collection.Count(), 2);
}

TEST_F(AsyncCollectionTest, AFailingCallbackKeepsItsItemAndReleasesTheLock)
{
    FailOn = "b";
    EXPECT_THROW(Wait(collection.Add(QStringList{"a", "b", "c"})), std::runtime_error);
    // The item b was appended before its callback failed, so it stays; c was not reached.
    EXPECT_EQ(Contents(), QStringList({"a", "b"}));
    FailOn.reset();
    // Could not complete if the failed add still held the lock.
    Wait(collection.Add("d"));
    EXPECT_EQ(Contents(), QStringList({"a", "b", "d"}));
}

TEST_F(AsyncCollectionTest, CountAndSnapshotsAreSafeWhileAnotherThreadChangesTheList)
{
    // Each value equals its index, so a reader can tell a damaged snapshot from a good one without
    // knowing its length.
    AsyncCollection<int> numbers;
    std::atomic<bool> done{false};
    std::atomic<int> inconsistent{0};
    // Mismatches are counted here and judged on the test thread after the join.
    std::thread reader([&] {
        while (!done) {
            const QList<int> snapshot = numbers.ToList();
            for (int i = 0; i < snapshot.size(); ++i)
                if (snapshot[i] != i)
                    ++inconsistent;
            const int count = numbers.Count();
            // The list only grows during the test, so the last index stays valid between the two
            // calls.
            if (count > 0 && numbers.At(count - 1) != count - 1)
                ++inconsistent;
        }
    });
    for (int i = 0; i < 2000; ++i)
        Wait(numbers.Add(i));
    done = true;
    reader.join();
    EXPECT_EQ(inconsistent.load(), 0);
    EXPECT_EQ(numbers.Count(), 2000);
}

// A derived collection fills itself under its own hold of the lock.
class Folders : public AsyncCollection<QString>
{
public:
    QStringList Seen;

    SharedTask<void> Load(QStringList names)
    {
        // Must live until the adds are done. Calling Add here would wait for the very lock this
        // flow holds, hence AddUnlocked.
        auto hold = co_await InternalLocker.LockWrite();
        co_await AddUnlocked(std::move(names));
    }

protected:
    SharedTask<void> OnItemAdded(QString item) override
    {
        // Noted before the item is moved on to the base hook.
        Seen << item;
        return AsyncCollection<QString>::OnItemAdded(std::move(item));
    }
};

TEST_F(AsyncCollectionTest, DerivedClassesUseTheLockAndTheHooks)
{
    Folders folders;
    Wait(folders.Load({"a", "b"}));
    EXPECT_EQ(folders.Seen, QStringList({"a", "b"}));
    EXPECT_EQ(folders.ToList(), QStringList({"a", "b"}));
}

} // namespace

} // namespace async_collection_test
} // namespace Kestrova::Shared::Types::Collections
