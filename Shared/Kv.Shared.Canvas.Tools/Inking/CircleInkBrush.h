#pragma once

#include "Kv.Shared.Canvas.Tools/Inking/IInkBrush.h"

namespace Kestrova::Shared::Canvas::Tools::Inking {

// A round nib: circles joined along their outer tangents.
class CircleInkBrush final : public IInkBrush
{
public:
    InkGeometry Start(const Types::Geometry::Circle2D& vertex, float flatteningTolerance) override;
    InkGeometry Apply(const Types::Geometry::Circle2D& vertex, float flatteningTolerance) override;

private:
    Types::Geometry::Circle2D _lastCircle;
};

} // namespace Kestrova::Shared::Canvas::Tools::Inking
