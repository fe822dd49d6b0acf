#pragma once

#include "Kv.Shared.Types/Geometry/Enumerations/Enums.h"
#include "Kv.Shared.Types/Geometry/Line2D.h"
#include "Kv.Shared.Types/Geometry/Point2D.h"
#include "Kv.Shared.Types/Numerics/Angle.h"
#include "Kv.Shared.Types/Numerics/Enums.h"
#include "Kv.Shared.Types/Numerics/FloatHash.h"
#include "Kv.Shared.Types/Numerics/FloatMinMax.h"
#include "Kv.Shared.Types/Numerics/TotalOrder.h"
#include "Kv.Shared.Types/Numerics/UDouble.h"

#include <QString>

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <vector>

namespace Kestrova::Shared::Types::Geometry {

class Matrix2D;
class Polygon2D;
class TextQuad2D;

// An axis-aligned rectangle in the y-up page frame, always normalised:
// MinX <= MaxX and MinY <= MaxY (operations that would invert it give the
// mirrored rectangle). Getters named Screen... read it as if y pointed down.
// Empty, (0, 0, 0, 0), stands for "no bounds" in Union.
class Rectangle2D
{
public:
    constexpr Rectangle2D() noexcept = default;
    Rectangle2D(double x1, double y1, double x2, double y2) noexcept
        : _minX(Numerics::FloatMin(x1, x2))
        , _minY(Numerics::FloatMin(y1, y2))
        , _maxX(Numerics::FloatMax(x1, x2))
        , _maxY(Numerics::FloatMax(y1, y2))
    {
    }
    Rectangle2D(Point2D point1, Point2D point2) noexcept : Rectangle2D(point1.X(), point1.Y(), point2.X(), point2.Y())
    {
    }
    explicit Rectangle2D(const Line2D& line) noexcept : Rectangle2D(line.Point1(), line.Point2()) {}
    Rectangle2D(Point2D center, double width, double height) noexcept
        : Rectangle2D(center.X() - width / 2, center.Y() - height / 2, center.X() + width / 2,
                      center.Y() + height / 2)
    {
    }

    static Rectangle2D From(double x, double y, Numerics::UDouble width, Numerics::UDouble height) noexcept;
    static Rectangle2D From(Point2D startPoint, Numerics::UDouble width, Numerics::UDouble height) noexcept;
    // The bounding box; (0, 0, 0, 0) for no points. Not-a-number coordinates
    // after the first point are ignored.
    static Rectangle2D From(std::span<const Point2D> points) noexcept;
    static Rectangle2D From(std::initializer_list<Point2D> points) noexcept;
    static Rectangle2D FromCenter(double centerX, double centerY, double width, double height) noexcept;
    static Rectangle2D FromCenter(Point2D centerPoint, double width, double height) noexcept;
    static Rectangle2D FromEllipse(double centerX, double centerY, double radiusX, double radiusY) noexcept;
    static Rectangle2D FromEllipse(double centerX, double centerY, double uniformRadius) noexcept;
    static Rectangle2D FromEllipse(Point2D center, double radiusX, double radiusY) noexcept;
    static Rectangle2D FromEllipse(Point2D center, double uniformRadius) noexcept;
    static Rectangle2D FromSquare(double x, double y, Numerics::UDouble size) noexcept;
    static Rectangle2D FromSquare(Point2D startPoint, Numerics::UDouble size) noexcept;
    // The rectangle of that size whose corner lies at cornerPoint.
    static Rectangle2D FromCorner(Enumerations::Corner corner, Point2D cornerPoint, Numerics::UDouble width,
                                  Numerics::UDouble height);
    static Rectangle2D FromUnion(std::span<const Rectangle2D> rectangles) noexcept;
    // Shrinks bounds around anchor until it overlaps no obstacle; Empty when
    // the anchor lies in one. Throws ArgumentException when the anchor falls
    // outside the rectangle being shrunk.
    static Rectangle2D FitBetween(const Rectangle2D& bounds, std::span<const Rectangle2D> obstacles, Point2D anchor);
    static constexpr Rectangle2D Empty() noexcept { return {}; }

    constexpr double MinX() const noexcept { return _minX; }
    constexpr double MinY() const noexcept { return _minY; }
    constexpr double MaxX() const noexcept { return _maxX; }
    constexpr double MaxY() const noexcept { return _maxY; }

    // No coordinate is not-a-number or infinite.
    bool IsValid() const noexcept
    {
        return std::isfinite(_minX) && std::isfinite(_minY) && std::isfinite(_maxX) && std::isfinite(_maxY);
    }
    // 0 unless valid.
    Numerics::UDouble Width() const noexcept
    {
        return IsValid() ? Numerics::UDouble(_maxX - _minX) : Numerics::UDouble();
    }
    Numerics::UDouble Height() const noexcept
    {
        return IsValid() ? Numerics::UDouble(_maxY - _minY) : Numerics::UDouble();
    }
    // Throws when an infinite side meets a zero one.
    Numerics::UDouble Area() const { return Numerics::UDouble(W() * H()); }
    Numerics::UDouble ShortestSide() const noexcept { return W() < H() ? Width() : Height(); }
    Numerics::UDouble LongestSide() const noexcept { return W() > H() ? Width() : Height(); }
    bool HasDimensions() const noexcept { return W() > 0 && H() > 0; }
    // No size and at the origin; a zero-size rectangle elsewhere is not empty.
    bool IsEmpty() const noexcept { return W() <= 0 && H() <= 0 && _minX == 0 && _minY == 0; }

    // Points in the y-up frame.
    Point2D TopLeft() const noexcept { return {_minX, _maxY}; }
    Point2D TopCenter() const noexcept { return {_minX + W() / 2, _maxY}; }
    Point2D TopRight() const noexcept { return {_maxX, _maxY}; }
    Point2D CenterLeft() const noexcept { return {_minX, _minY + H() / 2}; }
    Point2D Center() const noexcept { return {_minX + W() / 2, _minY + H() / 2}; }
    Point2D CenterRight() const noexcept { return {_maxX, _minY + H() / 2}; }
    Point2D BottomLeft() const noexcept { return {_minX, _minY}; }
    Point2D BottomCenter() const noexcept { return {_minX + W() / 2, _minY}; }
    Point2D BottomRight() const noexcept { return {_maxX, _minY}; }
    // Measured from BottomLeft.
    Point2D RelativeTopLeft() const noexcept { return {0, H()}; }
    Point2D RelativeTopCenter() const noexcept { return {W() / 2, H()}; }
    Point2D RelativeTopRight() const noexcept { return {W(), H()}; }
    Point2D RelativeCenterLeft() const noexcept { return {0, H() / 2}; }
    Point2D RelativeCenter() const noexcept { return {W() / 2, H() / 2}; }
    Point2D RelativeCenterRight() const noexcept { return {W(), H() / 2}; }
    Point2D RelativeBottomLeft() const noexcept { return {0, 0}; }
    Point2D RelativeBottomCenter() const noexcept { return {W() / 2, 0}; }
    Point2D RelativeBottomRight() const noexcept { return {W(), 0}; }
    // The sides run counter-clockwise.
    Line2D LeftSide() const noexcept { return {_minX, _maxY, _minX, _minY}; }
    Line2D TopSide() const noexcept { return {_maxX, _maxY, _minX, _maxY}; }
    Line2D RightSide() const noexcept { return {_maxX, _minY, _maxX, _maxY}; }
    Line2D BottomSide() const noexcept { return {_minX, _minY, _maxX, _minY}; }

    // Points in the y-down frame, where the top is MinY.
    Point2D ScreenTopLeft() const noexcept { return {_minX, _minY}; }
    Point2D ScreenTopRight() const noexcept { return {_maxX, _minY}; }
    Point2D ScreenBottomLeft() const noexcept { return {_minX, _maxY}; }
    Point2D ScreenBottomRight() const noexcept { return {_maxX, _maxY}; }
    Point2D ScreenTopCenter() const noexcept { return BottomCenter(); }
    Point2D ScreenBottomCenter() const noexcept { return TopCenter(); }
    Point2D ScreenCenterLeft() const noexcept { return CenterLeft(); }
    Point2D ScreenCenter() const noexcept { return Center(); }
    Point2D ScreenCenterRight() const noexcept { return CenterRight(); }
    Point2D ScreenRelativeTopLeft() const noexcept { return RelativeBottomLeft(); }
    Point2D ScreenRelativeTopCenter() const noexcept { return RelativeBottomCenter(); }
    Point2D ScreenRelativeTopRight() const noexcept { return RelativeBottomRight(); }
    Point2D ScreenRelativeCenterLeft() const noexcept { return RelativeCenterLeft(); }
    Point2D ScreenRelativeCenter() const noexcept { return RelativeCenter(); }
    Point2D ScreenRelativeCenterRight() const noexcept { return RelativeCenterRight(); }
    Point2D ScreenRelativeBottomLeft() const noexcept { return RelativeTopLeft(); }
    Point2D ScreenRelativeBottomCenter() const noexcept { return RelativeTopCenter(); }
    Point2D ScreenRelativeBottomRight() const noexcept { return RelativeTopRight(); }
    Line2D ScreenLeftSide() const noexcept { return LeftSide(); }
    Line2D ScreenRightSide() const noexcept { return RightSide(); }
    Line2D ScreenTopSide() const noexcept { return BottomSide(); }
    Line2D ScreenBottomSide() const noexcept { return TopSide(); }
    Line2D ScreenDiagonal() const noexcept { return {_minX, _minY, _maxX, _maxY}; }

    // Throw ArgumentOutOfRangeException for values outside the enumeration.
    Point2D GetCorner(Enumerations::Corner corner) const;
    Point2D GetRelativeCorner(Enumerations::Corner corner) const;
    Point2D GetPoint(Enumerations::RelativePoint location) const;
    // The nearest point of the outline; of equally near sides the first of
    // left, right, top, bottom.
    Point2D GetNearestSidePoint(Point2D point) const;
    // The corners from BottomLeft, clockwise or counter-clockwise.
    std::array<Point2D, 4> EnumeratePoints(Enumerations::RotationDirection direction) const noexcept;

    // Tests within tolerance (a >= b or |a - b| <= tolerance; false on
    // not-a-number). Touching rectangles intersect.
    bool Contains(double x, double y, double tolerance = 0) const noexcept;
    bool Contains(Point2D point, double tolerance = 0) const noexcept
    {
        return Contains(point.X(), point.Y(), tolerance);
    }
    bool Contains(const Rectangle2D& rectangle, double tolerance = 0) const noexcept;
    bool Contains(const Line2D& line, double tolerance = 0) const noexcept;
    bool IntersectsWith(const Rectangle2D& rectangle, double tolerance = 0) const noexcept;
    bool IntersectsWith(const Line2D& line, double tolerance = 0) const noexcept;
    // The y ranges overlap and the other's x range lies inside this one's.
    bool WrapsHorizontally(const Rectangle2D& rectangle, double tolerance = 0) const noexcept;
    // The x ranges overlap and the other's y range lies inside this one's.
    bool WrapsVertically(const Rectangle2D& rectangle, double tolerance = 0) const noexcept;
    bool AreDimensionsEqualTo(const Rectangle2D& rectangle) const noexcept;
    // Every coordinate within tolerance; false on not-a-number.
    bool Equals(const Rectangle2D& other, double tolerance) const noexcept;
    bool Equals(const Rectangle2D& other) const noexcept { return *this == other; }
    friend bool operator==(const Rectangle2D& a, const Rectangle2D& b) noexcept
    {
        return Numerics::FloatEquals(a._minX, b._minX) && Numerics::FloatEquals(a._minY, b._minY)
               && Numerics::FloatEquals(a._maxX, b._maxX) && Numerics::FloatEquals(a._maxY, b._maxY);
    }
    std::int32_t GetHashCode() const noexcept
    {
        return Numerics::CombineHash(Numerics::CombineHash(Numerics::HashOf(_minX), Numerics::HashOf(_minY)),
                                 Numerics::CombineHash(Numerics::HashOf(_maxX), Numerics::HashOf(_maxY)));
    }

    // An empty operand is no bounds: the other one is the result.
    Rectangle2D Union(const Rectangle2D& rectangle) const noexcept;
    // An empty rectangle becomes the zero-size rectangle at the point.
    Rectangle2D Union(Point2D point) const noexcept;
    Rectangle2D Union(const TextQuad2D& quad) const noexcept;
    // Empty unless the overlap has an area: touching rectangles give Empty.
    Rectangle2D Intersect(const Rectangle2D& rectangle) const noexcept;
    friend Rectangle2D operator+(const Rectangle2D& a, const Rectangle2D& b) noexcept { return a.Union(b); }
    friend Rectangle2D operator+(const Rectangle2D& a, const TextQuad2D& b) noexcept;

    Rectangle2D Translate(double offsetX, double offsetY) const noexcept
    {
        return {_minX + offsetX, _minY + offsetY, _maxX + offsetX, _maxY + offsetY};
    }
    Rectangle2D Translate(Point2D offset) const noexcept { return Translate(offset.X(), offset.Y()); }
    friend Rectangle2D operator+(const Rectangle2D& a, Point2D offset) noexcept { return a.Translate(offset); }
    friend Rectangle2D operator-(const Rectangle2D& a, Point2D offset) noexcept { return a.Translate(-offset); }
    Rectangle2D MoveCenter(Point2D center) const noexcept;
    Rectangle2D MoveCorner(Enumerations::Corner corner, Point2D cornerPoint) const;
    // About the coordinate origin, about centerPoint, or about a named point.
    // A negative scale mirrors; a not-a-number size throws.
    Rectangle2D Scale(double scaleX, double scaleY) const;
    Rectangle2D Scale(double uniformScale) const { return Scale(uniformScale, uniformScale); }
    Rectangle2D Scale(double scaleX, double scaleY, Point2D centerPoint) const;
    Rectangle2D Scale(double uniformScale, Point2D centerPoint) const
    {
        return Scale(uniformScale, uniformScale, centerPoint);
    }
    Rectangle2D Scale(double uniformScale, Enumerations::RelativePoint point) const;
    // Inflate moves each side out by half the amount; its top is the MinY side.
    Rectangle2D Inflate(double value) const noexcept { return Inflate(value, value); }
    Rectangle2D Inflate(double width, double height) const noexcept
    {
        return {_minX - width / 2, _minY - height / 2, _maxX + width / 2, _maxY + height / 2};
    }
    Rectangle2D Inflate(double left, double top, double right, double bottom) const noexcept
    {
        return {_minX - left, _minY - top, _maxX + right, _maxY + bottom};
    }
    // Pad moves each side out by the full amount; its top is the MaxY side.
    Rectangle2D Pad(double value) const noexcept { return Pad(value, value); }
    Rectangle2D Pad(double x, double y) const noexcept { return {_minX - x, _minY - y, _maxX + x, _maxY + y}; }
    Rectangle2D Pad(double left, double top, double right, double bottom) const noexcept
    {
        return {_minX - left, _minY - bottom, _maxX + right, _maxY + top};
    }
    Rectangle2D Convert(Numerics::LengthUnit fromUnit, Numerics::LengthUnit toUnit) const;
    // Scaled about the origin.
    Rectangle2D FitToWidth(double width, double& scale) const;
    Rectangle2D FitToHeight(double height, double& scale) const;
    Rectangle2D FitInside(double width, double height, double& scale) const;
    Rectangle2D FitInside(double width, double height) const;
    // Scaled to fit and centred on bounds.
    Rectangle2D FitInside(const Rectangle2D& bounds) const;
    // The bottom-left corner stays.
    Rectangle2D WithWidth(Numerics::UDouble width) const noexcept;
    Rectangle2D WithHeight(Numerics::UDouble height) const noexcept;
    Rectangle2D WithDimensions(Numerics::UDouble width, Numerics::UDouble height) const noexcept;
    Rectangle2D WithMinX(double value) const noexcept { return {value, _minY, _maxX, _maxY}; }
    Rectangle2D WithMinY(double value) const noexcept { return {_minX, value, _maxX, _maxY}; }
    Rectangle2D WithMaxX(double value) const noexcept { return {_minX, _minY, value, _maxY}; }
    Rectangle2D WithMaxY(double value) const noexcept { return {_minX, _minY, _maxX, value}; }
    // That corner moved to the point, the opposite corner kept.
    Rectangle2D WithBottomLeft(Point2D point) const noexcept { return {point, TopRight()}; }
    Rectangle2D WithBottomRight(Point2D point) const noexcept { return {point, TopLeft()}; }
    Rectangle2D WithTopLeft(Point2D point) const noexcept { return {point, BottomRight()}; }
    Rectangle2D WithTopRight(Point2D point) const noexcept { return {point, BottomLeft()}; }
    Rectangle2D WithCorner(Point2D point, Enumerations::Corner corner) const;
    Rectangle2D WithVerticalExtent(double top, double bottom) const noexcept { return {_minX, top, _maxX, bottom}; }
    Rectangle2D WithHorizontalExtent(double left, double right) const noexcept { return {left, _minY, right, _maxY}; }
    // Drags the corner by the offset, as a resize gripper does: optionally
    // keeping the aspect ratio, never letting the corner cross the opposite
    // one unless allowInversion, or moving both sides symmetrically.
    Rectangle2D Resize(double cornerOffsetX, double cornerOffsetY, Enumerations::Corner corner, bool preserveRatio,
                       bool allowInversion, bool symmetricalResize) const;
    Rectangle2D Resize(Point2D cornerOffset, Enumerations::Corner corner, bool preserveRatio, bool allowInversion,
                       bool symmetricalResize) const
    {
        return Resize(cornerOffset.X(), cornerOffset.Y(), corner, preserveRatio, allowInversion, symmetricalResize);
    }
    // This size placed so that its relative point meets the other's.
    Rectangle2D AlignWith(const Rectangle2D& other, Enumerations::RelativePoint relative) const;

    // Corners from (MinX, MinY) counter-clockwise.
    Polygon2D ToPolygon() const;
    Polygon2D Transform(const Matrix2D& matrix) const;
    Polygon2D Rotate(Numerics::Angle angle, Point2D center) const;
    TextQuad2D ToQuadrilateral() const noexcept;
    // The matrix that maps this rectangle onto destination (before that,
    // this rectangle's image under transform).
    Matrix2D ComputeTransformation(const Rectangle2D& destination) const noexcept;
    Matrix2D ComputeTransformation(const Rectangle2D& destination, const Matrix2D& transform) const noexcept;
    // Equal cells, left to right and bottom to top; row-major for Divide.
    std::vector<Rectangle2D> DivideHorizontally(std::uint32_t count) const;
    std::vector<Rectangle2D> DivideVertically(std::uint32_t count) const;
    std::vector<Rectangle2D> Divide(std::uint32_t rows, std::uint32_t columns) const;
    // Indexed [row][column], row 0 at the bottom.
    std::vector<std::vector<Rectangle2D>> DivideGrid(std::uint32_t rows, std::uint32_t columns) const;

    // Corners, size and bounds with precision decimals in the user's number format.
    QString ToString(int precision) const;
    QString ToString() const { return ToString(3); }

private:
    double W() const noexcept { return static_cast<double>(Width()); }
    double H() const noexcept { return static_cast<double>(Height()); }

    double _minX = 0;
    double _minY = 0;
    double _maxX = 0;
    double _maxY = 0;
};

} // namespace Kestrova::Shared::Types::Geometry

template <>
struct std::hash<Kestrova::Shared::Types::Geometry::Rectangle2D>
{
    std::size_t operator()(const Kestrova::Shared::Types::Geometry::Rectangle2D& rectangle) const noexcept
    {
        return static_cast<std::size_t>(static_cast<std::uint32_t>(rectangle.GetHashCode()));
    }
};
