/*
 * Handles turned or right-to-left text by moving it into a frame where the text runs along +x and
 * rectangle logic is enough. AsRightFlowingRect builds that frame from IsLeftToRight and Rotation
 * and hands out its matrix. Union and CreateSpace work on rectangles there and return through the
 * inverse, while Contains and IntersectsWith bring their argument into the frame instead.
 */
#include "Kv.Shared.Types/Geometry/TextQuad2D.h"

#include <cmath>

namespace Kestrova::Shared::Types::Geometry {

// The sign of the cross product of base and height edge decides; a quad without area gives 0 and
// counts as left to right.
bool TextQuad2D::IsLeftToRight() const noexcept
{
    const Point2D a = _point2 - _point1;
    const Point2D b = _point4 - _point1;
    return b.Y() * a.X() - b.X() * a.Y() >= 0;
}

Numerics::Angle TextQuad2D::Rotation() const noexcept
{
    const Point2D a = _point2 - _point1;
    if (IsLeftToRight())
        return Numerics::Angle(std::atan2(a.Y(), a.X()));
    // Equals the angle of the base after mirroring in x, matching the flip in AsRightFlowingRect:
    // a base of (-10, 0) gives 0, not half a turn.
    return Numerics::Angle(-std::atan2(-a.Y(), -a.X()));
}

bool TextQuad2D::IsEmpty() const noexcept
{
    for (const Point2D point : {_point1, _point2, _point3, _point4}) {
        if (point.X() != 0 || point.Y() != 0)
            return false;
    }
    return true;
}

Rectangle2D TextQuad2D::AsRightFlowingRect(Matrix2D& matrix) const noexcept
{
    matrix = Matrix2D::Identity();
    const bool leftToRight = IsLeftToRight();
    const Numerics::Angle rotation = Rotation();
    if (rotation.Radians() == 0 && leftToRight)
        return Bounds();
    if (!leftToRight)
        matrix = matrix * Matrix2D::CreateFlipX();
    if (rotation.Radians() != 0)
        matrix = matrix * Matrix2D::CreateRotation(-rotation);
    return Transform(matrix).Bounds();
}

Rectangle2D TextQuad2D::AsRightFlowingRect() const noexcept
{
    Matrix2D matrix;
    return AsRightFlowingRect(matrix);
}

TextQuad2D TextQuad2D::Transform(const Matrix2D& matrix) const noexcept
{
    return {_point1.Transform(matrix), _point2.Transform(matrix), _point3.Transform(matrix), _point4.Transform(matrix)};
}

TextQuad2D TextQuad2D::Union(const TextQuad2D& other) const noexcept
{
    // Upright text, nearly all of it, needs no turn there and back: building
    // a page's text unites every glyph into its word.
    // (Rotation() is 0 exactly when the base runs along +x.)
    const Point2D base = _point2 - _point1;
    // A zero-length base passes only with +0 in x, since atan2 gives half a turn for -0.
    if (IsLeftToRight() && base.Y() == 0 && (base.X() > 0 || (base.X() == 0 && !std::signbit(base.X()))))
        return Bounds().Union(other).ToQuadrilateral();
    Matrix2D matrix;
    // The object expression fills matrix before the argument reads it; read earlier, it would not
    // yet hold this quad's frame.
    const Rectangle2D united = AsRightFlowingRect(matrix).Union(other.Transform(matrix));
    return united.ToQuadrilateral().Transform(matrix.Inverse());
}

TextQuad2D TextQuad2D::CreateSpace(const TextQuad2D& quad1, const TextQuad2D& quad2) noexcept
{
    Matrix2D matrix;
    const Rectangle2D first = quad1.AsRightFlowingRect(matrix);
    // Measured in quad2's own frame yet combined with quad1's coordinates, which is why both need
    // the same rotation and flow.
    const Rectangle2D second = quad2.AsRightFlowingRect();
    const double bottom = Numerics::FloatMin(first.MinY(), second.MinY());
    const double top = Numerics::FloatMax(first.MaxY(), second.MaxY());
    const TextQuad2D space({first.MaxX(), bottom}, {second.MinX(), bottom}, {second.MinX(), top},
                           {first.MaxX(), top});
    return space.Transform(matrix.Inverse());
}

bool TextQuad2D::Contains(Point2D point, double tolerance) const noexcept
{
    Matrix2D matrix;
    const Rectangle2D rectangle = AsRightFlowingRect(matrix);
    return rectangle.Contains(point.Transform(matrix), tolerance);
}

bool TextQuad2D::IntersectsWith(const Line2D& line, double tolerance) const noexcept
{
    Matrix2D matrix;
    const Rectangle2D rectangle = AsRightFlowingRect(matrix);
    return rectangle.IntersectsWith(line.Transform(matrix), tolerance);
}

bool TextQuad2D::IsSameFlow(const TextQuad2D& other, double tolerance) const noexcept
{
    return std::fabs(Rotation().Radians() - other.Rotation().Radians()) <= tolerance
           && IsLeftToRight() == other.IsLeftToRight();
}

bool TextQuad2D::IsOpposing(const Line2D& selectionLine, bool asSingular) const noexcept
{
    const Point2D text = _point2 - _point1;
    // Taken from the base itself, not from Rotation(), which gives the mirrored base's angle for
    // right-to-left text: here (-10, 0) has to count as half a turn.
    const Numerics::Angle alongText(-std::atan2(text.Y(), text.X()));
    const Point2D drag = selectionLine.AsVector().Rotate(alongText);
    using Enumerations::Quadrant;
    const Quadrant quadrant = drag.Quadrant();
    if (asSingular)
        return quadrant == Quadrant::Quadrant1 || quadrant == Quadrant::Quadrant4;
    return quadrant == Quadrant::Quadrant3 || quadrant == Quadrant::Quadrant4;
}

} // namespace Kestrova::Shared::Types::Geometry
