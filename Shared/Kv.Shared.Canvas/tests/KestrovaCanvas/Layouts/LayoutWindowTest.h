#pragma once

#include "KvTesting/AsyncTestSupport.h"
#include "KvTesting/QuickWindow.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <chrono>
#include <tuple>
#include <utility>

namespace Kestrova::Shared::Canvas::KestrovaCanvas::Testing {

// One touch screen for every test of the run.
inline QPointingDevice* TouchScreen()
{
    static QPointingDevice* const device = QTest::createTouchDevice();
    return device;
}

// Two fingers moving apart or together across a point of the window.
inline void Pinch(QWindow* window, QPointingDevice* touch, QPoint centre, int fromGap, int toGap)
{
    const auto at = [centre](int gap) {
        return std::pair{centre - QPoint(gap / 2, 0), centre + QPoint(gap / 2, 0)};
    };
    auto [a, b] = at(fromGap);
    QTest::touchEvent(window, touch).press(0, a).press(1, b);
    Kestrova::Testing::QuickWindow::ProcessEvents();
    for (int step = 1; step <= 10; ++step) {
        std::tie(a, b) = at(fromGap + (toGap - fromGap) * step / 10);
        QTest::touchEvent(window, touch).move(0, a).move(1, b);
        Kestrova::Testing::QuickWindow::ProcessEvents();
    }
    QTest::touchEvent(window, touch).release(0, a).release(1, b);
    Kestrova::Testing::QuickWindow::ProcessEvents();
}

// A layout in a real 400 x 300 window on a dark background; passes run in
// virtual time, the scroll animations on Qt's animation clock.
class LayoutWindowTest : public Types::Async::Testing::AsyncTest
{
protected:
    void SetUp() override
    {
        AsyncTest::SetUp();
        Window.Window->setColor(Qt::darkGray);
    }
    // Steps virtual time, letting resumed flows run between steps.
    void Run(std::chrono::milliseconds span)
    {
        for (auto t = std::chrono::milliseconds(0); t < span; t += std::chrono::milliseconds(1)) {
            Time->Advance(std::chrono::milliseconds(1));
            ProcessPosted();
        }
    }
    // Lets the animations end (scrolls, snaps, fades), then the passes
    // that follow them.
    void Settle()
    {
        Run(std::chrono::milliseconds(20));
        QDeadlineTimer animations(600);
        while (!animations.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        Run(std::chrono::milliseconds(600));
    }
    void Wheel(int delta, Qt::KeyboardModifiers modifiers)
    {
        const QPointF at(200, 150);
        QWheelEvent event(at, Window.Window->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(Window.Window.get(), &event);
        Settle();
    }
    void Pinch(int fromGap, int toGap)
    {
        Testing::Pinch(Window.Window.get(), Touch, QPoint(200, 150), fromGap, toGap);
        Settle();
    }
    // The window as shown, saved for a look after the run.
    QImage Grab(const QString& name)
    {
        const QImage grab = Window.Window->grabWindow();
        grab.save(QDir(QString::fromStdString(::testing::TempDir())).filePath(name));
        return grab;
    }

    Kestrova::Testing::QuickWindow Window{400, 300};
    QPointingDevice* Touch = TouchScreen();
};

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas::Testing
