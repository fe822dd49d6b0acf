/*
 * Adds an optional size to the shared vector element style. The size is only stored and handed
 * back: nothing here computes it from the figures or scales them to it, and it is empty until one
 * is set.
 */
#pragma once

#include "Kv.Shared.Document/Geometry/Elements/VectorElementBase2D.h"

#include "Kv.Shared.Types/Geometry/Dimensions.h"

#include <optional>

namespace Kestrova::Shared::Document::Geometry::Elements {

template <typename T>
class ShapeBase2D : public VectorElementBase2D<T>
{
public:
    const std::optional<Types::Geometry::Dimensions>& Size() const { return _size; }
    void SetSize(std::optional<Types::Geometry::Dimensions> value) { _size = value; }

protected:
    ShapeBase2D() = default;
    ShapeBase2D(const ShapeBase2D&) = default;
    ShapeBase2D& operator=(const ShapeBase2D&) = default;

private:
    std::optional<Types::Geometry::Dimensions> _size;
};

} // namespace Kestrova::Shared::Document::Geometry::Elements
