#pragma once

#include "Kv.Shared.Canvas/Services/Snapping/SnapLine.h"
#include "Kv.Shared.Canvas/Services/Snapping/SnapPoint.h"
#include "Kv.Shared.Types/Geometry/Line2D.h"
#include "Kv.Shared.Types/Geometry/Matrix2D.h"
#include "Kv.Shared.Types/Geometry/Point2D.h"
#include "Kv.Shared.Types/Geometry/Polygon2D.h"
#include "Kv.Shared.Types/Geometry/Rectangle2D.h"

#include <vector>

namespace Kestrova::Shared::Canvas::Services::Snapping {

class SnapExtensions
{
public:
    static SnapPoint ToSnapPoint(Types::Geometry::Point2D point, SnapPointType type);
    static Types::Geometry::Point2D ToPortable(const SnapPoint& point);
    static Types::Geometry::Line2D ToPortable(const SnapLine& line);
    // The four corners as the matrix places them, then the centre of their
    // bounds.
    static std::vector<SnapPoint> GetSnapPoints(const Types::Geometry::Rectangle2D& rectangle,
                                                const Types::Geometry::Matrix2D& matrix);
    // Every vertex, in order.
    static std::vector<SnapPoint> GetSnapPoints(const Types::Geometry::Polygon2D& polygon);
    // Start and end.
    static std::vector<SnapPoint> GetSnapPoints(const Types::Geometry::Line2D& line);
};

} // namespace Kestrova::Shared::Canvas::Services::Snapping
