/*
 * Checks that a comparer built from several comparisons asks them in the given order and treats an
 * empty set of them as a tie.
 */
#include "Kv.Shared.Foundation/GenericComparer.h"

#include <gtest/gtest.h>

#include <QString>

#include <algorithm>
#include <vector>

namespace Kestrova::Shared::Foundation {
namespace generic_comparer_test {

namespace {

TEST(GenericComparerTest, LaterComparisonsOnlyBreakTies)
{
    // Length decides first: "a" leads with 1, while "ab" and "bb" tie at 2 and are ordered by
    // their text.
    const GenericComparer<QString> comparer(
        [](const QString& a, const QString& b) { return static_cast<int>(a.size() - b.size()); },
        [](const QString& a, const QString& b) { return a.compare(b); });
    std::vector<QString> texts{"bb", "a", "ab"};
    std::ranges::sort(texts, comparer);
    EXPECT_EQ(texts, (std::vector<QString>{"a", "ab", "bb"}));
    EXPECT_GT(comparer.Compare("bb", "ab"), 0);
}

TEST(GenericComparerTest, NoComparisonsIsATie)
{
    const GenericComparer<int> comparer;
    EXPECT_EQ(comparer.Compare(1, 2), 0);
    EXPECT_EQ(comparer.Compare(2, 1), 0);
}

} // namespace

} // namespace generic_comparer_test
} // namespace Kestrova::Shared::Foundation
