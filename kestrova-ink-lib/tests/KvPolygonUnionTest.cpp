// The grouped union against the plain union of all polygons in one go.
#include "kv_polygon_union.h"

#include "kv_ink_builder.h"
#include "kv_ink_updater.h"
#include "kv_outliner.h"

#include "InkTestSupport.h"

#include <cmath>
#include <random>

namespace kv_polygon_union_test {

namespace {

using namespace KvInkTest;
using ClipperLib::IntPoint;
using ClipperLib::Path;
using ClipperLib::Paths;
using ClipperLib::cInt;

// Signed sum: holes wind negatively and so subtract. A 20 by 20 outline with a 10 by 10 hole gives
// 400 - 100 = 300.
double Area(const Paths& paths)
{
    double area = 0;
    for (const Path& path : paths)
        area += ClipperLib::Area(path);
    return area;
}

// j trails i and starts at the last vertex, so the closing edge is counted too. For an empty path
// j wraps round, but the loop body never runs.
double Perimeter(const Paths& paths)
{
    double length = 0;
    for (const Path& path : paths)
        for (std::size_t i = 0, j = path.size() - 1; i < path.size(); j = i++)
            length += std::hypot(static_cast<double>(path[i].X - path[j].X), static_cast<double>(path[i].Y - path[j].Y));
    return length;
}

// The area covered by exactly one of the two sets. Equal areas in different places would pass a
// comparison of Area alone, but not this one.
double SymmetricDifference(const Paths& a, const Paths& b)
{
    ClipperLib::Clipper clipper;
    clipper.AddPaths(a, ClipperLib::ptSubject, true);
    clipper.AddPaths(b, ClipperLib::ptClip, true);
    Paths difference;
    clipper.Execute(ClipperLib::ctXor, difference, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    return Area(difference);
}

// Projects p on each edge and clamps t to the edge's ends. For the edge (0,0) to (10,0), the point
// (5,3) has t = 0.5 and distance 3; (14,3) has t = 1.4, clamped to 1, and distance 5. Without any
// edges the result is infinite, which fails the caller's bound.
double DistanceToEdges(const IntPoint& p, const Paths& paths)
{
    double nearest = INFINITY;
    for (const Path& path : paths)
        for (std::size_t i = 0, j = path.size() - 1; i < path.size(); j = i++) {
            const double ax = static_cast<double>(path[j].X), ay = static_cast<double>(path[j].Y);
            const double dx = static_cast<double>(path[i].X) - ax, dy = static_cast<double>(path[i].Y) - ay;
            const double px = static_cast<double>(p.X) - ax, py = static_cast<double>(p.Y) - ay;
            const double t = std::clamp((px * dx + py * dy) / (dx * dx + dy * dy), 0.0, 1.0);
            nearest = std::min(nearest, std::hypot(px - t * dx, py - t * dy));
        }
    return nearest;
}

// Same area, the same outline up to the rounding of crossing points, and
// outer outlines and holes alike.  Rounding moves a crossing of two nearly
// parallel edges along them, so vertices may move a few grid units more
// than the one of rounding; 50 units (0.0005) is still far below what
// flattening a pen circle loses.
void ExpectSameUnion(const Paths& actual, const Paths& expected)
{
    // Rounding errors lie along the outline, so the area allowed to differ grows with its length:
    // a band two units wide.
    const double perimeter = Perimeter(expected);
    EXPECT_LE(SymmetricDifference(actual, expected), 2 * perimeter);
    EXPECT_NEAR(Area(actual), Area(expected), 2 * perimeter);
    // Slivers of up to 100 square units are left out, since rounding may create or remove them.
    // The absolute value is needed because holes have negative area.
    auto count = [](const Paths& paths, bool outer) {
        return std::count_if(paths.begin(), paths.end(),
            [outer](const Path& path) { return std::abs(ClipperLib::Area(path)) > 100 && ClipperLib::Orientation(path) == outer; });
    };
    EXPECT_EQ(count(actual, true), count(expected, true));
    EXPECT_EQ(count(actual, false), count(expected, false));
    // Measured both ways: an outline missing from actual shows only at the vertices of expected,
    // and a surplus one only at those of actual.
    double farthest = 0;
    for (const Path& path : actual)
        for (const IntPoint& p : path)
            farthest = std::max(farthest, DistanceToEdges(p, expected));
    for (const Path& path : expected)
        for (const IntPoint& p : path)
            farthest = std::max(farthest, DistanceToEdges(p, actual));
    EXPECT_LE(farthest, 50);
}

class KvPolygonUnionTest : public InkFixture {
protected:
    // The snapped ink of a random walk, as Outline hands it to the union.
    Paths StrokePolygons(std::mt19937& random, double step, double minRadius, double maxRadius, double tolerance)
    {
        std::uniform_real_distribution<double> move(-step, step);
        std::uniform_real_distribution<double> radius(minRadius, maxRadius);
        std::uniform_int_distribution<int> length(2, 60);
        // The third coordinate is the pen radius at the sample. Each later sample moves by at most
        // step along either axis, so the ratio of step to radius decides how much neighbouring
        // circles overlap.
        std::vector<CKvPoint> samples{P(50, 50, radius(random))};
        const int count = length(random);
        for (int i = 1; i < count; ++i)
            samples.push_back(P(samples.back().x + move(random), samples.back().y + move(random), radius(random)));
        CKvGeometry& centreLine = NewGeometry();
        AddPolyline(centreLine, samples, false);
        auto ink = InkBuilder::CreateInk(centreLine, kCircle, 0);
        auto snapped = InkUpdater::UpdateInk(*ink, 0);
        Paths polygons;
        // EXPECT, because the ASSERT macros return without a value and cannot be used in a
        // function that returns one.
        EXPECT_TRUE(Outliner::Polygons(*snapped, tolerance, polygons));
        return polygons;
    }

    // Wound positively for a positive size; tests reverse it to get the negative winding.
    static Path Square(ClipperLib::cInt x, ClipperLib::cInt y, ClipperLib::cInt size)
    {
        return {{x, y}, {x + size, y}, {x + size, y + size}, {x, y + size}};
    }
};

TEST_F(KvPolygonUnionTest, RandomStrokesUniteAsAllAtOnce)
{
    struct Kind {
        const char* name;
        double step;
        double minRadius;
        double maxRadius;
        double tolerance;
    };
    // Step against radius sets the overlap: in "dense" a step of at most 0.3 per axis hardly
    // leaves circles of radius 1 to 2, while in "sparse" a step of up to 8 can separate circles of
    // radius 0.5. A smaller tolerance gives circles more vertices.
    const Kind kinds[] = {
        {"handwriting", 2, 0.5, 3, 0.002},
        {"dense", 0.3, 1, 2, 0.002},
        {"sparse", 8, 0.5, 2, 0.01},
        {"tiny radii", 1, 0.001, 0.01, 0.002},
        {"mixed radii", 1.5, 0.05, 6, 0.0005},
        // Circles of hundreds of vertices: united without trimming.
        {"huge radii", 3, 40, 60, 0.0005},
    };
    // One generator with a fixed seed serves all kinds in turn, so adding or reordering kinds
    // changes the strokes of those after them.
    std::mt19937 random(7130);
    for (const Kind& kind : kinds)
        for (int stroke = 0; stroke < 12; ++stroke) {
            SCOPED_TRACE(testing::Message() << kind.name << " " << stroke);
            const Paths polygons = StrokePolygons(random, kind.step, kind.minRadius, kind.maxRadius, kind.tolerance);
            // UnionAtOnce is the reference: it takes all polygons in one go, so a difference
            // points to the grouping in Union.
            ExpectSameUnion(PolygonUnion::Union(polygons), PolygonUnion::UnionAtOnce(polygons));
        }
}

TEST_F(KvPolygonUnionTest, TallStrokesUniteAsAllAtOnce)
{
    std::mt19937 random(99);
    for (int stroke = 0; stroke < 6; ++stroke) {
        Paths polygons = StrokePolygons(random, 2, 0.5, 3, 0.002);
        // Swapping the axes reverses each polygon's winding, and the factors make a square extent
        // 12 times as tall as wide. The integer division also shifts vertices, so the circles are
        // no longer exactly regular.
        for (Path& path : polygons)
            for (IntPoint& p : path)
                p = {p.Y / 3, p.X * 4}; // stretched and mirrored
        ExpectSameUnion(PolygonUnion::Union(polygons), PolygonUnion::UnionAtOnce(polygons));
    }
}

TEST_F(KvPolygonUnionTest, MixedShapesUniteAsAllAtOnce)
{
    const Path concave = {{0, 0}, {40, 0}, {40, 10}, {10, 10}, {10, 40}, {0, 40}};
    // The ring goes round the square twice, so its inside has winding number 2, which still counts
    // as filled once.
    const Path twice = {{0, 0}, {20, 0}, {20, 20}, {0, 20}, {0, 0}, {20, 0}, {20, 20}, {0, 20}};
    // The edges cross at (10,10) and the two lobes wind opposite ways.
    const Path figureEight = {{0, 0}, {20, 20}, {20, 0}, {0, 20}};
    Path clockwise = Square(5, 5, 30);
    std::reverse(clockwise.begin(), clockwise.end());
    struct Case {
        const char* name;
        Paths polygons;
    };
    // Under the nonzero rule windings add up. In "opposite windings" the reversed square cancels
    // the one round it, 1 - 1 = 0, and leaves a hole: 1600 - 900 = 700. The degenerate polygons
    // enclose nothing, so only the square's 100 remains there. Coordinates of 2^61 have products
    // that do not fit 64 bits. The eight squares of "a ring" must keep the empty middle one as a
    // hole.
    const Case cases[] = {
        {"convex, overlapping", {Square(0, 0, 20), Square(10, 10, 20), Square(25, 0, 10)}},
        {"a concave one among them", {Square(5, 5, 20), concave, Square(30, 30, 5)}},
        {"one wound twice", {twice, Square(10, 10, 20)}},
        {"a figure eight", {Square(0, 0, 20), figureEight}},
        {"opposite windings", {Square(0, 0, 40), clockwise}},
        {"all clockwise", {clockwise, {{30, 30}, {30, 50}, {50, 50}, {50, 30}}}},
        {"degenerate ones", {{{0, 0}, {10, 0}}, {{0, 0}, {10, 0}, {20, 0}}, Square(0, 0, 10)}},
        // Small convex polygons sharing an edge's ends with the one before,
        // but not covering its part on their side, or not lying on one side.
        {"a triangle over an edge", {Square(0, 0, 10), {{0, 10}, {0, 0}, {8, 5}}}},
        {"a quad over a notch", {{{0, 0}, {5, -10}, {10, 0}, {10, 10}, {5, 4}, {0, 10}},
                                    {{10, 0}, {0, 10}, {-20, -20}, {10, -20}}}},
        {"beyond exact products", {Square(cInt(1) << 61, 0, 1000), Square((cInt(1) << 61) + 500, 500, 1000)}},
        {"a ring", {Square(0, 0, 10), Square(10, 0, 10), Square(20, 0, 10), Square(0, 10, 10), Square(20, 10, 10),
                       Square(0, 20, 10), Square(10, 20, 10), Square(20, 20, 10)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Paths expected = PolygonUnion::UnionAtOnce(c.polygons);
        const Paths actual = PolygonUnion::Union(c.polygons);
        // The bounds in here suit large outlines and are loose for shapes this small: a square of
        // side 20 has a perimeter of 80, so 160 of its 400 square units might differ. The exact
        // comparison of areas after it does the real work.
        ExpectSameUnion(actual, expected);
        EXPECT_DOUBLE_EQ(Area(actual), Area(expected));
    }
}

TEST_F(KvPolygonUnionTest, ConnectorsJoinTheirCircles)
{
    // Circle, circle, connector of a straight stroke: one outline, the
    // stadium's area within the flattening's loss.
    CKvGeometry& centreLine = NewGeometry();
    // Both samples have radius 2 and lie 10 apart, so the circles do not touch and only the
    // connector can make them one outline.
    AddPolyline(centreLine, {P(0, 0, 2), P(10, 0, 2)}, false);
    auto ink = InkBuilder::CreateInk(centreLine, kCircle, 0);
    auto snapped = InkUpdater::UpdateInk(*ink, 0);
    Paths polygons;
    ASSERT_TRUE(Outliner::Polygons(*snapped, 0.002, polygons));
    const Paths united = PolygonUnion::Union(polygons);
    ASSERT_EQ(united.size(), 1u);
    // Two half circles of radius 2 and the 10 by 4 rectangle between them; kScale squared turns
    // square drawing units into square grid units.
    const double stadium = (M_PI * 4 + 40) * Outliner::kScale * Outliner::kScale;
    EXPECT_NEAR(Area(united), stadium, stadium * 2e-3);
    ExpectSameUnion(united, PolygonUnion::UnionAtOnce(polygons));
}

} // namespace

TEST(KvSimplePolygonTest, TellsPolygonsThatAreTheirOwnUnion)
{
    struct Case {
        const char* name;
        Path polygon;
        bool simple;
        // The vertices kept, wound positively, from the first kept one.
        Path expected;
    };
    // True needs one loop that never touches itself; repeated and straight-through vertices are
    // dropped first and do no harm. A negatively wound polygon comes back reversed, so its list
    // starts with the last input vertex, (10,0) for the square. False does not always mean a
    // crossing: the flat polygon has no area, and the last triangle is refused for its size alone.
    const Case cases[] = {
        {"a square", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}},
        {"a square wound the other way", {{0, 0}, {0, 10}, {10, 10}, {10, 0}}, true,
            {{10, 0}, {10, 10}, {0, 10}, {0, 0}}},
        {"repeated and straight-through vertices", {{0, 0}, {5, 0}, {10, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, true,
            {{0, 0}, {10, 0}, {10, 10}, {0, 10}}},
        {"a straight-through vertex where the ring closes", {{0, 5}, {0, 0}, {10, 0}, {10, 10}, {0, 10}}, true,
            {{0, 0}, {10, 0}, {10, 10}, {0, 10}}},
        {"a concave comb", {{0, 0}, {30, 0}, {30, 10}, {20, 10}, {20, 2}, {10, 2}, {10, 10}, {0, 10}}, true,
            {{0, 0}, {30, 0}, {30, 10}, {20, 10}, {20, 2}, {10, 2}, {10, 10}, {0, 10}}},
        {"a bow tie", {{0, 0}, {10, 10}, {10, 0}, {0, 10}}, false, {}},
        {"a vertex on another edge", {{0, 0}, {10, 0}, {10, 10}, {5, 0}, {0, 10}}, false, {}},
        {"two loops through one vertex", {{0, 0}, {10, 0}, {5, 5}, {10, 10}, {0, 10}, {5, 5}}, false, {}},
        {"a spike back along its edge", {{0, 0}, {10, 0}, {10, 10}, {10, 5}, {10, 20}, {0, 10}}, false, {}},
        {"edges overlapping along a line", {{0, 0}, {20, 0}, {20, 10}, {10, 0}, {5, 0}, {0, 10}}, false, {}},
        {"a loop wound inside the polygon", {{0, 0}, {40, 0}, {40, 40}, {10, 40}, {10, 10}, {20, 10}, {20, 20}, {5, 20},
            {5, 40}, {0, 40}}, false, {}},
        {"no area", {{0, 0}, {10, 0}, {20, 0}}, false, {}},
        {"beyond the exact range", {{0, 0}, {cInt(1) << 61, 0}, {0, 10}}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Path simple;
        ASSERT_EQ(PolygonUnion::SimplePolygon(c.polygon, simple), c.simple);
        // A refusal promises nothing about the output, so it is not looked at.
        if (!c.simple)
            continue;
        // Compares the order and the starting vertex too, not just the shape.
        EXPECT_EQ(simple, c.expected);
        // The library's union covers the same area.
        EXPECT_EQ(Area(PolygonUnion::UnionAtOnce({c.polygon})), ClipperLib::Area(simple));
    }
}

TEST(KvPolygonUnionLimitTest, RefusesStacksOfPolygonsWoundBothWaysInsteadOfHanging)
{
    // Long thin triangles stacked in one band, every other one wound the
    // other way: millions of crossings that cannot be united in groups.
    std::mt19937 random(5);
    std::uniform_int_distribution<cInt> x(0, 1000000);
    std::uniform_int_distribution<cInt> y(0, 100000);
    Paths stacked;
    // All triangles are 5000000 long and start within the first 1000000, so they share the columns
    // from 1000000 to 5000000 and a band 300000 high, where their long edges cross again and
    // again.
    for (int i = 0; i < 4000; ++i) {
        const cInt left = x(random);
        const cInt low = y(random);
        // This order winds positively, whatever the random values: the cross product of the two
        // edges from the left tip is 5000000 * 200000. The reversal below therefore makes exactly
        // the odd ones negative.
        Path triangle = {{left, y(random)}, {left + 5000000, low}, {left + 5000000, low + 200000}};
        if (i % 2)
            std::reverse(triangle.begin(), triangle.end());
        stacked.push_back(std::move(triangle));
    }
    // Written out instead of EXPECT_THROW because the error's type has to be checked as well.
    try {
        PolygonUnion::Union(stacked);
        FAIL() << "united";
    } catch (const KvError& error) {
        EXPECT_EQ(error.Type(), KvErrorType::TooComplex);
    }
    // A few of them are united as before.
    const Paths few(stacked.begin(), stacked.begin() + 40);
    // These 40 mix both windings just as the 4000 do, so the refusal above comes from the amount
    // of work and not from the mix.
    EXPECT_EQ(Area(PolygonUnion::Union(few)), Area(PolygonUnion::UnionAtOnce(few)));
}

// NonzeroFill may decline: false means that it could not be sure, not that the rings are invalid.
// Where it answers true, it must agree with the library's union.
TEST(KvNonzeroFillTest, FillsFromTheCrossingsWhereItIsSure)
{
    struct Case {
        const char* name;
        Paths rings;
        bool filled;
    };
    const Path square{{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    // Refused are rings with regions of negative winding, vertices on the inside of other edges
    // and partly overlapping edges. A negative ring is accepted as a hole, where the ring round it
    // brings the sum to 1 - 1 = 0, but not by itself. Edges that run back over their whole length,
    // as in the slit and the cut, are accepted. The last triangle is only 10 high, but its width
    // of 2^40 is already too much.
    const Case cases[] = {
        {"a square", {square}, true},
        {"a star crossing itself, winding twice in the middle",
            {{{0, 0}, {1250, 900}, {-250, 900}, {1000, 0}, {500, 1500}}}, true},
        {"two squares overlapping, as one ring through a crossing",
            {{{0, 0}, {100, 0}, {100, 100}, {50, 100}, {50, 50}, {150, 50}, {150, 150}, {50, 150}, {50, 100}, {0, 100}}},
            true},
        {"a ring winding twice round one square", {{{0, 0}, {100, 0}, {100, 100}, {0, 100}, {1, 1}, {99, 1}, {99, 99}, {1, 99}}},
            true},
        {"a square with a hole", {square, {{20, 20}, {20, 80}, {80, 80}, {80, 20}}}, true},
        {"nested squares wound alike", {square, {{20, 20}, {80, 20}, {80, 80}, {20, 80}}}, true},
        {"squares apart", {square, {{200, 0}, {300, 0}, {300, 100}, {200, 100}}}, true},
        {"squares crossing each other", {square, {{50, 50}, {150, 50}, {150, 150}, {50, 150}}}, true},
        {"two loops touching at a vertex", {{{0, 0}, {100, 0}, {50, 50}, {100, 100}, {0, 100}, {50, 50}}}, true},
        {"a slit there and back along one line", {{{0, 0}, {100, 0}, {100, 100}, {60, 100}, {60, 40}, {60, 100}, {0, 100}}},
            true},
        {"a cut in and out along the same edge",
            {{{0, 0}, {50, 0}, {50, 50}, {60, 50}, {60, 0}, {100, 0}, {100, 100}, {60, 100}, {60, 50}, {50, 50}, {50, 100},
                {0, 100}}},
            true},
        {"a bow tie winding both ways", {{{0, 0}, {100, 100}, {100, 0}, {0, 100}}}, false},
        {"a vertex on another edge", {{{0, 0}, {100, 0}, {100, 100}, {50, 0}, {0, 100}}}, false},
        {"edges overlapping along a line", {{{0, 0}, {200, 0}, {200, 100}, {100, 0}, {50, 0}, {0, 100}}}, false},
        {"a square wound negatively", {{{0, 0}, {0, 100}, {100, 100}, {100, 0}}}, false},
        {"too wide for exact crosses", {{{0, 0}, {cInt(1) << 40, 0}, {0, 10}}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Paths fill;
        ASSERT_EQ(PolygonUnion::NonzeroFill(c.rings, fill), c.filled);
        if (!c.filled)
            continue;
        // The library's union: the same area, the same outlines and holes.
        const Paths united = PolygonUnion::UnionAtOnce(c.rings);
        // One unit of leeway for crossings rounded to the grid.
        EXPECT_NEAR(Area(fill), Area(united), 1);
        // Positive paths are outlines and the others holes. Equal totals together with equal
        // outline counts make the hole counts equal as well.
        std::size_t outlines = 0;
        for (const Path& path : fill)
            outlines += ClipperLib::Orientation(path) ? 1 : 0;
        std::size_t unitedOutlines = 0;
        for (const Path& path : united)
            unitedOutlines += ClipperLib::Orientation(path) ? 1 : 0;
        EXPECT_EQ(fill.size(), united.size());
        EXPECT_EQ(outlines, unitedOutlines);
    }
}

namespace {

// A regular polygon of many short edges round (x, y), wound positively or
// not: rings of them spread over many of the crossing search's cells.
Path Round(cInt x, cInt y, double radius, int vertices, bool positive = true)
{
    Path ring;
    for (int i = 0; i < vertices; ++i) {
        // Negative angles wind the ring the other way. The offset of 0.1 keeps the first vertex
        // off the horizontal through the centre: with radius 1000 it lies at (995, 100) instead of
        // (1000, 0).
        const double angle = 2 * M_PI * (positive ? i : -i) / vertices + 0.1;
        ring.push_back({x + std::llround(radius * std::cos(angle)), y + std::llround(radius * std::sin(angle))});
    }
    return ring;
}

} // namespace

TEST(KvNonzeroFillTest, WindsEachRingAsTheOthersWindRoundIt)
{
    struct Case {
        const char* name;
        Paths rings;
        std::size_t filled;
    };
    const Path outer = Round(0, 0, 10000, 400);
    // The number is the count of paths left, found by adding windings. In "a hole in a ring wound
    // twice" the small ring lies where 1 + 1 - 1 = 1, still filled, so only the outer outline
    // remains. In "a ring in a hole of another" the innermost has 1 - 1 + 1 = 1 and becomes an
    // outline again, which makes three. The ring crossing the hole's edge merges with the ink
    // outside and just dents the hole, which leaves two.
    const Case cases[] = {
        {"a ring inside another, wound alike", {outer, Round(3000, 0, 1000, 64)}, 1},
        {"a hole far to the right of the outline's left end", {outer, Round(6000, 200, 1500, 64, false)}, 2},
        {"a hole at the left, behind edges far across the row", {outer, Round(-8500, 0, 1000, 64, false)}, 2},
        {"rings apart in one row, on both sides", {Round(-30000, 0, 2000, 64), outer, Round(30000, 0, 2000, 64)}, 3},
        {"a ring in a hole of another", {outer, Round(0, 0, 6000, 200, false), Round(1000, -500, 2000, 64)}, 3},
        {"a hole in a ring wound twice", {outer, Round(0, 0, 8000, 300), Round(-7000, 0, 500, 32, false)}, 1},
        {"a ring crossing one that lies in a hole",
            {outer, Round(0, 0, 6000, 200, false), Round(-6000, 0, 1500, 64)}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Paths fill;
        ASSERT_TRUE(PolygonUnion::NonzeroFill(c.rings, fill));
        const Paths united = PolygonUnion::UnionAtOnce(c.rings);
        // Wider than in the test above, because edges here are about 150 units long: a crossing
        // rounded by half a unit can change the area by tens of units.
        EXPECT_NEAR(Area(fill), Area(united), 64);
        EXPECT_EQ(fill.size(), united.size());
        // Also holds the result against the count worked out by hand, so a mistake shared with the
        // library's union would show.
        EXPECT_EQ(fill.size(), c.filled);
    }
}

} // namespace kv_polygon_union_test
