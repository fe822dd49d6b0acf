/*
 * Checks which role, name, checked state and focus cue a control shows to assistive tools, and
 * which keys press it. PressProbe sets its own role and default name from C++, QML markup may
 * override them, and the tests read the result through AccessibleItem and, in places, through the
 * QAccessible interface itself. The probe type has to be registered before markup naming it is
 * loaded, which Load takes care of. Two tests need no window and check the text and key rules
 * directly.
 */
#include "Kv.Shared.Services.UI/Controls/AccessibleItem.h"
#include "Kv.Shared.Services.UI/Controls/TemplatedControl.h"

#include "KvTesting/QuickWindow.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QTest>
#include <QtQml/qqml.h>

#include <gtest/gtest.h>

namespace accessible_item_test {

namespace {

using Kestrova::Shared::Services::Controls::AccessibleItem;
using Kestrova::Shared::Services::Controls::TemplatedControl;
using Kestrova::Testing::QuickWindow;

// A pressable control: a button named after its text.
class PressProbe : public TemplatedControl
{
    Q_OBJECT
    Q_PROPERTY(QString text READ Text WRITE SetText)

public:
    PressProbe() : TemplatedControl(QUrl())
    {
        // Puts the probe in the Tab chain; the focus test moves between two probes with Tab and
        // Backtab.
        setActiveFocusOnTab(true);
        SetAccessibleRole(QAccessible::Button);
    }
    QString Text() const { return _text; }
    // The name is worked out again on each change, so going from a word to a lone symbol empties
    // the default name.
    void SetText(const QString& value)
    {
        _text = value;
        SetAccessibleDefaultName(AccessibleItem::NameOfText(value));
    }
    void SetOn(bool on) { SetAccessibleChecked(on); }

private:
    QString _text;
};

// Must run before the markup is parsed, since its import finds the module only once a type is
// registered in it.
void RegisterProbe()
{
    qmlRegisterType<PressProbe>("AccessibleItemTesting", 1, 0, "PressProbe");
}

// Adds the two imports, so a case holds just the element. Gives null when the markup yields no
// item, which the tests assert before using it; they also delete the item themselves.
QQuickItem* Load(QuickWindow& window, const QByteArray& body)
{
    RegisterProbe();
    return qobject_cast<QQuickItem*>(window.Load("import QtQuick\nimport AccessibleItemTesting\n" + body));
}

struct MarkupCase
{
    const char* Markup;
    QAccessible::Role Role;
    const char* Name;
};

// What the markup says on Accessible wins; what it leaves is the control's.
TEST(AccessibleItemTest, TheControlsRoleAndNameStandUntilTheMarkupSetsItsOwn)
{
    // The doubled backslash leaves the escape for QML to read, so the control gets the one cross
    // character. Its default name is then empty, until the fourth field of markup,
    // Accessible.name, supplies one.
    const MarkupCase cases[] = {
        {"PressProbe { text: \"Save\" }", QAccessible::Button, "Save"},
        {"PressProbe { text: \"\\u2715\" }", QAccessible::Button, ""},
        {"PressProbe { text: \"\\u2715\"; Accessible.name: \"Close tab\" }", QAccessible::Button, "Close tab"},
        {"PressProbe { text: \"Save\"; Accessible.name: \"Save the document\" }", QAccessible::Button,
         "Save the document"},
        {"PressProbe { text: \"On\"; Accessible.role: Accessible.CheckBox }", QAccessible::CheckBox, "On"},
    };
    for (const MarkupCase& c : cases) {
        SCOPED_TRACE(c.Markup);
        QuickWindow window;
        QQuickItem* item = Load(window, c.Markup);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(AccessibleItem::Role(*item), c.Role);
        EXPECT_EQ(AccessibleItem::Name(*item), QString::fromUtf8(c.Name));
        delete item;
    }
}

// Both probes get the same new text from code. The plain one is renamed from Open to Close, while
// the other keeps the name its markup gave it.
TEST(AccessibleItemTest, ADefaultNameFollowsTheTextButNotOverTheMarkupsName)
{
    QuickWindow window;
    auto* plain = qobject_cast<PressProbe*>(Load(window, "PressProbe { text: \"Open\" }"));
    auto* named = qobject_cast<PressProbe*>(Load(window, "PressProbe { text: \"Open\"; Accessible.name: \"Open a file\" }"));
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(named, nullptr);
    plain->SetText(QStringLiteral("Close"));
    named->SetText(QStringLiteral("Close"));
    EXPECT_EQ(AccessibleItem::Name(*plain), QStringLiteral("Close"));
    EXPECT_EQ(AccessibleItem::Name(*named), QStringLiteral("Open a file"));
    // The interface a screen reader asks carries the same.
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(plain);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::Button);
    EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("Close"));
    EXPECT_TRUE(face->state().focusable);
    delete plain;
    delete named;
}

// A control made in C++ before it is anywhere gets its role and name once
// it enters a window; its checked state reaches the reader.
TEST(AccessibleItemTest, AControlMadeInCodeIsNamedWhenItEntersAWindowAndReportsItsCheckedState)
{
    QuickWindow window;
    // Qt Quick's types, the Accessible attached object among them, exist once
    // QML imported Qt Quick, as the app's window does before any control.
    delete window.Load("import QtQuick\nItem {}");
    // Declared after the window, so it is destroyed before it.
    PressProbe probe;
    probe.SetText(QStringLiteral("Pen"));
    probe.SetOn(true);
    // The constructor has already asked for Button, but the role is not there until the probe has
    // a place in a window.
    EXPECT_EQ(AccessibleItem::Role(probe), QAccessible::NoRole);
    probe.setParentItem(window.Root());
    EXPECT_EQ(AccessibleItem::Role(probe), QAccessible::Button);
    EXPECT_EQ(AccessibleItem::Name(probe), QStringLiteral("Pen"));
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&probe);
    ASSERT_NE(face, nullptr);
    // Setting a checked value at all makes the control checkable, which is separate from being
    // checked.
    EXPECT_TRUE(face->state().checkable);
    EXPECT_TRUE(face->state().checked);
    probe.SetOn(false);
    // The same interface object is asked again, so the state has to be read afresh and not fixed
    // when the interface was made.
    EXPECT_FALSE(face->state().checked);
    // The probe is a local and not owned by the window, so it leaves the item tree before it goes
    // out of scope.
    probe.setParentItem(nullptr);
}

TEST(AccessibleItemTest, OnlyTheKeyboardsFocusShowsTheFocusCue)
{
    QuickWindow window;
    auto* first = qobject_cast<PressProbe*>(Load(window, "PressProbe { width: 20; height: 20 }"));
    auto* second = qobject_cast<PressProbe*>(Load(window, "PressProbe { x: 30; width: 20; height: 20 }"));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Focus given for a mouse reason is real focus but shows no cue, so the two are checked apart.
    first->forceActiveFocus(Qt::MouseFocusReason);
    EXPECT_TRUE(first->hasActiveFocus());
    EXPECT_FALSE(first->VisualFocus());
    // Sent to the window, as a real key would be, so Qt moves the focus with a Tab reason; that
    // turns the cue on for the second probe.
    QTest::keyClick(window.Window.get(), Qt::Key_Tab);
    EXPECT_TRUE(second->hasActiveFocus());
    EXPECT_TRUE(second->VisualFocus());
    EXPECT_FALSE(first->VisualFocus());
    QTest::keyClick(window.Window.get(), Qt::Key_Backtab);
    EXPECT_TRUE(first->VisualFocus());
    EXPECT_FALSE(second->VisualFocus());
    delete first;
    delete second;
}

// Outer spaces are trimmed, and a text without a letter or digit gives no name: 1 stays, + does
// not. A symbol beside a word is kept, as in the last case.
TEST(AccessibleItemTest, ATextOfSymbolsOnlyNamesNothing)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Save", "Save"}, {" Sign in ", "Sign in"}, {"\u2715", ""}, {"+", ""}, {"\u2026", ""},
        {"\u25b4 \u25be", ""}, {"1", "1"}, {"", ""}, {"Zoom \u2212", "Zoom \u2212"},
    };
    for (const auto& [text, name] : cases)
        EXPECT_EQ(AccessibleItem::NameOfText(QString::fromUtf8(text)), QString::fromUtf8(name)) << text;
}

// The keypad's Enter arrives with KeypadModifier, so that one modifier must not block it, while
// Control with Return must. A held Space repeats, and the repeats must not press again.
TEST(AccessibleItemTest, EnterReturnAndSpacePressButNotWhenRepeatedOrWithAModifier)
{
    struct KeyCase
    {
        int Key;
        Qt::KeyboardModifiers Modifiers;
        bool AutoRepeat;
        bool Presses;
    };
    const KeyCase cases[] = {
        {Qt::Key_Return, Qt::NoModifier, false, true},      {Qt::Key_Enter, Qt::KeypadModifier, false, true},
        {Qt::Key_Space, Qt::NoModifier, false, true},       {Qt::Key_Space, Qt::NoModifier, true, false},
        {Qt::Key_Return, Qt::ControlModifier, false, false}, {Qt::Key_A, Qt::NoModifier, false, false},
        {Qt::Key_Tab, Qt::NoModifier, false, false},
    };
    for (const KeyCase& c : cases) {
        // Built with no text, so the key, the modifiers and the repeat flag are all there is to
        // decide by.
        const QKeyEvent event(QEvent::KeyPress, c.Key, c.Modifiers, QString(), c.AutoRepeat);
        EXPECT_EQ(AccessibleItem::IsActivationKey(event), c.Presses) << c.Key << " " << c.Modifiers.toInt();
    }
}

} // namespace

} // namespace accessible_item_test

#include "AccessibleItemTest.moc"
