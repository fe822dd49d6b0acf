/*
 * Checks how a text quad gets its direction, angle and upright frame from the order of its four
 * corners, and how joining, hit testing and selection build on that. The step from corner 1 to
 * corner 2 gives the angle, and the side on which corner 3 lies tells left-to-right from mirrored
 * text. Canonical supplies unrotated quads, and SameQuad compares results corner by corner.
 */
#include "Kv.Shared.Types/Geometry/TextQuad2D.h"

#include "GeometryTesting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace Kestrova::Shared::Types::Geometry {
namespace text_quad2_d_test {

namespace {

using namespace Testing;

constexpr double Pi = std::numbers::pi;

TextQuad2D Canonical(double minX, double minY, double maxX, double maxY)
{
    return Rectangle2D(minX, minY, maxX, maxY).ToQuadrilateral();
}

::testing::AssertionResult SameQuad(const TextQuad2D& actual, const TextQuad2D& expected, double tolerance = 1e-9)
{
    // Corners are paired by position, so the same outline started from another corner does not
    // match: the order carries the text direction.
    const Point2D a[] = {actual.Point1(), actual.Point2(), actual.Point3(), actual.Point4()};
    const Point2D e[] = {expected.Point1(), expected.Point2(), expected.Point3(), expected.Point4()};
    for (int i = 0; i < 4; ++i) {
        if (!a[i].EqualTo(e[i], tolerance))
            return ::testing::AssertionFailure()
                   << "Point" << i + 1 << " is (" << a[i].X() << ", " << a[i].Y() << "), expected (" << e[i].X()
                   << ", " << e[i].Y() << ')';
    }
    return ::testing::AssertionSuccess();
}

TEST(TextQuad2DTest, CanonicalQuadFlowsRightWithoutRotation)
{
    const TextQuad2D quad = Canonical(0, 0, 10, 2);
    EXPECT_TRUE(quad.IsLeftToRight());
    EXPECT_EQ(quad.Rotation().Radians(), 0);
    // Starts as a scale by 7 so that an output matrix left untouched would fail the identity check
    // below.
    Matrix2D matrix = Matrix2D::CreateScale(7);
    EXPECT_EQ(quad.AsRightFlowingRect(matrix), Rectangle2D(0, 0, 10, 2));
    EXPECT_TRUE(matrix.IsIdentity()) << "always overwritten";
    EXPECT_EQ(quad.Bounds(), Rectangle2D(0, 0, 10, 2));
}

TEST(TextQuad2DTest, HalfTurnedQuadKeepsItsSize)
{
    // Corner 1 to corner 2 runs towards -x, hence the angle Pi. Corner 3 still lies to the left of
    // that direction, so the flow stays left to right.
    const TextQuad2D quad({10, 2}, {0, 2}, {0, 0}, {10, 0});
    EXPECT_TRUE(quad.IsLeftToRight());
    EXPECT_DOUBLE_EQ(quad.Rotation().Radians(), Pi);
    const Rectangle2D frame = quad.AsRightFlowingRect();
    EXPECT_NEAR(static_cast<double>(frame.Width()), 10, 1e-9);
    EXPECT_NEAR(static_cast<double>(frame.Height()), 2, 1e-9);
}

TEST(TextQuad2DTest, MirroredQuadFlowsRightToLeft)
{
    const TextQuad2D mirrored({0, 0}, {10, 0}, {10, -2}, {0, -2});
    EXPECT_FALSE(mirrored.IsLeftToRight());
    Matrix2D matrix;
    const Rectangle2D frame = mirrored.AsRightFlowingRect(matrix);
    EXPECT_FALSE(matrix.IsIdentity());
    // No rotation can bring corner 3 from y = -2 to the other side of the baseline, so the matrix
    // must reflect, which makes its determinant negative.
    EXPECT_LT(matrix.Determinant(), 0) << "the frame includes the mirror";
    EXPECT_TRUE(Near(frame, Rectangle2D(0, 0, 10, 2)));
}

TEST(TextQuad2DTest, UnionGrowsAlongTheLine)
{
    EXPECT_TRUE(SameQuad(Canonical(0, 0, 5, 2).Union(Canonical(6, 0, 10, 3)), Canonical(0, 0, 10, 3)));
    EXPECT_TRUE(SameQuad(Canonical(0, 0, 5, 2) + Canonical(6, 0, 10, 3), Canonical(0, 0, 10, 3)));
    // Words along a line turned by a quarter stay in that frame.
    const TextQuad2D first({2, 0}, {2, 4}, {0, 4}, {0, 0});
    const TextQuad2D second({2, 5}, {2, 9}, {0, 9}, {0, 5});
    const TextQuad2D united = first.Union(second);
    // The start edge at y = 0 comes from the first quad and the end edge at y = 9 from the second.
    EXPECT_TRUE(SameQuad(united, TextQuad2D({2, 0}, {2, 9}, {0, 9}, {0, 0})));
    EXPECT_NEAR(united.Rotation().Radians(), Pi / 2, 1e-12);
}

TEST(TextQuad2DTest, CreateSpaceIsTheGapBetweenTwoQuads)
{
    // The gap runs from the first quad's end edge, x = 5, to the second's start edge, x = 6, and
    // here has the second's height, 3.
    EXPECT_TRUE(SameQuad(TextQuad2D::CreateSpace(Canonical(0, 0, 5, 2), Canonical(6, 0, 10, 3)),
                         TextQuad2D({5, 0}, {6, 0}, {6, 3}, {5, 3})));
}

TEST(TextQuad2DTest, ContainsAndIntersectsInTheQuadsFrame)
{
    // A thin quad along the diagonal: its bounds hold (0, 3), the quad does not.
    const TextQuad2D diagonal({0, 0}, {4, 4}, {3.5, 4.5}, {-0.5, 0.5});
    EXPECT_NEAR(diagonal.Rotation().Radians(), Pi / 4, 1e-12);
    EXPECT_TRUE(diagonal.Bounds().Contains(Point2D(0, 3)));
    // Point (0, 3) lies 3/√2, about 2.12, off the baseline, while the quad is about 0.71 high.
    EXPECT_FALSE(diagonal.Contains({0, 3}, 0));
    EXPECT_TRUE(diagonal.Contains({2, 2.2}, 0));
    EXPECT_TRUE(diagonal.Contains({4, 4}, 1e-9));
    EXPECT_TRUE(diagonal.IntersectsWith(Line2D(0, 4, 4, 0), 0));
    EXPECT_FALSE(diagonal.IntersectsWith(Line2D(0, 3, 0, 5), 0));
}

TEST(TextQuad2DTest, SameFlowAndOpposingSelections)
{
    EXPECT_TRUE(Canonical(0, 0, 5, 2).IsSameFlow(Canonical(6, 0, 9, 2), 0));
    const TextQuad2D vertical({2, 0}, {2, 4}, {0, 4}, {0, 0});
    EXPECT_FALSE(Canonical(0, 0, 5, 2).IsSameFlow(vertical, Pi / 2 - 0.01));
    EXPECT_TRUE(Canonical(0, 0, 5, 2).IsSameFlow(vertical, Pi / 2 + 0.01));
    const TextQuad2D mirrored({0, 0}, {10, 0}, {10, -2}, {0, -2});
    // A tolerance of 10 radians exceeds any angle between two directions, so the flow alone causes
    // the rejection.
    EXPECT_FALSE(Canonical(0, 0, 10, 2).IsSameFlow(mirrored, 10)) << "different direction of flow";

    const TextQuad2D quad = Canonical(0, 0, 10, 2);
    // With asSingular false a downward drag is opposing; with true a drag towards +x is. So (5, 1)
    // to (4, 0) opposes in the first mode but not in the second.
    const struct {
        Line2D drag;
        bool asSingular;
        bool opposing;
    } cases[] = {
        {{5, 1, 4, 0}, false, true},  {{5, 1, 4, 0}, true, false},  // quadrant 3
        {{5, 1, 6, 0}, false, true},  {{5, 1, 6, 0}, true, true},   // quadrant 4
        {{5, 1, 6, 2}, false, false}, {{5, 1, 6, 2}, true, true},   // quadrant 1
        {{5, 1, 4, 2}, false, false}, {{5, 1, 4, 2}, true, false},  // quadrant 2
    };
    for (const auto& c : cases)
        EXPECT_EQ(quad.IsOpposing(c.drag, c.asSingular), c.opposing) << c.drag.Point2().X() << ", " << c.asSingular;
    // Expressed along the text: for a half-turned quad, forward is -x.
    const TextQuad2D turned({10, 2}, {0, 2}, {0, 0}, {10, 0});
    EXPECT_TRUE(turned.IsOpposing(Line2D(5, 1, 4, 1), true));
    EXPECT_FALSE(turned.IsOpposing(Line2D(5, 1, 6, 1), true));
}

TEST(TextQuad2DTest, EmptinessAndTransform)
{
    EXPECT_TRUE(TextQuad2D::CreateEmpty().IsEmpty());
    EXPECT_TRUE(TextQuad2D().IsEmpty());
    // One corner off by 0.0001 is enough to be non-empty, even though the quad has no area.
    EXPECT_FALSE(TextQuad2D({0, 0}, {0, 0}, {0, 0.0001}, {0, 0}).IsEmpty());
    EXPECT_TRUE(SameQuad(Canonical(0, 0, 1, 1).Transform(Matrix2D::CreateTranslation(2, 3)), Canonical(2, 3, 3, 4)));
}

} // namespace

} // namespace text_quad2_d_test
} // namespace Kestrova::Shared::Types::Geometry
