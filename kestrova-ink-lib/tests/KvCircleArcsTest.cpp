// Snapping by the circle's angle against the search of every curve.
#include "kv_bezier.h"
#include "kv_circle_arcs.h"
#include "kv_ink_builder.h"
#include "kv_ink_updater.h"

#include "InkTestSupport.h"
#include "RandomStrokes.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace kv_circle_arcs_test {

namespace {

using namespace KvInkTest;

class KvCircleArcsTest : public InkFixture {
protected:
    std::unique_ptr<CKvGeometry> Ink(const std::vector<CKvPoint>& samples)
    {
        CKvGeometry& centreLine = NewGeometry();
        AddPolyline(centreLine, samples, false);
        return InkBuilder::CreateInk(centreLine, kCircle, 0);
    }
};

// Far from the origin and on tiny circles rounding is coarser relative to
// the radius: both paths must still agree.
struct Placement {
    const char* name;
    double offset;
    double radiusScale;
};

std::vector<CKvPoint> PlacedStroke(const Placement& placement, StrokeKind kind, int length, std::mt19937& random)
{
    std::vector<CKvPoint> samples = RandomStroke(kind, length, random);
    for (CKvPoint& sample : samples) {
        sample.x += placement.offset;
        sample.y -= placement.offset;
        sample.pressure *= placement.radiusScale;
    }
    return samples;
}

TEST_F(KvCircleArcsTest, SnapAgreesWithTheSearchOnRandomStrokes)
{
    std::mt19937 random(7321);
    std::uniform_int_distribution<int> length(1, 250);
    for (const Placement placement : {Placement{"near", 0, 1}, Placement{"far", 1e6, 1}, Placement{"tiny", 0, 1e-3}})
        for (StrokeKind kind : kStrokeKinds)
            for (int stroke = 0; stroke < 8; ++stroke) {
                SCOPED_TRACE(std::string(placement.name) + " " + KindName(kind) + " " + std::to_string(stroke));
                const std::vector<CKvPoint> samples = PlacedStroke(placement, kind, length(random), random);
                auto ink = Ink(samples);
                // The search's roots are good to about 1e-8 of the radius;
                // both lie far inside the outline's grid of 1e-5.
                double largest = 0;
                for (const CKvPoint& sample : samples)
                    largest = std::max(largest, sample.pressure);
                const double tolerance = 1e-7 * (1 + largest);
                auto fast = InkUpdater::Snap(*ink);
                auto reference = InkUpdater::SnapBySearch(*ink);
                ASSERT_EQ(fast->Size(), reference->Size());
                for (std::size_t p = 0; p < fast->Size(); ++p) {
                    const CKvPath& a = (*fast)[p];
                    const CKvPath& b = (*reference)[p];
                    ASSERT_EQ(a.Size(), b.Size()) << "path " << p;
                    for (std::size_t s = 0; s < a.Size(); ++s)
                        for (int i = 0; i < 4; ++i) {
                            EXPECT_NEAR(a[s].Point(i).x, b[s].Point(i).x, tolerance) << p << " " << s;
                            EXPECT_NEAR(a[s].Point(i).y, b[s].Point(i).y, tolerance) << p << " " << s;
                        }
                }
            }
}

// Ink that creation drew is snapped without measuring its circles: the
// result is the very same as for a copy that has to be measured.
TEST_F(KvCircleArcsTest, DrawnInkSnapsAsMeasuredInkDoes)
{
    std::mt19937 random(1193);
    std::uniform_int_distribution<int> length(1, 120);
    for (const Placement placement : {Placement{"near", 0, 1}, Placement{"far", 1e6, 1}, Placement{"tiny", 0, 1e-3}})
        for (StrokeKind kind : kStrokeKinds)
            for (int stroke = 0; stroke < 4; ++stroke) {
                SCOPED_TRACE(std::string(placement.name) + " " + KindName(kind) + " " + std::to_string(stroke));
                const std::vector<CKvPoint> samples = PlacedStroke(placement, kind, length(random), random);
                auto ink = Ink(samples);
                ASSERT_TRUE(ink->InkLayout());
                auto measured = ink->Copy();
                ASSERT_FALSE(measured->InkLayout());
                auto fast = InkUpdater::Snap(*ink);
                auto reference = InkUpdater::Snap(*measured);
                EXPECT_EQ(fast->KnownFinite(), reference->KnownFinite());
                ASSERT_EQ(fast->Size(), reference->Size());
                for (std::size_t p = 0; p < fast->Size(); ++p) {
                    const CKvPath& a = std::as_const(*fast)[p];
                    const CKvPath& b = std::as_const(*reference)[p];
                    ASSERT_EQ(a.Size(), b.Size()) << "path " << p;
                    for (std::size_t s = 0; s < a.Size(); ++s) {
                        EXPECT_EQ(a[s].Type(), b[s].Type());
                        for (int i = 0; i < 4; ++i) {
                            EXPECT_EQ(a[s].Point(i).x, b[s].Point(i).x) << p << " " << s;
                            EXPECT_EQ(a[s].Point(i).y, b[s].Point(i).y) << p << " " << s;
                            EXPECT_EQ(a[s].Point(i).pressure, b[s].Point(i).pressure) << p << " " << s;
                        }
                    }
                }
            }
}

TEST_F(KvCircleArcsTest, RecognisesOnlyCirclesAsInkCreationDrawsThem)
{
    auto ink = Ink({P(10, 20, 2)});
    CircleArcs arcs;
    EXPECT_TRUE(arcs.Recognise((*ink)[0]));

    CKvPath& bent = (*ink)[0];
    bent[2].Point(1).x += 0.01;
    EXPECT_FALSE(arcs.Recognise(bent));

    CKvGeometry& square = NewGeometry();
    AddPolyline(square, {P(0, 0), P(1, 0), P(1, 1), P(0, 1), P(0, 0)});
    EXPECT_FALSE(arcs.Recognise(square[0]));
}

TEST_F(KvCircleArcsTest, FindsTheNearestPointFarFromTheOriginAndOnTinyCircles)
{
    for (const CKvPoint centre : {P(1e6, -1e6, 2), P(10, 20, 0.002)}) {
        SCOPED_TRACE(centre.x);
        auto ink = Ink({centre});
        CKvPath& circle = (*ink)[0];
        CircleArcs arcs;
        ASSERT_TRUE(arcs.Recognise(circle));
        const double r = centre.pressure;
        CKvPoint p = P(centre.x + 0.6 * r, centre.y + 0.8 * r);
        ASSERT_TRUE(arcs.Snap(p, circle));
        EXPECT_NEAR(std::hypot(p.x - centre.x, p.y - centre.y), r, 1e-3 * r);
        EXPECT_NEAR(std::atan2(p.y - centre.y, p.x - centre.x), std::atan2(0.8, 0.6), 1e-3);
    }
}

TEST_F(KvCircleArcsTest, SplitsTheArcAtTheNearestPointAndLeavesDoubtfulPoints)
{
    auto ink = Ink({P(10, 20, 2)});
    CKvPath& circle = (*ink)[0];
    CircleArcs arcs;
    ASSERT_TRUE(arcs.Recognise(circle));

    // Outside, 30 degrees below the x axis: on the second arc.
    const double angle = -std::acos(-1.0) / 6;
    CKvPoint p = P(10 + 2.5 * std::cos(angle), 20 + 2.5 * std::sin(angle), 7);
    ASSERT_TRUE(arcs.Snap(p, circle));
    EXPECT_EQ(circle.Size(), 6u);
    EXPECT_EQ(p.pressure, 7);
    EXPECT_EQ(circle[2].Point(3).x, p.x);
    EXPECT_EQ(circle[3].Point(0).y, p.y);
    EXPECT_NEAR(std::hypot(p.x - 10, p.y - 20), 2, 2e-3);
    EXPECT_NEAR(std::atan2(p.y - 20, p.x - 10), angle, 2e-3);

    // A second point on the split arc finds the right half.
    CKvPoint q = P(10 + 2 * std::cos(angle / 3), 20 + 2 * std::sin(angle / 3));
    ASSERT_TRUE(arcs.Snap(q, circle));
    EXPECT_EQ(circle.Size(), 7u);
    EXPECT_EQ(circle[3].Point(3).x, q.x);

    // The centre, and an arc's end, are left to the search.
    CKvPoint centre = P(10, 20);
    EXPECT_FALSE(arcs.Snap(centre, circle));
    CKvPoint top = P(10, 17);
    EXPECT_FALSE(arcs.Snap(top, circle));
    EXPECT_EQ(circle.Size(), 7u);
}

// Each quarter arc is symmetric about its middle, and the first guess is
// taken from whichever half the point lies in: points on either side of
// the middle, and near the ends, must reach the nearest point all the same.
TEST_F(KvCircleArcsTest, SnapReachesTheNearestPointOnBothHalvesOfEveryArc)
{
    const double pi = std::acos(-1.0);
    const double r = 2;
    for (int quarter = 0; quarter < 4; ++quarter)
        for (const double along : {1e-6, 0.01, 0.3, 0.5 - 1e-9, 0.5, 0.5 + 1e-9, 0.7, 0.99, 1 - 1e-6})
            for (const double distance : {0.3, 1.0, 1.0003, 3.9}) {
                SCOPED_TRACE(std::to_string(quarter) + " " + std::to_string(along) + " " + std::to_string(distance));
                auto ink = Ink({P(10, 20, r)});
                CKvPath& circle = (*ink)[0];
                std::vector<Bezier::Points> original;
                for (std::size_t s = 1; s < circle.Size(); ++s)
                    original.push_back(circle[s].Points());
                CircleArcs arcs;
                ASSERT_TRUE(arcs.Recognise(circle));
                // The arcs run from angle pi round through 3pi/2, 0 and pi/2.
                const double angle = pi + (quarter + along) * pi / 2;
                const CKvPoint p = P(10 + distance * r * std::cos(angle), 20 + distance * r * std::sin(angle));
                CKvPoint q = p;
                if (!arcs.Snap(q, circle)) {
                    // Only next to an arc's end may the search be left to.
                    EXPECT_TRUE(along < 0.01 || along > 0.99);
                    continue;
                }
                double nearest = INFINITY;
                for (const Bezier::Points& arc : original)
                    for (int i = 0; i <= 4000; ++i) {
                        const CKvPoint b = Bezier::Evaluate(arc, i / 4000.0);
                        nearest = std::min(nearest, std::hypot(p.x - b.x, p.y - b.y));
                    }
                // No sample of the arcs is nearer, and the way to the point
                // found stands square on the curve there.
                EXPECT_LE(std::hypot(p.x - q.x, p.y - q.y), nearest + 1e-12 * r);
                bool square = false;
                for (std::size_t s = 1; s < circle.Size(); ++s) {
                    const CKvSegment& segment = circle[s];
                    if (segment.Point(3).x != q.x || segment.Point(3).y != q.y)
                        continue;
                    // The direction from the longer of the two halves: a
                    // short one's rounding would tilt it.
                    const CKvSegment& next = circle[s + 1 < circle.Size() ? s + 1 : 1];
                    double tx = segment.Point(3).x - segment.Point(2).x;
                    double ty = segment.Point(3).y - segment.Point(2).y;
                    if (std::hypot(next.Point(1).x - q.x, next.Point(1).y - q.y) > std::hypot(tx, ty)) {
                        tx = next.Point(1).x - q.x;
                        ty = next.Point(1).y - q.y;
                    }
                    square = std::abs((p.x - q.x) * tx + (p.y - q.y) * ty) <= 1e-9 * r * std::hypot(tx, ty);
                }
                EXPECT_TRUE(square);
            }
}

} // namespace

} // namespace kv_circle_arcs_test
