#pragma once

namespace Kestrova::Shared::Types::Geometry {

// One coordinate of a uniform Catmull-Rom segment between p1 and p2.
class CatmullRomSpline {
public:
    CatmullRomSpline(double p0, double p1, double p2, double p3) : _p0(p0), _p1(p1), _p2(p2), _p3(p3) {}

    // p1 at t = 0, p2 at t = 1.
    double Interpolate(double t) const
    {
        return 0.5
            * (2 * _p1 + (_p2 - _p0) * t + (2 * _p0 - 5 * _p1 + 4 * _p2 - _p3) * t * t
               + (3 * _p1 - _p0 - 3 * _p2 + _p3) * t * t * t);
    }

private:
    double _p0;
    double _p1;
    double _p2;
    double _p3;
};

} // namespace Kestrova::Shared::Types::Geometry
