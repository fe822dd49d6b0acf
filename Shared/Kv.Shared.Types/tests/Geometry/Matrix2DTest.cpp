/*
 * Checks the affine matrix: its creators, products, element-wise arithmetic, inversion, rounding,
 * decomposition and text. Points are rows multiplied from the left, so in a product the left
 * operand acts first, and M31 and M32 hold the translation. Each matrix also carries a
 * composition, flags telling which kinds of transformation went into it. Equality and hash ignore
 * these flags, so the tests check them separately.
 */
#include "Kv.Shared.Types/Geometry/Matrix2D.h"

#include "GeometryTesting.h"
#include "Kv.Shared.Types/Geometry/MatrixComposition2D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace Kestrova::Shared::Types::Geometry {
namespace matrix2_d_test {

namespace {

using Numerics::Angle;
using namespace Testing;

constexpr double Pi = std::numbers::pi;
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Describes the result of a failed TryInvert, which must leave no usable element behind.
bool AllNaN(const Matrix2D& m)
{
    return std::isnan(m.M11()) && std::isnan(m.M12()) && std::isnan(m.M21()) && std::isnan(m.M22())
           && std::isnan(m.M31()) && std::isnan(m.M32());
}

// Weaker than AllNaN: dividing by a zero determinant may give infinities as well as not-a-number,
// so one such element is enough.
bool AnyNotFinite(const Matrix2D& m)
{
    return !std::isfinite(m.M11()) || !std::isfinite(m.M12()) || !std::isfinite(m.M21()) || !std::isfinite(m.M22())
           || !std::isfinite(m.M31()) || !std::isfinite(m.M32());
}

TEST(Matrix2DTest, RotationsSnapNearQuarterTurns)
{
    // The cosine of Pi / 2 in doubles is a tiny number, not 0. Near quarter turns the creator
    // writes exact 0, 1 and -1, so these checks can be exact.
    const Matrix2D quarter = Matrix2D::CreateRotation(Pi / 2);
    EXPECT_EQ(quarter.M11(), 0);
    EXPECT_EQ(quarter.M12(), 1);
    EXPECT_EQ(quarter.M21(), -1);
    EXPECT_EQ(quarter.M22(), 0);
    // The band holds after a full turn as well: 1e-6 off still snaps, while the 2e-5 tried below
    // does not.
    EXPECT_EQ(Matrix2D::CreateRotation(2 * Pi + 1e-06), Matrix2D::Identity());
    EXPECT_EQ(Matrix2D::CreateRotation(Pi).M11(), -1);
    EXPECT_EQ(Matrix2D::CreateRotation(Pi).M12(), 0);
    EXPECT_EQ(Matrix2D::CreateRotation(-Pi / 2 + 1e-6), Matrix2D(0, -1, 1, 0, 0, 0, TransformationMode::Rotate));
    EXPECT_EQ(Matrix2D::CreateRotation(Angle::FromDegrees(270)).M12(), -1);
    // Just outside the band the turn is taken as it is.
    EXPECT_NE(Matrix2D::CreateRotation(Pi / 2 + 2e-5).M11(), 0);
    const Matrix2D small = Matrix2D::CreateRotation(0.5);
    // Away from quarter turns the elements are exactly what the library functions return.
    EXPECT_EQ(small.M11(), std::cos(0.5));
    EXPECT_EQ(small.M12(), std::sin(0.5));
}

TEST(Matrix2DTest, RotationAboutACenterKeepsTheCenter)
{
    const Point2D center(3, 4);
    const Matrix2D rotation = Matrix2D::CreateRotation(Angle(Pi / 2), center);
    // Exact equality is possible because a quarter turn has only 0, 1 and -1 as factors.
    EXPECT_EQ(center.Transform(rotation), center);
    EXPECT_EQ(Point2D(4, 4).Transform(rotation), Point2D(3, 5)) << "counter-clockwise, y up";
}

TEST(Matrix2DTest, RotationOfARotationIsItsAngle)
{
    // The angle is read back with its sign for turns within half a circle either way, so -1.2 does
    // not return as a positive angle.
    for (const double theta : {0.0, 0.3, 1.2, -1.2, 3.0, -3.0, Pi / 2, -Pi / 2})
        EXPECT_NEAR(Matrix2D::CreateRotation(theta).Rotation().Radians(), theta, 1e-12) << theta;
    EXPECT_EQ(Matrix2D::Identity().Rotation().Radians(), 0);
}

TEST(Matrix2DTest, CreatorsTable)
{
    const Point2D c(2, 3);
    // Elements are listed from M11 to M32. A creator with a centre adds the offset that keeps it
    // fixed: scaling by 2 and 4 about (2, 3) needs 2 - 4 = -2 and 3 - 12 = -9, and mirroring x
    // about 2 needs 4. The mode at the end of each row takes no part in the comparison.
    const struct {
        Matrix2D matrix;
        Matrix2D expected;
    } cases[] = {
        {Matrix2D::CreateTranslation(5, 6), {1, 0, 0, 1, 5, 6, TransformationMode::Translate}},
        {Matrix2D::CreateTranslation(Point2D(5, 6)), {1, 0, 0, 1, 5, 6, TransformationMode::Translate}},
        {Matrix2D::CreateScale(2, 3), {2, 0, 0, 3, 0, 0, TransformationMode::Scale}},
        {Matrix2D::CreateScale(2), {2, 0, 0, 2, 0, 0, TransformationMode::Scale}},
        {Matrix2D::CreateScale(2, 4, c), {2, 0, 0, 4, -2, -9, TransformationMode::Scale}},
        {Matrix2D::CreateScale(2, c), {2, 0, 0, 2, -2, -3, TransformationMode::Scale}},
        {Matrix2D::CreateFlipX(), {-1, 0, 0, 1, 0, 0, TransformationMode::Scale}},
        {Matrix2D::CreateFlipX(c), {-1, 0, 0, 1, 4, 0, TransformationMode::Scale}},
        {Matrix2D::CreateFlipY(), {1, 0, 0, -1, 0, 0, TransformationMode::Scale}},
        {Matrix2D::CreateFlipY(c), {1, 0, 0, -1, 0, 6, TransformationMode::Scale}},
        {Matrix2D::CreateSkew(Pi / 4, 0), {1, 0, std::tan(Pi / 4), 1, 0, 0, TransformationMode::Rotate}},
        {Matrix2D::CreateSkew(Pi / 4, 0, c), {1, 0, std::tan(Pi / 4), 1, -3 * std::tan(Pi / 4), 0,
                                              TransformationMode::Rotate}},
    };
    for (const auto& item : cases)
        EXPECT_EQ(item.matrix, item.expected) << item.matrix.ToString().toStdString();
    // Skew has no flag of its own; it is recorded as rotation and scale together.
    EXPECT_EQ(Matrix2D::CreateSkew(0.1, 0.2).Composition(), TransformationMode::Rotate | TransformationMode::Scale);
    EXPECT_EQ(Matrix2D::CreateScale(2, c).Composition(), TransformationMode::Scale);
    // A scale or flip about a point keeps that point.
    EXPECT_EQ(c.Transform(Matrix2D::CreateScale(2, 4, c)), c);
    EXPECT_EQ(c.Transform(Matrix2D::CreateFlipX(c)), c);
    EXPECT_EQ(c.Transform(Matrix2D::CreateFlipY(c)), c);
    EXPECT_TRUE(std::isnan(Matrix2D::CreateFlipX({1, INFINITY}).M32())) << "0 times the other coordinate";
}

TEST(Matrix2DTest, ProductsApplyTheLeftOperandFirst)
{
    // (1, 0) first moves to 11 and then doubles to 22. In the other order it doubles to 2 and then
    // moves to 12.
    const Matrix2D translateThenScale = Matrix2D::CreateTranslation(10, 0) * Matrix2D::CreateScale(2);
    const Matrix2D scaleThenTranslate = Matrix2D::CreateScale(2) * Matrix2D::CreateTranslation(10, 0);
    EXPECT_EQ(Point2D(1, 0).Transform(translateThenScale), Point2D(22, 0));
    EXPECT_EQ(Point2D(1, 0).Transform(scaleThenTranslate), Point2D(12, 0));
    EXPECT_EQ(translateThenScale, Matrix2D::CreateTranslation(10, 0).Multiply(Matrix2D::CreateScale(2)));
    const Matrix2D both = Matrix2D::CreateTranslation(5, 0) * Matrix2D::CreateRotation(Pi / 2);
    // A product carries the flags of both operands and no others.
    EXPECT_TRUE(HasFlag(both.Composition(), TransformationMode::Translate));
    EXPECT_TRUE(HasFlag(both.Composition(), TransformationMode::Rotate));
    EXPECT_FALSE(HasFlag(both.Composition(), TransformationMode::Scale));
}

TEST(Matrix2DTest, ElementWiseArithmetic)
{
    // The modes differ on purpose, to show which operand's flags each operation keeps.
    const Matrix2D a(1, 2, 3, 4, 5, 6, TransformationMode::Translate);
    const Matrix2D b(6, 5, 4, 3, 2, 1, TransformationMode::Scale);
    EXPECT_EQ(a + b, Matrix2D(7, 7, 7, 7, 7, 7, TransformationMode::None));
    // Sum and difference unite the flags of both operands, and negation keeps those of its
    // operand.
    EXPECT_EQ((a + b).Composition(), TransformationMode::Translate | TransformationMode::Scale);
    EXPECT_EQ(a - b, Matrix2D(-5, -3, -1, 1, 3, 5, TransformationMode::None));
    EXPECT_EQ(a.Substract(b).Composition(), TransformationMode::Translate | TransformationMode::Scale);
    EXPECT_EQ(-a, Matrix2D(-1, -2, -3, -4, -5, -6, TransformationMode::None));
    EXPECT_EQ((-a).Composition(), TransformationMode::Translate);
    EXPECT_EQ(a.Negative(), -a);
    EXPECT_EQ(a * 2, Matrix2D(2, 4, 6, 8, 10, 12, TransformationMode::None));
    // Multiplying by a number clears the flags, even for a matrix that came from a rotation.
    EXPECT_EQ(Matrix2D::CreateRotation(0.5).Multiply(2).Composition(), TransformationMode::None);
    // M12 and M21 change places and the translation is dropped, because a transposed translation
    // would need a column this matrix does not have.
    EXPECT_EQ(a.Transpose(), Matrix2D(1, 3, 2, 4, 0, 0, TransformationMode::None));
    EXPECT_EQ(a.Transpose().Composition(), TransformationMode::None);
    EXPECT_EQ(a.Interpolate(b, 0.5), Matrix2D(3.5, 3.5, 3.5, 3.5, 3.5, 3.5, TransformationMode::None));
    // Interpolation keeps the flags of the matrix it is called on, even halfway to the other one.
    EXPECT_EQ(a.Interpolate(b, 0.5).Composition(), TransformationMode::Translate);
    // 1 * 4 - 2 * 3 = -2.
    EXPECT_EQ(a.Determinant(), -2);
    EXPECT_EQ(a.Translation(), Point2D(5, 6));
    // The scales are the lengths of the rows: (1, 2) gives the square root of 5 and (3, 4) gives
    // 5. They stay positive although the determinant is negative.
    EXPECT_DOUBLE_EQ(a.ScaleX(), std::sqrt(5.0));
    EXPECT_DOUBLE_EQ(a.ScaleY(), 5);
}

TEST(Matrix2DTest, InversionOfRegularAndSingularMatrices)
{
    const Matrix2D m = Matrix2D::CreateRotation(0.7, {3, 4}) * Matrix2D::CreateScale(2, 5)
                       * Matrix2D::CreateTranslation(-1, 9);
    // Both orders are checked, since matrix products depend on order.
    EXPECT_TRUE((m * m.Inverse()).EqualTo(Matrix2D::Identity(), 1e-12));
    EXPECT_TRUE((m.Inverse() * m).EqualTo(Matrix2D::Identity(), 1e-12));
    // The inverse undoes the same kinds of transformation, so the flags carry over.
    EXPECT_EQ(m.Inverse().Composition(), m.Composition());
    Matrix2D inverse;
    EXPECT_TRUE(m.TryInvert(inverse));
    EXPECT_EQ(inverse, m.Inverse());

    const Matrix2D singular = Matrix2D::CreateScale(0);
    // The output still holds the valid inverse from above. A failed call has to replace it with
    // not-a-number and clear the flags.
    EXPECT_FALSE(singular.TryInvert(inverse));
    EXPECT_TRUE(AllNaN(inverse));
    EXPECT_EQ(inverse.Composition(), TransformationMode::None);
    // Inverse neither reports nor throws for a singular matrix. Callers that may meet one need
    // TryInvert.
    EXPECT_TRUE(AnyNotFinite(singular.Inverse()));
    // Not-a-number passes the determinant test.
    EXPECT_TRUE(Matrix2D(NaN, 0, 0, 1, 0, 0, TransformationMode::None).TryInvert(inverse));
    // A true result therefore does not promise finite elements.
    EXPECT_TRUE(std::isnan(inverse.M11()));
}

TEST(Matrix2DTest, EqualityIgnoresComposition)
{
    // Same elements as the identity but flagged as a rotation, to show that the flags affect
    // neither equality, hash nor IsIdentity.
    const Matrix2D a(1, 0, 0, 1, 0, 0, TransformationMode::Rotate);
    EXPECT_EQ(a, Matrix2D::Identity());
    EXPECT_EQ(a.GetHashCode(), Matrix2D::Identity().GetHashCode());
    // Two matrices with not-a-number in the same place are equal, which plain comparison of
    // doubles would deny.
    EXPECT_EQ(Matrix2D(NaN, 0, 0, 1, 0, 0, TransformationMode::None),
              Matrix2D(NaN, 0, 0, 1, 0, 0, TransformationMode::None));
    EXPECT_EQ(Matrix2D(1, -0.0, 0, 1, 0, 0, TransformationMode::None), Matrix2D::Identity());
    // Since 0.0 and -0.0 are equal, they must hash alike as well.
    EXPECT_EQ(Matrix2D(1, -0.0, 0, 1, 0, 0, TransformationMode::None).GetHashCode(),
              Matrix2D::Identity().GetHashCode());
    EXPECT_NE(Matrix2D::CreateScale(2), Matrix2D::Identity());
    EXPECT_TRUE(Matrix2D::Identity().IsIdentity());
    EXPECT_TRUE(a.IsIdentity());
    // The identity test is exact; even the smallest offset counts.
    EXPECT_FALSE(Matrix2D::CreateTranslation(0, 1e-300).IsIdentity());
    EXPECT_FALSE(Matrix2D(NaN, 0, 0, 1, 0, 0, TransformationMode::None).IsIdentity());
    // No tolerance is wide enough for not-a-number, although exact equality accepts it on both
    // sides.
    EXPECT_FALSE(Matrix2D::Identity().EqualTo(Matrix2D(NaN, 0, 0, 1, 0, 0, TransformationMode::None), 1));
    // The limit is inclusive and applies to each element: a difference of exactly 0.5 passes,
    // while 0.6 in one element fails.
    EXPECT_TRUE(Matrix2D::Identity().EqualTo(Matrix2D::CreateTranslation(0.5, -0.5), 0.5));
    EXPECT_FALSE(Matrix2D::Identity().EqualTo(Matrix2D::CreateTranslation(0.5, -0.6), 0.5));
}

TEST(Matrix2DTest, HashCombinesTheElementsInOrder)
{
    const Matrix2D m(1, 2, 3, 4, 5, 6, TransformationMode::None);
    // The fold starts from the hash of the first element, not from a seed, and takes the others in
    // from M12 to M32.
    std::int32_t expected = Numerics::HashOf(1.0);
    for (const double element : {2.0, 3.0, 4.0, 5.0, 6.0})
        expected = Numerics::CombineHash(expected, Numerics::HashOf(element));
    EXPECT_EQ(m.GetHashCode(), expected);
    // Swapping the first two elements must change the result, which a plain sum of the hashes
    // would not do.
    EXPECT_NE(m.GetHashCode(), Matrix2D(2, 1, 3, 4, 5, 6, TransformationMode::None).GetHashCode());
}

TEST(Matrix2DTest, RoundGoesToTheEvenDigit)
{
    // 0.125, 0.375 and 2.5 have exact binary forms, so they are true ties. They go to the even
    // neighbour: 0.12, 0.38 and 2, where rounding away from zero would give 0.13 and 3. 1e20 has
    // no fraction and must pass unchanged.
    const Matrix2D m(0.125, 0.375, 2.5, -2.5, 1.23456, 1e20, TransformationMode::Scale);
    EXPECT_EQ(m.Round(2), Matrix2D(0.12, 0.38, 2.5, -2.5, 1.23, 1e20, TransformationMode::None));
    EXPECT_EQ(m.Round(0), Matrix2D(0, 0, 2, -2, 1, 1e20, TransformationMode::None));
    EXPECT_EQ(m.Round(2).Composition(), TransformationMode::Scale);
    // More digits than a double can hold leave the matrix as it is and do not throw.
    EXPECT_EQ(m.Round(99), m);
}

TEST(Matrix2DTest, DecomposeAndRecompose)
{
    const Point2D center(3, -2);
    // Built in the order rotation, scale, translation about one centre. Decomposing about the same
    // centre gives the parts back; another centre would yield a different translation.
    const Matrix2D m = Matrix2D::CreateRotation(0.5, center) * Matrix2D::CreateScale(2, center)
                       * Matrix2D::CreateTranslation(4, 5);
    const MatrixComposition2D parts = m.Decompose(center);
    EXPECT_NEAR(parts.Rotation.Radians(), 0.5, 1e-12);
    EXPECT_NEAR(parts.ScaleX, 2, 1e-12);
    EXPECT_NEAR(parts.ScaleY, 2, 1e-12);
    EXPECT_TRUE(Near(parts.Translation, {4, 5}, 1e-12));
    EXPECT_EQ(parts.Center, center);
    // Putting the parts together again must give the matrix they came from.
    EXPECT_TRUE(parts.Matrix().EqualTo(m, 1e-12));

    // A default composition changes nothing, so its scales start at 1, not 0.
    const MatrixComposition2D none;
    EXPECT_EQ(none.Matrix(), Matrix2D::Identity());
    EXPECT_EQ(none.ScaleX, 1);
    EXPECT_EQ(none.Rotation.Radians(), 0);
    const MatrixComposition2D turned(Angle(Pi / 2), 1, 1, {1, 0}, {0, 0});
    // The turn about the origin takes (1, 0) to (0, 1), then the translation adds (1, 0). Moving
    // first would give (0, 2).
    EXPECT_EQ(Point2D(1, 0).Transform(turned.Matrix()), Point2D(1, 1));
}

TEST(Matrix2DTest, ToStringWritesElementsTranslationDegreesAndScales)
{
    // Numbers are written in the default locale, so it is fixed before the first call.
    const ScopedDefaultLocale english(English());
    EXPECT_EQ(Matrix2D::CreateRotation(Pi / 2).ToString(2),
              "0.00, 1.00, -1.00, 0.00, 0.00, 0.00 :: T=0.00,0.00  R=90.00  S=1.00x1.00");
    // The argument is the number of decimals. The angle is written in degrees from 0 upwards, so a
    // turn of -90 reads 270.
    EXPECT_EQ(Matrix2D::CreateRotation(-Pi / 2).ToString(0), "0, -1, 1, 0, 0, 0 :: T=0,0  R=270  S=1x1");
    // Without an argument the text has four decimals and is wrapped in the type name.
    EXPECT_EQ(Matrix2D::CreateTranslation(1.5, 2).ToString(),
              "Kestrova.Shared.Types.Geometry.Matrix2D (1.0000, 0.0000, 0.0000, 1.0000, 1.5000, 2.0000 :: "
              "T=1.5000,2.0000  R=0.0000  S=1.0000x1.0000)");
    // Replaces the English default until the end of the test; the two objects then restore in
    // reverse order. The comma now serves as decimal sign and as separator, so only the space
    // after it tells elements apart.
    const ScopedDefaultLocale german(German());
    EXPECT_EQ(Matrix2D::CreateScale(1.5, 2).ToString(1),
              "1,5, 0,0, 0,0, 2,0, 0,0, 0,0 :: T=0,0,0,0  R=0,0  S=1,5x2,0");
}

} // namespace

} // namespace matrix2_d_test
} // namespace Kestrova::Shared::Types::Geometry
