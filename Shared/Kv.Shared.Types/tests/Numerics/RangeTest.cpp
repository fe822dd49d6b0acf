/*
 * Checks Range over int, double and QDateTime through its public calls. Each test builds a small
 * range and asks where values lie, what FitIn returns for them or what a merge gives.
 */
#include "Kv.Shared.Types/Numerics/Range.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QTimeZone>

#include <cmath>

namespace range_test {

using Kestrova::Shared::Types::Numerics::Range;

TEST(Range, BoundsInEitherOrder)
{
    const Range<int> range(5, 1);
    EXPECT_EQ(range.Min(), 1);
    EXPECT_EQ(range.Max(), 5);
    // IsBetween counts the bounds in and IsWithin leaves them out, so 1 passes the first test and
    // fails the second.
    EXPECT_TRUE(range.IsBetween(1));
    EXPECT_FALSE(range.IsWithin(1));
    EXPECT_TRUE(range.IsWithin(3));
    EXPECT_TRUE(range.IsBelow(0));
    EXPECT_TRUE(range.IsOver(6));
    EXPECT_EQ(range.FitIn(7), 5);
    EXPECT_EQ(range.FitIn(-7), 1);
    EXPECT_EQ(range.FitIn(4), 4);
}

TEST(Range, MergeIsTheHull)
{
    const Range<int> range(1, 5);
    EXPECT_EQ(range.MergeWith(Range<int>(3, 9)), Range<int>(1, 9));
    // 1 to 5 and 7 to 9 do not touch, yet the result also covers the gap at 6.
    EXPECT_EQ(range.MergeWith(Range<int>(7, 9)), Range<int>(1, 9));
    EXPECT_EQ(Range<int>(7, 9).MergeWith(range), Range<int>(1, 9));
}

TEST(Range, NotANumberLiesBelowFloatRanges)
{
    const Range<double> range(0.5, 2.5);
    // NaN compares false with every number, so a plain less-than test against Min would not report
    // it as below.
    EXPECT_TRUE(range.IsBelow(std::nan("")));
    EXPECT_FALSE(range.IsBetween(std::nan("")));
    EXPECT_EQ(range.FitIn(std::nan("")), 0.5);
    EXPECT_EQ(range.ToString(),
              QStringLiteral("[0") + QLocale().decimalPoint() + QStringLiteral("5; 2") + QLocale().decimalPoint() + QStringLiteral("5]"));
}

TEST(Range, PointsInTime)
{
    const QTimeZone plusTen(10 * 3600);
    const QDateTime early(QDate(2020, 3, 5), QTime(10, 0), plusTen);
    const QDateTime late = early.addDays(2);
    const Range<QDateTime> range(late, early);
    EXPECT_EQ(range.Min(), early);
    EXPECT_TRUE(range.IsWithin(early.addDays(1)));
    EXPECT_EQ(range.FitIn(late.addDays(1)), late);
}

} // namespace range_test
