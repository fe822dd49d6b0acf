/*
 * Moves a panel inside a container by mouse, by pen and by direct calls, then compares the
 * behavior's translation with bounds worked out from the sizes. On either axis the lower bound is
 * minus the offset and the upper one is container minus panel minus offset. Nothing resets the
 * translation within a test, so an expectation depends on the moves before it. The pen test loads
 * its own scene, with a button on the panel.
 */
#include "BehaviorsTestWindow.h"

#include "Kv.App/Behaviors/GestureTranslationBehavior.h"

namespace gesture_translation_behavior_test {

using behaviors_test_window::BehaviorsWindowTest;
using Kestrova::Behaviors::GestureTranslationBehavior;

// A 100 × 50 panel at (20, 10) in a 300 × 200 container: the translation
// stays within -20..180 across and -10..140 down.
class GestureTranslationBehaviorTest : public BehaviorsWindowTest
{
protected:
    // Checks with EXPECT because ASSERT needs a function returning void. The result can therefore
    // be null, and callers assert on it before using it.
    GestureTranslationBehavior* Panel()
    {
        Load(R"(
            Rectangle { id: bounds; objectName: "bounds"; width: 300; height: 200; color: "beige"
                Rectangle { objectName: "panel"; x: 20; y: 10; width: 100; height: 50; color: "steelblue"
                    Interaction.behaviors: [ GestureTranslationBehavior { objectName: "move"
                        boundingContainer: bounds; topLeftOffset: Qt.point(20, 10) } ] } })");
        auto* behavior = root->findChild<GestureTranslationBehavior*>("move");
        EXPECT_TRUE(behavior && behavior->IsInitialised()) << "set up on load";
        return behavior;
    }

    // The second argument is a displacement, not an end point. For (400, 300) the first of the ten
    // moves lands 40 right and 30 down, and the last lands exactly on from + by, where the button
    // is released.
    void Drag(QPoint from, QPoint by)
    {
        QTest::mousePress(window.get(), Qt::LeftButton, Qt::NoModifier, from);
        QPoint at = from;
        for (int i = 1; i <= 10; ++i) {
            at = from + by * i / 10;
            QTest::mouseMove(window.get(), at);
            Turns(1);
        }
        QTest::mouseRelease(window.get(), Qt::LeftButton, Qt::NoModifier, at);
        Turns(2);
    }
};

TEST_F(GestureTranslationBehaviorTest, DragsPastTheEdgesStopAtTheOffsetAndTheMaximum)
{
    auto* behavior = Panel();
    ASSERT_TRUE(behavior);
    struct Case
    {
        const char* Name;
        QPoint By;
        QPointF Expected;
    };
    const Case cases[] = {
        {"past the right and bottom", {400, 300}, {180, 140}},
        {"past the left and top", {-600, -400}, {-20, -10}},
    };
    // The second case starts where the first stopped: 180 - 600 is -420, clamped to -20, and 140 -
    // 400 is -260, clamped to -10. The centre is looked up again because the press must hit the
    // panel, which has moved from (70, 35) to (250, 175).
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const QPoint centre = Find("panel")->mapToScene(QPointF(50, 25)).toPoint();
        Drag(centre, c.By);
        EXPECT_DOUBLE_EQ(behavior->TranslateX(), c.Expected.x());
        EXPECT_DOUBLE_EQ(behavior->TranslateY(), c.Expected.y());
    }
    Screenshot("GestureTranslationBehavior-top-left");
}

// A pen's drag was not the panel's: only mouse and touch moved it. Its tap
// must still reach a control on the panel as a click.
TEST_F(GestureTranslationBehaviorTest, APenDragsThePanelAndAPenTapStillClicksItsButton)
{
    Load(R"(
        Rectangle { id: bounds; objectName: "bounds"; width: 300; height: 200; color: "beige"
            property int clicks: 0
            Rectangle { objectName: "panel"; x: 20; y: 10; width: 100; height: 50; color: "steelblue"
                Interaction.behaviors: [ GestureTranslationBehavior { objectName: "move"
                    boundingContainer: bounds; topLeftOffset: Qt.point(20, 10) } ]
                MouseArea { objectName: "button"; x: 0; y: 0; width: 40; height: 50
                    onClicked: bounds.clicks += 1 } } })");
    auto* behavior = root->findChild<GestureTranslationBehavior*>("move");
    ASSERT_TRUE(behavior && behavior->IsInitialised());
    // Evaluated at each call, so the point follows the button; a stored point would miss it after
    // the first drag.
    const auto button = [this] { return Find("button")->mapToScene(QPointF(20, 25)).toPoint(); };

    PenTap(button());
    EXPECT_EQ(root->property("clicks").toInt(), 1) << "a tap is the button's click";
    EXPECT_DOUBLE_EQ(behavior->TranslateX(), 0);

    // x = 70 lies right of the 40 wide button, so this drag starts on the bare panel.
    PenDrag(Find("panel")->mapToScene(QPointF(70, 25)).toPoint(), {60, 40});
    EXPECT_DOUBLE_EQ(behavior->TranslateX(), 60);
    EXPECT_DOUBLE_EQ(behavior->TranslateY(), 40);

    PenDrag(button(), {-30, -20});
    EXPECT_DOUBLE_EQ(behavior->TranslateX(), 30) << "a drag from the button moves the panel";
    EXPECT_DOUBLE_EQ(behavior->TranslateY(), 20);
    EXPECT_EQ(root->property("clicks").toInt(), 1) << "and is no click";

    PenDrag(button(), {400, 300});
    EXPECT_DOUBLE_EQ(behavior->TranslateX(), 180) << "clamped as a mouse drag is";
    EXPECT_DOUBLE_EQ(behavior->TranslateY(), 140);

    PenTap(button());
    EXPECT_EQ(root->property("clicks").toInt(), 2) << "a tap after the drags clicks again";
}

TEST_F(GestureTranslationBehaviorTest, APanelSizeChangeReclampsAndAContainerChangeAloneDoesNot)
{
    auto* behavior = Panel();
    ASSERT_TRUE(behavior);
    behavior->OnManipulationStarted();
    behavior->UpdateTranslationTransforms(QPointF(1000, 1000));
    EXPECT_DOUBLE_EQ(behavior->TranslateX(), 180);
    Find("panel")->setWidth(150);
    EXPECT_DOUBLE_EQ(behavior->TranslateX(), 130) << "300 - 150 - 20";
    EXPECT_DOUBLE_EQ(behavior->TranslateY(), 140);
    // The maximum for this width would be 250 - 150 - 20 = 80, yet 130 stays, as no manipulation
    // follows.
    root->setWidth(250);
    EXPECT_DOUBLE_EQ(behavior->TranslateX(), 130);
    // A container smaller than the panel: the lower bound wins.
    root->setWidth(100);
    // The upper bound is now 100 - 150 - 20 = -70, below the lower bound of -20, so no value
    // satisfies both.
    behavior->OnManipulationStarted();
    behavior->UpdateTranslationTransforms(QPointF(5, 0));
    EXPECT_DOUBLE_EQ(behavior->TranslateX(), -20);
}

} // namespace gesture_translation_behavior_test
