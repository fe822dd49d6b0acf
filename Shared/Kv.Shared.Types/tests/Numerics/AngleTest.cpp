/*
 * Checks an angle type that stores radians and converts to degrees at its edges: normalising,
 * snapping, building from points, text output and arithmetic. Most cases start from degrees and
 * compare with a small tolerance, because the conversion rounds; exact comparison is kept for
 * values that must come out bit for bit. The sign matters throughout, with positive angles turning
 * counterclockwise.
 */
#include "Kv.Shared.Types/Numerics/Angle.h"

#include "Kv.Shared.Types/Geometry/Point2D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace angle_test {

using namespace Kestrova::Shared::Types::Numerics;
using Kestrova::Shared::Types::Geometry::Enumerations::RotationDirection;

namespace {

constexpr double Tolerance = 1e-9;

} // namespace

TEST(Angle, DegreesAndTurns)
{
    EXPECT_EQ(Angle::FromDegrees(180).Radians(), 3.141592653589793);
    EXPECT_EQ(Angle::FromDegrees(180).Degrees(), 180);
    const Angle minus30 = Angle::FromDegrees(-30);
    EXPECT_EQ(minus30.Direction(), RotationDirection::Clockwise);
    // Clamped keeps the sign of a small negative angle, while Actual moves it into the positive
    // turn: -30 + 360 = 330. Both drop whole turns, so 730 becomes 10.
    EXPECT_NEAR(minus30.Clamped().Degrees(), -30, Tolerance);
    EXPECT_NEAR(minus30.Actual().Degrees(), 330, Tolerance);
    EXPECT_NEAR(Angle::FromDegrees(730).Clamped().Degrees(), 10, Tolerance);
    EXPECT_NEAR(Angle::FromDegrees(730).Actual().Degrees(), 10, Tolerance);
    // NaN and zero both count as counterclockwise, since neither compares as less than zero.
    EXPECT_EQ(Angle(std::nan("")).Direction(), RotationDirection::CounterClockwise);
    EXPECT_EQ(Angle(0).Direction(), RotationDirection::CounterClockwise);
    EXPECT_NEAR(Angle::FromDegrees(10).AddDegrees(5).Degrees(), 15, Tolerance);
}

TEST(Angle, DegreesFromTheHorizon)
{
    const struct {
        double degrees;
        // The expected value is 90 minus the size of the angle, whatever its sign: 135 and -135
        // both give -45.
        double expected;
    } cases[] = {{0, 90}, {45, 45}, {90, 0}, {135, -45}, {180, -90}, {-45, 45}, {-135, -45}};
    for (const auto& c : cases)
        EXPECT_NEAR(Angle::FromDegrees(c.degrees).DegreesHorizon(), c.expected, Tolerance) << c.degrees;
}

TEST(Angle, SnapToTheNearestMultiple)
{
    // Halves round away from zero: 7.5 / 15 = 0.5 gives 15, and -22.5 by 45 gives -45. The angle
    // itself is not reduced, so 370 by 90 gives 360. In the last row 30 / 315 rounds to 0, whereas
    // an interval of 45 would have given 45.
    const struct {
        double degrees;
        double interval;
        double expected;
    } cases[] = {
        {7.4, 15, 0}, {7.5, 15, 15}, {22.5, 45, 45}, {-22.5, 45, -45}, {-7.4, 15, 0},
        {100, 90, 90}, {136, 90, 180}, {-136, 90, -180}, {370, 90, 360},
        {30, -45, 0},  // the interval is first reduced into one turn: 315°
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Angle::FromDegrees(c.degrees).SnapTo(Angle::FromDegrees(c.interval)).Degrees(), c.expected, 1e-7)
            << c.degrees << " by " << c.interval;
}

TEST(Angle, SnapToAnIntervalOfNoSizeLeavesTheAngle)
{
    const Angle angle = Angle::FromDegrees(33);
    // Zero and whole turns all reduce to an interval of zero, which has no multiples to snap to,
    // so the angle must come back exactly as it was.
    EXPECT_EQ(angle.SnapTo(Angle(0)), angle);
    EXPECT_EQ(angle.SnapTo(Angle(Angle::Tao)), angle);
    EXPECT_EQ(angle.SnapTo(Angle(-2 * Angle::Tao)), angle);
}

TEST(Angle, ShortestTurn)
{
    // The result is the first angle minus the second, brought into a half turn: 10 - 350 = -340,
    // plus 360 is 20. An exact half turn comes out as -180 here, while FromVectors below gives
    // +180 for opposite vectors.
    EXPECT_NEAR(Angle::FromShortest(Angle::FromDegrees(10), Angle::FromDegrees(350)).Degrees(), 20, Tolerance);
    EXPECT_NEAR(Angle::FromShortest(Angle::FromDegrees(350), Angle::FromDegrees(10)).Degrees(), -20, Tolerance);
    EXPECT_NEAR(Angle::FromShortest(Angle::FromDegrees(90), Angle::FromDegrees(-90)).Degrees(), -180, Tolerance);
}

TEST(Angle, FromPointsAndTheUnitPoint)
{
    using Kestrova::Shared::Types::Geometry::Point2D;
    EXPECT_NEAR(Angle::FromLine({0, 0}, {0, 1}).Degrees(), 90, Tolerance);
    EXPECT_NEAR(Angle::FromLine({2, 2}, {1, 1}).Degrees(), -135, Tolerance);
    EXPECT_NEAR(Angle::FromVectors({1, 0}, {0, -1}).Degrees(), -90, Tolerance);
    EXPECT_NEAR(Angle::FromVectors({1, 0}, {-1, 0}).Degrees(), 180, Tolerance);
    EXPECT_NEAR(Angle::FromVectors({2, 2}, {0, 5}).Degrees(), 45, Tolerance);
    // The first point is the vertex. The arms are (1, 0) and (0, 2), a quarter turn
    // counterclockwise; swapping them flips the sign.
    EXPECT_NEAR(Angle::FromCorner({1, 1}, {2, 1}, {1, 3}).Degrees(), 90, Tolerance);
    EXPECT_NEAR(Angle::FromCorner({1, 1}, {1, 3}, {2, 1}).Degrees(), -90, Tolerance);
    const Point2D unit = Angle::FromDegrees(60).UnitPoint();
    EXPECT_NEAR(unit.X(), 0.5, Tolerance);
    EXPECT_NEAR(unit.Y(), std::sqrt(3.0) / 2, Tolerance);
    EXPECT_NEAR(Angle::FromLine({0, 0}, unit).Degrees(), 60, Tolerance);
}

TEST(Angle, TextInTheUsersFormat)
{
    EXPECT_EQ(Angle::FromDegrees(44.6).ToDegreeString(), QStringLiteral("45\u00B0"));
    EXPECT_EQ(Angle::FromDegrees(-44.6).ToPositiveDegreeString(), QStringLiteral("45\u00B0"));
    EXPECT_EQ(Angle::FromDegrees(12.25).ToDegreeString(u"F1"),
              QStringLiteral("12") + QLocale().decimalPoint() + QStringLiteral("3\u00B0"));
    EXPECT_EQ(Angle::FromDegrees(180).ToString(),
              QStringLiteral("Kestrova.Shared.Types.Numerics.Angle: 180") + QLocale().decimalPoint() + QStringLiteral("000\u00B0"));
    // With an explicit number format the text is the plain radian value without a degree sign,
    // unlike the default text above.
    EXPECT_EQ(Angle(1.5).ToString(u"F2", QLocale(QLocale::German)), "1,50");
}

TEST(Angle, ArithmeticAndComparison)
{
    const Angle a(1.0);
    const Angle b(0.5);
    EXPECT_EQ((a + b).Radians(), 1.5);
    EXPECT_EQ((a - 0.25).Radians(), 0.75);
    EXPECT_EQ((a + 0.5f).Radians(), 1.5);
    EXPECT_EQ((a * 2.0).Radians(), 2.0);
    EXPECT_EQ((a / 4.0).Radians(), 0.25);
    // Products and quotients of two angles are worked out in degrees: 3 times 4 gives 12 degrees,
    // where multiplying the radians would give about 0.21 degrees.
    EXPECT_NEAR((Angle::FromDegrees(3) * Angle::FromDegrees(4)).Degrees(), 12, Tolerance);
    EXPECT_NEAR((Angle::FromDegrees(12) / Angle::FromDegrees(4)).Degrees(), 3, Tolerance);
    // The remainder takes the sign of the dividend: -7 = -2 * 3 - 1.
    EXPECT_EQ((Angle(-7.0) % Angle(3.0)).Radians(), -1.0);
    EXPECT_EQ((Angle(7.0) % 3.0).Radians(), 1.0);
    EXPECT_EQ((-a).Radians(), -1.0);
    EXPECT_LT(b, a);
    const Angle nan(std::nan(""));
    EXPECT_FALSE(nan < a);
    EXPECT_FALSE(nan > a);
    // Unlike a plain double, a NaN angle equals itself, and CompareTo places it before numbers,
    // although both < and > are false.
    EXPECT_EQ(nan, nan);
    EXPECT_EQ(nan.CompareTo(a), -1);
    EXPECT_EQ(Angle(0.0), Angle(-0.0));
    // The two zeros differ in their bits but compare equal, so their hashes must agree for hashed
    // lookups to work.
    EXPECT_EQ(Angle(0.0).GetHashCode(), Angle(-0.0).GetHashCode());
    EXPECT_TRUE(a.EqualTo(Angle(1.0), 0));
    EXPECT_FALSE(a.EqualTo(Angle(std::nextafter(1.0, 2.0)), 0));
    const auto raw = static_cast<double>(a);
    EXPECT_EQ(raw, 1.0);
    EXPECT_EQ((a * 2).Radians(), 2.0);
}

} // namespace angle_test
