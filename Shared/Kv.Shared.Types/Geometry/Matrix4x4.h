#pragma once

namespace Kestrova::Shared::Types::Geometry {

// A single-precision 3-D transform for rendering, row vectors: the
// translation is the fourth row.
struct Matrix4x4
{
    float M11 = 1, M12 = 0, M13 = 0, M14 = 0;
    float M21 = 0, M22 = 1, M23 = 0, M24 = 0;
    float M31 = 0, M32 = 0, M33 = 1, M34 = 0;
    float M41 = 0, M42 = 0, M43 = 0, M44 = 1;

    friend bool operator==(const Matrix4x4&, const Matrix4x4&) = default;
};

} // namespace Kestrova::Shared::Types::Geometry
