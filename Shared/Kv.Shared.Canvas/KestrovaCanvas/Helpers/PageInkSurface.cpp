/*
 * Takes pointer samples from mouse events or direct calls, turns them into ink strokes and keeps
 * those strokes drawn in cached images. Press, Move and Release pass new points through the
 * wet-stroke events, append what the handlers leave to _wet and draw just the added pieces. A
 * finished stroke moves from _wet to _collected, then through BeginDry to _drying, and EndDry
 * drops it from the picture. Pens draw into _picture and highlighters into _highlights, from which
 * ComposeHighlights derives the image that paint lays on top. Anything that removes ink or changes
 * the geometry goes through RedrawAll, which rebuilds the images from the stored points.
 */
#include "Kv.Shared.Canvas/KestrovaCanvas/Helpers/PageInkSurface.h"

#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/CanvasControl.h"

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
    if (value == InkInputDeviceTypes::None) {
        // Forgetting the hovering pointer lets its next hover raise PointerEntering again once a
        // device type is back on.
        _overPointerId.reset();
        if (_active)
            Cancel();
    }
}

void PageInkSurface::SetDefaultDrawingAttributes(const InkDrawingAttributes& value)
{
    _attributes = value;
}

void PageInkSurface::SetPageTransform(const QTransform& value)
{
    _pageTransform = value;
    // Strokes are stored in page units and the images in item pixels, so a new transform means
    // replaying every stroke.
    RedrawAll();
}

void PageInkSurface::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        RedrawAll();
}

bool PageInkSurface::EnsureImage()
{
    const QSize size(std::max(0, int(std::ceil(width()))), std::max(0, int(std::ceil(height()))));
    if (size.isEmpty())
        return false;
    // The three images are created together, so the size of one stands for all. New ones start
    // blank, and it is RedrawAll that puts the strokes back.
    if (_picture.size() != size) {
        for (QImage* image : {&_picture, &_highlights, &_highlightsShown}) {
            *image = QImage(size, QImage::Format_ARGB32_Premultiplied);
            image->fill(Qt::transparent);
        }
        _hasHighlights = false;
    }
    return true;
}

void PageInkSurface::SetBackdrop(BackdropPainter painter)
{
    _backdrop = std::move(painter);
    RedrawAll();
}

QRectF PageInkSurface::Draw(const std::vector<InkPoint>& points, const InkDrawingAttributes& attributes, size_t from)
{
    const bool highlight = attributes.DrawAsHighlighter;
    QPainter painter(highlight ? &_highlights : &_picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setTransform(_pageTransform);
    const QRectF touched = DrawStroke(painter, points, attributes, from, highlight && _backdrop);
    if (highlight && !points.empty())
        _hasHighlights = true;
    return touched;
}

void PageInkSurface::ComposeHighlights(const QRect& region)
{
    // The touched area may reach past the item's edge; clipping it keeps the scan line access
    // below inside the images.
    const QRect area = region.intersected(_highlights.rect());
    if (area.isEmpty())
        return;
    if (!_backdrop) {
        QPainter copy(&_highlightsShown);
        // Source replaces the old pixels. Blending would darken half-transparent ink each time the
        // same area is composed again.
        copy.setCompositionMode(QPainter::CompositionMode_Source);
        copy.drawImage(area.topLeft(), _highlights, area);
        return;
    }
    // The backdrop is other items' pixels: painted here, on the UI thread.
    QImage below(area.size(), QImage::Format_RGB32);
    below.fill(Qt::white);
    {
        QPainter painter(&below);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // The painter callback draws in item units while this image covers the area alone, so the
        // area's corner is moved to the origin.
        painter.translate(-area.x(), -area.y());
        _backdrop(painter);
    }
    for (int y = 0; y < area.height(); ++y) {
        // The highlight images span the whole item and need the area's offset; the backdrop image
        // starts at the area itself and does not.
        const auto* ink = reinterpret_cast<const QRgb*>(_highlights.constScanLine(area.y() + y)) + area.x();
        const auto* back = reinterpret_cast<const QRgb*>(below.constScanLine(y));
        auto* shown = reinterpret_cast<QRgb*>(_highlightsShown.scanLine(area.y() + y)) + area.x();
        for (int x = 0; x < area.width(); ++x)
            shown[x] = VisualLayerSystem::CanvasControl::Multiply(ink[x], back[x], false);
    }
}

void PageInkSurface::RedrawAll()
{
    if (!EnsureImage())
        return;
    _picture.fill(Qt::transparent);
    _highlights.fill(Qt::transparent);
    _highlightsShown.fill(Qt::transparent);
    _hasHighlights = false;
    // Oldest strokes come first, so that later ink lies on top just as it did when it was drawn
    // piece by piece.
    for (const auto& stroke : _drying)
        Draw(stroke.Points, stroke.Attributes);
    for (const auto& stroke : _collected)
        Draw(stroke.Points, stroke.Attributes);
    Draw(_wet, _strokeAttributes);
    if (_hasHighlights)
        ComposeHighlights(_highlights.rect());
    Repaint();
}

void PageInkSurface::DrawWet(size_t from)
{
    if (!EnsureImage() || _wet.empty())
        return;
    // The extra pixel on each side covers antialiased edges that spill over the computed bounds.
    const QRect touched = Draw(_wet, _strokeAttributes, from).toAlignedRect().adjusted(-1, -1, 1, 1);
    if (_strokeAttributes.DrawAsHighlighter)
        ComposeHighlights(touched);
    if (window())
        update(touched);
}

QImage PageInkSurface::Shown() const
{
    QImage shown = _picture;
    if (_hasHighlights && !shown.isNull()) {
        // Painting detaches this copy from _picture, which stays free of highlighter ink.
        QPainter painter(&shown);
        painter.drawImage(QPointF(0, 0), _highlightsShown);
    }
    return shown;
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

void PageInkSurface::Hover(const PointerInput& input, bool over)
{
    if (!over || !Takes(_deviceTypes, input.Type)) {
        // A leave counts just for the pointer recorded as being over the surface; one from another
        // pointer changes nothing.
        if (_overPointerId == input.PointerId)
            _overPointerId.reset();
        return;
    }
    if (_overPointerId == input.PointerId)
        return;
    _overPointerId = input.PointerId;
    PointerEntering.Raise();
}

bool PageInkSurface::Press(const PointerInput& input)
{
    if (_active || !Takes(_deviceTypes, input.Type))
        return false;
    Hover(input, true);
    _active = true;
    _pointerId = input.PointerId;
    // Fixed after Hover and before StrokeStarted: a PointerEntering handler can still choose this
    // stroke's attributes, while later changes to the defaults wait for the next stroke.
    _strokeAttributes = _attributes;
    StrokeStarted.Raise();
    WetStrokeArgs args{input.PointerId, {InkPoint{input.Point, static_cast<float>(input.Pressure)}}};
    WetStrokeStarting.Raise(args);
    // Handlers may have moved the point or removed it; with an empty list DrawWet does nothing.
    _wet = std::move(args.NewInkPoints);
    DrawWet(0);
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
    // The old size is the index of the first new point. With 3 points kept and 2 added, from is 3
    // and the pieces 2-3 and 3-4 are drawn.
    const size_t from = _wet.size();
    _wet.insert(_wet.end(), args.NewInkPoints.begin(), args.NewInkPoints.end());
    DrawWet(from);
}

void PageInkSurface::Release(const PointerInput& input)
{
    if (!_active)
        return;
    WetStrokeArgs args{_pointerId, {InkPoint{input.Point, static_cast<float>(input.Pressure)}}};
    WetStrokeStopping.Raise(args);
    const size_t from = _wet.size();
    _wet.insert(_wet.end(), args.NewInkPoints.begin(), args.NewInkPoints.end());
    DrawWet(from);
    // Cleared before the closing events, so a Cancel call from their handlers does nothing.
    // WetPoints still holds the whole stroke for them.
    _active = false;
    WetStrokeArgs done{_pointerId, {}};
    WetStrokeCompleted.Raise(done);
    StrokeEnded.Raise();
    // Stored before StrokesCollected is raised, so a handler that calls BeginDry there receives
    // this stroke too.
    _collected.push_back(InkStrokeData{std::exchange(_wet, {}), _strokeAttributes});
    // A finger is gone with its release; a pen may still hover.
    if (input.Type == PointerType::Touch)
        Hover(input, false);
    StrokesCollected.Raise();
}

void PageInkSurface::Cancel()
{
    if (!_active)
        return;
    _active = false;
    // The points go before the events, so cancel handlers find WetPoints empty. The pieces are
    // already in the picture, hence the full redraw at the end.
    _wet.clear();
    WetStrokeArgs args{_pointerId, {}};
    WetStrokeCanceled.Raise(args);
    StrokeCanceled.Raise();
    RedrawAll();
}

std::vector<InkStrokeData> PageInkSurface::BeginDry()
{
    std::vector<InkStrokeData> taken = std::exchange(_collected, {});
    // Batches add up: after two BeginDry calls, a single EndDry drops the strokes of both.
    _drying.insert(_drying.end(), taken.begin(), taken.end());
    return taken;
}

void PageInkSurface::EndDry()
{
    _drying.clear();
    RedrawAll();
}

void PageInkSurface::Clear()
{
    // Runs first so that a stroke in progress still raises its cancel events.
    Cancel();
    _collected.clear();
    _drying.clear();
    RedrawAll();
}

void PageInkSurface::Repaint()
{
    if (window())
        update();
}

QRectF PageInkSurface::DrawStroke(QPainter& painter, const std::vector<InkPoint>& points,
                                  const InkDrawingAttributes& attributes, size_t from, bool multiplied)
{
    if (points.empty() || from >= points.size())
        return {};
    // The colour's own alpha is overridden: ink is opaque unless the highlighter case below
    // changes it.
    QColor color = QColor::fromRgba(attributes.Color.Value() | 0xFF000000u);
    // Multiplied, a highlighter keeps its whole colour (the item's opacity
    // is its own); laid over the page, it shows at half alpha.
    if (attributes.DrawAsHighlighter && !multiplied)
        color.setAlpha(128);
    // The lower bound also avoids a pen of width zero, which Qt draws one pixel wide at any zoom.
    const double width = std::max(0.1, attributes.Size.width());
    QPen pen(color, width, Qt::SolidLine, attributes.PenTip == InkPenTip::Rectangle ? Qt::SquareCap : Qt::RoundCap,
             Qt::RoundJoin);
    const auto at = [&](size_t i) { return QPointF(points[i].Position.X(), points[i].Position.Y()); };
    QRectF touched;
    const auto touch = [&](QPointF a, QPointF b, double w) {
        // Padding by the full width, twice what a round cap needs, also holds the corners of
        // square caps on slanted pieces.
        const QRectF r = QRectF(a, b).normalized().adjusted(-w, -w, w, w);
        touched = touched.united(painter.transform().mapRect(r));
    };
    if (points.size() == 1) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.drawEllipse(at(0), width / 2, width / 2);
        touch(at(0), at(0), width);
        return touched;
    }
    painter.setBrush(Qt::NoBrush);
    // Pressure widens each piece between 0.25 and 1 times the pen size.
    for (size_t i = std::max<size_t>(from, 1); i < points.size(); ++i) {
        // The later point's pressure sets the width of its piece: size 4 at pressure 0.5 gives 4 *
        // 0.625 = 2.5.
        const double w = attributes.IgnorePressure
                             ? width
                             : width * std::clamp(0.25 + 0.75 * double(points[i].Pressure), 0.25, 1.0);
        pen.setWidthF(w);
        painter.setPen(pen);
        painter.drawLine(at(i - 1), at(i));
        touch(at(i - 1), at(i), w);
    }
    return touched;
}

void PageInkSurface::paint(QPainter* painter)
{
    // Just the finished images are drawn; no stroke is replayed and the backdrop is not called
    // here.
    if (!_picture.isNull())
        painter->drawImage(QPointF(0, 0), _picture);
    if (_hasHighlights && !_highlightsShown.isNull())
        painter->drawImage(QPointF(0, 0), _highlightsShown);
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
    // Qt turns unhandled touches into mouse events, so one it synthesized counts as a finger even
    // if the device does not say so.
    if (event.source() == Qt::MouseEventSynthesizedByQt && type == PointerType::Mouse)
        type = PointerType::Touch;
    // Event positions are item pixels; the inverse transform gives the page units in which strokes
    // are stored.
    const QPointF page = _pageTransform.inverted().map(event.position());
    const float pressure = event.points().isEmpty() ? 0.5f : static_cast<float>(event.points().front().pressure());
    return PointerInput(static_cast<std::uint32_t>(event.pointingDevice() ? event.pointingDevice()->uniqueId().numericId() : 1),
                        type, Types::Geometry::Point2D(page.x(), page.y()),
                        Types::Numerics::ProportionF(std::clamp(pressure, 0.0f, 1.0f)));
}

PageInkSurface::PointerInput PageInkSurface::InputAt(QPointF scenePosition, std::uint32_t pointerId, PointerType type,
                                                    float pressure) const
{
    const QPointF page = _pageTransform.inverted().map(mapFromScene(scenePosition));
    return PointerInput(pointerId, type, Types::Geometry::Point2D(page.x(), page.y()),
                        Types::Numerics::ProportionF(std::clamp(pressure, 0.0f, 1.0f)));
}

void PageInkSurface::mousePressEvent(QMouseEvent* event)
{
    const bool taken = Press(FromEvent(*event));
    // A refused press is left unaccepted, so Qt can offer it to the items underneath.
    event->setAccepted(taken);
    // A finger reaches us as a mouse Qt made of it: the scroll view above
    // must not take it over for a pan once it moves.
    setKeepMouseGrab(taken);
}

void PageInkSurface::mouseMoveEvent(QMouseEvent* event)
{
    Move({FromEvent(*event)});
}

void PageInkSurface::mouseReleaseEvent(QMouseEvent* event)
{
    setKeepMouseGrab(false);
    Release(FromEvent(*event));
}

void PageInkSurface::mouseUngrabEvent()
{
    setKeepMouseGrab(false);
    // Losing the grab in mid-stroke means no release will arrive, so the stroke is dropped. After
    // a normal release _active is already false and this does nothing.
    Cancel();
}

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas::Helpers
