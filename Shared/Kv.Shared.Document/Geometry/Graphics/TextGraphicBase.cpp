/*
 * Turns the quads of marked text into drawable paths: filled boxes, underlines, strikeouts or
 * outlined redaction previews. Each Draw gets an empty path from NewPath, adds one figure per quad
 * from RegionList, then sets the paint, so several regions still make one element. UpdateBounds
 * stores the box around the same regions in _bounds.
 */
#include "Kv.Shared.Document/Geometry/Graphics/TextGraphicBase.h"

#include "Kv.Shared.Document/Geometry/Elements/Path2D.h"

#include "Kv.Shared.Types/Geometry/PathFigure2D.h"
#include "Kv.Shared.Types/Geometry/Polygon2D.h"

namespace Kestrova::Shared::Document::Geometry::Graphics {

using Elements::IVectorElement2D;
using Elements::Path2D;
using Types::Geometry::Line2D;
using Types::Geometry::PathFigure2D;
using Types::Geometry::Point2D;
using Types::Geometry::Rectangle2D;
using Types::Geometry::TextQuad2D;

namespace {

Point2D Middle(Point2D a, Point2D b)
{
    return Point2D((a.X() + b.X()) / 2, (a.Y() + b.Y()) / 2);
}

// An empty total is replaced rather than merged, so the starting rectangle does not pull the
// result towards its own position.
Rectangle2D Unite(const Rectangle2D& total, const Rectangle2D& next)
{
    return total.IsEmpty() ? next : total.Union(next);
}

} // namespace

void TextGraphicBase::UpdateBounds()
{
    _bounds = ComputeBounds(RegionList());
}

Rectangle2D TextGraphicBase::ComputeBounds(const QList<TextQuad2D>& regions) const
{
    Rectangle2D bounds;
    for (const auto& quad : regions)
        bounds = Unite(bounds, quad.Bounds());
    return bounds;
}

std::shared_ptr<Path2D> TextGraphicBase::NewPath()
{
    auto path = std::make_shared<Path2D>();
    path->SetData(std::make_shared<Types::Geometry::PathGeometry2D>());
    return path;
}

QList<std::shared_ptr<IVectorElement2D>> TextHighlight::Draw() const
{
    auto path = NewPath();
    // Nonzero filling keeps overlapping quads of the same direction solid, where an even-odd rule
    // would leave a hole.
    path->Data()->SetFillRule(Types::Geometry::Enumerations::FillRule2D::Nonzero);
    for (const auto& quad : RegionList())
        path->Data()->Figures().push_back(PathFigure2D::CreateQuad(quad, true));
    path->SetFill(_color);
    path->SetBlendMode(_blendMode);
    return {path};
}

QList<std::shared_ptr<IVectorElement2D>> TextUnderline::Draw() const
{
    auto path = NewPath();
    for (const auto& quad : RegionList())
        path->Data()->Figures().push_back(PathFigure2D::CreateLine(Line2D(quad.Point1(), quad.Point2())));
    path->SetStrokeThickness(_thickness);
    path->SetStroke(_color);
    return {path};
}

// Measures the stroke instead of the quad, since half of the line's width falls outside the edge
// it follows.
Rectangle2D TextUnderline::ComputeBounds(const QList<TextQuad2D>& regions) const
{
    Rectangle2D bounds;
    for (const auto& quad : regions)
        bounds = Unite(bounds, Types::Geometry::Polygon2D::CreateFromLineStroke(quad.Point1(), quad.Point2(), _thickness).Bounds());
    return bounds;
}

// Joins the midpoints of the two sides, so the line follows slanted text. A quad (0,0), (100,0),
// (100,12), (0,12) is struck from (0,6) to (100,6).
QList<std::shared_ptr<IVectorElement2D>> TextStrikeout::Draw() const
{
    auto path = NewPath();
    for (const auto& quad : RegionList())
        path->Data()->Figures().push_back(PathFigure2D::CreateLine(
            Line2D(Middle(quad.Point1(), quad.Point4()), Middle(quad.Point2(), quad.Point3()))));
    path->SetStrokeThickness(_thickness);
    path->SetStroke(_color);
    return {path};
}

QList<std::shared_ptr<IVectorElement2D>> TextRedactionPreview::Draw() const
{
    auto path = NewPath();
    for (const auto& quad : RegionList())
        path->Data()->Figures().push_back(PathFigure2D::CreateQuad(quad, true));
    path->SetStrokeThickness(_thickness);
    // The colour's own alpha is replaced: the outline is opaque and the fill is 38/255, about 15
    // percent, so the text shows through.
    path->SetStroke(_color.WithAlpha(255));
    path->SetFill(_color.WithAlpha(38));
    path->SetDashedPattern(_dashStyle);
    return {path};
}

} // namespace Kestrova::Shared::Document::Geometry::Graphics
