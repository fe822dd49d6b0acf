/*
 * Checks the list helpers at their edges: absent and empty lists, counts out of range, duplicates
 * and empty prefixes. The helpers that return sequences give lazy results that read the list when
 * iterated, so ToVector copies them out before they are compared.
 */
#include "Kv.Shared.Foundation/ListExtensions.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <memory>
#include <ranges>
#include <vector>

namespace Kestrova::Shared::Foundation {
namespace list_extensions_test {

namespace {

// Takes a forwarding reference, so temporaries and views that can't be iterated as const both
// work.
template <typename R>
auto ToVector(R&& range)
{
    std::vector<std::ranges::range_value_t<R>> items;
    for (auto&& item : range)
        items.push_back(item);
    return items;
}

TEST(ListExtensionsTest, IsNullOrEmpty)
{
    const std::vector<int> empty;
    const std::vector<int> one{1};
    // An absent list counts as empty, whether it is given as a raw or a shared pointer.
    EXPECT_TRUE(ListExtensions::IsNullOrEmpty(static_cast<const std::vector<int>*>(nullptr)));
    EXPECT_TRUE(ListExtensions::IsNullOrEmpty(std::shared_ptr<std::vector<int>>()));
    EXPECT_TRUE(ListExtensions::IsNullOrEmpty(empty));
    EXPECT_FALSE(ListExtensions::IsNullOrEmpty(one));
    EXPECT_FALSE(ListExtensions::IsNullOrEmpty(&one));
}

TEST(ListExtensionsTest, TakeFromEndKeepsTheLastElementsInOrder)
{
    const std::vector<int> list{1, 2, 3, 4};
    struct Case
    {
        int Count;
        std::vector<int> Expected;
    };
    // A count above the size, such as 10 for four elements, gives the whole list, while 0 and -1
    // give nothing.
    const Case cases[] = {{2, {3, 4}}, {10, {1, 2, 3, 4}}, {4, {1, 2, 3, 4}}, {0, {}}, {-1, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Count);
        EXPECT_EQ(ToVector(ListExtensions::TakeFromEnd(list, c.Count)), c.Expected);
    }
}

TEST(ListExtensionsTest, ContainsAllIgnoresDuplicates)
{
    const std::vector<int> base{1, 2, 3};
    // The repeated 3 needs just one match in base.
    EXPECT_TRUE(ListExtensions::ContainsAll(base, std::vector<int>{3, 3, 1}));
    EXPECT_TRUE(ListExtensions::ContainsAll(base, std::vector<int>{}));
    EXPECT_FALSE(ListExtensions::ContainsAll(base, std::vector<int>{4}));
    EXPECT_TRUE(ListExtensions::ContainsAll(QStringList{"a", "b"}, QStringList{"b"}));
}

TEST(ListExtensionsTest, StartsWithAllNeedsAMatchForEveryPrefix)
{
    const QStringList base{"alpha", "beta"};
    EXPECT_TRUE(ListExtensions::StartsWithAll(base, QStringList{"al", "be"}));
    EXPECT_FALSE(ListExtensions::StartsWithAll(base, QStringList{"al", "ga"}));
    EXPECT_TRUE(ListExtensions::StartsWithAll(base, QStringList{}));
    EXPECT_FALSE(ListExtensions::StartsWithAll(QStringList{}, QStringList{"a"}));
    // An empty prefix matches any text, but it would still need an element to match. The next
    // check shows that case counts.
    EXPECT_TRUE(ListExtensions::StartsWithAll(base, QStringList{""}));
    EXPECT_FALSE(ListExtensions::StartsWithAll(base, QStringList{"Al"}));
    // The missing list is refused even though there are no prefixes to look for.
    EXPECT_THROW(ListExtensions::StartsWithAll(static_cast<const QStringList*>(nullptr), QStringList{}),
                 Diagnostics::ArgumentNullException);
}

TEST(ListExtensionsTest, InsertBetweenElements)
{
    const QStringList abc{"a", "b", "c"};
    // Separators go only between neighbours: three elements give five, one stays alone, and an
    // empty list stays empty.
    EXPECT_EQ(ToVector(ListExtensions::InsertBetweenElements(abc, QString("x"))),
              (std::vector<QString>{"a", "x", "b", "x", "c"}));
    const QStringList one{"a"};
    EXPECT_EQ(ToVector(ListExtensions::InsertBetweenElements(one, QString("x"))), std::vector<QString>{"a"});
    const QStringList none;
    EXPECT_TRUE(ToVector(ListExtensions::InsertBetweenElements(none, QString("x"))).empty());
}

TEST(ListExtensionsTest, ResultsAreLazyAndFollowTheList)
{
    std::vector<int> list{1, 2};
    auto between = ListExtensions::InsertBetweenElements(list, 0);
    // The 3 is added after the view was made and still appears, with its separator. The list must
    // therefore outlive the view.
    list.push_back(3);
    EXPECT_EQ(ToVector(between), (std::vector<int>{1, 0, 2, 0, 3}));
}

} // namespace

} // namespace list_extensions_test
} // namespace Kestrova::Shared::Foundation
