/*
 * Checks how an arc given by its two ends, two radii, an axis rotation, a large-arc flag and a
 * direction is turned into a centre, a start angle and a signed sweep. Sampling, bounds and chord
 * length are then checked against results worked out by hand. Clockwise goes with a positive
 * sweep, as on a plane whose y axis points down. The remaining cases cover input with no ordinary
 * solution: radii too short for the ends, equal ends, zero radii, and radii that are negative or
 * not a number.
 */
#include "Kv.Shared.Types/Geometry/Arc2D.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace arc2_d_test {

using namespace Kestrova::Shared::Types::Geometry;
using Kestrova::Shared::Diagnostics::ArgumentOutOfRangeException;
using Kestrova::Shared::Types::Geometry::Enumerations::RotationDirection;
using Kestrova::Shared::Types::Numerics::Angle;

namespace {

constexpr double Pi = std::numbers::pi;
constexpr double Tolerance = 1e-9;

void ExpectPoint(Point2D actual, double x, double y)
{
    EXPECT_NEAR(actual.X(), x, Tolerance);
    EXPECT_NEAR(actual.Y(), y, Tolerance);
}

void ExpectBounds(const Rectangle2D& bounds, double minX, double minY, double maxX, double maxY)
{
    EXPECT_NEAR(bounds.MinX(), minX, Tolerance);
    EXPECT_NEAR(bounds.MinY(), minY, Tolerance);
    EXPECT_NEAR(bounds.MaxX(), maxX, Tolerance);
    EXPECT_NEAR(bounds.MaxY(), maxY, Tolerance);
}

} // namespace

TEST(Arc2D, HalfCircleInBothDirections)
{
    // The ends lie one diameter apart, so one unit circle fits and the direction alone picks the
    // half. Counterclockwise gives a negative sweep: half of -Pi is -Pi / 2, which is the point
    // (0, -1).
    const Arc2D down(Point2D(1, 0), Point2D(-1, 0), 1, 1, Angle(0), false, RotationDirection::CounterClockwise);
    ExpectPoint(down.Ellipse().Center(), 0, 0);
    EXPECT_NEAR(down.StartAngle().Radians(), 0, Tolerance);
    EXPECT_NEAR(down.SweepAngle().Radians(), -Pi, Tolerance);
    ExpectPoint(down.Interpolate(0.5), 0, -1);
    // Both ends have y = 0, so bounds taken from the ends alone would be flat. The lower edge at
    // -1 comes from an extreme point inside the sweep.
    ExpectBounds(down.ComputeBounds(), -1, -1, 1, 0);

    const Arc2D up(Point2D(1, 0), Point2D(-1, 0), 1, 1, Angle(0), false, RotationDirection::Clockwise);
    EXPECT_NEAR(up.SweepAngle().Radians(), Pi, Tolerance);
    ExpectPoint(up.Interpolate(0.5), 0, 1);
    ExpectPoint(up.Interpolate(1), -1, 0);
    ExpectBounds(up.ComputeBounds(), -1, 0, 1, 1);
}

TEST(Arc2D, LargeAndSmallArcsOfOneCircle)
{
    // Radius 2 from (0, 0) to (2, 2): centres (2, 0) and (0, 2).
    const struct {
        bool isLarge;
        RotationDirection direction;
        double cx, cy, sweep;
    } cases[] = {
        {false, RotationDirection::Clockwise, 0, 2, Pi / 2},
        {true, RotationDirection::Clockwise, 2, 0, 3 * Pi / 2},
        {false, RotationDirection::CounterClockwise, 2, 0, -Pi / 2},
        {true, RotationDirection::CounterClockwise, 0, 2, -3 * Pi / 2},
    };
    // Two circles of radius 2 pass through both points, and flag and direction together choose
    // one. The centre is (2, 0) when the arc is large and clockwise, or small and
    // counterclockwise; otherwise it is (0, 2). From centre (0, 2) the start lies at -Pi / 2 and
    // the end at 0, so the small clockwise sweep is Pi / 2.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sweep);
        const Arc2D arc(Point2D(0, 0), Point2D(2, 2), 2, 2, Angle(0), c.isLarge, c.direction);
        ExpectPoint(arc.Ellipse().Center(), c.cx, c.cy);
        EXPECT_NEAR(arc.SweepAngle().Radians(), c.sweep, Tolerance);
        ExpectPoint(arc.Interpolate(0), 0, 0);
        ExpectPoint(arc.Interpolate(1), 2, 2);
    }
}

TEST(Arc2D, RadiiTooSmallAreScaledUp)
{
    // The ends are 4 apart but a circle of radius 1 spans only 2. The radii grow by the factor 2
    // that just reaches both ends, which puts the centre on the midpoint (2, 0).
    const Arc2D arc(Point2D(0, 0), Point2D(4, 0), 1, 1, Angle(0), false, RotationDirection::CounterClockwise);
    ExpectPoint(arc.Ellipse().Center(), 2, 0);
    EXPECT_NEAR(arc.Ellipse().Radius().Width(), 2, Tolerance);
    EXPECT_NEAR(arc.Ellipse().Radius().Height(), 2, Tolerance);
}

TEST(Arc2D, LengthAsChords)
{
    const Arc2D quarter(Point2D(1, 0), Point2D(0, 1), 1, 1, Angle(0), false, RotationDirection::Clockwise);
    // The length is a sum of straight chords, so it approaches the true Pi / 2 from below. Four
    // chords give 4 * 2 * sin(Pi / 16) = 1.5607, and a single chord gives the distance between the
    // ends.
    EXPECT_NEAR(quarter.ComputeLength(4), 1.5607, 1e-4);
    EXPECT_NEAR(quarter.ComputeLength(1), std::sqrt(2.0), 1e-6);
    EXPECT_NEAR(quarter.ComputeLength(1000), Pi / 2, 1e-5);
    EXPECT_THROW(quarter.ComputeLength(0), ArgumentOutOfRangeException);
}

TEST(Arc2D, RotatedArc)
{
    // A quarter turn lays the long radius 2 along y. Angles are measured in the ellipse's own
    // turned frame, so (0, 2), the tip of the long axis, is angle 0 and (1, 0) is -Pi / 2.
    const Arc2D ccw(Point2D(0, 2), Point2D(1, 0), 2, 1, Angle(Pi / 2), false, RotationDirection::CounterClockwise);
    ExpectPoint(ccw.Ellipse().Center(), 0, 0);
    EXPECT_NEAR(ccw.StartAngle().Radians(), 0, Tolerance);
    EXPECT_NEAR(ccw.SweepAngle().Radians(), -Pi / 2, Tolerance);
    ExpectPoint(ccw.Interpolate(0), 0, 2);
    ExpectPoint(ccw.Interpolate(1), 1, 0);
    ExpectBounds(ccw.ComputeBounds(), 0, 0, 1, 2);

    // Changing just the direction moves the arc to the other ellipse through the same ends,
    // centred on (1, 2).
    const Arc2D cw(Point2D(0, 2), Point2D(1, 0), 2, 1, Angle(Pi / 2), false, RotationDirection::Clockwise);
    ExpectPoint(cw.Ellipse().Center(), 1, 2);
    ExpectPoint(cw.Interpolate(1), 1, 0);
}

TEST(Arc2D, EqualEndsGiveAnEmptyArc)
{
    // Countless circles of radius 5 pass through one point, so the ends fix no centre. The arc
    // collapses onto the point, and the large flag does not turn it into a full circle.
    const Arc2D arc(Point2D(3, 4), Point2D(3, 4), 5, 5, Angle(0), true, RotationDirection::Clockwise);
    ExpectPoint(arc.Ellipse().Center(), 3, 4);
    EXPECT_EQ(arc.SweepAngle().Radians(), 0);
    ExpectPoint(arc.Interpolate(0.5), 3, 4);
    EXPECT_EQ(arc.ComputeLength(8), 0);
    ExpectBounds(arc.ComputeBounds(), 3, 4, 3, 4);
}

TEST(Arc2D, AZeroRadiusGivesAStraightLine)
{
    // One zero radius is enough to make the arc a straight line, whatever the other radius and the
    // rotation. Its length is the root of 4 * 4 + 2 * 2 = 20 for any number of chords.
    const double radii[][2] = {{0, 0}, {0, 5}, {5, 0}};
    for (const auto& r : radii) {
        const Arc2D arc(Point2D(0, 0), Point2D(4, 2), r[0], r[1], Angle(0.3), true, RotationDirection::Clockwise);
        ExpectPoint(arc.Ellipse().Center(), 2, 1);
        ExpectPoint(arc.Interpolate(0.5), 2, 1);
        EXPECT_NEAR(arc.ComputeLength(3), std::sqrt(20.0), 1e-5);
        ExpectBounds(arc.ComputeBounds(), 0, 0, 4, 2);
        // Dividing by a zero radius could yield not-a-number, which would spread silently into
        // later results.
        EXPECT_FALSE(std::isnan(arc.StartAngle().Radians()));
    }
}

TEST(Arc2D, NegativeRadiiFail)
{
    EXPECT_THROW(Arc2D(Point2D(0, 0), Point2D(1, 0), -1, 1, Angle(0), false, RotationDirection::Clockwise),
                 ArgumentOutOfRangeException);
    // Not-a-number compares false with everything, so a plain test for "less than zero" would let
    // it through.
    EXPECT_THROW(Arc2D(Point2D(0, 0), Point2D(1, 0), 1, std::nan(""), Angle(0), false, RotationDirection::Clockwise),
                 ArgumentOutOfRangeException);
}

TEST(Arc2D, TransformPointAndCentre)
{
    // For equal ends, or a zero radius, the result is the midpoint of the ends: (1, 1) and (2, 1).
    // In the third, ordinary case it is half the difference from end to start: (1 - -1) / 2 = 1.
    ExpectPoint(Arc2D::ComputeTransformPoint(Point2D(1, 1), Point2D(1, 1), Point2D(2, 2), Angle(0)), 1, 1);
    ExpectPoint(Arc2D::ComputeTransformPoint(Point2D(0, 0), Point2D(4, 2), Point2D(0, 0), Angle(0)), 2, 1);
    ExpectPoint(Arc2D::ComputeTransformPoint(Point2D(1, 0), Point2D(-1, 0), Point2D(1, 1), Angle(0)), 1, 0);
    // A half chord as long as the radius leaves no distance between chord and centre, hence (0,
    // 0). The next call passes a zero half chord, where the usual formula would divide by zero;
    // the result must still be (0, 0).
    ExpectPoint(Arc2D::ComputeTransformCenter(Point2D(1, 0), Point2D(1, 1), false, RotationDirection::Clockwise), 0, 0);
    ExpectPoint(Arc2D::ComputeTransformCenter(Point2D(0, 0), Point2D(1, 1), false, RotationDirection::Clockwise), 0, 0);
}

} // namespace arc2_d_test
