/*
 * Checks the selection, the check-box look and the loading flag of a list view by clicking its
 * rows in a test window. The fixture makes a new three-row list on demand with its own row
 * template, turns a row index into a click point, and reads back how the realised rows look. The
 * tests compare those looks, or the lists handed out by the selection signal, with tables of
 * expected values. Within the look test the steps share one list, so selections carry over from
 * step to step.
 */
#include "Kv.App/Controls/ExtendedListView.h"

#include "Kv.Shared.Services.UI/Controls/TemplateEngine.h"

#include "KvTesting/Artifacts.h"
#include "KvTesting/QuickWindow.h"

#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>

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
        // The row's text follows the bound check-box look, as a view's own
        // item template may.
        rowTemplate.setData("import QtQuick\n"
                            "Item { Text { objectName: \"rowText\"; y: 8; text: parent.parent.modelItem;\n"
                            " font.italic: parent.parent.multiSelect } }",
                            QUrl("qrc:/ExtendedListViewRow.qml"));
    }
    // This body runs before the members are destroyed, so the list goes while the window and the
    // row template it uses still exist.
    ~ExtendedListViewTest() override { delete list; }

    void MakeList(ListViewSelectionMode mode)
    {
        // Dropping the old list also drops the connections made to it, so a test that loops over
        // cases gets signals from the current list only.
        delete list;
        list = new ExtendedListView();
        list->SetSelectionMode(mode);
        list->setParentItem(window.Root());
        list->setSize({240, 200});
        list->SetItemTemplate(&rowTemplate);
        list->SetModel(QStringList{"alpha", "beta", "gamma"});
        QuickWindow::ProcessEvents();
    }
    // Rows are 32 high and the point is a row's middle: row 2 gives 16 + 64 = 80. These are window
    // coordinates, so they hit the right row only while the list sits at the window's origin. An x
    // of 100 lies right of the check box, which ends at 32.
    static QPoint Row(int i) { return QPoint(100, 16 + 32 * i); }
    void Click(int row) { QTest::mouseClick(window.Window.get(), Qt::LeftButton, {}, Row(row)); }
    // Per realised row: its bound look, its box shown, the box's fill and
    // the mark's colour.
    struct RowLook
    {
        bool MultiSelect;
        bool BoxShown;
        QColor BoxFill;
        QColor Mark;
        bool Italic;
        // Comparing two lists of looks needs this, and googletest finds the friend below to print
        // a readable row when they differ.
        bool operator==(const RowLook&) const = default;
        friend void PrintTo(const RowLook& look, std::ostream* out)
        {
            *out << "{multiSelect " << look.MultiSelect << ", box " << look.BoxShown << ' '
                 << look.BoxFill.name().toStdString() << ", mark " << look.Mark.name().toStdString() << ", italic "
                 << look.Italic << '}';
        }
    };
    QList<RowLook> Looks() const
    {
        QList<RowLook> looks;
        for (QQuickItem* container : list->RealisedContainers()) {
            // The three lookups are used unchecked, so each container must hold items with these
            // object names; a renamed item crashes the test rather than failing it.
            auto* box = container->findChild<QQuickItem*>("MultiSelectBox");
            auto* mark = container->findChild<QQuickItem*>("MultiSelectCheckMark");
            auto* text = container->findChild<QQuickItem*>("rowText");
            looks.append({container->property("multiSelect").toBool(), box->isVisible(),
                          box->property("color").value<QColor>(), mark->property("color").value<QColor>(),
                          text->property("font").value<QFont>().italic()});
        }
        return looks;
    }

    QuickWindow window{300, 240};
    QQmlComponent rowTemplate{Kestrova::Shared::Services::Controls::TemplateEngine::For(nullptr)};
    ExtendedListView* list = nullptr;
};

} // namespace

TEST_F(ExtendedListViewTest, StartsWithNothingSelectedNoDoubleClickAndNotLoading)
{
    ExtendedListView fresh;
    EXPECT_TRUE(fresh.SelectedItemsList().isEmpty());
    EXPECT_FALSE(fresh.IsItemDoubleClickEnabled());
    EXPECT_EQ(fresh.ItemClickCommand(), nullptr);
    EXPECT_FALSE(fresh.IsLoadingMore());
    int changes = 0;
    QObject::connect(&fresh, &ExtendedListView::isLoadingMoreChanged, [&changes] { ++changes; });
    fresh.SetIsLoadingMore(true);
    // Setting the value it already has must not signal again, which is why two calls count as one
    // change.
    fresh.SetIsLoadingMore(true);
    EXPECT_EQ(changes, 1);
}

TEST_F(ExtendedListViewTest, EverySelectionChangeHandsOutANewListInSelectionOrder)
{
    struct Case
    {
        const char* Name;
        ListViewSelectionMode Mode;
        QList<int> Taps;
        QList<QVariantList> Lists;
    };
    // Taps 2, 0, 2 in multiple mode add gamma, add alpha behind it, then take gamma out again,
    // which gives three lists. The order is that of selecting, not of the model. In single mode a
    // tap replaces the selection, and with selection off no signal comes at all.
    const Case cases[] = {
        {"single", ListViewSelectionMode::Single, {2, 0}, {{"gamma"}, {"alpha"}}},
        {"multiple", ListViewSelectionMode::Multiple, {2, 0, 2}, {{"gamma"}, {"gamma", "alpha"}, {"alpha"}}},
        {"none", ListViewSelectionMode::None, {1, 2}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        MakeList(c.Mode);
        QList<QVariantList> lists;
        QObject::connect(list, &ExtendedListView::selectedItemsListChanged,
                         [&lists, this] { lists.append(list->SelectedItemsList()); });
        for (int row : c.Taps)
            Click(row);
        EXPECT_EQ(lists, c.Lists);
    }
}

TEST_F(ExtendedListViewTest, ANewModelOrSelectionOffClearsTheSelection)
{
    MakeList(ListViewSelectionMode::Multiple);
    Click(0);
    Click(1);
    ASSERT_EQ(list->SelectedItemsList().size(), 2);
    list->SetSelectionMode(ListViewSelectionMode::None);
    EXPECT_TRUE(list->SelectedItemsList().isEmpty());
    EXPECT_FALSE(list->SelectedItem().isValid());

    // Selection has to work again after having been off, and gamma must really be selected before
    // the new model can be seen to clear it.
    list->SetSelectionMode(ListViewSelectionMode::Single);
    Click(2);
    EXPECT_EQ(list->SelectedItem(), QVariant("gamma"));
    list->SetModel(QStringList{"delta"});
    EXPECT_TRUE(list->SelectedItemsList().isEmpty());
}

TEST_F(ExtendedListViewTest, TheCheckBoxLookIsBoundToEveryRowAndFollowsModeAndFlag)
{
    const QColor white(Qt::white);
    const QColor checked("#2b6cd4");
    using RowLooks = QList<RowLook>;
    const RowLooks plain(3, {false, false, white, white, false});

    MakeList(ListViewSelectionMode::Single);
    struct Step
    {
        const char* Name;
        ListViewSelectionMode Mode;
        bool CheckBoxEnabled;
        QList<int> Taps;
        RowLooks Expected;
    };
    // Gamma is tapped in the second step only. Switching the check boxes off hides its box but
    // keeps its checked fill, so the selection is still there when they come back and alpha joins
    // it. The italic text follows multiSelect, which needs both multiple mode and the flag.
    const Step steps[] = {
        {"single", ListViewSelectionMode::Single, true, {}, plain},
        {"multiple, gamma checked",
         ListViewSelectionMode::Multiple,
         true,
         {2},
         {{true, true, white, white, true}, {true, true, white, white, true}, {true, true, checked, white, true}}},
        {"check box off",
         ListViewSelectionMode::Multiple,
         false,
         {},
         {{false, false, white, white, false}, {false, false, white, white, false}, {false, false, checked, white, false}}},
        {"check box on, alpha checked too",
         ListViewSelectionMode::Multiple,
         true,
         {0},
         {{true, true, checked, white, true}, {true, true, white, white, true}, {true, true, checked, white, true}}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.Name);
        // The mode and the flag are set before the taps, because a tap is handled by the mode in
        // force at that moment.
        list->SetSelectionMode(s.Mode);
        list->SetIsMultiSelectCheckBoxEnabled(s.CheckBoxEnabled);
        for (int row : s.Taps)
            Click(row);
        EXPECT_EQ(Looks(), s.Expected);
    }
    for (QQuickItem* container : list->RealisedContainers()) {
        auto* box = container->findChild<QQuickItem*>("MultiSelectBox");
        // The position is relative to the box's parent item, so this pins the box's place within
        // the row and not in the window.
        EXPECT_EQ(QRectF(box->position(), box->size()), QRectF(16, 2, 16, 16));
        EXPECT_EQ(box->property("border").value<QObject*>()->property("width").toInt(), 1);
    }

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString shot = folder.filePath("list.png");
    ASSERT_TRUE(window.Window->grabWindow().save(shot));
    EXPECT_TRUE(Kestrova::Testing::KeepArtifact(shot, QString::fromLatin1(KV_TEST_ARTIFACTS),
                                                QStringLiteral("extended-list-view.png")));
}

} // namespace extended_list_view_test
