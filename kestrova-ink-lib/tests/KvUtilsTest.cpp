/*
 * Checks how FitRunIntoPath turns a run of points into path segments, and which geometries
 * RequireFinite refuses. The fitting tests start from a path that holds a single move, append a
 * run to it and look at its size or its new segments. Failures are caught with ErrorOf and
 * compared by error type.
 */
#include "kv_utils.h"

#include "InkTestSupport.h"

#include <limits>

namespace kv_utils_test {

namespace {

using namespace KvInkTest;

class KvUtilsTest : public InkFixture {};

TEST_F(KvUtilsTest, RunOfRepeatsBecomesOneLine)
{
    CKvGeometry& geometry = NewGeometry();
    CKvPath& path = AddPath(geometry, {Move(P(0, 0))});
    FitRunIntoPath({P(0, 0), P(0, 0), P(3, 4), P(3, 4), P(3, 4)}, 0.01, path);
    ASSERT_EQ(path.Size(), 2u);
    EXPECT_EQ(path[1].Type(), kLine);
    ExpectPoint(path[1].Point(0), P(0, 0));
    ExpectPoint(path[1].Point(1), P(3, 4));
}

TEST_F(KvUtilsTest, EmptyRunAddsNothingAndOnePointFails)
{
    CKvGeometry& geometry = NewGeometry();
    CKvPath& path = AddPath(geometry, {Move(P(0, 0))});
    FitRunIntoPath({}, 0.01, path);
    EXPECT_EQ(path.Size(), 1u);
    // The two points are equal, so one is left once repeats are dropped, and a single point cannot
    // make a segment. The size of 2 expected below also shows that this failed call appended
    // nothing.
    EXPECT_EQ(ErrorOf([&] { FitRunIntoPath({P(1, 1), P(1, 1)}, 0.01, path); }), KvErrorType::WrongShape);
    // Equal in x and y but not in pressure: two points, one line.
    FitRunIntoPath({P(1, 1, 0), P(1, 1, 1)}, 0.01, path);
    EXPECT_EQ(path.Size(), 2u);
}

TEST_F(KvUtilsTest, FittedRunAppendsItsSegmentsInOrder)
{
    CKvGeometry& geometry = NewGeometry();
    CKvPath& path = AddPath(geometry, {Move(P(0, 0))});
    FitRunIntoPath({P(0, 0), P(1, 0), P(2, 0)}, 0.01, path);
    ASSERT_EQ(path.Size(), 2u);
    EXPECT_EQ(path[1].Type(), kBezier);
    ExpectPoint(path[1].Point(0), P(0, 0));
    // The handles lie a third of the chord from each end: the chord is 2 long, so they fall at 2/3
    // and 2 - 2/3 = 4/3.
    ExpectPoint(path[1].Point(1), P(2.0 / 3, 0));
    ExpectPoint(path[1].Point(2), P(4.0 / 3, 0));
    ExpectPoint(path[1].Point(3), P(2, 0));
}

TEST_F(KvUtilsTest, CoincidentNeighboursInXAndYFailTheFit)
{
    CKvGeometry& geometry = NewGeometry();
    CKvPath& path = AddPath(geometry, {Move(P(0, 0))});
    // The start tangent has no direction.
    EXPECT_EQ(ErrorOf([&] { FitRunIntoPath({P(0, 0, 0), P(0, 0, 1), P(2, 0)}, 0.01, path); }),
        KvErrorType::InternalCheck);
}

TEST_F(KvUtilsTest, NonFiniteCoordinatesAreRefusedWhereTheyAreUsed)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        Seg segment;
        bool refused;
    };
    const Case cases[] = {
        {Line(P(0, 0), P(nan, 0)), true},
        {Line(P(0, 0), P(0, 0, inf)), true},
        {Curve(P(0, 0), P(1, 1), P(2, -inf), P(3, 0)), true},
        // Points a type does not use are not read.
        {{kLine, {P(0, 0), P(1, 1), P(nan, nan), P(nan, nan)}}, false},
        {{7, {P(nan, 0), P(nan, 0), P(nan, 0), P(nan, 0)}}, false},
    };
    for (const Case& c : cases) {
        CKvGeometry& geometry = NewGeometry();
        AddPath(geometry, {Move(P(0, 0)), c.segment});
        // An empty optional stands for no error, so the accepted cases also fail the test if
        // RequireFinite throws.
        EXPECT_EQ(ErrorOf([&] { RequireFinite(geometry); }),
            c.refused ? std::optional(KvErrorType::InvalidNumber) : std::nullopt);
    }
}

} // namespace

} // namespace kv_utils_test
