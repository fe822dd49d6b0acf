/*
 * Pins what ObservableHashSet reports and keeps through single and bulk changes. Single elements
 * go out as Add or Remove and bulk operations as one Replace naming added and dropped items,
 * followed by Count, while calls that change nothing raise nothing. Positions are reported as -1,
 * and because hash order is not predictable, contents and multi-item changes are sorted before
 * comparison. The remaining tests cover the comparer, enumeration during a change, the queries,
 * argument checks and a subscriber that throws.
 */
#include "Kv.Shared.Types/Collections/ObservableHashSet.h"

#include "ChangeLog.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>
#include <array>
#include <functional>
#include <stdexcept>
#include <vector>

namespace Kestrova::Shared::Types::Collections {
namespace observable_hash_set_test {

namespace {

using Testing::ChangeLog;

QStringList Sorted(QStringList items)
{
    items.sort();
    return items;
}

QStringList Contents(const ObservableHashSet<QString>& set)
{
    return Sorted(QStringList(set.begin(), set.end()));
}

// A change with its items sorted, since the order inside a set's change is
// the hash order.
QString SortedDescription(const CollectionChangedEventArgs<QString>& e)
{
    // The copy is a Replace whatever the action of e was; the action as raised is checked in the
    // tests that read ChangeLog lines directly.
    return ChangeLog::Describe(CollectionChangedEventArgs<QString>::CreateReplace(Sorted(e.NewItems()),
                                                                                   Sorted(e.OldItems()),
                                                                                   e.NewStartingIndex()));
}

class ObservableHashSetTest : public ::testing::Test
{
protected:
    ObservableHashSetTest() : set({"a", "b", "c"}), log(set) {}

    // Must stay declared before log, which is built on it: members are constructed in declaration
    // order and destroyed in reverse, so the log goes first.
    ObservableHashSet<QString> set;
    ChangeLog log;
};

TEST_F(ObservableHashSetTest, SingleElementsGoAsAddAndRemove)
{
    EXPECT_TRUE(set.Add("d"));
    EXPECT_FALSE(set.Add("d"));
    EXPECT_TRUE(set.Remove("a"));
    EXPECT_FALSE(set.Remove("a"));

    // Four calls give two changes: the second Add and the second Remove return false and leave no
    // line.
    EXPECT_EQ(log.Lines, QStringList({"Add [d] @-1", "Count", "Remove [a] @-1", "Count"}));
    EXPECT_EQ(Contents(set), QStringList({"b", "c", "d"}));
}

TEST_F(ObservableHashSetTest, BulkChangesGoAsOneReplaceOfAddedAndDropped)
{
    struct Case
    {
        const char* name;
        std::function<void(ObservableHashSet<QString>&)> change;
        QStringList contents;
        QString raised;  // empty: nothing
    };
    // The expected text reads added items, then dropped ones. SymmetricExceptWith with c, d, d
    // drops c and adds d once; toggling item by item would add d and take it out again. Items
    // absent from the set, such as x in IntersectWith and ExceptWith, are not reported.
    // RemoveWhere also returns how many items went.
    const std::vector<Case> cases = {
        {"Clear", [](auto& s) { s.Clear(); }, {}, "Replace [] for [a,b,c] @-1"},
        {"UnionWith new", [](auto& s) { s.UnionWith({"b", "d", "e"}); }, {"a", "b", "c", "d", "e"},
         "Replace [d,e] for [] @-1"},
        {"UnionWith present", [](auto& s) { s.UnionWith({"a", "c"}); }, {"a", "b", "c"}, {}},
        {"IntersectWith", [](auto& s) { s.IntersectWith({"b", "x"}); }, {"b"}, "Replace [] for [a,c] @-1"},
        {"IntersectWith superset", [](auto& s) { s.IntersectWith({"a", "b", "c", "d"}); }, {"a", "b", "c"}, {}},
        {"ExceptWith", [](auto& s) { s.ExceptWith({"a", "x"}); }, {"b", "c"}, "Replace [] for [a] @-1"},
        {"ExceptWith disjoint", [](auto& s) { s.ExceptWith({"x"}); }, {"a", "b", "c"}, {}},
        {"SymmetricExceptWith", [](auto& s) { s.SymmetricExceptWith({"c", "d", "d"}); }, {"a", "b", "d"},
         "Replace [d] for [c] @-1"},
        {"SymmetricExceptWith empty", [](auto& s) { s.SymmetricExceptWith({}); }, {"a", "b", "c"}, {}},
        {"RemoveWhere", [](auto& s) { EXPECT_EQ(s.RemoveWhere([](const QString& v) { return v != "b"; }), 2); },
         {"b"}, "Replace [] for [a,c] @-1"},
        {"RemoveWhere none", [](auto& s) { EXPECT_EQ(s.RemoveWhere([](const QString&) { return false; }), 0); },
         {"a", "b", "c"}, {}},
    };
    for (const auto& c : cases) {
        ObservableHashSet<QString> target({"a", "b", "c"});
        // Both events write to the same list, so the comparison also checks that the change comes
        // before Count.
        QStringList lines;
        auto changes = target.CollectionChanged.Subscribe([&](const auto& e) { lines << SortedDescription(e); });
        auto properties = target.PropertyChanged.Subscribe([&](const QString& name) { lines << name; });

        c.change(target);

        EXPECT_EQ(Contents(target), c.contents) << c.name;
        // An empty raised means that neither event may fire, so Count must not come alone either.
        EXPECT_EQ(lines, c.raised.isEmpty() ? QStringList() : QStringList({c.raised, "Count"})) << c.name;
    }
}

TEST_F(ObservableHashSetTest, SymmetricExceptWithReportsCountEvenWhenItStays)
{
    ObservableHashSet<QString> pair({"a", "b"});
    ChangeLog pairLog(pair);
    pair.SymmetricExceptWith({"b", "c"});
    // b leaves and c enters, so the size is 2 before and after, yet Count is raised because the
    // set did change.
    EXPECT_EQ(pairLog.Lines, QStringList({"Replace [c] for [b] @-1", "Count"}));
    EXPECT_EQ(pair.Count(), 2);
}

TEST_F(ObservableHashSetTest, TheComparerDecidesEqualityAndSurvivesBulkOperations)
{
    // The two functions must agree: strings that compare equal need the same hash, so the hash is
    // taken from the case-folded text.
    const EqualityComparer<QString> ignoringCase(
        [](const QString& s) { return static_cast<std::size_t>(qHash(s.toCaseFolded())); },
        [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; });
    ObservableHashSet<QString> tags({"A"}, ignoringCase);
    tags.UnionWith({"b"});
    // Asked after UnionWith on purpose: if the bulk operation rebuilt the set with default
    // equality, a would count as new beside A.
    EXPECT_FALSE(tags.Add("a"));
    EXPECT_TRUE(tags.Contains("B"));
    EXPECT_EQ(tags.Count(), 2);
    // B and b are one element under this comparer, so the three arguments match the two tags.
    EXPECT_TRUE(tags.SetEquals({"a", "B", "b"}));
}

TEST_F(ObservableHashSetTest, AnEnumerationRunsOnOverTheFormerElementsOfABulkOperation)
{
    QStringList seen;
    for (const auto& item : set) {
        seen << item;
        // Only the first turn changes the set, in the middle of the loop. The loop goes on over
        // the three elements it started with, and the four new ones are counted afterwards: 3 + 4
        // = 7.
        if (seen.size() == 1)
            set.UnionWith({"x", "y", "z", "w"});
    }
    EXPECT_EQ(Sorted(seen), QStringList({"a", "b", "c"}));
    EXPECT_EQ(set.Count(), 7);
}

TEST_F(ObservableHashSetTest, Queries)
{
    EXPECT_TRUE(set.IsSubsetOf({"a", "b", "c"}));
    // The repeated c does not make the argument larger: it still has three distinct items, so the
    // subset is not a proper one.
    EXPECT_FALSE(set.IsProperSubsetOf({"a", "b", "c", "c"}));
    EXPECT_TRUE(set.IsProperSubsetOf({"a", "b", "c", "d"}));
    EXPECT_TRUE(set.IsSupersetOf({"a", "a"}));
    EXPECT_TRUE(set.IsProperSupersetOf({"a", "b"}));
    EXPECT_FALSE(set.IsProperSupersetOf({"a", "b", "c"}));
    EXPECT_TRUE(set.Overlaps({"x", "c"}));
    EXPECT_FALSE(set.Overlaps({}));
    EXPECT_FALSE(set.SetEquals({"a", "b"}));
    EXPECT_FALSE(set.IsReadOnly());
    // The fixture's log has been listening throughout, so this shows that queries raise no events.
    EXPECT_TRUE(log.Lines.isEmpty());
}

TEST_F(ObservableHashSetTest, CopyToChecksTheDestination)
{
    std::array<QString, 4> array;
    // Three elements starting at index 1 exactly fill the four slots; starting at 2, as tried
    // below, leaves room for two and is refused.
    set.CopyTo(array, 1);
    EXPECT_EQ(Sorted({array[1], array[2], array[3]}), QStringList({"a", "b", "c"}));
    // With a count, only that many elements are copied, so two slots are enough for a set of
    // three.
    set.CopyTo(std::span<QString>(array), 0, 2);

    EXPECT_THROW(set.CopyTo(array, 2), Diagnostics::ArgumentException);
    try {
        set.CopyTo(array, -1);
        FAIL() << "no error";
    } catch (const Diagnostics::ArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.ParamName(), "arrayIndex");
    }
    try {
        set.CopyTo(array, 0, -1);
        FAIL() << "no error";
    } catch (const Diagnostics::ArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.ParamName(), "count");
    }
}

TEST_F(ObservableHashSetTest, RemoveWhereNeedsAPredicate)
{
    try {
        // The braces make an empty std::function, which is refused under the parameter name match.
        set.RemoveWhere({});
        FAIL() << "no error";
    } catch (const Diagnostics::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "match");
    }
}

TEST_F(ObservableHashSetTest, AFailingSubscriberLeavesTheChangeMadeAndCountUnreported)
{
    auto failing = set.CollectionChanged.Subscribe([](const auto&) { throw std::runtime_error("subscriber"); });
    // The element goes in before anything is reported, so d stays although Add throws. Count is
    // raised after the collection event and is therefore never reached.
    EXPECT_THROW(set.Add("d"), std::runtime_error);
    EXPECT_TRUE(set.Contains("d"));
    EXPECT_FALSE(log.Lines.contains("Count"));
}

} // namespace

} // namespace observable_hash_set_test
} // namespace Kestrova::Shared::Types::Collections
