/*
 * Checks an ellipse given by a centre and two radii lying along the axes. The rotation is not
 * stored: methods that need one take it as an argument, and a transform that contains one is
 * refused. The tests begin with plain properties and containment, go on to points by angle and to
 * building an ellipse from a dragged line, and end with the bounds and extreme points of a turned
 * ellipse. Those last two are computed by separate methods and compared with each other.
 */
#include "Kv.Shared.Types/Geometry/Ellipse2D.h"

#include "GeometryTesting.h"
#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Types/Geometry/Matrix2D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace Kestrova::Shared::Types::Geometry {
namespace ellipse2_d_test {

namespace {

using Diagnostics::ArgumentException;
using Diagnostics::ArgumentOutOfRangeException;
using Numerics::Angle;
using Numerics::UDouble;
using Numerics::UFloat;
using namespace Testing;

constexpr double Pi = std::numbers::pi;

Ellipse2D Make(double cx, double cy, double rx, double ry)
{
    return {{cx, cy}, UDouble(rx), UDouble(ry)};
}

TEST(Ellipse2DTest, ShapeProperties)
{
    const Ellipse2D e = Make(1, 2, 4, 2);
    EXPECT_EQ(e.Center(), Point2D(1, 2));
    EXPECT_EQ(e.Radius().Width(), 4);
    EXPECT_EQ(e.Radius().Height(), 2);
    EXPECT_EQ(static_cast<double>(e.Width()), 8);
    EXPECT_EQ(static_cast<double>(e.Height()), 4);
    EXPECT_DOUBLE_EQ(static_cast<double>(e.Area()), 8 * Pi);
    EXPECT_EQ(e.Bounds(), Rectangle2D(-3, 0, 5, 4));
    EXPECT_TRUE(e.HasDimensions());
    // A single zero radius already means the ellipse has no extent.
    EXPECT_FALSE(Make(0, 0, 4, 0).HasDimensions());
    EXPECT_TRUE(Make(0, 0, 3, 3).IsCircle());
    EXPECT_FALSE(Make(0, 0, 3, 3.0000001).IsCircle());
    EXPECT_EQ(Ellipse2D({1, 1}, Point2D(2, 3)).Radius(), Dimensions(UDouble(2), UDouble(3)));
    EXPECT_EQ(Ellipse2D({1, 1}, Dimensions(UDouble(2), UDouble(3))).Radius().Height(), 3);
    // A point used as a pair of radii may carry negative numbers, so it has to pass the same check
    // as other extents. The reported name is that of the checked value, not of a constructor
    // argument.
    try {
        Ellipse2D({0, 0}, Point2D(-1, 1));
        ADD_FAILURE();
    } catch (const ArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.ParamName(), "value");
        EXPECT_EQ(e.Message(), "Must be greater than or equal to 0.");
    }
}

TEST(Ellipse2DTest, ContainsIncludesTheBoundary)
{
    const Ellipse2D e = Make(0, 0, 4, 2);
    EXPECT_TRUE(e.Contains({4, 0}));
    EXPECT_TRUE(e.Contains({0, 2}));
    EXPECT_TRUE(e.Contains({0, -2}));
    // The test is (x / 4)^2 + (y / 2)^2 <= 1. Here it gives 1/16 + 1/4, well inside, while (4, 1)
    // gives 1 + 1/4 and falls outside.
    EXPECT_TRUE(e.Contains({1, 1}));
    EXPECT_FALSE(e.Contains({4, 1}));
    // With a zero radius that formula would divide by zero, so a flat ellipse contains nothing,
    // not even its own centre.
    EXPECT_FALSE(Make(0, 0, 4, 0).Contains({0, 0}));
    EXPECT_FALSE(Make(0, 0, 0, 0).Contains({0, 0}));
}

TEST(Ellipse2DTest, ParametricPointsAndAngles)
{
    const Ellipse2D e = Make(1, 1, 4, 2);
    // The point is the centre plus (4 * cos, 2 * sin) of the angle: 1 + 4 = 5 at angle 0, and 1 +
    // 2 = 3 at a quarter turn.
    EXPECT_TRUE(Near(e.Interpolate(Angle(0)), {5, 1}));
    EXPECT_TRUE(Near(e.Interpolate(Angle(Pi / 2)), {1, 3}));
    // The point need not lie on the ellipse: (1, 5) is 4 above the centre while the radius there
    // is 2. Just its direction from the centre matters.
    EXPECT_DOUBLE_EQ(e.FindAngleOf({1, 5}).Radians(), Pi / 2);
    EXPECT_DOUBLE_EQ(e.FindAngleOf({0, 1}).Radians(), Pi);
    EXPECT_EQ(e.Translate({1, -1}).Center(), Point2D(2, 0));
    EXPECT_EQ(e.Translate({1, -1}).Radius(), e.Radius());
}

TEST(Ellipse2DTest, FromLineDragPassesNearTheBoxCorners)
{
    // Half the box is 5, and 5 * sqrt(2) = 7.0711 is the radius at which the ellipse passes
    // through the corners of the box.
    const Ellipse2D e = Ellipse2D::FromLineDrag(Line2D(0, 0, 10, 10), UFloat(0));
    EXPECT_EQ(e.Center(), Point2D(5, 5));
    EXPECT_NEAR(e.Radius().Width(), 7.0711, 1e-4);
    EXPECT_NEAR(e.Radius().Height(), 7.0711, 1e-4);
    // A pen 4 wide: the box shrinks by 1 on every side, the radii grow by 1.
    const Ellipse2D thick = Ellipse2D::FromLineDrag(Line2D(10, 0, 0, 20), UFloat(4));
    EXPECT_EQ(thick.Center(), Point2D(5, 10));
    // The width shrinks from 10 to 8, is stretched by sqrt(2), and gains 2 before it is halved
    // into a radius of about 6.66. This line runs from right to left, which must not make the size
    // negative.
    EXPECT_NEAR(thick.Radius().Width(), (8 * std::numbers::sqrt2 + 2) / 2, 1e-12);
    EXPECT_NEAR(thick.Radius().Height(), (18 * std::numbers::sqrt2 + 2) / 2, 1e-12);
}

TEST(Ellipse2DTest, TransformOnlyWithoutRotation)
{
    const Ellipse2D e = Make(1, 1, 4, 2);
    const Ellipse2D doubled = e.Transform(Matrix2D::CreateScale(2));
    EXPECT_EQ(doubled.Center(), Point2D(2, 2));
    EXPECT_EQ(doubled.Radius().Width(), 8);
    EXPECT_EQ(doubled.Radius().Height(), 4);
    // Scaling acts on the centre as well: (1, 1) goes to (1, 3) and then moves to (6, 3). The
    // radii take the scale, 2 * 3 = 6, but not the shift.
    const Ellipse2D moved = e.Transform(Matrix2D::CreateScale(1, 3) * Matrix2D::CreateTranslation(5, 0));
    EXPECT_EQ(moved.Center(), Point2D(6, 3));
    EXPECT_EQ(moved.Radius().Height(), 6);
    // A turned ellipse cannot be described by two radii along the axes, so the call must fail and
    // not return a wrong shape.
    try {
        e.Transform(Matrix2D::CreateRotation(0.1));
        ADD_FAILURE();
    } catch (const ArgumentException& error) {
        EXPECT_EQ(error.Message(), "Rotations are not supported at this time.");
        EXPECT_EQ(error.ParamName(), "matrix");
    }
}

TEST(Ellipse2DTest, RotatedBoundsAndExtremePoints)
{
    const Ellipse2D circle = Make(0, 0, 2, 2);
    // The order is fixed: greatest x, least x, greatest y, least y. The comparisons with the
    // bounds below depend on these positions.
    const auto extrema = circle.FindExtrema(Angle(0));
    EXPECT_TRUE(Near(extrema[0], {2, 0}));
    EXPECT_TRUE(Near(extrema[1], {-2, 0}));
    EXPECT_TRUE(Near(extrema[2], {0, 2}));
    EXPECT_TRUE(Near(extrema[3], {0, -2}));

    const Ellipse2D e = Make(1, 2, 4, 1);
    EXPECT_TRUE(Near(e.ComputeRotatedBounds(Angle(0)), Rectangle2D(-3, 1, 5, 3)));
    // A quarter turn swaps the reach of the radii 4 and 1: x spans 1 - 1 to 1 + 1 and y spans 2 -
    // 4 to 2 + 4.
    EXPECT_TRUE(Near(e.ComputeRotatedBounds(Angle(Pi / 2)), Rectangle2D(0, -2, 2, 6)));
    // At slanted angles the extremes no longer fall on the ends of the axes, so the two methods
    // serve as a check on each other.
    for (const double rotation : {0.3, 1.0, -0.7, 2.5}) {
        const Rectangle2D bounds = e.ComputeRotatedBounds(Angle(rotation));
        const auto points = e.FindExtrema(Angle(rotation));
        EXPECT_NEAR(points[0].X(), bounds.MaxX(), 1e-9) << rotation;
        EXPECT_NEAR(points[1].X(), bounds.MinX(), 1e-9) << rotation;
        EXPECT_NEAR(points[2].Y(), bounds.MaxY(), 1e-9) << rotation;
        EXPECT_NEAR(points[3].Y(), bounds.MinY(), 1e-9) << rotation;
        // Each extreme point lies on the turned ellipse.
        for (const Point2D point : points) {
            // Turning the point back by the same angle and subtracting the centre brings it into
            // the ellipse's own frame. There the radii 4 and 1 give the equation x^2 / 16 + y^2 =
            // 1.
            const Point2D local = point.Rotate(Angle(-rotation), e.Center()) - e.Center();
            EXPECT_NEAR(local.X() * local.X() / 16 + local.Y() * local.Y(), 1, 1e-9) << rotation;
        }
    }
}

} // namespace

} // namespace ellipse2_d_test
} // namespace Kestrova::Shared::Types::Geometry
