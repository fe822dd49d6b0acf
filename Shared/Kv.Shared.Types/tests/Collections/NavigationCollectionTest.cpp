/*
 * Drives a back and forward history through pushes, steps, limits and clears, and compares the
 * whole state as one line of text. The helpers build a history from literals and print it oldest
 * first with the current entry in brackets, so "1 [2] 3" shows what lies behind and ahead at once.
 * Refused steps are checked by the message of their exception. Views of the entries behind and
 * ahead are read afresh at each use, so they follow later changes of the history.
 */
#include "Kv.Shared.Types/Collections/NavigationCollection.h"

#include "Kv.Shared.Diagnostics/InvalidOperationException.h"

#include <gtest/gtest.h>

#include <QList>
#include <QString>

#include <algorithm>
#include <functional>

namespace Kestrova::Shared::Types::Collections {
namespace navigation_collection_test {

namespace {

using Diagnostics::InvalidOperationException;

template <typename View>
QList<QString> ToList(const View& view)
{
    return QList<QString>(view.begin(), view.end());
}

// Every entry, oldest first, with the current one in brackets.
QString Entries(const NavigationCollection<QString>& history)
{
    // The entries behind come nearest first, so they are reversed to print oldest first, while
    // those ahead are already in order.
    QList<QString> all = ToList(history.History());
    std::reverse(all.begin(), all.end());
    if (history.HasCurrent())
        all << "[" + history.Current() + "]";
    all << ToList(history.Future());
    return all.join(' ');
}

NavigationCollection<QString> Pushed(std::initializer_list<const char*> values)
{
    NavigationCollection<QString> history;
    for (const char* value : values)
        history.Push(QString::fromLatin1(value));
    return history;
}

// Gives an empty string when the action does not throw, so a comparison with an expected message
// then fails. Exceptions of other types pass through.
QString MessageOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const InvalidOperationException& e) {
        return e.Message();
    }
    return {};
}

TEST(NavigationCollectionTest, ANewHistoryHasNowhereToGo)
{
    NavigationCollection<QString> history;
    EXPECT_FALSE(history.HasCurrent());
    EXPECT_FALSE(history.CanGoBack());
    EXPECT_FALSE(history.CanGoForward());
    EXPECT_TRUE(history.History().empty());
    EXPECT_TRUE(history.Future().empty());
    EXPECT_EQ(MessageOf([&] { history.GoBack(); }), "Cannot go back");
    EXPECT_EQ(MessageOf([&] { history.GoForward(); }), "Cannot go forward");
    EXPECT_THROW((void)history.Current(), InvalidOperationException);
}

TEST(NavigationCollectionTest, AKeptViewReadsTheCurrentEntryWhenEnumerated)
{
    auto history = Pushed({"1", "2", "3"});
    // Both views are taken once and reused below without asking the history again.
    const auto behind = history.History();
    const auto ahead = history.Future();
    EXPECT_EQ(ToList(behind), QList<QString>({"2", "1"}));
    EXPECT_TRUE(ToList(ahead).isEmpty());

    history.GoBack();
    EXPECT_EQ(ToList(behind), QList<QString>({"1"}));
    EXPECT_EQ(ToList(ahead), QList<QString>({"3"}));

    history.GoBack();
    EXPECT_TRUE(behind.empty());
    EXPECT_EQ(ToList(ahead), QList<QString>({"2", "3"}));

    // At this point "1" is current; pushing puts it behind "4" and discards "2" and "3" ahead.
    history.Push("4");
    EXPECT_EQ(ToList(behind), QList<QString>({"1"}));
    EXPECT_TRUE(ahead.empty());
}

TEST(NavigationCollectionTest, BackAndForward)
{
    auto history = Pushed({"1", "2", "3"});
    EXPECT_EQ(history.Current(), "3");
    EXPECT_EQ(ToList(history.History()), QList<QString>({"2", "1"}));
    EXPECT_EQ(MessageOf([&] { history.GoForward(); }), "Cannot go forward");

    EXPECT_EQ(history.GoBack(), "2");
    EXPECT_EQ(ToList(history.Future()), QList<QString>({"3"}));
    EXPECT_EQ(history.GoBack(), "1");
    EXPECT_FALSE(history.CanGoBack());
    EXPECT_EQ(MessageOf([&] { history.GoBack(); }), "Cannot go back");
    EXPECT_EQ(Entries(history), "[1] 2 3");

    // Steps to "2" with "3" still ahead, so the push has to drop "3".
    EXPECT_EQ(history.GoForward(), "2");
    history.Push("4");
    EXPECT_EQ(Entries(history), "1 2 [4]");
}

TEST(NavigationCollectionTest, PushDiscardsTheFutureAndKeepsRepeats)
{
    auto history = Pushed({"1", "2", "3"});
    history.GoBack();
    history.GoBack();
    history.Push("4");
    EXPECT_EQ(Entries(history), "1 [4]");

    // A value equal to the current one is stored as a new entry, not merged.
    auto repeats = Pushed({"5", "5"});
    EXPECT_EQ(Entries(repeats), "5 [5]");
}

TEST(NavigationCollectionTest, MaxCountBoundsTheEntriesBehind)
{
    auto history = Pushed({"a", "b", "c"});
    history.SetMaxCount(3);
    history.Push("d");
    // With a limit of 3 there are three entries behind the current one, four in total; the next
    // push drops the oldest.
    EXPECT_EQ(Entries(history), "a b c [d]");
    history.Push("e");
    EXPECT_EQ(Entries(history), "b c d [e]");

    auto forward = Pushed({"a", "b", "c", "d"});
    forward.SetMaxCount(3);
    forward.GoBack();
    forward.GoBack();
    EXPECT_EQ(forward.GoForward(), "c");
    // Entries ahead count towards the limit as well: four are stored, so stepping forward from "b"
    // drops "a" although it was the only one behind.
    EXPECT_EQ(Entries(forward), "b [c] d");

    auto lowered = Pushed({"a", "b", "c", "d"});
    lowered.GoBack();
    // Lowering the limit trims at once. Both entries behind "c" go, but the current entry and the
    // one ahead stay, even though two entries exceed the limit of 1.
    lowered.SetMaxCount(1);
    EXPECT_EQ(Entries(lowered), "[c] d");
}

TEST(NavigationCollectionTest, AMaxCountOfZeroNeverDropsTheCurrentEntry)
{
    NavigationCollection<QString> history;
    history.SetMaxCount(0);
    history.Push("a");
    history.Push("b");
    // When "b" is pushed, "a" is still current and cannot be dropped, so it remains behind "b".
    // The next push can drop it.
    EXPECT_EQ(Entries(history), "a [b]");
    history.Push("c");
    EXPECT_EQ(Entries(history), "b [c]");
}

TEST(NavigationCollectionTest, ClearKeepsTheCurrentValue)
{
    auto history = Pushed({"1", "2", "3"});
    history.GoBack();
    history.Clear();
    EXPECT_EQ(Entries(history), "[2]");
    EXPECT_TRUE(history.History().empty());
    EXPECT_TRUE(history.Future().empty());

    // Clearing an empty history must not create a current entry.
    NavigationCollection<QString> empty;
    empty.Clear();
    EXPECT_FALSE(empty.HasCurrent());
}

// Each call empties one side and leaves the current entry and the other side alone.
TEST(NavigationCollectionTest, ClearHistoryAndClearFuture)
{
    auto history = Pushed({"1", "2", "3"});
    history.GoBack();
    history.ClearHistory();
    EXPECT_EQ(Entries(history), "[2] 3");

    auto future = Pushed({"1", "2", "3"});
    future.GoBack();
    future.ClearFuture();
    EXPECT_EQ(Entries(future), "1 [2]");

    NavigationCollection<QString> empty;
    empty.ClearHistory();
    empty.ClearFuture();
    EXPECT_FALSE(empty.HasCurrent());
}

} // namespace

} // namespace navigation_collection_test
} // namespace Kestrova::Shared::Types::Collections
