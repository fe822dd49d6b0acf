/*
 * Builds a round stroke piece by piece: the first vertex gives a plain circle, and each later one
 * its circle united with the band between the outer tangents to the remembered previous circle, so
 * Start has to come before Apply.
 */
#include "Kv.Shared.Canvas.Tools/Inking/CircleInkBrush.h"

namespace Kestrova::Shared::Canvas::Tools::Inking {

using Types::Geometry::Circle2D;
using Types::Geometry::Polygon2D;

InkGeometry CircleInkBrush::Start(const Circle2D& vertex, float flatteningTolerance)
{
    _lastCircle = vertex;
    return InkGeometry::Circle(vertex, flatteningTolerance);
}

InkGeometry CircleInkBrush::Apply(const Circle2D& vertex, float flatteningTolerance)
{
    const auto tangents = vertex.FindOuterTangents(_lastCircle, Types::Numerics::UFloat(0.0f));
    _lastCircle = vertex;
    InkGeometry circle = InkGeometry::Circle(vertex, flatteningTolerance);
    // Outer tangents do not exist when one circle lies inside the other; the circle alone then
    // completes the stroke.
    if (!tangents)
        return circle;
    const auto& [first, second] = *tangents;
    const Polygon2D connector{first.Point1(), first.Point2(), second.Point2(), second.Point1()};
    return InkGeometry::Union(InkGeometry::Polygon(connector), circle);
}

} // namespace Kestrova::Shared::Canvas::Tools::Inking
