/*
 * Gives behavior tests a shown window, a QML scene inside it, a clock that moves only on request,
 * and helpers that send pen and keyboard input. A test calls Load, sends input, lets the event
 * loop run through Turns or moves the clock through Advance, and then reads properties of objects
 * it got from Find. The input helpers that end a gesture or a key press run the event loop before
 * they return, so their effects can be checked right away; Pen on its own does not.
 */
#pragma once

#include "Kv.App/Behaviors/BehaviorTypes.h"
#include "Kv.Shared.Types/Async/TimeSource.h"
#include "Kv.Shared.Types/Async/VirtualTimeSource.h"
#include "KvTesting/ImageArtifacts.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QPointingDevice>
#include <QQuickWindow>
#include <QTabletEvent>
#include <QTest>

#include <chrono>
#include <memory>

namespace behaviors_test_window {

// A real window offscreen holding one QML scene, virtual time installed.
class BehaviorsWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Kestrova::Behaviors::RegisterBehaviorTypes();
        // Installed before a scene exists, so that its behaviors find the virtual clock from the
        // start. The source that was current is kept for TearDown.
        _previous = Kestrova::Shared::Types::Async::TimeSource::SetCurrent(time);
        window = std::make_unique<QQuickWindow>();
        window->resize(400, 400);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        window->requestActivate();
        QCoreApplication::processEvents();
    }

    void TearDown() override
    {
        // The scene goes first, while its window and the virtual clock are still in place; the
        // former time source comes back last, so later tests do not inherit a clock that stands
        // still.
        root.reset();
        window.reset();
        Kestrova::Shared::Types::Async::TimeSource::SetCurrent(_previous);
    }

    // Creates the scene; it enters the window (loads) unless told not to.
    QQuickItem* Load(const QByteArray& body, bool show = true)
    {
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport QtQuick.Controls\nimport QtQml.Models\nimport Kestrova.Behaviors\nimport Kestrova.Behaviours\n"
                              + body,
                          QUrl());
        // The new scene is created before the old one is deleted, so a second Load in one test is
        // fine, but pointers found in the earlier scene dangle afterwards. A root that is not a
        // QQuickItem ends up as null.
        root.reset(qobject_cast<QQuickItem*>(component.create()));
        EXPECT_TRUE(root) << component.errorString().toStdString();
        if (root && show)
            Show();
        return root.get();
    }

    void Show()
    {
        root->setParentItem(window->contentItem());
        Turns(2);
    }

    template <typename T = QQuickItem>
    T* Find(const char* name) const
    {
        return root->findChild<T*>(QString::fromLatin1(name));
    }

    static void Turns(int count = 1)
    {
        for (int i = 0; i < count; ++i)
            QCoreApplication::processEvents();
    }

    // In steps of a millisecond, so that waits resumed through the event
    // loop schedule their next timers within the span.
    void Advance(std::chrono::milliseconds by)
    {
        // Example: a wait of 5 ms that starts another 5 ms wait when it resumes is through both
        // after Advance(10ms). One jump of 10 ms would start the second wait only at 10 and leave
        // it pending.
        for (auto step = std::chrono::milliseconds(0); step < by; ++step) {
            time->Advance(std::chrono::milliseconds(1));
            Turns(1);
        }
        Turns(2);
    }

    // The pen as Qt reports it: a tablet event, and where nobody took it
    // the mouse event Qt's application object makes of it.
    void Pen(QEvent::Type type, QPoint at)
    {
        static QPointingDevice pen(QStringLiteral("drag pen"), 7402, QInputDevice::DeviceType::Stylus,
                                   QPointingDevice::PointerType::Pen,
                                   QInputDevice::Capability::Position | QInputDevice::Capability::Pressure, 1, 3);
        const Qt::MouseButton button = type == QEvent::TabletMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons buttons = type == QEvent::TabletRelease ? Qt::NoButton : Qt::LeftButton;
        QTabletEvent tablet(type, &pen, at, window->mapToGlobal(at), type == QEvent::TabletRelease ? 0 : 0.5, 0, 0, 0,
                            0, 0, Qt::NoModifier, button, buttons);
        tablet.setTimestamp(penTime += 16);
        // Cleared first, so that an accepted event afterwards means that a receiver took it; only
        // an event left unaccepted goes on as a mouse event.
        tablet.setAccepted(false);
        QCoreApplication::sendEvent(window.get(), &tablet);
        if (tablet.isAccepted())
            return;
        const QEvent::Type mouseType = type == QEvent::TabletPress ? QEvent::MouseButtonPress
            : type == QEvent::TabletMove                            ? QEvent::MouseMove
                                                                    : QEvent::MouseButtonRelease;
        QMouseEvent mouse(mouseType, QPointF(at), QPointF(at), window->mapToGlobal(QPointF(at)), button, buttons,
                          Qt::NoModifier, &pen);
        QCoreApplication::sendEvent(window.get(), &mouse);
    }

    // Ten equal moves, with a turn of the event loop after each: a drag by 50 moves 5 at a time.
    // The tenth lands exactly on from + by, and the release happens there.
    void PenDrag(QPoint from, QPoint by)
    {
        Pen(QEvent::TabletPress, from);
        QPoint at = from;
        for (int i = 1; i <= 10; ++i) {
            at = from + by * i / 10;
            Pen(QEvent::TabletMove, at);
            Turns(1);
        }
        Pen(QEvent::TabletRelease, at);
        Turns(2);
    }

    void PenTap(QPoint at)
    {
        Pen(QEvent::TabletPress, at);
        Pen(QEvent::TabletRelease, at);
        Turns(2);
    }

    // Keys go to the window, which passes them to the item with active focus; a test has to focus
    // its control first.
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(static_cast<QWindow*>(window.get()), key, modifiers);
        Turns(2);
    }

    void Type(const char* text)
    {
        for (const char* c = text; *c; ++c)
            QTest::keyClick(static_cast<QWindow*>(window.get()), *c);
        Turns(2);
    }

    // Does nothing unless the build defines KV_TEST_ARTIFACTS, so no check may depend on the
    // image.
    void Screenshot(const char* name)
    {
#ifdef KV_TEST_ARTIFACTS
        Kestrova::Testing::KeepImage(window->grabWindow(), QStringLiteral(KV_TEST_ARTIFACTS),
                                     QString::fromLatin1(name) + QStringLiteral(".png"));
#endif
    }

    quint64 penTime = 1000;
    std::shared_ptr<Kestrova::Shared::Types::Async::VirtualTimeSource> time =
        std::make_shared<Kestrova::Shared::Types::Async::VirtualTimeSource>();
    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window;
    std::unique_ptr<QQuickItem> root;

private:
    std::shared_ptr<Kestrova::Shared::Types::Async::ITimeSource> _previous;
};

} // namespace behaviors_test_window
