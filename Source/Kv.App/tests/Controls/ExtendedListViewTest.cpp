#include "Kv.App/Controls/ExtendedListView.h"

#include "Kv.Shared.Foundation/DelegateCommand.h"
#include "Kv.Shared.Services.UI/Controls/TemplateEngine.h"

#include "KvTesting/QuickWindow.h"

#include <QTest>

#include <gtest/gtest.h>

namespace extended_list_view_test {

namespace {

using Kestrova::Controls::ExtendedListView;
using Kestrova::Controls::ListViewSelectionMode;
using Kestrova::Testing::QuickWindow;

class ExtendedListViewTest : public ::testing::Test
{
protected:
    ExtendedListViewTest()
    {
        // Each row holds a button of its own, as the dashboard's rows do.
        rowTemplate.setData("import QtQuick\nimport QtQuick.Controls.Basic\n"
                            "Item { Text { text: parent.parent.modelItem }\n"
                            " Button { objectName: \"rowButton\"; x: 160; width: 60; height: 24; text: \"Open\" } }",
                            QUrl("qrc:/ExtendedListViewRow.qml"));
        list = new ExtendedListView();
        list->setParentItem(window.Root());
        list->setSize({240, 200});
        list->SetItemTemplate(&rowTemplate);
        list->SetModel(QStringList{"alpha", "beta", "gamma"});
        QuickWindow::ProcessEvents();
        QObject::connect(list, &ExtendedListView::ItemDoubleClick,
                         [this](QQuickItem*, const QVariant& item) { doubleClicked.append(item); });
    }
    ~ExtendedListViewTest() override { delete list; }

    // Row i's middle, left of its button.
    QPoint Row(int i) const { return QPoint(60, 16 + 32 * i); }
    void DoubleClick(int row)
    {
        QTest::mouseClick(window.Window.get(), Qt::LeftButton, {}, Row(row));
        QTest::mouseDClick(window.Window.get(), Qt::LeftButton, {}, Row(row));
        QuickWindow::ProcessEvents();
    }
    QList<QQuickItem*> RowButtons() const
    {
        QList<QQuickItem*> buttons;
        for (QQuickItem* container : list->RealisedContainers())
            buttons.append(container->findChild<QQuickItem*>("rowButton"));
        return buttons;
    }

    QuickWindow window{300, 240};
    QQmlComponent rowTemplate{Kestrova::Shared::Services::Controls::TemplateEngine::For(nullptr)};
    ExtendedListView* list = nullptr;
    QVariantList doubleClicked;
};

} // namespace

TEST_F(ExtendedListViewTest, ADoubleClickIsRaisedOnceWithTheSelectedItemOnlyWhenOn)
{
    ASSERT_EQ(list->RealisedContainers().size(), 3);
    DoubleClick(1);
    EXPECT_TRUE(doubleClicked.isEmpty()) << "double clicks are off";
    EXPECT_EQ(list->SelectedItemsList(), QVariantList{"beta"});

    list->SetIsItemDoubleClickEnabled(true);
    DoubleClick(2);
    EXPECT_EQ(doubleClicked, QVariantList{"gamma"});
}

TEST_F(ExtendedListViewTest, AClickRunsTheCommandWithItsItemWhenItMay)
{
    QVariantList ran;
    Kestrova::Shared::Foundation::DelegateCommand<QVariant> command(
        [&ran](const QVariant& item) { ran.append(item); }, [](const QVariant& item) { return item != QVariant("beta"); });
    list->SetItemClickCommand(&command);
    QTest::mouseClick(window.Window.get(), Qt::LeftButton, {}, Row(0));
    QTest::mouseClick(window.Window.get(), Qt::LeftButton, {}, Row(1));
    EXPECT_EQ(ran, QVariantList{"alpha"});
}

TEST_F(ExtendedListViewTest, MultipleSelectionDisablesTheRowsOwnControlsUntilItEnds)
{
    ASSERT_EQ(RowButtons().size(), 3);
    for (QQuickItem* button : RowButtons())
        EXPECT_TRUE(button->isEnabled());
    list->SetSelectionMode(ListViewSelectionMode::Multiple);
    for (QQuickItem* button : RowButtons())
        EXPECT_FALSE(button->isEnabled());
    QTest::mouseClick(window.Window.get(), Qt::LeftButton, {}, Row(0));
    QTest::mouseClick(window.Window.get(), Qt::LeftButton, {}, Row(2));
    EXPECT_EQ(list->SelectedItemsList(), (QVariantList{"alpha", "gamma"}));
    list->SetSelectionMode(ListViewSelectionMode::Single);
    for (QQuickItem* button : RowButtons())
        EXPECT_TRUE(button->isEnabled());
}

} // namespace extended_list_view_test
