#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include <functional>
#include <memory>

namespace Kestrova::Testing {

// A shown Qt Quick window on the software scene graph, for tests that put
// items into a real window.
class QuickWindow
{
public:
    explicit QuickWindow(int width = 400, int height = 300)
    {
        // Asked for only when the process's main has not: once a window has
        // set up the scene graph, a request is refused with a warning.
        static const bool software = [] {
            if (QQuickWindow::sceneGraphBackend() != QLatin1String("software"))
                QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
            return true;
        }();
        Q_UNUSED(software);
        Window = std::make_unique<QQuickWindow>();
        Window->resize(width, height);
        Window->show();
        ProcessEvents();
    }

    QQuickItem* Root() const { return Window->contentItem(); }

    // Creates a QML object from text under the window's root (items) or
    // unparented (others); null with the errors printed when it fails.
    QObject* Load(const QByteArray& qml)
    {
        QQmlComponent component(&Engine);
        component.setData(qml, QUrl(QStringLiteral("qrc:/test.qml")));
        QObject* object = component.create();
        if (!object) {
            qWarning("%s", qPrintable(component.errorString()));
            return nullptr;
        }
        if (auto* item = qobject_cast<QQuickItem*>(object)) {
            item->setParent(Root());
            item->setParentItem(Root());
        }
        return object;
    }

    // Gives the focus to a new item of its own under root.
    static QQuickItem* FocusElsewhere(QQuickItem* root)
    {
        auto* other = new QQuickItem(root);
        other->setParentItem(root);
        other->forceActiveFocus();
        return other;
    }

    static void ProcessEvents()
    {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    // Runs the event loop until done() holds or the time is up. The default
    // is generous: every test runs at once on a loaded machine. Called from
    // inside a queued call, a nested loop would not see what was queued
    // behind that call: it is sent first.
    static bool WaitUntil(const std::function<bool()>& done, int milliseconds = 20000)
    {
        QDeadlineTimer deadline(milliseconds);
        while (!done()) {
            if (deadline.hasExpired())
                return false;
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        return true;
    }

    // Runs the event loop until the window has drawn a frame after what was
    // queued so far. Positioners and layouts place their items only before a
    // frame, so until then a click at an item's place may land elsewhere.
    // False when no frame came in time. Serves any window, the app's too.
    static bool Settle(QQuickWindow& window, int milliseconds = 20000)
    {
        bool drawn = false;
        const auto connection = QObject::connect(&window, &QQuickWindow::frameSwapped, [&drawn] { drawn = true; });
        window.update();
        const bool settled = WaitUntil([&drawn] { return drawn; }, milliseconds);
        QObject::disconnect(connection);
        return settled;
    }
    bool Settle(int milliseconds = 20000) const { return Settle(*Window, milliseconds); }

    QQmlEngine Engine;
    std::unique_ptr<QQuickWindow> Window;
};

} // namespace Kestrova::Testing
