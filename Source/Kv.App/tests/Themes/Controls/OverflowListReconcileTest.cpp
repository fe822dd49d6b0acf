/*
 * Checks which entries an overflow list puts on its panel, by reading the dataContext of the
 * panel's children in order. One test loads the control from QML with a table of property sets;
 * the other builds it in C++ and changes its collection before and after the template is applied.
 * In both, the shown items come out in reverse, with the overflow text in front when there is one.
 */
#include "Kv.App/Controls/OverflowListView.h"
#include "Kv.App/Themes/ThemeTypes.h"

#include "KvTesting/QuickWindow.h"

#include <gtest/gtest.h>

namespace overflow_list_reconcile_test {

using namespace Kestrova;
using Kestrova::Controls::OverflowListView;
using Kestrova::Testing::QuickWindow;

// The panel's texts, front to back.
QVariantList Shown(const OverflowListView& view)
{
    QVariantList shown;
    // Without a panel the result is an empty list, the same as for an empty panel, so the table
    // test asserts separately that the template is applied.
    if (view.Panel())
        for (QQuickItem* child : view.Panel()->childItems())
            shown.append(child->property("dataContext"));
    return shown;
}

class OverflowListReconcileTest : public ::testing::Test
{
protected:
    void SetUp() override { Themes::RegisterThemeTypes(); }

    // Through the app's module, with both templates, in a real window.
    OverflowListView* Make(const QByteArray& properties)
    {
        return qobject_cast<OverflowListView*>(window.Load(
            "import QtQuick\nimport Kestrova.Themes\nOverflowListView { " + properties
            + "\n itemsDataTemplate: Component { Text { property var dataContext; text: dataContext } }"
              "\n overflowDataTemplate: Component { Text { property var dataContext; text: dataContext } } }"));
    }

    QuickWindow window{320, 120};
};

TEST_F(OverflowListReconcileTest, ShownItemsAndTheOverflowText)
{
    struct Case { const char* Name; QByteArray Properties; QVariantList Expected; };
    // The overflow number is itemsCount less maxElements: 5 - 2 gives "3+". The default maximum is
    // 2, so an empty list with a count of 10 gives "8+", not "10+". Without a count there is no
    // overflow text, and without a list nothing is shown at all.
    const Case cases[] = {
        {"five items, two shown, five in all", "items: ['a', 'b', 'c', 'd', 'e']; maxElements: 2; itemsCount: 5",
         {QStringLiteral("3+"), QStringLiteral("b"), QStringLiteral("a")}},
        {"defaults show no overflow", "items: ['a', 'b', 'c']", {QStringLiteral("b"), QStringLiteral("a")}},
        {"ten over an empty list", "items: []; itemsCount: 10", {QStringLiteral("8+")}},
        {"no list", "itemsCount: 10", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        OverflowListView* view = Make(c.Properties);
        ASSERT_NE(view, nullptr);
        QuickWindow::ProcessEvents();
        ASSERT_TRUE(view->IsTemplateApplied());
        EXPECT_EQ(Shown(*view), c.Expected);
        // Removes the view before the next case loads another into the same window.
        delete view;
    }
}

TEST_F(OverflowListReconcileTest, ACollectionSetBeforeTheTemplateIsFollowed)
{
    auto list = std::make_shared<OverflowListView::ObservableList>();
    list->Add(QStringLiteral("a"));
    OverflowListView view;
    view.SetItems(list);
    // Added after SetItems but before the template, so it must be picked up when the panel is
    // first filled.
    list->Add(QStringLiteral("b"));
    view.ApplyTemplate();
    EXPECT_EQ(Shown(view), (QVariantList{QStringLiteral("b"), QStringLiteral("a")}));
    // Index 0 is "a", the last entry on the panel because the order is reversed.
    list->RemoveAt(0);
    EXPECT_EQ(Shown(view), (QVariantList{QStringLiteral("b")}));
}

} // namespace overflow_list_reconcile_test
