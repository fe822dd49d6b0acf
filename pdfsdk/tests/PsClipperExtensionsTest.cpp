/*
 * Checks how a path is cut by a quadrilateral: the helper turns the points into integer Clipper
 * paths, tells whether the two shapes meet, and clip hands back the parts that lie outside the
 * quadrilateral. Small builders make the input, while results are split into subpaths and judged
 * by area, extent and closing flag, so no check on a clipped path depends on the corner or
 * direction it starts with. The remaining cases cover the flattening tolerance, the conversion
 * between floats and integers, and coordinates too large to clip.
 */
#include "content/ps_clipper_extensions.h"

#include "PdfEngineTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace ps_clipper_extensions_test {

using PsClipperExtensions::PathClippingHelper;

namespace {

using Points = std::vector<PdsPathPointData>;

// The rectangle l, b, r, t as the helper takes a quadrilateral: top edge
// first, then the bottom edge.
std::array<float, 8> quad_of(float l, float b, float r, float t)
{
    // The corners run in a Z and not round the outline: quad_of(10, 10, 30, 30) gives (10, 30),
    // (30, 30), (10, 10), (30, 10). Joining them in this order would draw crossing lines.
    return {l, t, r, t, l, b, r, b};
}

// Needs at least one corner, because the closing flag is set on the last point. The first corner
// is not repeated at the end; the flag alone closes the outline.
Points polygon(std::initializer_list<fz_point> corners, bool close)
{
    Points out;
    for (const fz_point& p : corners)
        out.push_back(PdsPathPointData{p.x, p.y, out.empty() ? kPathMoveTo : kPathLineTo, false});
    out.back().close = close;
    return out;
}

// The subpaths of points as point lists (moves start a new one).
std::vector<Points> subpaths(const Points& points)
{
    std::vector<Points> out;
    for (const PdsPathPointData& p : points) {
        // The check for an empty result lets points without a leading move open a list too, so
        // back() below has something to return.
        if (p.type == kPathMoveTo || out.empty())
            out.emplace_back();
        out.back().push_back(p);
    }
    return out;
}

// Shoelace formula: the cross products of neighbouring corners are summed and halved, and the
// modulo joins the last corner to the first. For a square from (0, 0) to (50, 50) the sum is 5000
// and the area 2500. Taking the absolute value makes the winding direction irrelevant.
double area(const Points& ring)
{
    double a = 0;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const PdsPathPointData& p = ring[i];
        const PdsPathPointData& q = ring[(i + 1) % ring.size()];
        a += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
    }
    return std::fabs(a) / 2;
}

} // namespace

// The expected tolerance is 0.002 times the middle x: 500 gives 1 and 0.5 gives 0.001. Without
// points, or with all of them at the origin, that product would be missing or zero, and 0.01 is
// expected instead.
TEST(PsClipperExtensionsTest, ToleranceFollowsTheSizeOfTheCoordinates)
{
    struct Case {
        const char* name;
        Points points;
        float tolerance;
    };
    const Case cases[] = {
        {"no points", {}, 0.01f},
        {"near (500, 0)", polygon({{499, 0}, {500, 0}, {501, 0}}, false), 1.0f},
        {"near (0.5, 0)", polygon({{0.49f, 0}, {0.5f, 0}, {0.51f, 0}}, false), 0.001f},
        {"at the origin", polygon({{0, 0}, {0, 0}}, false), 0.01f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PathClippingHelper helper(c.points, quad_of(0, 0, 1, 1));
        EXPECT_FLOAT_EQ(helper.tolerance(), c.tolerance);
    }
}

// A curve from (0, 0) to (100, 0) whose control points sit at height 100, so it peaks at y 75. The
// flattened path has to begin and end exactly on the curve's end points.
TEST(PsClipperExtensionsTest, CurvesAreFlattenedWithoutTheirStartPoint)
{
    Points curve{{0, 0, kPathMoveTo, false},
                 {0, 100, kPathBezierTo, false},
                 {100, 100, kPathBezierTo, false},
                 {100, 0, kPathBezierTo, false}};
    const PathClippingHelper helper(curve, quad_of(0, 0, 1, 1));
    ASSERT_EQ(helper.subject().size(), 1u);
    const ClipperLib::Path& flat = helper.subject()[0];
    EXPECT_GT(flat.size(), 8u);
    EXPECT_EQ(flat.front(), ClipperLib::IntPoint(0, 0));
    // Integer coordinates are ten thousand times the float ones, so x 100 becomes 1000000.
    EXPECT_EQ(flat.back(), ClipperLib::IntPoint(1000000, 0));
    // Each point lies on the curve's side of the chord, within its hull.
    for (const ClipperLib::IntPoint& p : flat)
        EXPECT_GE(p.Y, 0);
}

// Touching counts as meeting, as the shared edge shows. The diamond's lower left side is the line
// x + y = 50, while the corner box reaches only 20 + 20 = 40, so that diagonal separates the two
// although their bounding boxes overlap.
TEST(PsClipperExtensionsTest, IntersectsBySeparatingAxes)
{
    // A diamond centred at (50, 50) with corners 50 from the centre.
    const std::array<float, 8> diamond{50, 100, 100, 50, 0, 50, 50, 0};
    struct Case {
        const char* name;
        Points points;
        std::array<float, 8> quad;
        bool meets;
    };
    const Case cases[] = {
        {"a box crossing the rectangle", polygon({{0, 0}, {20, 0}, {20, 20}, {0, 20}}, true), quad_of(10, 10, 30, 30), true},
        {"a box beside it", polygon({{0, 0}, {5, 0}, {5, 5}, {0, 5}}, true), quad_of(10, 10, 30, 30), false},
        {"a shared edge", polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true), quad_of(10, 0, 20, 10), true},
        // The boxes overlap, the box lies beyond the diamond's corner.
        {"a corner box beside a rotated quadrilateral", polygon({{0, 0}, {20, 0}, {20, 20}, {0, 20}}, true), diamond, false},
        {"a box inside the rotated one", polygon({{45, 45}, {55, 45}, {55, 55}, {45, 55}}, true), diamond, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PathClippingHelper(c.points, c.quad).intersects(), c.meets);
    }
}

// The quadrilateral overhangs the rectangle at the top, bottom and right, so the only cut is at x
// 50. A single ring of 50 by 50 must remain.
TEST(PsClipperExtensionsTest, HalfCoveredFilledRectangleKeepsItsOtherHalfClosed)
{
    PathClippingHelper helper(polygon({{0, 0}, {100, 0}, {100, 50}, {0, 50}}, true), quad_of(50, -10, 150, 60));
    ASSERT_TRUE(helper.intersects());
    Points path;
    helper.clip(kFillRuleWinding, true, path);
    const auto rings = subpaths(path);
    ASSERT_EQ(rings.size(), 1u);
    EXPECT_NEAR(area(rings[0]), 50 * 50, 1e-3);
    EXPECT_TRUE(rings[0].back().close);
    for (const PdsPathPointData& p : rings[0])
        EXPECT_LE(p.x, 50.0f);
}

// The line from x 0 to 100 loses 40 to 60, leaving two pieces of 40 that add up to 80.
TEST(PsClipperExtensionsTest, OpenLineCrossingComesBackInTwoPieces)
{
    PathClippingHelper helper(polygon({{0, 10}, {100, 10}}, false), quad_of(40, 0, 60, 20));
    Points path;
    helper.clip(kFillRuleNone, false, path);
    const auto pieces = subpaths(path);
    ASSERT_EQ(pieces.size(), 2u);
    float covered = 0;
    for (const Points& piece : pieces) {
        ASSERT_EQ(piece.size(), 2u);
        EXPECT_FALSE(piece.back().close);
        // The smaller x is looked up because a piece may run in either direction.
        const float from = std::min(piece[0].x, piece[1].x), to = std::max(piece[0].x, piece[1].x);
        EXPECT_TRUE(to <= 40.0f || from >= 60.0f);
        covered += to - from;
    }
    EXPECT_NEAR(covered, 80.0f, 1e-3f);
}

// Each square has area 400 and the overlap 100. Winding fills the overlap once, giving 700;
// even-odd drops it from both squares, giving 600.
TEST(PsClipperExtensionsTest, FillRuleDecidesADoublyCoveredArea)
{
    // Two squares overlapping in 10..20 x 10..20, both wound the same way.
    Points twice = polygon({{0, 0}, {20, 0}, {20, 20}, {0, 20}}, true);
    const Points second = polygon({{10, 10}, {30, 10}, {30, 30}, {10, 30}}, true);
    // The second square starts with its own move, so it stays a separate subpath after being
    // appended.
    twice.insert(twice.end(), second.begin(), second.end());
    // The quadrilateral lies apart, so only the rule shapes the outcome.
    const auto total = [](const Points& path) {
        // Ring areas are added without regard to direction, so a hole would be counted in. The
        // shapes expected here have none: even-odd leaves two L-shapes of 300 each.
        double a = 0;
        for (const Points& ring : subpaths(path))
            a += area(ring);
        return a;
    };
    Points winding;
    PathClippingHelper(twice, quad_of(100, 100, 110, 110)).clip(kFillRuleWinding, true, winding);
    Points even_odd;
    PathClippingHelper(twice, quad_of(100, 100, 110, 110)).clip(kFillRuleEvenOdd, true, even_odd);
    EXPECT_NEAR(total(winding), 400 + 400 - 100, 1e-3);
    // Even-odd leaves the overlap out.
    EXPECT_NEAR(total(even_odd), 400 + 400 - 200, 1e-3);
}

// Scaled by ten thousand, 3e30 is far beyond what Clipper accepts. The failure must arrive as a
// PdfException that names the function.
TEST(PsClipperExtensionsTest, CoordinatesOutsideClipperRangeFailWithCodeOne)
{
    PathClippingHelper helper(polygon({{0, 0}, {3e30f, 0}, {3e30f, 10}}, true), quad_of(0, 0, 10, 10));
    // The output starts with two points so that a failed clip that emptied or extended it would
    // show.
    Points path = polygon({{1, 1}, {2, 2}}, false);
    const Points before = path;
    try {
        helper.clip(kFillRuleWinding, true, path);
        FAIL() << "no failure";
    } catch (const PdfException& e) {
        EXPECT_EQ(e.get_error_code(), kPdfErrorUnknown);
        EXPECT_EQ(e.function(), "PsClipperExtensions::PathClippingHelper::clip");
    }
    EXPECT_EQ(path.size(), before.size());
}

TEST(PsClipperExtensionsTest, IntegersAreTenThousandthsCutTowardZero)
{
    // -1.23456 scales to -12345.6, which is cut to -12345; rounding down would give -12346.
    EXPECT_EQ(PathClippingHelper::to_int(-1.23456f), -12345);
    EXPECT_EQ(PathClippingHelper::to_int(2.5f), 25000);
    EXPECT_FLOAT_EQ(PathClippingHelper::to_float(12345), 1.2345f);
    // Values no 64-bit integer holds stay at its ends instead of wrapping.
    EXPECT_EQ(PathClippingHelper::to_int(1e30f), std::numeric_limits<ClipperLib::cInt>::max());
    // In C++, converting a float that the integer type cannot hold is undefined, so the limits
    // have to be applied before the conversion.
    EXPECT_EQ(PathClippingHelper::to_int(-1e30f), std::numeric_limits<ClipperLib::cInt>::min());
}

} // namespace ps_clipper_extensions_test
