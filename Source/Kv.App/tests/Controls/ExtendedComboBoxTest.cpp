/*
 * Drives a three-entry combo box in a test window and checks which changes of its selection raise
 * ItemClick. The fixture builds the box and records the raised clicks, and its helpers find a
 * drop-down row in the popup's item tree and press it with the mouse. One test walks a table of
 * steps over the same box, so the order of the steps matters: each starts from the selection and
 * the unanswered press that the earlier ones left.
 */
#include "Kv.App/Controls/ExtendedComboBox.h"

#include "KvTesting/Artifacts.h"
#include "KvTesting/QuickWindow.h"

#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace extended_combo_box_test {

namespace {

using Kestrova::Controls::ExtendedComboBox;
using Kestrova::Testing::QuickWindow;

using Click = std::pair<int, QString>;

class ExtendedComboBoxTest : public ::testing::Test
{
protected:
    ExtendedComboBoxTest()
    {
        box = new ExtendedComboBox(window.Root());
        box->setParent(window.Root());
        box->SetModel(QVariantList{QStringLiteral("Red"), QStringLiteral("Green"), QStringLiteral("Blue")});
        box->setPosition({10, 10});
        box->setSize({160, 32});
        QuickWindow::ProcessEvents();
        // Connected after the setup events have run, so that signals from filling the model are
        // not counted as clicks.
        QObject::connect(box, &ExtendedComboBox::ItemClick,
                         [this](int index, const QVariant& item) { clicks.emplace_back(index, item.toString()); });
    }

    QObject* Popup() const { return box->Box()->property("popup").value<QObject*>(); }
    // The drop-down's row for index, found among the popup's items.
    QQuickItem* PopupItem(int index) const
    {
        std::vector<QQuickItem*> pending{Popup()->property("contentItem").value<QQuickItem*>()};
        while (!pending.empty()) {
            QQuickItem* item = pending.back();
            pending.pop_back();
            // A popup without a content item puts a null on the stack; skipping it lets the search
            // end with null instead of a crash.
            if (!item)
                continue;
            if (item->objectName() == QStringLiteral("ComboBoxItem") && item->property("index").toInt() == index)
                return item;
            for (QQuickItem* child : item->childItems())
                pending.push_back(child);
        }
        return nullptr;
    }
    // Opens the drop-down and presses the row for index as a user would.
    void PressItem(int index)
    {
        QMetaObject::invokeMethod(Popup(), "open");
        // The click point is worked out from the row's size, so the press has to wait until the
        // popup has finished opening and the row has been laid out with a width.
        ASSERT_TRUE(QuickWindow::WaitUntil([this, index] {
            QQuickItem* row = PopupItem(index);
            return Popup()->property("opened").toBool() && row && row->isVisible() && row->width() > 0;
        }));
        QQuickItem* row = PopupItem(index);
        const QPoint centre = row->mapToScene(QPointF(row->width() / 2, row->height() / 2)).toPoint();
        QTest::mouseClick(window.Window.get(), Qt::LeftButton, {}, centre);
        QuickWindow::ProcessEvents();
    }
    void Keep(const QString& name)
    {
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const QString shot = folder.filePath(name);
        ASSERT_TRUE(window.Window->grabWindow().save(shot));
        EXPECT_TRUE(Kestrova::Testing::KeepArtifact(shot, QString::fromLatin1(KV_TEST_ARTIFACTS), name));
    }

    QuickWindow window{240, 200};
    ExtendedComboBox* box = nullptr;
    std::vector<Click> clicks;
};

} // namespace

TEST_F(ExtendedComboBoxTest, OnlyASelectionAfterAPressOnAnItemRaisesItemClick)
{
    ASSERT_NE(box->Box(), nullptr);
    struct Step
    {
        const char* Name;
        std::function<void()> Act;
        int Selected;
        std::vector<Click> Clicks;
    };
    const std::vector<Step> steps = {
        {"set by code", [this] { box->SetSelectedIndex(1); }, 1, {}},
        {"picked by key",
         [this] {
             // The key event goes to the item with active focus; Down then moves the selection
             // from 1 to 2.
             box->Box()->forceActiveFocus();
             QTest::keyClick(window.Window.get(), Qt::Key_Down);
         },
         2,
         {}},
        {"pressed on an item", [this] { PressItem(0); }, 0, {{0, "Red"}}},
        {"pressed on the selected item", [this] { PressItem(0); }, 0, {}},
        // That press is still waiting for a change.
        {"set by code after it", [this] { box->SetSelectedIndex(2); }, 2, {{2, "Blue"}}},
        {"set by code again", [this] { box->SetSelectedIndex(1); }, 1, {}},
    };
    // Clicks are cleared before a step but the selection is not. Pressing row 0 while 0 is
    // selected changes nothing and records nothing, yet the move to 2 by code then records (2,
    // Blue). That uses up the press, so the move to 1 records nothing.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.Name);
        clicks.clear();
        s.Act();
        QuickWindow::ProcessEvents();
        EXPECT_EQ(box->SelectedIndex(), s.Selected);
        EXPECT_EQ(clicks, s.Clicks);
    }
    QMetaObject::invokeMethod(Popup(), "open");
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Popup()->property("opened").toBool() && PopupItem(2); }));
    Keep(QStringLiteral("extended-combo-box.png"));
}

} // namespace extended_combo_box_test
