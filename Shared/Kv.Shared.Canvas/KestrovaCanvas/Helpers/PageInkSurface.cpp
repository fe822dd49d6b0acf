#include "Kv.Shared.Canvas/KestrovaCanvas/Helpers/PageInkSurface.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointingDevice>

#include <algorithm>

namespace Kestrova::Shared::Canvas::KestrovaCanvas::Helpers {

using Canvas::Model::UI::Pointer::PointerType;

PageInkSurface::PageInkSurface(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAcceptedMouseButtons(Qt::NoButton);
    setAntialiasing(true);
}

void PageInkSurface::SetInputDeviceTypes(InkInputDeviceTypes value)
{
    _deviceTypes = value;
    setAcceptedMouseButtons(value == InkInputDeviceTypes::None ? Qt::NoButton : Qt::LeftButton);
    if (value == InkInputDeviceTypes::None && _active)
        Cancel();
}

void PageInkSurface::SetDefaultDrawingAttributes(const InkDrawingAttributes& value)
{
    _attributes = value;
}

void PageInkSurface::SetPageTransform(const QTransform& value)
{
    _pageTransform = value;
    Repaint();
}

bool PageInkSurface::Takes(InkInputDeviceTypes types, PointerType type)
{
    const auto bits = static_cast<std::uint32_t>(types);
    switch (type) {
    case PointerType::Pen: return bits & static_cast<std::uint32_t>(InkInputDeviceTypes::Pen);
    case PointerType::Touch: return bits & static_cast<std::uint32_t>(InkInputDeviceTypes::Touch);
    case PointerType::Mouse: return bits & static_cast<std::uint32_t>(InkInputDeviceTypes::Mouse);
    default: return false;
    }
}

bool PageInkSurface::Press(const PointerInput& input)
{
    if (_active || !Takes(_deviceTypes, input.Type))
        return false;
    _active = true;
    _pointerId = input.PointerId;
    _strokeAttributes = _attributes;
    StrokeStarted.Raise();
    WetStrokeArgs args{input.PointerId, {InkPoint{input.Point, static_cast<float>(input.Pressure)}}};
    WetStrokeStarting.Raise(args);
    _wet = std::move(args.NewInkPoints);
    Repaint();
    return true;
}

void PageInkSurface::Move(const std::vector<PointerInput>& inputs)
{
    if (!_active || inputs.empty())
        return;
    WetStrokeArgs args{_pointerId, {}};
    for (const auto& input : inputs)
        args.NewInkPoints.push_back(InkPoint{input.Point, static_cast<float>(input.Pressure)});
    WetStrokeContinuing.Raise(args);
    _wet.insert(_wet.end(), args.NewInkPoints.begin(), args.NewInkPoints.end());
    Repaint();
}

void PageInkSurface::Release(const PointerInput& input)
{
    if (!_active)
        return;
    WetStrokeArgs args{_pointerId, {InkPoint{input.Point, static_cast<float>(input.Pressure)}}};
    WetStrokeStopping.Raise(args);
    _wet.insert(_wet.end(), args.NewInkPoints.begin(), args.NewInkPoints.end());
    _active = false;
    WetStrokeArgs done{_pointerId, {}};
    WetStrokeCompleted.Raise(done);
    StrokeEnded.Raise();
    _collected.push_back(InkStrokeData{std::exchange(_wet, {}), _strokeAttributes});
    StrokesCollected.Raise();
    Repaint();
}

void PageInkSurface::Cancel()
{
    if (!_active)
        return;
    _active = false;
    _wet.clear();
    WetStrokeArgs args{_pointerId, {}};
    WetStrokeCanceled.Raise(args);
    StrokeCanceled.Raise();
    Repaint();
}

std::vector<InkStrokeData> PageInkSurface::BeginDry()
{
    std::vector<InkStrokeData> taken = std::exchange(_collected, {});
    _drying.insert(_drying.end(), taken.begin(), taken.end());
    return taken;
}

void PageInkSurface::EndDry()
{
    _drying.clear();
    Repaint();
}

void PageInkSurface::Repaint()
{
    if (window())
        update();
}

void PageInkSurface::DrawStroke(QPainter& painter, const std::vector<InkPoint>& points,
                                const InkDrawingAttributes& attributes)
{
    if (points.empty())
        return;
    QColor color = QColor::fromRgba(attributes.Color.Value());
    if (attributes.DrawAsHighlighter)
        color.setAlpha(std::min(color.alpha(), 128));
    const double width = std::max(0.1, attributes.Size.width());
    QPen pen(color, width, Qt::SolidLine, attributes.PenTip == InkPenTip::Rectangle ? Qt::SquareCap : Qt::RoundCap,
             Qt::RoundJoin);
    if (points.size() == 1) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.drawEllipse(QPointF(points[0].Position.X(), points[0].Position.Y()), width / 2, width / 2);
        return;
    }
    QPainterPath path(QPointF(points[0].Position.X(), points[0].Position.Y()));
    for (size_t i = 1; i < points.size(); ++i)
        path.lineTo(points[i].Position.X(), points[i].Position.Y());
    painter.setBrush(Qt::NoBrush);
    if (attributes.IgnorePressure || points.size() < 2) {
        painter.setPen(pen);
        painter.drawPath(path);
        return;
    }
    // Pressure widens each piece between 0.25 and 1 times the pen size.
    for (size_t i = 1; i < points.size(); ++i) {
        pen.setWidthF(width * std::clamp(0.25 + 0.75 * double(points[i].Pressure), 0.25, 1.0));
        painter.setPen(pen);
        painter.drawLine(QPointF(points[i - 1].Position.X(), points[i - 1].Position.Y()),
                         QPointF(points[i].Position.X(), points[i].Position.Y()));
    }
}

void PageInkSurface::paint(QPainter* painter)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setTransform(_pageTransform, true);
    for (const auto& stroke : _drying)
        DrawStroke(*painter, stroke.Points, stroke.Attributes);
    for (const auto& stroke : _collected)
        DrawStroke(*painter, stroke.Points, stroke.Attributes);
    DrawStroke(*painter, _wet, _strokeAttributes);
    painter->restore();
}

PageInkSurface::PointerInput PageInkSurface::FromEvent(const QMouseEvent& event) const
{
    PointerType type = PointerType::Mouse;
    if (const auto* device = event.pointingDevice()) {
        if (device->type() == QInputDevice::DeviceType::Stylus || device->type() == QInputDevice::DeviceType::Airbrush)
            type = PointerType::Pen;
        else if (device->type() == QInputDevice::DeviceType::TouchScreen)
            type = PointerType::Touch;
    }
    if (event.source() == Qt::MouseEventSynthesizedByQt && type == PointerType::Mouse)
        type = PointerType::Touch;
    const QPointF page = _pageTransform.inverted().map(event.position());
    const float pressure = event.points().isEmpty() ? 0.5f : static_cast<float>(event.points().front().pressure());
    return PointerInput(static_cast<std::uint32_t>(event.pointingDevice() ? event.pointingDevice()->uniqueId().numericId() : 1),
                        type, Types::Geometry::Point2D(page.x(), page.y()),
                        Types::Numerics::ProportionF(std::clamp(pressure, 0.0f, 1.0f)));
}

void PageInkSurface::mousePressEvent(QMouseEvent* event)
{
    event->setAccepted(Press(FromEvent(*event)));
}

void PageInkSurface::mouseMoveEvent(QMouseEvent* event)
{
    Move({FromEvent(*event)});
}

void PageInkSurface::mouseReleaseEvent(QMouseEvent* event)
{
    Release(FromEvent(*event));
}

void PageInkSurface::mouseUngrabEvent()
{
    Cancel();
}

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas::Helpers
