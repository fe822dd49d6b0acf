#pragma once

#include "Kv.Shared.Types/Geometry/PathGeometry2D.h"

#include <QPainterPath>

#include <memory>

namespace Kestrova::Shared::Canvas::Services::Geometry {

// Between the model's path geometry and Qt's painter paths. Arcs become
// cubic Béziers; quadratic and cubic segments and lines stay as they are.
class PainterPathConversion
{
public:
    static QPainterPath ToPainterPath(const Types::Geometry::PathGeometry2D& geometry);
    static std::shared_ptr<Types::Geometry::PathGeometry2D> FromPainterPath(const QPainterPath& path);
};

} // namespace Kestrova::Shared::Canvas::Services::Geometry
