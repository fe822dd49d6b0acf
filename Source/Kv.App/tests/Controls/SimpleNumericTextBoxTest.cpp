#include "Kv.App/Controls/SimpleNumericTextBox.h"

#include "KvTesting/QuickWindow.h"

#include <QLocale>
#include <QTest>

#include <gtest/gtest.h>

namespace simple_numeric_text_box_test {

namespace {

using Kestrova::Controls::SimpleNumericTextBox;
using Kestrova::Shared::Types::Numerics::NumberStyles;
using Kestrova::Testing::QuickWindow;

// "12.5" in the user's own notation.
QString Local(QString text)
{
    return text.replace(u'.', QLocale().decimalPoint());
}

class SimpleNumericTextBoxTest : public ::testing::Test
{
protected:
    SimpleNumericTextBoxTest()
    {
        box = new SimpleNumericTextBox();
        box->setParentItem(window.Root());
        box->setSize({120, 28});
        QuickWindow::ProcessEvents();
        input = box->GetTemplateChild<QQuickItem>("PART_TextBox");
        QObject::connect(box, &SimpleNumericTextBox::UserInputTriggeredValueChange, [this](double v) { userValues.append(v); });
    }
    ~SimpleNumericTextBoxTest() override { delete box; }

    void Type(const QString& text)
    {
        input->forceActiveFocus();
        input->setProperty("text", QString());
        for (const QChar c : text)
            QTest::keyClick(window.Window.get(), c.toLatin1());
    }
    void Enter() { QTest::keyClick(window.Window.get(), Qt::Key_Return); }
    void Leave() { QuickWindow::FocusElsewhere(window.Root()); }

    QuickWindow window{300, 100};
    SimpleNumericTextBox* box = nullptr;
    QQuickItem* input = nullptr;
    QList<double> userValues;
};

} // namespace

TEST_F(SimpleNumericTextBoxTest, TypedTextIsCommittedRoundedAndClamped)
{
    ASSERT_NE(input, nullptr);
    struct Case {
        const char* Typed;
        NumberStyles Style;
        bool ByEnter;
        double Value;
        const char* Shown;
    };
    const Case cases[] = {
        {"12.5", NumberStyles::None, true, 13, "13"},
        {"-4.4", NumberStyles::None, true, -4, "-4"},
        {"12.57", NumberStyles::AllowDecimalPoint, true, 12.6, "12.6"},
        {"250", NumberStyles::None, true, 100, "100"},
        {"abc", NumberStyles::None, false, 7, "7"},
        {"-", NumberStyles::None, true, 7, "-"},
        {"+", NumberStyles::None, false, 7, "+"},
    };
    for (const Case& c : cases) {
        box->SetMinValue(-50);
        box->SetMaxValue(100);
        box->SetValue(7);
        box->SetNumberStyle(c.Style);
        Type(Local(c.Typed));
        c.ByEnter ? Enter() : Leave();
        EXPECT_DOUBLE_EQ(box->Value(), c.Value) << c.Typed;
        EXPECT_EQ(box->Text(), Local(c.Shown)) << c.Typed;
    }
}

TEST_F(SimpleNumericTextBoxTest, SpacesAreTakenOutBeforeTheNextEnterCommits)
{
    box->SetValue(3);
    Type("1 2");
    Enter();
    EXPECT_EQ(box->Text(), "12");
    EXPECT_DOUBLE_EQ(box->Value(), 3) << "taking the space out commits nothing";
    Enter();
    EXPECT_DOUBLE_EQ(box->Value(), 12);
}

TEST_F(SimpleNumericTextBoxTest, OnlyTheUsersOwnCommitIsReportedAsUserInput)
{
    box->SetValue(1);
    Type("5");
    Enter();
    ASSERT_EQ(userValues, QList<double>{5});
    box->SetValue(9);  // a binding writes after the key
    EXPECT_EQ(userValues, QList<double>{5});
    EXPECT_EQ(box->Text(), "9");
    Type("6");
    Leave();
    EXPECT_EQ(userValues, (QList<double>{5, 6})) << "typing committed by leaving is the user's";
}

TEST_F(SimpleNumericTextBoxTest, BoundsPullTheValueIn)
{
    box->SetValue(5);
    box->SetMinValue(8);
    EXPECT_DOUBLE_EQ(box->Value(), 8);
    box->SetMaxValue(6);
    EXPECT_DOUBLE_EQ(box->Value(), 6);
    EXPECT_TRUE(userValues.isEmpty());
    EXPECT_FALSE(SimpleNumericTextBox::IsValidText(QString()));
    EXPECT_FALSE(SimpleNumericTextBox::IsValidText("-"));
    EXPECT_TRUE(SimpleNumericTextBox::IsValidText("a-1"));
}

} // namespace simple_numeric_text_box_test
