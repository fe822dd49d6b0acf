#pragma once

#include "Kv.Shared.Types/Geometry/Matrix2D.h"

#include <memory>

namespace Kestrova::Shared::Types::Geometry {

// A geometry object that can copy itself, as it is or transformed.
template <typename T>
class Geometry2D {
public:
    virtual ~Geometry2D() = default;

    virtual std::shared_ptr<T> Clone() const = 0;
    // A copy with every coordinate transformed by the matrix.
    virtual std::shared_ptr<T> Clone(const Matrix2D& matrix) const = 0;

protected:
    Geometry2D() = default;
    Geometry2D(const Geometry2D&) = default;
    Geometry2D& operator=(const Geometry2D&) = default;
};

} // namespace Kestrova::Shared::Types::Geometry
