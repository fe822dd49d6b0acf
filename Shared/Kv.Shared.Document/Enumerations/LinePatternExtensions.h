#pragma once

#include "Kv.Shared.Document/Enumerations/Enums.h"

#include "Kv.Shared.Types/Geometry/Line2D.h"
#include "Kv.Shared.Types/Geometry/PathFigure2D.h"

#include <memory>
#include <vector>

namespace Kestrova::Shared::Document::Enumerations {

// The figures of one placement of a line pattern.
class LinePatternExtensions
{
public:
    enum class MoveLineDirection { Left = 0, Right = 1 };
    enum class ShapePosition { Top = 0, Middle = 1, Bottom = 2 };

    // point1 is the previous placement (the line start for the first),
    // point2 the current one; the connector between them is left out when
    // only the shape is wanted.
    static std::vector<std::shared_ptr<Types::Geometry::PathFigure2D>> ToPathFigure2D(
        LinePattern style, const Types::Geometry::Line2D& line, Types::Geometry::Point2D point1,
        Types::Geometry::Point2D point2, double radius, double thickness, bool isCreateShapeOnly);
    // The pattern draws the line itself between its shapes.
    static bool IsExcludeMainLine(LinePattern style);
    static bool HasFilled(LinePattern style);
};

} // namespace Kestrova::Shared::Document::Enumerations
