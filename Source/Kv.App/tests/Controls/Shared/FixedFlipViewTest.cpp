/*
 * Loads a three-page FixedFlipView from QML and checks that isFlipTouchInitiated stays false when
 * code changes the current index and turns true after a mouse drag. The order matters, as the flag
 * must still be false before the drag begins.
 */
#include "KvTesting/QuickWindow.h"

#include <QQmlComponent>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace fixed_flip_view_test {

namespace {

TEST(FixedFlipViewTest, OnlyADragMarksTheFlipAsTouched)
{
    Kestrova::Testing::QuickWindow window(300, 200);
    std::unique_ptr<QObject> view(window.Load(
        "import QtQuick\nimport \"qrc:/Kestrova/App/Controls/Shared\"\n"
        "FixedFlipView { width: 300; height: 200; model: 3\n"
        "  delegate: Rectangle { width: 300; height: 200; color: index % 2 ? \"teal\" : \"gray\" } }"));
    ASSERT_TRUE(view);
    auto* item = qobject_cast<QQuickItem*>(view.get());
    item->setProperty("currentIndex", 1);
    Kestrova::Testing::QuickWindow::ProcessEvents();
    EXPECT_EQ(item->property("currentIndex").toInt(), 1);
    EXPECT_FALSE(item->property("isFlipTouchInitiated").toBool()) << "a flip by code";

    QTest::mousePress(window.Window.get(), Qt::LeftButton, {}, {250, 100});
    // Ten moves of 20 units, 16 ms apart, carry the pointer from 250 to 60. One jump would look
    // less like a drag, which is recognised from moves while the button is held.
    for (int x = 240; x >= 60; x -= 20)
        QTest::mouseMove(window.Window.get(), {x, 100}, 16);
    QTest::mouseRelease(window.Window.get(), Qt::LeftButton, {}, {60, 100}, 16);
    EXPECT_TRUE(item->property("isFlipTouchInitiated").toBool()) << "a drag";
}

} // namespace

} // namespace fixed_flip_view_test
