/*
 * Tiles the page with flat-topped hexagon outlines collected in one stroked path. The constructor
 * keeps the radius as a plain number, and Draw walks rows and columns of centers from the origin,
 * adding one figure per center.
 */
#include "Kv.Shared.Document/Geometry/Graphics/HexagonGridPaper.h"

#include "Kv.Shared.Document/Geometry/Graphics/PaperTemplate.h"

#include "Kv.Shared.Types/Geometry/Polygon2D.h"

#include <numbers>

namespace Kestrova::Shared::Document::Geometry::Graphics {

using namespace PaperTemplate;
using Types::Color::ColorComponents;
using Types::Geometry::Point2D;
using Types::Geometry::Rectangle2D;
using Types::Numerics::Length;
using Types::Numerics::UFloat;
using Elements::IVectorElement2D;

HexagonGridPaper::HexagonGridPaper(Length radius, const Rectangle2D& bounds)     : PaperTemplateBase(bounds), _radius(Points(radius))
{
}

QList<std::shared_ptr<IVectorElement2D>> HexagonGridPaper::Draw() const
{
    auto grid = StrokedPath(ColorComponents::FromHex(QStringLiteral("#5EBDEB")), 1, _matrix);
    const double r = _radius;
    // Guards the loops: with a radius of 0 both steps are 0 and y0 would never advance.
    if (!IsStep(r))
        return {grid};
    const double a = 2 * std::numbers::pi / 6;
    // For r = 10 rows lie 17.32 apart, columns 15, and odd columns shift by 8.66, half a row, so
    // neighbors share edges.
    const double rowStep = 2 * r * std::sin(a);
    const double columnStep = (std::cos(a) + 1) * r;
    int row = 0;
    for (double y0 = 0; y0 < _bounds.MaxY(); y0 = ++row * rowStep) {
        int column = 0;
        // Runs r past the right edge because a hexagon's left tip lies at x - r.
        for (double x = 0; x < _bounds.MaxX() + r; x = ++column * columnStep) {
            const double offset = column % 2 == 0 ? 0 : std::sin(a) * r;
            std::vector<Point2D> vertices;
            for (int i = 0; i < 6; ++i)
                vertices.emplace_back(x + r * std::cos(i * a), y0 + offset + r * std::sin(i * a));
            auto figure = Types::Geometry::PathFigure2D::CreatePolygon(Types::Geometry::Polygon2D(vertices), false);
            figure->AppendLine(figure->StartPoint());
            grid->Data()->Figures().push_back(figure);
        }
    }
    return {grid};
}

} // namespace Kestrova::Shared::Document::Geometry::Graphics
