#pragma once

#include "Kv.Shared.Types/Geometry/Circle2D.h"
#include "Kv.Shared.Types/Geometry/Polygon2D.h"
#include "Kv.Shared.Types/Geometry/Rectangle2D.h"

#include <QPainterPath>

#include <polyclipping/clipper.hpp>

namespace Kestrova::Shared::Canvas::Tools::Inking {

// A filled outline as polygons (nonzero rule) on a fixed grid of 1/1024
// unit, which is what the unions work on.
class InkGeometry
{
public:
    static constexpr double GridScale = 1024.0;

    InkGeometry() = default;

    // The circle as a polygon whose chords stay within tolerance of it.
    static InkGeometry Circle(const Types::Geometry::Circle2D& circle, double tolerance);
    static InkGeometry Polygon(const Types::Geometry::Polygon2D& polygon);
    // The nonzero union of both.
    static InkGeometry Union(const InkGeometry& a, const InkGeometry& b);
    // One union of all of them, cheaper than uniting them pairwise.
    static InkGeometry UnionAll(const std::vector<InkGeometry>& parts);

    bool IsEmpty() const { return _paths.empty(); }
    const ClipperLib::Paths& Paths() const { return _paths; }
    // Polygon count and, per polygon, its corners.
    size_t PolygonCount() const { return _paths.size(); }
    std::vector<Types::Geometry::Point2D> Corners(size_t polygon) const;
    Types::Geometry::Rectangle2D Bounds() const;
    QPainterPath ToPainterPath() const;
    bool Contains(Types::Geometry::Point2D point) const;

private:
    explicit InkGeometry(ClipperLib::Paths paths) : _paths(std::move(paths)) {}

    ClipperLib::Paths _paths;
};

} // namespace Kestrova::Shared::Canvas::Tools::Inking
