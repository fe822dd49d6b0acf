/*
 * Builds, reduces, compares and prints angles held as signed radians, positive being
 * counter-clockwise. The value is kept as given, extra turns included, until Clamped or Actual
 * reduces it. FromShortest reduces both operands through Actual and SnapTo its interval, while
 * comparing, hashing and printing use the unreduced value.
 */
#include "Kv.Shared.Types/Numerics/Angle.h"

#include "Kv.Shared.Types/Geometry/Point2D.h"

#include "Kv.Shared.Types/Numerics/FloatHash.h"
#include "Kv.Shared.Diagnostics/NumberFormatter.h"
#include "Kv.Shared.Types/Numerics/TotalOrder.h"

#include <cmath>
#include <numbers>

namespace Kestrova::Shared::Types::Numerics {

using Diagnostics::NumberFormatter;

using Geometry::Enumerations::RotationDirection;

Angle Angle::FromLine(Geometry::Point2D start, Geometry::Point2D end)
{
    return Angle(std::atan2(end.Y() - start.Y(), end.X() - start.X()));
}

// Signed turn from vector1 to vector2. Cross and dot carry the same factor of both lengths, so the
// vectors need not be unit length: (1, 0) and (0, 2) give cross 2, dot 0 and a quarter turn.
Angle Angle::FromVectors(Geometry::Point2D vector1, Geometry::Point2D vector2)
{
    const double cross = vector1.X() * vector2.Y() - vector1.Y() * vector2.X();
    const double dot = vector1.X() * vector2.X() + vector1.Y() * vector2.Y();
    return Angle(std::atan2(cross, dot));
}

Angle Angle::FromCorner(Geometry::Point2D center, Geometry::Point2D point1, Geometry::Point2D point2)
{
    return FromVectors(point1 - center, point2 - center);
}

Geometry::Point2D Angle::UnitPoint() const
{
    return {std::cos(_radians), std::sin(_radians)};
}

double Angle::ToDegreesHorizon(double radians)
{
    // Each step once: beyond a turn and a quarter this is not fully reduced.
    double d = ToDegrees(radians) + 90;
    if (d > 180)
        d -= 360;
    if (d < -180)
        d += 360;
    // Folding about the vertical keeps the sine: an input of 90 degrees is 180 by now and becomes
    // 0.
    if (d > 90)
        d = 180 - d;
    if (d < -90)
        d = -180 - d;
    return d;
}

// Signed turn from angle2 to angle1. Both are reduced first, so one correction is enough: 10 and
// 350 degrees give -340, then 20.
Angle Angle::FromShortest(Angle angle1, Angle angle2)
{
    const double d = angle1.Actual()._radians - angle2.Actual()._radians;
    if (d < -std::numbers::pi)
        return Angle(d + Tao);
    if (d > std::numbers::pi)
        return Angle(d - Tao);
    return Angle(d);
}

RotationDirection Angle::Direction() const
{
    return _radians < 0 ? RotationDirection::Clockwise : RotationDirection::CounterClockwise;
}

Angle Angle::Clamped() const
{
    return Angle(std::fmod(_radians, Tao));
}

Angle Angle::Actual() const
{
    // fmod keeps the sign of the dividend, hence the added turn for negatives: -30 degrees becomes
    // 330.
    const double clamped = std::fmod(_radians, Tao);
    return Angle(clamped < 0 ? clamped + Tao : clamped);
}

Angle Angle::SnapTo(Angle interval) const
{
    const double step = std::abs(interval.Actual()._radians);
    // An interval of whole turns also reduces to 0 and leaves the angle unchanged.
    if (step == 0)
        return *this;
    const double half = step * 0.5;
    // Rounding works on the magnitude, so halves go away from zero on both sides: in steps of 10
    // degrees, 17 becomes 20 and -17 becomes -20.
    const double sign = _radians < 0 ? -1.0 : 1.0;
    const double remainder = std::fmod(_radians, step) * sign;
    const double correction = remainder < half ? -remainder : step - remainder;
    return Angle(_radians + correction * sign);
}

bool Angle::EqualTo(Angle other, double tolerance) const
{
    return std::abs(_radians - other._radians) <= tolerance;
}

QString Angle::ToDegreeString(QStringView format) const
{
    return NumberFormatter::Format(Degrees(), format) += DegreeSymbol;
}

QString Angle::ToPositiveDegreeString(QStringView format) const
{
    return NumberFormatter::Format(std::abs(Degrees()), format) += DegreeSymbol;
}

QString Angle::ToString() const
{
    QString text = QStringLiteral("Kestrova.Shared.Types.Numerics.Angle: ");
    text += NumberFormatter::Format(Degrees(), u"F3");
    text += DegreeSymbol;
    return text;
}

// Gives radians without a symbol, unlike the overload without a format, which prints degrees.
QString Angle::ToString(QStringView format) const
{
    return NumberFormatter::Format(_radians, format);
}

QString Angle::ToString(QStringView format, const QLocale& locale) const
{
    return NumberFormatter::Format(_radians, format, locale);
}

bool Angle::Equals(Angle other) const
{
    return FloatEquals(_radians, other._radians);
}

int Angle::CompareTo(Angle other) const
{
    return CompareValues(_radians, other._radians);
}

int32_t Angle::GetHashCode() const
{
    return HashOf(_radians);
}

// The result takes the sign of a; a zero divisor gives not-a-number.
Angle operator%(Angle a, Angle b)
{
    return Angle(std::fmod(a._radians, b._radians));
}

Angle operator%(Angle a, double b)
{
    return Angle(std::fmod(a._radians, b));
}

} // namespace Kestrova::Shared::Types::Numerics
