/*
 * Turns one cloud annotation record into a page element with a z-order index and a bounding box.
 * Update recomputes the box from the record's kind, vertices, stroke thickness and matrix, then
 * calls OnUpdated so that a derived kind can rebuild what depends on the box. UpdateBounds runs
 * the first half alone. The box is stored and goes stale after a record change until one of the
 * two runs.
 */
#include "Kv.Cloud/Model/OnlineElement.h"

#include "Kv.DataModel/Cloud/Extensions/CloudEnumerationExtensions.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Document/Geometry/Graphics/FluffyCloud.h"
#include "Kv.Shared.Types/Geometry/Line2D.h"
#include "Kv.Shared.Types/Geometry/Polygon2D.h"

#include <cmath>
#include <limits>
#include <span>
#include <vector>

namespace Kestrova::Cloud::Model {

namespace {

namespace Geo = Shared::Types::Geometry;
using Enumerations::CloudAnnotationType;

// Throws on fewer than two vertices, so a malformed record fails here and not on an index out of
// range. Further vertices are ignored.
Geo::Rectangle2D SpanOfFirstTwo(const Data::AnnotationDto& record)
{
    if (record.Vertices.size() < 2)
        throw Shared::Diagnostics::ArgumentException(QStringLiteral("The record has too few vertices for its kind."),
                                                     QStringLiteral("annotation"));
    return {record.Vertices[0], record.Vertices[1]};
}

Geo::Rectangle2D BoundsOfMapped(const QList<Geo::Point2D>& points, const Geo::Matrix2D& matrix)
{
    // Collects the transformed points first, since the bounds are taken over one contiguous span.
    std::vector<Geo::Point2D> mapped;
    mapped.reserve(static_cast<std::size_t>(points.size()));
    for (const auto& point : points)
        mapped.push_back(point.Transform(matrix));
    return Geo::Rectangle2D::From(std::span<const Geo::Point2D>(mapped));
}

} // namespace

OnlineElement::OnlineElement(Data::AnnotationDto annotation, const std::shared_ptr<Shared::Document::IPage>& page)
    : _annotation(std::move(annotation)), _page(page)
{
}

std::int32_t OnlineElement::Index() const
{
    const float z = _annotation.ZOrder;
    // NaN and both infinities sort as 0.
    if (!std::isfinite(z))
        return 0;
    // Casting a float beyond the integer range is undefined.
    if (z >= 2147483647.0f)
        return std::numeric_limits<std::int32_t>::max();
    // Within the range the cast drops the fraction: 2.9 gives 2 and -2.9 gives -2.
    if (z <= -2147483648.0f)
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(z);
}

Shared::Document::Objects::DocumentObjectType OnlineElement::ObjectType() const
{
    return Shared::Document::Objects::DocumentObjectType::Unknown;
}

void OnlineElement::Update()
{
    UpdateBounds();
    OnUpdated();
}

void OnlineElement::UpdateBounds()
{
    const auto& record = _annotation;
    if (record.Vertices.isEmpty() && !record.InkVertices)
        return;
    const auto matrix = Matrix3x2DtoExtensions::ToMatrix2D(record.Matrix);
    const double thickness = record.StrokeThickness;
    switch (record.Type) {
    case CloudAnnotationType::Ellipse:
    case CloudAnnotationType::Rectangle:
    case CloudAnnotationType::RectangleArea:
    case CloudAnnotationType::Image:
    case CloudAnnotationType::Hyperlink:
        // The stroke is added before the matrix, so a scaling matrix scales the stroke margin too.
        _bounds = SpanOfFirstTwo(record).Inflate(thickness).Transform(matrix).Bounds();
        break;
    case CloudAnnotationType::Cloud: {
        using Shared::Document::Geometry::Graphics::FluffyCloud;
        const auto span = SpanOfFirstTwo(record);
        const Shared::Types::Numerics::UFloat strokeThickness(record.StrokeThickness);
        const auto radius = FluffyCloud::ComputeRadius(strokeThickness);
        const Geo::Polygon2D corners{Geo::Point2D(span.MinX(), span.MinY()), Geo::Point2D(span.MaxX(), span.MinY()),
                                     Geo::Point2D(span.MaxX(), span.MaxY()), Geo::Point2D(span.MinX(), span.MaxY())};
        _bounds = FluffyCloud::ComputeBounds(corners, radius, strokeThickness).Transform(matrix).Bounds();
        break;
    }
    case CloudAnnotationType::Line:
    case CloudAnnotationType::Length: {
        // Called only for its vertex check, which has to come before the two reads below; the
        // result is dropped.
        SpanOfFirstTwo(record);
        const Geo::Line2D line(record.Vertices[0], record.Vertices[1]);
        _bounds = Geo::Rectangle2D(line.Inflate(thickness).Transform(matrix));
        break;
    }
    case CloudAnnotationType::TextInsert:
        _bounds = SpanOfFirstTwo(record).Transform(matrix).Bounds();
        break;
    case CloudAnnotationType::Polygon:
    case CloudAnnotationType::PolyLine:
    case CloudAnnotationType::PolygonArea:
    case CloudAnnotationType::PolyLength:
        // Each point is mapped before the box is taken, which keeps the box tight under rotation.
        _bounds = BoundsOfMapped(record.Vertices, matrix);
        break;
    case CloudAnnotationType::Callout:
        // Here the box is taken first and then mapped. For points (0,0) and (10,10) turned by 45
        // degrees this gives a box about 14.1 wide, where mapping the points first would give
        // width 0.
        _bounds = BoundsOfMapped(record.Vertices, Geo::Matrix2D()).Transform(matrix).Bounds();
        break;
    case CloudAnnotationType::TextStrike:
    case CloudAnnotationType::TextSquiggly:
    case CloudAnnotationType::TextUnderline:
    case CloudAnnotationType::TextHighlight:
        // The record's own matrix is not applied to text markups.
        _bounds = BoundsOfMapped(record.Vertices, Geo::Matrix2D());
        break;
    default:
        // Ink and notes get theirs from the appearance build.
        break;
    }
}

} // namespace Kestrova::Cloud::Model
