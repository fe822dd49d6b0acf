/*
 * Sends real Qt mouse and touch events to a window holding a PointerTargetItem and checks that
 * gestures built on the item see them as pointer input. The item serves as both target and
 * reference, so positions come out in its own coordinates. The tests also cover losing the mouse
 * grab, telling a pen's barrel button from a mouse's middle button, and refusing capture while
 * hidden.
 */
#include "Kv.Shared.Canvas/Gestures/DragGesture.h"
#include "Kv.Shared.Canvas/Gestures/PathCapture.h"
#include "Kv.Shared.Canvas/Gestures/PointerTargetItem.h"

#include "KvTesting/QuickWindow.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QPointingDevice>
#include <QTest>

#include <memory>

namespace Kestrova::Shared::Canvas::Gestures {
namespace pointer_target_item_test {

namespace {

using Model::UI::Pointer::PointerInput;
using Types::Geometry::Point2D;

// The item lies at (50, 40) in the window, so a window point loses that much on its way to a
// gesture: (60, 50) arrives as (10, 10).
class PointerTargetItemTest : public ::testing::Test
{
protected:
    PointerTargetItemTest() : window(300, 200)
    {
        item = new PointerTargetItem(window.Root());
        item->setPosition({50, 40});
        item->setSize({200, 120});
        // Lets pending window events run before a test sends its first input.
        Kestrova::Testing::QuickWindow::ProcessEvents();
    }
    // The body runs before the members are destroyed, so the item goes before the window that
    // parents it. Captures and gestures are locals of the test bodies and are gone by then.
    ~PointerTargetItemTest() override { delete item; }

    QQuickWindow* Window() const { return window.Window.get(); }

    Kestrova::Testing::QuickWindow window;
    PointerTargetItem* item;
};

TEST_F(PointerTargetItemTest, AMouseStrokeIsCapturedInItemCoordinates)
{
    auto capture = PathCapture::Create(*item, *item);
    std::vector<PointerInput> ended;
    auto token = capture->Ended.Subscribe([&](auto&, const PointerInput& p) { ended.push_back(p); });
    int added = 0;
    auto addedToken = capture->PointsAdded.Subscribe([&](auto&, const std::vector<PointerInput>& p) {
        added += static_cast<int>(p.size());
    });
    QTest::mousePress(Window(), Qt::LeftButton, Qt::NoModifier, QPoint(60, 50));
    EXPECT_TRUE(capture->IsActive());
    EXPECT_EQ(capture->Points().front().Point, Point2D(10, 10));
    EXPECT_EQ(capture->Points().front().Type, PointerType::Mouse);
    QTest::mouseMove(Window(), QPoint(80, 70));
    QTest::mouseRelease(Window(), Qt::LeftButton, Qt::NoModifier, QPoint(90, 80));
    // A lower bound, as the number of samples delivered between press and release is not fixed by
    // the test.
    EXPECT_GE(added, 1);
    ASSERT_EQ(ended.size(), 1u);
    // The release at (90, 80) less the item's position. Ended must be raised once, with the final
    // point.
    EXPECT_EQ(ended[0].Point, Point2D(40, 40));
    EXPECT_FALSE(capture->IsActive());
    // Leaves a picture of the window in the test's temporary directory; nothing is asserted on it.
    Window()->grabWindow().save(
        QDir(QString::fromStdString(::testing::TempDir())).filePath(QStringLiteral("PointerTargetItemTest.png")));
}

TEST_F(PointerTargetItemTest, AnUngrabFromOutsideIsALostCapture)
{
    auto gesture = DragGesture::Create(*item, *item);
    std::vector<std::string> names;
    auto started = gesture->DragStarted.Subscribe([&](auto&, const DragGestureArgs&) { names.push_back("started"); });
    auto canceled = gesture->DragCanceled.Subscribe([&](auto&, const DragGestureArgs&) { names.push_back("canceled"); });
    QTest::mousePress(Window(), Qt::LeftButton, Qt::NoModifier, QPoint(60, 50));
    // While a drag runs the item keeps the mouse grab, which in Qt Quick stops a parent that
    // filters events, such as a Flickable, from stealing it.
    EXPECT_TRUE(item->keepMouseGrab());
    item->ungrabMouse(); // taken from outside, as by a window switch
    EXPECT_EQ(names, (std::vector<std::string>{"started", "canceled"}));
    EXPECT_FALSE(gesture->IsActive());
    // Lifts the button that is still down in the window, so no pressed state is left after the
    // test.
    QTest::mouseRelease(Window(), Qt::LeftButton, Qt::NoModifier, QPoint(60, 50));
}

TEST_F(PointerTargetItemTest, APensMiddleButtonIsItsBarrelButtonAMousesIsNot)
{
    // Registers nothing with a real driver: the events below simply name this device as their
    // source, which is how the item can tell a pen from a mouse.
    QPointingDevice pen(QStringLiteral("barrel pen"), 7301, QInputDevice::DeviceType::Stylus,
                        QPointingDevice::PointerType::Pen, QInputDevice::Capability::Position, 1, 3);
    const QPointingDevice* mouse = QPointingDevice::primaryPointingDevice();
    struct Case
    {
        const QPointingDevice* device;
        Qt::MouseButtons held;
        bool barrel;
    };
    const Case cases[] = {
        {&pen, Qt::LeftButton | Qt::MiddleButton, true},
        {&pen, Qt::LeftButton, false},
        {mouse, Qt::LeftButton | Qt::MiddleButton, false},
    };
    for (const auto& c : cases) {
        auto gesture = DragGesture::Create(*item, *item);
        // Zero thresholds let the single move below produce a delta for either device.
        gesture->SetPenSnapThreshold(0);
        gesture->SetMouseSnapThreshold(0);
        std::vector<bool> barrel;
        auto started = gesture->DragStarted.Subscribe(
            [&](auto&, const DragGestureArgs& a) { barrel.push_back(a.IsBarrelButtonPressed()); });
        auto delta = gesture->DragDelta.Subscribe(
            [&](auto&, const DragGestureArgs& a) { barrel.push_back(a.IsBarrelButtonPressed()); });
        // Builds the event by hand because QTest's mouse helpers, as used above, give no way to
        // choose both the device and the full set of held buttons. sendEvent delivers before it
        // returns, so reports are in place at once.
        const auto send = [&](QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons buttons) {
            QMouseEvent event(type, at, at, Window()->mapToGlobal(at), button, buttons, Qt::NoModifier, c.device);
            QCoreApplication::sendEvent(Window(), &event);
        };
        send(QEvent::MouseButtonPress, QPointF(60, 50), Qt::LeftButton, c.held);
        send(QEvent::MouseMove, QPointF(90, 60), Qt::NoButton, c.held);
        // A release event lists the buttons still held, so the left one is taken out; in the
        // middle-button cases that button stays in the set.
        send(QEvent::MouseButtonRelease, QPointF(90, 60), Qt::LeftButton, c.held & ~Qt::MouseButtons(Qt::LeftButton));
        // One entry from started and one from the delta; a different count would make the indexing
        // below meaningless.
        ASSERT_EQ(barrel.size(), 2u) << c.device->name().toStdString();
        EXPECT_EQ(barrel[0], c.barrel);
        EXPECT_EQ(barrel[1], c.barrel);
        // Outside a delivery nothing is held.
        EXPECT_FALSE(item->IsBarrelButtonPressed());
    }
}

TEST_F(PointerTargetItemTest, TouchPointsAreFollowedAndAHiddenItemRefuses)
{
    // The test owns the device it registers.
    const std::unique_ptr<QPointingDevice> device(QTest::createTouchDevice());
    QPointingDevice* touch = device.get();
    auto capture = PathCapture::Create(*item, *item);
    QTest::touchEvent(Window(), touch).press(0, QPoint(100, 100));
    ASSERT_TRUE(capture->IsActive());
    EXPECT_EQ(capture->Points().front().Type, PointerType::Touch);
    QTest::touchEvent(Window(), touch).move(0, QPoint(120, 100));
    // Qt Quick holds touch moves back until the next frame, which a loaded
    // machine may draw late.
    const QDeadlineTimer frame(10000);
    while (capture->Points().size() < 2 && !frame.hasExpired()) {
        // Asks for a frame on each turn, since an idle window need not draw one, while qWait runs
        // the event loop that can draw it.
        Window()->update();
        QTest::qWait(10);
    }
    ASSERT_GE(capture->Points().size(), 2u) << "no frame in 10 s let the touch move through";
    // The move to (120, 100) less the item's position of (50, 40).
    EXPECT_EQ(capture->Points().back().Point, Point2D(70, 60));
    QTest::touchEvent(Window(), touch).release(0, QPoint(120, 100));
    EXPECT_FALSE(capture->IsActive());

    item->setVisible(false);
    EXPECT_FALSE(item->CapturePointer(PointerTargetItem::MousePointerId));
}

} // namespace

} // namespace pointer_target_item_test
} // namespace Kestrova::Shared::Canvas::Gestures
