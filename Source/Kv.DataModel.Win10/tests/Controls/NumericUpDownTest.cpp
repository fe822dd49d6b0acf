/*
 * Drives a NumericUpDown in a 1000 x 800 Quick window and checks what mouse, touch, pen, wheel,
 * keys and buttons do to its value, text and focus. Much of the input goes in through QTest at
 * window coordinates; some is handed straight to the control's event filter or wheel handler. The
 * range is 0 to 100 unless a test changes it, so at the default speed a drag of d pixels is worth
 * 100 * d / 800. A drag takes the text box's tab stop away for a while, and tests that need the
 * next press to count as a fresh click wait for its return.
 */
#include "Kv.DataModel.Win10/Controls/NumericUpDown.h"

#include "Kv.Shared.Types/Async/TimeSource.h"
#include "Kv.Shared.Types/Async/VirtualTimeSource.h"

#include "KvTesting/QuickWindow.h"

#include <QMouseEvent>
#include <QPointingDevice>
#include <QTest>

#include <gtest/gtest.h>

#include <QDir>

#include <cmath>
#include <limits>
#include <string_view>

namespace {

using Kestrova::Controls::NumericUpDown;
using Kestrova::Controls::NumericUpDownUserInteractDeltaEventArgs;
using Kestrova::Testing::QuickWindow;

// Reaches the control's own event handling.
class ProbedNumericUpDown final : public NumericUpDown
{
public:
    using NumericUpDown::eventFilter;
    using NumericUpDown::wheelEvent;
};

// Builds a fresh control for each test. The text box is borrowed from the control's template, so
// that pointer is good only as long as the control lives.
class NumericUpDownTest : public ::testing::Test
{
protected:
    // The size matters to the arithmetic: 800, not 1000, is the divisor behind the expected
    // values, for sideways moves too.
    NumericUpDownTest() : window(1000, 800)
    {
        control = new ProbedNumericUpDown();
        // Sets the visual parent only. Ownership stays with the fixture, which is why the
        // destructor deletes the control.
        control->setParentItem(window.Root());
        control->setPosition({100, 100});
        control->setSize({200, 32});
        control->SetMaximum(100);
        QuickWindow::ProcessEvents();
        textBox = control->GetTemplateChild<QQuickItem>("PART_ValueTextBox");
    }

    // Runs before the window member is destroyed, so the control leaves the scene while the scene
    // still exists.
    ~NumericUpDownTest() override { delete control; }

    QQuickWindow* Window() const { return window.Window.get(); }

    // Presses on the overlay, moves by each step, releases.
    void DragBy(std::initializer_list<QPoint> steps)
    {
        // Window coordinates: 50 in from the control's left edge at 100, and 16 down, the middle
        // of its height of 32.
        QPoint at(150, 116);
        QTest::mousePress(Window(), Qt::LeftButton, Qt::NoModifier, at);
        // Steps are relative and add up. An empty list makes a plain click, which some tests rely
        // on.
        for (QPoint step : steps) {
            at += step;
            QTest::mouseMove(Window(), at);
        }
        QTest::mouseRelease(Window(), Qt::LeftButton, Qt::NoModifier, at);
    }

    QString Text() const { return textBox->property("text").toString(); }

    QuickWindow window;
    ProbedNumericUpDown* control;
    QQuickItem* textBox;
};

// One drag and the value it must give, starting from 0 in a range of 0 to 100.
struct DragCase {
    const char* name;
    double dragSpeed;
    bool roundOnDrag;
    std::vector<QPoint> steps;
    double expected;
};

class NumericUpDownDragTest : public NumericUpDownTest, public ::testing::WithParamInterface<DragCase> {};

// Sends the moves itself instead of calling DragBy, because the value is read while the button is
// still down.
TEST_P(NumericUpDownDragTest, DragChangesTheValueBySpanTimesDistanceOverTheScreen)
{
    const DragCase& c = GetParam();
    control->SetDragSpeed(c.dragSpeed);
    control->SetRoundOnDrag(c.roundOnDrag);
    QPoint at(150, 116);
    QTest::mousePress(Window(), Qt::LeftButton, Qt::NoModifier, at);
    for (QPoint step : c.steps) {
        at += step;
        QTest::mouseMove(Window(), at);
    }
    EXPECT_NEAR(control->Value(), c.expected, 1e-9) << c.name;
    QTest::mouseRelease(Window(), Qt::LeftButton, Qt::NoModifier, at);
}

// Means no speed was chosen: the drag then spans Maximum - Minimum, so 8 pixels give 100 * 8 / 800
// = 1.
constexpr double NoSpeed = std::numeric_limits<double>::quiet_NaN();

// Speed 40 gives 40 * 8 / 800 = 0.4, which rounds to 0, while 50 gives 0.5 and rounds up to 1. A
// move of 250 would be worth 31.25 but counts as a jump. Moves of 1 are held back until they add
// up to more than 2 pixels: the third applies all 3 at once, 3 * 0.125 = 0.375, and the fourth
// starts counting anew.
INSTANTIATE_TEST_SUITE_P(
    Cases, NumericUpDownDragTest,
    ::testing::Values(DragCase{"8 units right on 1000 x 800 add 1", NoSpeed, true, {{8, 0}}, 1},
                      DragCase{"8 units up add 1", NoSpeed, true, {{0, -8}}, 1},
                      DragCase{"a change of 0.4 rounds to nothing", 40, true, {{8, 0}}, 0},
                      DragCase{"a change of 0.5 rounds to 1", 50, true, {{8, 0}}, 1},
                      DragCase{"a 250-unit jump is ignored", NoSpeed, true, {{250, 0}}, 0},
                      DragCase{"two moves of 1 stay below the distance", NoSpeed, false, {{1, 0}, {1, 0}}, 0},
                      DragCase{"the third move of 1 drags by 3", NoSpeed, false, {{1, 0}, {1, 0}, {1, 0}}, 0.375},
                      DragCase{"the fourth move of 1 waits again", NoSpeed, false, {{1, 0}, {1, 0}, {1, 0}, {1, 0}}, 0.375},
                      DragCase{"left at the minimum does nothing", NoSpeed, true, {{-80, 0}}, 0}));

// Touch and pen shared the mouse's path, so their small steps waited for 2
// pixels and their quick swipes were dropped as jumps.
TEST_F(NumericUpDownTest, ATouchOrPenDragStepsOnEveryMoveWithoutTheMouseThresholdOrJumpFilter)
{
    struct Case {
        const char* name;
        std::vector<QPointF> steps;
        double expected;
    };
    // Touch and pen reach the overlay as the mouse events Qt makes of them.
    static const QPointingDevice* touch = QTest::createTouchDevice();
    // The device travels inside each event, so its type is how a pen's drag can be told from a
    // mouse's.
    static const QPointingDevice pen(QStringLiteral("pen"), 77, QInputDevice::DeviceType::Stylus,
                                     QPointingDevice::PointerType::Pen, QInputDevice::Capability::Position, 1, 0);
    QQuickItem* overlay = control->GetTemplateChild<QQuickItem>("PART_DragOverlay");
    ASSERT_NE(overlay, nullptr);
    // Feeds the event filter as if the overlay had received the event. One point serves as local,
    // scene and global position, which is enough because the expected values depend on the
    // distance between points. A release reports no button as still held.
    auto send = [&](const QPointingDevice* device, QEvent::Type type, QPointF at) {
        QMouseEvent event(type, at, at, at, Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier, device);
        control->eventFilter(overlay, &event);
    };
    // 100 over 800 pixels, no rounding: 0.125 a pixel.
    for (const QPointingDevice* device : {touch, &pen}) {
        // Two moves of 1 give 2 * 0.125 = 0.25 here, where the mouse would still be waiting, and
        // 250 * 0.125 = 31.25 is kept where the mouse would drop it.
        for (const Case& c : {Case{"two moves of 1 make two steps", {{1, 0}, {1, 0}}, 0.25},
                              Case{"a move of 4 gives 0.5 as with the mouse", {{4, 0}}, 0.5},
                              Case{"a swipe of 250 is a step too", {{250, 0}}, 31.25},
                              Case{"up increases", {{0, -8}}, 1}}) {
            SCOPED_TRACE(device->name().toStdString() + ": " + c.name);
            control->SetRoundOnDrag(false);
            // All runs share one control, so each has to start again from 0.
            control->SetValue(0);
            QPointF at(50, 16);
            send(device, QEvent::MouseButtonPress, at);
            // Dragging begins with the press, before there is a move.
            EXPECT_TRUE(control->IsDragging());
            for (QPointF step : c.steps) {
                at += step;
                send(device, QEvent::MouseMove, at);
            }
            EXPECT_NEAR(control->Value(), c.expected, 1e-9);
            send(device, QEvent::MouseButtonRelease, at);
            EXPECT_FALSE(control->IsDragging());
        }
    }
}

TEST_F(NumericUpDownTest, ASlowRoundedDragCarriesWhatRoundingLeftUntilTheRelease)
{
    // 3 pixels over 10 units on 800 pixels: 0.0375 a step, each rounding to 0.
    control->SetDragSpeed(10);
    QPoint at(150, 116);
    QTest::mousePress(Window(), Qt::LeftButton, Qt::NoModifier, at);
    // The moves cover 120 pixels and end at x 270, still inside the control, which reaches to 300.
    for (int i = 0; i < 40; ++i) {
        at += QPoint(3, 0);
        QTest::mouseMove(Window(), at);
    }
    // A range and not one number, since 1.5 lies on a rounding boundary and summed doubles may
    // fall on either side of it.
    EXPECT_GE(control->Value(), 1) << "40 steps of 0.0375 make 1.5";
    EXPECT_LE(control->Value(), 2);
    const double dragged = control->Value();
    // Down means lower. If a positive remainder outlived the turn, the rounded value could still
    // climb.
    at += QPoint(0, 3);
    QTest::mouseMove(Window(), at);
    at += QPoint(0, 3);
    QTest::mouseMove(Window(), at);
    EXPECT_LE(control->Value(), dragged) << "turning back drops the carry";
    QTest::mouseRelease(Window(), Qt::LeftButton, Qt::NoModifier, at);

    const double released = control->Value();
    // One move is worth 0.0375 and rounds to 0, so a change here could only come from a remainder
    // the last drag left behind.
    QTest::mousePress(Window(), Qt::LeftButton, Qt::NoModifier, at);
    at += QPoint(3, 0);
    QTest::mouseMove(Window(), at);
    EXPECT_EQ(control->Value(), released) << "a new drag starts without a carry";
    QTest::mouseRelease(Window(), Qt::LeftButton, Qt::NoModifier, at);
}

TEST_F(NumericUpDownTest, EqualBoundsGiveAnEmptyValueBar)
{
    // With both bounds at 0 a plain division would be 0 / 0, and the NaN would fail the
    // comparison. An empty range needs an answer of its own.
    control->SetMaximum(0);
    control->SetValueBarVisible(true);
    EXPECT_EQ(control->ValueBarFraction(), 0);
    control->SetMinimum(5);
    control->SetMaximum(5);
    EXPECT_EQ(control->ValueBarFraction(), 0);
}

TEST_F(NumericUpDownTest, DragReportsUserInput)
{
    std::vector<double> changes;
    QObject::connect(control, &NumericUpDown::UserInputValueChanged, [&](double value) { changes.push_back(value); });
    QVector2D position;
    double reported = -1;
    QObject::connect(control, &NumericUpDown::UserInteract,
                     [&](const NumericUpDownUserInteractDeltaEventArgs& args) {
                         position = args.Position();
                         reported = args.Value();
                     });
    // 16 pixels are worth 16 * 100 / 800 = 2, reported once although press, move and release are
    // three events.
    DragBy({{16, 0}});
    EXPECT_EQ(changes, std::vector<double>({2.0}));
    // The control's place in the window, not the pointer's, which ends at (166, 116).
    EXPECT_EQ(position, QVector2D(100, 100));
    EXPECT_DOUBLE_EQ(reported, 2.0) << "the new value";
    EXPECT_EQ(Text(), "2");
    control->SetValue(7);
    EXPECT_EQ(changes.size(), 1u);  // not user input
}

TEST_F(NumericUpDownTest, ThePressAfterADragIsAPlainClickAgain)
{
    DragBy({{16, 0}});
    ASSERT_DOUBLE_EQ(control->Value(), 2);
    EXPECT_FALSE(textBox->activeFocusOnTab());
    // The tab stop coming back is the sign that a press counts as a click again.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return textBox->activeFocusOnTab(); }));
    EXPECT_FALSE(textBox->hasActiveFocus());
    DragBy({});
    EXPECT_TRUE(textBox->hasActiveFocus());
}

TEST_F(NumericUpDownTest, TheTabStopReturnsAHundredMillisecondsAfterTheDrag)
{
    using Kestrova::Shared::Types::Async::TimeSource;
    using Kestrova::Shared::Types::Async::VirtualTimeSource;
    // The virtual clock has to be in place before the drag, so that the wait the drag starts is
    // measured on it.
    auto time = std::make_shared<VirtualTimeSource>();
    const auto previous = TimeSource::SetCurrent(time);
    DragBy({{16, 0}});
    ASSERT_FALSE(textBox->activeFocusOnTab());
    // One short of the 100 milliseconds. Events are run afterwards so that a wait ending too early
    // would show.
    time->Advance(std::chrono::milliseconds(99));
    QuickWindow::ProcessEvents();
    EXPECT_FALSE(textBox->activeFocusOnTab());
    // This tap must not start the wait over either: 1 more millisecond is enough below.
    DragBy({});
    EXPECT_FALSE(textBox->hasActiveFocus()) << "a tap right after the drag does not edit";
    time->Advance(std::chrono::milliseconds(1));
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return textBox->activeFocusOnTab(); }));
    // The source is set through a static call, so later tests would get the virtual clock if the
    // earlier one were not put back.
    TimeSource::SetCurrent(previous);
}

TEST_F(NumericUpDownTest, ReadOnlyIgnoresDragsButNotKeysWheelOrEnter)
{
    control->SetIncrementDecrementButtonsVisible(true);
    control->SetIsReadOnly(true);
    EXPECT_FALSE(control->GetTemplateChild<QQuickItem>("PART_IncrementButton")->isVisible());
    EXPECT_FALSE(control->GetTemplateChild<QQuickItem>("PART_DecrementButton")->isVisible());
    // Would add 5 if drags counted.
    DragBy({{40, 0}});
    EXPECT_DOUBLE_EQ(control->Value(), 0);

    textBox->forceActiveFocus();
    ASSERT_TRUE(textBox->hasActiveFocus());
    // 0 + 1 + 1 - 1 = 1. Ending above 0 shows that Down took a step, which Up and Down alone would
    // leave open.
    QTest::keyClick(Window(), Qt::Key_Up);
    QTest::keyClick(Window(), Qt::Key_Up);
    QTest::keyClick(Window(), Qt::Key_Down);
    EXPECT_DOUBLE_EQ(control->Value(), 1);

    // A delta of 120 is one notch in Qt. The event goes to the window so that normal delivery
    // finds the control under the point; the text box still has the focus the wheel needs.
    QWheelEvent wheel(QPointF(150, 116), Window()->mapToGlobal(QPointF(150, 116)), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(Window(), &wheel);
    EXPECT_DOUBLE_EQ(control->Value(), 2);

    textBox->setProperty("text", "42");
    QTest::keyClick(Window(), Qt::Key_Return);
    EXPECT_DOUBLE_EQ(control->Value(), 42);
}

// Read-only once made the text itself refuse typing.
TEST_F(NumericUpDownTest, ReadOnlyStillTakesATypedNumber)
{
    control->SetIsReadOnly(true);
    textBox->forceActiveFocus();
    ASSERT_TRUE(textBox->hasActiveFocus());
    // Selects the 0 shown so that the digits replace it instead of joining it.
    QTest::keyClick(Window(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(Window(), '3');
    QTest::keyClick(Window(), '7');
    EXPECT_EQ(Text(), QStringLiteral("37"));
    QTest::keyClick(Window(), Qt::Key_Return);
    EXPECT_DOUBLE_EQ(control->Value(), 37);
}

// A drag that moved nothing used to end by opening the text for typing.
TEST_F(NumericUpDownTest, ADragThatChangesNothingDoesNotOpenTheText)
{
    struct Case
    {
        const char* name;
        double value;
        QPoint step;
    };
    // Both drags of 40 pixels are worth 5 and run into a bound: 0 - 5 stays 0 and 100 + 5 stays
    // 100.
    for (const Case& c : std::vector<Case>{{"down at the minimum", 0, {-40, 0}}, {"up at the maximum", 100, {0, -40}}}) {
        SCOPED_TRACE(c.name);
        control->SetValue(c.value);
        DragBy({c.step});
        EXPECT_DOUBLE_EQ(control->Value(), c.value);
        EXPECT_FALSE(textBox->hasActiveFocus());
        // A tap right after a drag does not edit, so the next case could pass for the wrong reason
        // if it began before the tab stop is back.
        ASSERT_TRUE(QuickWindow::WaitUntil([&] { return textBox->activeFocusOnTab(); }));
    }
}

// The buttons stepped once per tap however long they were held.
TEST_F(NumericUpDownTest, AHeldButtonKeepsSteppingUntilItIsLetGo)
{
    control->SetIncrementDecrementButtonsVisible(true);
    QuickWindow::ProcessEvents();
    for (const char* name : {"PART_IncrementButton", "PART_DecrementButton"}) {
        SCOPED_TRACE(name);
        control->SetValue(50);
        auto* button = control->GetTemplateChild<QQuickItem>(name);
        ASSERT_NE(button, nullptr);
        // QTest takes window coordinates, so the button's centre is mapped to the scene.
        const QPoint at = button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint();
        const bool up = std::string_view(name) == "PART_IncrementButton";
        QTest::mousePress(Window(), Qt::LeftButton, Qt::NoModifier, at);
        EXPECT_DOUBLE_EQ(control->Value(), up ? 51 : 49) << "the press steps at once";
        // The press itself gives one step. The others can only come from holding, as no further
        // input is sent.
        EXPECT_TRUE(QuickWindow::WaitUntil([&] { return std::abs(control->Value() - 50) >= 4; }, 5000));
        QTest::mouseRelease(Window(), Qt::LeftButton, Qt::NoModifier, at);
        const double released = control->Value();
        // Gives a repeat that is still queued the chance to show itself.
        for (int i = 0; i < 5; ++i)
            QuickWindow::ProcessEvents();
        EXPECT_DOUBLE_EQ(control->Value(), released);
        EXPECT_EQ(released > 50, up);
    }
}

TEST_F(NumericUpDownTest, TheWheelStepsOnlyWhileFocusedAndIsThenHandled)
{
    struct Case
    {
        bool focused;
        int delta;
        double value;
        bool handled;
    };
    // Each case starts from 5, away from both bounds, so a step either way is visible.
    for (const Case& c : {Case{false, 120, 5, false}, Case{true, 120, 6, true}, Case{true, -120, 4, true}}) {
        control->SetValue(5);
        if (c.focused)
            textBox->forceActiveFocus();
        else
            QuickWindow::FocusElsewhere(window.Root());
        double interacted = -1;
        auto connection = QObject::connect(control, &NumericUpDown::UserInteract,
                                           [&](const NumericUpDownUserInteractDeltaEventArgs& args) { interacted = args.Value(); });
        QWheelEvent wheel(QPointF(150, 116), Window()->mapToGlobal(QPointF(150, 116)), QPoint(), QPoint(0, c.delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        // Qt events start out accepted. Clearing the flag and calling the handler directly make
        // the flag read below the control's own answer.
        wheel.setAccepted(false);
        control->wheelEvent(&wheel);
        // The callback refers to a local of this loop turn and must be gone before the next one.
        QObject::disconnect(connection);
        EXPECT_DOUBLE_EQ(control->Value(), c.value) << c.focused << c.delta;
        EXPECT_EQ(wheel.isAccepted(), c.handled) << c.focused << c.delta;
        EXPECT_DOUBLE_EQ(interacted, c.focused ? c.value : -1);
    }
}

TEST_F(NumericUpDownTest, EnterWithTextThatIsNoNumberChangesNothingAndPassesOn)
{
    control->SetValue(5);
    textBox->forceActiveFocus();
    textBox->setProperty("text", "abc");
    EXPECT_FALSE(control->UpdateValueFromText());
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // False from an event filter lets Qt deliver the key further, true stops it there. A number
    // that was taken uses the key up, as the second call shows.
    EXPECT_FALSE(control->eventFilter(textBox, &enter)) << "not handled";
    EXPECT_DOUBLE_EQ(control->Value(), 5);
    EXPECT_EQ(Text(), "abc");
    textBox->setProperty("text", "8");
    EXPECT_TRUE(control->eventFilter(textBox, &enter));
    EXPECT_DOUBLE_EQ(control->Value(), 8);
}

TEST_F(NumericUpDownTest, TypedTextIsDroppedOnTab)
{
    control->SetValue(5);
    // Gives Tab somewhere to go. As a local it leaves the scene at the end of the test, before the
    // fixture is torn down.
    QQuickItem next(window.Root());
    next.setActiveFocusOnTab(true);
    textBox->forceActiveFocus();
    // A valid number in the user's locale, so it is Tab that drops it and not a failed parse.
    textBox->setProperty("text", QStringLiteral("7") + QLocale().decimalPoint() + QStringLiteral("5"));
    QTest::keyClick(Window(), Qt::Key_Tab);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return !textBox->hasActiveFocus(); }, 10000));
    EXPECT_DOUBLE_EQ(control->Value(), 5);
    EXPECT_EQ(Text(), "5");
}

TEST_F(NumericUpDownTest, TheOverlayLetsPointersThroughWhileTheTextHasFocus)
{
    auto* overlay = control->GetTemplateChild<QQuickItem>("PART_DragOverlay");
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->acceptedMouseButtons(), Qt::LeftButton);
    textBox->forceActiveFocus();
    // An item that accepts no button is passed over by Qt Quick, so a click can reach the text
    // beneath.
    EXPECT_EQ(overlay->acceptedMouseButtons(), Qt::NoButton);
    EXPECT_EQ(textBox->property("selectedText").toString(), Text()) << "all of the text is selected";
    QuickWindow::FocusElsewhere(window.Root());
    EXPECT_EQ(overlay->acceptedMouseButtons(), Qt::LeftButton);
    control->SuspendValueTextBoxTabStop();
    EXPECT_FALSE(textBox->activeFocusOnTab());
}

TEST_F(NumericUpDownTest, EnterCommitsTheTextThroughTheFormat)
{
    using Kestrova::Shared::Types::Numerics::NumberStyles;
    struct Case {
        NumberStyles style;
        const char* format;
        const char* typed;
        double value;
        const char* shown;
    };
    // The cases build on each other. None refuses the decimal point, so 12.25 leaves the value at
    // 0 and the text as typed. F1 takes 12.34 to 12.3 in the value as well as in the text, F0
    // takes 42.5 to 43, and abc then keeps that 43. None does accept 250, which the maximum brings
    // down to 100.
    for (const Case& c : {Case{NumberStyles::None, "", "12.25", 0, "12.25"}, Case{NumberStyles::Float, "", "12.25", 12.25, "12.25"},
                          Case{NumberStyles::Float, "F1", "12.34", 12.3, "12.3"}, Case{NumberStyles::Float, "F0", "42.5", 43, "43"},
                          Case{NumberStyles::Float, "F0", "abc", 43, "abc"}, Case{NumberStyles::None, "", "250", 100, "100"}}) {
        // Typed and shown in the user's locale.
        auto local = [](const char* text) { return QString::fromLatin1(text).replace(u'.', QLocale().decimalPoint()); };
        control->SetNumberStyle(c.style);
        control->SetValueFormat(c.format);
        textBox->forceActiveFocus();
        textBox->setProperty("text", local(c.typed));
        QTest::keyClick(Window(), Qt::Key_Return);
        EXPECT_DOUBLE_EQ(control->Value(), c.value) << c.typed;
        EXPECT_EQ(Text(), local(c.shown)) << c.typed;
    }
}

TEST_F(NumericUpDownTest, TypingAloneChangesNothingAndLeavingRestoresTheText)
{
    control->SetValue(5);
    textBox->forceActiveFocus();
    textBox->setProperty("text", "77");
    EXPECT_DOUBLE_EQ(control->Value(), 5);
    QuickWindow::FocusElsewhere(window.Root());
    EXPECT_FALSE(textBox->hasActiveFocus());
    EXPECT_EQ(Text(), "5");
}

TEST_F(NumericUpDownTest, TheTextBoxPaddingAndBackgroundReachTheTemplate)
{
    auto* background = control->GetTemplateChild<QQuickItem>("TextBoxBackground");
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(control->TextBoxPadding(), QVector4D(4, 0, 0, 0));
    EXPECT_EQ(textBox->property("leftPadding").toDouble(), 4);
    EXPECT_EQ(background->property("color").value<QColor>(), QColor(Qt::white));
    // The vector's x ends up as leftPadding and its w as bottomPadding.
    control->SetTextBoxPadding(QVector4D(6, 1, 2, 3));
    control->SetTextBoxBackground(QColor("#202020"));
    EXPECT_EQ(textBox->property("leftPadding").toDouble(), 6);
    EXPECT_EQ(textBox->property("bottomPadding").toDouble(), 3);
    EXPECT_EQ(background->property("color").value<QColor>(), QColor("#202020"));
}

TEST_F(NumericUpDownTest, StatesFollowTheRange)
{
    QObject* increment = nullptr;
    QObject* decrement = nullptr;
    // State groups are plain QObjects and not items, so they are looked for by name among the
    // template root's children.
    for (QObject* child : control->TemplateRoot()->children()) {
        if (child->objectName() == "IncrementalButtonStates")
            increment = child;
        if (child->objectName() == "DecrementalButtonStates")
            decrement = child;
    }
    ASSERT_NE(increment, nullptr);
    ASSERT_NE(decrement, nullptr);
    EXPECT_EQ(increment->property("state").toString(), "IncrementEnabled");
    EXPECT_EQ(decrement->property("state").toString(), "DecrementDisabled");
    control->SetValue(100);
    control->Increment();
    EXPECT_EQ(increment->property("state").toString(), "IncrementDisabled");
    EXPECT_EQ(decrement->property("state").toString(), "DecrementEnabled");
}

TEST_F(NumericUpDownTest, TheValueBarShowsTheValue)
{
    control->SetValueBarVisible(true);
    control->SetValue(50);
    QuickWindow::ProcessEvents();
    const QImage image = Window()->grabWindow();
    ASSERT_FALSE(image.isNull());
    // Kept on disk for a look at the drawing; the checks do not read the file.
    image.save(QDir(QString::fromStdString(::testing::TempDir())).filePath(QStringLiteral("NumericUpDownTest-value-bar.png")));
    // The grabbed image is in device pixels, so logical positions are scaled before a pixel is
    // read.
    const qreal ratio = image.devicePixelRatio();
    auto pixel = [&](int x, int y) { return image.pixelColor(static_cast<int>(x * ratio), static_cast<int>(y * ratio)); };
    // Half the range on a control 200 wide puts the end of the bar near x 200: 150 lies inside it
    // and 260 beyond. Row 129 is 29 down, close to the lower edge.
    EXPECT_EQ(pixel(150, 129), QColor("#3a7bd5"));
    EXPECT_EQ(pixel(260, 129), QColor("#ffffff"));
    control->SetValueBarVisible(false);
    QuickWindow::ProcessEvents();
    // Needs a new grab, because the pixel helper reads the first image.
    EXPECT_EQ(Window()->grabWindow().pixelColor(static_cast<int>(150 * ratio), static_cast<int>(129 * ratio)), QColor("#ffffff"));
}

} // namespace
