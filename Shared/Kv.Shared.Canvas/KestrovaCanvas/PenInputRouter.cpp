/*
 * Filters the tablet events of a Quick window and delivers them to a DocumentViewer as pen
 * samples. For finds or creates the window's router, whose constructor installs the filter;
 * eventFilter then passes press, move and release to Route. Route takes the viewer captured at the
 * press or, without one, the viewer found by a hit test. Captures are kept by pen id, so pens with
 * different ids can work in different viewers at once.
 */
#include "Kv.Shared.Canvas/KestrovaCanvas/PenInputRouter.h"

#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewer.h"

#include <QCoreApplication>
#include <QPointingDevice>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTabletEvent>

#include <algorithm>

namespace Kestrova::Shared::Canvas::KestrovaCanvas {

namespace {

// The topmost visible, enabled item under scenePosition that a pen tip
// (a left press) or touch would reach, children first: an area that takes
// only the right button, as a context menu's does, lets the pen through.
QQuickItem* TopmostAt(QQuickItem* item, QPointF scenePosition)
{
    // Cuts off the whole subtree, so children of a hidden or disabled item are not tried.
    if (!item->isVisible() || !item->isEnabled())
        return nullptr;
    auto children = item->childItems();
    // The stable sort keeps sibling order for equal z. Walked backwards, it yields the highest z
    // first and, among equals, the later sibling, which is painted on top.
    std::stable_sort(children.begin(), children.end(), [](QQuickItem* a, QQuickItem* b) { return a->z() < b->z(); });
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (auto* hit = TopmostAt(*it, scenePosition))
            return hit;
    }
    // Tested after the children, which may also reach beyond this item's bounds and still be hit.
    const QPointF local = item->mapFromScene(scenePosition);
    if (item->contains(local) && (item->acceptedMouseButtons().testFlag(Qt::LeftButton) || item->acceptTouchEvents()))
        return item;
    return nullptr;
}

// Events without a device share key 0, and with it one capture.
std::uint64_t KeyOf(const QTabletEvent& event)
{
    const auto* device = event.pointingDevice();
    return device ? static_cast<std::uint64_t>(device->uniqueId().numericId()) : 0U;
}

} // namespace

PenInputRouter::PenInputRouter(QQuickWindow* window) : QObject(window), _window(window)
{
    setObjectName(QStringLiteral("PenInputRouter"));
    window->installEventFilter(this);
}

PenInputRouter* PenInputRouter::For(QQuickWindow* window)
{
    if (!window)
        return nullptr;
    // An empty name matches any router, and the search stays with direct children because the
    // constructor makes the window the parent.
    if (auto* existing = window->findChild<PenInputRouter*>(QString(), Qt::FindDirectChildrenOnly))
        return existing;
    return new PenInputRouter(window);
}

void PenInputRouter::DisableEventCompression()
{
    QCoreApplication::setAttribute(Qt::AA_CompressHighFrequencyEvents, false);
    QCoreApplication::setAttribute(Qt::AA_CompressTabletEvents, false);
}

DocumentViewer* PenInputRouter::ViewerAt(QQuickWindow* window, QPointF scenePosition)
{
    if (!window || !window->contentItem())
        return nullptr;
    // Climbs from the hit item, so content inside a viewer leads to it, while an item lying over
    // the viewer but outside its tree yields null.
    for (QQuickItem* item = TopmostAt(window->contentItem(), scenePosition); item; item = item->parentItem()) {
        if (auto* viewer = qobject_cast<DocumentViewer*>(item))
            return viewer;
    }
    return nullptr;
}

bool PenInputRouter::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == _window) {
        switch (event->type()) {
        case QEvent::TabletPress:
        case QEvent::TabletMove:
        case QEvent::TabletRelease:
            return Route(static_cast<QTabletEvent*>(event));
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

bool PenInputRouter::Route(QTabletEvent* event)
{
    // The cast also fails while the window is being destroyed, once its QQuickWindow part is gone.
    auto* window = qobject_cast<QQuickWindow*>(_window.data());
    if (!window)
        return false;
    const auto key = KeyOf(*event);
    DocumentViewer* viewer = nullptr;
    // A viewer destroyed during the stroke leaves a null pointer here, and the hit test takes
    // over. Hovering moves have no capture and are hit-tested each time.
    if (auto it = _captures.find(key); it != _captures.end() && it->second)
        viewer = it->second;
    else
        viewer = ViewerAt(window, event->scenePosition());
    // After the lookup, so the release still reaches the capturing viewer, and before the null
    // check, so a dead entry is dropped too.
    if (event->type() == QEvent::TabletRelease)
        _captures.erase(key);
    if (!viewer)
        return false;
    if (event->type() == QEvent::TabletPress)
        _captures[key] = viewer;

    PointerSample sample;
    // Keeps the low 32 bits: key 0x100000005 becomes 5 + 1000 = 1005. Ids that differ only above
    // those bits therefore get the same pointer id.
    sample.PointerId = static_cast<std::uint32_t>(key & 0xFFFFFFFFU) + 1000U;
    sample.Type = PointerType::Pen;
    const QPointF local = viewer->mapFromScene(event->scenePosition());
    sample.Position = Types::Geometry::Point2D(local.x(), local.y());
    sample.ScenePosition = Types::Geometry::Point2D(event->scenePosition().x(), event->scenePosition().y());
    sample.Pressure = PointerSample::ClampPressure(event->pressure());
    sample.IsEraserEnd = event->pointerType() == QPointingDevice::PointerType::Eraser;
    // On release, buttons() no longer contains the button that went up, so it is added back for
    // the viewer to see what ended.
    Qt::MouseButtons buttons = event->buttons();
    if (event->type() == QEvent::TabletRelease)
        buttons |= event->button();
    // The barrel button travels as its own flag and is taken out of Buttons: left plus middle
    // becomes the flag and left alone.
    sample.IsBarrelButtonPressed = buttons.testFlag(_barrelButton);
    sample.Buttons = buttons & ~Qt::MouseButtons(_barrelButton);
    sample.Modifiers = event->modifiers();
    event->accept();
    viewer->HandlePenSample(event->type(), sample);
    return true;
}

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas
