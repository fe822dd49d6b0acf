/*
 * Builds the square ruled page by handing its stored bounds, spacing, thickness, color and matrix
 * to the grid builder of the quadrille paper.
 */
#include "Kv.Shared.Document/Geometry/Graphics/GraphPaper.h"

#include "Kv.Shared.Document/Geometry/Graphics/PaperTemplate.h"

#include "Kv.Shared.Document/Geometry/Graphics/QuadrillePaper.h"

namespace Kestrova::Shared::Document::Geometry::Graphics {

using namespace PaperTemplate;
using Types::Color::ColorComponents;
using Types::Geometry::Point2D;
using Types::Geometry::Rectangle2D;
using Types::Numerics::Length;
using Types::Numerics::UFloat;
using Elements::IVectorElement2D;

GraphPaper GraphPaper::CreateForPage(const Rectangle2D& bounds, Length spacing)
{
    // Only bounds and spacing vary per page; thickness, color and matrix keep the values the base
    // class gives them.
    return GraphPaper(bounds, spacing);
}

QList<std::shared_ptr<IVectorElement2D>> GraphPaper::Draw() const
{
    return {QuadrillePaper::CreateGrid(_bounds, _spacing, _thickness, _color, _matrix)};
}

} // namespace Kestrova::Shared::Document::Geometry::Graphics
