#pragma once

namespace Kestrova::Cloud::Models {

// An affine matrix as the cloud service stores it.
struct Matrix3x2Dto
{
    double M11 = 1;
    double M12 = 0;
    double M21 = 0;
    double M22 = 1;
    double M31 = 0;
    double M32 = 0;

    friend bool operator==(const Matrix3x2Dto&, const Matrix3x2Dto&) = default;
};

} // namespace Kestrova::Cloud::Models
