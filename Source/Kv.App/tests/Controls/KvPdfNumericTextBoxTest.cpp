/*
 * Tests a number box by writing text into the text box of its template, or sending it keys, and
 * comparing the shown text with the control's value. The two may differ for a while: a lone sign
 * or an empty box stays as typed while the value keeps its last number. The fixture shows the
 * control in a window, because focus and key presses need one, and fetches the inner text box once
 * for use by the helpers.
 */
#include "Kv.App/Controls/KvPdfNumericTextBox.h"

#include "KvTesting/QuickWindow.h"

#include <QTest>

#include <gtest/gtest.h>

#include <climits>

namespace kv_pdf_numeric_text_box_test {

namespace {

using Kestrova::Controls::KvPdfNumericTextBox;
using Kestrova::Testing::QuickWindow;

class KvPdfNumericTextBoxTest : public ::testing::Test
{
protected:
    KvPdfNumericTextBoxTest() : window(300, 120)
    {
        control = new KvPdfNumericTextBox();
        control->setParentItem(window.Root());
        control->setPosition({10, 10});
        control->setSize({200, 32});
        // Events are processed before the part is looked up, so that the control has its template
        // by then.
        QuickWindow::ProcessEvents();
        box = control->GetTemplateChild<QQuickItem>("PART_TextBox");
    }
    // The control's parent item doesn't own it, so it is deleted here, while the window member
    // still exists.
    ~KvPdfNumericTextBoxTest() override { delete control; }

    QQuickWindow* Window() const { return window.Window.get(); }
    QString Text() const { return box->property("text").toString(); }
    void Select(int start, int end) { QMetaObject::invokeMethod(box, "select", Q_ARG(int, start), Q_ARG(int, end)); }
    std::pair<int, int> Selection() const
    {
        return {box->property("selectionStart").toInt(), box->property("selectionEnd").toInt()};
    }

    QuickWindow window;
    KvPdfNumericTextBox* control;
    QQuickItem* box;
};

TEST_F(KvPdfNumericTextBoxTest, TypedTextIsKeptRewrittenOrReplaced)
{
    struct Case
    {
        const char* typed;
        const char* shown;
        int value;
    };
    // From 7, between -50 and 100; typed or pasted at once.
    for (const Case& c : {Case{"-", "-", 7}, Case{"+", "+", 7}, Case{"", "", 7}, Case{"1 2", "12", 12},
                          Case{"250", "100", 100}, Case{"-80", "-50", -50}, Case{"12a", "7", 7}, Case{"abc", "7", 7},
                          Case{"+5", "5", 5}, Case{"-5", "-5", -5}, Case{"42", "42", 42}}) {
        // Limits and value are set anew in each round, so no case depends on the one before.
        control->SetMinValue(-50);
        control->SetMaxValue(100);
        control->SetValue(7);
        box->forceActiveFocus();
        // Replaces the whole text in one step. "1 2" loses its space and gives 12, "250" is cut to
        // the maximum of 100, and "12a" is refused, which brings the 7 back.
        box->setProperty("text", c.typed);
        EXPECT_EQ(Text(), c.shown) << c.typed;
        EXPECT_EQ(control->Value(), c.value) << c.typed;
    }
}

TEST_F(KvPdfNumericTextBoxTest, ARewriteRestoresTheSelection)
{
    control->SetValue(12);
    box->forceActiveFocus();
    Select(0, 1);
    ASSERT_EQ(Selection(), std::make_pair(0, 1));
    // The rewrite from "9 9" to "99" replaces the text, which would lose the selection if the
    // control didn't put it back.
    box->setProperty("text", "9 9");
    EXPECT_EQ(Text(), "99");
    EXPECT_EQ(Selection(), std::make_pair(0, 1));
    // The new text has one character, so the selection from 0 to 1 still fits and now covers all
    // of it.
    control->SetValue(3);  // shown in a shorter text
    EXPECT_EQ(Text(), "3");
    EXPECT_EQ(Selection(), std::make_pair(0, 1));
}

TEST_F(KvPdfNumericTextBoxTest, StepsStopAtTheBoundsEvenAtTheLargestNumbers)
{
    struct Case
    {
        int min, max, value;
        Qt::Key key;
        int expected;
    };
    for (const Case& c : {Case{INT_MIN, INT_MAX, INT_MAX, Qt::Key_Up, INT_MAX}, Case{INT_MIN, INT_MAX, INT_MIN, Qt::Key_Down, INT_MIN},
                          Case{2, 5, 5, Qt::Key_Up, 5}, Case{2, 5, 5, Qt::Key_Down, 4}, Case{2, 5, 2, Qt::Key_Down, 2},
                          Case{INT_MIN, INT_MAX, 41, Qt::Key_Up, 42}}) {
        // The range is opened fully before the value is set; otherwise the 2 to 5 left by an
        // earlier case would cut a value such as 41. The case's own limits come last.
        control->SetMinValue(INT_MIN);
        control->SetMaxValue(INT_MAX);
        control->SetValue(c.value);
        control->SetMinValue(c.min);
        control->SetMaxValue(c.max);
        box->forceActiveFocus();
        // At INT_MAX a plain addition of one would overflow, which is undefined for int, so the
        // limit has to be respected before the step is taken.
        QTest::keyClick(Window(), c.key);
        EXPECT_EQ(control->Value(), c.expected) << c.value;
        // The number is selected even when the key changed nothing, as with 5 at a maximum of 5.
        EXPECT_EQ(box->property("selectedText").toString(), QString::number(c.expected)) << "the whole number is selected";
    }
}

TEST_F(KvPdfNumericTextBoxTest, LeftAndRightReachTheTextAndStepNothing)
{
    control->SetValue(123);
    box->forceActiveFocus();
    // An empty selection at 3 puts the caret behind the last digit of 123, which leaves Left
    // somewhere to go.
    QMetaObject::invokeMethod(box, "select", Q_ARG(int, 3), Q_ARG(int, 3));
    QTest::keyClick(Window(), Qt::Key_Left);
    EXPECT_EQ(box->property("cursorPosition").toInt(), 2) << "the caret moved";
    QTest::keyClick(Window(), Qt::Key_Right);
    EXPECT_EQ(box->property("cursorPosition").toInt(), 3);
    EXPECT_EQ(control->Value(), 123);
}

TEST_F(KvPdfNumericTextBoxTest, LoweringTheMaximumLowersTheValueAndRaisingItDoesNot)
{
    control->SetValue(40);
    // Lowering the limit cuts 40 to 30 for good: the former value isn't remembered, so a maximum
    // of 60 leaves 30. A minimum of 35 then lifts it to 35.
    control->SetMaxValue(30);
    EXPECT_EQ(control->Value(), 30);
    EXPECT_EQ(Text(), "30");
    control->SetMaxValue(60);
    EXPECT_EQ(control->Value(), 30);
    control->SetMinValue(35);
    EXPECT_EQ(control->Value(), 35);
}

TEST_F(KvPdfNumericTextBoxTest, LeavingWithTextThatIsNoNumberRestoresTheValue)
{
    control->SetValue(9);
    box->forceActiveFocus();
    box->setProperty("text", "-");
    EXPECT_EQ(Text(), "-");
    // The lone minus never reached the value, so losing the focus has a 9 to go back to.
    QuickWindow::FocusElsewhere(window.Root());
    EXPECT_EQ(Text(), "9");
}

TEST_F(KvPdfNumericTextBoxTest, FocusGoesToTheTextBoxWhichAsksForDigits)
{
    // Compares the complete set of hints, so an additional hint would fail here too.
    EXPECT_EQ(box->property("inputMethodHints").toInt(), static_cast<int>(Qt::ImhDigitsOnly));
    control->forceActiveFocus();
    // The focus was given to the outer control and has to be passed on to the box, which is polled
    // for and not expected at once.
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return box->hasActiveFocus(); }, 10000));
}

} // namespace

} // namespace kv_pdf_numeric_text_box_test
