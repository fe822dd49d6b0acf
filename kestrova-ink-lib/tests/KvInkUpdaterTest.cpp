/*
 * Checks the three ways of updating ink, chosen by the tolerance: 0 snaps the connectors' corners
 * onto the circles, -1 joins the connectors' sides into an envelope, and -2 and below cut the
 * sides into triangles, deeper as the number falls. Most tests build ink from stroke points whose
 * pressure is the radius, update it, and read the result by path index, so they depend on the
 * order in which the builder lays out circles and quadrilaterals. SideTriangles::Level is also
 * called directly with hand-made points.
 */
#include "kv_ink_updater.h"

#include "kv_ink_builder.h"
#include "kv_outliner.h"
#include "kv_point.h"
#include "kv_side_triangles.h"

#include "InkTestSupport.h"

#include <cmath>
#include <limits>

namespace kv_ink_updater_test {

namespace {

using namespace KvInkTest;

class KvInkUpdaterTest : public InkFixture {
protected:
    // Circle, circle, quadrilateral, circle, quadrilateral, ...
    CKvGeometry& Ink(std::initializer_list<CKvPoint> points)
    {
        CKvGeometry& stroke = NewGeometry();
        std::vector<CKvPoint> list(points);
        AddPolyline(stroke, list, false);
        // The root takes over the ink, so the returned reference stays good for as long as the
        // root keeps it. The stroke remains there too, as a separate geometry.
        return root.Adopt(InkBuilder::CreateInk(stroke, kCircle, 0));
    }

    // Compares exactly, unlike ExpectPoint with its tolerance: corners stored in several slots
    // must be the very same numbers, or the outline would have tiny gaps.
    static void ExpectSame(const CKvPoint& a, const CKvPoint& b)
    {
        EXPECT_EQ(a.x, b.x);
        EXPECT_EQ(a.y, b.y);
        EXPECT_EQ(a.pressure, b.pressure);
    }

    // The point lies where one segment of the circle ends and the next
    // starts.
    static bool OnSegmentJoint(const CKvPath& circle, const CKvPoint& p)
    {
        // Segment 0 is the move, so the arcs start at 1. For a circle of five segments the pairs
        // are 1-2, 2-3 and 3-4; the place where the last arc meets the first is not looked at.
        for (std::size_t s = 1; s + 1 < circle.Size(); ++s)
            if (circle[s].Point(3).x == p.x && circle[s].Point(3).y == p.y && circle[s + 1].Point(0).x == p.x
                && circle[s + 1].Point(0).y == p.y)
                return true;
        return false;
    }
};

TEST_F(KvInkUpdaterTest, SnapMovesCornersOntoTheArcsAndSplitsThem)
{
    CKvGeometry& ink = Ink({P(0, 0, 2), P(2, 0, 1)});
    ASSERT_EQ(ink.Size(), 3u);
    // Push every corner 0.001 away from its circle.
    CKvPath& quad = ink[2];
    // The first side of the quadrilateral has both its ends on the first circle, and its third
    // side has both on the second. The corners below are listed in the same order.
    const CKvPoint centres[] = {P(0, 0, 2), P(0, 0, 2), P(2, 0, 1), P(2, 0, 1)};
    CKvPoint* corners[] = {&quad[1].Point(0), &quad[1].Point(1), &quad[3].Point(0), &quad[3].Point(1)};
    CKvPoint expected[4];
    for (int i = 0; i < 4; ++i) {
        CKvPoint& corner = *corners[i];
        // Keeps the corner as built, before it is pushed out, as the place where snapping should
        // bring it back to.
        expected[i] = corner;
        const double r = centres[i].pressure;
        // Scales the distance from the centre: for radius 2 the factor is 2.001 / 2 = 1.0005, so
        // the corner ends up 2.001 away in the same direction.
        corner.x = centres[i].x + (corner.x - centres[i].x) * (r + 0.001) / r;
        corner.y = centres[i].y + (corner.y - centres[i].y) * (r + 0.001) / r;
    }
    // Each of these corners is stored twice, in neighbouring segments. The second copies have to
    // follow, or the quadrilateral would no longer be joined up.
    quad[0].Point(0) = quad[1].Point(0);
    quad[2].Point(0) = quad[1].Point(1);
    quad[2].Point(1) = quad[3].Point(0);

    auto snapped = InkUpdater::UpdateInk(ink, 0);
    ASSERT_EQ(snapped->Size(), 3u);
    // Every corner fell inside an arc: two splits per circle.
    const CKvPath& first = (*snapped)[0];
    const CKvPath& second = (*snapped)[1];
    // A circle starts with five segments, and each split replaces one arc by two: 5 + 2 = 7.
    EXPECT_EQ(first.Size(), 7u);
    EXPECT_EQ(second.Size(), 7u);
    const CKvPath& q = (*snapped)[2];
    const CKvPoint result[] = {q[1].Point(0), q[1].Point(1), q[3].Point(0), q[3].Point(1)};
    for (int i = 0; i < 4; ++i) {
        // Back on the circle within the Bezier's own error.
        ExpectPoint(result[i], expected[i], 1e-3);
        // The corner must coincide exactly with a joint between arcs, which is what the split is
        // for: circle and connector then share a vertex.
        EXPECT_TRUE(OnSegmentJoint(i < 2 ? first : second, result[i])) << i;
    }
    ExpectSame(q[0].Point(0), q[1].Point(0));
    ExpectSame(q[2].Point(0), q[1].Point(1));
    ExpectSame(q[2].Point(1), q[3].Point(0));
    // The input is untouched.
    EXPECT_EQ(ink[0].Size(), 5u);
    // The input still has its pushed corner, so snapping worked on a copy.
    EXPECT_NE(ink[2][1].Point(0).x, result[0].x);
}

TEST_F(KvInkUpdaterTest, SnapOntoAnArcEndMovesThePointWithoutSplitting)
{
    // Corners at the circles' top and bottom, where two arcs meet.
    CKvGeometry& ink = Ink({P(0, 0, 1), P(10, 0, 1)});
    // Lifts one corner from (0,1) to 0.001 above it. The nearest point of the circle is then the
    // end of an arc, where a split would leave a piece of no length.
    ink[2][1].Point(0).y = 1.001;
    auto snapped = InkUpdater::Snap(ink);
    EXPECT_EQ((*snapped)[0].Size(), 5u);
    EXPECT_EQ((*snapped)[1].Size(), 5u);
    ExpectPoint((*snapped)[2][1].Point(0), P(0, 1));
    ExpectPoint((*snapped)[2][0].Point(0), P(0, 1));
}

// Snapped ink spares its readers the check of its numbers only where they
// are all finite: splitting arcs of opposite pressures near the largest
// number is not, and outlining then refuses it.  A path handed out may be changed: that
// forgets it.
TEST_F(KvInkUpdaterTest, SnappedInkIsKnownFiniteOnlyWhenItIs)
{
    for (const double pressure : {0.0, 1e307, 5e307, 1.7e308}) {
        CKvGeometry& ink = Ink({P(0, 0, 2), P(3, 1, 1), P(6, 0, 2), P(9, 2, 1.5)});
        for (std::size_t p = 0; p < ink.Size(); ++p)
            if (InkUpdater::Classify(ink[p]) == InkUpdater::PathKind::Circle)
                for (std::size_t s = 1; s < ink[p].Size(); ++s) {
                    // The two pressures lie 2 * pressure apart. For 5e307 that is 1e308, which a
                    // double still holds; for 1.7e308 it is 3.4e308, past the largest double of
                    // about 1.8e308. All the inputs themselves are finite.
                    ink[p][s].Point(1).pressure = pressure;
                    ink[p][s].Point(2).pressure = -pressure;
                }
        auto snapped = InkUpdater::UpdateInk(ink, 0);
        // Reading through a const reference hands out no changeable path, which could clear the
        // very mark that is compared below.
        const CKvGeometry& read = *snapped;
        bool finite = true;
        for (std::size_t p = 0; p < read.Size(); ++p)
            for (std::size_t s = 0; s < read[p].Size(); ++s)
                for (const CKvPoint& point : read[p][s].Points())
                    finite = finite && IsFinite(point);
        EXPECT_EQ(finite, pressure < 1e308) << pressure;
        EXPECT_EQ(snapped->KnownFinite(), finite) << pressure;
        if (finite) {
            EXPECT_TRUE(Outliner::Outline(*snapped, 0.01)->KnownFinite());
            // Nothing is written through the path; handing it out is enough to lose the mark.
            snapped->GetPath(0);
            EXPECT_FALSE(snapped->KnownFinite());
        } else {
            EXPECT_EQ(ErrorOf([&] { Outliner::Outline(*snapped, 0.01); }), KvErrorType::InvalidNumber);
        }
    }
}

TEST_F(KvInkUpdaterTest, SnapLeavesQuadrilateralsWithoutTwoCirclesBeforeThem)
{
    CKvGeometry& ink = NewGeometry();
    // Three paths, so the ink is really snapped and not just copied for being short. The first
    // quadrilateral has no circle before it, and the last has only one.
    AddPolyline(ink, {P(5, 5), P(6, 5), P(6, 6), P(5, 6)});
    InkBuilder::AddCircle(ink, P(0, 0, 1));
    AddPolyline(ink, {P(7, 7), P(8, 7), P(8, 8), P(7, 8)});
    auto snapped = InkUpdater::Snap(ink);
    ASSERT_EQ(snapped->Size(), 3u);
    ExpectPoint((*snapped)[2][1].Point(0), P(7, 7));
    ExpectPoint((*snapped)[0][1].Point(0), P(5, 5));
}

TEST_F(KvInkUpdaterTest, FewerThanThreePathsAreCopied)
{
    CKvGeometry& ink = NewGeometry();
    AddPath(ink, {Move(P(1, 2))});
    AddPolyline(ink, {P(0, 0), P(1, 0), P(2, 0)});
    // Neither path has the shape of ink, yet no error comes: with fewer than three paths the
    // shapes are not judged.
    for (double tolerance : {0.0, -1.0}) {
        auto copy = InkUpdater::UpdateInk(ink, tolerance);
        ASSERT_EQ(copy->Size(), 2u) << tolerance;
        EXPECT_EQ((*copy)[1].Size(), 3u);
    }
    // Cutting triangles is different: it returns only what it cut, and here that is nothing.
    EXPECT_EQ(InkUpdater::UpdateInk(ink, -3)->Size(), 0u);
}

TEST_F(KvInkUpdaterTest, WrongShapesFail)
{
    struct Case {
        const char* name;
        double tolerance;
    };
    const Case modes[] = {{"snap", 0}, {"envelope", -1}, {"triangles", -2}};
    for (const Case& mode : modes) {
        // A path that does not start with a move.
        CKvGeometry& empty = Ink({P(0, 0, 1), P(10, 0, 1)});
        // The added path has no segments at all, so it has no move either.
        empty.NewPath();
        EXPECT_EQ(ErrorOf([&] { InkUpdater::UpdateInk(empty, mode.tolerance); }), KvErrorType::WrongShape)
            << mode.name;
        CKvGeometry& lineFirst = Ink({P(0, 0, 1), P(10, 0, 1)});
        // The quadrilateral keeps its four segments and its points; only the type of its first
        // segment makes it wrong.
        lineFirst[2][0].SetType(kLine);
        EXPECT_EQ(ErrorOf([&] { InkUpdater::UpdateInk(lineFirst, mode.tolerance); }), KvErrorType::WrongShape)
            << mode.name;
    }
    // Snap takes circles and quadrilaterals only.
    CKvGeometry& polyline = Ink({P(0, 0, 1), P(10, 0, 1)});
    AddPolyline(polyline, {P(0, 0), P(1, 0), P(2, 0)});
    EXPECT_EQ(ErrorOf([&] { InkUpdater::UpdateInk(polyline, 0); }), KvErrorType::WrongShape);
    // NaN compares false with every number, and as a tolerance it ends in the same error as 0.
    EXPECT_EQ(ErrorOf([&] { InkUpdater::UpdateInk(polyline, std::nan("")); }), KvErrorType::WrongShape);
}

TEST_F(KvInkUpdaterTest, EnvelopeRunsBackAlongOneSideAndForwardAlongTheOther)
{
    CKvGeometry& ink = Ink({P(0, 0, 1), P(10, 0, 1), P(20, 0, 1)});
    ASSERT_EQ(ink.Size(), 5u);
    auto envelope = InkUpdater::UpdateInk(ink, -1);
    // The three circles, then the envelope.
    ASSERT_EQ(envelope->Size(), 4u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ((*envelope)[i].Size(), 5u);
    const CKvPath& path = (*envelope)[3];
    EXPECT_TRUE(path.Close());
    // Back along y = 1, across at x = 0, then forward along y = -1. The lines of no length at x =
    // 10 join the ends of two neighbouring connectors. Two connectors give four sides, two joins
    // and one crossing, so seven lines; closing the path adds the edge at x = 20.
    const CKvPoint lines[][2] = {
        {P(20, 1), P(10, 1)},
        {P(10, 1), P(10, 1)},
        {P(10, 1), P(0, 1)},
        {P(0, 1), P(0, -1)},
        {P(0, -1), P(10, -1)},
        {P(10, -1), P(10, -1)},
        {P(10, -1), P(20, -1)},
    };
    ASSERT_EQ(path.Size(), 8u);
    EXPECT_EQ(path[0].Type(), kMove);
    ExpectPoint(path[0].Point(0), P(20, 1));
    for (std::size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(path[i + 1].Type(), kLine);
        ExpectPoint(path[i + 1].Point(0), lines[i][0]);
        ExpectPoint(path[i + 1].Point(1), lines[i][1]);
    }
}

TEST_F(KvInkUpdaterTest, EnvelopeWithoutQuadrilateralsGivesTheCopiedCircles)
{
    // Three circles, one inside the next: no connectors.
    CKvGeometry& ink = Ink({P(0, 0, 1), P(0, 0, 2), P(0, 0, 3)});
    ASSERT_EQ(ink.Size(), 3u);
    auto envelope = InkUpdater::UpdateInk(ink, -1);
    ASSERT_EQ(envelope->Size(), 3u);
    // A circle's move lies at its leftmost point, so x = -3 identifies the third circle, of radius
    // 3.
    ExpectPoint((*envelope)[2][0].Point(0), P(-3, 0));
}

TEST_F(KvInkUpdaterTest, SideTriangleLevels)
{
    struct Case {
        int depth;
        std::size_t triangles;
    };
    // Level 0 cuts three triangles, level 1 two more; below, the lists of
    // three points left by the shifted cut give one triangle per level.
    const Case cases[] = {{0, 0}, {1, 3}, {2, 5}, {3, 7}, {4, 9}, {32, 65}, {1000, 65}};
    for (const Case& c : cases) {
        CKvGeometry& result = NewGeometry();
        // The cap of 32 is applied here, before Level sees the depth, which is why 1000 gives the
        // same 65 as 32: 3 + 31 * 2.
        SideTriangles::Level({P(0, 0), P(1, 1), P(2, 0), P(3, 1), P(4, 0)}, 0, std::min(c.depth, 32), result);
        EXPECT_EQ(result.Size(), c.triangles) << c.depth;
    }
    CKvGeometry& result = NewGeometry();
    SideTriangles::Level({P(0, 0), P(1, 1), P(2, 0), P(3, 1), P(4, 0)}, 0, 1, result);
    // (2,0), (3,1), (4,0): A has the least x, B the least y of the others.
    const CKvPath& triangle = result[0];
    ASSERT_EQ(triangle.Size(), 3u);
    EXPECT_TRUE(triangle.Close());
    // The triangle is a move to A, a line from A to B and a line from B to the third point;
    // closing it supplies the last edge.
    ExpectPoint(triangle[0].Point(0), P(2, 0));
    ExpectPoint(triangle[1].Point(1), P(4, 0));
    ExpectPoint(triangle[2].Point(0), P(4, 0));
    ExpectPoint(triangle[2].Point(1), P(3, 1));
}

TEST_F(KvInkUpdaterTest, SideTrianglesCleanRepeatsAndPointsInLine)
{
    CKvGeometry& result = NewGeometry();
    // Only (0,0), (1,1), (2,0) survive the cleaning: one triangle.  Each
    // point is judged against its neighbours before any removal.
    SideTriangles::Level({P(0, 0), P(1, 1), P(2, 0), P(2, 0), P(3, -1), P(4, -2)}, 0, 1, result);
    // One triangle, where the five points of the levels test give three at the same depth. The
    // points from (1,1) onwards all lie on x + y = 2, so the later ones add no corner.
    ASSERT_EQ(result.Size(), 1u);
    ExpectPoint(result[0][0].Point(0), P(0, 0));
}

TEST_F(KvInkUpdaterTest, SideTrianglesOfAStroke)
{
    CKvGeometry& ink = Ink({P(0, 0, 1), P(10, 5, 2), P(20, 0, 1), P(30, 8, 3)});
    // -2.7 cuts to depth 2.
    auto deep = InkUpdater::UpdateInk(ink, -2.7);
    auto shallow = InkUpdater::UpdateInk(ink, -2);
    // Without this, an empty result would pass the loop below untested.
    ASSERT_GT(deep->Size(), 0u);
    EXPECT_EQ(deep->Size(), shallow->Size());
    for (std::size_t p = 0; p < deep->Size(); ++p) {
        const CKvPath& triangle = (*deep)[p];
        ASSERT_EQ(triangle.Size(), 3u);
        EXPECT_EQ(triangle[0].Type(), kMove);
        EXPECT_EQ(triangle[1].Type(), kLine);
        EXPECT_EQ(triangle[2].Type(), kLine);
    }
    // Minus infinity asks for endless depth and is held to kMaxDepth, so both calls give the same
    // number of triangles.
    EXPECT_EQ(InkUpdater::UpdateInk(ink, -std::numeric_limits<double>::infinity())->Size(),
        InkUpdater::UpdateInk(ink, -SideTriangles::kMaxDepth)->Size());
}

} // namespace

} // namespace kv_ink_updater_test
