/*
 * Creates, combines, resizes, divides and maps axis-aligned rectangles held as minimum and maximum
 * coordinates, with Y growing upwards so that top means the larger Y. Operations return new values
 * and leave the rectangle they are called on unchanged. Most factories funnel into a few basic
 * ones, and the resizing methods build on Scale, which works about the origin, and on WithCorner.
 * Containment and overlap tests share tolerant comparisons that count edges as inside, whereas
 * Intersect treats a mere touch as no overlap.
 */
#include "Kv.Shared.Types/Geometry/Rectangle2D.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/NumberFormatter.h"
#include "Kv.Shared.Types/Geometry/GeometryExtensions.h"
#include "Kv.Shared.Types/Geometry/Matrix2D.h"
#include "Kv.Shared.Types/Geometry/Polygon2D.h"
#include "Kv.Shared.Types/Geometry/TextQuad2D.h"
#include "Kv.Shared.Types/Numerics/Length.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace Kestrova::Shared::Types::Geometry {

using Diagnostics::ArgumentOutOfRangeException;
using Enumerations::Corner;
using Enumerations::RelativePoint;
using Numerics::UDouble;

namespace {

// Never returns, which lets the functions below end on this call after a switch that returns from
// its listed cases. It is reached when an enum holds a value outside those cases.
[[noreturn]] void ThrowOutOfRange(const char16_t* name, int value)
{
    throw ArgumentOutOfRangeException(QString::fromUtf16(name), QVariant(value), QString());
}

// a >= b, or within tolerance; false on not-a-number.
bool AtLeast(double a, double b, double tolerance) noexcept
{
    return a >= b || std::fabs(a - b) <= tolerance;
}

bool InRange(double value, double min, double max, double tolerance) noexcept
{
    // Both ends belong to the range. With a tolerance of 0.1, 10.05 still lies in 0 to 10 because
    // it is only 0.05 past the end.
    return AtLeast(value, min, tolerance) && AtLeast(max, value, tolerance);
}

} // namespace

Rectangle2D Rectangle2D::From(double x, double y, UDouble width, UDouble height) noexcept
{
    return {x, y, x + width, y + height};
}

Rectangle2D Rectangle2D::From(Point2D startPoint, UDouble width, UDouble height) noexcept
{
    return From(startPoint.X(), startPoint.Y(), width, height);
}

// Finds the smallest box around the points, starting from the first one. The else branches suffice
// because a value below the minimum cannot also exceed the maximum. A not-a-number coordinate in a
// later point fails both comparisons and is passed over, but one in the first point stays, as
// nothing compares below or above it.
Rectangle2D Rectangle2D::From(std::span<const Point2D> points) noexcept
{
    if (points.empty())
        return {};
    double minX = points.front().X();
    double minY = points.front().Y();
    double maxX = minX;
    double maxY = minY;
    for (const Point2D point : points.subspan(1)) {
        if (minX > point.X())
            minX = point.X();
        else if (point.X() > maxX)
            maxX = point.X();
        if (minY > point.Y())
            minY = point.Y();
        else if (point.Y() > maxY)
            maxY = point.Y();
    }
    return {minX, minY, maxX, maxY};
}

Rectangle2D Rectangle2D::From(std::initializer_list<Point2D> points) noexcept
{
    return From(std::span<const Point2D>(points.begin(), points.size()));
}

Rectangle2D Rectangle2D::FromCenter(double centerX, double centerY, double width, double height) noexcept
{
    // Halved sizes act as radii: a centre X of 5 and a width of 4 give 3 to 7.
    return FromEllipse(centerX, centerY, width / 2, height / 2);
}

Rectangle2D Rectangle2D::FromCenter(Point2D centerPoint, double width, double height) noexcept
{
    return FromCenter(centerPoint.X(), centerPoint.Y(), width, height);
}

Rectangle2D Rectangle2D::FromEllipse(double centerX, double centerY, double radiusX, double radiusY) noexcept
{
    return {centerX - radiusX, centerY - radiusY, centerX + radiusX, centerY + radiusY};
}

Rectangle2D Rectangle2D::FromEllipse(double centerX, double centerY, double uniformRadius) noexcept
{
    return FromEllipse(centerX, centerY, uniformRadius, uniformRadius);
}

Rectangle2D Rectangle2D::FromEllipse(Point2D center, double radiusX, double radiusY) noexcept
{
    return FromEllipse(center.X(), center.Y(), radiusX, radiusY);
}

Rectangle2D Rectangle2D::FromEllipse(Point2D center, double uniformRadius) noexcept
{
    return FromEllipse(center.X(), center.Y(), uniformRadius, uniformRadius);
}

Rectangle2D Rectangle2D::FromSquare(double x, double y, UDouble size) noexcept
{
    return From(x, y, size, size);
}

Rectangle2D Rectangle2D::FromSquare(Point2D startPoint, UDouble size) noexcept
{
    return From(startPoint, size, size);
}

// The corner argument says which corner cornerPoint is, and the box extends away from it. TopRight
// at (10,10) with size 4 by 3 gives (6,7) to (10,10).
Rectangle2D Rectangle2D::FromCorner(Corner corner, Point2D cornerPoint, UDouble width, UDouble height)
{
    const double x = cornerPoint.X();
    const double y = cornerPoint.Y();
    switch (corner) {
    case Corner::TopRight:
        return From(x - width, y - height, width, height);
    case Corner::TopLeft:
        return From(x, y - height, width, height);
    case Corner::BottomLeft:
        return From(x, y, width, height);
    case Corner::BottomRight:
        return From(x - width, y, width, height);
    }
    ThrowOutOfRange(u"corner", static_cast<int>(corner));
}

Rectangle2D Rectangle2D::FromUnion(std::span<const Rectangle2D> rectangles) noexcept
{
    Rectangle2D result;
    // Union hands back the other operand when one is empty, so an empty start value adds nothing
    // to the box.
    for (const Rectangle2D& rectangle : rectangles)
        result = result.Union(rectangle);
    return result;
}

namespace {

// Shrinks r so that it no longer overlaps the obstacle but still holds the anchor. The anchor's
// position relative to the overlap selects the cut: beside it one side moves, diagonal to it two
// sides move. For r (0,0) to (10,10) and an obstacle (6,4) to (8,6), anchor (2,5) gives (0,0) to
// (6,10), while anchor (2,2) gives (0,0) to (6,4).
Rectangle2D FitAround(const Rectangle2D& r, const Rectangle2D& obstacle, Point2D anchor)
{
    Diagnostics::Guard::IsTrue(r.Contains(anchor, 0), u"The anchor must be within this rectangle's bounds.",
                               u"anchor");
    const Rectangle2D i = r.Intersect(obstacle);
    // Intersect also reports a shared edge as empty, so an obstacle that only touches r costs no
    // space.
    if (i.IsEmpty())
        return r;
    const double x = anchor.X();
    const double y = anchor.Y();
    if (i.MinX() > x) {
        if (i.MinY() > y)
            return r.WithTopRight({i.MinX(), i.MinY()});
        if (y > i.MaxY())
            return r.WithBottomRight({i.MinX(), i.MaxY()});
        return r.WithMaxX(i.MinX());
    }
    if (x > i.MaxX()) {
        if (i.MinY() > y)
            return r.WithTopLeft({i.MaxX(), i.MinY()});
        if (y > i.MaxY())
            return r.WithBottomLeft({i.MaxX(), i.MaxY()});
        return r.WithMinX(i.MaxX());
    }
    if (i.MinY() > y)
        return r.WithMaxY(i.MinY());
    if (y > i.MaxY())
        return r.WithMinY(i.MaxY());
    // The anchor lies in the overlap or on its border, so no side can be moved to exclude the
    // obstacle and keep the anchor.
    return Rectangle2D::Empty();
}

} // namespace

// Cuts are made one after another and never undone, so the order of obstacles can change the
// result. With bounds (0,0) to (10,10) and anchor (2,2), taking (6,4) to (8,6) and then (3,0) to
// (4,10) leaves (0,0) to (3,4); the reverse order leaves (0,0) to (3,10). With no obstacles the
// bounds come back without the anchor being checked.
Rectangle2D Rectangle2D::FitBetween(const Rectangle2D& bounds, std::span<const Rectangle2D> obstacles, Point2D anchor)
{
    Rectangle2D result = bounds;
    for (const Rectangle2D& obstacle : obstacles) {
        // A cut places the new side beyond the anchor, so a non-empty result still meets the
        // anchor check in the next round.
        result = FitAround(result, obstacle, anchor);
        if (result.IsEmpty())
            return Empty();
    }
    return result;
}

Point2D Rectangle2D::GetCorner(Corner corner) const
{
    switch (corner) {
    case Corner::TopRight:
        return TopRight();
    case Corner::TopLeft:
        return TopLeft();
    case Corner::BottomLeft:
        return BottomLeft();
    case Corner::BottomRight:
        return BottomRight();
    }
    ThrowOutOfRange(u"corner", static_cast<int>(corner));
}

Point2D Rectangle2D::GetRelativeCorner(Corner corner) const
{
    switch (corner) {
    case Corner::TopRight:
        return RelativeTopRight();
    case Corner::TopLeft:
        return RelativeTopLeft();
    case Corner::BottomLeft:
        return RelativeBottomLeft();
    case Corner::BottomRight:
        return RelativeBottomRight();
    }
    ThrowOutOfRange(u"corner", static_cast<int>(corner));
}

Point2D Rectangle2D::GetPoint(RelativePoint location) const
{
    switch (location) {
    case RelativePoint::TopLeft:
        return TopLeft();
    case RelativePoint::TopCenter:
        return TopCenter();
    case RelativePoint::TopRight:
        return TopRight();
    case RelativePoint::CenterLeft:
        return CenterLeft();
    case RelativePoint::Center:
        return Center();
    case RelativePoint::CenterRight:
        return CenterRight();
    case RelativePoint::BottomLeft:
        return BottomLeft();
    case RelativePoint::BottomCenter:
        return BottomCenter();
    case RelativePoint::BottomRight:
        return BottomRight();
    }
    ThrowOutOfRange(u"location", static_cast<int>(location));
}

// Projects the point onto the four sides and keeps the closest projection, so a point inside the
// rectangle is moved out to its border.
Point2D Rectangle2D::GetNearestSidePoint(Point2D point) const
{
    const Line2D sides[] = {
        {_minX, _maxY, _minX, _minY},
        {_maxX, _minY, _maxX, _maxY},
        {_maxX, _maxY, _minX, _maxY},
        {_minX, _minY, _maxX, _minY},
    };
    constexpr double largest = std::numeric_limits<double>::max();
    double best = largest;
    Point2D result(largest, largest);
    for (const Line2D& side : sides) {
        const Point2D candidate = GeometryExtensions::ClosestPoint(side, point);
        const double distance = static_cast<float>(candidate.DistanceTo(point));
        // The strict comparison lets the earlier side win a tie, in the order left, right, top,
        // bottom. The centre (5,5) of a square from 0 to 10 yields (0,5). Distances are compared
        // in single precision, so near ties can count as ties.
        if (distance < best) {
            best = distance;
            result = candidate;
        }
    }
    return result;
}

std::array<Point2D, 4> Rectangle2D::EnumeratePoints(Enumerations::RotationDirection direction) const noexcept
{
    // Both orders begin at the bottom-left corner, and any value other than Clockwise gets the
    // counter-clockwise one.
    if (direction == Enumerations::RotationDirection::Clockwise)
        return {BottomLeft(), TopLeft(), TopRight(), BottomRight()};
    return {BottomLeft(), BottomRight(), TopRight(), TopLeft()};
}

bool Rectangle2D::Contains(double x, double y, double tolerance) const noexcept
{
    return InRange(x, _minX, _maxX, tolerance) && InRange(y, _minY, _maxY, tolerance);
}

bool Rectangle2D::Contains(const Rectangle2D& r, double tolerance) const noexcept
{
    return InRange(r._minX, _minX, _maxX, tolerance) && InRange(r._maxX, _minX, _maxX, tolerance)
           && InRange(r._minY, _minY, _maxY, tolerance) && InRange(r._maxY, _minY, _maxY, tolerance);
}

bool Rectangle2D::Contains(const Line2D& line, double tolerance) const noexcept
{
    // A rectangle is convex, so a segment with both ends inside lies inside as a whole.
    return Contains(line.Point1(), tolerance) && Contains(line.Point2(), tolerance);
}

// Two boxes overlap when neither lies wholly beyond the other on either axis. Touching counts:
// (0,0) to (5,5) meets (5,0) to (9,5) at tolerance 0, although Intersect returns Empty for that
// pair.
bool Rectangle2D::IntersectsWith(const Rectangle2D& r, double tolerance) const noexcept
{
    return AtLeast(_maxX, r._minX, tolerance) && AtLeast(r._maxX, _minX, tolerance)
           && AtLeast(_maxY, r._minY, tolerance) && AtLeast(r._maxY, _minY, tolerance);
}

bool Rectangle2D::IntersectsWith(const Line2D& line, double tolerance) const noexcept
{
    // Catches a segment lying wholly inside, which crosses no side and would be missed by the loop
    // below. The tolerance matters only here; the sides are tested with 0.
    if (Contains(line.Point1(), tolerance) || Contains(line.Point2(), tolerance))
        return true;
    const Line2D sides[] = {
        {_minX, _maxY, _minX, _minY},
        {_minX, _minY, _maxX, _minY},
        {_maxX, _minY, _maxX, _maxY},
        {_maxX, _maxY, _minX, _maxY},
    };
    for (const Line2D& side : sides) {
        if (line.IntersectsWith(side, 0))
            return true;
    }
    return false;
}

// True when the Y ranges meet and r's X range lies within this one's; r may stick out above or
// below. A box (0,0) to (10,2) wraps (3,1) to (6,8) horizontally.
bool Rectangle2D::WrapsHorizontally(const Rectangle2D& r, double tolerance) const noexcept
{
    return AtLeast(_maxY, r._minY, tolerance) && AtLeast(r._maxY, _minY, tolerance)
           && AtLeast(r._minX, _minX, tolerance) && AtLeast(_maxX, r._maxX, tolerance);
}

// The same test with the axes exchanged: X ranges meet, and r's Y range lies within this one's.
bool Rectangle2D::WrapsVertically(const Rectangle2D& r, double tolerance) const noexcept
{
    return AtLeast(_maxX, r._minX, tolerance) && AtLeast(r._maxX, _minX, tolerance)
           && AtLeast(r._minY, _minY, tolerance) && AtLeast(_maxY, r._maxY, tolerance);
}

bool Rectangle2D::AreDimensionsEqualTo(const Rectangle2D& rectangle) const noexcept
{
    return W() == rectangle.W() && H() == rectangle.H();
}

bool Rectangle2D::Equals(const Rectangle2D& o, double tolerance) const noexcept
{
    // The tolerance applies to each side separately, so equal rectangles may differ in width or
    // height by up to twice the tolerance.
    return std::fabs(_minX - o._minX) <= tolerance && std::fabs(_minY - o._minY) <= tolerance
           && std::fabs(_maxX - o._maxX) <= tolerance && std::fabs(_maxY - o._maxY) <= tolerance;
}

Rectangle2D Rectangle2D::Union(const Rectangle2D& r) const noexcept
{
    // An empty operand is dropped rather than merged, otherwise its coordinates would stretch the
    // result towards a place that covers nothing.
    if (IsEmpty())
        return r;
    if (r.IsEmpty())
        return *this;
    return {Numerics::FloatMin(_minX, r._minX), Numerics::FloatMin(_minY, r._minY), Numerics::FloatMax(_maxX, r._maxX),
            Numerics::FloatMax(_maxY, r._maxY)};
}

Rectangle2D Rectangle2D::Union(Point2D point) const noexcept
{
    if (IsEmpty())
        return {point, point};
    return {Numerics::FloatMin(_minX, point.X()), Numerics::FloatMin(_minY, point.Y()),
            Numerics::FloatMax(_maxX, point.X()), Numerics::FloatMax(_maxY, point.Y())};
}

Rectangle2D Rectangle2D::Union(const TextQuad2D& quad) const noexcept
{
    // Emptiness is tested once, before the corners are merged. An empty rectangle is replaced by
    // the quad's first point, so its old coordinates do not enter the box.
    Rectangle2D result = IsEmpty() ? Rectangle2D(quad.Point1(), quad.Point1()) : *this;
    const std::array<Point2D, 4> points{quad.Point1(), quad.Point2(), quad.Point3(), quad.Point4()};
    // Without not-a-number the corners stay ordered, so one rectangle at the
    // end gives what one per point gives; words unite every glyph this way.
    bool plain = !std::isnan(result._minX) && !std::isnan(result._minY) && !std::isnan(result._maxX)
                 && !std::isnan(result._maxY);
    for (const Point2D point : points)
        plain = plain && !std::isnan(point.X()) && !std::isnan(point.Y());
    if (plain) {
        double minX = result._minX, minY = result._minY, maxX = result._maxX, maxY = result._maxY;
        for (const Point2D point : points) {
            minX = Numerics::FloatMin(minX, point.X());
            minY = Numerics::FloatMin(minY, point.Y());
            maxX = Numerics::FloatMax(maxX, point.X());
            maxY = Numerics::FloatMax(maxY, point.Y());
        }
        return {minX, minY, maxX, maxY};
    }
    // Rebuilds the rectangle after each point, so the next step reads the coordinates as the
    // constructor left them.
    for (const Point2D point : points) {
        result = {Numerics::FloatMin(result._minX, point.X()), Numerics::FloatMin(result._minY, point.Y()),
                  Numerics::FloatMax(result._maxX, point.X()), Numerics::FloatMax(result._maxY, point.Y())};
    }
    return result;
}

Rectangle2D operator+(const Rectangle2D& a, const TextQuad2D& b) noexcept
{
    return a.Union(b);
}

// The overlap runs from the larger minimum to the smaller maximum: 0 to 5 and 3 to 9 share 3 to 5.
// If that leaves no width or no height the result is Empty, so a non-empty result has area.
Rectangle2D Rectangle2D::Intersect(const Rectangle2D& r) const noexcept
{
    const double left = Numerics::FloatMax(_minX, r._minX);
    const double bottom = Numerics::FloatMax(_minY, r._minY);
    const double right = Numerics::FloatMin(_maxX, r._maxX);
    const double top = Numerics::FloatMin(_maxY, r._maxY);
    if (left >= right || bottom >= top)
        return Empty();
    return {left, bottom, right, top};
}

Rectangle2D Rectangle2D::MoveCenter(Point2D center) const noexcept
{
    return {center, W(), H()};
}

Rectangle2D Rectangle2D::MoveCorner(Corner corner, Point2D cornerPoint) const
{
    return FromCorner(corner, cornerPoint, Width(), Height());
}

// Scales position as well as size, because the fixed point is the origin.
Rectangle2D Rectangle2D::Scale(double scaleX, double scaleY) const
{
    double x = scaleX * _minX;
    double y = scaleY * _minY;
    double w = W() * scaleX;
    double h = H() * scaleY;
    // A negative factor mirrors the box, so the scaled minimum becomes the maximum. Moving the
    // start by the negative width and flipping the width restores the order: 2 to 5 scaled by -2
    // starts as x = -4, w = -6 and ends as -10 to -4.
    if (scaleX < 0) {
        x += w;
        w = -w;
    }
    if (scaleY < 0) {
        y += h;
        h = -h;
    }
    return From(x, y, UDouble(w), UDouble(h));
}

Rectangle2D Rectangle2D::Scale(double scaleX, double scaleY, Point2D centerPoint) const
{
    // Moves centerPoint to the origin, the one point scaling leaves in place, and moves it back
    // afterwards.
    return Translate(-centerPoint).Scale(scaleX, scaleY).Translate(centerPoint);
}

Rectangle2D Rectangle2D::Scale(double uniformScale, RelativePoint point) const
{
    return Scale(uniformScale, GetPoint(point));
}

Rectangle2D Rectangle2D::Convert(Numerics::LengthUnit fromUnit, Numerics::LengthUnit toUnit) const
{
    using Numerics::Length;
    // Converts all four coordinates, so the position changes with the unit and not only the size.
    return {Length::Convert(_minX, fromUnit, toUnit), Length::Convert(_minY, fromUnit, toUnit),
            Length::Convert(_maxX, fromUnit, toUnit), Length::Convert(_maxY, fromUnit, toUnit)};
}

Rectangle2D Rectangle2D::FitToWidth(double width, double& scale) const
{
    // One factor serves both axes, which keeps the aspect ratio, and it is reported through scale.
    // As scaling is about the origin, the box also shifts: (10,0) to (30,10) fitted to width 40
    // has factor 2 and becomes (20,0) to (60,20). W() must not be zero.
    scale = width / W();
    return Scale(scale, scale);
}

Rectangle2D Rectangle2D::FitToHeight(double height, double& scale) const
{
    scale = height / H();
    return Scale(scale, scale);
}

Rectangle2D Rectangle2D::FitInside(double width, double height, double& scale) const
{
    // The smaller factor is the one at which both sides fit: 20 by 10 into 40 by 10 compares 2
    // with 1 and takes 1. The factor can exceed 1, so small boxes are enlarged. Both W() and H()
    // must be non-zero.
    scale = Numerics::FloatMin(width / W(), height / H());
    return Scale(scale, scale);
}

Rectangle2D Rectangle2D::FitInside(double width, double height) const
{
    double scale = 0;
    return FitInside(width, height, scale);
}

Rectangle2D Rectangle2D::FitInside(const Rectangle2D& bounds) const
{
    const double scale = Numerics::FloatMin(bounds.W() / W(), bounds.H() / H());
    // Scaling about the origin moves the box, but MoveCenter sets the final position and so
    // cancels that shift.
    return Scale(scale, scale).MoveCenter(bounds.Center());
}

Rectangle2D Rectangle2D::WithWidth(UDouble width) const noexcept
{
    // The minimum corner stays put, so the change in width appears on the right.
    return From(_minX, _minY, width, Height());
}

Rectangle2D Rectangle2D::WithHeight(UDouble height) const noexcept
{
    return From(_minX, _minY, Width(), height);
}

Rectangle2D Rectangle2D::WithDimensions(UDouble width, UDouble height) const noexcept
{
    return From(_minX, _minY, width, height);
}

// Moves one corner to the point while the opposite one stays where it is, so both width and height
// may change.
Rectangle2D Rectangle2D::WithCorner(Point2D point, Corner corner) const
{
    // Validates the corner before taking its opposite.
    GetCorner(corner);
    return {point, GetCorner(GeometryExtensions::Opposite(corner))};
}

Rectangle2D Rectangle2D::Resize(double dx, double dy, Corner corner, bool preserveRatio, bool allowInversion,
                                bool symmetricalResize) const
{
    // The drag is first applied freely; the flags below then correct the outcome in turn, with the
    // aspect ratio last because it replaces the result altogether.
    const Point2D dragged = GetCorner(corner) + Point2D(dx, dy);
    const Corner opposite = GeometryExtensions::Opposite(corner);
    const Point2D anchor = GetCorner(opposite);
    Rectangle2D result = WithCorner(dragged, corner);
    if (symmetricalResize) {
        // The drag applied outwards on both sides.
        const Point2D outward = GeometryExtensions::CreateOutwardOffset(corner, dx, dy);
        result = {_minX - outward.X(), _minY - outward.Y(), _maxX + outward.X(), _maxY + outward.Y()};
    }
    if (!allowInversion) {
        // Where the opposite corner belongs if the drag did not cross it: unmoved, or shifted by
        // the reverse of the drag when resizing symmetrically.
        const Point2D expected = symmetricalResize ? anchor - Point2D(dx, dy) : anchor;
        // A mismatch means the drag passed the opposite corner. Dragging the top right of (0,0) to
        // (10,10) by (-15,0) gives (-5,0) to (0,10), whose bottom left is no longer (0,0); pinning
        // it there collapses the width to 0.
        if (result.GetCorner(opposite) != expected)
            result = result.WithCorner(expected, opposite);
    }
    // Scales the original box by the smaller growth factor, about the point that must not move.
    // For (0,0) to (10,10) with the top right dragged by (10,5), the factors are 2 and 1.5, and
    // the result is (0,0) to (15,15). The size checks keep the divisions from having a zero
    // divisor.
    if (preserveRatio && W() > 0 && H() > 0) {
        const double scale = Numerics::FloatMin(result.W() / W(), result.H() / H());
        result = Scale(scale, symmetricalResize ? Center() : anchor);
    }
    return result;
}

Rectangle2D Rectangle2D::AlignWith(const Rectangle2D& other, RelativePoint relative) const
{
    const double w = W();
    const double h = H();
    // Start position that puts the two centres together: a width of 4 within 0 to 10 starts at 0 +
    // 5 - 2 = 3. Nothing is resized, so a box larger than other sticks out.
    const double centerX = other._minX + other.W() / 2 - w / 2;
    const double centerY = other._minY + other.H() / 2 - h / 2;
    const double top = other._maxY - h;
    const double right = other._maxX - w;
    switch (relative) {
    case RelativePoint::TopLeft:
        return From(other._minX, top, Width(), Height());
    case RelativePoint::TopCenter:
        return From(centerX, top, Width(), Height());
    case RelativePoint::TopRight:
        return From(right, top, Width(), Height());
    case RelativePoint::CenterLeft:
        return From(other._minX, centerY, Width(), Height());
    case RelativePoint::Center:
        return From(centerX, centerY, Width(), Height());
    case RelativePoint::CenterRight:
        return From(right, centerY, Width(), Height());
    case RelativePoint::BottomLeft:
        return From(other._minX, other._minY, Width(), Height());
    case RelativePoint::BottomCenter:
        return From(centerX, other._minY, Width(), Height());
    case RelativePoint::BottomRight:
        return From(right, other._minY, Width(), Height());
    }
    ThrowOutOfRange(u"relative", static_cast<int>(relative));
}

Polygon2D Rectangle2D::ToPolygon() const
{
    return Polygon2D(*this);
}

Polygon2D Rectangle2D::Transform(const Matrix2D& matrix) const
{
    // Returns a polygon because a turned or skewed rectangle no longer has sides along the axes.
    // The corners are taken counter-clockwise from the bottom left, the order the Polygon2D
    // constructor uses too.
    return Polygon2D({BottomLeft().Transform(matrix), BottomRight().Transform(matrix), TopRight().Transform(matrix),
                      TopLeft().Transform(matrix)});
}

Polygon2D Rectangle2D::Rotate(Numerics::Angle angle, Point2D center) const
{
    return Transform(Matrix2D::CreateRotation(angle, center));
}

TextQuad2D Rectangle2D::ToQuadrilateral() const noexcept
{
    return {BottomLeft(), BottomRight(), TopRight(), TopLeft()};
}

// Builds the matrix that carries this rectangle onto destination. The shift brings the minimum
// corners together, and scaling about that shared corner leaves it in place. From (0,0) to (2,2)
// onto (10,10) to (14,16), the shift is (10,10) and the factors are 2 and 3, so (2,2) goes to
// (12,12) and then (14,16). W() and H() must be non-zero.
Matrix2D Rectangle2D::ComputeTransformation(const Rectangle2D& destination) const noexcept
{
    const double scaleX = destination.W() / W();
    const double scaleY = destination.H() / H();
    return Matrix2D::CreateTranslation(destination._minX - _minX, destination._minY - _minY)
           * Matrix2D::CreateScale(scaleX, scaleY, destination.BottomLeft());
}

Matrix2D Rectangle2D::ComputeTransformation(const Rectangle2D& destination, const Matrix2D& transform) const noexcept
{
    const Polygon2D image = Transform(transform);
    // Fits the bounding box of the transformed corners, not the rectangle itself. The returned
    // matrix does not include transform, so it is meant for points that have already been through
    // it.
    return From(image.Points()).ComputeTransformation(destination);
}

std::vector<Rectangle2D> Rectangle2D::DivideHorizontally(std::uint32_t count) const
{
    std::vector<Rectangle2D> cells;
    cells.reserve(count);
    // Kept as a plain double until a cell is built: for a count of 0 this quotient is not finite,
    // but the loop never runs and the list comes back empty.
    const double width = W() / count;
    // Offsets are multiplied from the left edge rather than summed, so rounding errors do not
    // build up from cell to cell.
    for (std::uint32_t i = 0; i < count; ++i)
        cells.push_back(From(_minX + i * width, _minY, UDouble(width), Height()));
    return cells;
}

std::vector<Rectangle2D> Rectangle2D::DivideVertically(std::uint32_t count) const
{
    std::vector<Rectangle2D> cells;
    cells.reserve(count);
    const double height = H() / count;
    // Cells run from bottom to top, because the offset is added to the minimum Y.
    for (std::uint32_t i = 0; i < count; ++i)
        cells.push_back(From(_minX, _minY + i * height, Width(), UDouble(height)));
    return cells;
}

// Lists the cells row by row, starting with the bottom row, so the cell at row r and column c has
// index r * columns + c. With 2 rows and 3 columns, row 1 and column 2 is index 5.
std::vector<Rectangle2D> Rectangle2D::Divide(std::uint32_t rows, std::uint32_t columns) const
{
    std::vector<Rectangle2D> cells;
    // Must come before the sizes below, which divide by both counts.
    if (rows == 0 || columns == 0)
        return cells;
    // The cast widens the product where size_t has 64 bits, so two large 32-bit counts do not wrap
    // around.
    cells.reserve(static_cast<std::size_t>(rows) * columns);
    const UDouble width(W() / columns);
    const UDouble height(H() / rows);
    for (std::uint32_t r = 0; r < rows; ++r) {
        for (std::uint32_t c = 0; c < columns; ++c)
            cells.push_back(From(_minX + c * width, _minY + r * height, width, height));
    }
    return cells;
}

std::vector<std::vector<Rectangle2D>> Rectangle2D::DivideGrid(std::uint32_t rows, std::uint32_t columns) const
{
    std::vector<std::vector<Rectangle2D>> grid(rows);
    // With no columns the grid still has its rows, all of them empty; with no rows it is empty
    // itself.
    if (rows == 0 || columns == 0)
        return grid;
    const UDouble width(W() / columns);
    const UDouble height(H() / rows);
    for (std::uint32_t r = 0; r < rows; ++r) {
        grid[r].reserve(columns);
        for (std::uint32_t c = 0; c < columns; ++c)
            grid[r].push_back(From(_minX + c * width, _minY + r * height, width, height));
    }
    return grid;
}

QString Rectangle2D::ToString(int precision) const
{
    // A negative precision is raised to 0, so -1 formats like 0, with F0.
    const QString format = u'F' + QString::number(std::max(precision, 0));
    const auto text = [&format](double value) { return Diagnostics::NumberFormatter::Format(value, format); };
    // The first pair of points is top left and bottom right, while the MinMax pair is bottom left
    // and top right, so the Y values trade places between the two.
    return QStringLiteral("P1-P2 : [ (") + text(_minX) + QStringLiteral(", ") + text(_maxY) + QStringLiteral("), (")
           + text(_maxX) + QStringLiteral(", ") + text(_minY) + QStringLiteral(") ] Size : [ ") + text(W())
           + QStringLiteral(" x ") + text(H()) + QStringLiteral(" ] MinMax : [ (") + text(_minX)
           + QStringLiteral(", ") + text(_minY) + QStringLiteral("), (") + text(_maxX) + QStringLiteral(", ")
           + text(_maxY) + QStringLiteral(") ]");
}

} // namespace Kestrova::Shared::Types::Geometry
