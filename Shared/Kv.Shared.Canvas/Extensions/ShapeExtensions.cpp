/*
 * Draws a filled rectangle with a dashed border and makes dashes march by animating an object's
 * dash offset. Each animation step goes through the offset's setter, which schedules a repaint,
 * and painting builds its pen from the current fields. The pattern must be set before the
 * animation is applied, because its length is read once, at that moment.
 */
#include "Kv.Shared.Canvas/Extensions/ShapeExtensions.h"

#include <QEasingCurve>
#include <QPainter>
#include <QPen>
#include <QPropertyAnimation>

#include <numeric>

namespace Kestrova::Shared::Canvas::Extensions {

DashedRectangleItem::DashedRectangleItem(QQuickItem* parent) : QQuickPaintedItem(parent) {}

void DashedRectangleItem::SetDashOffset(qreal value)
{
    // An unchanged offset neither notifies nor repaints.
    if (value == _dashOffset)
        return;
    _dashOffset = value;
    emit dashOffsetChanged();
    update();
}

void DashedRectangleItem::SetDashPattern(QList<qreal> value)
{
    _dashPattern = std::move(value);
    update();
}

void DashedRectangleItem::paint(QPainter* painter)
{
    // The pen straddles the line it draws, so a thickness of 2 needs an inset of 1 per side to
    // stay inside the item.
    const QRectF bounds = boundingRect().adjusted(_strokeThickness / 2, _strokeThickness / 2, -_strokeThickness / 2,
                                                  -_strokeThickness / 2);
    QPen pen(_stroke, _strokeThickness, Qt::CustomDashLine, Qt::SquareCap, Qt::RoundJoin);
    if (!_dashPattern.isEmpty()) {
        pen.setDashPattern(_dashPattern);
        pen.setDashOffset(_dashOffset);
    } else {
        pen.setStyle(Qt::SolidLine);
    }
    painter->setPen(pen);
    painter->setBrush(_fill);
    painter->drawRect(bounds);
}

void ShapeExtensions::ApplyMarchingAntsAnimation(QObject* shape, std::chrono::milliseconds duration)
{
    if (!shape)
        return;
    const auto pattern = shape->property("dashPattern").value<QList<qreal>>();
    const qreal period = std::accumulate(pattern.begin(), pattern.end(), qreal(0));
    auto* animation = new QPropertyAnimation(shape, "dashOffset", shape);
    animation->setStartValue(qreal(0));
    // For {1, 2} the offset runs from 0 to -3, where the dashes look as they did at 0, so the loop
    // restarts without a jump.
    animation->setEndValue(-period);
    animation->setDuration(static_cast<int>(duration.count()));
    animation->setEasingCurve(QEasingCurve::Linear);
    animation->setLoopCount(-1);
    animation->start(QAbstractAnimation::KeepWhenStopped);
}

DashedRectangleItem* ShapeExtensions::CreateCutOutline(const Types::Geometry::Rectangle2D& outline)
{
    auto* shape = new DashedRectangleItem();
    const bool valid = outline.IsValid();
    // Only the size is taken from outline; placing and parenting the item is left to the caller.
    shape->setSize(QSizeF(valid ? static_cast<double>(outline.Width()) : 0.0, valid ? static_cast<double>(outline.Height()) : 0.0));
    shape->setOpacity(0.5);
    shape->SetDashPattern({1.0, 2.0});
    ApplyMarchingAntsAnimation(shape, std::chrono::milliseconds(300));
    return shape;
}

} // namespace Kestrova::Shared::Canvas::Extensions
