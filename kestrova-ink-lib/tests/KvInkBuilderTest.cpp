/*
 * Checks how CreateInk turns a centre line into paths: a circle of four Bezier arcs for the first
 * point, then for each further point a circle followed by the connector that joins it to the
 * circle before. A point's pressure is its circle's radius. The tests first pin down the single
 * shapes, then the order of the paths, and last the cases that give no ink, an error or numbers
 * that are not finite. Expected indices into the ink depend on that order, and shift by one
 * wherever a connector is left out.
 */
#include "kv_ink_builder.h"
#include "kv_point.h"

#include "InkTestSupport.h"

#include <cmath>

namespace kv_ink_builder_test {

namespace {

using namespace KvInkTest;

class KvInkBuilderTest : public InkFixture {};

constexpr double k = InkBuilder::kQuarterArc;

TEST_F(KvInkBuilderTest, CircleAtAPoint)
{
    CKvGeometry& stroke = NewGeometry();
    AddPath(stroke, {Move(P(10, 20, 2))}, false);
    auto ink = InkBuilder::CreateInk(stroke, kCircle, 0);
    ASSERT_EQ(ink->Size(), 1u);
    const CKvPath& circle = (*ink)[0];
    EXPECT_TRUE(circle.Close());
    EXPECT_TRUE(circle.Fill());
    EXPECT_EQ(circle.FillMode(), 0);
    ASSERT_EQ(circle.Size(), 5u);
    EXPECT_EQ(circle[0].Type(), kMove);
    ExpectPoint(circle[0].Point(0), P(8, 20));
    // The handles' length grows with the radius, here 2. Each arc starts exactly where the one
    // before ends, beginning at the leftmost point (8, 20) and passing y = 18 first.
    const double c = 2 * k;
    const CKvPoint arcs[4][4] = {
        {P(8, 20), P(8, 20 - c), P(10 - c, 18), P(10, 18)},
        {P(10, 18), P(10 + c, 18), P(12, 20 - c), P(12, 20)},
        {P(12, 20), P(12, 20 + c), P(10 + c, 22), P(10, 22)},
        {P(10, 22), P(10 - c, 22), P(8, 20 + c), P(8, 20)},
    };
    for (int a = 0; a < 4; ++a) {
        EXPECT_EQ(circle[a + 1].Type(), kBezier);
        for (int i = 0; i < 4; ++i)
            ExpectPoint(circle[a + 1].Point(i), arcs[a][i]);
    }
}

TEST_F(KvInkBuilderTest, ConnectorAlongTheOuterTangents)
{
    // t0 and t1 touch the two circles on one side, t2 and t3 on the other. Even numbers lie on the
    // first circle, odd ones on the second.
    struct Case {
        CKvPoint from;
        CKvPoint to;
        CKvPoint t0, t1, t2, t3;
    };
    // With c = (2 - 1) / 2 = 1/2, h is sqrt(1 - c * c). The first tangent point is then 2 * (c, h)
    // = (1, 2 * s), the second (2, 0) + 1 * (c, h) = (2.5, s).
    const double s = std::sqrt(0.75);
    const Case cases[] = {
        // v = (1, 0), c = 0, h = 1.
        {P(0, 0, 1), P(10, 0, 1), P(0, 1), P(10, 1), P(0, -1), P(10, -1)},
        // Upwards: the tangent points lie left (T0, T1) and right (T2, T3).
        {P(0, 0, 1), P(0, 10, 1), P(-1, 0), P(-1, 10), P(1, 0), P(1, 10)},
        // Radii 2 and 1 at distance 2: c = 1/2, h = sqrt(3/4).
        {P(0, 0, 2), P(2, 0, 1), P(1, 2 * s), P(2.5, s), P(1, -2 * s), P(2.5, -s)},
    };
    for (const Case& c : cases) {
        CKvGeometry& geometry = NewGeometry();
        InkBuilder::AddConnector(geometry, c.from, c.to);
        ASSERT_EQ(geometry.Size(), 1u);
        const CKvPath& quad = geometry[0];
        ASSERT_EQ(quad.Size(), 4u);
        EXPECT_TRUE(quad.Close());
        EXPECT_EQ(quad[0].Type(), kMove);
        ExpectPoint(quad[0].Point(0), c.t0);
        // The path goes round the quadrilateral, so t2 follows t0 across the first circle; the
        // order t0, t1, t2, t3 would make it cross itself. The side from t1 back to t0 has no
        // segment and comes from the closed flag.
        const CKvPoint corners[4] = {c.t0, c.t2, c.t3, c.t1};
        for (int i = 1; i < 4; ++i) {
            EXPECT_EQ(quad[i].Type(), kLine);
            ExpectPoint(quad[i].Point(0), corners[i - 1]);
            ExpectPoint(quad[i].Point(1), corners[i]);
        }
    }
}

TEST_F(KvInkBuilderTest, NoConnectorWhenOneCircleHoldsTheOther)
{
    // There is no outer tangent once the distance is no more than the difference of the radii. The
    // pairs have distance 1 against 4, 0 against 0, and 1 against 1, so circles touching from
    // inside count as held too.
    const CKvPoint pairs[][2] = {
        {P(0, 0, 5), P(1, 0, 1)},
        {P(0, 0, 1), P(0, 0, 1)},
        {P(0, 0, 1), P(1, 0, 2)},
    };
    for (const auto& pair : pairs) {
        CKvGeometry& geometry = NewGeometry();
        InkBuilder::AddConnector(geometry, pair[0], pair[1]);
        EXPECT_EQ(geometry.Size(), 0u);
    }
    CKvGeometry& stroke = NewGeometry();
    AddPath(stroke, {Move(P(0, 0, 5)), Line(P(0, 0, 5), P(1, 0, 1))});
    // Both circles are still drawn, though the smaller adds no area: two paths instead of three.
    EXPECT_EQ(InkBuilder::CreateInk(stroke, kCircle, 0)->Size(), 2u);
}

TEST_F(KvInkBuilderTest, StrokeGivesCircleThenCircleAndConnectorPerPoint)
{
    CKvGeometry& stroke = NewGeometry();
    // The move in the middle does not start a new run: its point is joined to the one before as a
    // line's end would be. The segment of unknown type adds nothing.
    AddPath(stroke, {Move(P(0, 0, 1)), Line(P(0, 0, 1), P(10, 0, 1)), Move(P(20, 0, 1)), {7, {}}});
    stroke.NewPath();
    AddPath(stroke, {Move(P(0, 50, 1)), Curve(P(0, 50, 1), P(0, 60, 1), P(10, 60, 1), P(10, 50, 1))});
    auto ink = InkBuilder::CreateInk(stroke, kCircle, 20);
    // First path: circle, circle + connector, circle + connector; the empty
    // path adds nothing; the Bezier of the last path measures 100, its
    // halves 12.5 and 6.25: two lines with tolerance 20.
    ASSERT_EQ(ink->Size(), 5u + 1u + 2u * 2u);
    // The indices left out, 2, 4, 7 and 9, are the connectors. Paths 0 and 5 are the circles that
    // start a run, so no connector follows them.
    const std::size_t circles[] = {0, 1, 3, 5, 6, 8};
    for (std::size_t index : circles)
        EXPECT_EQ((*ink)[index].Size(), 5u) << index;
    // A circle's first point is its leftmost one, so the centre is found by adding the radius:
    // (19, 0) belongs to (20, 0), and (4, 57.5) to the Bezier's middle (5, 57.5).
    ExpectPoint((*ink)[3][0].Point(0), P(19, 0));
    ExpectPoint((*ink)[4][0].Point(0), P(10, 1));
    ExpectPoint((*ink)[6][0].Point(0), P(4, 57.5));
    ExpectPoint((*ink)[8][0].Point(0), P(9, 50));
}

TEST_F(KvInkBuilderTest, OnlyTheCirclePenMakesInk)
{
    CKvGeometry& stroke = NewGeometry();
    AddPath(stroke, {Move(P(0, 0, 1))});
    // A pen that is not supported gives null, not an exception, so callers have to test the
    // result.
    EXPECT_EQ(InkBuilder::CreateInk(stroke, kRectangle, 0), nullptr);
    EXPECT_EQ(InkBuilder::CreateInk(stroke, 5, 0), nullptr);
    EXPECT_NE(InkBuilder::CreateInk(stroke, kCircle, 0), nullptr);
}

TEST_F(KvInkBuilderTest, BezierWithAToleranceThatCannotBeMetIsRefused)
{
    CKvGeometry& stroke = NewGeometry();
    AddPath(stroke, {Move(P(0, 0, 1)), Curve(P(0, 0, 1), P(0, 10, 1), P(10, 10, 1), P(10, 0, 1))});
    EXPECT_EQ(ErrorOf([&] { InkBuilder::CreateInk(stroke, kCircle, -1); }), KvErrorType::InvalidNumber);
    // Without Beziers nothing needs the tolerance.
    CKvGeometry& lines = NewGeometry();
    AddPath(lines, {Move(P(0, 0, 1)), Line(P(0, 0, 1), P(10, 0, 1))});
    EXPECT_EQ(InkBuilder::CreateInk(lines, kCircle, -1)->Size(), 3u);
}

// Ink tells its readers that it is drawn as creation draws it, and whether
// all its numbers are finite (a circle or a connector near the largest
// number may overflow); a path handed out to change forgets both.
TEST_F(KvInkBuilderTest, InkIsKnownFiniteOnlyWhenItIsAndKnownDrawnUntilChanged)
{
    struct Case {
        const char* name;
        CKvPoint from;
        CKvPoint to;
        bool finite;
    };
    // The largest double is about 1.797e308. A circle at 1.6e308 with radius 1e307 reaches 1.7e308
    // and stays finite; at 1.7e308 it would reach 1.8e308. In the last case both circles are
    // finite and only the connector is not.
    const Case cases[] = {
        {"ordinary", P(0, 0, 1), P(5, 1, 2), true},
        {"huge but finite", P(1.6e308, 0, 1e307), P(1.6e308, 10, 1e307), true},
        {"circle past the largest number", P(1.7e308, 0, 1e307), P(0, 0, 1), false},
        // The centres' distance overflows.
        {"connector past the largest number", P(1.7e308, 0, 1), P(-1.7e308, 0, 1), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CKvGeometry& stroke = NewGeometry();
        AddPath(stroke, {Move(c.from), Line(c.from, c.to)}, false);
        auto ink = InkBuilder::CreateInk(stroke, kCircle, 0);
        // The points are read through a const reference, because the non-const index operator
        // would clear the very flags tested below.
        const CKvGeometry& read = *ink;
        bool finite = true;
        for (std::size_t p = 0; p < read.Size(); ++p)
            for (std::size_t s = 0; s < read[p].Size(); ++s)
                for (const CKvPoint& point : read[p][s].Points())
                    finite = finite && IsFinite(point);
        EXPECT_EQ(finite, c.finite);
        EXPECT_EQ(ink->KnownFinite(), finite);
        EXPECT_TRUE(ink->InkLayout());
        (*ink)[0];
        // The bare index expression above is the change: asking for a path that may be written to
        // is enough, even if nothing is written.
        EXPECT_FALSE(ink->KnownFinite());
        EXPECT_FALSE(ink->InkLayout());
        EXPECT_FALSE(ink->Copy()->InkLayout());
    }
}

} // namespace

} // namespace kv_ink_builder_test
