/*
 * Pins that ReadOnlySet is a live view when given a shared set, holds the distinct items when
 * given a sequence, and refuses a null source.
 */
#include "Kv.Shared.Types/Collections/ReadOnlySet.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"

#include <gtest/gtest.h>

#include <QSet>

#include <memory>
#include <vector>

namespace Kestrova::Shared::Types::Collections {
namespace read_only_set_test {

namespace {

TEST(ReadOnlySetTest, AViewOverASourceShowsItsLaterChanges)
{
    auto source = std::make_shared<QSet<int>>(QSet<int>{1, 2});
    ReadOnlySet<int> view(source);
    source->insert(3);
    EXPECT_EQ(view.Count(), 3);
    // Repeats in the argument do not matter: 3, 2, 1, 1 names the same three items that the source
    // now has.
    EXPECT_TRUE(view.SetEquals({3, 2, 1, 1}));
    EXPECT_FALSE(view.SetEquals({1, 2}));
}

TEST(ReadOnlySetTest, ASequenceCountsEachDistinctItemOnce)
{
    ReadOnlySet<int> view(std::vector<int>{4, 4, 5});
    EXPECT_EQ(view.Count(), 2);
    EXPECT_EQ(QSet<int>(view.begin(), view.end()), QSet<int>({4, 5}));
}

TEST(ReadOnlySetTest, ANullSourceIsRefused)
{
    EXPECT_THROW(ReadOnlySet<int>(std::shared_ptr<const QSet<int>>()), Diagnostics::ArgumentNullException);
}

} // namespace

} // namespace read_only_set_test
} // namespace Kestrova::Shared::Types::Collections
