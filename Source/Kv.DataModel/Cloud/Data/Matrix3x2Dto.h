#pragma once

namespace Kestrova::Cloud::Data {

// An affine matrix as the cloud service stores it; M31 and M32 translate.
struct Matrix3x2Dto
{
    double M11 = 1;
    double M12 = 0;
    double M21 = 0;
    double M22 = 1;
    double M31 = 0;
    double M32 = 0;

    friend bool operator==(const Matrix3x2Dto&, const Matrix3x2Dto&) = default;

    template <typename V, typename Self>
    static void Members(V& v, Self& self)
    {
        v("m11", self.M11);
        v("m12", self.M12);
        v("m21", self.M21);
        v("m22", self.M22);
        v("m31", self.M31);
        v("m32", self.M32);
    }
};

} // namespace Kestrova::Cloud::Data
