/*
 * Drives two numeric controls and a flip view with synthetic input and checks the state they keep
 * between events: window hooks, dragging, a remembered selection and a touch flag. The numeric
 * controls are created in C++ and handed to owned, while the flip view is loaded from QML.
 * PressAndDrag() leaves the button down, so its caller has to end the drag, by a release or by
 * hiding the window.
 */
#include "BehaviorsTestWindow.h"

#include "Kv.App/Controls/SimpleNumericTextBox.h"
#include "Kv.DataModel.Win10/Controls/NumericUpDown.h"

#include <QPointingDevice>

namespace numeric_hooks_test {

using behaviors_test_window::BehaviorsWindowTest;
using Kestrova::Controls::NumericUpDown;
using Kestrova::Controls::SimpleNumericTextBox;

class NumericHooksTest : public BehaviorsWindowTest
{
protected:
    // In the window's content at (100, 100), 200 × 32, 0..100.
    NumericUpDown* Spinner(QQmlComponent* controlTemplate = nullptr)
    {
        auto* control = new NumericUpDown();
        if (controlTemplate)
            control->SetTemplate(controlTemplate);
        control->setParentItem(window->contentItem());
        control->setPosition({100, 100});
        control->setSize({200, 32});
        control->SetMaximum(100);
        // setParentItem() passes no ownership, so owned deletes the control. A second Spinner()
        // call destroys the first control, and pointers to it must not be used afterwards.
        owned.reset(control);
        Turns(2);
        return control;
    }

    void PressAndDrag()
    {
        // y = 116 is half way down the 32 high control at 100; five moves of 10 then go right from
        // x = 150 to 200, still inside it.
        QTest::mousePress(window.get(), Qt::LeftButton, Qt::NoModifier, QPoint(150, 116));
        for (int x = 160; x <= 200; x += 10)
            QTest::mouseMove(window.get(), QPoint(x, 116));
        Turns(1);
    }

    std::unique_ptr<QQuickItem> owned;
};

TEST_F(NumericHooksTest, WithoutADragOverlayTheWindowIsNotWatched)
{
    // Has the text box but no drag overlay. The component outlives the control built from it,
    // which the second Spinner() call replaces.
    QQmlComponent bare(&engine);
    bare.setData("import QtQuick\nItem { TextInput { objectName: \"PART_ValueTextBox\"; width: 100; height: 20 } }", QUrl());
    auto* control = Spinner(&bare);
    ASSERT_TRUE(control->IsTemplateApplied());
    EXPECT_FALSE(control->HasWindowHooks());
    control->setParentItem(nullptr);
    Turns(2);
    EXPECT_FALSE(control->HasWindowHooks()) << "unloading unhooks harmlessly";

    auto* hooked = Spinner();
    EXPECT_TRUE(hooked->HasWindowHooks());
    hooked->setParentItem(nullptr);
    Turns(2);
    EXPECT_FALSE(hooked->HasWindowHooks());
}

TEST_F(NumericHooksTest, AReleaseAnywhereOrAHiddenWindowEndsADrag)
{
    auto* control = Spinner();
    auto* textBox = control->GetTemplateChild<QQuickItem>("PART_ValueTextBox");
    PressAndDrag();
    ASSERT_TRUE(control->IsDragging());
    EXPECT_GT(control->Value(), 0);
    EXPECT_FALSE(textBox->activeFocusOnTab()) << "no tab stop while dragging";
    // The control ends at (300, 132), so this release falls far outside it and still has to end
    // the drag.
    QTest::mouseRelease(window.get(), Qt::LeftButton, Qt::NoModifier, QPoint(380, 380));
    Turns(2);
    EXPECT_FALSE(control->IsDragging());
    // The tab stop returns after a delay, not with the release; the extra 10 ms go safely past it.
    Advance(std::chrono::milliseconds(NumericUpDown::TabStopRestoreDelayMs + 10));
    EXPECT_TRUE(textBox->activeFocusOnTab()) << "the tab stop is back";

    PressAndDrag();
    ASSERT_TRUE(control->IsDragging());
    // No release is sent: hiding alone must end the drag.
    window->hide();
    Turns(2);
    EXPECT_FALSE(control->IsDragging());
}

TEST_F(NumericHooksTest, TheNumberBoxRemembersTheSelectionOnlyWhileItsTextIsANumber)
{
    auto* box = new SimpleNumericTextBox();
    box->setParentItem(window->contentItem());
    box->setSize({120, 30});
    owned.reset(box);
    Turns(2);
    auto* text = box->GetTemplateChild<QQuickItem>("PART_TextBox");
    ASSERT_TRUE(text);
    // The text is set first, because the range has to lie inside it and a new text would disturb
    // an earlier selection.
    auto select = [&](const char* value, int start, int end) {
        text->setProperty("text", QString::fromLatin1(value));
        QMetaObject::invokeMethod(text, "select", Q_ARG(int, start), Q_ARG(int, end));
    };
    auto selectionAfterWriteBack = [&] {
        box->UpdateTextBoxWithSelection(QStringLiteral("-4567"));
        return std::pair(text->property("selectionStart").toInt(), text->property("selectionEnd").toInt());
    };
    // The three steps share state: (1, 2) from "-4" must survive the next two texts, so the
    // write-back restores it rather than (0, 4) or (0, 3).
    select("-4", 1, 2);
    EXPECT_EQ(selectionAfterWriteBack(), std::pair(1, 2)) << "\"-4\" updates it";
    select("12 3", 0, 4);
    EXPECT_EQ(selectionAfterWriteBack(), std::pair(1, 2)) << "\"12 3\" keeps it";
    select("abc", 0, 3);
    EXPECT_EQ(selectionAfterWriteBack(), std::pair(1, 2)) << "no number keeps it";
    struct Case
    {
        const char* Text;
        bool Valid;
    };
    for (const Case& c : {Case{"-4", true}, Case{"x12", true}, Case{"abc", false}, Case{"-", false}, Case{"", false}})
        EXPECT_EQ(SimpleNumericTextBox::IsValidText(QString::fromLatin1(c.Text)), c.Valid) << c.Text;
    EXPECT_FALSE(SimpleNumericTextBox::IsValidText(QString()));
}

TEST_F(NumericHooksTest, TheFlipViewIsMarkedTouchedByATouchSwipeNotByItsButtons)
{
    ASSERT_TRUE(Load(R"(import "qrc:/Kestrova/App/Controls/Shared"
        Item { width: 300; height: 240
            FixedFlipView { objectName: "flip"; width: 300; height: 200; model: 3
                delegate: Rectangle { width: 300; height: 200; color: index % 2 ? "teal" : "gray" } }
            Button { objectName: "next"; y: 205; width: 80; height: 30; text: ">"; onClicked: parent.children[0].incrementCurrentIndex() } })"
                         ));
    auto* flip = Find("flip");
    ASSERT_TRUE(flip);
    QTest::mouseClick(window.get(), Qt::LeftButton, Qt::NoModifier, QPoint(40, 220));
    Turns(2);
    EXPECT_EQ(flip->property("currentIndex").toInt(), 1);
    EXPECT_FALSE(flip->property("isFlipTouchInitiated").toBool()) << "its buttons";
    static QPointingDevice* touch = QTest::createTouchDevice();
    // The temporary sequence sends its event when it is destroyed at the end of the statement.
    // Point id 0 ties press, moves and release into one swipe, 200 to the left on a 300 wide page.
    QTest::touchEvent(window.get(), touch).press(0, QPoint(250, 100), window.get());
    for (int x = 230; x >= 50; x -= 20) {
        QTest::touchEvent(window.get(), touch).move(0, QPoint(x, 100), window.get());
        Turns(1);
    }
    QTest::touchEvent(window.get(), touch).release(0, QPoint(50, 100), window.get());
    Turns(2);
    EXPECT_TRUE(flip->property("isFlipTouchInitiated").toBool()) << "a touch swipe";
}

} // namespace numeric_hooks_test
