#pragma once

#include "Kv.Shared.Types/Geometry/Enumerations/Enums.h"
#include "Kv.Shared.Types/Geometry/Line2D.h"
#include "Kv.Shared.Types/Geometry/Matrix2D.h"
#include "Kv.Shared.Types/Geometry/Matrix3x2.h"
#include "Kv.Shared.Types/Geometry/Matrix4x4.h"
#include "Kv.Shared.Types/Geometry/Point2D.h"
#include "Kv.Shared.Types/Geometry/Polygon2D.h"
#include "Kv.Shared.Types/Geometry/Rectangle2D.h"

namespace Kestrova::Shared::Types::Geometry {

// Operations over several geometry types. Quadrants and corners share
// their numbers (Quadrant1 = TopRight ... Quadrant4 = BottomRight), and
// each corner operation is the quadrant operation on the same number;
// values outside 1 to 4 throw ArgumentOutOfRangeException naming "quadrant".
class GeometryExtensions
{
public:
    // Diagonally opposite.
    static Enumerations::Quadrant Opposite(Enumerations::Quadrant quadrant);
    static Enumerations::Corner Opposite(Enumerations::Corner corner);
    // Mirrored across the x axis.
    static Enumerations::Quadrant FlipY(Enumerations::Quadrant quadrant);
    static Enumerations::Corner FlipY(Enumerations::Corner corner);
    // (x, y) with the signs pointing outwards into that quadrant.
    static Point2D CreateOutwardOffset(Enumerations::Quadrant quadrant, double x, double y);
    static Point2D CreateOutwardOffset(Enumerations::Corner corner, double x, double y);

    // The point of the segment nearest to point.
    static Point2D ClosestPoint(const Line2D& line, Point2D point) noexcept;
    static Point2D Center(Point2D point1, Point2D point2) noexcept;
    // The centre of the bounding box, not the centroid.
    static Point2D GeometricCenter(const Polygon2D& polygon) noexcept;

    // Named points of a rectangle: a lower-case letter is that axis's
    // minimum, a capital its maximum, a missing axis its centre.
    static Point2D xy(const Rectangle2D& rectangle) noexcept;
    static Point2D xY(const Rectangle2D& rectangle) noexcept;
    static Point2D Xy(const Rectangle2D& rectangle) noexcept;
    static Point2D XY(const Rectangle2D& rectangle) noexcept;
    static Point2D x(const Rectangle2D& rectangle) noexcept;
    static Point2D X(const Rectangle2D& rectangle) noexcept;
    static Point2D y(const Rectangle2D& rectangle) noexcept;
    static Point2D Y(const Rectangle2D& rectangle) noexcept;

    // Radians.
    static double GetSkewX(const Matrix2D& matrix) noexcept;
    static double GetSkewY(const Matrix2D& matrix) noexcept;
    // A negative determinant.
    static bool GetIsFlipped(const Matrix2D& matrix) noexcept;
    // The lengths of the first two rows.
    static Point2D Scale(const Matrix2D& matrix) noexcept;
    // The direction the matrix gives the x axis, radians; ActualRotationY
    // adds half a turn when the matrix flips.
    static double ActualRotationX(const Matrix2D& matrix) noexcept;
    static double ActualRotationY(const Matrix2D& matrix) noexcept;
    // The translation left once scale and rotation about center are removed.
    static Point2D ActualTranslation(const Matrix2D& matrix, Point2D center) noexcept;

    // Maps source onto destination, (MinX, MinY) onto (MinX, MinY).
    static Matrix2D ProjectionMatrix(const Rectangle2D& source, const Rectangle2D& destination) noexcept;
    // Maps the source segment onto the destination: midpoint, direction and length.
    static Matrix2D ProjectionMatrix(const Line2D& source, const Line2D& destination);
    // The same axis scales, rotation and image of centre without the skew;
    // with deFlip also without a flip.
    static Matrix2D Deskew(const Matrix2D& matrix, Point2D centre, bool deFlip) noexcept;
    // A flipped matrix with the flip about center undone; others unchanged.
    static Matrix2D DeFlip(const Matrix2D& matrix, Point2D center) noexcept;

    static Matrix3x2 ToMatrix3x2(const Matrix2D& matrix) noexcept;
    static Matrix4x4 ToMatrix4x4(const Matrix2D& matrix) noexcept;
    // The 2-D part of a 3-D transform.
    static Matrix3x2 ToMatrix3x2(const Matrix4x4& matrix) noexcept;
};

} // namespace Kestrova::Shared::Types::Geometry
