#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QQuickItem>

#include <functional>

namespace Kestrova::Behaviors {

// The drag of any pointer over an item: a DragHandler on it that may take
// the pointer over from inner controls (a button's press becomes a drag).
// Positions are scene units; the velocity is in units per second.
class PointerDragSource final : public QObject
{
    Q_OBJECT

public:
    struct Handlers
    {
        std::function<void()> Started;
        std::function<void(QPointF delta)> Moved;
        std::function<void(QPointF velocity)> Ended;
    };

    PointerDragSource(QQuickItem* item, Handlers handlers);
    ~PointerDragSource() override;

    QQuickItem* Item() const { return _item; }
    bool IsActive() const;
    // A disabled source ignores the presses that follow.
    void SetEnabled(bool value);

private Q_SLOTS:
    void OnActiveChanged();
    void OnTranslationChanged();

private:
    QPointF Translation() const;
    QPointF Velocity() const;

    QPointer<QQuickItem> _item;
    QPointer<QObject> _handler;
    Handlers _handlers;
    QPointF _last;
};

} // namespace Kestrova::Behaviors
