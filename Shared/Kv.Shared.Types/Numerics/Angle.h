#pragma once

#include "Kv.Shared.Types/Geometry/Enumerations/Enums.h"

#include <QLocale>
#include <QString>
#include <QStringView>

#include <compare>
#include <cstdint>

namespace Kestrova::Shared::Types::Geometry {
class Point2D;
}

namespace Kestrova::Shared::Types::Numerics {

// A plane angle in radians, counter-clockwise positive in the y-up frame;
// never reduced to a turn unless asked (Clamped, Actual).
class Angle {
public:
    static constexpr double Tao = 6.283185307179586;
    static constexpr QStringView DegreeSymbol = u"\u00B0";

    constexpr Angle() = default;
    constexpr explicit Angle(double radians) : _radians(radians) {}

    // Explicit: an implicit conversion makes angle-and-number arithmetic ambiguous.
    constexpr explicit operator double() const { return _radians; }
    constexpr double Radians() const { return _radians; }

    static constexpr Angle FromDegrees(double degrees) { return Angle(ToRadians(degrees)); }
    static constexpr double ToRadians(double degrees) { return degrees * 0.017453292519943295; }
    static constexpr double ToDegrees(double radians) { return radians * 57.29577951308232; }
    // Degrees from the horizon: 0 at ±90°, +90 at 0°, -90 at 180°.
    static double ToDegreesHorizon(double radians);
    // The signed shortest turn from angle2 to angle1, in [-π, π].
    static Angle FromShortest(Angle angle1, Angle angle2);
    // The direction of the line from start to end.
    static Angle FromLine(Geometry::Point2D start, Geometry::Point2D end);
    // The signed turn, in [-π, π], that takes vector1 onto vector2.
    static Angle FromVectors(Geometry::Point2D vector1, Geometry::Point2D vector2);
    // The turn at center from point1 to point2.
    static Angle FromCorner(Geometry::Point2D center, Geometry::Point2D point1, Geometry::Point2D point2);

    constexpr double Degrees() const { return ToDegrees(_radians); }
    double DegreesHorizon() const { return ToDegreesHorizon(_radians); }
    Geometry::Enumerations::RotationDirection Direction() const;
    // The remainder of a turn with the sign of the angle, in (-2π, 2π).
    Angle Clamped() const;
    // The same direction in [0, 2π).
    Angle Actual() const;
    // (cos, sin) of the angle.
    Geometry::Point2D UnitPoint() const;

    Angle AddDegrees(double degrees) const { return FromDegrees(Degrees() + degrees); }
    // The nearest multiple of the interval, halves away from zero. An
    // interval of no size (0 or whole turns) leaves the angle as it is.
    Angle SnapTo(Angle interval) const;
    bool EqualTo(Angle other, double tolerance) const;

    QString ToDegreeString(QStringView format = u"f0") const;
    QString ToPositiveDegreeString(QStringView format = u"f0") const;
    QString ToString() const;
    QString ToString(QStringView format) const;
    QString ToString(QStringView format, const QLocale& locale) const;

    bool Equals(Angle other) const;
    int CompareTo(Angle other) const;
    int32_t GetHashCode() const;

    friend Angle operator+(Angle a, Angle b) { return Angle(a._radians + b._radians); }
    friend Angle operator+(Angle a, double b) { return Angle(a._radians + b); }
    friend Angle operator-(Angle a, Angle b) { return Angle(a._radians - b._radians); }
    friend Angle operator-(Angle a, double b) { return Angle(a._radians - b); }
    friend Angle operator*(Angle a, double b) { return Angle(a._radians * b); }
    friend Angle operator*(Angle a, Angle b) { return FromDegrees(a.Degrees() * b.Degrees()); }
    friend Angle operator/(Angle a, double b) { return Angle(a._radians / b); }
    friend Angle operator/(Angle a, Angle b) { return FromDegrees(a.Degrees() / b.Degrees()); }
    friend Angle operator%(Angle a, Angle b);
    friend Angle operator%(Angle a, double b);
    friend Angle operator-(Angle a) { return Angle(-a._radians); }
    friend bool operator==(Angle a, Angle b) { return a.Equals(b); }
    friend std::partial_ordering operator<=>(Angle a, Angle b) { return a._radians <=> b._radians; }

private:
    double _radians = 0;
};

} // namespace Kestrova::Shared::Types::Numerics
