/*
 * Fills in the state that page templates share, with lengths converted to points.
 */
#include "Kv.Shared.Document/Geometry/Graphics/PaperTemplateBase.h"

#include "Kv.Shared.Document/Geometry/Graphics/PaperTemplate.h"

namespace Kestrova::Shared::Document::Geometry::Graphics {

// The flip is computed from the bounds once, here; SetBounds does not compute it again.
PaperTemplateBase::PaperTemplateBase(const Types::Geometry::Rectangle2D& bounds)
    : _bounds(bounds), _matrix(PaperTemplate::FlipMatrix(bounds))
{
}

RuledTemplateBase::RuledTemplateBase(const Types::Geometry::Rectangle2D& bounds, Types::Numerics::Length spacing)
    : PaperTemplateBase(bounds)
    , _spacing(PaperTemplate::Points(spacing))
    , _thickness(PaperTemplate::ThinRule)
    , _color(PaperTemplate::RuleBlue)
{
}

} // namespace Kestrova::Shared::Document::Geometry::Graphics
