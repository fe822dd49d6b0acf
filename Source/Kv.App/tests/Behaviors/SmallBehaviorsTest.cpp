/*
 * Loads small QML scenes, one or more small behaviors in each, and checks their effect through
 * real input, item properties or grabbed pixels. The cases cover pointer events kept from an
 * ancestor, clipping, the record of the element last touched, a flyout that opens at that element,
 * and tool tips at the origin. The tracked owner and source are static state shared by the whole
 * process, so the tests that rely on them set them first and do not depend on test order.
 */
#include "BehaviorsTestWindow.h"

#include "Kv.App/Behaviors/TrackedInteraction.h"

#include <QImage>

namespace small_behaviors_test {

using behaviors_test_window::BehaviorsWindowTest;
using Kestrova::Behaviors::FlyoutVisibility;
using Kestrova::Behaviors::TrackedInteraction;

using SmallBehaviorsTest = BehaviorsWindowTest;

// Sends the same press, move, release and wheel to two points and counts what the ancestor sees.
// The second point proves that the input does reach the ancestor when no absorbing panel lies in
// between.
TEST_F(SmallBehaviorsTest, AbsorbedPressesMovesAndWheelNeverReachAnAncestor)
{
    ASSERT_TRUE(Load(R"(
        MouseArea { objectName: "ancestor"; width: 300; height: 300; hoverEnabled: true
            property int seen: 0
            onPressed: seen++; onPositionChanged: seen++; onWheel: seen++; onReleased: seen++
            Rectangle { objectName: "panel"; x: 50; y: 50; width: 100; height: 100; color: "salmon"
                Interaction.behaviors: [ AbsorbPointerEvents {} ] } })"));
    auto* ancestor = root.get();
    struct Case
    {
        const char* Name;
        QPoint At;
        // Four stands for one press, one move, one release and one wheel step. Zero means that the
        // ancestor must see none of them.
        int Seen;
    };
    for (const Case& c : {Case{"over the panel", {100, 100}, 0}, Case{"beside it", {250, 250}, 4}}) {
        SCOPED_TRACE(c.Name);
        ancestor->setProperty("seen", 0);
        QTest::mousePress(window.get(), Qt::LeftButton, Qt::NoModifier, c.At);
        // The move stays inside the same area: 105 is within the panel's 50 to 150, and 255 is
        // within the ancestor's 300 but outside the panel.
        QTest::mouseMove(window.get(), c.At + QPoint(5, 5));
        QTest::mouseRelease(window.get(), Qt::LeftButton, Qt::NoModifier, c.At + QPoint(5, 5));
        QWheelEvent wheel(c.At, window->mapToGlobal(c.At), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(window.get(), &wheel);
        Turns(2);
        if (c.Seen == 0) {
            EXPECT_EQ(ancestor->property("seen").toInt(), 0);
        } else {
            // A lower bound, because the ancestor has hover enabled and may count further position
            // changes. The absorbed case above has to be exactly zero.
            EXPECT_GE(ancestor->property("seen").toInt(), c.Seen);
        }
    }
}

// The clipped item covers 20 to 120 and its red child 70 to 270, so the child shows just where the
// two overlap. At 110 the pixel is red, at 130 it is past the edge. After the resize to 150 the
// edge lies at 170, so 160 is red and 180 is not.
TEST_F(SmallBehaviorsTest, AClippedChildIsCutAtTheEdgeAlsoAfterAResize)
{
    ASSERT_TRUE(Load(R"(
        Rectangle { width: 300; height: 300; color: "white"
            Item { objectName: "clipped"; x: 20; y: 20; width: 100; height: 100
                Interaction.behaviors: [ ClipToBounds {} ]
                Rectangle { x: 50; y: 50; width: 200; height: 200; color: "red" } } })"));
    // Grabs the window anew at each call, so a check after the resize sees the current frame. The
    // coordinates are image pixels, which match item coordinates at a device pixel ratio of one.
    auto red = [&](int x, int y) {
        const QImage image = window->grabWindow();
        return image.pixelColor(x, y) == QColor(Qt::red);
    };
    EXPECT_TRUE(red(110, 110));
    EXPECT_FALSE(red(130, 130)) << "cut at the edge";
    Find("clipped")->setSize(QSizeF(150, 150));
    Turns(2);
    EXPECT_TRUE(red(160, 160));
    EXPECT_FALSE(red(180, 180));
    Screenshot("ClipToBounds-resized");
}

// Pop-ups open next to the element a pen touched as next to a mouse's.
TEST_F(SmallBehaviorsTest, APenTapOnAControlInsideATrackedElementIsRecorded)
{
    ASSERT_TRUE(Load(R"(
        Item { width: 300; height: 300
            Rectangle { objectName: "tracked"; width: 200; height: 100; color: "lavender"
                Interaction.behaviors: [ TrackedInteraction {} ]
                Rectangle { objectName: "canvas"; x: 20; y: 20; width: 100; height: 40; color: "white"
                    property int taps: 0
                    TapHandler { acceptedDevices: PointerDevice.Stylus; gesturePolicy: TapHandler.WithinBounds
                        onTapped: parent.taps++ } } }
            Rectangle { objectName: "elsewhere"; y: 150; width: 200; height: 100; color: "honeydew"
                Interaction.behaviors: [ TrackedInteraction {} ] } })"));
    // Starts from another owner and no source, so the values checked below can only come from the
    // tap.
    TrackedInteraction::SetOwner(Find("elsewhere"));
    TrackedInteraction::SetSource(nullptr);

    // The point is inside the canvas, which spans 20 to 120 by 20 to 60. The owner becomes the
    // outer element that carries the behavior, while the source is the inner item that was hit.
    PenTap(QPoint(70, 40));

    EXPECT_EQ(Find("canvas")->property("taps").toInt(), 1) << "the pen stays the control's";
    EXPECT_EQ(TrackedInteraction::Owner(), Find("tracked"));
    EXPECT_EQ(TrackedInteraction::Source(), Find("canvas"));
}

// Covers the whole path: a click records the owner and the source, the flyout opens at that owner,
// and a dismissal travels back through isOpen to the model property.
TEST_F(SmallBehaviorsTest, APressOnAButtonInATrackedElementRecordsTheElementAndTheButtonsPart)
{
    ASSERT_TRUE(Load(R"(
        Item { width: 300; height: 300
            Rectangle { objectName: "tracked"; width: 200; height: 100; color: "lavender"
                Interaction.behaviors: [ TrackedInteraction {} ]
                Button { objectName: "button"; x: 20; y: 20; width: 100; height: 40; text: "Press" } }
            Popup { id: flyout; objectName: "flyout"; width: 80; height: 40
                property bool modelOpen: false
                Interaction.behaviors: [ FlyoutVisibility { objectName: "visibility"; isOpen: flyout.modelOpen
                    onIsOpenChanged: flyout.modelOpen = isOpen } ] } })"));
    auto* flyout = root->findChild<QObject*>("flyout");
    auto* visibility = root->findChild<FlyoutVisibility*>("visibility");
    ASSERT_TRUE(flyout && visibility);
    // Without an owner there is no element to open at, so setting the model to true must leave the
    // popup hidden.
    TrackedInteraction::SetOwner(nullptr);
    flyout->setProperty("modelOpen", true);
    Turns(2);
    EXPECT_FALSE(flyout->property("visible").toBool()) << "nothing tracked yet";
    // Back to false, because setting a property that is already true raises no change and the
    // later attempt would not reach the behavior.
    flyout->setProperty("modelOpen", false);

    QTest::mouseClick(window.get(), Qt::LeftButton, Qt::NoModifier, QPoint(70, 40));
    Turns(2);
    auto* button = Find("button");
    EXPECT_EQ(TrackedInteraction::Owner(), Find("tracked"));
    ASSERT_TRUE(TrackedInteraction::Source());
    // The source is the item actually hit inside the button. How deep it sits depends on the
    // button's style, so the button itself, its parts and their children pass here, and the next
    // check rules out the button itself.
    EXPECT_TRUE(TrackedInteraction::Source() == button || TrackedInteraction::Source()->parentItem() == button
                || TrackedInteraction::Source()->parentItem()->parentItem() == button);
    EXPECT_NE(TrackedInteraction::Source(), button) << "the button's part";

    flyout->setProperty("modelOpen", true);
    Turns(4);
    EXPECT_TRUE(flyout->property("visible").toBool());
    // The behavior places the popup by making the tracked owner its parent.
    EXPECT_EQ(flyout->property("parent").value<QQuickItem*>(), Find("tracked"));
    Screenshot("FlyoutVisibility-open");
    // A light dismiss writes false back.
    QTest::mouseClick(window.get(), Qt::LeftButton, Qt::NoModifier, QPoint(280, 280));
    Turns(4);
    EXPECT_FALSE(visibility->IsOpen());
    EXPECT_FALSE(flyout->property("modelOpen").toBool());
}

// The tracked owner may be deleted before a flyout asks for it. The record must then read as null,
// not as a pointer to a dead item, and the flyout stays closed.
TEST_F(SmallBehaviorsTest, ADestroyedOwnerOpensNothing)
{
    ASSERT_TRUE(Load(R"(
        Item { width: 300; height: 300
            Popup { objectName: "flyout"; width: 80; height: 40
                Interaction.behaviors: [ FlyoutVisibility { objectName: "visibility" } ] } })"));
    {
        // Lives on the stack in its own block, so it is destroyed while the scene it belongs to
        // goes on.
        QQuickItem gone(root.get());
        TrackedInteraction::SetOwner(&gone);
    }
    EXPECT_EQ(TrackedInteraction::Owner(), nullptr);
    root->findChild<FlyoutVisibility*>("visibility")->SetIsOpen(true);
    Turns(2);
    EXPECT_FALSE(root->findChild<QObject*>("flyout")->property("visible").toBool());
}

// Both tips carry the same behavior and differ in position. A timeout of -1 keeps Qt from closing
// a tip by itself, and the empty transitions take animation out of the visible state, so a tip
// that is gone was closed by the behavior.
TEST_F(SmallBehaviorsTest, AToolTipAtTheOriginIsClosedAndOneElsewhereLeft)
{
    ASSERT_TRUE(Load(R"(
        Item { width: 300; height: 300
            ToolTip { objectName: "stuck"; x: 0; y: 0; text: "stuck"; delay: 0; timeout: -1; margins: -1; enter: Transition {} exit: Transition {}
                Interaction.behaviors: [ ToolTipStickyFixBehvaior {} ] }
            ToolTip { objectName: "placed"; x: 40; y: 60; text: "placed"; delay: 0; timeout: -1; margins: -1; enter: Transition {} exit: Transition {}
                Interaction.behaviors: [ ToolTipStickyFixBehvaior {} ] } })"));
    struct Case
    {
        // Serves both as the trace label and as the object name that finds the tip.
        const char* Name;
        bool Open;
    };
    for (const Case& c : {Case{"stuck", false}, Case{"placed", true}}) {
        SCOPED_TRACE(c.Name);
        QObject* tip = root->findChild<QObject*>(c.Name);
        QMetaObject::invokeMethod(tip, "open");
        Turns(4);
        EXPECT_EQ(tip->property("visible").toBool(), c.Open);
        QMetaObject::invokeMethod(tip, "close");
        Turns(2);
    }
}

} // namespace small_behaviors_test
