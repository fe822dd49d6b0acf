#include "Kv.App/Patterns/MouseTracker.h"

#include "Kv.Shared.Diagnostics/Guard.h"

#include <QEvent>
#include <QPointerEvent>

namespace Kestrova::Patterns {

using Shared::Diagnostics::Guard;

class MouseTracker::MoveFilter final : public QObject
{
public:
    explicit MoveFilter(MouseTracker& tracker) : _tracker(tracker) {}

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
        switch (event->type()) {
        case QEvent::MouseMove:
        case QEvent::TabletMove:
        case QEvent::TouchUpdate:
            break;
        default:
            return false;
        }
        auto* pointerEvent = static_cast<QPointerEvent*>(event);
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
    if (!_filter)
        return;
    _filter->Watch(nullptr);
    _filter.reset();
}

void MouseTracker::OnPointerMoved(QPointF scenePosition)
{
    if (!_root || !_container || !_root->contains(_root->mapFromScene(scenePosition)))
        return;
    // The root position first: a listener of the container position reads
    // both, and must not see the previous move's root position.
    SetRootCoordinate(scenePosition);
    SetContainerCoordinate(_container->mapFromScene(scenePosition));
}

} // namespace Kestrova::Patterns
