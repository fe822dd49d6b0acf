/*
 * Drives real mouse, pen and key input into a QML slider and switch and checks which events the
 * attached behaviors raise, in what order and with which values. The slider tests share a fixture
 * that loads the scene, subscribes to the behavior's four events and writes them into one string,
 * so order and values are compared as plain text. The switch tests load their own scenes and keep
 * local records instead. Input is followed by turns of the event loop where a test needs the
 * outcome settled, and the record is cleared between phases so that a later check sees just its
 * own events.
 */
#include "BehaviorsTestWindow.h"

#include "Kv.App/Behaviors/SliderBehavior.h"
#include "Kv.Shared.Diagnostics/NumberFormatter.h"
#include "KvTesting/RecordingLoggingService.h"

#include <QLocale>

namespace slider_behavior_test {

using behaviors_test_window::BehaviorsWindowTest;
using Kestrova::Behaviors::SliderBehavior;
using Kestrova::Behaviors::ToggleSwitchBehavior;
using Kestrova::Shared::Diagnostics::Logging::Logger;
using Kestrova::Shared::Diagnostics::NumberFormatter;
using Kestrova::Shared::Diagnostics::Logging::Testing::RecordingLoggingService;

// Adds a slider scene and a text record of its events to the window fixture. The switch tests use
// the same fixture but never call Slider(), so the record stays empty for them.
class SliderBehaviorTest : public BehaviorsWindowTest
{
protected:
    // Loads the slider, subscribes before any input is sent, and returns the slider for the test
    // to act on. The slider spans x 50 to 250 for values 0 to 100, so a press at x 150 lands on
    // the middle and leaves the value at 50.
    QQuickItem* Slider()
    {
        Load(R"(
            Item { width: 300; height: 100
                Slider { objectName: "slider"; x: 50; y: 30; width: 200; height: 40; from: 0; to: 100; value: 50
                    Interaction.behaviors: [ SliderBehavior { objectName: "behavior" } ] } })");
        auto* behavior = root->findChild<SliderBehavior*>("behavior");
        EXPECT_TRUE(behavior);
        // Whole numbers in the C locale, so the expected strings do not depend on the machine's
        // language or on fractions from the pixel position.
        auto text = [](double v) { return NumberFormatter::Format(v, u"0", QLocale::c()).toStdString(); };
        connections.push_back(behavior->DragStarted.Subscribe([this, text](auto&, const auto& e) {
            events += "S" + text(e.StartValue()) + " ";
            // The position is the slider's own top left corner in the window, x 50 and y 30, not
            // the point pressed. It therefore stays the same in the deltas while the pointer
            // moves.
            EXPECT_EQ(e.Position(), QPointF(50, 30));
        }));
        connections.push_back(behavior->DragDelta.Subscribe([this, text](auto&, const auto& e) {
            events += "D" + text(e.Value()) + " ";
            EXPECT_EQ(e.Position(), QPointF(50, 30));
        }));
        connections.push_back(behavior->DragCompleted.Subscribe([this, text](auto&, const auto& e) { events += "C" + text(e.EndValue()) + " "; }));
        connections.push_back(behavior->UserInputValueChanged.Subscribe([this, text](auto&, double v) { events += "U" + text(v) + " "; }));
        return Find("slider");
    }

    // Entries are a letter, a whole number and a space: S for start, D for delta, C for completed,
    // U for a value set by the user. The closing space matters, because the drag test finds the
    // end of an entry by it.
    std::string events;
    // Declared after the string, so destroyed before it: the handlers append to that string
    // through this fixture.
    std::vector<Kestrova::Shared::Types::Framework::EventConnection> connections;
};

TEST_F(SliderBehaviorTest, PressDragReleaseCodeAndKeysRaiseTheirEvents)
{
    auto* slider = Slider();
    ASSERT_TRUE(slider);
    // The slider handles the press itself: it is reported all the same.
    QTest::mousePress(window.get(), Qt::LeftButton, Qt::NoModifier, QPoint(150, 50));
    Turns(2);
    // Pressing the middle does not change the value, yet the start is followed by a user value of
    // 50.
    EXPECT_EQ(events, "S50 U50 ");
    events.clear();
    for (int x = 160; x <= 220; x += 20) {
        QTest::mouseMove(window.get(), QPoint(x, 50));
        Turns(1);
    }
    const double dragged = slider->property("value").toDouble();
    EXPECT_GT(dragged, 50);
    // One delta and one user value per change, in that order.
    ASSERT_GE(events.size(), 8u);
    // Walks the record one pair at a time. For "D55 U55 " d is 3 and u is 7, so the two numbers
    // are the characters 1 to 2 and 5 to 6, and the next pair starts at 8.
    for (size_t at = 0; at < events.size();) {
        const size_t d = events.find(' ', at);
        const size_t u = events.find(' ', d + 1);
        EXPECT_EQ(events[at], 'D');
        EXPECT_EQ(events[d + 1], 'U');
        EXPECT_EQ(events.substr(at + 1, d - at - 1), events.substr(d + 2, u - d - 2));
        at = u + 1;
    }
    events.clear();
    QTest::mouseRelease(window.get(), Qt::LeftButton, Qt::NoModifier, QPoint(220, 50));
    Turns(2);
    // The final value depends on how the slider maps pixels, so the expected text is built from
    // the slider's own value instead of a fixed number.
    const std::string end = NumberFormatter::Format(slider->property("value").toDouble(), u"0", QLocale::c()).toStdString();
    EXPECT_EQ(events, "C" + end + " U" + end + " ");
    events.clear();
    // A capture lost after the release ends nothing more.
    QEvent ungrab(QEvent::UngrabMouse);
    QCoreApplication::sendEvent(slider, &ungrab);
    EXPECT_EQ(events, "");
    // A value assigned by code must raise no user event. It also sets the starting point for the
    // key press: 10 plus one step of 5 gives 15.
    slider->setProperty("value", 10.0);
    Turns(2);
    EXPECT_EQ(events, "") << "a value set by code";
    slider->forceActiveFocus();
    slider->setProperty("stepSize", 5.0);
    Key(Qt::Key_Right);
    Turns(2);
    // A key changes the value without a drag, so a user value arrives with no start, delta or
    // completed entry around it.
    EXPECT_EQ(events, "U15 ");
    events.clear();
    // A key that does not move the slider must leave the record empty.
    Key(Qt::Key_A);
    EXPECT_EQ(events, "");
    Screenshot("SliderBehavior-after-keys");
}

// The pointer taken from the slider in the middle of a drag ends the drag:
// the window tells the slider it lost the pointer by a call, not by an event
// that a filter sees.
TEST_F(SliderBehaviorTest, ThePointerLostMidDragEndsTheDrag)
{
    auto* slider = Slider();
    ASSERT_TRUE(slider);
    QTest::mousePress(window.get(), Qt::LeftButton, Qt::NoModifier, QPoint(150, 50));
    Turns(2);
    for (int x = 160; x <= 200; x += 20) {
        QTest::mouseMove(window.get(), QPoint(x, 50));
        Turns(1);
    }
    // Confirms that the drag is still held, otherwise hiding the parent would prove nothing about
    // a lost pointer.
    ASSERT_TRUE(slider->property("pressed").toBool());
    events.clear();
    // The panel holding the slider closes under the pointer.
    slider->parentItem()->setVisible(false);
    Turns(2);
    EXPECT_FALSE(slider->property("pressed").toBool()) << "the slider lost the pointer";
    const std::string end = NumberFormatter::Format(slider->property("value").toDouble(), u"0", QLocale::c()).toStdString();
    EXPECT_EQ(events, "C" + end + " U" + end + " ") << "the lost pointer ended the drag once";
    events.clear();
    QTest::mouseRelease(window.get(), Qt::LeftButton, Qt::NoModifier, QPoint(200, 50));
    Turns(2);
    EXPECT_EQ(events, "") << "the release after it ends nothing more";
}

TEST_F(SliderBehaviorTest, APensDragIsReportedAsAMousesIs)
{
    auto* slider = Slider();
    ASSERT_TRUE(slider);
    // The pen goes down at the same middle point as the mouse does in the other tests, then moves
    // 60 to the right, so the value has to end above 50.
    PenDrag(QPoint(150, 50), QPoint(60, 0));
    const double dragged = slider->property("value").toDouble();
    ASSERT_GT(dragged, 50);
    const std::string end = NumberFormatter::Format(dragged, u"0", QLocale::c()).toStdString();
    ASSERT_GE(events.size(), 6u);
    EXPECT_EQ(events.substr(0, 8), "S50 U50 ");
    EXPECT_NE(events.find('D'), std::string::npos);
    // Compares the tail of the record. An entry is the number plus two characters, so for an end
    // value of 80 the last two entries, "C80 U80 ", take 2 * (2 + 2) = 8 characters.
    EXPECT_EQ(events.substr(events.size() - 2 * (end.size() + 2)), "C" + end + " U" + end + " ");
}

TEST_F(SliderBehaviorTest, ASliderShownTwiceReportsEachEventOnce)
{
    auto* slider = Slider();
    ASSERT_TRUE(slider);
    // Takes the loaded scene out of the window and shows it again with the same behavior object.
    // The handlers were subscribed once, so a doubled entry would mean that the behavior had
    // hooked itself to the slider a second time.
    root->setParentItem(nullptr);
    Turns(2);
    Show();
    QTest::mousePress(window.get(), Qt::LeftButton, Qt::NoModifier, QPoint(150, 50));
    QTest::mouseRelease(window.get(), Qt::LeftButton, Qt::NoModifier, QPoint(150, 50));
    Turns(2);
    const std::string end = NumberFormatter::Format(slider->property("value").toDouble(), u"0", QLocale::c()).toStdString();
    EXPECT_EQ(events, "S50 U50 C" + end + " U" + end + " ");
}

// The switch's value is its checked state, so the start event must carry the state before the
// click and the completed event the state at the moment it is raised.
TEST_F(SliderBehaviorTest, ASwitchReportsItsStateAtTheKnobsDragStartAndEnd)
{
    Load(R"(
        Item { width: 300; height: 100
            Switch { objectName: "switch"; x: 20; y: 20; width: 120; height: 40
                indicator: Rectangle { x: 10; y: 10; width: 60; height: 20; color: "lightgrey"
                    Rectangle { objectName: "SwitchThumb"; x: parent.parent.checked ? 40 : 0; width: 20; height: 20; color: "navy" } }
                Interaction.behaviors: [ ToggleSwitchBehavior { objectName: "behavior" } ] } })");
    auto* behavior = root->findChild<ToggleSwitchBehavior*>("behavior");
    // The behavior must have found the indicator's child named SwitchThumb, since the drag events
    // are about that knob.
    ASSERT_TRUE(behavior && behavior->Knob());
    auto* toggle = Find("switch");
    std::vector<std::pair<char, bool>> seen;
    auto onStarted = behavior->DragStarted.Subscribe([&](auto&, const auto& e) {
        seen.emplace_back('S', e.StartValue());
        // The knob's corner in the window: 20 for the switch plus 10 for the indicator plus 0 for
        // the unchecked knob gives 30 on both axes. The click at 40, 40 falls inside its 20 by 20
        // square.
        EXPECT_EQ(e.Position(), QPointF(30, 30));
    });
    auto onCompleted = behavior->DragCompleted.Subscribe([&](auto&, const auto& e) {
        seen.emplace_back('C', e.EndValue());
        EXPECT_EQ(e.EndValue(), toggle->property("checked").toBool()) << "read when raised";
    });
    QTest::mouseClick(window.get(), Qt::LeftButton, Qt::NoModifier, QPoint(40, 40));
    Turns(2);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], std::make_pair('S', false));
    EXPECT_EQ(seen[1].first, 'C');
}

// As with the slider, the pointer taken from a pressed switch (its panel
// hidden under it) ends the knob's drag once.
TEST_F(SliderBehaviorTest, ASwitchThatLosesThePointerMidPressEndsTheDragOnce)
{
    Load(R"(
        Item { width: 300; height: 100
            Item { objectName: "panel"; anchors.fill: parent
                Switch { objectName: "switch"; x: 20; y: 20; width: 120; height: 40
                    indicator: Rectangle { x: 10; y: 10; width: 60; height: 20; color: "lightgrey"
                        Rectangle { objectName: "SwitchThumb"; x: parent.parent.checked ? 40 : 0; width: 20; height: 20 } }
                    Interaction.behaviors: [ ToggleSwitchBehavior { objectName: "behavior" } ] } } })");
    auto* behavior = root->findChild<ToggleSwitchBehavior*>("behavior");
    ASSERT_TRUE(behavior && behavior->Knob());
    std::string seen;
    auto onStarted = behavior->DragStarted.Subscribe([&](auto&, const auto&) { seen += 'S'; });
    auto onCompleted = behavior->DragCompleted.Subscribe([&](auto&, const auto&) { seen += 'C'; });
    QTest::mousePress(window.get(), Qt::LeftButton, Qt::NoModifier, QPoint(40, 40));
    Turns(2);
    ASSERT_EQ(seen, "S");
    // Hides an item between the root and the switch, so the pressed switch loses the pointer
    // without a release being sent.
    Find("panel")->setVisible(false);
    Turns(2);
    EXPECT_FALSE(Find("switch")->property("pressed").toBool()) << "the switch lost the pointer";
    EXPECT_EQ(seen, "SC");
    QTest::mouseRelease(window.get(), Qt::LeftButton, Qt::NoModifier, QPoint(40, 40));
    Turns(2);
    EXPECT_EQ(seen, "SC") << "the release after it ends nothing more";
}

TEST_F(SliderBehaviorTest, ASwitchTemplateWithoutTheKnobIsLoggedAndInert)
{
    auto log = std::make_shared<RecordingLoggingService>();
    // Attached before loading because the missing knob is reported while the scene loads, and
    // detached right after so that later messages stay out of the record.
    Logger::Attach(log);
    Load(R"(
        Item { width: 300; height: 100
            Switch { objectName: "switch"; width: 120; height: 40
                Interaction.behaviors: [ ToggleSwitchBehavior { objectName: "behavior" } ] } })");
    Logger::Detach(log);
    auto* behavior = root->findChild<ToggleSwitchBehavior*>("behavior");
    ASSERT_TRUE(behavior);
    EXPECT_FALSE(behavior->Knob());
    bool any = false;
    for (const auto& entry : log->Entries)
        any = any || entry.Line().contains(u"SwitchThumb should not be null!");
    EXPECT_TRUE(any);
    int raised = 0;
    auto onStarted = behavior->DragStarted.Subscribe([&](auto&, const auto&) { ++raised; });
    // The point lies inside the switch, so the absence of events comes from the missing knob and
    // not from a click that missed.
    QTest::mouseClick(window.get(), Qt::LeftButton, Qt::NoModifier, QPoint(40, 20));
    Turns(2);
    EXPECT_EQ(raised, 0);
}

} // namespace slider_behavior_test
