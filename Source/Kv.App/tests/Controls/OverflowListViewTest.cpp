/*
 * Checks which items a list view with limited room shows and when it rebuilds them. The panel's
 * children run from the last shown item to the first, preceded by a text such as "2+" when more
 * items are counted than fit. That count comes from ItemsCount, not from the length of the list.
 * Items may be a plain list or an observable one, and the tests set it before and after
 * ApplyTemplate, since the view has to cope with both orders.
 */
#include "Kv.App/Controls/OverflowListView.h"

#include "KvTesting/QuickWindow.h"

#include <gtest/gtest.h>

namespace overflow_list_view_test {

namespace {

using Kestrova::Controls::OverflowListView;
using Kestrova::Testing::QuickWindow;

// What the panel shows, front to back.
QVariantList Shown(const OverflowListView& view)
{
    // No panel gives an empty list, the same as a panel without children.
    QVariantList shown;
    if (view.Panel())
        for (QQuickItem* child : view.Panel()->childItems())
            shown.append(child->property("dataContext"));
    return shown;
}

struct OverflowCase
{
    const char* name;
    int itemCount;
    // Empty leaves the property untouched, where it reads as 2.
    std::optional<int> maxElements;
    // The total claimed by the caller: with 10 claimed, 2 in the list and room for 3, the text is
    // "7+", 10 - 3, whatever the list holds.
    int itemsCount;
    QVariantList expected;
};

class OverflowListViewTableTest : public ::testing::TestWithParam<OverflowCase> {};

TEST_P(OverflowListViewTableTest, ShowsTheOverflowFirstThenTheShownItemsLastToFirst)
{
    const OverflowCase& c = GetParam();
    OverflowListView view;
    QVariantList items;
    for (int i = 1; i <= c.itemCount; ++i)
        items.append(i);
    if (c.maxElements)
        view.SetMaxElements(*c.maxElements);
    view.SetItemsCount(c.itemsCount);
    view.SetItems(items);
    view.ApplyTemplate();
    EXPECT_EQ(Shown(view), c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OverflowListViewTableTest,
    ::testing::Values(OverflowCase{"five of three", 5, 3, 5, {QStringLiteral("2+"), 3, 2, 1}},
                      OverflowCase{"count left at one", 5, 3, 1, {3, 2, 1}},
                      OverflowCase{"max elements unset", 5, std::nullopt, 5, {QStringLiteral("3+"), 2, 1}},
                      OverflowCase{"fewer items than room", 1, 3, 1, {1}},
                      OverflowCase{"count larger than the list", 2, 3, 10, {QStringLiteral("7+"), 2, 1}}),
    [](const auto& info) {
        // Test names in GoogleTest may hold only letters, digits and underscores.
        std::string name = info.param.name;
        for (char& ch : name)
            if (ch == ' ')
                ch = '_';
        return name;
    });

TEST(OverflowListViewTest, MaxElementsReadsTwoWhileUnset)
{
    OverflowListView view;
    EXPECT_EQ(view.MaxElements(), 2);
    EXPECT_EQ(view.ItemsCount(), 1);
}

TEST(OverflowListViewTest, ItemsThroughTheirTemplateGetTheirItemAsDataContext)
{
    QuickWindow window;
    QObject* made = window.Load("import QtQuick\nItem { property Component items: Component { Rectangle { property var dataContext; "
                                "width: 10; height: 10 } } }");
    ASSERT_NE(made, nullptr);
    auto* component = qvariant_cast<QQmlComponent*>(made->property("items"));
    OverflowListView view;
    view.SetItemsDataTemplate(component);
    view.SetItems(QVariantList{QStringLiteral("a"), QStringLiteral("b")});
    view.ApplyTemplate();
    // Two items fit the default room of 2, and an ItemsCount of 1 asks for no overflow text.
    ASSERT_EQ(view.Panel()->childItems().size(), 2);
    EXPECT_TRUE(view.Panel()->childItems().front()->inherits("QQuickRectangle"));
    EXPECT_EQ(Shown(view), (QVariantList{QStringLiteral("b"), QStringLiteral("a")}));
}

TEST(OverflowListViewTest, AChangeNotifyingListSetBeforeTheTemplateRefreshesTheView)
{
    auto list = std::make_shared<OverflowListView::ObservableList>();
    list->Add(1);
    OverflowListView view;
    view.SetItems(list);
    view.ApplyTemplate();
    EXPECT_EQ(Shown(view), QVariantList{1});
    // No setter is called here; the list's own notification has to rebuild the panel.
    list->Add(2);
    EXPECT_EQ(Shown(view), (QVariantList{2, 1}));
}

TEST(OverflowListViewTest, AReplacedListNoLongerReachesTheView)
{
    auto first = std::make_shared<OverflowListView::ObservableList>();
    auto second = std::make_shared<OverflowListView::ObservableList>();
    OverflowListView view;
    view.ApplyTemplate();
    view.SetItems(first);
    view.SetItems(second);
    // Swapping lists must drop the subscription, or the old list would keep changing the view.
    EXPECT_EQ(first->CollectionChanged.SubscriberCount(), 0);
    // Replaced before the template existed too.
    OverflowListView early;
    early.SetItems(first);
    early.SetItems(QVariantList{7});
    EXPECT_EQ(first->CollectionChanged.SubscriberCount(), 0);
    first->Add(9);
    EXPECT_EQ(Shown(view), QVariantList{});
    second->Add(5);
    EXPECT_EQ(Shown(view), QVariantList{5});
}

TEST(OverflowListViewTest, ItemsCountChangesRebuildThePanel)
{
    OverflowListView view;
    view.SetItems(QVariantList{1, 2, 3});
    view.ApplyTemplate();
    EXPECT_EQ(Shown(view), (QVariantList{2, 1}));
    view.SetItemsCount(3);
    // 3 counted less the room for 2 gives "1+"; the third item itself is not shown.
    EXPECT_EQ(Shown(view), (QVariantList{QStringLiteral("1+"), 2, 1}));
}

} // namespace

} // namespace overflow_list_view_test
