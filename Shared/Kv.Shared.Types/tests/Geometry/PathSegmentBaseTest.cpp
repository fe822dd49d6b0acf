/*
 * Covers the line, cubic, quadratic and arc segments through their common operations: type, text
 * form, clone, transform, bounds and reduction. A segment holds its end point and shape data but
 * not its start, so ComputeBounds and Reduce take the start as an argument. Clone, Transform and
 * Reduce hand back pointers to the base type, which the tests cast down when they need the members
 * of one shape. Reduce can also return null, meaning that the segment is dropped.
 */
#include "Kv.Shared.Types/Geometry/ArcSegment2D.h"
#include "Kv.Shared.Types/Geometry/BezierSegment2D.h"
#include "Kv.Shared.Types/Geometry/LineSegment2D.h"
#include "Kv.Shared.Types/Geometry/QuadraticBezierSegment2D.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/NotImplementedException.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace path_segment_base_test {

using namespace Kestrova::Shared::Types::Geometry;
using Kestrova::Shared::Diagnostics::ArgumentOutOfRangeException;
using Kestrova::Shared::Diagnostics::NotImplementedException;
using Kestrova::Shared::Types::Geometry::Enumerations::RotationDirection;
using Kestrova::Shared::Types::Numerics::Angle;
using Kestrova::Shared::Types::Numerics::UFloat;

namespace {

// Uses non-fatal checks, so one wrong edge does not hide the other three. The stroked line passes
// a wider tolerance than the default.
void ExpectBounds(const Rectangle2D& bounds, double minX, double minY, double maxX, double maxY,
                  double tolerance = 1e-9)
{
    EXPECT_NEAR(bounds.MinX(), minX, tolerance);
    EXPECT_NEAR(bounds.MinY(), minY, tolerance);
    EXPECT_NEAR(bounds.MaxX(), maxX, tolerance);
    EXPECT_NEAR(bounds.MaxY(), maxY, tolerance);
}

} // namespace

TEST(PathSegmentBase, KindsAndTexts)
{
    const LineSegment2D line(Point2D(1.5, -2));
    // The constructor takes the end point first and the control points after it, while the text
    // form writes the end point last.
    const BezierSegment2D cubic(Point2D(5, 6), Point2D(1, 2), Point2D(3, 4));
    const QuadraticBezierSegment2D quadratic(Point2D(3, 4), Point2D(1, 2));
    const ArcSegment2D arc(Point2D(10, 0), 5, 6, Angle(0.5), true, RotationDirection::Clockwise);
    const ArcSegment2D flat(Point2D(10, 0), 5, 5, Angle(0), false, RotationDirection::CounterClockwise);

    EXPECT_EQ(line.Type(), PathSegmentType::Line);
    EXPECT_EQ(cubic.Type(), PathSegmentType::Bezier);
    EXPECT_EQ(quadratic.Type(), PathSegmentType::QuadraticBezier);
    EXPECT_EQ(arc.Type(), PathSegmentType::Arc);

    EXPECT_EQ(line.Abbreviation(), "L1.50,-2.00");
    // The cubic text has a comma after the second control point, unlike the quadratic one. The
    // exact string matters to anything that compares or splits it.
    EXPECT_EQ(cubic.Abbreviation(), "C1.00,2.00 3.00,4.00, 5.00,6.00");
    EXPECT_EQ(quadratic.Abbreviation(), "Q1.00,2.00 3.00,4.00");
    // After the radii come the angle in radians, the large-arc flag and the direction flag, where
    // 1 stands for clockwise.
    EXPECT_EQ(arc.Abbreviation(), "A5.00,6.00 0.50 1,1 10.00,0.00");
    EXPECT_EQ(flat.Abbreviation(), "A5.00,5.00 0.00 0,0 10.00,0.00");
    // A default arc has zero radii, is not large, and writes direction flag 0, the same as
    // counter-clockwise.
    EXPECT_EQ(ArcSegment2D().Abbreviation(), "A0.00,0.00 0.00 0,0 0.00,0.00");
}

TEST(PathSegmentBase, ClonesAreIndependentCopies)
{
    ArcSegment2D arc(Point2D(1, 2), 3, 4, Angle(0.25), true, RotationDirection::Clockwise);
    const auto copy = std::dynamic_pointer_cast<ArcSegment2D>(arc.Clone());
    // Stops the test here if the clone has another type, since the lines below dereference the
    // pointer.
    ASSERT_TRUE(copy);
    // The original is changed after cloning, so a copy that shared state would show 9 and (0,0)
    // instead of 3 and (1,2).
    arc.SetRadiusX(9);
    arc.SetPoint(Point2D(0, 0));
    EXPECT_EQ(copy->RadiusX(), 3);
    EXPECT_EQ(copy->RadiusY(), 4);
    EXPECT_EQ(copy->Angle().Radians(), 0.25);
    EXPECT_TRUE(copy->IsLarge());
    EXPECT_EQ(copy->Direction(), RotationDirection::Clockwise);
    EXPECT_EQ(copy->Point().X(), 1);

    BezierSegment2D cubic(Point2D(5, 6), Point2D(1, 2), Point2D(3, 4));
    const auto cubicCopy = std::dynamic_pointer_cast<BezierSegment2D>(cubic.Clone());
    cubic.SetControlPoint1(Point2D(0, 0));
    EXPECT_EQ(cubicCopy->ControlPoint1().X(), 1);
    EXPECT_EQ(cubicCopy->ControlPoint2().Y(), 4);
}

TEST(PathSegmentBase, TransformMovesEveryPointButArcsAreRefused)
{
    // The shift differs per axis, so swapped coordinates would show: x grows by 10 and y by 20,
    // for control points as well as end points.
    const Matrix2D shift = Matrix2D::CreateTranslation(10, 20);
    const auto cubic = std::dynamic_pointer_cast<BezierSegment2D>(
        BezierSegment2D(Point2D(5, 6), Point2D(1, 2), Point2D(3, 4)).Transform(shift));
    EXPECT_EQ(cubic->Point().X(), 15);
    EXPECT_EQ(cubic->ControlPoint1().Y(), 22);
    EXPECT_EQ(cubic->ControlPoint2().X(), 13);
    const auto quadratic = std::dynamic_pointer_cast<QuadraticBezierSegment2D>(
        QuadraticBezierSegment2D(Point2D(3, 4), Point2D(1, 2)).Transform(shift));
    EXPECT_EQ(quadratic->ControlPoint().X(), 11);
    EXPECT_EQ(LineSegment2D(Point2D(1, 1)).Transform(shift)->Point().Y(), 21);
    // Even an arc with zero radii throws, so callers must handle arcs before transforming a mixed
    // path.
    EXPECT_THROW(ArcSegment2D().Transform(shift), NotImplementedException);
}

TEST(PathSegmentBase, Bounds)
{
    // The start (5,5) is above and right of the end (1,2), so the corners have to be sorted.
    ExpectBounds(LineSegment2D(Point2D(1, 2)).ComputeBounds(Point2D(5, 5), UFloat(0)), 1, 2, 5, 5);
    // A pen of width 2 widens a horizontal line by 1 above and below but not past its ends, so x
    // stays 0 to 10.
    const Rectangle2D stroked = LineSegment2D(Point2D(10, 0)).ComputeBounds(Point2D(0, 0), UFloat(2));
    ExpectBounds(stroked, 0, -1, 10, 1, 1e-6);

    const BezierSegment2D hump(Point2D(4, 0), Point2D(1, 3), Point2D(3, 2));
    const Rectangle2D thin = hump.ComputeBounds(Point2D(0, 0), UFloat(0));
    const Rectangle2D thick = hump.ComputeBounds(Point2D(0, 0), UFloat(2));
    // Curves are padded by half the pen width on all four sides, ends included, unlike the line
    // above.
    ExpectBounds(thick, thin.MinX() - 1, thin.MinY() - 1, thin.MaxX() + 1, thin.MaxY() + 1);

    // At t = 0.5 the curve reaches y = 2 * 0.5 * 0.5 * 2 = 1. The box must follow the curve and
    // not the control point at y = 2. The looser tolerance on the maximum leaves room for an
    // approximated peak.
    const Rectangle2D quadratic = QuadraticBezierSegment2D(Point2D(2, 0), Point2D(1, 2)).ComputeBounds(Point2D(0, 0), UFloat(0));
    EXPECT_NEAR(quadratic.MinY(), 0, 1e-9);
    EXPECT_NEAR(quadratic.MaxY(), 1, 1e-3);

    // The half circle from (1,0) to (-1,0) passes through (0,1), so clockwise here is as seen with
    // y pointing down.
    const ArcSegment2D half(Point2D(-1, 0), 1, 1, Angle(0), false, RotationDirection::Clockwise);
    ExpectBounds(half.ComputeBounds(Point2D(1, 0), UFloat(0)), -1, 0, 1, 1);
    // Half the pen width is added below the flat side too, so the minimum y is -1 although the arc
    // itself ends at 0.
    ExpectBounds(half.ComputeBounds(Point2D(1, 0), UFloat(2)), -2, -1, 2, 2);
}

TEST(PathSegmentBase, ArcsWithBadRadiiFail)
{
    // The constructor and the setter accept a bad radius; the error comes only when bounds or a
    // reduction are computed.
    ArcSegment2D arc(Point2D(1, 0), -1, 1, Angle(0), false, RotationDirection::Clockwise);
    EXPECT_THROW(arc.ComputeBounds(Point2D(0, 0), UFloat(0)), ArgumentOutOfRangeException);
    EXPECT_THROW(arc.Reduce(Point2D(0, 0), 1), ArgumentOutOfRangeException);
    // Not-a-number fails every ordered comparison, so a plain test for a negative radius would let
    // it through.
    arc.SetRadiusX(std::nan(""));
    EXPECT_THROW(arc.ComputeBounds(Point2D(0, 0), UFloat(0)), ArgumentOutOfRangeException);
}

TEST(PathSegmentBase, ReductionOfLines)
{
    const LineSegment2D line(Point2D(3, 4));
    // The line is exactly 5 long and survives a tolerance of 5; only a segment shorter than the
    // tolerance is dropped.
    EXPECT_TRUE(line.Reduce(Point2D(0, 0), 5));
    EXPECT_FALSE(line.Reduce(Point2D(0, 0), 5.1));
    EXPECT_THROW(line.Reduce(Point2D(std::nan(""), 0), 1), ArgumentOutOfRangeException);
}

TEST(PathSegmentBase, ReductionOfCurves)
{
    // The chord from (0,0) to (0.9,0.9) is about 1.273 long. Tolerance 1.3 therefore drops the
    // curve, 1 keeps the end point but flattens the curve to a line, and 0.9 keeps the curve.
    const BezierSegment2D small(Point2D(0.9, 0.9), Point2D(0.2, 0.5), Point2D(0.7, 0.4));
    const struct {
        double tolerance;
        bool kept;
        PathSegmentType type;
    } cases[] = {
        {1, true, PathSegmentType::Line},
        {1.3, false, PathSegmentType::Line},
        {0.9, true, PathSegmentType::Bezier},
    };
    for (const auto& c : cases) {
        const auto reduced = small.Reduce(Point2D(0, 0), c.tolerance);
        // The tolerance is printed because the loop shares one check. A mismatch ends the test
        // before the pointer is used.
        ASSERT_EQ(reduced != nullptr, c.kept) << c.tolerance;
        if (reduced) {
            EXPECT_EQ(reduced->Type(), c.type) << c.tolerance;
            // A flattened segment must still end where the curve ended, or the next segment of a
            // path would start elsewhere.
            EXPECT_EQ(reduced->Point().X(), 0.9);
        }
    }
    const QuadraticBezierSegment2D quadratic(Point2D(0.9, 0.9), Point2D(0.5, 0.4));
    // These results are dereferenced without a null check, so they rely on the chord of about
    // 1.273 being longer than the tolerance.
    EXPECT_EQ(quadratic.Reduce(Point2D(0, 0), 0.9)->Type(), PathSegmentType::QuadraticBezier);
    EXPECT_EQ(quadratic.Reduce(Point2D(0, 0), 1)->Type(), PathSegmentType::Line);
    EXPECT_FALSE(quadratic.Reduce(Point2D(0, 0), 1.3));
    const ArcSegment2D arc(Point2D(0.9, 0.9), 1, 1, Angle(0), false, RotationDirection::Clockwise);
    EXPECT_EQ(arc.Reduce(Point2D(0, 0), 0.5)->Type(), PathSegmentType::Arc);
    EXPECT_FALSE(arc.Reduce(Point2D(0, 0), 1.3));
}

} // namespace path_segment_base_test
