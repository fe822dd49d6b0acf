// The envelope's union against the union of every circle and connector.
#include "kv_ink_builder.h"
#include "kv_ink_envelope.h"
#include "kv_ink_updater.h"
#include "kv_outliner.h"
#include "kv_polygon_union.h"

#include "InkTestSupport.h"
#include "RandomStrokes.h"

#include <clipper.hpp>

#include <cmath>
#include <functional>
#include <numbers>
#include <random>
#include <thread>

namespace kv_ink_envelope_test {

namespace {

using namespace KvInkTest;
using ClipperLib::Paths;

// The same value flattens the envelope and the reference polygons, and sets the bounds for
// comparing them. Were they flattened differently, their areas could differ by more than the
// bounds allow.
constexpr double kTolerance = 0.0019; // a pen tip of 4 units

// The sum is signed: holes run the other way round and so take their area off. Integer coordinates
// carry the scale twice in an area, hence the division by its square.
double Area(const Paths& paths)
{
    double area = 0;
    for (const auto& path : paths)
        area += ClipperLib::Area(path);
    return area / (Outliner::kScale * Outliner::kScale);
}

// Counts the edges of holes as well as of outlines. The edge from the last point back to the first
// is measured first, with j starting at the last index; for an empty path j wraps round, but the
// loop does not run.
double Perimeter(const Paths& paths)
{
    double length = 0;
    for (const auto& path : paths)
        for (std::size_t i = 0, j = path.size() - 1; i < path.size(); j = i++)
            length += std::hypot(static_cast<double>(path[i].X - path[j].X), static_cast<double>(path[i].Y - path[j].Y));
    return length / Outliner::kScale;
}

// The parts covered by just one of the two inputs. Comparing the areas of a and b alone would miss
// a piece lost in one place and gained in another.
Paths Difference(const Paths& a, const Paths& b)
{
    ClipperLib::Clipper clipper;
    clipper.AddPaths(a, ClipperLib::ptSubject, true);
    clipper.AddPaths(b, ClipperLib::ptClip, true);
    Paths result;
    clipper.Execute(ClipperLib::ctXor, result, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    return result;
}

// Outlines and holes larger than the flattening's error bound (an area):
// below it the two constructions may differ by slivers.
std::size_t Outlines(const Paths& paths)
{
    std::size_t count = 0;
    for (const auto& path : paths)
        count += ClipperLib::Orientation(path) && Area({path}) >= kTolerance ? 1 : 0;
    return count;
}

// A hole's area is negative, so the sign is turned before it is compared with the limit.
std::size_t Holes(const Paths& paths)
{
    std::size_t count = 0;
    for (const auto& path : paths)
        count += !ClipperLib::Orientation(path) && -Area({path}) >= kTolerance ? 1 : 0;
    return count;
}

// Gives the tests both sides of the comparison from one snapped stroke: the geometry for the
// envelope, and the polygons of its single circles and connectors for the plain union.
class KvInkEnvelopeTest : public InkFixture {
protected:
    // The snapped ink of a centre line and its paths' polygons.
    std::unique_ptr<CKvGeometry> Snapped(const std::vector<CKvPoint>& samples, Paths& polygons)
    {
        CKvGeometry& centreLine = NewGeometry();
        AddPolyline(centreLine, samples, false);
        auto ink = InkBuilder::CreateInk(centreLine, kCircle, 0);
        // The envelope needs the connectors' corners to lie on the circles, which they do only
        // after this step. The polygons are taken from the snapped ink too, so both unions start
        // from the same shape.
        auto snapped = InkUpdater::UpdateInk(*ink, 0);
        Outliner::Polygons(*snapped, kTolerance, polygons);
        return snapped;
    }
};

TEST_F(KvInkEnvelopeTest, MatchesTheUnionOfAllPolygonsOnRandomStrokes)
{
    // A fixed seed makes every run draw the same strokes. The generator is shared by all rounds,
    // so changing the list of kinds or lengths also changes the strokes that come after.
    std::mt19937 random(7341);
    for (int round = 0; round < 2; ++round) {
        for (StrokeKind kind : kStrokeKinds) {
            for (int samples : {1, 2, 3, 40, 300, 1000}) {
                SCOPED_TRACE(std::string(KindName(kind)) + " " + std::to_string(samples));
                Paths polygons;
                auto snapped = Snapped(RandomStroke(kind, samples, random), polygons);
                // Every such stroke takes the fast way.
                Paths envelope;
                // Union also gives an outline for geometry that the envelope refuses, so the
                // comparison below would not reveal a refusal. That is why Envelope is called
                // directly first.
                ASSERT_TRUE(InkEnvelope::Envelope(*snapped, kTolerance, envelope));
                const Paths fast = Outliner::Union(*snapped, kTolerance);
                const Paths reference = PolygonUnion::UnionAtOnce(polygons);
                // The bound is a band one tolerance wide along the whole outline, so it grows with
                // the stroke. The counts that follow catch what so small an area could hide, such
                // as a narrow gap that was closed.
                EXPECT_LT(std::abs(Area(Difference(fast, reference))), kTolerance * Perimeter(reference));
                EXPECT_EQ(Outlines(fast), Outlines(reference));
                EXPECT_EQ(Holes(fast), Holes(reference));
            }
        }
    }
}

TEST_F(KvInkEnvelopeTest, ZeroLengthAndRepeatedSamples)
{
    // In turn: one circle three times; circles about one centre, where the larger holds the
    // smaller and no connector exists; a line drawn forth and back over itself with a repeated
    // turning point; and ends of radius zero, whose circles shrink to a point.
    const std::vector<std::vector<CKvPoint>> strokes = {
        {P(10, 10, 2), P(10, 10, 2), P(10, 10, 2)},
        {P(10, 10, 2), P(10, 10, 1), P(10, 10, 3), P(14, 10, 1)},
        {P(10, 10, 1), P(20, 10, 1), P(20, 10, 1), P(10, 10, 1)},
        {P(10, 10, 0), P(20, 10, 2), P(30, 10, 0)},
    };
    for (std::size_t i = 0; i < strokes.size(); ++i) {
        SCOPED_TRACE(i);
        Paths polygons;
        auto snapped = Snapped(strokes[i], polygons);
        Paths envelope;
        ASSERT_TRUE(InkEnvelope::Envelope(*snapped, kTolerance, envelope));
        const Paths fast = Outliner::Union(*snapped, kTolerance);
        const Paths reference = PolygonUnion::UnionAtOnce(polygons);
        EXPECT_LT(std::abs(Area(Difference(fast, reference))), kTolerance * Perimeter(reference));
        EXPECT_EQ(Outlines(fast), Outlines(reference));
    }
}

TEST_F(KvInkEnvelopeTest, CirclesOfEveryRadiusAreTaken)
{
    // Either side of 2^30 integer units (about 10,737), where the circles'
    // checks leave 64 bits, and where 64 bits would overflow.  Two circles apart, neither holding the other:
    // their hull, the tangents' trapezoids and the two circles' sectors,
    // within what the curves and the coarse flattening of the smallest
    // circle give away.
    for (double radius : {0.5, 10700.0, 10800.0, 40000.0}) {
        SCOPED_TRACE(radius);
        const double big = radius;
        const double small = radius * 0.8;
        const double apart = radius * 0.6;
        Paths polygons;
        auto snapped = Snapped({P(0, 0, big), P(apart, 0, small)}, polygons);
        Paths envelope;
        ASSERT_TRUE(InkEnvelope::Envelope(*snapped, kTolerance, envelope));
        const Paths fast = Outliner::Union(*snapped, kTolerance);
        // The tangents lean by asin(0.2 / 0.6), about 0.34, at every radius, because all lengths
        // are in proportion. The hull is then about (1.018 + 1.911 + 0.788) * radius * radius: the
        // two trapezoids, the large sector and the small one. For radius 0.5 that gives about
        // 0.93.
        const double half = std::asin((big - small) / apart);
        const double hull = (big + small) * apart * std::cos(half) + big * big * (std::numbers::pi / 2 + half) + small * small * (std::numbers::pi / 2 - half);
        EXPECT_NEAR(Area(fast), hull, hull * 0.02);
        EXPECT_EQ(Outlines(fast), 1u);
        EXPECT_EQ(Holes(fast), 0u);
    }
}

// Refusal is part of the contract: Envelope must return false when the paths do not form snapped
// ink, so that its caller can take another way.
TEST_F(KvInkEnvelopeTest, OtherGeometryIsNotTaken)
{
    struct Case {
        const char* name;
        std::function<void(CKvGeometry&)> build;
    };
    const Case cases[] = {
        {"a square", [](CKvGeometry& g) { AddPolyline(g, {P(0, 0), P(1, 0), P(1, 1), P(0, 1)}); }},
        {"a connector before its circles",
            [](CKvGeometry& g) {
                AddPolyline(g, {P(0, 1), P(0, -1), P(10, -1), P(10, 1)});
                AddPolyline(g, {P(0, 0), P(1, 0), P(1, 1), P(0, 1)});
            }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CKvGeometry& geometry = NewGeometry();
        c.build(geometry);
        Paths polygons;
        Outliner::Polygons(geometry, kTolerance, polygons);
        Paths envelope;
        EXPECT_FALSE(InkEnvelope::Envelope(geometry, kTolerance, envelope));
    }
    // Ink whose corners were not snapped onto its circles.
    CKvGeometry& centreLine = NewGeometry();
    AddPolyline(centreLine, {P(0, 0, 1), P(10, 0, 1), P(20, 5, 2)}, false);
    // Used as created, without the snapping step. Path 2 is the connector between the first two
    // circles; its starting corner is stored in both the move and the first line, so both are
    // shifted by 0.01. The connector stays whole and only its corner leaves the circle.
    auto ink = InkBuilder::CreateInk(centreLine, kCircle, 0);
    (*ink)[2][1].Point(0).x += 0.01;
    (*ink)[2][0].Point(0).x += 0.01;
    Paths polygons;
    Outliner::Polygons(*ink, kTolerance, polygons);
    Paths envelope;
    EXPECT_FALSE(InkEnvelope::Envelope(*ink, kTolerance, envelope));
}

// Each thread keeps the envelope's buffers from one stroke to the next: a
// stroke's envelope and outline are the same after any strokes before it,
// long, short or refused, as on a thread of its own, and whatever the
// polygons handed in held.
TEST_F(KvInkEnvelopeTest, StrokesBeforeLeaveNoTrace)
{
    std::mt19937 random(9517);
    std::vector<std::unique_ptr<CKvGeometry>> strokes;
    // Short strokes follow long ones and the other way round, so points left over from a longer
    // stroke would show up in a shorter one's result.
    for (const int samples : {600, 3, 1, 250, 40})
        for (const StrokeKind kind : kStrokeKinds) {
            Paths polygons;
            strokes.push_back(Snapped(RandomStroke(kind, samples, random), polygons));
        }
    CKvGeometry& square = NewGeometry();
    AddPolyline(square, {P(0, 0), P(1, 0), P(1, 1), P(0, 1)});
    // Starts with points that belong to no stroke and is passed on from one stroke to the next, so
    // Envelope has to replace what it finds, not append to it.
    Paths envelope{{{1, 2}, {3, 4}, {5, 6}}, {{7, 8}}};
    for (std::size_t k = 0; k < strokes.size(); ++k) {
        SCOPED_TRACE(k);
        const CKvGeometry& stroke = *strokes[k];
        bool alone = false;
        bool aloneSimple = false;
        Paths aloneEnvelope;
        Paths aloneUnion;
        // A new thread starts with fresh buffers, so its results serve as the reference. Joining
        // at once keeps the captured locals alive while it runs, and the checks wait until it has
        // finished.
        std::thread([&] {
            alone = InkEnvelope::Envelope(stroke, kTolerance, aloneEnvelope, &aloneSimple);
            aloneUnion = Outliner::Union(stroke, kTolerance);
        }).join();
        bool simple = false;
        EXPECT_EQ(InkEnvelope::Envelope(stroke, kTolerance, envelope, &simple), alone);
        // After a refusal neither the polygons nor the flag are compared; only the return value
        // has to agree.
        if (alone) {
            EXPECT_EQ(simple, aloneSimple);
            EXPECT_EQ(envelope, aloneEnvelope);
        }
        EXPECT_EQ(Outliner::Union(stroke, kTolerance), aloneUnion);
        // A refused geometry between strokes.
        if (k % 3 == 0) {
            Paths refused;
            // This call goes through the buffers of the main thread as well, so the next stroke
            // also follows one that was given up. Union still has to find the square's single
            // outline.
            EXPECT_FALSE(InkEnvelope::Envelope(square, kTolerance, refused));
            EXPECT_EQ(Outliner::Union(square, kTolerance).size(), 1u);
        }
    }
}

} // namespace

namespace {

// Samples the curve at steps of 0.12 in t: 500 samples run from 0 to 59.88. The third value that
// the function returns becomes the circle's radius.
std::vector<CKvPoint> SampledStroke(int samples, const std::function<CKvPoint(double)>& at)
{
    std::vector<CKvPoint> points;
    for (int i = 0; i < samples; ++i)
        points.push_back(at(i * 0.12));
    return points;
}

} // namespace

TEST_F(KvInkEnvelopeTest, StrokesThatDoNotCrossThemselvesAreTheirOwnOutline)
{
    struct Case {
        const char* name;
        std::vector<CKvPoint> samples;
    };
    // None of the centre lines meets itself. The wave's x grows by at least 1.8 - 0.93 = 0.87 per
    // unit of t. The straight line's radius grows by 0.006 a sample while the pen moves about
    // 0.25, so no circle holds the next. The arc turns about 1.8 radians and stays open, and its
    // radius of 20 is far above the pen's 1.5.
    const Case cases[] = {
        {"a wave with changing pressure", SampledStroke(500, [](double t) {
             return P(100 + 1.8 * t + 0.3 * std::sin(3.1 * t), 100 + 6 * std::sin(0.4 * t),
                 1.2 + 0.8 * std::sin(0.35 * t) * std::sin(0.35 * t));
         })},
        {"a straight line, the pen pressed ever harder", SampledStroke(200, [](double t) {
             return P(10 + 2 * t, 10 + 0.5 * t, 0.2 + 0.05 * t);
         })},
        {"an arc wider than the pen", SampledStroke(300, [](double t) {
             return P(50 + 20 * std::cos(0.05 * t), 50 + 20 * std::sin(0.05 * t), 1.5);
         })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Paths polygons;
        auto snapped = Snapped(c.samples, polygons);
        Paths envelope;
        ASSERT_TRUE(InkEnvelope::Envelope(*snapped, kTolerance, envelope));
        ASSERT_EQ(envelope.size(), 1u);
        ClipperLib::Path simple;
        // The single polygon must already be free of crossings, which is stricter than having the
        // right area once it is filled.
        EXPECT_TRUE(PolygonUnion::SimplePolygon(envelope[0], simple));
        const Paths fast = Outliner::Union(*snapped, kTolerance);
        const Paths reference = PolygonUnion::UnionAtOnce(polygons);
        EXPECT_LT(std::abs(Area(Difference(fast, reference))), kTolerance * Perimeter(reference));
        EXPECT_EQ(Outlines(fast), 1u);
        EXPECT_EQ(Holes(reference), 0u);
    }
}

TEST_F(KvInkEnvelopeTest, StrokesThatCrossThemselvesAreFilledFromTheirCrossings)
{
    struct Case {
        const char* name;
        std::vector<CKvPoint> samples;
    };
    // The sine terms in x outrun the steady 3 * t, so the pen turns back again and again and
    // crosses its own track.
    const auto cursive = [](double t) {
        return P(100 + 3 * t + 6 * std::sin(1.7 * t) + 1.5 * std::sin(4.3 * t),
            100 + 9 * std::sin(2.1 * t) + 3 * std::cos(5.2 * t) + 0.4 * t,
            1.2 + 0.8 * std::sin(0.35 * t) * std::sin(0.35 * t));
    };
    std::vector<CKvPoint> repeated;
    for (const CKvPoint& p : SampledStroke(125, cursive))
        repeated.insert(repeated.end(), 4, p);
    // Turns on the same side are 3 apart while the pen is 4 wide, so neighbouring strokes run into
    // each other.
    std::vector<CKvPoint> zigzag;
    for (int i = 0; i < 300; ++i)
        zigzag.push_back(P(100 + i * 1.5, 100 + (i % 2) * 12.0, 2));
    const Case cases[] = {
        {"cursive loops", SampledStroke(500, cursive)},
        {"a zigzag narrower than the pen", zigzag},
        // Each repeat is the same circle again: the run goes on through it.
        {"every sample four times", repeated},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Paths polygons;
        auto snapped = Snapped(c.samples, polygons);
        Paths envelope;
        ASSERT_TRUE(InkEnvelope::Envelope(*snapped, kTolerance, envelope));
        // Even a stroke that crosses itself gives one closed polygon. The holes of its loops
        // appear only when that polygon is filled.
        ASSERT_EQ(envelope.size(), 1u);
        Paths filled;
        // Two stages are tested apart: first the fill against a general union of the same
        // envelope, then the whole way against the union of every circle and connector. A failure
        // in the first points to the fill, one in the second alone to the envelope.
        ASSERT_TRUE(PolygonUnion::NonzeroFill(envelope, filled));
        const Paths united = PolygonUnion::UnionAtOnce(envelope);
        // Crossings rounded to whole units: a unit's width along the edges.
        EXPECT_LT(std::abs(Area(Difference(filled, united))), Perimeter(united) / Outliner::kScale);
        EXPECT_EQ(Outlines(filled), Outlines(united));
        EXPECT_EQ(Holes(filled), Holes(united));
        const Paths fast = Outliner::Union(*snapped, kTolerance);
        const Paths reference = PolygonUnion::UnionAtOnce(polygons);
        EXPECT_LT(std::abs(Area(Difference(fast, reference))), kTolerance * Perimeter(reference));
        EXPECT_EQ(Outlines(fast), Outlines(reference));
        EXPECT_EQ(Holes(fast), Holes(reference));
    }
}

} // namespace kv_ink_envelope_test
