/*
 * Checks a width and height pair that refuses negative and not-a-number extents, also when they
 * arise from arithmetic. Equality and hashing look at the two extents while ordering looks at the
 * area, so the two notions disagree on purpose. The static helpers work on plain numbers: a scale
 * that fits or fills, a capped pixel size, and a target size changed in place to take the ratio of
 * a source. The pixel form of the last one adds rounding and a range check.
 */
#include "Kv.Shared.Types/Geometry/Dimensions.h"

#include "GeometryTesting.h"
#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/OverflowException.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <unordered_map>

namespace Kestrova::Shared::Types::Geometry {
namespace dimensions_test {

namespace {

using Diagnostics::ArgumentOutOfRangeException;
using Diagnostics::OverflowException;
using Numerics::UDouble;
using namespace Testing;

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

Dimensions Size(double width, double height)
{
    return {UDouble(width), UDouble(height)};
}

TEST(DimensionsTest, ExtentsAreNeverNegative)
{
    EXPECT_THROW(Size(-1, 1), ArgumentOutOfRangeException);
    EXPECT_THROW(Size(1, NaN), ArgumentOutOfRangeException);
    EXPECT_THROW(Size(2, 3) * -1.0, ArgumentOutOfRangeException);
    // 0 / 0, and infinity * 0 on the next line, both give not-a-number, which an unsigned value
    // refuses. The failure therefore shows in the calculation and not later.
    EXPECT_THROW(Size(0, 0).Ratio(), ArgumentOutOfRangeException) << "0 / 0";
    EXPECT_THROW(Size(INFINITY, 0).Area(), ArgumentOutOfRangeException);
    EXPECT_EQ(Size(2, 3).WithWidth(UDouble(5)), Size(5, 3));
    EXPECT_EQ(Size(2, 3).WithHeight(UDouble(5)), Size(2, 5));
    EXPECT_EQ(Size(2, 3).WithSwappedWidthAndHeight(), Size(3, 2));
    EXPECT_EQ(Size(2, 3) * Size(4, 5), Size(8, 15));
    EXPECT_EQ(Size(2, 3) * 2.0, Size(4, 6));
    EXPECT_EQ(2.0 * Size(2, 3), Size(4, 6));
    EXPECT_EQ(Size(2, 3).AsVector(), Point2D(2, 3));
    EXPECT_EQ(Dimensions(), Size(0, 0));
}

TEST(DimensionsTest, ShapeProperties)
{
    EXPECT_EQ(static_cast<double>(Size(2, 8).Area()), 16);
    EXPECT_EQ(static_cast<double>(Size(2, 8).Ratio()), 0.25);
    EXPECT_TRUE(Size(3, 3).IsSquare());
    EXPECT_FALSE(Size(3, 3.0000001).IsSquare());
    EXPECT_TRUE(Size(4, 3).IsWide());
    EXPECT_FALSE(Size(4, 3).IsTall());
    EXPECT_TRUE(Size(3, 4).IsTall());
    // One zero extent is enough to make the area empty.
    EXPECT_TRUE(Size(0, 4).IsAreaEmpty());
    EXPECT_FALSE(Size(1, 4).IsAreaEmpty());
}

TEST(DimensionsTest, EqualityComparesExtentsWhileOrderComparesAreas)
{
    // Both areas are 16, so neither size is less than the other although they differ. An ordered
    // container using this comparison would treat them as one key; lookups by size need the hash
    // and equality below.
    EXPECT_EQ(Size(2, 8).CompareTo(Size(4, 4)), 0);
    EXPECT_NE(Size(2, 8), Size(4, 4));
    EXPECT_FALSE(Size(2, 8) < Size(4, 4));
    EXPECT_TRUE(Size(2, 8) <= Size(4, 4));
    EXPECT_TRUE(Size(2, 8) >= Size(4, 4));
    EXPECT_TRUE(Size(1, 1) < Size(1, 2));
    EXPECT_TRUE(Size(3, 1) > Size(1, 2));
    // Zero and negative zero compare equal but differ in their bits. Equal keys must hash alike,
    // so the hash cannot simply take the raw bits.
    EXPECT_EQ(Size(0.0, 1), Size(-0.0, 1));
    EXPECT_EQ(Size(0.0, 1).GetHashCode(), Size(-0.0, 1).GetHashCode());

    // Thumbnails are looked up by size.
    std::unordered_map<Dimensions, int> thumbnails;
    thumbnails[Size(100, 50)] = 1;
    thumbnails[Size(50, 100)] = 2;
    // This key equals the first one, so its value is replaced and the count stays at 2.
    thumbnails[Size(100, 50)] = 3;
    EXPECT_EQ(thumbnails.size(), 2u);
    EXPECT_EQ(thumbnails.at(Size(100, 50)), 3);
}

TEST(DimensionsTest, ToStringNamesTheTypeAndTheExtents)
{
    {
        // The inner block ends the life of the English object before the German one is made, so
        // the two never overlap.
        const ScopedDefaultLocale english(English());
        EXPECT_EQ(Size(1.5, 2).ToString(), "Kestrova.Shared.Types.Geometry.Dimensions (1.5x2)");
    }
    const ScopedDefaultLocale german(German());
    // The decimal mark follows the default locale; the type name and the "x" do not change.
    EXPECT_EQ(Size(1.5, 2).ToString(), "Kestrova.Shared.Types.Geometry.Dimensions (1,5x2)");
}

TEST(DimensionsTest, CalculateOptimalScaleFitsOrFills)
{
    // The candidates are 200 / 100 = 2 and 200 / 50 = 4. With false the smaller is taken, so the
    // whole source fits; with true the larger is taken, so the target is filled.
    EXPECT_EQ(Dimensions::CalculateOptimalScale(100, 50, 200, 200, false), 2);
    EXPECT_EQ(Dimensions::CalculateOptimalScale(100, 50, 200, 200, true), 4);
    EXPECT_EQ(Dimensions::CalculateOptimalScale(50, 100, 200, 200, false), 2);
    EXPECT_EQ(Dimensions::CalculateOptimalScale(50, 100, 200, 200, true), 4);
    EXPECT_EQ(Dimensions::CalculateOptimalScale(100, 100, 200, 200, false), 2);
}

TEST(DimensionsTest, GetOptimalPixelSizeNeverExceedsTheFullSize)
{
    // A usable request is rounded up to whole pixels and capped at the full size of 100: 37.2
    // becomes 38, and -0.5 rounds up to 0. A request of -3, not-a-number or either infinity falls
    // back to the full size.
    const struct {
        double request;
        std::uint32_t expected;
    } cases[] = {
        {37.2, 38}, {38, 38}, {250, 100}, {100, 100}, {99.01, 100}, {0, 0}, {-0.5, 0},
        {-3, 100},  {NaN, 100}, {INFINITY, 100}, {-INFINITY, 100}, {1e12, 100},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Dimensions::GetOptimalPixelSize(100, c.request), c.expected) << c.request;
    // The request exceeds what 32 bits can hold, so it has to be capped before it is converted to
    // an integer.
    EXPECT_EQ(Dimensions::GetOptimalPixelSize(4294967295u, 5e9), 4294967295u);
}

TEST(DimensionsTest, AdjustForOrientationTakesTheSourceRatio)
{
    // One side is kept and the other recomputed from the source ratio. For 4:3 in 100 x 100,
    // shrinking keeps the width and gives a height of 100 * 3 / 4 = 75, while growing keeps the
    // height and gives a width of 400 / 3. In the last row the ratio already matches, so the
    // result is false.
    const struct {
        double sourceWidth, sourceHeight, width, height;
        bool shrink;
        bool changed;
        double expectedWidth, expectedHeight;
    } cases[] = {
        {4, 3, 100, 100, true, true, 100, 75},
        {4, 3, 100, 100, false, true, 400.0 / 3, 100},
        {3, 4, 100, 100, true, true, 75, 100},
        {3, 4, 100, 100, false, true, 100, 400.0 / 3},
        {4, 3, 40, 30, true, false, 40, 30},
    };
    for (const auto& c : cases) {
        // The method writes its result into these arguments, so it needs variables of its own and
        // not the constant table row.
        double width = c.width;
        double height = c.height;
        EXPECT_EQ(Dimensions::AdjustForOrientation(c.sourceWidth, c.sourceHeight, width, height, c.shrink), c.changed);
        EXPECT_DOUBLE_EQ(width, c.expectedWidth);
        EXPECT_DOUBLE_EQ(height, c.expectedHeight);
    }
}

TEST(DimensionsTest, AdjustForOrientationRefusesSizesThatAreNotPositive)
{
    const struct {
        double sourceWidth, sourceHeight, width, height;
        const char* name;
    } cases[] = {
        {0, 3, 100, 100, "sourceWidth"},
        {4, -3, 100, 100, "sourceHeight"},
        {4, 3, 0, 100, "targetWidth"},
        {4, 3, 100, -1, "targetHeight"},
    };
    for (const auto& c : cases) {
        double width = c.width;
        double height = c.height;
        // A caught exception can be asked for the name and the message, which tells the four
        // arguments apart. The failure after the call reports a row that did not throw.
        try {
            Dimensions::AdjustForOrientation(c.sourceWidth, c.sourceHeight, width, height, true);
            ADD_FAILURE() << c.name;
        } catch (const ArgumentOutOfRangeException& e) {
            EXPECT_EQ(e.ParamName(), c.name);
            EXPECT_EQ(e.Message(), "Must be greater than zero.");
        }
    }
    // A zero is the one size an unsigned argument can hold that is not positive, so the pixel form
    // has to refuse it as well.
    std::uint32_t width = 0;
    std::uint32_t height = 10;
    EXPECT_THROW(Dimensions::AdjustForOrientation(4, 3, width, height, true), ArgumentOutOfRangeException);
}

TEST(DimensionsTest, AdjustForOrientationOnPixelsRoundsToEven)
{
    // The exact width is 100 * 4 / 3 = 133.33, rounded to 133.
    std::uint32_t width = 100;
    std::uint32_t height = 100;
    EXPECT_TRUE(Dimensions::AdjustForOrientation(4, 3, width, height, false));
    EXPECT_EQ(width, 133u);
    EXPECT_EQ(height, 100u);

    // 5 * 0.5 = 2.5 goes to the even 2; 7 * 0.5 = 3.5 to 4.
    width = 5;
    height = 5;
    EXPECT_TRUE(Dimensions::AdjustForOrientation(2, 1, width, height, true));
    EXPECT_EQ(height, 2u);
    width = 7;
    height = 7;
    EXPECT_TRUE(Dimensions::AdjustForOrientation(2, 1, width, height, true));
    EXPECT_EQ(height, 4u);

    width = 40;
    height = 30;
    EXPECT_FALSE(Dimensions::AdjustForOrientation(4, 3, width, height, true));
    EXPECT_EQ(width, 40u);
}

TEST(DimensionsTest, AdjustForOrientationOnPixelsRefusesResultsBeyondThirtyTwoBits)
{
    std::uint32_t width = 10;
    std::uint32_t height = 10;
    // Growing to this ratio needs a width of 10 * 1e10 = 1e11, beyond the 32-bit limit of
    // 4294967295. The range is checked before the first write, so the caller keeps the old pair.
    EXPECT_THROW(Dimensions::AdjustForOrientation(1e10, 1, width, height, false), OverflowException);
    EXPECT_EQ(width, 10u) << "nothing is written on failure";
    EXPECT_EQ(height, 10u);
}

} // namespace

} // namespace dimensions_test
} // namespace Kestrova::Shared::Types::Geometry
