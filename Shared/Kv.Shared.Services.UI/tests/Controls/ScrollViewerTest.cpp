/*
 * Checks a scroll viewer's offsets, extents, zoom limits and change reports inside a real window.
 * The fixture puts a 400 by 1000 content into a 200 by 200 viewer; the tests move the view by
 * direct requests, wheel events or touches and read the numbers back. Changes gather in one list,
 * where true marks an intermediate report and false the final one of a movement. Input sent to the
 * window needs its events processed before the checks.
 */
#include "Kv.Shared.Services.UI/Controls/ScrollViewer.h"
#include "Kv.Shared.Services.UI/Extensions/UIFrameworkExtensions.h"

#include "KvTesting/QuickWindow.h"
#include "KvTesting/WaitFor.h"

#include <QPointingDevice>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace scroll_viewer_test {

namespace {

using Kestrova::Shared::Services::Controls::ScrollViewer;
using Kestrova::Shared::Services::Extensions::UIFrameworkExtensions;
using Kestrova::Testing::QuickWindow;
using Kestrova::Testing::WaitFor;

class ScrollViewerTest : public ::testing::Test
{
protected:
    ScrollViewerTest() : window(200, 200)
    {
        viewer = new ScrollViewer(window.Root());
        viewer->setParentItem(window.Root());
        viewer->setSize({200, 200});
        content = new QQuickItem();
        // Larger than the viewer both ways, so at zoom 1 the view can move 200 to the right and
        // 800 down.
        content->setSize({400, 1000});
        viewer->SetContent(content);
        QObject::connect(viewer, &ScrollViewer::ViewChanged, viewer, [this](bool intermediate) { reports.push_back(intermediate); });
        QuickWindow::ProcessEvents();
    }

    void Wheel(QPoint angle, Qt::KeyboardModifiers modifiers)
    {
        // The middle of the viewport. The expected offset after a wheel zoom counts on this 100.
        const QPointF at(100, 100);
        // The pixel delta is left null, so the viewer has to go by the angle, where 120 is one
        // notch of a common mouse wheel. The event goes to the window, which finds the item under
        // the point itself.
        QWheelEvent event(at, window.Window->mapToGlobal(at), QPoint(), angle, Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(window.Window.get(), &event);
        QuickWindow::ProcessEvents();
    }

    QuickWindow window;
    ScrollViewer* viewer;
    QQuickItem* content;
    std::vector<bool> reports;
};

TEST_F(ScrollViewerTest, SizesFollowTheZoom)
{
    EXPECT_TRUE(viewer->IsTemplateApplied());
    EXPECT_NE(viewer->GetTemplateChild("PART_Flickable"), nullptr);
    // The last argument turns the animation off, so the new values can be read at once. At zoom 2
    // the extent is 400 * 2 = 800 by 1000 * 2 = 2000, and taking off the 200 of the viewport
    // leaves 600 and 1800 to scroll.
    ASSERT_TRUE(viewer->ChangeView(50, 100, 2.0f, true));
    EXPECT_DOUBLE_EQ(viewer->ZoomFactor(), 2.0);
    EXPECT_DOUBLE_EQ(viewer->ExtentWidth(), 800);
    EXPECT_DOUBLE_EQ(viewer->ExtentHeight(), 2000);
    EXPECT_DOUBLE_EQ(viewer->ScrollableWidth(), 600);
    EXPECT_DOUBLE_EQ(viewer->ScrollableHeight(), 1800);
    EXPECT_DOUBLE_EQ(viewer->HorizontalOffset(), 50);
    EXPECT_DOUBLE_EQ(viewer->VerticalOffset(), 100);
    EXPECT_DOUBLE_EQ(content->scale(), 2.0);
    // The content is shown at the offsets.
    EXPECT_EQ(content->mapToItem(viewer, QPointF(0, 0)), QPointF(-50, -100));
}

TEST_F(ScrollViewerTest, RequestsAreClampedAndNaNRefused)
{
    viewer->SetMaxZoomFactor(4);
    ASSERT_TRUE(viewer->ChangeView(-10, 5000, 9.0f, true));
    EXPECT_DOUBLE_EQ(viewer->ZoomFactor(), 4.0);
    EXPECT_DOUBLE_EQ(viewer->HorizontalOffset(), 0);
    // The zoom is cut from 9 to 4 first, and the offset is then held to the extent of the new
    // zoom: 1000 * 4 less the viewport's 200 gives 3800.
    EXPECT_DOUBLE_EQ(viewer->VerticalOffset(), 4000 - 200);
    // NaN and a zoom of zero are refused rather than clamped: the call answers false and the zoom
    // reached before stays.
    EXPECT_FALSE(viewer->ChangeView(std::nan(""), std::nullopt, std::nullopt, true));
    EXPECT_FALSE(viewer->ChangeView(std::nullopt, std::nullopt, 0.0f, true));
    EXPECT_DOUBLE_EQ(viewer->ZoomFactor(), 4.0);
}

TEST_F(ScrollViewerTest, LeftInsetLetsTheContentOutFromUnderACover)
{
    ASSERT_TRUE(viewer->ChangeView(0, 0, 1.0f, true));
    viewer->SetLeftInset(60);
    // The view stays; only the range grows to the left.
    EXPECT_DOUBLE_EQ(viewer->HorizontalOffset(), 0);
    // An inset of 60 moves the lower limit from 0 to -60, so a request for -100 stops there and
    // the content's left edge shows at x 60.
    ASSERT_TRUE(viewer->ChangeView(-100, std::nullopt, std::nullopt, true));
    EXPECT_DOUBLE_EQ(viewer->HorizontalOffset(), -60);
    EXPECT_EQ(content->mapToItem(viewer, QPointF(0, 0)), QPointF(60, 0));
    // A zoom that rebuilds the extent keeps the requested view.
    ASSERT_TRUE(viewer->ChangeView(std::nullopt, std::nullopt, 1.5f, true));
    EXPECT_DOUBLE_EQ(viewer->HorizontalOffset(), -60);
    // A cover gone takes its room with it; no value makes a negative room.
    viewer->SetLeftInset(-5);
    ASSERT_TRUE(viewer->ChangeView(-100, std::nullopt, std::nullopt, true));
    EXPECT_DOUBLE_EQ(viewer->HorizontalOffset(), 0);
}

TEST_F(ScrollViewerTest, ZeroSizesKeepTheZoom)
{
    // With no content and no viewport there is nothing to divide by or scroll through. The zoom
    // must still be kept and the other values must be plain zeros, not NaN or infinity.
    content->setSize({0, 0});
    viewer->setSize({0, 0});
    ASSERT_TRUE(viewer->ChangeView(10, 10, 2.0f, true));
    // The factor multiplies the present zoom: 2.0 * 1.5 = 3.0.
    viewer->zoomAt(1.5, 0, 0, false);
    EXPECT_DOUBLE_EQ(viewer->ZoomFactor(), 3.0);
    for (double value : {viewer->HorizontalOffset(), viewer->VerticalOffset(), viewer->ExtentWidth(),
                         viewer->ExtentHeight(), viewer->ScrollableWidth(), viewer->ScrollableHeight()})
        EXPECT_TRUE(std::isfinite(value) && value == 0);
}

TEST_F(ScrollViewerTest, AnimatedChangeReportsIntermediateThenFinal)
{
    ASSERT_TRUE(viewer->ChangeView(std::nullopt, 300, std::nullopt, false));
    // A false at the end of the list is the final report, so the wait lasts until the animation
    // has come to rest.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return !reports.empty() && !reports.back(); }));
    EXPECT_GE(reports.size(), 2u);
    EXPECT_TRUE(reports.front());
    EXPECT_EQ(std::count(reports.begin(), reports.end(), false), 1);
    EXPECT_DOUBLE_EQ(viewer->VerticalOffset(), 300);
}

TEST_F(ScrollViewerTest, ChangeViewAsyncAnswersAtOnceWhenNothingMoves)
{
    // The view already stands at 0, 0. The answer is false and no report is made, so a caller
    // waiting for a change is not left hanging.
    EXPECT_FALSE(WaitFor(UIFrameworkExtensions::ChangeViewAsync(viewer, 0, 0, std::nullopt)));
    EXPECT_TRUE(reports.empty());
    EXPECT_TRUE(WaitFor(UIFrameworkExtensions::ChangeViewAsync(viewer, std::nullopt, 120, std::nullopt, true)));
    // An offset without a value keeps its axis where it is: the vertical 120 from the call before
    // must survive this horizontal move.
    EXPECT_TRUE(WaitFor(UIFrameworkExtensions::ChangeViewAsync(viewer, 30, std::nullopt, std::nullopt)));
    EXPECT_DOUBLE_EQ(viewer->HorizontalOffset(), 30);
    EXPECT_DOUBLE_EQ(viewer->VerticalOffset(), 120);
}

TEST_F(ScrollViewerTest, WheelScrollsAndCtrlWheelZooms)
{
    Wheel({0, -120}, Qt::NoModifier);
    EXPECT_DOUBLE_EQ(viewer->VerticalOffset(), ScrollViewer::WheelStep);
    EXPECT_DOUBLE_EQ(viewer->ZoomFactor(), 1.0);
    ASSERT_FALSE(reports.empty());

    Wheel({0, 120}, Qt::ControlModifier);
    // One notch up with Ctrl held multiplies the zoom by the step once.
    EXPECT_NEAR(viewer->ZoomFactor(), ScrollViewer::WheelZoomStep, 1e-9);
    // The point under the wheel stays put: (48 + 100) / 1 * 1.1 - 100.
    EXPECT_NEAR(viewer->VerticalOffset(), 148 * 1.1 - 100, 1e-6);
}

TEST_F(ScrollViewerTest, WheelZoomStaysInRangeAndHonoursTheMode)
{
    viewer->SetMaxZoomFactor(1.05);
    Wheel({0, 120}, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(viewer->ZoomFactor(), 1.05);
    viewer->SetZoomMode(ScrollViewer::Mode::Disabled);
    // The limit is raised so that the disabled mode alone can be what holds the zoom at 1.05.
    viewer->SetMaxZoomFactor(5);
    Wheel({0, 120}, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(viewer->ZoomFactor(), 1.05);
}

TEST_F(ScrollViewerTest, PinchZooms)
{
    static QPointingDevice* device = QTest::createTouchDevice();
    // The fingers start 40 apart and end at x 20 and 180, 160 apart, which makes the full spread
    // 160 / 40 = 4.
    QTest::touchEvent(window.Window.get(), device).press(0, {80, 100}).press(1, {120, 100});
    for (int step = 1; step <= 15; ++step) {
        QTest::touchEvent(window.Window.get(), device).move(0, {80 - 4 * step, 100}).move(1, {120 + 4 * step, 100});
        // Handling each move before the next lets the pinch grow in steps instead of one jump.
        QuickWindow::ProcessEvents();
    }
    QTest::touchEvent(window.Window.get(), device).release(0, {20, 100}).release(1, {180, 100});
    QuickWindow::ProcessEvents();
    // The handler takes over after its drag threshold: the zoom grows by
    // less than the fingers' full spread (4.0), but clearly.
    EXPECT_GT(viewer->ZoomFactor(), 1.2);
    EXPECT_LE(viewer->ZoomFactor(), 4.0 + 1e-9);
    ASSERT_FALSE(reports.empty());
    EXPECT_FALSE(reports.back());
}

TEST_F(ScrollViewerTest, WithoutItsFlickableTheContentStillScrolls)
{
    QQmlComponent bare(&window.Engine);
    // A face without the part the viewer looks up by name.
    bare.setData("import QtQuick\nItem { property Item control }", QUrl("qrc:/bare.qml"));
    auto* plain = new ScrollViewer();
    // Set before the viewer enters the window, so this face is in place when the window's events
    // run.
    plain->SetTemplate(&bare);
    plain->setSize({100, 100});
    auto* inner = new QQuickItem();
    inner->setSize({100, 500});
    plain->SetContent(inner);
    plain->setParentItem(window.Root());
    QuickWindow::ProcessEvents();
    EXPECT_EQ(plain->GetTemplateChild("PART_Flickable"), nullptr);
    ASSERT_TRUE(plain->ChangeView(std::nullopt, 40, std::nullopt, true));
    EXPECT_EQ(inner->mapToItem(plain, QPointF(0, 0)), QPointF(0, -40));
    // It was made without a parent, so the test deletes it, while the component and the engine
    // still live.
    delete plain;
}

} // namespace

} // namespace scroll_viewer_test
