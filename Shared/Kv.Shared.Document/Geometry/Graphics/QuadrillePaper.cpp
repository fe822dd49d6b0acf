/*
 * Draws graph paper as two grids over the same area, one fine and one coarse. CreateForPage fixes
 * spacing, rule widths and colour, and Draw calls CreateGrid twice with different steps and
 * widths.
 */
#include "Kv.Shared.Document/Geometry/Graphics/QuadrillePaper.h"

#include "Kv.Shared.Document/Geometry/Graphics/PaperTemplate.h"

namespace Kestrova::Shared::Document::Geometry::Graphics {

using namespace PaperTemplate;
using Types::Color::ColorComponents;
using Types::Geometry::Point2D;
using Types::Geometry::Rectangle2D;
using Types::Numerics::Length;
using Types::Numerics::UFloat;
using Elements::IVectorElement2D;

QuadrillePaper::QuadrillePaper(const Rectangle2D& bounds, Length spacing)
    : PaperTemplateBase(bounds)
    , _spacing(Points(spacing))
    , _majorCount(5)
    , _thicknessMinor(ThinRule)
    , _thicknessMajor(ThickRule)
    , _color(RuleBlue)
{
}

QuadrillePaper QuadrillePaper::CreateForPage(const Rectangle2D& bounds, Length spacing)
{
    return QuadrillePaper(bounds, spacing);
}

std::shared_ptr<IVectorElement2D> QuadrillePaper::CreateGrid(const Rectangle2D& bounds, double spacing,
                                                             UFloat thickness, ColorComponents color,
                                                             const Types::Geometry::Matrix2D& matrix)
{
    auto grid = StrokedPath(color, thickness, matrix);
    grid->Data()->SetFillRule(Types::Geometry::Enumerations::FillRule2D::Nonzero);
    // Without a usable step the path is returned with no figures, so callers still get an element.
    if (IsStep(spacing)) {
        grid->Data()->AddHorizontalLines(bounds, spacing);
        grid->Data()->AddVerticalLines(bounds, spacing);
    }
    return grid;
}

QList<std::shared_ptr<IVectorElement2D>> QuadrillePaper::Draw() const
{
    // The fine grid comes first so the coarse one lies over it. With 5 mm spacing and a major
    // count of 5, coarse lines stand 25 mm apart; a count of 0 leaves the coarse path empty.
    return {CreateGrid(_bounds, _spacing, _thicknessMinor, _color, _matrix),
            CreateGrid(_bounds, _majorCount * _spacing, _thicknessMajor, _color, _matrix)};
}

} // namespace Kestrova::Shared::Document::Geometry::Graphics
