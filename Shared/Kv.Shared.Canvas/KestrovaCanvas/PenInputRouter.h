#pragma once

#include <QObject>
#include <QPointer>

#include <cstdint>
#include <map>

class QQuickItem;
class QQuickWindow;
class QTabletEvent;

namespace Kestrova::Shared::Canvas::KestrovaCanvas {

class DocumentViewer;

// Qt Quick items get no tablet events, so one router per window reads them
// on the window, turns each into a pointer sample (pressure, eraser end,
// barrel and right buttons) and hands it to the viewer under the pen or to
// the one that holds the pen since its press. Events over a viewer are
// accepted, so Qt makes no mouse events of them; all others are left to Qt,
// so that toolbar buttons work with a pen.
class PenInputRouter final : public QObject
{
    Q_OBJECT

public:
    // The window's router, made on first use; it lives as long as the window.
    static PenInputRouter* For(QQuickWindow* window);

    // Every tablet sample must reach the router: Qt must not merge them.
    // Call before the application object exists.
    static void DisableEventCompression();

    // The pen button that selects and constrains; the middle button unless
    // set otherwise.
    Qt::MouseButton BarrelButton() const { return _barrelButton; }
    void SetBarrelButton(Qt::MouseButton value) { _barrelButton = value; }

    // The viewer under a scene point, if the topmost item there is one or
    // lies inside one.
    static DocumentViewer* ViewerAt(QQuickWindow* window, QPointF scenePosition);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit PenInputRouter(QQuickWindow* window);
    bool Route(QTabletEvent* event);

    // A plain QObject: the router outlives the window's own destructor.
    QPointer<QObject> _window;
    Qt::MouseButton _barrelButton = Qt::MiddleButton;
    std::map<std::uint64_t, QPointer<DocumentViewer>> _captures;
};

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas
