/*
 * Checks that outlining merges overlapping closed paths into the boundary of their union under the
 * nonzero rule, made of straight lines. The tests build squares, bars and circles, outline them,
 * and mostly compare areas and corner counts, because these do not depend on which corner an
 * outline starts from. The remaining tests cover truncated coordinates, inputs that give null or
 * throw, and how the flat interface reports them.
 */
#include "kv_outliner.h"

#include "kv_ink_builder.h"

#include "InkTestSupport.h"

#include <cmath>

namespace kv_outliner_test {

namespace {

using namespace KvInkTest;

class KvOutlinerTest : public InkFixture {
protected:
    static void AddSquare(CKvGeometry& geometry, double x, double y, double size, bool clockwise = false)
    {
        std::vector<CKvPoint> corners = {P(x, y), P(x + size, y), P(x + size, y + size), P(x, y + size)};
        // Leaves the first corner in place and reverses the others, which turns the winding round:
        // (0,0), (2,0), (2,2), (0,2) becomes (0,0), (0,2), (2,2), (2,0).
        if (clockwise)
            std::reverse(corners.begin() + 1, corners.end());
        AddPolyline(geometry, corners);
    }

    // The shoelace formula over a path of lines; the sign tells the winding. The edge back to the
    // move is added at the end because no segment stores it. The square from (0,0) to (2,2) sums
    // to 0 + 4 + 4 + 0, so its area is 4.
    static double SignedArea(const CKvPath& path)
    {
        double area = 0;
        for (std::size_t s = 1; s < path.Size(); ++s) {
            const CKvPoint& a = path[s].Point(0);
            const CKvPoint& b = path[s].Point(1);
            area += a.x * b.y - b.x * a.y;
        }
        const CKvPoint& last = path.Back().Point(1);
        const CKvPoint& first = path[0].Point(0);
        return (area + last.x * first.y - first.x * last.y) / 2;
    }
};

TEST_F(KvOutlinerTest, OverlappingSquaresBecomeOneOutline)
{
    CKvGeometry& geometry = NewGeometry();
    AddSquare(geometry, 0, 0, 2);
    AddSquare(geometry, 1, 1, 2);
    auto outline = Outliner::Outline(geometry, 0);
    ASSERT_EQ(outline->Size(), 1u);
    const CKvPath& path = (*outline)[0];
    EXPECT_TRUE(path.Close());
    EXPECT_TRUE(path.Fill());
    EXPECT_EQ(path.FillMode(), 0);
    // Eight corners: a move and seven lines, each from the point before.
    ASSERT_EQ(path.Size(), 8u);
    EXPECT_EQ(path[0].Type(), kMove);
    for (std::size_t s = 1; s < path.Size(); ++s) {
        EXPECT_EQ(path[s].Type(), kLine);
        ExpectPoint(path[s].Point(0), s == 1 ? path[0].Point(0) : path[s - 1].Point(1));
    }
    // Two squares of 4 less the shared unit square, counted once: 4 + 4 - 1. The winding of the
    // result is left open.
    EXPECT_NEAR(std::abs(SignedArea(path)), 7, 1e-9);
}

TEST_F(KvOutlinerTest, OppositeWindingsCancelUnderTheNonzeroRule)
{
    CKvGeometry& geometry = NewGeometry();
    AddSquare(geometry, 0, 0, 2);
    AddSquare(geometry, 1, 1, 2, true);
    auto outline = Outliner::Outline(geometry, 0);
    // In the shared unit square the windings add up to zero, so it counts as outside. What remains
    // is two L shapes of area 3.
    ASSERT_EQ(outline->Size(), 2u);
    EXPECT_NEAR(std::abs(SignedArea((*outline)[0])) + std::abs(SignedArea((*outline)[1])), 6, 1e-9);
}

TEST_F(KvOutlinerTest, CoordinatesAreTruncatedToFiveDecimals)
{
    struct Case {
        double value;
        double expected;
    };
    // Digits are cut towards zero: rounding would give 1.23457 for the first value, and rounding
    // down would give -0.00002 for the last.
    const Case cases[] = {{1.234567, 1.23456}, {-1.234567, -1.23456}, {0.000009, 0}, {-0.000019, -0.00001}};
    for (const Case& c : cases) {
        CKvGeometry& geometry = NewGeometry();
        AddPolyline(geometry, {P(c.value, c.value), P(c.value + 10, c.value), P(c.value, c.value + 10)});
        auto outline = Outliner::Outline(geometry, 0);
        ASSERT_EQ(outline->Size(), 1u);
        bool found = false;
        for (std::size_t s = 0; s < (*outline)[0].Size(); ++s) {
            // A move has its point in slot 0, a line its end in slot 1. All corners are searched,
            // since the outline may start at any of them.
            const CKvPoint& p = (*outline)[0][s].Point(s == 0 ? 0 : 1);
            EXPECT_EQ(p.pressure, 0);
            if (p.x == c.expected && p.y == c.expected)
                found = true;
        }
        EXPECT_TRUE(found) << c.value;
    }
}

TEST_F(KvOutlinerTest, HoleComesOutWoundTheOtherWay)
{
    CKvGeometry& geometry = NewGeometry();
    // A ring of four overlapping bars around an empty middle.
    AddPolyline(geometry, {P(0, 0), P(10, 0), P(10, 2), P(0, 2)});
    AddPolyline(geometry, {P(8, 0), P(10, 0), P(10, 10), P(8, 10)});
    AddPolyline(geometry, {P(0, 8), P(10, 8), P(10, 10), P(0, 10)});
    AddPolyline(geometry, {P(0, 0), P(2, 0), P(2, 10), P(0, 10)});
    auto outline = Outliner::Outline(geometry, 0);
    ASSERT_EQ(outline->Size(), 2u);
    const double a = SignedArea((*outline)[0]);
    const double b = SignedArea((*outline)[1]);
    EXPECT_LT(a * b, 0);
    // The outer square measures 10 by 10 and the hole 6 by 6, from 2 to 8 both ways.
    EXPECT_NEAR(std::abs(a) + std::abs(b), 100 + 36, 1e-9);
}

TEST_F(KvOutlinerTest, CirclesAreFlattenedWithTheTolerance)
{
    CKvGeometry& geometry = NewGeometry();
    InkBuilder::AddCircle(geometry, P(0, 0, 10));
    // The arcs measure 24.7: 16 lines each with 0.01, 4 with 1.
    auto fine = Outliner::Outline(geometry, 0);
    auto coarse = Outliner::Outline(geometry, 1);
    // Four arcs of 16 lines have 64 corners: a move and 63 lines, with closing as the last edge.
    // Tolerance 0 works as 0.01 here.
    EXPECT_EQ((*fine)[0].Size(), 64u);
    EXPECT_EQ((*coarse)[0].Size(), 16u);
}

TEST_F(KvOutlinerTest, EmptyOpenAndOutOfRangeInputs)
{
    EXPECT_EQ(Outliner::Outline(NewGeometry(), 0), nullptr);

    CKvGeometry& open = NewGeometry();
    AddSquare(open, 0, 0, 1);
    AddPolyline(open, {P(0, 0), P(5, 5), P(5, 0)}, false);
    // One open path fails the whole call, even though the square before it could be outlined.
    EXPECT_THROW(Outliner::Outline(open, 0), std::exception);

    // Keeping five decimals scales coordinates by 100000, so 4.7e13 becomes 4.7e18, past 2^62 at
    // about 4.61e18. The limit holds for negative values too.
    for (double far : {1e14, -1e14, 4.7e13}) {
        CKvGeometry& huge = NewGeometry();
        AddPolyline(huge, {P(0, 0), P(far, 0), P(0, 1)});
        EXPECT_EQ(ErrorOf([&] { Outliner::Outline(huge, 0); }), KvErrorType::InvalidNumber) << far;
    }
    // Still inside: 4.6e13 scales below 2^62.
    CKvGeometry& large = NewGeometry();
    AddPolyline(large, {P(0, 0), P(4.6e13, 0), P(0, 1)});
    EXPECT_EQ(Outliner::Outline(large, 0)->Size(), 1u);
}

TEST(KvOutlinerFlatTest, EmptyGeometryAddsNothingToTheRoot)
{
    ::KvInk* ink = GetKvInk();
    // This test has no fixture, so it empties the shared root itself, here and at the end.
    KvInkDestroy(ink);
    ::KvGeometry* empty = KvInkCreateGeometry(ink);
    EXPECT_EQ(KvGeometryOutline(empty, 0), nullptr);
    ::KvPath* open = KvGeometryAddPath(empty);
    KvPathSetClose(open, false);
    KvSegmentAddPoint(KvPathAddSegment(open, kMove), 0, CKvPoint{0, 0, 0});
    // Only the end is set; the start stays at zeros, where the move is.
    KvSegmentAddPoint(KvPathAddSegment(open, kLine), 1, CKvPoint{5, 5, 0});
    // The open path that throws in the C++ interface comes out as null here, the same answer as
    // for the empty geometry.
    EXPECT_EQ(KvGeometryOutline(empty, 0), nullptr);
    EXPECT_EQ(KvInkLib::CKvInk::Instance().Geometries().size(), 1u);
    KvInkDestroy(ink);
}

} // namespace

} // namespace kv_outliner_test
