#pragma once

#include "Kv.Shared.Canvas/Services/Snapping/SnapPoint.h"
#include "Kv.Shared.Types/Geometry/Matrix2D.h"

#include <algorithm>
#include <cmath>

namespace Kestrova::Shared::Canvas::Services::Snapping {

// An alignment guide to draw, in page coordinates unless transformed.
struct SnapLine
{
    double X1 = 0;
    double Y1 = 0;
    double X2 = 0;
    double Y2 = 0;
    SnapPointType LineType = SnapPointType::None;

    double Left() const { return std::min(X1, X2); }
    double Right() const { return std::max(X1, X2); }
    double Top() const { return std::min(Y1, Y2); }
    double Bottom() const { return std::max(Y1, Y2); }
    double Length() const { return std::hypot(X2 - X1, Y2 - Y1); }

    // Lengthened by amount, half at each end along the line. A line of no
    // length has no direction and comes back unchanged, where dividing by
    // its length would give not-a-number ends.
    SnapLine Inflate(double amount) const
    {
        const double length = Length();
        if (!(length > 0))
            return *this;
        const double dx = (X2 - X1) / length * amount * 0.5;
        const double dy = (Y2 - Y1) / length * amount * 0.5;
        return {X1 - dx, Y1 - dy, X2 + dx, Y2 + dy, LineType};
    }
    SnapLine Transform(const Types::Geometry::Matrix2D& m) const
    {
        return {X1 * m.M11() + Y1 * m.M21() + m.M31(), X1 * m.M12() + Y1 * m.M22() + m.M32(),
                X2 * m.M11() + Y2 * m.M21() + m.M31(), X2 * m.M12() + Y2 * m.M22() + m.M32(), LineType};
    }
    friend bool operator==(const SnapLine&, const SnapLine&) = default;
};

} // namespace Kestrova::Shared::Canvas::Services::Snapping
