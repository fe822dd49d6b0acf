#include "Kv.Shared.Canvas/Gestures/DragGesture.h"
#include "Kv.Shared.Canvas/Gestures/PathCapture.h"
#include "Kv.Shared.Canvas/Gestures/PointerTargetItem.h"

#include "KvTesting/QuickWindow.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QPointingDevice>
#include <QTest>

#include <memory>

namespace Kestrova::Shared::Canvas::Gestures {
namespace {

using Model::UI::Pointer::PointerInput;
using Types::Geometry::Point2D;

class PointerTargetItemTest : public ::testing::Test
{
protected:
    PointerTargetItemTest() : window(300, 200)
    {
        item = new PointerTargetItem(window.Root());
        item->setPosition({50, 40});
        item->setSize({200, 120});
        Testing::QuickWindow::ProcessEvents();
    }
    ~PointerTargetItemTest() override { delete item; }

    QQuickWindow* Window() const { return window.Window.get(); }

    Testing::QuickWindow window;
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
    EXPECT_GE(added, 1);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].Point, Point2D(40, 40));
    EXPECT_FALSE(capture->IsActive());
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
    EXPECT_TRUE(item->keepMouseGrab());
    item->ungrabMouse(); // taken from outside, as by a window switch
    EXPECT_EQ(names, (std::vector<std::string>{"started", "canceled"}));
    EXPECT_FALSE(gesture->IsActive());
    QTest::mouseRelease(Window(), Qt::LeftButton, Qt::NoModifier, QPoint(60, 50));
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
    // Qt Quick holds touch moves back until the next frame.
    for (int i = 0; i < 20 && capture->Points().size() < 2; ++i) {
        Window()->update();
        QTest::qWait(10);
    }
    EXPECT_EQ(capture->Points().back().Point, Point2D(70, 60));
    QTest::touchEvent(Window(), touch).release(0, QPoint(120, 100));
    EXPECT_FALSE(capture->IsActive());

    item->setVisible(false);
    EXPECT_FALSE(item->CapturePointer(PointerTargetItem::MousePointerId));
}

} // namespace
} // namespace Kestrova::Shared::Canvas::Gestures
