#pragma once

namespace Kestrova::Shared::Types::Geometry {

// A single-precision affine transform for rendering, row vectors as in
// Matrix2D: (x, y) maps to (x*M11 + y*M21 + M31, x*M12 + y*M22 + M32).
// QTransform(M11, M12, M21, M22, M31, M32) is the same mapping.
struct Matrix3x2
{
    float M11 = 1;
    float M12 = 0;
    float M21 = 0;
    float M22 = 1;
    float M31 = 0;
    float M32 = 0;

    friend bool operator==(const Matrix3x2&, const Matrix3x2&) = default;
};

} // namespace Kestrova::Shared::Types::Geometry
