/*
 * Checks that inserting a batch of newcomers in one call gives the same order as inserting them
 * one at a time, each by its own binary search. Random lists of several sizes, with many or few
 * ties, go through both ways and the resulting ids are compared. Some lists are left unsorted on
 * purpose, as the two ways must agree there too.
 */
#include "Kv.App/Comparers/SortedInsertion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace sorted_insertion_test {

using Kestrova::Comparers::InsertEachSorted;

// A first group that answers "lower" to everything, itself included (as
// cloud files by location), then keys where ties are common.
struct Entry
{
    // Unique within a round, so the order among entries with equal keys can be seen.
    int id;
    bool first;
    int key;
};

// Not symmetric for two first entries: Compare(a, b) and Compare(b, a) are both -1, as a is tested
// before b.
int Compare(const Entry& a, const Entry& b)
{
    if (a.first)
        return -1;
    if (b.first)
        return 1;
    return a.key < b.key ? -1 : (b.key < a.key ? 1 : 0);
}

QList<Entry> OneByOne(QList<Entry> list, const QList<Entry>& newcomers)
{
    // A binary search each, as on a list out of order a scan would differ.
    for (const Entry& newcomer : newcomers) {
        // Finds the first entry that isn't below the newcomer, so a tie goes in front: key 2 into
        // 1, 2, 2 lands at index 1. A first newcomer lands behind the first entries already there,
        // since those answer -1 to it.
        const auto at = std::partition_point(list.begin(), list.end(),
                                             [&newcomer](const Entry& entry) { return Compare(entry, newcomer) < 0; });
        list.insert(at, newcomer);
    }
    return list;
}

QList<int> Ids(const QList<Entry>& entries)
{
    QList<int> ids;
    for (const Entry& entry : entries)
        ids.append(entry.id);
    return ids;
}

TEST(SortedInsertionTest, AgreesWithOneSearchPerNewcomer)
{
    struct Case
    {
        int listSize;
        int newcomers;
        int keys;
        int firstOneIn;
        bool ordered;
    };
    // With firstOneIn 0 no entry is in the first group; with 4 about one in four is.
    const QList<Case> cases{
        {0, 0, 3, 0, true},    {0, 1, 3, 0, true},     {5, 0, 3, 0, true},    {0, 40, 4, 3, true},
        {30, 40, 3, 0, true},  {30, 40, 3, 4, true},   {200, 300, 20, 5, true}, {300, 20, 1000, 0, true},
        {30, 40, 3, 4, false}, {100, 100, 10, 6, false},
    };
    // The fixed seed gives the same numbers in each run, so a failing round can be repeated.
    std::mt19937 random(20261230);
    for (const Case& c : cases) {
        for (int round = 0; round < 50; ++round) {
            int id = 0;
            const auto make = [&] {
                // The test for 0 comes before the modulo and short-circuits it, which avoids a
                // division by zero.
                return Entry{id++, c.firstOneIn > 0 && random() % static_cast<unsigned>(c.firstOneIn) == 0,
                             static_cast<int>(random() % static_cast<unsigned>(c.keys))};
            };
            QList<Entry> list;
            for (int i = 0; i < c.listSize; ++i)
                list.append(make());
            // Compare alone is no valid sort predicate, since a first entry is below itself.
            // Asking for the opposite answer the other way round makes two first entries equal: -1
            // and -1 fails the second half.
            if (c.ordered)
                std::stable_sort(list.begin(), list.end(),
                                 [](const Entry& a, const Entry& b) { return Compare(a, b) < 0 && Compare(b, a) > 0; });
            QList<Entry> newcomers;
            for (int i = 0; i < c.newcomers; ++i)
                newcomers.append(make());
            const auto result = InsertEachSorted(list, newcomers, Compare);
            ASSERT_EQ(Ids(result), Ids(OneByOne(list, newcomers)))
                << c.listSize << ' ' << c.newcomers << ' ' << c.keys << ' ' << c.firstOneIn << ' ' << c.ordered << " round " << round;
        }
    }
}

} // namespace sorted_insertion_test
