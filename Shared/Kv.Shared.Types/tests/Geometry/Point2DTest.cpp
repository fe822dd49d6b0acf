/*
 * Pins down the point type: parsing and text output, comparison and hashing, vector arithmetic,
 * projection, clamping, distances and list reduction. Two ways of reading text are kept apart:
 * Parse follows the user's number format and throws, while TryParse ignores that format and
 * reports failure through its result. Tests that depend on the format set a default locale for
 * their scope first. Much of the rest fixes what happens with not-a-number, signed zeros and
 * zero-length vectors, where the operations deliberately differ from one another.
 */
#include "Kv.Shared.Types/Geometry/Point2D.h"

#include "GeometryTesting.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/FormatException.h"
#include "Kv.Shared.Types/Geometry/Dimensions.h"
#include "Kv.Shared.Types/Geometry/Matrix2D.h"
#include "Kv.Shared.Types/Geometry/Rectangle2D.h"
#include "Kv.Shared.Types/Geometry/TextQuad2D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <ranges>
#include <unordered_set>
#include <vector>

namespace Kestrova::Shared::Types::Geometry {
namespace point2_d_test {

namespace {

using Diagnostics::ArgumentException;
using Diagnostics::ArgumentNullException;
using Diagnostics::ArgumentOutOfRangeException;
using Diagnostics::FormatException;
using Enumerations::Quadrant;
using Numerics::Angle;
using namespace Testing;

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Walks the range once from its beginning and copies the points. For a lazy range this call is
// what makes the work happen, including any exception it throws.
template <std::ranges::range R>
std::vector<Point2D> ToVector(const R& points)
{
    std::vector<Point2D> result;
    for (const Point2D point : points)
        result.push_back(point);
    return result;
}

TEST(Point2DTest, ParseReadsTwoCommaSeparatedNumbersInTheUserFormat)
{
    const ScopedDefaultLocale english(English());
    EXPECT_EQ(Point2D::Parse("1.5,2"), Point2D(1.5, 2));
    EXPECT_EQ(Point2D::Parse(" 1.5 , 2 "), Point2D(1.5, 2));
    EXPECT_EQ(Point2D::Parse("-1e3,+2"), Point2D(-1000, 2));
    // Parse insists on exactly one comma, so "1.5 2" fails here although TryParse accepts it.
    for (const char* text : {"1.5 2", "1,2,3", "", "(1.5, 2)", "1.5,x", ",2"}) {
        // A try block is used because the message is checked as well as the type. ADD_FAILURE is
        // non-fatal, so the remaining texts still run.
        try {
            Point2D::Parse(text);
            ADD_FAILURE() << text;
        } catch (const FormatException& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("'%1' is not a valid point string.").arg(text));
        }
    }
    // A null string is a different error from an empty one: the empty text in the list above
    // raises FormatException.
    try {
        Point2D::Parse(QString());
        ADD_FAILURE();
    } catch (const ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "s");
    }
}

TEST(Point2DTest, ParseFollowsTheUserNumberFormat)
{
    const ScopedDefaultLocale german(German());
    // In German the dot groups thousands, so "1.000" reads as 1000, and the comma still separates
    // the coordinates.
    EXPECT_EQ(Point2D::Parse("1.000,2"), Point2D(1000, 2));
    EXPECT_EQ(Point2D::Parse("1,5"), Point2D(1, 5)) << "the comma separates even where it is the decimal point";
}

TEST(Point2DTest, TryParseIsLenientAndInvariant)
{
    // The German format is set on purpose: "1.5" must still read as one and a half.
    const ScopedDefaultLocale german(German());
    // Space, comma or both may separate. Parentheses and a trailing minus mean negative. A comma
    // does not group thousands here, so "1,000 2" is refused.
    const struct {
        QString text;
        bool ok;
        Point2D point;
    } cases[] = {
        {"1.5,2", true, {1.5, 2}},
        {"1.5, 2", true, {1.5, 2}},
        {"1.5 2", true, {1.5, 2}},
        {"  1.5   2  ", true, {1.5, 2}},
        {"(3) 4", true, {-3, 4}},
        {"3- 4", true, {-3, 4}},
        {"1e3 -2.5", true, {1000, -2.5}},
        {"(1.5, 2)", false, {}},
        {"1,000 2", false, {}},
        {"1 2 3", false, {}},
        {"1", false, {}},
        {"a b", false, {}},
        {"   ", false, {}},
        {"", false, {}},
        {QString(), false, {}},
    };
    for (const auto& c : cases) {
        // The result starts at (9,9) so that the failing cases prove it is reset to the origin and
        // not left as it was.
        Point2D result(9, 9);
        EXPECT_EQ(Point2D::TryParse(c.text, result), c.ok) << c.text.toStdString();
        EXPECT_EQ(result, c.point) << c.text.toStdString();
    }
    EXPECT_EQ(Point2D::ParseOrDefault("x", {7, 8}), Point2D(7, 8));
}

TEST(Point2DTest, TryParseReadsTheCurrencySign)
{
    const struct {
        QString text;
        Point2D point;
    } cases[] = {
        {QStringLiteral("\u00A41, 2"), {1, 2}},
        {QStringLiteral("(\u00A43) 4\u00A4"), {-3, 4}},
        {QStringLiteral("1.5 -\u00A42"), {1.5, -2}},
    };
    for (const auto& c : cases) {
        Point2D result;
        EXPECT_TRUE(Point2D::TryParse(c.text, result)) << c.text.toStdString();
        EXPECT_EQ(result, c.point) << c.text.toStdString();
    }
    // Text that parses wins over the default, which here would be the origin.
    EXPECT_EQ(Point2D::ParseOrDefault("7 8.5", {}), Point2D(7, 8.5));
}

TEST(Point2DTest, TextForms)
{
    {
        const ScopedDefaultLocale english(English());
        EXPECT_EQ(Point2D(1.5, 2).ToString(), "(1.5, 2)");
        // Large values switch to an exponent with a capital E and an explicit plus sign.
        EXPECT_EQ(Point2D(-0.1, 1e20).ToString(), "(-0.1, 1E+20)");
    }
    const ScopedDefaultLocale german(German());
    // Only the decimal mark follows the locale. The separator stays a comma and a space, which
    // makes the German text "(1,5, 2)".
    EXPECT_EQ(Point2D(1.5, 2).ToString(), "(1,5, 2)");
    // Data: invariant whatever the user's format.
    EXPECT_EQ(Point2D(3, -0.5).Abbreviation(), "3.00,-0.50");
    // Two decimals and no thousands mark. -0.001 rounds to zero and must be written without a
    // minus sign.
    EXPECT_EQ(Point2D(1234.567, -0.001).Abbreviation(), "1234.57,0.00");
}

TEST(Point2DTest, QuadrantCountsZeroAsPositiveAndNaNAsNegative)
{
    // A coordinate counts as positive when it is at least zero. Minus zero passes that test and
    // not-a-number fails it, so {NaN, 1} lands with the negative x values in quadrant 2.
    const struct {
        Point2D point;
        Quadrant quadrant;
    } cases[] = {
        {{0, 0}, Quadrant::Quadrant1},  {{0, -0.0}, Quadrant::Quadrant1}, {{5, 0}, Quadrant::Quadrant1},
        {{-1, 0}, Quadrant::Quadrant2}, {{-1, -1}, Quadrant::Quadrant3},  {{1, -1}, Quadrant::Quadrant4},
        {{NaN, 1}, Quadrant::Quadrant2}, {{1, NaN}, Quadrant::Quadrant4},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.point.Quadrant(), c.quadrant) << c.point.X() << ", " << c.point.Y();
    // The direction is the quadrant of the difference: (0,3) - (1,1) = (-1,2), left and up.
    EXPECT_EQ(Point2D(1, 1).DirectionTo({0, 3}), Quadrant::Quadrant2);
    EXPECT_TRUE(Point2D(-0.0, 0).IsOrigin());
    EXPECT_FALSE(Point2D(NaN, 0).IsOrigin());
}

TEST(Point2DTest, EqualityTreatsNaNAsEqualAndSignedZerosAlike)
{
    EXPECT_EQ(Point2D(NaN, 1), Point2D(NaN, 1));
    EXPECT_EQ(Point2D(0.0, 1), Point2D(-0.0, 1));
    EXPECT_NE(Point2D(1, 2), Point2D(2, 1));
    // Equal points must have equal hashes. Minus zero and a negated not-a-number have other bit
    // patterns than their counterparts, so hashing the raw bits would break this.
    EXPECT_EQ(Point2D(NaN, 1).GetHashCode(), Point2D(-NaN, 1).GetHashCode());
    EXPECT_EQ(Point2D(0.0, -0.0).GetHashCode(), Point2D(-0.0, 0.0).GetHashCode());
    // Comparison with a tolerance does not share the rule of operator==: not-a-number matches
    // nothing there, however large the tolerance.
    EXPECT_FALSE(Point2D(NaN, 1).EqualTo({NaN, 1}, 100));
    EXPECT_TRUE(Point2D(1, 1).EqualTo({1.05, 0.95}, 0.1));
    EXPECT_FALSE(Point2D(1, 1).EqualTo({1.2, 1}, 0.1));

    // Four inserts leave two entries, which needs both the equality and the hash rules checked
    // above.
    const std::unordered_set<Point2D> points = {{0.0, 1}, {-0.0, 1}, {NaN, 2}, {NaN, 2}};
    EXPECT_EQ(points.size(), 2u);
}

TEST(Point2DTest, VectorProperties)
{
    EXPECT_EQ(Point2D(3, 4).Length(), 5);
    EXPECT_EQ(Point2D(3, 4).LengthSquared(), 25);
    EXPECT_TRUE(Near(Point2D(3, 4).Normalized(), {0.6, 0.8}));
    // A zero vector has no direction; normalising it gives not-a-number in both coordinates and
    // does not throw.
    EXPECT_TRUE(std::isnan(Point2D().Normalized().X()));
    EXPECT_TRUE(std::isnan(Point2D().Normalized().Y()));
    // The normal is the vector turned a quarter counter-clockwise and keeps its length.
    EXPECT_EQ(Point2D(1, 2).Normal2(), Point2D(-2, 1));
    EXPECT_DOUBLE_EQ(Point2D(0, 1).Angle().Radians(), std::numbers::pi / 2);
    EXPECT_EQ(Point2D(-1, -2).Absolute(), Point2D(1, 2));
    EXPECT_EQ(Point2D(1, 2).Dot({3, 4}), 11);
    EXPECT_GT(Point2D(1, 0).Cross({0, 1}), 0) << "counter-clockwise is positive";
    EXPECT_EQ(Point2D(1, 2).Translate(1, 1), Point2D(2, 3));
    // A single number shifts both coordinates.
    EXPECT_EQ(Point2D(1, 2).Translate(0.5), Point2D(1.5, 2.5));
    EXPECT_EQ(Point2D(1, 2).Translate(Point2D(-1, -2)), Point2D());
    EXPECT_EQ(Point2D(1, 2).WithX(5).WithY(6), Point2D(5, 6));
    EXPECT_EQ(Point2D(0, 0).Interpolate({10, 20}, 1.5), Point2D(15, 30)) << "not clamped";
    EXPECT_EQ(Point2D::Interpolate({0, 0}, {10, 20}, 0.25), Point2D(2.5, 5));
    // The argument is the normal of the mirror line. v - 2(v.n)n gives (1,-1) + 2(0,1) = (1,1).
    EXPECT_EQ(Point2D(1, -1).Reflect({0, 1}), Point2D(1, 1));
}

TEST(Point2DTest, Operators)
{
    const Point2D a(1, 2);
    const Point2D b(3, 5);
    EXPECT_EQ(a + b, Point2D(4, 7));
    EXPECT_EQ(b - a, Point2D(2, 3));
    EXPECT_EQ(a + 1, Point2D(2, 3));
    EXPECT_EQ(a - 1, Point2D(0, 1));
    // Multiplying two points works per coordinate; the dot product has its own method.
    EXPECT_EQ(a * b, Point2D(3, 10));
    EXPECT_EQ(a * 2, Point2D(2, 4));
    EXPECT_EQ(2 * a, Point2D(2, 4));
    EXPECT_EQ(b / a, Point2D(3, 2.5));
    EXPECT_EQ(b / 2, Point2D(1.5, 2.5));
    EXPECT_EQ(-a, Point2D(-1, -2));
    // Width scales x and height scales y. The two differ by a factor of ten so that a swap would
    // show.
    const Dimensions size(Numerics::UDouble(10), Numerics::UDouble(100));
    EXPECT_EQ(a * size, Point2D(10, 200));
    EXPECT_EQ(size * a, Point2D(10, 200));
    // Dimensions convert to a point implicitly, width first.
    const Point2D fromSize = size;
    EXPECT_EQ(fromSize, Point2D(10, 100));
}

TEST(Point2DTest, RotationAndProjection)
{
    const Angle quarter(std::numbers::pi / 2);
    // The cosine of a quarter turn is not exactly zero in floating point, so the result is
    // compared with a tolerance.
    EXPECT_TRUE(Near(Point2D(1, 0).Rotate(quarter), {0, 1}));
    // The offset from the pivot, (1,0), turns into (0,1) and is added back to (1,1).
    EXPECT_TRUE(Near(Point2D(2, 1).Rotate(quarter, {1, 1}), {1, 2}));

    double ratio = 0;
    EXPECT_EQ(Point2D(3, 4).Project(Point2D(1, 0), ratio), Point2D(3, 0));
    // The ratio is the dot product over the squared length of the target: 3 / 1 = 3. For (2,0) it
    // would be 6 / 4 = 1.5, which leads to the same foot at (3,0).
    EXPECT_EQ(ratio, 3);
    EXPECT_EQ(Point2D(3, 4).Project(Point2D(2, 0)), Point2D(3, 0));
    // Projecting on a zero vector divides zero by zero, so the point and the ratio all become
    // not-a-number.
    const Point2D ontoNothing = Point2D(3, 4).Project(Point2D(0, 0), ratio);
    EXPECT_TRUE(std::isnan(ontoNothing.X()) && std::isnan(ontoNothing.Y()) && std::isnan(ratio));
    EXPECT_TRUE(Near(Point2D(3, 4).Project(quarter), {0, 4}));
    // The foot of the perpendicular from (3, 4) on the horizontal through (0, 1).
    EXPECT_TRUE(Near(Point2D(3, 4).Project(Angle(0), {0, 1}), {3, 1}));
    EXPECT_TRUE(Near(Point2D(2, 0).Project(Angle(std::numbers::pi / 4), {0, 0}), {1, 1}));
}

TEST(Point2DTest, TransformAppliesARowVectorMatrix)
{
    // x becomes 1*1 + 1*3 + 5 = 9 and y becomes 1*2 + 1*4 + 6 = 12. The six distinct entries make
    // a transposed product fail.
    const Matrix2D matrix(1, 2, 3, 4, 5, 6, TransformationMode::None);
    EXPECT_EQ(Point2D(1, 1).Transform(matrix), Point2D(1 + 3 + 5, 2 + 4 + 6));
    EXPECT_EQ(Point2D(2, 3).Transform(Matrix2D::Identity()), Point2D(2, 3));
}

TEST(Point2DTest, ConvertConvertsEachCoordinateAsALength)
{
    // One inch is 72 PostScript points.
    const Point2D points = Point2D(1, 2).Convert(Numerics::LengthUnit::Inches, Numerics::LengthUnit::PostScriptPoints);
    EXPECT_TRUE(Near(points, {72, 144}, 1e-9));
    EXPECT_ANY_THROW(Point2D(1, 2).Convert(Numerics::LengthUnit::Unknown, Numerics::LengthUnit::Meters));
}

TEST(Point2DTest, FitInAndDistancesToARectangle)
{
    const Rectangle2D square(0, 0, 10, 10);
    EXPECT_EQ(Point2D(-5, 20).FitIn(square), Point2D(0, 10));
    EXPECT_EQ(Point2D(3, 4).FitIn(square), Point2D(3, 4));
    EXPECT_EQ(Point2D(NaN, 20).FitIn(square), Point2D(0, 10)) << "not-a-number is below every bound";
    // The point is 3 beyond the right edge and 4 beyond the top, so the distance to the corner is
    // 5. A point inside, as below, is at distance 0.
    EXPECT_EQ(Point2D(13, 14).DistanceTo(square), 5);
    EXPECT_EQ(Point2D(3, 4).DistanceTo(square), 0);
    // A rectangle without area is refused, be it all zero, flat in one direction or spoilt by
    // not-a-number. DistanceTo has the same precondition as FitIn.
    for (const Rectangle2D& flat : {Rectangle2D(), Rectangle2D(0, 0, 10, 0), Rectangle2D(0, 0, NaN, 10)}) {
        try {
            Point2D(1, 1).FitIn(flat);
            ADD_FAILURE();
        } catch (const ArgumentException& e) {
            EXPECT_EQ(e.Message(), "Cannot fit in empty rectangle.");
            EXPECT_EQ(e.ParamName(), "rectangle");
        }
        EXPECT_THROW(Point2D(1, 1).DistanceTo(flat), ArgumentException);
    }
}

TEST(Point2DTest, DistanceToAPointIsSinglePrecisionAndRefusesNaN)
{
    EXPECT_EQ(static_cast<float>(Point2D(0, 0).DistanceTo({3, 4})), 5.0f);
    // 0.1 has different float and double values, so both sides are compared as float.
    EXPECT_EQ(static_cast<float>(Point2D(0, 0).DistanceTo({0.1, 0})), 0.1f);
    EXPECT_THROW(Point2D(0, 0).DistanceTo({NaN, 0}), ArgumentOutOfRangeException);
}

TEST(Point2DTest, DistanceToATextQuadIsMeasuredInItsFrame)
{
    // A quad turned by a quarter: its text runs up along x = 0 .. 2.
    const TextQuad2D upright({2, 0}, {2, 10}, {0, 10}, {0, 0});
    // The quad covers x from 0 to 2 and y from 0 to 10, so (5,5) is 3 to its right.
    EXPECT_NEAR(Point2D(5, 5).DistanceTo(upright), 3, 1e-6);
    EXPECT_NEAR(Point2D(1, 5).DistanceTo(upright), 0, 1e-6);
    // An empty quad answers with the largest double, so it loses to a real quad in a search for
    // the nearest one.
    EXPECT_EQ(Point2D(1, 1).DistanceTo(TextQuad2D::CreateEmpty()), std::numeric_limits<double>::max());
}

TEST(Point2DTest, MinMaxAndClampPerCoordinate)
{
    // Each coordinate is chosen separately, so the result (1,3) is neither of the inputs.
    EXPECT_EQ(Point2D::Min({1, 5}, {2, 3}), Point2D(1, 3));
    EXPECT_EQ(Point2D::Max({1, 5}, {2, 3}), Point2D(2, 5));
    // A tie or not-a-number takes the second point's coordinate.
    EXPECT_TRUE(std::signbit(Point2D::Min({0.0, 0}, {-0.0, 0}).X()));
    EXPECT_EQ(Point2D::Min({NaN, 1}, {2, 3}), Point2D(2, 1));
    EXPECT_EQ(Point2D::Max({1, NaN}, {2, 3}), Point2D(2, 3));
    EXPECT_EQ(Point2D::Clamp({-1, 5}, {0, 0}, {4, 4}), Point2D(0, 4));
    // A not-a-number coordinate ends up at the lower bound.
    EXPECT_EQ(Point2D::Clamp({NaN, 2}, {0, 0}, {4, 4}), Point2D(0, 2));
}

TEST(Point2DTest, ReduceKeepsPointsAtLeastTheToleranceApartAndTheLast)
{
    using Points = std::vector<Point2D>;
    // Distances are measured from the last kept point, and one equal to the tolerance is enough to
    // stay. The final point is added even when too close, as 2.2 after 2, unless it equals the
    // last kept one: (0,0), (0.2,0), (0,0) leaves one point.
    const struct {
        Points source;
        double tolerance;
        Points expected;
    } cases[] = {
        {{{0, 0}, {0.5, 0}, {2, 0}, {2.2, 0}}, 1, {{0, 0}, {2, 0}, {2.2, 0}}},
        {{{0, 0}, {0.5, 0}}, 1, {{0, 0}, {0.5, 0}}},
        {{{0, 0}, {1, 0}, {2, 0}}, 1, {{0, 0}, {1, 0}, {2, 0}}},
        {{{0, 0}, {0.2, 0}, {0, 0}}, 1, {{0, 0}}},
        {{{3, 3}}, 1, {{3, 3}}},
        {{}, 1, {}},
    };
    for (const auto& c : cases) {
        const auto reduced = Point2D::Reduce(c.source, c.tolerance);
        const Points once = ToVector(reduced);
        const Points twice = ToVector(reduced);
        EXPECT_EQ(once, c.expected);
        EXPECT_EQ(twice, c.expected) << "each enumeration starts again";
    }
    const Points withNaN = {{0, 0}, {NaN, 0}};
    // Reduce alone would not throw, since distances are computed only while the result is walked.
    EXPECT_THROW(ToVector(Point2D::Reduce(withNaN, 1)), ArgumentOutOfRangeException);
}

TEST(Point2DTest, ReduceReadsNothingUntilEnumeratedAndFollowsTheSource)
{
    std::vector<Point2D> source = {{0, 0}, {5, 0}};
    int reads = 0;
    // Counts how often the source is read, which shows when the lazy result does its work.
    auto counted = source | std::views::transform([&reads](Point2D point) {
                       ++reads;
                       return point;
                   });
    const auto reduced = Point2D::Reduce(counted, 1);
    EXPECT_EQ(reads, 0);
    auto first = reduced.begin();
    EXPECT_EQ(*first, Point2D(0, 0));
    // Creating the iterator and dereferencing it cost one read together, so the current point is
    // not fetched twice.
    EXPECT_EQ(reads, 1);
    // The result refers to the source and sees the added point on its next walk. The push may
    // reallocate the vector, so the iterator taken above must not be used after it.
    source.push_back({5.5, 0});
    EXPECT_EQ(std::ranges::distance(reduced), 3);
    const std::vector<Point2D> owned = {{0, 0}, {0.1, 0}, {3, 0}};
    // A temporary vector can be passed directly. (0.1,0) is too close to the start and goes, which
    // leaves two points.
    EXPECT_EQ(std::ranges::distance(Point2D::Reduce(std::vector<Point2D>(owned), 1)), 2);
}

} // namespace

} // namespace point2_d_test
} // namespace Kestrova::Shared::Types::Geometry
