/*
 * Sends key presses to a box that turns entries into chips, and checks that chips, bound list and
 * inner text box stay in step. SetUp shows the window, binds an empty list and gives the inner box
 * the focus, which the typing helpers rely on. Return or Space moves the text into the list unless
 * a validator refuses it, and Backspace in an empty box takes the last entry back. Changes made
 * directly to the list must show up as chips too.
 */
#include "Kv.App/Themes/Controls/ItemsTextBox.h"
#include "Kv.App/Themes/ThemeTypes.h"

#include "KvTesting/QuickWindow.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFontMetricsF>
#include <QImage>
#include <QTest>

#include <functional>

namespace items_text_box_test {

using namespace Kestrova;
using Kestrova::Testing::QuickWindow;
using Kestrova::Themes::Controls::DataEntryType;
using Kestrova::Themes::Controls::ItemsTextBox;
using Kestrova::Themes::Controls::StringDataType;
using Texts = ItemsTextBox::Texts;

// Relies on Chips holding only StringDataType objects. The entry slot is a DataEntryType and is
// found in Entries.
QStringList ChipTexts(const ItemsTextBox& box)
{
    QStringList texts;
    for (QObject* chip : box.Chips())
        texts << qobject_cast<StringDataType*>(chip)->Data();
    return texts;
}

std::shared_ptr<Texts> Make(const QStringList& texts)
{
    auto list = std::make_shared<Texts>();
    for (const QString& text : texts)
        list->Add(text);
    return list;
}

class ItemsTextBoxTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Themes::RegisterThemeTypes();
        box = qobject_cast<ItemsTextBox*>(window.Load(
            "import QtQuick\nimport Kestrova.Themes\nItemsTextBox { x: 10; y: 10; width: 300; height: 40; placeholderText: \"Add an address\" }"));
        // A fatal failure in SetUp makes googletest skip the test body, so the tests can use box
        // without checking it again.
        ASSERT_NE(box, nullptr);
        QuickWindow::ProcessEvents();
        // The window has to be on screen before the inner box takes the focus, because key clicks
        // sent to the window go to the item with active focus.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.Window.get()));
        ASSERT_NE(box->TextBox(), nullptr);
        box->SetItems(items);
        box->TextBox()->forceActiveFocus();
    }

    void Type(const char* text)
    {
        // One key click per character takes the text through the box's key handling, which setting
        // the text property would bypass. Each char is sent as one key, so this suits plain ASCII.
        for (const char* c = text; *c; ++c)
            QTest::keyClick(window.Window.get(), *c);
    }
    void Key(Qt::Key key) { QTest::keyClick(window.Window.get(), key); }
    QString BoxText() const { return box->TextBox()->property("text").toString(); }

    QuickWindow window{320, 60};
    ItemsTextBox* box = nullptr;
    // The fixture shares this list with the box, so a test can change it and read back what the
    // box did to it.
    std::shared_ptr<Texts> items = std::make_shared<Texts>();
};

TEST_F(ItemsTextBoxTest, EnterMakesAChipAndEmptiesTheBox)
{
    EXPECT_EQ(box->TextBox()->property("placeholderText").toString(), QStringLiteral("Add an address"));
    Type("ann@example.com");
    Key(Qt::Key_Return);
    EXPECT_EQ(ChipTexts(*box), QStringList{QStringLiteral("ann@example.com")});
    EXPECT_EQ(BoxText(), QString());
    EXPECT_EQ(items->ToList(), QList<QString>{QStringLiteral("ann@example.com")});
    // One chip plus the entry slot.
    ASSERT_EQ(box->Entries().size(), 2);
    EXPECT_NE(qobject_cast<DataEntryType*>(box->Entries().last()), nullptr) << "the entry slot stays last";
    Type("bob");
    Key(Qt::Key_Space);
    EXPECT_EQ(ChipTexts(*box), (QStringList{QStringLiteral("ann@example.com"), QStringLiteral("bob")}));

    QuickWindow::ProcessEvents();
    const QString folder = QString::fromLatin1(KV_TEST_ARTIFACTS);
    QDir().mkpath(folder);
    window.Window->grabWindow().save(folder + QStringLiteral("/items-text-box-chips.png"));
}

TEST_F(ItemsTextBoxTest, SpaceInAnEmptyBoxTypesASpaceAndASecondSpaceMakesAChipOfIt)
{
    Key(Qt::Key_Space);
    EXPECT_EQ(BoxText(), QStringLiteral(" "));
    EXPECT_TRUE(ChipTexts(*box).isEmpty());
    // The box now holds a space and is no longer empty, so this press makes a chip instead of
    // typing another one.
    Key(Qt::Key_Space);
    EXPECT_EQ(ChipTexts(*box), QStringList{QStringLiteral(" ")}) << "the text is taken untrimmed";
    EXPECT_EQ(BoxText(), QString());
}

TEST_F(ItemsTextBoxTest, ARefusingValidatorKeepsTheTextAndTypesNoSpace)
{
    box->SetItemValidator([](const QString& text) { return text.contains(QLatin1Char('@')); });
    Type("nobody");
    // A refused Space is swallowed as well: the text stays "nobody", without a trailing space.
    Key(Qt::Key_Space);
    Key(Qt::Key_Return);
    EXPECT_EQ(BoxText(), QStringLiteral("nobody"));
    EXPECT_TRUE(ChipTexts(*box).isEmpty());
    EXPECT_TRUE(items->IsEmpty());
}

TEST_F(ItemsTextBoxTest, BackspaceOverChipsTakesTheLastBackWithTheCaretAtItsEnd)
{
    items->Add(QStringLiteral("A"));
    items->Add(QStringLiteral("Bee"));
    Key(Qt::Key_Backspace);
    EXPECT_EQ(BoxText(), QStringLiteral("Bee"));
    // 3 is the length of "Bee". With the caret there, the next Backspace removes the last letter
    // and leaves "Be".
    EXPECT_EQ(box->TextBox()->property("cursorPosition").toInt(), 3);
    EXPECT_EQ(ChipTexts(*box), QStringList{QStringLiteral("A")});
    EXPECT_EQ(items->ToList(), QList<QString>{QStringLiteral("A")});
    // Now the box is not empty: an ordinary backspace.
    Key(Qt::Key_Backspace);
    EXPECT_EQ(BoxText(), QStringLiteral("Be"));
    EXPECT_EQ(ChipTexts(*box), QStringList{QStringLiteral("A")});
}

struct MirrorCase
{
    const char* Name;
    std::function<void(ItemsTextBox&, Texts&)> Act;
    QStringList Chips;
    QStringList Items; // of the collection first bound
};

TEST_F(ItemsTextBoxTest, ChipsAndItemsMirrorEachOther)
{
    const auto other = Make({QStringLiteral("x")});
    // Two equal texts show that chips go by position: RemoveAt(1) must take one "a" and leave the
    // other. Binding another list or none changes the chips but leaves the first list's three
    // texts alone. A chip's own remove command works the other way, from chip to list.
    const MirrorCase cases[] = {
        {"add", [](ItemsTextBox&, Texts& t) { t.Add(QStringLiteral("c")); }, {"a", "a", "b", "c"}, {"a", "a", "b", "c"}},
        {"remove of equal texts", [](ItemsTextBox&, Texts& t) { t.RemoveAt(1); }, {"a", "b"}, {"a", "b"}},
        {"replace", [](ItemsTextBox&, Texts& t) { t.Set(2, QStringLiteral("z")); }, {"a", "a", "z"}, {"a", "a", "z"}},
        {"replace, then remove the new text",
         [](ItemsTextBox&, Texts& t) { t.Set(2, QStringLiteral("z")); t.Remove(QStringLiteral("z")); },
         {"a", "a"}, {"a", "a"}},
        {"reset", [](ItemsTextBox&, Texts& t) { t.Clear(); }, {}, {}},
        {"a new collection", [other](ItemsTextBox& b, Texts&) { b.SetItems(other); }, {"x"}, {"a", "a", "b"}},
        {"none", [](ItemsTextBox& b, Texts&) { b.SetItems(nullptr); }, {}, {"a", "a", "b"}},
        {"a chip's remove command",
         [](ItemsTextBox& b, Texts&) { qobject_cast<StringDataType*>(b.Chips().at(1))->Remove(); },
         {"a", "b"}, {"a", "b"}},
    };
    for (const MirrorCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The actions change the list, so each case binds a new one, which also replaces whatever
        // the case before left bound.
        auto bound = Make({QStringLiteral("a"), QStringLiteral("a"), QStringLiteral("b")});
        box->SetItems(bound);
        EXPECT_EQ(ChipTexts(*box), (QStringList{QStringLiteral("a"), QStringLiteral("a"), QStringLiteral("b")}));
        c.Act(*box, *bound);
        EXPECT_EQ(ChipTexts(*box), c.Chips);
        EXPECT_EQ(QStringList(bound->ToList()), c.Items);
        EXPECT_NE(qobject_cast<DataEntryType*>(box->Entries().last()), nullptr);
    }
    // Being bound and then replaced by the next case's list has not changed this one.
    EXPECT_EQ(QStringList(other->ToList()), QStringList{QStringLiteral("x")});
}

TEST_F(ItemsTextBoxTest, AnIBeamOverTheGrid)
{
    // The box covers x 10 to 310 and y 10 to 50, so this point lies inside it.
    QTest::mouseMove(window.Window.get(), QPoint(250, 30));
    QuickWindow::ProcessEvents();
    EXPECT_EQ(window.Window->cursor().shape(), Qt::IBeamCursor);
}

TEST_F(ItemsTextBoxTest, AnEmptyBoxShowsItsWholePlaceholderAndAChipLeavesRoomForIt)
{
    QQuickItem* textBox = box->TextBox();
    // Measured with the box's own font, so the check does not depend on which fonts a machine has.
    const auto hintWidth = [&] {
        return QFontMetricsF(textBox->property("font").value<QFont>()).horizontalAdvance(QStringLiteral("Add an address"));
    };
    EXPECT_EQ(textBox->property("placeholderText").toString(), QStringLiteral("Add an address"));
    EXPECT_GE(textBox->width(), hintWidth()) << "the hint is not cut";
    Type("ann@example.test");
    Key(Qt::Key_Return);
    QuickWindow::ProcessEvents();
    ASSERT_EQ(ChipTexts(*box), QStringList{QStringLiteral("ann@example.test")});
    // Beside a chip the box may be narrower than the hint, but it keeps at least 60.
    EXPECT_GE(textBox->width(), 60.0);
    EXPECT_LE(textBox->width(), box->width()) << "never wider than the row";
}

} // namespace items_text_box_test
