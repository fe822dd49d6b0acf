/*
 * Covers behaviors that judge what is typed into a text field and those that decide where keyboard
 * focus goes. The filter tests build their field with Box, type through the window, and compare
 * the text on show with the text the filter last accepted. The focus tests load their own scenes,
 * change a property or press Tab, and look at the active focus item. Behaviors may answer a change
 * one or more event-loop turns later, which is why Turns often stands between a change and its
 * check.
 */
#include "BehaviorsTestWindow.h"

#include "Kv.App/Behaviors/FilteredText.h"
#include "Kv.App/Behaviors/FocusOnLoad.h"
#include "Kv.App/Behaviors/SetFocusAction.h"

#include <QClipboard>
#include <QGuiApplication>

namespace filtered_text_and_focus_test {

using behaviors_test_window::BehaviorsWindowTest;

class FilteredTextAndFocusTest : public BehaviorsWindowTest
{
protected:
    // Puts the settings inside the FilteredText element and closes the braces after them, so they
    // must be plain property assignments separated by semicolons. The field is focused because
    // Type sends its keys to whatever has focus. A call replaces the scene of the call before.
    QQuickItem* Box(const char* settings)
    {
        QByteArray body = R"(
            Item { width: 300; height: 100
                TextField { objectName: "box"; width: 200
                    Interaction.behaviors: [ FilteredText { objectName: "filter"; )";
        body += settings;
        body += " } ] } }";
        Load(body);
        QQuickItem* box = Find("box");
        if (box)
            box->forceActiveFocus();
        Turns();
        return box;
    }

    // Text is what the field shows, Accepted what the filter last let through. The two differ when
    // a value was refused and not yet put back, so tests compare both.
    QString Text(const char* name = "box") const { return Find(name)->property("text").toString(); }
    QString Accepted() const { return Find<QObject>("filter")->property("text").toString(); }
};

TEST_F(FilteredTextAndFocusTest, DigitsOnlyRestoresTextAndCaret)
{
    QQuickItem* box = Box(R"(pattern: "^[0-9]*$")");
    ASSERT_TRUE(box);
    Type("12");
    EXPECT_EQ(Text(), QStringLiteral("12"));
    EXPECT_EQ(Accepted(), QStringLiteral("12"));
    // "12a" does not match the pattern, so the field goes back to "12" with its caret at 2. The
    // "3" that follows is then appended there and gives "123".
    Type("a");
    EXPECT_EQ(Text(), QStringLiteral("12"));
    EXPECT_EQ(box->property("cursorPosition").toInt(), 2) << "the caret of the last accepted edit";
    Type("3");
    EXPECT_EQ(Accepted(), QStringLiteral("123"));
    Screenshot("FilteredText-digits");
}

TEST_F(FilteredTextAndFocusTest, RejectedPasteRestoresATwoCharacterSelection)
{
    QQuickItem* box = Box(R"(pattern: "^[0-9]*$")");
    ASSERT_TRUE(box);
    Type("12345");
    // Selects "23". The paste would give "1xy45", which is refused, and the selection from 1 to 3
    // has to come back along with the text.
    QMetaObject::invokeMethod(box, "select", Q_ARG(int, 1), Q_ARG(int, 3));
    QGuiApplication::clipboard()->setText(QStringLiteral("xy"));
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Text(), QStringLiteral("12345"));
    EXPECT_EQ(box->property("selectionStart").toInt(), 1);
    EXPECT_EQ(box->property("selectionEnd").toInt(), 3);
}

TEST_F(FilteredTextAndFocusTest, EmptyTextAndBoundValues)
{
    struct Case
    {
        const char* Name;
        const char* Settings;
        const char* Shown;
        const char* Accepted;
    };
    // The pattern with + does not match an empty text, so allowEmpty alone decides whether
    // deleting the "5" stands or the "5" returns.
    const Case cases[] = {
        {"allowed empty", R"(pattern: "^[0-9]+$"; allowEmpty: true)", "", ""},
        {"refused empty", R"(pattern: "^[0-9]+$")", "5", "5"},
        {"malformed pattern keeps the last accepted text", R"(pattern: "([0-9")", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_TRUE(Box(c.Settings));
        Type("5");
        Key(Qt::Key_Backspace);
        // The branch hangs on the case's name: a malformed pattern is recognised by how the name
        // starts, and its Shown and Accepted columns are not read.
        if (std::string_view(c.Name).starts_with("malformed")) {
            EXPECT_EQ(Accepted(), QString()) << "nothing was ever accepted";
            continue;
        }
        EXPECT_EQ(Text(), QString::fromLatin1(c.Shown));
        EXPECT_EQ(Accepted(), QString::fromLatin1(c.Accepted));
    }
    // A bound value is shown as it is; the next edit is judged.
    ASSERT_TRUE(Box(R"(pattern: "^[0-9]*$")"));
    Find<QObject>("filter")->setProperty("text", QStringLiteral("abc"));
    EXPECT_EQ(Text(), QStringLiteral("abc"));
    // The caret goes to the end, so the edit to be judged is "abcd". It is refused and the field
    // falls back to "abc", although "abc" does not match the pattern either.
    Find<QQuickItem>("box")->setProperty("cursorPosition", 3);
    Type("d");
    EXPECT_EQ(Text(), QStringLiteral("abc"));
}

TEST_F(FilteredTextAndFocusTest, FocusOnLoadSucceedsOnceTheControlIsFocusable)
{
    Load(R"(
        Item { width: 300; height: 100
            TextField { objectName: "box"; enabled: false
                Interaction.behaviors: [ FocusOnLoad { objectName: "onLoad" } ] } })",
         false);
    ASSERT_TRUE(root);
    // Done by hand and with a single turn, so that the behavior meets a disabled field first. More
    // than one call then shows that it tried again after failing, and the upper bound that it does
    // not try forever.
    root->setParentItem(window->contentItem());
    Turns(1);
    QQuickItem* box = Find("box");
    EXPECT_FALSE(box->hasActiveFocus());
    box->setEnabled(true);
    Turns(3);
    EXPECT_TRUE(box->hasActiveFocus());
    const int calls = Find<Kestrova::Behaviors::FocusOnLoad>("onLoad")->Calls();
    EXPECT_GT(calls, 1);
    EXPECT_LE(calls, 27);
}

TEST_F(FilteredTextAndFocusTest, IsFocusedSwitchesBetweenReadOnlyAndEditing)
{
    Load(R"(
        Item { width: 300; height: 100
            property bool editing: false
            TextField { objectName: "box"; text: "label"; readOnly: true; TextboxFocusBehavior.isFocused: parent.editing } })");
    ASSERT_TRUE(root);
    QQuickItem* box = Find("box");
    root->setProperty("editing", true);
    Turns();
    EXPECT_FALSE(box->property("readOnly").toBool());
    EXPECT_TRUE(box->hasActiveFocus());
    // Entering the editing state also selects the whole text, so typing replaces it.
    EXPECT_EQ(box->property("selectedText").toString(), QStringLiteral("label"));
    root->setProperty("editing", false);
    Turns();
    EXPECT_TRUE(box->property("readOnly").toBool());
    EXPECT_TRUE(box->hasActiveFocus()) << "focus is not moved";
}

TEST_F(FilteredTextAndFocusTest, SetFocusActionReportsWhetherItsTargetTookFocus)
{
    Load(R"(Item { TextField { objectName: "box" } })");
    ASSERT_TRUE(root);
    Kestrova::Behaviors::SetFocusAction action;
    EXPECT_EQ(action.Execute(root.get(), {}), QVariant(false)) << "no target";
    action.SetTarget(Find("box"));
    EXPECT_EQ(action.Execute(root.get(), {}), QVariant(true));
    EXPECT_TRUE(Find("box")->hasActiveFocus());
}

TEST_F(FilteredTextAndFocusTest, FocusFallingToNothingLandsOnTheRoot)
{
    Load(R"(
        Item { objectName: "view"; width: 300; height: 100
            TextField { objectName: "box"; Interaction.behaviors: [ AvoidNullFocusBehavior { } ] } })");
    ASSERT_TRUE(root);
    QQuickItem* box = Find("box");
    box->forceActiveFocus();
    Turns();
    ASSERT_TRUE(box->hasActiveFocus());
    // Drops focus without giving it to another control, which is the state the behavior answers by
    // focusing the root of the view.
    box->setFocus(false);
    Turns(3);
    EXPECT_EQ(window->activeFocusItem(), root.get());
}

TEST_F(FilteredTextAndFocusTest, ClosedPanelIsPassedInBothDirections)
{
    Load(R"(
        Column { id: form; width: 300
            property bool open: false
            TextField { objectName: "a" }
            Column { objectName: "panel"
                Interaction.behaviors: [ ConditionalTabStopBehavior { isTabStopAllowed: form.open } ]
                TextField { objectName: "b" }
                TextField { objectName: "c" } }
            TextField { objectName: "d" } })");
    ASSERT_TRUE(root);
    Find("d")->forceActiveFocus();
    Turns();
    // The fields stand in the order a, b, c, d, with b and c in the closed panel. Backwards from d
    // lands on a, and forwards from a on d; once the panel is open, the same Shift+Tab from d
    // stops at c.
    Key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(window->activeFocusItem(), Find("a")) << "Shift+Tab passes the closed panel backwards";
    Key(Qt::Key_Tab);
    EXPECT_EQ(window->activeFocusItem(), Find("d"));
    root->setProperty("open", true);
    Key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(window->activeFocusItem(), Find("c"));
    // Focus is on c inside the panel that now closes. The last key was Shift+Tab, so it moves back
    // to a and not on to d.
    root->setProperty("open", false);
    Turns();
    EXPECT_EQ(window->activeFocusItem(), Find("a")) << "closing moves focus on at once, the way it travelled";
}

} // namespace filtered_text_and_focus_test
