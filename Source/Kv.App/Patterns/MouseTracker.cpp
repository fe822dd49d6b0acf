/*
 * Turns pointer moves in root's window into two published positions. MoveFilter sits on the window
 * and hands the first point's scene position to OnPointerMoved, which drops moves outside root,
 * maps the rest and raises the properties that changed. The constructor installs the filter and
 * lets it follow root from window to window; Dispose takes it off again.
 */
#include "Kv.App/Patterns/MouseTracker.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include <QEvent>
#include <QPointerEvent>

namespace Kestrova::Patterns {

using Shared::Diagnostics::Guard;

// Owned by the tracker, which keeps the reference back to it valid.
class MouseTracker::MoveFilter final : public QObject
{
public:
    explicit MoveFilter(MouseTracker& tracker) : _tracker(tracker) {}

    // Moves the filter to another window; null just removes it. A window destroyed in the meantime
    // reads as null through the QPointer and is not touched.
    void Watch(QQuickWindow* window)
    {
        if (_window)
            _window->removeEventFilter(this);
        _window = window;
        if (_window)
            _window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The type is checked before the cast, since the three kinds let through arrive as pointer
        // events and others may not.
        switch (event->type()) {
        case QEvent::MouseMove:
        case QEvent::TabletMove:
        case QEvent::TouchUpdate:
            break;
        default:
            return false;
        }
        auto* pointerEvent = static_cast<QPointerEvent*>(event);
        // With several fingers down, the first point in the event is followed.
        if (watched == _window && pointerEvent->pointCount() > 0)
            _tracker.OnPointerMoved(pointerEvent->point(0).scenePosition());
        return false;
    }

private:
    MouseTracker& _tracker;
    QPointer<QQuickWindow> _window;
};

MouseTracker::MouseTracker(QQuickItem* root, QQuickItem* container)
{
    Guard::IsNotNull(container, "container");
    Guard::IsNotNull(root, "root");
    _root = root;
    _container = container;
    // The filter is also the context object of the connection below, so destroying it ends the
    // connection and the raw pointer captured there is not used afterwards.
    _filter = std::make_unique<MoveFilter>(*this);
    _filter->Watch(root->window());
    // Views may create the tracker before the root is shown in a window.
    QObject::connect(root, &QQuickItem::windowChanged, _filter.get(),
                     [filter = _filter.get()](QQuickWindow* window) { filter->Watch(window); });
}

MouseTracker::~MouseTracker()
{
    Dispose();
}

void MouseTracker::Dispose()
{
    // A second call, such as the destructor's after an explicit Dispose, ends here.
    if (!_filter)
        return;
    _filter->Watch(nullptr);
    _filter.reset();
}

void MouseTracker::OnPointerMoved(QPointF scenePosition)
{
    // contains expects root's own coordinates, so the scene position is mapped first. Either item
    // may have been destroyed since construction and then reads as null.
    if (!_root || !_container || !_root->contains(_root->mapFromScene(scenePosition)))
        return;
    // Both stored before either is announced: a listener of the container
    // position reads both, and must not see the previous move's root one.
    const QPointF container = _container->mapFromScene(scenePosition);
    // Compared separately, as one can change without the other: with an unscaled container at
    // (100, 50), scene (130, 70) maps to (30, 20). If container and pointer then both move right
    // by 10, the result is (30, 20) again and just RootCoordinate is raised.
    const bool containerChanged = container != _containerCoordinate;
    const bool rootChanged = scenePosition != _rootCoordinate;
    _containerCoordinate = container;
    _rootCoordinate = scenePosition;
    // Called from the window's event filter: nothing may escape to Qt.
    try {
        if (containerChanged)
            RaisePropertyChanged("ContainerCoordinate");
        if (rootChanged)
            RaisePropertyChanged("RootCoordinate");
    } catch (...) {
        Shared::Diagnostics::Logging::Logger::Write(std::current_exception(), true,
                                                    QStringLiteral("MouseTracker: a pointer listener failed"));
    }
}

} // namespace Kestrova::Patterns
