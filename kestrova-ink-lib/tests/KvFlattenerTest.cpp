/*
 * Checks the two ways Flatten can answer: fewer than three paths come back as a copy, three are
 * rebuilt from lines. The tests share one helper path whose flags, curve and unknown segment type
 * would not survive a rebuild, so the result shows which way was taken. The error tests also need
 * three paths, since that is where the tolerance and the leading move matter.
 */
#include "kv_flattener.h"

#include "InkTestSupport.h"

namespace kv_flattener_test {

namespace {

using namespace KvInkTest;

class KvFlattenerTest : public InkFixture {
protected:
    static void AddCurvedPath(CKvGeometry& geometry)
    {
        CKvPath& path = AddPath(geometry,
            {Move(P(0, 0)), Curve(P(0, 0), P(0, 10), P(10, 10), P(10, 0)), Line(P(10, 0), P(0, 0)), {7, {}}}, false);
        path.SetFill(false);
        path.SetFillMode(1);
    }
};

TEST_F(KvFlattenerTest, FewerThanThreePathsAreCopiedAsTheyAre)
{
    CKvGeometry& geometry = NewGeometry();
    AddCurvedPath(geometry);
    AddCurvedPath(geometry);
    auto copy = Flattener::Flatten(geometry, 1);
    ASSERT_EQ(copy->Size(), 2u);
    const CKvPath& path = (*copy)[1];
    ASSERT_EQ(path.Size(), 4u);
    EXPECT_EQ(path[1].Type(), kBezier);
    EXPECT_EQ(path[3].Type(), 7);
    EXPECT_FALSE(path.Close());
    EXPECT_FALSE(path.Fill());
    EXPECT_EQ(path.FillMode(), 1);
}

TEST_F(KvFlattenerTest, ThreePathsGetLinesAndDefaultFlags)
{
    CKvGeometry& geometry = NewGeometry();
    for (int i = 0; i < 3; ++i)
        AddCurvedPath(geometry);
    // The curve measures 100, its halves 12.5 and 12.5: two lines with 20.
    auto flat = Flattener::Flatten(geometry, 20);
    ASSERT_EQ(flat->Size(), 3u);
    for (std::size_t p = 0; p < 3; ++p) {
        const CKvPath& path = (*flat)[p];
        EXPECT_TRUE(path.Close());
        EXPECT_TRUE(path.Fill());
        EXPECT_EQ(path.FillMode(), 0);
        // Move, two lines of the curve, the line; the unknown type is dropped.
        ASSERT_EQ(path.Size(), 4u);
        for (std::size_t s = 1; s < 4; ++s)
            EXPECT_EQ(path[s].Type(), kLine);
        ExpectPoint(path[1].Point(0), P(0, 0));
        // The curve is split at its middle: x = (0 + 3*0 + 3*10 + 10) / 8 = 5 and y = (0 + 3*10 +
        // 3*10 + 0) / 8 = 7.5.
        ExpectPoint(path[1].Point(1), P(5, 7.5));
        ExpectPoint(path[2].Point(0), P(5, 7.5));
        ExpectPoint(path[2].Point(1), P(10, 0));
    }
}

TEST_F(KvFlattenerTest, ZeroSelectsTheDefaultTolerance)
{
    CKvGeometry& geometry = NewGeometry();
    for (int i = 0; i < 3; ++i)
        AddCurvedPath(geometry);
    // Only segment counts are compared, so a different default would show only if it changed how
    // often the curve is halved.
    EXPECT_EQ(Flattener::Flatten(geometry, 0)->SegmentCount(), Flattener::Flatten(geometry, 0.01)->SegmentCount());
    EXPECT_EQ(ErrorOf([&] { Flattener::Flatten(geometry, -1); }), KvErrorType::InvalidNumber);
}

TEST_F(KvFlattenerTest, PathWithoutAMoveFirstFails)
{
    CKvGeometry& geometry = NewGeometry();
    AddCurvedPath(geometry);
    AddCurvedPath(geometry);
    // The empty path is the third, so it both reaches the count that starts flattening and lacks
    // the move.
    geometry.NewPath();
    EXPECT_EQ(ErrorOf([&] { Flattener::Flatten(geometry, 1); }), KvErrorType::WrongShape);
}

} // namespace

} // namespace kv_flattener_test
