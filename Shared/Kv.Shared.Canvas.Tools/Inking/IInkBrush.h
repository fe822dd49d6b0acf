#pragma once

#include "Kv.Shared.Canvas.Tools/Inking/InkGeometry.h"

namespace Kestrova::Shared::Canvas::Tools::Inking {

// A nib: the outline piece of the first vertex, then per vertex the piece
// swept from the previous one. A vertex is the pen position with the nib
// radius at that sample.
class IInkBrush
{
public:
    virtual ~IInkBrush() = default;
    virtual InkGeometry Start(const Types::Geometry::Circle2D& vertex, float flatteningTolerance) = 0;
    virtual InkGeometry Apply(const Types::Geometry::Circle2D& vertex, float flatteningTolerance) = 0;
};

} // namespace Kestrova::Shared::Canvas::Tools::Inking
