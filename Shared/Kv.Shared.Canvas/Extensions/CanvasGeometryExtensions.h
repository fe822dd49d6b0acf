#pragma once

#include "Kv.Shared.Types/Geometry/PathGeometry2D.h"

#include <QPainterPath>

#include <memory>

namespace Kestrova::Shared::Canvas::Extensions {

// Qt's painter paths back to the portable path.
class CanvasGeometryExtensions
{
public:
    // Lines and curves as they are, on the path's fill rule.
    static std::shared_ptr<Types::Geometry::PathGeometry2D> ToPortable(const QPainterPath& geometry);
};

} // namespace Kestrova::Shared::Canvas::Extensions
