#pragma once

#include "Kv.Shared.Canvas.Tools/Inking/IInkBrush.h"
#include "Kv.Shared.Types/Geometry/Matrix2D.h"

#include <array>

namespace Kestrova::Shared::Canvas::Tools::Inking {

// A flat, slanted nib: the square around the vertex circle shaped by
// BrushTransform; each piece is the hexagon the nib sweeps from the last
// position to the new one.
class QuadInkBrush final : public IInkBrush
{
public:
    using Quad = std::array<Types::Geometry::Point2D, 4>;

    const Types::Geometry::Matrix2D& BrushTransform() const { return _brushTransform; }
    void SetBrushTransform(const Types::Geometry::Matrix2D& value) { _brushTransform = value; }

    InkGeometry Start(const Types::Geometry::Circle2D& vertex, float flatteningTolerance) override;
    InkGeometry Apply(const Types::Geometry::Circle2D& vertex, float flatteningTolerance) override;

    Quad CreateQuad(const Types::Geometry::Circle2D& vertex) const;
    static Types::Geometry::Polygon2D MergeQuadrilaterals(const Quad& quadA, const Quad& quadB);

private:
    Types::Geometry::Matrix2D _brushTransform;
    Quad _lastQuad{};
};

} // namespace Kestrova::Shared::Canvas::Tools::Inking
