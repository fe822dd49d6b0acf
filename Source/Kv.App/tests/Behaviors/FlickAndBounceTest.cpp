/*
 * Checks how a panel is dragged and thrown inside a container: where its translation ends up, when
 * it bounces and which collision events it raises. Most tests skip real input and call the
 * manipulation handlers in the order a gesture would: Begin for the press and the start, then
 * deltas, then completion. Collisions are collected as letters in one string, so a comparison
 * covers both which limits were hit and in what order. The last test sends mouse, touch and pen
 * input through the window to see which presses may start a drag at all.
 */
#include "BehaviorsTestWindow.h"

#include "Kv.App/Behaviors/FlickAndBounce.h"

#include <QPointingDevice>

#include <string>

namespace flick_and_bounce_test {

using behaviors_test_window::BehaviorsWindowTest;
using Kestrova::Behaviors::FlickAndBounce;

// A 100 × 100 panel in a 400 × 400 container; padding [0, 0, 300, 300]
// keeps its translation within 0..100 on each axis.
class FlickAndBounceTest : public BehaviorsWindowTest
{
protected:
    // The panel's three children are stacked so that y 15 hits the slider, y 50 the ignored area
    // and y 85 the button. The size is spliced in as QML so that a test can start with an empty
    // panel.
    FlickAndBounce* Panel(const char* panelSize = "width: 100; height: 100")
    {
        Load(QByteArray(R"(
            Item { id: box; objectName: "box"; width: 400; height: 400
                Rectangle { objectName: "panel"; )") + panelSize + R"(; color: "teal"
                    Interaction.behaviors: [ FlickAndBounce { objectName: "flick"; container: box; padding: [0, 0, 300, 300] } ]
                    Slider { objectName: "slider"; y: 0; width: 100; height: 30 }
                    Rectangle { objectName: "ignored"; y: 35; width: 100; height: 30; color: "gold"; FlickAndBounce.ignored: true
                        Rectangle { objectName: "inner"; x: 10; y: 5; width: 80; height: 20; color: "orange" } }
                    Button { objectName: "button"; y: 70; width: 100; height: 30; text: "B" } } })");
        flick = root->findChild<FlickAndBounce*>("flick");
        EXPECT_TRUE(flick);
        // Subscriptions and letters of an earlier panel are dropped before the new one is
        // subscribed to.
        connections.clear();
        collisions.clear();
        connections.push_back(flick->CollidedLeft.Subscribe([this] { collisions += 'L'; }));
        connections.push_back(flick->CollidedRight.Subscribe([this] { collisions += 'R'; }));
        connections.push_back(flick->CollidedTop.Subscribe([this] { collisions += 'T'; }));
        connections.push_back(flick->CollidedBottom.Subscribe([this] { collisions += 'B'; }));
        return flick;
    }

    // A manipulation that a press on the panel itself may make.
    void Begin()
    {
        // The press comes first because what was pressed decides whether the manipulation may move
        // the panel; the panel itself, unlike its slider or its ignored child, allows it.
        flick->OnPointerPressed(Find("panel"));
        flick->OnManipulationStarting();
    }

    FlickAndBounce* flick = nullptr;
    std::string collisions;
    std::vector<Kestrova::Shared::Types::Framework::EventConnection> connections;
};

TEST_F(FlickAndBounceTest, InertialDeltasDecayAndReverseAtEachLimit)
{
    ASSERT_TRUE(Panel());
    EXPECT_DOUBLE_EQ(flick->RightLimit(), 100);
    EXPECT_DOUBLE_EQ(flick->BottomLimit(), 100);
    Begin();
    flick->MoveTo(50, 50);
    struct Step
    {
        double X;
        const char* Collided;
    };
    // Each step is 0.92 times the last; the sign turns at each limit.
    const Step steps[] = {{20, ""}, {0, "L"}, {25.392, ""}, {48.75264, ""}, {70.244429, ""}, {90.016874, ""}, {100, "R"}, {83.264602, ""}};
    for (const Step& step : steps) {
        collisions.clear();
        // The test passes the same delta each time; the decay and the sign come from the behavior,
        // not from the input. A y of 0 leaves the vertical position at 50.
        flick->OnManipulationDelta(QPointF(-30, 0), true);
        EXPECT_NEAR(flick->TranslateX(), step.X, 1e-6);
        EXPECT_EQ(collisions, step.Collided);
        EXPECT_DOUBLE_EQ(flick->TranslateY(), 50);
    }
}

TEST_F(FlickAndBounceTest, CollisionsAreRaisedLeftRightTopBottomAndTheVerticalTestsIncludeEquality)
{
    ASSERT_TRUE(Panel());
    struct Case
    {
        const char* Name;
        QPointF From;
        QPointF Delta;
        const char* Collided;
    };
    // Left and right are hit only when the limit is passed, top and bottom already when it is
    // reached. Resting on (0, 0) therefore raises T without L, and resting on (100, 100) raises B
    // without R.
    const Case cases[] = {
        {"past the top-left", {5, 5}, {-10, -10}, "LT"},
        {"past the bottom-right", {95, 95}, {10, 10}, "RB"},
        {"resting on the top-left limits", {0, 0}, {0, 0}, "T"},
        {"resting on the bottom-right limits", {100, 100}, {0, 0}, "B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Begin();
        flick->MoveTo(c.From.x(), c.From.y());
        collisions.clear();
        flick->OnManipulationDelta(c.Delta, true);
        EXPECT_EQ(collisions, c.Collided);
        // On every inertial step, not only the first.
        collisions.clear();
        Begin();
        flick->MoveTo(c.From.x(), c.From.y());
        // Only the resting cases stay on their limit, so only they can raise the same letter
        // twice: two zero deltas at the top give "TT".
        if (c.Delta.isNull()) {
            flick->OnManipulationDelta(c.Delta, true);
            flick->OnManipulationDelta(c.Delta, true);
            EXPECT_EQ(collisions, std::string(c.Collided) + c.Collided);
        }
    }
}

TEST_F(FlickAndBounceTest, DirectDeltasAreUnlimitedAndCompletionSnapsBackOnlyWhenTheThumbIsCut)
{
    ASSERT_TRUE(Panel());
    struct Case
    {
        const char* Name;
        double DragBy;
        double Dragged;
        double Completed;
    };
    // The panel is 100 wide in a container of 400. Dragged to 350 it would end at 450 and be cut
    // off, so completion brings it back to the limit of 100. At 150 it ends at 250, fully visible,
    // and stays although the limit is passed.
    const Case cases[] = {
        {"past the container's edge", 300, 350, 100},
        {"past the limit but fully visible", 100, 150, 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Begin();
        flick->MoveTo(50, 50);
        collisions.clear();
        flick->OnManipulationDelta(QPointF(c.DragBy, 0), false);
        EXPECT_DOUBLE_EQ(flick->TranslateX(), c.Dragged);
        EXPECT_EQ(collisions, "");
        flick->OnManipulationCompleted();
        EXPECT_DOUBLE_EQ(flick->TranslateX(), c.Completed);
    }
}

TEST_F(FlickAndBounceTest, MovesIgnoreTheLimitsUntilTheContainerResizes)
{
    ASSERT_TRUE(Panel());
    flick->MoveBy(500, -40);
    EXPECT_DOUBLE_EQ(flick->TranslateX(), 500);
    EXPECT_DOUBLE_EQ(flick->TranslateY(), -40);
    // A resize of the container applies the limits again: the right one is now 401 - 300 = 101, so
    // 500 becomes 101 and -40 becomes 0.
    root->setWidth(401);
    EXPECT_DOUBLE_EQ(flick->TranslateX(), 101);
    EXPECT_DOUBLE_EQ(flick->TranslateY(), 0);
    // An unset padding is 0 on every side.
    flick->SetPadding(QVariant());
    // Without padding the limit is the container's full width; the panel's own width is not taken
    // off.
    EXPECT_DOUBLE_EQ(flick->RightLimit(), 401);
    EXPECT_DOUBLE_EQ(flick->LeftLimit(), 0);
}

TEST_F(FlickAndBounceTest, TheFirstSizeChangeIsIgnored)
{
    ASSERT_TRUE(Panel("width: 0; height: 0"));
    auto* panel = Find("panel");
    flick->MoveBy(500, 0);
    // Going from empty to its first size does not pull the panel back to its limit; the next
    // change of size, to 110, does.
    panel->setSize(QSizeF(100, 100));
    EXPECT_DOUBLE_EQ(flick->TranslateX(), 500) << "the first layout";
    panel->setWidth(110);
    EXPECT_DOUBLE_EQ(flick->TranslateX(), 100);
}

// Real presses through the window: mouse and touch.
TEST_F(FlickAndBounceTest, PressesInsideASliderOrAnIgnoredElementMoveNothingAndAButtonGivesUpItsPress)
{
    ASSERT_TRUE(Panel());
    // Created once and shared by later runs of the test in the same process.
    static QPointingDevice* touch = QTest::createTouchDevice();
    struct Case
    {
        const char* Name;
        QPoint Press;
        bool Touch;
        bool Moves;
        // Defaults to false so that the mouse and touch rows can leave it out; when set, it is
        // looked at before Touch.
        bool Pen = false;
    };
    const Case cases[] = {
        {"mouse in the slider", {50, 15}, false, false},
        {"mouse in an ignored element", {50, 50}, false, false},
        {"mouse on the button", {50, 85}, false, true},
        {"touch in the slider", {50, 15}, true, false},
        {"touch in an ignored element", {50, 50}, true, false},
        {"touch on the button", {50, 85}, true, true},
        {"pen in the slider", {50, 15}, false, false, true},
        {"pen in an ignored element", {50, 50}, false, false, true},
        {"pen on the button", {50, 85}, false, true, true},
    };
    auto* button = Find("button");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        flick->StopInertia();
        flick->MoveTo(0, 0);
        const QPointF before(flick->TranslateX(), flick->TranslateY());
        if (c.Pen)
            Pen(QEvent::TabletPress, c.Press);
        else if (c.Touch)
            QTest::touchEvent(window.get(), touch).press(0, c.Press);
        else
            QTest::mousePress(window.get(), Qt::LeftButton, Qt::NoModifier, c.Press);
        Turns(2);
        if (c.Moves) {
            // The button takes the press at first; only the movement that follows makes it give
            // the press up.
            EXPECT_TRUE(button->property("pressed").toBool());
        }
        QPoint at = c.Press;
        for (int i = 0; i < 16; ++i) {
            // Sixteen moves of 8 add up to 128 downwards. The check below asks for more than 20,
            // which leaves room for the distance covered before a drag is recognised.
            at += QPoint(0, 8);
            if (c.Pen)
                Pen(QEvent::TabletMove, at);
            else if (c.Touch)
                QTest::touchEvent(window.get(), touch).move(0, at);
            else
                QTest::mouseMove(window.get(), at);
            Turns(1);
        }
        const QPointF moved(flick->TranslateX(), flick->TranslateY());
        if (c.Moves) {
            Screenshot("FlickAndBounce-dragged-from-button");
            EXPECT_GT(moved.y(), before.y() + 20) << c.Name;
            EXPECT_FALSE(button->property("pressed").toBool()) << "the drag took the button's press";
        } else {
            EXPECT_EQ(moved, before);
        }
        if (c.Pen)
            Pen(QEvent::TabletRelease, at);
        else if (c.Touch)
            QTest::touchEvent(window.get(), touch).release(0, at);
        else
            QTest::mouseRelease(window.get(), Qt::LeftButton, Qt::NoModifier, at);
        Turns(2);
        flick->OnManipulationStarting();
    }
}

} // namespace flick_and_bounce_test
