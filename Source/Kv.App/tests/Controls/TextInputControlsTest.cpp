/*
 * Sends key, mouse and accessibility events to an ExtendedTextBox in a small window and checks
 * when it raises its signals, how its buttons and suffix follow text and focus, and how it copes
 * with a template that lacks parts. Most tests build the control through ControlWindow, which also
 * finds the inner text box; the last two load a QML template of their own. Key events are sent to
 * the window, so the text box must be given the focus before Enter is sent.
 */
#include "Kv.App/Controls/ExtendedTextBox.h"
#include "Kv.App/UIContainer.h"

#include "Kv.Shared.Canvas/Extensions/CompositionVisual.h"

#include "KvTesting/QuickWindow.h"

#include "Kv.Shared.Diagnostics/InvalidOperationException.h"

#include <QAbstractAnimation>
#include <QAccessible>
#include <QTest>

#include <gtest/gtest.h>

#include <QDir>

namespace text_input_controls_test {

namespace {

using Kestrova::Controls::ExtendedTextBox;
using Kestrova::Testing::QuickWindow;

// T must be an item with a default constructor and a template part named PART_TextBox. The window
// does not own the control, so the destructor deletes it before the window member goes.
template <typename T>
class ControlWindow
{
public:
    ControlWindow() : window(300, 120)
    {
        control = new T();
        control->setParentItem(window.Root());
        control->setPosition({10, 10});
        control->setSize({200, 32});
        QuickWindow::ProcessEvents();
        // Looked up only after events have been processed, and then kept: the pointer belongs to
        // the control's template and is valid no longer than that. As control depends on T, the
        // template keyword is needed for the compiler to read the angle bracket as an argument
        // list.
        box = control->template GetTemplateChild<QQuickItem>("PART_TextBox");
    }
    ~ControlWindow() { delete control; }

    QQuickWindow* Window() const { return window.Window.get(); }
    QString BoxText() const { return box->property("text").toString(); }

    QuickWindow window;
    T* control;
    QQuickItem* box;
};

// The event is built by hand because the auto-repeat flag must be set, which tells a held key from
// a new press. Only the press is sent, with no release. sendEvent delivers before it returns and
// takes no ownership, so the event can live on the stack.
void SendEnter(QQuickWindow* window, bool autoRepeat)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), autoRepeat);
    QCoreApplication::sendEvent(window, &press);
}

// Text of only white space is no text: it shakes instead of acting.
TEST(ExtendedTextBoxTest, EmptyOrWhiteSpaceTextShakesAndIsNotActedOn)
{
    struct Case
    {
        const char* text;
        int actions;
    };
    // " note " must act, since spaces around a word do not make the text blank. Each case gets its
    // own window, so an animation left by one case cannot be counted in the next.
    for (const Case& c : std::vector<Case>{{"", 0}, {"   ", 0}, {" \t ", 0}, {" note ", 1}, {"note", 1}}) {
        SCOPED_TRACE(c.text);
        ControlWindow<ExtendedTextBox> w;
        int actions = 0;
        QObject::connect(w.control, &ExtendedTextBox::ActionRequired, [&] { ++actions; });
        w.control->SetText(c.text);
        w.box->forceActiveFocus();
        SendEnter(w.Window(), false);
        EXPECT_EQ(actions, c.actions);
        // A shake is recognised by an animation that is a direct child of the control; animations
        // deeper in the tree do not count. It is looked for straight after the key, with no events
        // processed between, so it has had no time to run out.
        const bool shook = !w.control->findChildren<QAbstractAnimation*>(Qt::FindDirectChildrenOnly).isEmpty();
        EXPECT_EQ(shook, c.actions == 0);
        if (c.actions == 0) {
            EXPECT_NE(Kestrova::Shared::Canvas::Extensions::CompositionVisual::For(w.control)->Translation(), nullptr);
        }
    }
}

TEST(ExtendedTextBoxTest, HeldEnterActsOnce)
{
    ControlWindow<ExtendedTextBox> w;
    int actions = 0;
    QObject::connect(w.control, &ExtendedTextBox::ActionRequired, [&] { ++actions; });
    w.control->SetText("note");
    w.box->forceActiveFocus();
    SendEnter(w.Window(), false);
    // Three repeats follow one real press, so a control that ignored the repeat flag would count 4
    // instead of 1.
    for (int i = 0; i < 3; ++i)
        SendEnter(w.Window(), true);
    EXPECT_EQ(actions, 1);
    w.control->SetIsActionButtonEnabled(false);
    // This is a new press, not a repeat, so only the disabled button can be what keeps the count
    // at 1.
    SendEnter(w.Window(), false);
    EXPECT_EQ(actions, 1);
}

TEST(ExtendedTextBoxTest, DisabledActionShowsTheStrawBackground)
{
    ControlWindow<ExtendedTextBox> w;
    // The control covers y 10 to 42 in the window, so (12, 40) lies two units inside its lower
    // left corner. The grabbed image is in device pixels, hence the scaling: at a ratio of 2 the
    // pixel read is (24, 80).
    auto probe = [&] {
        const QImage image = w.Window()->grabWindow();
        return image.pixelColor(static_cast<int>(12 * image.devicePixelRatio()), static_cast<int>(40 * image.devicePixelRatio()));
    };
    w.control->SetShowActionButton(true);
    QuickWindow::ProcessEvents();
    // White is checked first, with the button shown and enabled, so that the later colour can only
    // come from disabling it.
    EXPECT_EQ(probe(), QColor(Qt::white));
    w.control->SetIsActionButtonEnabled(false);
    QuickWindow::ProcessEvents();
    w.Window()->grabWindow().save(QDir(QString::fromStdString(::testing::TempDir())).filePath(QStringLiteral("ExtendedTextBoxTest-disabled.png")));
    EXPECT_EQ(probe(), Kestrova::UIContainer::Brushes().StrawBrush());
}

TEST(ExtendedTextBoxTest, SuffixStateAndHiddenDeleteButtonKeepsItsPlace)
{
    ControlWindow<ExtendedTextBox> w;
    w.control->SetSuffix("pt");
    auto* suffix = w.control->GetTemplateChild<QQuickItem>("SuffixText");
    ASSERT_NE(suffix, nullptr);
    EXPECT_TRUE(suffix->isVisible());
    w.control->SetSuffix(" \t");
    EXPECT_FALSE(suffix->isVisible()) << "white space is no suffix";
    // The suffix is made visible again, so that the empty text has something to hide.
    w.control->SetSuffix("mm");
    EXPECT_TRUE(suffix->isVisible());
    w.control->SetSuffix("");
    EXPECT_FALSE(suffix->isVisible());
    w.control->SetShowDeleteButton(false);
    auto* deleteButton = w.control->GetTemplateChild<QQuickItem>("DeleteButton");
    EXPECT_DOUBLE_EQ(deleteButton->opacity(), 0.0);
    // Opacity 0 with isVisible still true is the point: Qt Quick layouts drop an invisible item
    // and close the gap, but keep a transparent one.
    EXPECT_TRUE(deleteButton->isVisible());
}

void SendShiftEnter(QQuickWindow* window)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::ShiftModifier, QStringLiteral("\r"));
    QCoreApplication::sendEvent(window, &press);
}

// A box of several lines keeps Enter for its line breaks: Shift+Enter acts.
TEST(ExtendedTextBoxTest, AMultiLineBoxActsOnShiftEnterOnly)
{
    ControlWindow<ExtendedTextBox> w;
    int actions = 0;
    QObject::connect(w.control, &ExtendedTextBox::ActionRequired, [&] { ++actions; });
    w.control->SetAcceptsReturn(true);
    w.control->SetText("first line");
    w.box->forceActiveFocus();
    SendEnter(w.Window(), false);
    QuickWindow::ProcessEvents();
    EXPECT_EQ(actions, 0);
    SendShiftEnter(w.Window());
    // The action is waited for here rather than expected at once, so it may also arrive on a later
    // turn of the event loop.
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return actions == 1; }, 2000));
    w.control->SetIsActionButtonEnabled(false);
    SendShiftEnter(w.Window());
    // Events are processed before the count is read, so that a late action would still be caught.
    QuickWindow::ProcessEvents();
    EXPECT_EQ(actions, 1);
}

// The second delete button steps aside while the text is being typed and
// comes back when the focus leaves, when the box asks for it.
TEST(ExtendedTextBoxTest, TheSecondDeleteButtonHidesWhileTheBoxHasTheFocus)
{
    ControlWindow<ExtendedTextBox> w;
    // Somewhere for the focus to go, since the control is otherwise alone in the window.
    auto* elsewhere = new QQuickItem(w.window.Root());
    elsewhere->setParentItem(w.window.Root());
    elsewhere->setActiveFocusOnTab(true);
    auto* second = w.control->GetTemplateChild<QQuickItem>("DeleteButton2");
    ASSERT_NE(second, nullptr);
    w.control->SetShowDeleteButtonOnLostFocus(true);
    w.control->SetText("draft");
    w.box->forceActiveFocus();
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return w.box->hasActiveFocus(); }, 2000));
    EXPECT_FALSE(second->isVisible());
    elsewhere->forceActiveFocus();
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return !w.box->hasActiveFocus(); }, 2000));
    EXPECT_TRUE(second->isVisible());

    // Blank text leaves it alone.
    w.control->SetText("  ");
    w.box->forceActiveFocus();
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return w.box->hasActiveFocus(); }, 2000));
    // The button was visible before the focus came back, so this shows that blank text stops the
    // hiding seen with "draft".
    EXPECT_TRUE(second->isVisible());
    delete elsewhere;
}

// Clicks the centre of the item in scene coordinates: a 20 by 20 item whose corner is at (150, 0)
// is clicked at (160, 10). The item needs a size and must be visible, or the click lands on
// something else.
void Click(QQuickWindow* window, QQuickItem* item)
{
    const QPoint at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, at);
}

TEST(ExtendedTextBoxTest, TheActionButtonHasOneClickSubscriptionWhereverItMoves)
{
    ControlWindow<ExtendedTextBox> w;
    int actions = 0;
    QObject::connect(w.control, &ExtendedTextBox::ActionRequired, [&] { ++actions; });
    w.control->SetText("note");
    w.control->SetShowActionButton(true);
    QuickWindow::ProcessEvents();
    QQuickItem* button = w.control->ActionButton();
    ASSERT_NE(button, nullptr);
    // The same button is set a second time. If that added another connection, the one click below
    // would count 2.
    w.control->SetActionButton(button);
    Click(w.Window(), button);
    EXPECT_EQ(actions, 1) << "set twice, acts once";

    ExtendedTextBox::UpdateActionButtonVisibility(w.control, false);
    EXPECT_FALSE(button->isVisible());
    // Shown again before it is taken away: a hidden button gets no mouse click, and the count
    // would then stay at 1 for the wrong reason.
    ExtendedTextBox::UpdateActionButtonVisibility(w.control, true);
    w.control->SetActionButton(nullptr);
    Click(w.Window(), button);
    EXPECT_EQ(actions, 1) << "the old button no longer acts";
}

// A tap on the text box raised nothing, so views could not react to it.
TEST(ExtendedTextBoxTest, ATapOnTheTextRaisesClickAndADragDoesNot)
{
    ControlWindow<ExtendedTextBox> w;
    w.control->SetText("a longer note to drag over");
    int clicks = 0;
    QObject::connect(w.control, &ExtendedTextBox::Click, [&] { ++clicks; });
    Click(w.Window(), w.box);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(w.box->hasActiveFocus()) << "the text box still takes the tap";
    // The drag starts 4 units inside the left edge and runs 60 to the right, well past a tap's
    // jitter. The count must stay at the 1 left by the tap before.
    const QPoint from = w.box->mapToScene(QPointF(4, w.box->height() / 2)).toPoint();
    QTest::mousePress(w.Window(), Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(w.Window(), from + QPoint(60, 0));
    QTest::mouseRelease(w.Window(), Qt::LeftButton, Qt::NoModifier, from + QPoint(60, 0));
    EXPECT_EQ(clicks, 1);
}

TEST(ExtendedTextBoxTest, TheSecondDeleteButtonEmptiesTheTextAndHidesOnlyItself)
{
    ControlWindow<ExtendedTextBox> w;
    w.control->SetText("draft");
    auto* second = w.control->GetTemplateChild<QQuickItem>("DeleteButton2");
    auto* first = w.control->GetTemplateChild<QQuickItem>("DeleteButton");
    ASSERT_NE(second, nullptr);
    // Shown and sized by hand, so that the click has an area to hit without any change of focus
    // first.
    second->setVisible(true);
    second->setSize({20, 20});
    QuickWindow::ProcessEvents();
    Click(w.Window(), second);
    EXPECT_EQ(w.control->Text(), "");
    EXPECT_FALSE(second->isVisible());
    EXPECT_TRUE(first->isVisible());

    // A screen reader's press is the same click.
    w.control->SetText("draft");
    second->setVisible(true);
    // The press goes through the accessibility interface, with no mouse event. Text and visibility
    // were restored above, because the first click had already cleared both.
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(second);
    ASSERT_NE(face, nullptr);
    ASSERT_NE(face->actionInterface(), nullptr);
    face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(w.control->Text(), "");
    EXPECT_FALSE(second->isVisible()) << "hidden as a click hides it";
}

// A template without the action button left the delete buttons unwired, and
// Enter still ran the action no button showed.
TEST(ExtendedTextBoxTest, WithoutAnActionButtonTheOtherPartsAreWiredAndEnterIsTheTextBoxs)
{
    QuickWindow window(300, 120);
    // The parts are found by objectName. This template has all those used below except an action
    // button, and its delete buttons are plain Items with no clicked signal of their own.
    QObject* holder = window.Load(
        "import QtQuick\n"
        "Item { property Component look: Component { Item { property Item control; anchors.fill: parent\n"
        "  Rectangle { objectName: 'BackgroundElement'; anchors.fill: parent }\n"
        "  TextInput { objectName: 'PART_TextBox'; width: 100; height: 20 }\n"
        "  Item { objectName: 'DeleteButton'; x: 120; width: 20; height: 20 }\n"
        "  Item { objectName: 'DeleteButton2'; x: 150; width: 20; height: 20 } } } }");
    ASSERT_NE(holder, nullptr);
    auto* box = new ExtendedTextBox();
    // Set before the box joins the window and events are processed, so the parts looked up below
    // come from this template.
    box->SetTemplate(qvariant_cast<QQmlComponent*>(holder->property("look")));
    box->setParentItem(window.Root());
    box->setSize({200, 32});
    QuickWindow::ProcessEvents();
    // The rest of the test means nothing if a button is found, hence an assertion that stops it.
    ASSERT_EQ(box->ActionButton(), nullptr);
    int actions = 0;
    QObject::connect(box, &ExtendedTextBox::ActionRequired, [&] { ++actions; });

    box->SetShowDeleteButton(false);
    auto* first = box->GetTemplateChild<QQuickItem>("DeleteButton");
    ASSERT_NE(first, nullptr);
    EXPECT_DOUBLE_EQ(first->opacity(), 0.0) << "the delete button follows ShowDeleteButton";

    box->SetText("note");
    auto* text = box->GetTemplateChild<QQuickItem>("PART_TextBox");
    text->forceActiveFocus();
    SendEnter(window.Window.get(), false);
    EXPECT_EQ(actions, 0) << "no button, no action";

    auto* second = box->GetTemplateChild<QQuickItem>("DeleteButton2");
    Click(window.Window.get(), second);
    EXPECT_EQ(box->Text(), "") << "the second delete button is wired";
    EXPECT_FALSE(second->isVisible());
    delete box;
}

TEST(ExtendedTextBoxTest, ATemplateWithoutAPartIsLoggedAndLeftUnwired)
{
    QuickWindow window(300, 120);
    // The template is a bare Item with the control property and none of the named parts.
    QObject* holder = window.Load("import QtQuick\nItem { property Component look: Component { Item { property Item control } } }");
    ASSERT_NE(holder, nullptr);
    auto* box = new ExtendedTextBox();
    box->SetTemplate(qvariant_cast<QQmlComponent*>(holder->property("look")));
    box->setParentItem(window.Root());
    QuickWindow::ProcessEvents();
    EXPECT_EQ(box->ActionButton(), nullptr);
    ExtendedTextBox::UpdateActionButtonVisibility(box, true);  // nothing to show
    // ActionButton answers null for a missing part, while GetRequiredTemplateChild throws, so a
    // caller of the latter must be sure of the template or catch.
    EXPECT_THROW(box->GetRequiredTemplateChild(QStringLiteral("DeleteButton")),
                 Kestrova::Shared::Diagnostics::InvalidOperationException);
    delete box;
}

} // namespace

} // namespace text_input_controls_test
