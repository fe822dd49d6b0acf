#pragma once

#include "Kv.Shared.Foundation/NotifyBase2.h"
#include "Kv.Shared.Types/IDisposable.h"

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>

#include <memory>

namespace Kestrova::Patterns {

// Follows the pointer while it moves over root and publishes its last
// position relative to container and to the window's content. Root is only
// the event source. The moves are read by an event filter on root's window,
// so they are seen before any item takes them, and never consumed.
class MouseTracker final : public Shared::Foundation::NotifyBase2, public Shared::Types::IDisposable
{
public:
    MouseTracker(QQuickItem* root, QQuickItem* container);
    ~MouseTracker() override;

    QPointF ContainerCoordinate() const { return _containerCoordinate; }
    QPointF RootCoordinate() const { return _rootCoordinate; }

    void Dispose() override;

private:
    class MoveFilter;

    void OnPointerMoved(QPointF scenePosition);

    QPointer<QQuickItem> _root;
    QPointer<QQuickItem> _container;
    QPointF _containerCoordinate;
    QPointF _rootCoordinate;
    std::unique_ptr<MoveFilter> _filter;
};

} // namespace Kestrova::Patterns
