/*
 * Draws a triangular grid as one path: vertical lines first, then up to one sloping line in each
 * direction per step of y along the left edge. The sloping lines are clipped to the bounds here,
 * using the tangent of the angle.
 */
#include "Kv.Shared.Document/Geometry/Graphics/IsometricGridPaper.h"

#include "Kv.Shared.Document/Geometry/Graphics/PaperTemplate.h"

namespace Kestrova::Shared::Document::Geometry::Graphics {

using namespace PaperTemplate;
using Types::Color::ColorComponents;
using Types::Geometry::Point2D;
using Types::Geometry::Rectangle2D;
using Types::Numerics::Length;
using Types::Numerics::UFloat;
using Elements::IVectorElement2D;

IsometricGridPaper IsometricGridPaper::CreateForPage(const Rectangle2D& bounds, Length spacing)
{
    return IsometricGridPaper(bounds, spacing);
}

QList<std::shared_ptr<IVectorElement2D>> IsometricGridPaper::Draw() const
{
    auto grid = StrokedPath(_color, _thickness, _matrix);
    const double s = _spacing;
    const double k = std::tan(_angle.Radians());
    // Lines of opposite slope meet every step / 2k across, which is s; at 30 degrees and s = 10
    // step is 11.55.
    const double step = 2 * k * s;
    // A flat angle or no spacing gives no step: the grid is left empty.
    if (!IsStep(s) || !IsStep(step) || !IsStep(k))
        return {grid};
    grid->Data()->AddVerticalLines(_bounds, s);
    const double minX = _bounds.MinX(), maxX = _bounds.MaxX(), minY = _bounds.MinY(), maxY = _bounds.MaxY();
    const double width = _bounds.IsValid() ? static_cast<double>(_bounds.Width()) : 0.0;
    const double h = k * width;
    // Starts before minY and runs to maxY + h, because lines whose left end is outside can still
    // cross the page; width 110 with s = 10 starts 5 steps early.
    for (double y = minY - std::floor(h / step) * step; y <= maxY + h; y += step) {
        if (y < maxY) {
            Point2D from(minX, y), to(maxX, y + h);
            if (y < minY)
                from = Point2D(minX + (minY - y) / k, minY);
            if (y + h > maxY)
                to = Point2D(maxX - (y + h - maxY) / k, maxY);
            AddLine(*grid, from.X(), from.Y(), to.X(), to.Y());
        }
        if (y > minY) {
            Point2D from(maxX, y - h), to(minX, y);
            if (y - h < minY)
                from = Point2D(maxX - (minY - y + h) / k, minY);
            if (y > maxY)
                to = Point2D(minX + (y - maxY) / k, maxY);
            AddLine(*grid, from.X(), from.Y(), to.X(), to.Y());
        }
        // When step is too small to change y in double precision, the loop would never end.
        if (y + step == y)
            break;
    }
    return {grid};
}

} // namespace Kestrova::Shared::Document::Geometry::Graphics
