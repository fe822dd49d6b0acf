/*
 * Checks a set of independent numeric helpers: labels for counts and file sizes, comparisons with
 * a tolerance, snapping to a step, day bounds, conversions and the greatest common divisor. Many
 * cases sit right at a limit, where a plain cast, a fixed tolerance or a simple division would
 * give a different or undefined result. Labels follow the default locale, so expected texts are
 * adapted to it and not written as fixed strings.
 */
#include "Kv.Shared.Types/Numerics/NumericExtensions.h"

#include "Kv.Shared.Diagnostics/ULongExtensions.h"

#include "KvTesting/ReadableSizes.h"

#include <gtest/gtest.h>

#include <QTimeZone>

#include <cmath>
#include <limits>

namespace numeric_extensions_test {

using namespace Kestrova::Shared::Types::Numerics;

using Kestrova::Testing::UserText;

TEST(NumericExtensions, CountLabels)
{
    const QString empty = "No items", singular = "{0} item", plural = "{0} items";
    EXPECT_EQ(NumericExtensions::CreateCountLabel(0, empty, singular, plural), "No items");
    EXPECT_EQ(NumericExtensions::CreateCountLabel(1, empty, singular, plural), "1 item");
    // Minus one takes the singular form too, and its sign comes from the locale, which may not use
    // the ASCII hyphen.
    EXPECT_EQ(NumericExtensions::CreateCountLabel(-1, empty, singular, plural), QLocale().negativeSign() + QStringLiteral("1 item"));
    EXPECT_EQ(NumericExtensions::CreateCountLabel(2, empty, singular, plural), "2 items");
}

TEST(NumericExtensions, ReadableFileSizes)
{
    for (const auto& c : Kestrova::Testing::ReadableSizeCases())
        EXPECT_EQ(NumericExtensions::ReadableFileSize(c.Bytes), UserText(c.Expected)) << c.Bytes;
    EXPECT_EQ(NumericExtensions::ReadableBytes(std::numeric_limits<uint64_t>::max()), UserText("18,446,744,073,709,551,615 B"));
    // Units step by 1024: 1025 bytes are about 1.001 KB, shown as 1. In the same way 536870912
    // bytes are half of 1024^3, and 1572864 are one and a half times 1024^2.
    EXPECT_EQ(NumericExtensions::ReadableKiloBytes(1025), UserText("1 KB"));
    EXPECT_EQ(NumericExtensions::BytesToGigaBytes(536870912), 0.5);
    EXPECT_EQ(NumericExtensions::BytesToMegaBytes(1572864), 1.5);
    // One implementation serves both classes.
    for (uint64_t bytes : {0ull, 1025ull, 1048575ull, 1073741824ull})
        EXPECT_EQ(NumericExtensions::ReadableFileSize(bytes), Kestrova::Shared::Diagnostics::ULongExtensions::ReadableFileSize(bytes));
}

TEST(NumericExtensions, TolerantComparisons)
{
    // By default the tolerance is an absolute distance, and the difference of 1 exceeds 0.01. With
    // the last argument true it is relative to the size of the values, so 0.01 allows about 1 at
    // this size.
    EXPECT_FALSE(NumericExtensions::EqualTo(100, 101, 0.01));
    EXPECT_TRUE(NumericExtensions::EqualTo(100, 101, 0.01, true));
    EXPECT_TRUE(NumericExtensions::GreaterThanOrEqualTo(0.999, 1, 0.01));
    EXPECT_FALSE(NumericExtensions::GreaterThanOrEqualTo(0.9, 1, 0.01));
    EXPECT_TRUE(NumericExtensions::LessThanOrEqualTo(1.001, 1, 0.01));
    // The tolerance widens the range at its ends: 1.001 is within 0.01 of the upper bound, 1.1 is
    // not.
    EXPECT_TRUE(NumericExtensions::IsBetween(1.001, 0.0, 1.0, 0.01));
    EXPECT_FALSE(NumericExtensions::IsBetween(1.1, 0.0, 1.0, 0.01));
    EXPECT_FALSE(NumericExtensions::IsBetween(5, 7, 3));  // bounds are not reordered
    EXPECT_TRUE(NumericExtensions::IsBetween(5u, 3u, 7u));
    // Both bounds belong to the range, so a range of a single value still contains that value.
    EXPECT_TRUE(NumericExtensions::IsBetween(2.0f, 2.0f, 2.0f));
    EXPECT_EQ(NumericExtensions::FitInRange(9, 1, 5), 5);
    EXPECT_EQ(NumericExtensions::FitInRange(-9, 1, 5), 1);
    // NaN fails every ordering test, so it needs a defined outcome: it lands on the lower bound
    // and does not pass through.
    EXPECT_EQ(NumericExtensions::FitInRange(std::nan(""), 1.0, 5.0), 1.0);
}

TEST(NumericExtensions, SnapTo)
{
    // The value is divided by the step, rounded and multiplied back: 8 / 5 = 1.6 gives 2 steps, 7
    // / 5 = 1.4 gives 1, and the tie 7.5 / 5 = 1.5 goes up to 2.
    EXPECT_EQ(NumericExtensions::SnapTo(8.0f, 5.0f), 10.0f);
    EXPECT_EQ(NumericExtensions::SnapTo(7.0f, 5.0f), 5.0f);
    EXPECT_EQ(NumericExtensions::SnapTo(7.5f, 5.0f), 10.0f);
    EXPECT_NEAR(NumericExtensions::SnapTo(0.58f, 0.05f), 0.6f, 1e-6f);
    EXPECT_EQ(NumericExtensions::SnapTo(-7.5f, 5.0f), -5.0f);  // negative values move toward zero
    // 0.99 / 0.05 is about 19.8, so 20 steps land on the upper limit of 1. The result must be a
    // valid proportion again, which 2 * 0.6 in the last case is not.
    EXPECT_NEAR(NumericExtensions::SnapTo(ProportionF(0.99f), ProportionF(0.05f)).Value(), 1.0f, 1e-6f);
    EXPECT_EQ(NumericExtensions::SnapTo(UFloat(7.5f), UFloat(5.0f)).Value(), 10.0f);
    EXPECT_ANY_THROW(NumericExtensions::SnapTo(ProportionF(0.95f), ProportionF(0.6f)));
}

TEST(NumericExtensions, DayBoundsKeepTheOffset)
{
    const QDateTime date(QDate(2020, 3, 5), QTime(10, 0), QTimeZone(10 * 3600));
    const QDateTime end = NumericExtensions::EndOfDay(date);
    EXPECT_EQ(end.date(), QDate(2020, 3, 5));
    // QTime counts in milliseconds, so this is the last moment it can express on that day; one
    // more would change the date.
    EXPECT_EQ(end.time(), QTime(23, 59, 59, 999));
    EXPECT_EQ(end.offsetFromUtc(), 10 * 3600);
    const QDateTime start = NumericExtensions::StartOfDay(date);
    EXPECT_EQ(start.time(), QTime(0, 0));
    EXPECT_EQ(start.offsetFromUtc(), 10 * 3600);
    // This date stores its offset directly and not through a QTimeZone, and the offset must
    // survive in that form as well.
    const QDateTime fixed(QDate(2020, 3, 5), QTime(10, 0), Qt::OffsetFromUTC, -3600);
    EXPECT_EQ(NumericExtensions::EndOfDay(fixed).offsetFromUtc(), -3600);
}

// Every input gives a number: past either end stays at that end.
TEST(NumericExtensions, ToIntOfAnOutOfRangeValueGivesANumberNotAFailure)
{
    const double infinity = std::numeric_limits<double>::infinity();
    // Casting a double outside the int32_t range is undefined in C++, so these inputs must be
    // handled before the cast. The first and fourth cases are the nearest whole numbers beyond
    // each end, and NaN, which belongs to neither end, gives 0.
    const struct {
        double value;
        int32_t expected;
    } cases[] = {
        {2147483648.0, std::numeric_limits<int32_t>::max()},
        {1e300, std::numeric_limits<int32_t>::max()},
        {infinity, std::numeric_limits<int32_t>::max()},
        {-2147483649.0, std::numeric_limits<int32_t>::min()},
        {-infinity, std::numeric_limits<int32_t>::min()},
        {std::nan(""), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumericExtensions::ToInt(c.value), c.expected) << c.value;
}

TEST(NumericExtensions, CheckedConversions)
{
    EXPECT_EQ(NumericExtensions::ToInt(2.9), 2);
    EXPECT_EQ(NumericExtensions::ToInt(-2.9), -2);
    // The fraction is cut off toward zero, so a value less than one past either limit still
    // converts to that limit.
    EXPECT_EQ(NumericExtensions::ToInt(2147483647.9), 2147483647);
    EXPECT_EQ(NumericExtensions::ToInt(-2147483648.9), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(NumericExtensions::ToFloat(0.1), 0.1f);
    // A negative number becomes 0; a plain cast of -5 would wrap around to 4294967291.
    EXPECT_EQ(NumericExtensions::ToUInt32OrZero(-5), 0u);
    EXPECT_EQ(NumericExtensions::ToUInt32OrZero(5), 5u);
    EXPECT_FALSE(NumericExtensions::IsFinite(std::nan("")));
    EXPECT_TRUE(NumericExtensions::IsFinite(1e308));
}

TEST(NumericExtensions, GreatestCommonDivisor)
{
    // The sign follows from the remainders and is not removed: for 4 and -6 the pairs run (4, -6),
    // (-6, 4), (4, -2), (-2, 0), giving -2. Taking the absolute value would change these results
    // and would overflow for the minimum, which is returned as it is when paired with 0.
    const struct {
        int32_t a, b, expected;
    } cases[] = {{4, -6, -2}, {-4, 6, 2}, {0, 0, 0}, {12, 0, 12}, {0, 12, 12}, {12, 18, 6},
                 {std::numeric_limits<int32_t>::min(), 0, std::numeric_limits<int32_t>::min()}};
    for (const auto& c : cases)
        EXPECT_EQ(NumericExtensions::ComputeGreatestCommonDivisor(c.a, c.b), c.expected) << c.a << ", " << c.b;
    EXPECT_ANY_THROW(NumericExtensions::ComputeGreatestCommonDivisor(std::numeric_limits<int32_t>::min(), -1));
    // The overflow can also arise later in the walk.
    EXPECT_ANY_THROW(NumericExtensions::ComputeGreatestCommonDivisor(-1, std::numeric_limits<int32_t>::min()));
}

} // namespace numeric_extensions_test
