/*
 * Checks how polylines are thinned: a run keeps its ends, is cut at the point farthest from the
 * chord if that lies beyond the tolerance, and both parts are treated alike. Thin is tested on
 * bare points, Simplify on whole geometries, where it also picks the default tolerance and refuses
 * curves. The last test reaches the same code through the flat functions.
 */
#include "kv_simplifier.h"

#include "InkTestSupport.h"

namespace kv_simplifier_test {

namespace {

using namespace KvInkTest;

class KvSimplifierTest : public InkFixture {};

TEST_F(KvSimplifierTest, ThinningKeepsPointsBeyondTheTolerance)
{
    struct Case {
        std::vector<CKvPoint> points;
        double tolerance;
        std::vector<CKvPoint> expected;
    };
    // A point exactly at the tolerance is dropped, as the third case shows. With 0.95, (1,1) is 1
    // from the chord and kept; from the new chord to (4,0), (3,1) is 0.63 and (2,0.1) is 0.54
    // away, so both go. The ends survive even if they coincide.
    const Case cases[] = {
        {{P(0, 0), P(1, 0.1), P(2, 0)}, 0.2, {P(0, 0), P(2, 0)}},
        {{P(0, 0), P(1, 0.1), P(2, 0)}, 0.05, {P(0, 0), P(1, 0.1), P(2, 0)}},
        {{P(0, 0), P(1, 0.1), P(2, 0)}, 0.1, {P(0, 0), P(2, 0)}},
        {{P(0, 0), P(2, 0)}, 0.2, {P(0, 0), P(2, 0)}},
        {{P(5, 5)}, 0.2, {P(5, 5)}},
        // Ties go to the first point; both halves are thinned again.
        {{P(0, 0), P(1, 1), P(2, 0), P(3, 1), P(4, 0)}, 0.5, {P(0, 0), P(1, 1), P(2, 0), P(3, 1), P(4, 0)}},
        {{P(0, 0), P(1, 1), P(2, 0.1), P(3, 1), P(4, 0)}, 0.95, {P(0, 0), P(1, 1), P(4, 0)}},
        // A closed polyline measures from its start: (1, 3) is 3.16 away.
        {{P(0, 0), P(3, 0), P(1, 3), P(0, 0)}, 3.1, {P(0, 0), P(1, 3), P(0, 0)}},
        {{P(0, 0), P(3, 0), P(1, 3), P(0, 0)}, 3.2, {P(0, 0), P(0, 0)}},
        // The third coordinate travels with its point.
        {{P(0, 0, 1), P(1, 5, 2), P(2, 0, 3)}, 0.2, {P(0, 0, 1), P(1, 5, 2), P(2, 0, 3)}},
    };
    for (const Case& c : cases) {
        const std::vector<CKvPoint> thinned = Simplifier::Thin(c.points, c.tolerance);
        ASSERT_EQ(thinned.size(), c.expected.size()) << c.tolerance;
        for (std::size_t i = 0; i < thinned.size(); ++i)
            ExpectPoint(thinned[i], c.expected[i]);
    }
}

TEST_F(KvSimplifierTest, PathsOfLinesBecomeThinnedPolylines)
{
    CKvGeometry& geometry = NewGeometry();
    AddPolyline(geometry, {P(0, 0), P(1, 0.1), P(2, 0), P(3, 5)}, false);
    geometry.NewPath();
    // A line that does not start at the point before adds its start too.
    AddPath(geometry, {Move(P(0, 0)), Line(P(5, 5), P(6, 5))});
    auto result = Simplifier::Simplify(geometry, 0);
    ASSERT_EQ(result->Size(), 2u);
    const CKvPath& first = (*result)[0];
    // The result is closed although the polyline was added open.
    EXPECT_TRUE(first.Close());
    ASSERT_EQ(first.Size(), 3u);
    ExpectPoint(first[0].Point(0), P(0, 0));
    ExpectPoint(first[1].Point(1), P(2, 0));
    ExpectPoint(first[2].Point(0), P(2, 0));
    ExpectPoint(first[2].Point(1), P(3, 5));
    // Move, (5,5) and (6,5): the added start lies 0.64 from the chord and so survives thinning.
    // The empty path between the two inputs has no counterpart in the result.
    EXPECT_EQ((*result)[1].Size(), 3u);
}

TEST_F(KvSimplifierTest, ToleranceOfZeroOrLessIsTheDefault)
{
    CKvGeometry& geometry = NewGeometry();
    // The default acts as 0.2: (3,0.25) is kept, then (2,0) is only 0.17 from the chord to it and
    // goes, which leaves three segments with the move. At 0.1 it stays, and so does (1,0.15).
    AddPolyline(geometry, {P(0, 0), P(1, 0.15), P(2, 0), P(3, 0.25), P(4, 0)});
    for (double tolerance : {0.0, -1.0, -1e300})
        EXPECT_EQ(Simplifier::Simplify(geometry, tolerance)->SegmentCount(), 3u) << tolerance;
    EXPECT_EQ(Simplifier::Simplify(geometry, 0.2)->SegmentCount(), 3u);
    EXPECT_EQ(Simplifier::Simplify(geometry, 0.1)->SegmentCount(), 5u);
}

TEST_F(KvSimplifierTest, BeziersAreRefused)
{
    CKvGeometry& geometry = NewGeometry();
    AddPath(geometry, {Move(P(0, 0)), Curve(P(0, 0), P(1, 1), P(2, 1), P(3, 0))});
    EXPECT_EQ(ErrorOf([&] { Simplifier::Simplify(geometry, 0.2); }), KvErrorType::WrongShape);
}

// Even at the steep end, with a slope near 200, a point lies about 5e-6 from its neighbours'
// chord, far above 1e-9.
TEST_F(KvSimplifierTest, LongPolylineKeepsEveryBentPoint)
{
    std::vector<CKvPoint> points;
    // Every point of a parabola bends away from its neighbours' chord.
    for (int i = 0; i < 100000; ++i)
        points.push_back(P(i, static_cast<double>(i) * i * 1e-3));
    EXPECT_EQ(Simplifier::Thin(points, 1e-9).size(), points.size());
}

TEST(KvSimplifierFlatTest, SimplificationArgumentIsNotUsed)
{
    ::KvInk* ink = GetKvInk();
    ::KvGeometry* geometry = KvInkCreateGeometry(ink);
    ::KvPath* path = KvGeometryAddPath(geometry);
    KvSegmentAddPoint(KvPathAddSegment(path, kMove), 0, CKvPoint{0, 0, 0});
    CKvPoint previous{0, 0, 0};
    for (CKvPoint point : {CKvPoint{1, 0.1, 0}, CKvPoint{2, 0, 0}, CKvPoint{3, 3, 0}}) {
        ::KvSegment* line = KvPathAddSegment(path, kLine);
        KvSegmentAddPoint(line, 0, previous);
        KvSegmentAddPoint(line, 1, point);
        previous = point;
    }
    // The tolerance of 0 stands for the default, which drops (1,0.1). Both texts are held as
    // strings, so they can be compared after the second call.
    const std::string lines = GetSVG(KvGeometrySimplify(geometry, kLines, 0), false);
    const std::string cubics = GetSVG(KvGeometrySimplify(geometry, kCubicsAndLines, 0), false);
    EXPECT_EQ(lines, "M0,0 L2,0 L3,3 Z ");
    EXPECT_EQ(cubics, lines);
    KvInkDestroy(ink);
}

} // namespace

} // namespace kv_simplifier_test
