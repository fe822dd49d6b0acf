#pragma once

#include "Kv.Shared.Document/Geometry/Elements/ShapeBase2D.h"

#include "Kv.Shared.Types/Geometry/PathGeometry2D.h"

#include <memory>

namespace Kestrova::Shared::Document::Geometry::Elements {

class Path2D final : public ShapeBase2D<Path2D>
{
public:
    Path2D() = default;

    VectorElementType Type() const override { return VectorElementType::Path; }

    // The figures in the element's own coordinates.
    const std::shared_ptr<Types::Geometry::PathGeometry2D>& Data() const { return _data; }
    void SetData(std::shared_ptr<Types::Geometry::PathGeometry2D> value) { _data = std::move(value); }
    // The stroke is written as a path of its own, apart from the fill.
    bool SeparateBorder() const { return _separateBorder; }
    void SetSeparateBorder(bool value) { _separateBorder = value; }

    // A deep copy of the figures with the same style; SeparateBorder is
    // not copied.
    std::shared_ptr<Path2D> CloneTyped() const override;
    // The figures mapped by the matrix; Transform stays as it is.
    std::shared_ptr<Path2D> CloneTyped(const Types::Geometry::Matrix2D& matrix) const override;
    // Through the geometry service: the stroke outline's bounds when the
    // thickness is above 0, else the fill's, after Transform.
    Types::Geometry::Rectangle2D ComputeBounds() const override;

private:
    std::shared_ptr<Path2D> CopyStyle(std::shared_ptr<Types::Geometry::PathGeometry2D> data) const;

    std::shared_ptr<Types::Geometry::PathGeometry2D> _data;
    bool _separateBorder = false;
};

} // namespace Kestrova::Shared::Document::Geometry::Elements
