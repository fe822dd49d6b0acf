/*
 * Sends mouse moves to a window and checks the positions a tracker publishes relative to a
 * container and to the root around it. The fixture builds the window and both items, and Move
 * delivers an event directly, so a test can compare the positions as soon as it returns.
 */
#include "Kv.App/Patterns/MouseTracker.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStringList>

#include <gtest/gtest.h>

namespace mouse_tracker_test {

using Kestrova::Patterns::MouseTracker;
using Kestrova::Shared::Diagnostics::ArgumentNullException;

namespace {

class MouseTrackerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The root sits at the window's origin, so a window position is also a root position. The
        // container lies at (10, 20) in the root, and its coordinates are smaller by that much.
        _root.setParentItem(_window.contentItem());
        _root.setSize(QSizeF(200, 200));
        _container.setParentItem(&_root);
        _container.setPosition(QPointF(10, 20));
        _container.setSize(QSizeF(50, 50));
    }

    void Move(QPointF position)
    {
        // One point serves as the local, scene and global position.
        QMouseEvent event(QEvent::MouseMove, position, position, position, Qt::NoButton, Qt::NoButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(&_window, &event);
    }

    QQuickWindow _window;
    QQuickItem _root;
    QQuickItem _container;
};

TEST_F(MouseTrackerTest, PublishesBothPositionsInOrder)
{
    MouseTracker tracker(&_root, &_container);
    QStringList changes;
    auto connection = tracker.PropertyChanged.Subscribe([&](const QString& name) { changes.append(name); });

    Move(QPointF(50, 60));
    // (50, 60) less the container's offset of (10, 20) gives (40, 40).
    EXPECT_EQ(tracker.ContainerCoordinate(), QPointF(40, 40));
    EXPECT_EQ(tracker.RootCoordinate(), QPointF(50, 60));
    EXPECT_EQ(changes, (QStringList{"ContainerCoordinate", "RootCoordinate"}));

    changes.clear();
    // A move to the same point changes neither position and must not notify.
    Move(QPointF(50, 60));
    EXPECT_TRUE(changes.isEmpty());
}

TEST_F(MouseTrackerTest, IgnoresMovesOutsideTheRoot)
{
    MouseTracker tracker(&_root, &_container);
    // The root is 200 by 200, so (300, 300) lies outside it and the position stays at its initial
    // (0, 0).
    Move(QPointF(300, 300));
    EXPECT_EQ(tracker.RootCoordinate(), QPointF(0, 0));
}

TEST_F(MouseTrackerTest, DisposeStopsTracking)
{
    MouseTracker tracker(&_root, &_container);
    Move(QPointF(15, 25));
    tracker.Dispose();
    tracker.Dispose();
    // Well inside the root, so it would have changed both positions had the tracker still been
    // listening.
    Move(QPointF(100, 100));
    EXPECT_EQ(tracker.ContainerCoordinate(), QPointF(5, 5));
    EXPECT_EQ(tracker.RootCoordinate(), QPointF(15, 25));
}

TEST_F(MouseTrackerTest, RequiresContainerAndRoot)
{
    try {
        // The constructor has to throw; if it returns, the next line records the failure.
        MouseTracker tracker(&_root, nullptr);
        ADD_FAILURE();
    } catch (const ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "container");
    }
    EXPECT_THROW(MouseTracker(nullptr, &_container), ArgumentNullException);
}

} // namespace

} // namespace mouse_tracker_test
