#pragma once

#include "Kv.Shared.Types/Geometry/Enumerations/Enums.h"
#include "Kv.Shared.Types/Numerics/Angle.h"
#include "Kv.Shared.Types/Numerics/Enums.h"
#include "Kv.Shared.Types/Numerics/FloatHash.h"
#include "Kv.Shared.Types/Numerics/FloatMinMax.h"
#include "Kv.Shared.Types/Numerics/TotalOrder.h"
#include "Kv.Shared.Types/Numerics/UFloat.h"

#include <QString>

#include <cmath>
#include <cstdint>
#include <functional>
#include <iterator>
#include <ranges>

namespace Kestrova::Shared::Types::Geometry {

class Matrix2D;
class Rectangle2D;
class TextQuad2D;
template <std::ranges::view V>
class ReducedPoints;

// A point or a vector of the plane, x to the right and y up; positive angles
// turn counter-clockwise.
class Point2D
{
public:
    constexpr Point2D() noexcept = default;
    constexpr Point2D(double x, double y) noexcept : _x(x), _y(y) {}

    static constexpr Point2D Origin() noexcept { return {}; }

    constexpr double X() const noexcept { return _x; }
    constexpr double Y() const noexcept { return _y; }

    // "x,y" in the user's number format; a null text throws
    // ArgumentNullException, anything else but two numbers FormatException.
    static Point2D Parse(const QString& s);
    // Lenient and invariant: "x,y", "x, y" or "x y"; false and (0, 0) on failure.
    static bool TryParse(const QString& s, Point2D& result);
    static Point2D ParseOrDefault(const QString& s, Point2D defaultValue);

    // "(x, y)" in the user's number format.
    QString ToString() const;
    // "x,y" with two decimals, invariant: a data form.
    QString Abbreviation() const;

    constexpr bool IsOrigin() const noexcept { return _x == 0 && _y == 0; }
    // A coordinate of 0 counts as positive, not-a-number as negative.
    constexpr Enumerations::Quadrant Quadrant() const noexcept
    {
        const bool right = _x >= 0;
        const bool up = _y >= 0;
        if (right)
            return up ? Enumerations::Quadrant::Quadrant1 : Enumerations::Quadrant::Quadrant4;
        return up ? Enumerations::Quadrant::Quadrant2 : Enumerations::Quadrant::Quadrant3;
    }
    double Length() const noexcept { return std::sqrt(LengthSquared()); }
    constexpr double LengthSquared() const noexcept { return _x * _x + _y * _y; }
    // The origin gives not-a-number coordinates.
    Point2D Normalized() const noexcept
    {
        const double length = Length();
        return {_x / length, _y / length};
    }
    // A quarter turn counter-clockwise.
    constexpr Point2D Normal2() const noexcept { return {-_y, _x}; }
    Numerics::Angle Angle() const noexcept { return Numerics::Angle(std::atan2(_y, _x)); }
    Point2D Absolute() const noexcept { return {std::fabs(_x), std::fabs(_y)}; }

    constexpr Point2D Translate(double offsetX, double offsetY) const noexcept { return {_x + offsetX, _y + offsetY}; }
    constexpr Point2D Translate(double uniformOffset) const noexcept
    {
        return {_x + uniformOffset, _y + uniformOffset};
    }
    constexpr Point2D Translate(Point2D offset) const noexcept { return {_x + offset._x, _y + offset._y}; }
    constexpr Point2D WithX(double x) const noexcept { return {x, _y}; }
    constexpr Point2D WithY(double y) const noexcept { return {_x, y}; }

    constexpr double Dot(Point2D point) const noexcept { return _x * point._x + _y * point._y; }
    // Positive when point lies counter-clockwise of this vector.
    constexpr double Cross(Point2D point) const noexcept { return _x * point._y - _y * point._x; }
    // Not clamped: amounts outside 0..1 extrapolate.
    constexpr Point2D Interpolate(Point2D point, double amount) const noexcept
    {
        return {_x + (point._x - _x) * amount, _y + (point._y - _y) * amount};
    }
    static constexpr Point2D Interpolate(Point2D point1, Point2D point2, double amount) noexcept
    {
        return point1.Interpolate(point2, amount);
    }

    // About the origin, or about center.
    Point2D Rotate(Numerics::Angle angle) const noexcept;
    Point2D Rotate(Numerics::Angle angle, Point2D center) const noexcept;
    // The normal is expected to have length 1.
    constexpr Point2D Reflect(Point2D normal) const noexcept
    {
        const double twice = 2 * Dot(normal);
        return {_x - normal._x * twice, _y - normal._y * twice};
    }
    // Onto the direction of vector; a zero vector gives not-a-number.
    constexpr Point2D Project(Point2D vector) const noexcept
    {
        double ratio = 0;
        return Project(vector, ratio);
    }
    constexpr Point2D Project(Point2D vector, double& ratio) const noexcept
    {
        ratio = Dot(vector) / vector.Dot(vector);
        return {vector._x * ratio, vector._y * ratio};
    }
    // Onto the direction at rotation, through the origin or through origin.
    Point2D Project(Numerics::Angle rotation) const noexcept;
    Point2D Project(Numerics::Angle rotation, Point2D origin) const noexcept;

    Point2D Transform(const Matrix2D& matrix) const noexcept;
    Point2D Convert(Numerics::LengthUnit fromUnit, Numerics::LengthUnit toUnit) const;
    // Clamped into the rectangle; throws ArgumentException for one without dimensions.
    Point2D FitIn(const Rectangle2D& rectangle) const;

    // In single precision; a not-a-number distance throws.
    Numerics::UFloat DistanceTo(Point2D point) const;
    // To the nearest point of the rectangle, 0 inside.
    double DistanceTo(const Rectangle2D& rectangle) const;
    // To the quad's right-flowing rectangle; the largest double for a quad
    // without dimensions.
    double DistanceTo(const TextQuad2D& quad) const;
    constexpr Enumerations::Quadrant DirectionTo(Point2D point) const noexcept { return (point - *this).Quadrant(); }

    // Within tolerance per coordinate; false on not-a-number.
    bool EqualTo(Point2D other, double tolerance) const noexcept
    {
        return std::fabs(_x - other._x) <= tolerance && std::fabs(_y - other._y) <= tolerance;
    }

    // Per coordinate; a tie or not-a-number takes p2's coordinate.
    static constexpr Point2D Min(Point2D p1, Point2D p2) noexcept
    {
        return {p1._x < p2._x ? p1._x : p2._x, p1._y < p2._y ? p1._y : p2._y};
    }
    static constexpr Point2D Max(Point2D p1, Point2D p2) noexcept
    {
        return {p1._x > p2._x ? p1._x : p2._x, p1._y > p2._y ? p1._y : p2._y};
    }
    // Per coordinate in the order where not-a-number is lowest, so a
    // not-a-number coordinate goes to the lower bound.
    static Point2D Clamp(Point2D p1, Point2D min, Point2D max) noexcept
    {
        return {ClampCoordinate(p1._x, min._x, max._x), ClampCoordinate(p1._y, min._y, max._y)};
    }

    // Lazily thins the points: the first, then each one at least tolerance
    // away from the last one kept, and always the last. Re-enumerable when
    // the source is.
    template <std::ranges::viewable_range R>
        requires std::ranges::forward_range<R> && std::convertible_to<std::ranges::range_reference_t<R>, Point2D>
    static auto Reduce(R&& points, double tolerance);

    bool Equals(Point2D other) const noexcept { return *this == other; }
    // Not-a-number equals not-a-number, +0 equals -0.
    friend bool operator==(Point2D a, Point2D b) noexcept
    {
        return Numerics::FloatEquals(a._x, b._x) && Numerics::FloatEquals(a._y, b._y);
    }
    std::int32_t GetHashCode() const noexcept
    {
        return Numerics::CombineHash(Numerics::HashOf(_x), Numerics::HashOf(_y));
    }

    friend constexpr Point2D operator+(Point2D a, Point2D b) noexcept { return {a._x + b._x, a._y + b._y}; }
    friend constexpr Point2D operator-(Point2D a, Point2D b) noexcept { return {a._x - b._x, a._y - b._y}; }
    friend constexpr Point2D operator+(Point2D a, double b) noexcept { return {a._x + b, a._y + b}; }
    friend constexpr Point2D operator-(Point2D a, double b) noexcept { return {a._x - b, a._y - b}; }
    friend constexpr Point2D operator*(Point2D a, Point2D b) noexcept { return {a._x * b._x, a._y * b._y}; }
    friend constexpr Point2D operator*(Point2D a, double b) noexcept { return {a._x * b, a._y * b}; }
    friend constexpr Point2D operator*(double a, Point2D b) noexcept { return {a * b._x, a * b._y}; }
    friend constexpr Point2D operator/(Point2D a, Point2D b) noexcept { return {a._x / b._x, a._y / b._y}; }
    friend constexpr Point2D operator/(Point2D a, double b) noexcept { return {a._x / b, a._y / b}; }
    friend constexpr Point2D operator-(Point2D a) noexcept { return {-a._x, -a._y}; }

private:
    static double ClampCoordinate(double value, double min, double max) noexcept
    {
        if (Numerics::CompareValues(value, min) < 0)
            return min;
        if (Numerics::CompareValues(value, max) > 0)
            return max;
        return value;
    }

    double _x = 0;
    double _y = 0;
};

// The view that Point2D::Reduce returns.
template <std::ranges::view V>
class ReducedPoints : public std::ranges::view_interface<ReducedPoints<V>>
{
public:
    class Iterator
    {
    public:
        using iterator_concept = std::forward_iterator_tag;
        using value_type = Point2D;
        using difference_type = std::ptrdiff_t;

        Iterator() = default;

        Point2D operator*() const { return _current; }

        Iterator& operator++()
        {
            if (_state == State::Final) {
                _state = State::Done;
                return *this;
            }
            while (_source != _end) {
                const Point2D point = *_source;
                ++_source;
                _lastRead = point;
                if (static_cast<float>(point.DistanceTo(_current)) >= _tolerance) {
                    _current = point;
                    return *this;
                }
            }
            if (_lastRead != _current) {
                _current = _lastRead;
                _state = State::Final;
            } else {
                _state = State::Done;
            }
            return *this;
        }

        Iterator operator++(int)
        {
            Iterator previous = *this;
            ++*this;
            return previous;
        }

        friend bool operator==(const Iterator& a, const Iterator& b)
        {
            return a._state == b._state && (a._state == State::Done || a._source == b._source);
        }
        friend bool operator==(const Iterator& a, std::default_sentinel_t) { return a._state == State::Done; }

    private:
        friend class ReducedPoints;
        using SourceIterator = std::ranges::iterator_t<const V>;
        using SourceSentinel = std::ranges::sentinel_t<const V>;
        enum class State : std::uint8_t { Running, Final, Done };

        Iterator(SourceIterator source, SourceSentinel end, double tolerance)
            : _source(std::move(source)), _end(std::move(end)), _tolerance(tolerance)
        {
            if (_source == _end) {
                _state = State::Done;
                return;
            }
            _current = *_source;
            _lastRead = _current;
            ++_source;
        }

        SourceIterator _source{};
        SourceSentinel _end{};
        double _tolerance = 0;
        // The point yielded last, and the point read last from the source.
        Point2D _current;
        Point2D _lastRead;
        State _state = State::Running;
    };

    ReducedPoints() = default;
    ReducedPoints(V source, double tolerance) : _source(std::move(source)), _tolerance(tolerance) {}

    Iterator begin() const { return Iterator(std::ranges::begin(_source), std::ranges::end(_source), _tolerance); }
    std::default_sentinel_t end() const noexcept { return {}; }

private:
    V _source{};
    double _tolerance = 0;
};

template <std::ranges::viewable_range R>
    requires std::ranges::forward_range<R> && std::convertible_to<std::ranges::range_reference_t<R>, Point2D>
auto Point2D::Reduce(R&& points, double tolerance)
{
    return ReducedPoints<std::views::all_t<R>>(std::views::all(std::forward<R>(points)), tolerance);
}

} // namespace Kestrova::Shared::Types::Geometry

template <>
struct std::hash<Kestrova::Shared::Types::Geometry::Point2D>
{
    std::size_t operator()(const Kestrova::Shared::Types::Geometry::Point2D& point) const noexcept
    {
        return static_cast<std::size_t>(static_cast<std::uint32_t>(point.GetHashCode()));
    }
};
