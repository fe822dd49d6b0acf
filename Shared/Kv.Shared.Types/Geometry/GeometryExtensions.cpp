/*
 * Supplies helpers for quadrants, corners, lines, rectangles and matrices. Corner versions convert
 * to Quadrant and reuse its switch, which relies on both enumerations sharing their numbers. The
 * matrix helpers read the first row (M11, M12) as the image of the x axis and the second (M21,
 * M22) as that of the y axis, with the translation in M31 and M32. Products read left to right,
 * the left factor acting first, so the order of factors matters in the projection and deskew code.
 */
#include "Kv.Shared.Types/Geometry/GeometryExtensions.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"

#include <cmath>
#include <numbers>

namespace Kestrova::Shared::Types::Geometry {

using Enumerations::Corner;
using Enumerations::Quadrant;

namespace {

// Reached for a value outside the four names, such as 0, which the enumeration's storage can still
// hold. Being noreturn, it lets the callers end without a return value after their switch.
[[noreturn]] void ThrowBadQuadrant(Quadrant quadrant)
{
    throw Diagnostics::ArgumentOutOfRangeException(QStringLiteral("quadrant"), QVariant(static_cast<int>(quadrant)),
                                                   QString());
}

// Checks nothing: an invalid corner passes through and is caught by the switch that receives it,
// reported as a quadrant.
Quadrant AsQuadrant(Corner corner) noexcept
{
    return static_cast<Quadrant>(static_cast<std::uint8_t>(corner));
}

Corner AsCorner(Quadrant quadrant) noexcept
{
    return static_cast<Corner>(static_cast<std::uint8_t>(quadrant));
}

} // namespace

// A half turn about the centre, so applying it twice gives back the start.
Quadrant GeometryExtensions::Opposite(Quadrant quadrant)
{
    switch (quadrant) {
    case Quadrant::Quadrant1:
        return Quadrant::Quadrant3;
    case Quadrant::Quadrant2:
        return Quadrant::Quadrant4;
    case Quadrant::Quadrant3:
        return Quadrant::Quadrant1;
    case Quadrant::Quadrant4:
        return Quadrant::Quadrant2;
    }
    ThrowBadQuadrant(quadrant);
}

Corner GeometryExtensions::Opposite(Corner corner)
{
    return AsCorner(Opposite(AsQuadrant(corner)));
}

// Mirrors top and bottom while left and right stay, so 1 pairs with 4 and 2 with 3.
Quadrant GeometryExtensions::FlipY(Quadrant quadrant)
{
    switch (quadrant) {
    case Quadrant::Quadrant1:
        return Quadrant::Quadrant4;
    case Quadrant::Quadrant2:
        return Quadrant::Quadrant3;
    case Quadrant::Quadrant3:
        return Quadrant::Quadrant2;
    case Quadrant::Quadrant4:
        return Quadrant::Quadrant1;
    }
    ThrowBadQuadrant(quadrant);
}

Corner GeometryExtensions::FlipY(Corner corner)
{
    return AsCorner(FlipY(AsQuadrant(corner)));
}

// Gives x and y the signs of the quadrant: (3, 5) in Quadrant2 becomes (-3, 5). The result points
// outward only for non-negative x and y.
Point2D GeometryExtensions::CreateOutwardOffset(Quadrant quadrant, double x, double y)
{
    switch (quadrant) {
    case Quadrant::Quadrant1:
        return {x, y};
    case Quadrant::Quadrant2:
        return {-x, y};
    case Quadrant::Quadrant3:
        return {-x, -y};
    case Quadrant::Quadrant4:
        return {x, -y};
    }
    ThrowBadQuadrant(quadrant);
}

Point2D GeometryExtensions::CreateOutwardOffset(Corner corner, double x, double y)
{
    return CreateOutwardOffset(AsQuadrant(corner), x, y);
}

Point2D GeometryExtensions::ClosestPoint(const Line2D& line, Point2D point) noexcept
{
    const Point2D a = line.Point1();
    const Point2D b = line.Point2();
    const Point2D d = b - a;
    // A line of zero length would divide by zero below.
    if (d.X() == 0 && d.Y() == 0)
        return a;
    // Position of the perpendicular foot along the line, 0 at Point1 and 1 at Point2. For (0, 0)
    // to (10, 0) and the point (3, 4) it is 30 / 100 = 0.3, giving (3, 0); values outside 0 to 1
    // clamp to an end point.
    const double t = ((point.Y() - a.Y()) * d.Y() + (point.X() - a.X()) * d.X()) / (d.Y() * d.Y() + d.X() * d.X());
    if (t < 0)
        return a;
    if (t > 1)
        return b;
    return {a.X() + t * d.X(), a.Y() + t * d.Y()};
}

Point2D GeometryExtensions::Center(Point2D point1, Point2D point2) noexcept
{
    return {(point1.X() + point2.X()) * 0.5, (point1.Y() + point2.Y()) * 0.5};
}

// The middle of the bounding box, not the centroid: the triangle (0, 0), (6, 0), (0, 6) gives (3,
// 3) rather than (2, 2).
Point2D GeometryExtensions::GeometricCenter(const Polygon2D& polygon) noexcept
{
    return polygon.Bounds().Center();
}

// In this family the case of the letter matters: lower case picks the minimum of that axis and
// upper case the maximum.
Point2D GeometryExtensions::xy(const Rectangle2D& r) noexcept
{
    return {r.MinX(), r.MinY()};
}

Point2D GeometryExtensions::xY(const Rectangle2D& r) noexcept
{
    return {r.MinX(), r.MaxY()};
}

Point2D GeometryExtensions::Xy(const Rectangle2D& r) noexcept
{
    return {r.MaxX(), r.MinY()};
}

Point2D GeometryExtensions::XY(const Rectangle2D& r) noexcept
{
    return {r.MaxX(), r.MaxY()};
}

// With a single letter the other coordinate comes from the centre, which gives the middle of an
// edge.
Point2D GeometryExtensions::x(const Rectangle2D& r) noexcept
{
    return {r.MinX(), r.Center().Y()};
}

Point2D GeometryExtensions::X(const Rectangle2D& r) noexcept
{
    return {r.MaxX(), r.Center().Y()};
}

Point2D GeometryExtensions::y(const Rectangle2D& r) noexcept
{
    return {r.Center().X(), r.MinY()};
}

Point2D GeometryExtensions::Y(const Rectangle2D& r) noexcept
{
    return {r.Center().X(), r.MaxY()};
}

// How far the image of the y axis has turned from its upright position, in radians. A pure
// rotation shows up here as well as in GetSkewY; only a difference between the two means the axes
// are no longer perpendicular. The result is not wrapped, so it can go down to -3/2 pi.
double GeometryExtensions::GetSkewX(const Matrix2D& m) noexcept
{
    return std::atan2(m.M22(), m.M21()) - 1.5707963267948966;
}

double GeometryExtensions::GetSkewY(const Matrix2D& m) noexcept
{
    return std::atan2(m.M12(), m.M11());
}

// A negative determinant means mirrored. Mirroring both axes gives a positive one, since that is
// just a half turn.
bool GeometryExtensions::GetIsFlipped(const Matrix2D& m) noexcept
{
    return m.M22() * m.M11() - m.M21() * m.M12() < 0;
}

// Lengths of the transformed unit axes, so signs are lost: a scale of (-2, 3) reads as (2, 3), and
// GetIsFlipped has to tell the mirror.
Point2D GeometryExtensions::Scale(const Matrix2D& m) noexcept
{
    return {std::sqrt(m.M11() * m.M11() + m.M12() * m.M12()), std::sqrt(m.M21() * m.M21() + m.M22() * m.M22())};
}

double GeometryExtensions::ActualRotationX(const Matrix2D& m) noexcept
{
    // Subtracting two transformed points cancels the translation and leaves the direction of the x
    // axis.
    const Point2D start = Point2D(0, 0).Transform(m);
    const Point2D end = Point2D(10, 0).Transform(m);
    return std::atan2(end.Y() - start.Y(), end.X() - start.X());
}

double GeometryExtensions::ActualRotationY(const Matrix2D& m) noexcept
{
    const double rotation = ActualRotationX(m);
    // A mirror points the y axis the opposite way, hence the half turn. The sum is not wrapped and
    // may exceed pi.
    return GetIsFlipped(m) ? rotation + std::numbers::pi : rotation;
}

namespace {

// The scale about a point, written out as every caller here needs it.
Matrix2D ScaleAbout(double scaleX, double scaleY, Point2D center) noexcept
{
    // The translation part keeps center fixed: scaling by 2 about x = 5 sends 5 to 10 - 5 = 5 and
    // 7 to 14 - 5 = 9.
    return {scaleX, 0, 0, scaleY, (1 - scaleX) * center.X(), (1 - scaleY) * center.Y(), TransformationMode::Scale};
}

} // namespace

Point2D GeometryExtensions::ActualTranslation(const Matrix2D& matrix, Point2D center) noexcept
{
    const Point2D scale = Scale(matrix);
    // Inverses go on the left because they cancel the factors that act first: the scale, then the
    // rotation, both about center. What remains holds the translation, which therefore depends on
    // the chosen center. Neither scale may be 0, as such a scale has no inverse.
    const Matrix2D unscaled = ScaleAbout(scale.X(), scale.Y(), center).Inverse() * matrix;
    const Numerics::Angle rotation = unscaled.Rotation();
    const Matrix2D rest = Matrix2D::CreateRotation(rotation, center).Inverse() * unscaled;
    return rest.Translation();
}

Matrix2D GeometryExtensions::ProjectionMatrix(const Rectangle2D& source, const Rectangle2D& destination) noexcept
{
    // The source needs a non-zero width and height. Mapping (0, 0)-(10, 10) to (20, 30)-(40, 50)
    // scales by 2 and then shifts by (20, 30), so (5, 5) lands on (30, 40).
    const double scaleX = destination.Width() / source.Width();
    const double scaleY = destination.Height() / source.Height();
    return ScaleAbout(scaleX, scaleY, source.BottomLeft())
           * Matrix2D::CreateTranslation(destination.MinX() - source.MinX(), destination.MinY() - source.MinY());
}

namespace {

Point2D MidPointOf(const Line2D& line) noexcept
{
    return {(line.Point2().X() + line.Point1().X()) * 0.5, (line.Point1().Y() + line.Point2().Y()) * 0.5};
}

} // namespace

Matrix2D GeometryExtensions::ProjectionMatrix(const Line2D& source, const Line2D& destination)
{
    // Scaling and turning happen about the source's middle, which keeps it in place until the last
    // factor carries it to the destination's middle. From (0, 0)-(2, 0) to (5, 0)-(5, 4) that is a
    // factor of 2, a quarter turn and a move from (1, 0) to (5, 2). The source must have a length.
    const Point2D to = destination.AsVector();
    const Point2D from = source.AsVector();
    const double turn = std::atan2(to.Y(), to.X()) - std::atan2(from.Y(), from.X());
    const double scale = static_cast<float>(destination.Length()) / static_cast<float>(source.Length());
    const Point2D middle = MidPointOf(source);
    return ScaleAbout(scale, scale, middle) * Matrix2D::CreateRotation(Numerics::Angle(turn), middle)
           * Matrix2D::CreateTranslation(MidPointOf(destination) - middle);
}

// Rebuilds the matrix from its axis lengths and the direction of its x axis, which drops the skew
// because the y axis is made perpendicular again.
Matrix2D GeometryExtensions::Deskew(const Matrix2D& matrix, Point2D centre, bool deFlip) noexcept
{
    // Scale loses the mirror, so it is put back here unless deFlip asks for a result without it.
    const Matrix2D flip = !deFlip && GetIsFlipped(matrix) ? Matrix2D::CreateFlipY(centre) : Matrix2D::Identity();
    const Point2D scale = Scale(matrix);
    const Matrix2D scaling = ScaleAbout(scale.X(), scale.Y(), Point2D());
    const Matrix2D rotation = Matrix2D::CreateRotation(Numerics::Angle(ActualRotationX(matrix)), Point2D());
    const Matrix2D linear = flip * scaling * rotation;
    // The linear part is built about the origin and moves centre; this shift brings it to where
    // the original matrix puts it.
    const Matrix2D translation = Matrix2D::CreateTranslation(centre.Transform(matrix) - centre.Transform(linear));
    return Matrix2D::Identity() * flip * scaling * rotation * translation;
}

Matrix2D GeometryExtensions::DeFlip(const Matrix2D& matrix, Point2D center) noexcept
{
    // As the left factor the mirror acts before matrix, so center is in untransformed coordinates.
    return GetIsFlipped(matrix) ? Matrix2D::CreateFlipY(center) * matrix : matrix;
}

Matrix3x2 GeometryExtensions::ToMatrix3x2(const Matrix2D& m) noexcept
{
    return {static_cast<float>(m.M11()), static_cast<float>(m.M12()), static_cast<float>(m.M21()),
            static_cast<float>(m.M22()), static_cast<float>(m.M31()), static_cast<float>(m.M32())};
}

Matrix4x4 GeometryExtensions::ToMatrix4x4(const Matrix2D& m) noexcept
{
    // The translation belongs in the fourth row here; entries not assigned keep their
    // default-constructed values.
    Matrix4x4 result;
    result.M11 = static_cast<float>(m.M11());
    result.M12 = static_cast<float>(m.M12());
    result.M21 = static_cast<float>(m.M21());
    result.M22 = static_cast<float>(m.M22());
    result.M41 = static_cast<float>(m.M31());
    result.M42 = static_cast<float>(m.M32());
    return result;
}

Matrix3x2 GeometryExtensions::ToMatrix3x2(const Matrix4x4& m) noexcept
{
    // Reverses ToMatrix4x4 by dropping the third row and column and the fourth column, so depth
    // and perspective are lost.
    return {m.M11, m.M12, m.M21, m.M22, m.M41, m.M42};
}

} // namespace Kestrova::Shared::Types::Geometry
