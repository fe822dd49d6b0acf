/*
 * Builds the stroke of a four-cornered nib: Start gives the nib's outline at the first vertex, and
 * Apply joins the new outline to the remembered one as a hexagon. The edges are straight, so the
 * flattening tolerance plays no part.
 */
#include "Kv.Shared.Canvas.Tools/Inking/QuadInkBrush.h"

#include <limits>

namespace Kestrova::Shared::Canvas::Tools::Inking {

using Types::Geometry::Circle2D;
using Types::Geometry::Point2D;
using Types::Geometry::Polygon2D;

QuadInkBrush::Quad QuadInkBrush::CreateQuad(const Circle2D& vertex) const
{
    // Half the radius to each side: radius 4 gives corners at ±2 before the transform, which is
    // applied around the origin so that a slant or scale does not depend on the pen position.
    const double h = static_cast<double>(vertex.Radius()) / 2.0;
    const Point2D c = vertex.Center();
    const Quad square{Point2D(-h, -h), Point2D(h, -h), Point2D(h, h), Point2D(-h, h)};
    Quad quad;
    for (size_t i = 0; i < 4; ++i)
        quad[i] = square[i].Transform(_brushTransform) + c;
    return quad;
}

InkGeometry QuadInkBrush::Start(const Circle2D& vertex, float)
{
    _lastQuad = CreateQuad(vertex);
    return InkGeometry::Polygon(Polygon2D(std::vector<Point2D>(_lastQuad.begin(), _lastQuad.end())));
}

InkGeometry QuadInkBrush::Apply(const Circle2D& vertex, float)
{
    const Quad quad = CreateQuad(vertex);
    const Polygon2D hexagon = MergeQuadrilaterals(quad, _lastQuad);
    _lastQuad = quad;
    return InkGeometry::Polygon(hexagon);
}

// Leaves out the facing corners, quadA[d] and the opposite one of quadB, and walks round the other
// six. With half-side 1, quadB at the origin and quadA at (10, 0), corners 0 and 3 tie and the
// first wins: d = 0, and the hexagon spans x from -1 to 11. Equal quads give back the whole quad
// with repeated corners.
Polygon2D QuadInkBrush::MergeQuadrilaterals(const Quad& quadA, const Quad& quadB)
{
    const Polygon2D a(std::vector<Point2D>(quadA.begin(), quadA.end()));
    int d = -1;
    double best = std::numeric_limits<double>::infinity();
    for (int i = 0; i < 4; ++i) {
        const Point2D opposite = quadB[(i + 2) % 4];
        const double dist = static_cast<double>((opposite - quadA[i]).Length());
        if (dist < best) {
            best = dist;
            d = i;
        }
        // When the quads overlap, a corner of quadB inside quadA settles the choice, whatever the
        // distances say.
        if (a.Contains(opposite)) {
            d = i;
            break;
        }
    }
    const int k = d + 1;
    const auto at = [](const Quad& q, int i) { return q[static_cast<size_t>(((i % 4) + 4) % 4)]; };
    return Polygon2D{at(quadA, k), at(quadA, k + 1), at(quadA, k + 2), at(quadB, k + 2), at(quadB, k + 3),
                     at(quadB, k + 4)};
}

} // namespace Kestrova::Shared::Canvas::Tools::Inking
