#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>

#include <functional>

namespace Kestrova::Behaviors {

// The drag of any pointer over an item: a DragHandler on it that may take
// the pointer over from inner controls (a button's press becomes a drag).
// A pen is followed through its tablet events, which the handler would
// take on press: its press and a tap pass to the controls (a tap stays a
// click); only once it moves past the drag distance does the drag take it
// from them. Positions are scene units; the velocity is in units per second.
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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private Q_SLOTS:
    void OnActiveChanged();
    void OnTranslationChanged();
    void OnWindowChanged(QQuickWindow* window);

private:
    enum class PenState { Idle, Pressed, Dragging };

    bool OnPen(QEvent* event);
    void LetGoOfThePress(const class QTabletEvent& tablet);
    QPointF Translation() const;
    QPointF Velocity() const;

    QPointer<QQuickItem> _item;
    QPointer<QObject> _handler;
    Handlers _handlers;
    QPointF _last;
    QPointer<QQuickWindow> _window;
    bool _enabled = true;
    PenState _pen = PenState::Idle;
    QPointF _penLast;
    quint64 _penTime = 0;
    QPointF _penVelocity;
};

} // namespace Kestrova::Behaviors
