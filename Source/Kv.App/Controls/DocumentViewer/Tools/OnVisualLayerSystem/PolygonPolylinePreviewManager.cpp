/*
 * Collects vertices in one open figure and turns it on request into drawable elements plus the
 * rectangle they cover. The geometry is built on the same figure object, so points that come in
 * through AddPoint or Figure() are part of the next GetDrawables. That call pushes the hover point
 * onto the shared figure, measures and copies the whole, then pops it again, leaving the figure as
 * it was. A figure of straight lines also gets its pattern's marks, placed before the path in the
 * list.
 */
#include "Kv.App/Controls/DocumentViewer/Tools/OnVisualLayerSystem/PolygonPolylinePreviewManager.h"

#include "Kv.Shared.Canvas/Services/Geometry/PainterPathConversion.h"
#include "Kv.Shared.Document/Geometry/Elements/Path2D.h"
#include "Kv.Shared.Document/Geometry/Graphics/LineArrow.h"
#include "Kv.Shared.Types/Geometry/LineSegment2D.h"

#include <QPainterPathStroker>

#include <algorithm>

namespace Kestrova::Controls {

using Shared::Document::Enumerations::LinePattern;
using Shared::Document::Geometry::Elements::Path2D;
using Shared::Types::Geometry::LineSegment2D;
using Shared::Types::Geometry::PathFigure2D;
using Shared::Types::Geometry::PathGeometry2D;
using Shared::Types::Geometry::PathSegmentType;

// _geometry is initialized from _figure, which works because the class declares _figure first.
PolygonPolylinePreviewManager::PolygonPolylinePreviewManager(Point2D startPoint,
                                                             std::optional<QList<double>> dashedPattern,
                                                             LinePattern linePattern)
    : _figure(std::make_shared<PathFigure2D>(startPoint)), _geometry(std::make_shared<PathGeometry2D>(_figure)),
      _dashedPattern(std::move(dashedPattern)), _linePattern(linePattern)
{
    _figure->SetIsClosed(false);
    _figure->SetIsFilled(true);
}

void PolygonPolylinePreviewManager::AddPoint(Point2D point)
{
    _figure->Segments().push_back(std::make_shared<LineSegment2D>(point));
}

std::pair<QList<ElementPtr>, Shared::Types::Geometry::Rectangle2D>
PolygonPolylinePreviewManager::GetDrawables(std::optional<Point2D> previewPoint, float strokeWidth,
                                            Shared::Types::Color::ColorComponents strokeColor,
                                            Shared::Types::Color::ColorComponents fillColor)
{
    if (previewPoint)
        AddPoint(*previewPoint);
    // The stroke's outline (flat ends, mitred corners as the preview is
    // drawn), then the bounds of stroking that outline at the width once
    // more: a sharp corner's miter reaches well past half the width.
    const QPainterPath shape = Shared::Canvas::Services::Geometry::PainterPathConversion::ToPainterPath(*_geometry);
    QRectF box = shape.boundingRect();
    if (strokeWidth > 0) {
        QPainterPathStroker stroker;
        stroker.setWidth(strokeWidth);
        stroker.setCapStyle(Qt::FlatCap);
        stroker.setJoinStyle(Qt::MiterJoin);
        stroker.setMiterLimit(MiterLimit);
        // Example: a line from (0, 0) to (10, 0) at width 4 has an outline of 0..10 by -2..2;
        // stroking that outline again gives a box of -2..12 by -4..4.
        const QPainterPath outline = stroker.createStroke(shape);
        box = stroker.createStroke(outline).boundingRect();
    }
    // Taken before the pop below, while the hover point is still a segment; the point list further
    // down depends on the same order.
    auto copy = _geometry->Clone();
    // A null segment counts as not a line, so the loop below meets real segments only. With no
    // segments the test holds and points has just the start point.
    const bool allLines = std::all_of(_figure->Segments().begin(), _figure->Segments().end(), [](const auto& segment) {
        return segment && segment->Type() == PathSegmentType::Line;
    });
    QList<Point2D> points;
    if (allLines) {
        points.reserve(static_cast<qsizetype>(_figure->Segments().size()) + 1);
        points.append(_figure->StartPoint());
        for (const auto& segment : _figure->Segments())
            points.append(segment->Point());
    }
    if (previewPoint)
        _figure->Segments().pop_back();

    auto path = std::make_shared<Path2D>();
    path->SetData(std::move(copy));
    path->SetStrokeThickness(Shared::Types::Numerics::UFloat(std::max(0.0f, strokeWidth)));
    path->SetStroke(strokeColor);
    path->SetFill(fillColor);
    path->SetDashedPattern(_dashedPattern);
    path->SetBlendMode(Shared::Types::Geometry::Enumerations::BlendMode2D::Overlay);
    const Rectangle2D bounds(box.left(), box.top(), box.right(), box.bottom());
    // The marks are laid out from plain vertices, so a figure with any other kind of segment is
    // returned as the path alone.
    if (!allLines)
        return {{path}, bounds};

    QList<ElementPtr> elements;
    for (auto& mark : Shared::Document::Geometry::Graphics::LineArrow::CreateCustomPolyline(
             points, _linePattern, _dashedPattern, Shared::Types::Numerics::UFloat(std::max(0.0f, strokeWidth)),
             strokeColor))
        elements.append(std::move(mark));
    // For these four patterns the marks are the whole preview; for the others the path follows
    // them.
    switch (_linePattern) {
    case LinePattern::RectangleCenterOpen:
    case LinePattern::DiamondOpen:
    case LinePattern::CircleMiddleOpen:
    case LinePattern::CircleMiddleClosed:
        break;
    default:
        elements.append(path);
        break;
    }
    return {elements, bounds};
}

} // namespace Kestrova::Controls
