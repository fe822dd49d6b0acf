/*
 * Exercises the free-standing geometry helpers: arithmetic on quadrants and corners, nearest
 * points and centres, and the reading, building and repairing of matrices. Expected values follow
 * a y-up plane with counter-clockwise angles, and matrix products that apply the left operand
 * first. Results that pass through trigonometry are compared within a tolerance, while those from
 * plain arithmetic are mostly compared exactly.
 */
#include "Kv.Shared.Types/Geometry/GeometryExtensions.h"

#include "GeometryTesting.h"
#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

namespace Kestrova::Shared::Types::Geometry {
namespace geometry_extensions_test {

namespace {

using Diagnostics::ArgumentOutOfRangeException;
using Enumerations::Corner;
using Enumerations::Quadrant;
using G = GeometryExtensions;
using namespace Testing;

constexpr double Pi = std::numbers::pi;

TEST(GeometryExtensionsTest, QuadrantAndCornerArithmetic)
{
    // Each row gives the opposite quadrant, the one mirrored in the x axis, and the offset (2, 5)
    // with the signs of the quadrant. Quadrant2, for example, lies left and up, which gives (-2,
    // 5).
    const struct {
        Quadrant quadrant;
        Quadrant opposite;
        Quadrant flipped;
        Point2D outward;
    } cases[] = {
        {Quadrant::Quadrant1, Quadrant::Quadrant3, Quadrant::Quadrant4, {2, 5}},
        {Quadrant::Quadrant2, Quadrant::Quadrant4, Quadrant::Quadrant3, {-2, 5}},
        {Quadrant::Quadrant3, Quadrant::Quadrant1, Quadrant::Quadrant2, {-2, -5}},
        {Quadrant::Quadrant4, Quadrant::Quadrant2, Quadrant::Quadrant1, {2, -5}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(G::Opposite(c.quadrant), c.opposite);
        EXPECT_EQ(G::FlipY(c.quadrant), c.flipped);
        EXPECT_EQ(G::CreateOutwardOffset(c.quadrant, 2, 5), c.outward);
        // The cast holds because both enumerations use the same numbers. The corner overloads must
        // then agree with the quadrant overloads row by row.
        const auto corner = static_cast<Corner>(c.quadrant);
        EXPECT_EQ(G::Opposite(corner), static_cast<Corner>(c.opposite));
        EXPECT_EQ(G::FlipY(corner), static_cast<Corner>(c.flipped));
        EXPECT_EQ(G::CreateOutwardOffset(corner, 2, 5), c.outward);
    }
    // Named corners are checked apart from the cast, so a shift common to both enumerations would
    // not go unnoticed.
    EXPECT_EQ(G::Opposite(Corner::TopRight), Corner::BottomLeft);
    EXPECT_EQ(G::FlipY(Corner::TopLeft), Corner::BottomLeft);
    EXPECT_EQ(G::CreateOutwardOffset(Corner::BottomRight, 2, 5), Point2D(2, -5));
    // A zero offset pointing left is -0.0. Equality cannot tell it from 0.0, so the sign bit is
    // read instead.
    EXPECT_TRUE(std::signbit(G::CreateOutwardOffset(Quadrant::Quadrant3, 0, 0).X()));

    // Each call passes a number that belongs to no member. The calls are wrapped in functions so
    // that one loop can check the exception of each.
    const std::function<void()> invalid[] = {
        [] { G::Opposite(static_cast<Quadrant>(0)); },
        [] { G::FlipY(static_cast<Quadrant>(5)); },
        [] { G::CreateOutwardOffset(static_cast<Quadrant>(0), 1, 1); },
        [] { G::Opposite(static_cast<Corner>(0)); },
        [] { G::FlipY(static_cast<Corner>(7)); },
        [] { G::CreateOutwardOffset(static_cast<Corner>(0), 1, 1); },
    };
    for (const auto& call : invalid) {
        try {
            call();
            // Reached only when the call returned without throwing.
            ADD_FAILURE();
        } catch (const ArgumentOutOfRangeException& e) {
            // The corner overloads report the parameter name "quadrant" as well. The exception has
            // no message of its own but does carry the rejected value.
            EXPECT_EQ(e.ParamName(), "quadrant");
            EXPECT_TRUE(e.Message().isNull());
            EXPECT_TRUE(e.ActualValue().isValid());
        }
    }
}

TEST(GeometryExtensionsTest, ClosestPointIsClampedToTheSegment)
{
    const Line2D segment(0, 0, 10, 0);
    // (5, 3) drops straight onto the segment. The next two points project to x = -2 and x = 12,
    // outside 0 to 10, and are pulled back to the nearer end.
    EXPECT_EQ(G::ClosestPoint(segment, {5, 3}), Point2D(5, 0));
    EXPECT_EQ(G::ClosestPoint(segment, {-2, 1}), Point2D(0, 0));
    EXPECT_EQ(G::ClosestPoint(segment, {12, -1}), Point2D(10, 0));
    // A segment without length has no direction to project onto; its single point is the answer,
    // where Line2D::Project gives not-a-number.
    EXPECT_EQ(G::ClosestPoint(Line2D(2, 2, 2, 2), {5, 5}), Point2D(2, 2));
    EXPECT_EQ(G::Center({0, 0}, {4, 2}), Point2D(2, 1));
    // The bounds run from 0 to 10 and 0 to 2, hence (5, 1). The mean of the five vertices would be
    // (2, 0.7), so the uneven vertices tell the two apart.
    EXPECT_EQ(G::GeometricCenter(Polygon2D({{0, 0}, {10, 0}, {0, 2}, {0, 1}, {0, 0.5}})), Point2D(5, 1))
        << "the centre of the bounds, not the centroid";
}

TEST(GeometryExtensionsTest, NamedRectanglePoints)
{
    // The eight expected points all differ, so a mix-up between any two of the functions fails.
    const Rectangle2D r(0, 0, 4, 2);
    EXPECT_EQ(G::xy(r), Point2D(0, 0));
    EXPECT_EQ(G::XY(r), Point2D(4, 2));
    EXPECT_EQ(G::xY(r), Point2D(0, 2));
    EXPECT_EQ(G::Xy(r), Point2D(4, 0));
    EXPECT_EQ(G::x(r), Point2D(0, 1));
    EXPECT_EQ(G::X(r), Point2D(4, 1));
    EXPECT_EQ(G::y(r), Point2D(2, 0));
    EXPECT_EQ(G::Y(r), Point2D(2, 2));
}

TEST(GeometryExtensionsTest, ReadingAMatrix)
{
    const Matrix2D identity = Matrix2D::Identity();
    EXPECT_EQ(G::GetSkewX(identity), 0);
    EXPECT_EQ(G::GetSkewY(identity), 0);
    EXPECT_FALSE(G::GetIsFlipped(identity));
    EXPECT_EQ(G::Scale(identity), Point2D(1, 1));
    EXPECT_EQ(G::ActualRotationX(identity), 0);
    EXPECT_EQ(G::ActualRotationY(identity), 0);

    const Matrix2D flip = Matrix2D::CreateFlipY();
    EXPECT_TRUE(G::GetIsFlipped(flip));
    // The mirrored y axis points down, half a turn from where it started.
    EXPECT_DOUBLE_EQ(G::ActualRotationY(flip), Pi);
    // A not-a-number element gives a plain false, not an exception.
    EXPECT_FALSE(G::GetIsFlipped(Matrix2D(std::nan(""), 0, 0, 1, 0, 0, TransformationMode::None)));

    const Matrix2D skew = Matrix2D::CreateSkew(0.3, 0.2);
    EXPECT_NEAR(G::GetSkewY(skew), 0.2, 1e-12);
    // The expected value works out to -0.3: the y axis leans to Pi / 2 - 0.3, and Pi / 2 is
    // subtracted. The x skew is thus read back with its sign reversed, while the y skew keeps its
    // sign.
    EXPECT_NEAR(G::GetSkewX(skew), std::atan2(1, std::tan(0.3)) - Pi / 2, 1e-12);
    // The scale comes first so that the axes stay perpendicular. Turning before the uneven scale
    // of 2 and 3 would shear them, and 0.4 and (2, 3) could not be read back.
    const Matrix2D turned = Matrix2D::CreateScale(2, 3) * Matrix2D::CreateRotation(0.4)
                            * Matrix2D::CreateTranslation(5, 6);
    EXPECT_NEAR(G::ActualRotationX(turned), 0.4, 1e-12);
    EXPECT_TRUE(Near(G::Scale(turned), {2, 3}, 1e-12));

    const Point2D center(1, 2);
    // Scale and rotation both leave the centre in place, so its whole displacement, from (1, 2) to
    // (8, -1), is the translation (7, -3).
    const Matrix2D about = Matrix2D::CreateScale(2, center) * Matrix2D::CreateRotation(0.5, center)
                           * Matrix2D::CreateTranslation(7, -3);
    EXPECT_TRUE(Near(G::ActualTranslation(about, center), {7, -3}, 1e-9));
}

TEST(GeometryExtensionsTest, ProjectionMatrices)
{
    // The unit square is stretched by 2 across and 4 up, then moved to (10, 20).
    const Matrix2D boxes = G::ProjectionMatrix(Rectangle2D(0, 0, 1, 1), Rectangle2D(10, 20, 12, 24));
    EXPECT_EQ(Point2D(0, 0).Transform(boxes), Point2D(10, 20));
    EXPECT_EQ(Point2D(1, 1).Transform(boxes), Point2D(12, 24));
    // Here the source does not start at the origin. Its own corner (5, 5) has to be taken off
    // before scaling, or the result would be shifted.
    const Matrix2D offset = G::ProjectionMatrix(Rectangle2D(5, 5, 7, 6), Rectangle2D(0, 0, 1, 1));
    EXPECT_TRUE(Near(Point2D(5, 5).Transform(offset), {0, 0}));
    EXPECT_TRUE(Near(Point2D(7, 6).Transform(offset), {1, 1}));

    // The target is twice as long and a quarter turn round, so start maps to start, end to end,
    // and the middle (1, 0) to the middle (5, 7).
    const Matrix2D lines = G::ProjectionMatrix(Line2D(0, 0, 2, 0), Line2D(5, 5, 5, 9));
    EXPECT_TRUE(Near(Point2D(0, 0).Transform(lines), {5, 5}, 1e-9));
    EXPECT_TRUE(Near(Point2D(2, 0).Transform(lines), {5, 9}, 1e-9));
    EXPECT_TRUE(Near(Point2D(1, 0).Transform(lines), {5, 7}, 1e-9));
}

TEST(GeometryExtensionsTest, DeskewAndDeFlip)
{
    const Matrix2D rotation = Matrix2D::CreateRotation(Numerics::Angle::FromDegrees(30), {3, 4});
    // A pure rotation has no skew to remove, so it must come back unchanged whichever centre is
    // given.
    for (const Point2D centre : {Point2D(0, 0), Point2D(3, 4), Point2D(-7, 11)}) {
        const Matrix2D deskewed = G::Deskew(rotation, centre, false);
        EXPECT_TRUE(deskewed.EqualTo(rotation, 1e-9)) << centre.X();
        EXPECT_TRUE(Near(Point2D(1, 1).Transform(deskewed), Point2D(1, 1).Transform(rotation), 1e-9));
    }
    const Point2D centre(2, 5);
    const Matrix2D skew = Matrix2D::CreateSkew(0.3, 0);
    const Matrix2D deskewed = G::Deskew(skew, centre, false);
    // The centre lands where the skewed matrix sent it, about (3.55, 5); removing the skew must
    // not shift the shape there.
    EXPECT_TRUE(Near(centre.Transform(deskewed), centre.Transform(skew), 1e-9));
    // One value is the angle of the x axis, the other that of the y axis less a quarter turn.
    // Equal values mean perpendicular axes; they need not be 0, since a rotation may remain.
    EXPECT_NEAR(G::GetSkewX(deskewed), G::GetSkewY(deskewed), 1e-12) << "no skew left";

    const Matrix2D flipped = Matrix2D::CreateFlipY() * Matrix2D::CreateRotation(0.3);
    // The last argument decides whether a mirroring is removed along with the skew.
    EXPECT_TRUE(G::GetIsFlipped(G::Deskew(flipped, centre, false)));
    EXPECT_FALSE(G::GetIsFlipped(G::Deskew(flipped, centre, true)));

    // A matrix that is not flipped is returned exactly as it was.
    EXPECT_EQ(G::DeFlip(rotation, centre), rotation);
    // The mirror sends y to 2 - y and the scale makes that 4 - 2y. Mirroring about the same centre
    // beforehand gives 2y, which is the scale alone.
    const Matrix2D unflipped = G::DeFlip(Matrix2D::CreateFlipY({0, 1}) * Matrix2D::CreateScale(2), {0, 1});
    EXPECT_FALSE(G::GetIsFlipped(unflipped));
    EXPECT_TRUE(unflipped.EqualTo(Matrix2D::CreateScale(2), 1e-12));
}

TEST(GeometryExtensionsTest, SinglePrecisionMatrices)
{
    const Matrix2D m(1, 2, 3, 4, 5, 6.1, TransformationMode::None);
    // 6.1 has no exact binary form, so the expected value must be the float nearest to it, not the
    // double.
    EXPECT_EQ(G::ToMatrix3x2(m), (Matrix3x2{1, 2, 3, 4, 5, 6.1f}));
    const Matrix4x4 translation = G::ToMatrix4x4(Matrix2D::CreateTranslation(3, 4));
    // The translation goes to the fourth row, while the third axis keeps a factor of 1 and no
    // offset.
    EXPECT_EQ(translation.M41, 3);
    EXPECT_EQ(translation.M42, 4);
    EXPECT_EQ(translation.M33, 1);
    EXPECT_EQ(translation.M44, 1);
    EXPECT_EQ(translation.M11, 1);
    EXPECT_EQ(translation.M43, 0);
    // The elements set here are all different, so a wrong pick shows. M33 and M43 have no place in
    // the smaller matrix and are dropped.
    Matrix4x4 full;
    full.M11 = 2;
    full.M12 = 3;
    full.M21 = 4;
    full.M22 = 5;
    full.M41 = 6;
    full.M42 = 7;
    full.M43 = 8;
    full.M33 = 9;
    EXPECT_EQ(G::ToMatrix3x2(full), (Matrix3x2{2, 3, 4, 5, 6, 7}));
    // The detour through four by four loses nothing beyond the narrowing to float.
    EXPECT_EQ(G::ToMatrix3x2(G::ToMatrix4x4(m)), G::ToMatrix3x2(m));
}

} // namespace

} // namespace geometry_extensions_test
} // namespace Kestrova::Shared::Types::Geometry
