#pragma once

#include "Kv.Shared.Canvas/Gestures/IPointerTarget.h"

#include <QQuickItem>

#include <optional>

class QMouseEvent;
class QTouchEvent;

namespace Kestrova::Shared::Canvas::Gestures {

// An item that gestures follow pointers on. A capture is an exclusive grab
// that ancestors such as the scroll viewer may not take over; an ungrab
// forced from outside reaches the gestures as a lost capture. Pen input
// arrives as mouse events of a stylus device.
class PointerTargetItem : public QQuickItem, public IPointerTarget
{
    Q_OBJECT

public:
    // The pointer numbers: the mouse and the pen each have one, every
    // touch point its own from TouchPointerBase on.
    static constexpr uint32_t MousePointerId = 1;
    static constexpr uint32_t PenPointerId = 2;
    static constexpr uint32_t TouchPointerBase = 100;

    explicit PointerTargetItem(QQuickItem* parent = nullptr);

    Types::Geometry::Point2D MapFromScene(Types::Geometry::Point2D scenePoint) const override;
    // Refused while the item is hidden or disabled.
    bool CapturePointer(uint32_t pointerId) override;
    void ReleasePointerCapture(uint32_t pointerId) override;
    void SetManipulationEnabled(bool enabled) override { _manipulationEnabled = enabled; }
    bool IsManipulationEnabled() const { return _manipulationEnabled; }
    bool IsBarrelButtonPressed() const override { return _barrelButtonPressed; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseUngrabEvent() override;
    void touchEvent(QTouchEvent* event) override;
    void touchUngrabEvent() override;

private:
    void DeliverMouse(QMouseEvent* event, Types::Framework::Event<PointerEventArgs&>& target);
    PointerEventArgs ArgsOf(uint32_t pointerId, PointerType type, const QEventPoint& point,
                            Qt::KeyboardModifiers modifiers) const;

    QPointerEvent* _delivering = nullptr;
    const QEventPoint* _deliveringPoint = nullptr;
    std::optional<uint32_t> _mouseCapture;
    std::optional<uint32_t> _touchCapture;
    // Where a captured pointer was last, for the lost-capture report.
    Types::Geometry::Point2D _lastMouse;
    Types::Geometry::Point2D _lastTouch;
    bool _releasing = false;
    bool _manipulationEnabled = true;
    bool _barrelButtonPressed = false;
};

} // namespace Kestrova::Shared::Canvas::Gestures
