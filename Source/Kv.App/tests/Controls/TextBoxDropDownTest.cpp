/*
 * Builds a fresh TextBoxDropDown in a window for each test and works it by invoking the clicked
 * signal of its named parts or by typing into the window. Results are read from the control, from
 * its inner text box and from the flyout's properties. Events are processed after creation and
 * after each click, before a test looks at the outcome.
 */
#include "Kv.App/Controls/TextboxDropDown/TextBoxDropDown.h"

#include "KvTesting/QuickWindow.h"

#include <QColor>
#include <QTest>

#include <gtest/gtest.h>

namespace text_box_drop_down_test {

namespace {

using Kestrova::Controls::TextboxDropDown::TextBoxDropDown;
using Kestrova::Testing::QuickWindow;

class TextBoxDropDownTest : public ::testing::Test
{
protected:
    TextBoxDropDownTest()
    {
        control = new TextBoxDropDown();
        control->setParentItem(window.Root());
        control->setPosition({10, 10});
        control->setSize({300, 36});
        QuickWindow::ProcessEvents();
    }
    // setParentItem gives no ownership, so the control is deleted here, while the window member is
    // still alive.
    ~TextBoxDropDownTest() override { delete control; }

    QQuickItem* Part(const char* name) const { return control->GetTemplateChild<QQuickItem>(name); }
    // Either property being true counts as open, so a check for closed passes only when both are
    // false.
    bool FlyoutOpen() const { return control->Flyout()->property("opened").toBool() || control->Flyout()->property("visible").toBool(); }
    void Click(const char* part)
    {
        QMetaObject::invokeMethod(Part(part), "clicked");
        QuickWindow::ProcessEvents();
    }

    QuickWindow window{800, 400};
    TextBoxDropDown* control = nullptr;
};

} // namespace

TEST_F(TextBoxDropDownTest, AllSixPartsAreThere)
{
    for (const char* part : {TextBoxDropDown::PartDropDownButton, TextBoxDropDown::PartClearButton, TextBoxDropDown::PartSearchButton,
                             TextBoxDropDown::PartTextBox, TextBoxDropDown::PartBorder})
        EXPECT_NE(Part(part), nullptr) << part;
    EXPECT_NE(control->Flyout(), nullptr);
}

TEST_F(TextBoxDropDownTest, TextStaysInStepBothWays)
{
    control->SetText("invoice");
    EXPECT_EQ(control->TextBox()->property("text").toString(), "invoice");
    control->TextBox()->forceActiveFocus();
    // The key goes to the window, which hands it to the item with active focus, hence the line
    // before.
    QTest::keyClick(window.Window.get(), 's');
    EXPECT_EQ(control->Text(), "invoices");
}

TEST_F(TextBoxDropDownTest, TheFlyoutOpensAtTheBorderWhiteRoundAndWide)
{
    Click(TextBoxDropDown::PartDropDownButton);
    ASSERT_TRUE(FlyoutOpen());
    QObject* flyout = control->Flyout();
    EXPECT_EQ(flyout->property("parent").value<QQuickItem*>(), Part(TextBoxDropDown::PartBorder));
    EXPECT_GE(flyout->property("width").toDouble(), 650);
    EXPECT_EQ(flyout->property("backgroundColor").value<QColor>(), QColor(Qt::white));
    EXPECT_EQ(flyout->property("cornerRadius").toDouble(), 15);
    Click(TextBoxDropDown::PartSearchButton);
    EXPECT_FALSE(FlyoutOpen());
}

TEST_F(TextBoxDropDownTest, ClearEmptiesClosesAndGivesTheFocusBack)
{
    control->SetText("draft");
    Click(TextBoxDropDown::PartDropDownButton);
    ASSERT_TRUE(FlyoutOpen());
    // The focus is moved away first; otherwise the last check could pass without the clear button
    // having done anything.
    QuickWindow::FocusElsewhere(window.Root());
    Click(TextBoxDropDown::PartClearButton);
    EXPECT_EQ(control->Text(), "");
    EXPECT_EQ(control->TextBox()->property("text").toString(), "");
    EXPECT_FALSE(FlyoutOpen());
    EXPECT_TRUE(control->TextBox()->hasActiveFocus());
}

} // namespace text_box_drop_down_test
