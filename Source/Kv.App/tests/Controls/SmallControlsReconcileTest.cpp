#include "Kv.App/Controls/ExtendedComboBox.h"
#include "Kv.App/Controls/ExtendedListView.h"
#include "Kv.App/Controls/SimpleDropDown.h"

#include "Kv.Shared.Foundation/DelegateCommand.h"
#include "Kv.Shared.Services.UI/Controls/TemplateEngine.h"

#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include "KvTesting/QuickWindow.h"
#include "KvTesting/RecordingLoggingService.h"

#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace small_controls_reconcile_test {

using Kestrova::Controls::ExtendedComboBox;
using Kestrova::Controls::ExtendedListView;
using Kestrova::Controls::ListViewSelectionMode;
using Kestrova::Controls::SimpleDropDown;
using Kestrova::Shared::Diagnostics::Logging::Logger;
using Kestrova::Shared::Diagnostics::Logging::Testing::RecordingLoggingService;
using Kestrova::Testing::QuickWindow;

// A list of three rows, each with a button and a check box of its own, as
// the dashboard's rows have.
class SmallControlsReconcileTest : public ::testing::Test
{
protected:
    SmallControlsReconcileTest()
    {
        rowTemplate.setData("import QtQuick\nimport QtQuick.Controls.Basic\n"
                            "Item { Text { y: 8; text: parent.parent.modelItem }\n"
                            " Button { objectName: \"rowButton\"; x: 150; width: 50; height: 24; text: \"Open\" }\n"
                            " CheckBox { objectName: \"rowCheck\"; x: 205; height: 24 } }",
                            QUrl("qrc:/SmallControlsReconcileRow.qml"));
    }
    ~SmallControlsReconcileTest() override { list.reset(); }

    void MakeList(ListViewSelectionMode mode = ListViewSelectionMode::Single)
    {
        list = std::make_unique<ExtendedListView>();
        list->SetSelectionMode(mode);
        list->setParentItem(window.Root());
        list->setSize({260, 200});
        list->SetItemTemplate(&rowTemplate);
        list->SetModel(QStringList{"alpha", "beta", "gamma"});
        QuickWindow::ProcessEvents();
        QObject::connect(list.get(), &ExtendedListView::ItemDoubleClick,
                         [this](QQuickItem*, const QVariant& item) { doubleClicked.append(item); });
    }
    // Row i's middle, left of its controls.
    static QPoint Row(int i) { return QPoint(60, 16 + 32 * i); }
    void Click(int row) { QTest::mouseClick(window.Window.get(), Qt::LeftButton, {}, Row(row)); }
    void DoubleClick(int row)
    {
        Click(row);
        QTest::mouseDClick(window.Window.get(), Qt::LeftButton, {}, Row(row));
        QuickWindow::ProcessEvents();
    }
    // Per row: are its button and its check box enabled.
    QList<std::pair<bool, bool>> RowControlsEnabled() const
    {
        QList<std::pair<bool, bool>> rows;
        for (QQuickItem* container : list->RealisedContainers())
            rows.append({container->findChild<QQuickItem*>("rowButton")->isEnabled(),
                         container->findChild<QQuickItem*>("rowCheck")->isEnabled()});
        return rows;
    }

    QuickWindow window{300, 240};
    QQmlComponent rowTemplate{Kestrova::Shared::Services::Controls::TemplateEngine::For(nullptr)};
    std::unique_ptr<ExtendedListView> list;
    QVariantList doubleClicked;
};

TEST_F(SmallControlsReconcileTest, ADoubleClickReportsTheSelectedItemOnlyWhileOn)
{
    struct Case
    {
        const char* Name;
        bool Enabled;
        ListViewSelectionMode Mode;
        QVariantList Expected;
    };
    const Case cases[] = {
        {"off", false, ListViewSelectionMode::Single, {}},
        {"single selection", true, ListViewSelectionMode::Single, {"gamma"}},
        {"selection off", true, ListViewSelectionMode::None, {QVariant()}},
        // The first tap checks gamma, the second unchecks it: alpha is left.
        {"multiple selection", true, ListViewSelectionMode::Multiple, {"alpha"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        doubleClicked.clear();
        MakeList(c.Mode);
        ASSERT_EQ(list->RealisedContainers().size(), 3);
        list->SetIsItemDoubleClickEnabled(c.Enabled);
        // Another row selected first, so the selection does not name the tapped one.
        if (c.Mode == ListViewSelectionMode::Multiple)
            Click(0);
        DoubleClick(2);
        EXPECT_EQ(doubleClicked, c.Expected);
    }
}

TEST_F(SmallControlsReconcileTest, AClickRunsTheCommandOnlyWhenItMayRunForThatItem)
{
    MakeList();
    struct Case
    {
        const char* Name;
        bool CanExecute;
        QVariantList Ran;
    };
    const Case cases[] = {{"allowed", true, {"beta"}}, {"refused", false, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        QVariantList ran;
        QVariantList asked;
        Kestrova::Shared::Foundation::DelegateCommand<QVariant> command(
            [&ran](const QVariant& item) { ran.append(item); },
            [&asked, &c](const QVariant& item) {
                asked.append(item);
                return c.CanExecute;
            });
        list->SetItemClickCommand(&command);
        Click(1);
        EXPECT_FALSE(asked.isEmpty());
        EXPECT_EQ(asked.count(QVariant("beta")), asked.size()) << "asked with the clicked item";
        EXPECT_EQ(ran, c.Ran);
        list->SetItemClickCommand(nullptr);
    }
}

TEST_F(SmallControlsReconcileTest, MultipleSelectionWithTheCheckBoxShownDisablesTheRowsOtherControls)
{
    using Rows = QList<std::pair<bool, bool>>;
    const Rows enabled(3, {true, true});
    const Rows disabled(3, {false, false});

    MakeList(ListViewSelectionMode::Multiple);
    EXPECT_EQ(RowControlsEnabled(), disabled) << "on load";

    struct Step
    {
        const char* Name;
        ListViewSelectionMode Mode;
        bool CheckBoxShown;
        Rows Expected;
    };
    const Step steps[] = {
        {"back to single", ListViewSelectionMode::Single, true, enabled},
        {"single to multiple", ListViewSelectionMode::Multiple, true, disabled},
        {"check box hidden", ListViewSelectionMode::Multiple, false, enabled},
        {"check box shown again", ListViewSelectionMode::Multiple, true, disabled},
        {"selection off", ListViewSelectionMode::None, true, enabled},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.Name);
        list->SetSelectionMode(s.Mode);
        list->SetIsMultiSelectCheckBoxEnabled(s.CheckBoxShown);
        EXPECT_EQ(RowControlsEnabled(), s.Expected);
    }
    list->SetSelectionMode(ListViewSelectionMode::Multiple);
    Click(0);
    Click(2);
    EXPECT_EQ(list->SelectedItemsList(), (QVariantList{"alpha", "gamma"})) << "a tap selects instead";
}

TEST_F(SmallControlsReconcileTest, RowsWithoutTheCheckBoxStillLockTheirControlsAndNothingIsReported)
{
    // A list template of the view's own making whose presenters hold no box.
    QObject* holder = window.Load(R"(
import QtQuick
import QtQuick.Controls.Basic
Item { property Component look: Component { Item { id: look; property Item control
    ListView { objectName: "PART_List"; anchors.fill: parent; model: look.control ? look.control.model : null
        delegate: Item { id: row; objectName: "ItemContainer"; width: 200; height: 32
            Component.onCompleted: look.control.OnContainerAdded(row)
            Item { objectName: "ItemPresenter"; anchors.fill: parent
                Button { objectName: "rowButton"; width: 60; height: 24; text: "Open" } } } } } } }
)");
    ASSERT_NE(holder, nullptr);
    auto log = std::make_shared<RecordingLoggingService>();
    Logger::Attach(log);
    list = std::make_unique<ExtendedListView>();
    list->SetTemplate(qvariant_cast<QQmlComponent*>(holder->property("look")));
    list->setParentItem(window.Root());
    list->setSize({260, 200});
    list->SetModel(QStringList{"alpha", "beta", "gamma"});
    QuickWindow::ProcessEvents();
    ASSERT_EQ(list->RealisedContainers().size(), 3);
    list->SetSelectionMode(ListViewSelectionMode::Multiple);
    list->SetSelectionMode(ListViewSelectionMode::Single);
    list->SetSelectionMode(ListViewSelectionMode::Multiple);
    Logger::Detach(log);
    const auto errors = std::count_if(log->Entries.begin(), log->Entries.end(), [](const auto& e) {
        return e.Message.contains(QStringLiteral("check box"));
    });
    EXPECT_EQ(errors, 0) << "the look is the template's own";
    for (QQuickItem* container : list->RealisedContainers())
        EXPECT_FALSE(container->findChild<QQuickItem*>("rowButton")->isEnabled()) << "the row's controls still follow";
    delete holder;
}

TEST_F(SmallControlsReconcileTest, ASimpleDropDownStartsWithNoSelectedIndex)
{
    SimpleDropDown unshown;
    EXPECT_EQ(unshown.SelectedItemIndex(), -1);
    auto* shown = new SimpleDropDown(window.Root());
    shown->setParent(window.Root());
    shown->setSize({200, 32});
    shown->SetItemsSource({QStringLiteral("A4"), QStringLiteral("Letter")});
    QuickWindow::ProcessEvents();
    EXPECT_EQ(shown->SelectedItemIndex(), -1) << "with its template and items";
}

TEST_F(SmallControlsReconcileTest, AComboBoxSelectionByCodeRaisesNoItemClick)
{
    int clicks = 0;
    auto* early = new ExtendedComboBox();
    QObject::connect(early, &ExtendedComboBox::ItemClick, [&clicks] { ++clicks; });
    early->SetModel(QVariantList{QStringLiteral("Red"), QStringLiteral("Green"), QStringLiteral("Blue")});
    early->SetSelectedIndex(2);
    early->setParent(window.Root());
    early->setParentItem(window.Root());
    early->setSize({160, 32});
    QuickWindow::ProcessEvents();
    ASSERT_NE(early->Box(), nullptr);
    EXPECT_EQ(early->SelectedIndex(), 2) << "set before the template";
    for (int index : {0, 1, -1}) {
        early->SetSelectedIndex(index);
        QuickWindow::ProcessEvents();
        EXPECT_EQ(early->SelectedIndex(), index);
    }
    EXPECT_EQ(clicks, 0);
}

} // namespace small_controls_reconcile_test
