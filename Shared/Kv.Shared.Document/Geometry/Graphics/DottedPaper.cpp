/*
 * Fills the page with one path whose figures are small circles, laid out row by row from the top
 * margin. The isometric form keeps the rows but doubles the gap within a row and shifts odd rows
 * by half of it, so their dots sit between those of the row before.
 */
#include "Kv.Shared.Document/Geometry/Graphics/DottedPaper.h"

#include "Kv.Shared.Document/Geometry/Graphics/PaperTemplate.h"

#include "Kv.Shared.Types/Geometry/Ellipse2D.h"

namespace Kestrova::Shared::Document::Geometry::Graphics {

using namespace PaperTemplate;
using Types::Color::ColorComponents;
using Types::Geometry::Point2D;
using Types::Geometry::Rectangle2D;
using Types::Numerics::Length;
using Types::Numerics::UFloat;
using Elements::IVectorElement2D;

DottedPaper::DottedPaper(Length gap, bool isIsometric, const Rectangle2D& bounds)
    : PaperTemplateBase(bounds), _topMargin(Millimetres(1)), _leftMargin(Millimetres(1)),
      _dotHorizontalGap(isIsometric ? 2 * Points(gap) : Points(gap)), _rowGap(Points(gap)),
      _dotRadius(Millimetres(0.5)), _isIsometric(isIsometric)
{
}

QList<std::shared_ptr<IVectorElement2D>> DottedPaper::Draw() const
{
    auto dots = StrokedPath(Grey, 0, _matrix);
    dots->SetFill(Grey);
    // A step that does not advance would keep the loops from ending, so the path is returned
    // without dots.
    if (!IsStep(_rowGap) || !IsStep(_dotHorizontalGap))
        return {dots};
    const Types::Numerics::UDouble radius(_dotRadius);
    int row = 0;
    for (double y = _topMargin; y < _bounds.MaxY(); y = _topMargin + ++row * _rowGap) {
        // With a 5 mm isometric gap, even rows start at 1 mm and odd rows at 6 mm, both with dots
        // 10 mm apart.
        double x = _leftMargin + (_isIsometric && row % 2 == 1 ? _dotHorizontalGap / 2 : 0);
        for (; x < _bounds.MaxX(); x += _dotHorizontalGap) {
            dots->Data()->Figures().push_back(Types::Geometry::PathFigure2D::CreateEllipse(
                Types::Geometry::Ellipse2D(Point2D(x, y), Types::Geometry::Dimensions(radius, radius)), true));
        }
    }
    return {dots};
}

} // namespace Kestrova::Shared::Document::Geometry::Graphics
