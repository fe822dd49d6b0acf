/*
 * Checks the English phrases for the distance between a time and a fixed "now", along with the
 * helpers that supply plurals, months and weekdays. Most cases go through Ago, which turns a
 * number of seconds into a time before "now" and passes on the limits and replacement texts.
 * Passing "now" in keeps the weekday phrases independent of the day the tests run.
 */
#include "Kv.App/Extensions/DateTimeExtensions.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"

#include "AppStrings.h"

#include <gtest/gtest.h>

namespace Kestrova {
namespace date_time_extensions_test {

namespace {

using Precision = DateTimeExtensions::TimeDatePrecision;

class DateTimeExtensionsTest : public ::testing::Test
{
protected:
    // The expected phrases are the app's English texts, so these are put in place before each
    // test.
    void SetUp() override { Kestrova::Testing::UseAppStrings(); }

    // A Wednesday noon, local time.
    const QDateTime now = QDateTime(QDate(2024, 3, 13), QTime(12, 0), Qt::LocalTime);

    // Positive seconds lie in the past and negative ones in the future. The defaults of -1 leave
    // the low and top limits out of play.
    QString Ago(double seconds, Precision precision = Precision::Minute, double low = -1, double top = -1,
                const QString& future = {}) const
    {
        // Counting in milliseconds keeps fractions: 0.4 s becomes 400 ms. A clock change inside
        // the span can shift the local hour by one, but starting from noon the weekday stays the
        // same.
        const QDateTime given = now.addMSecs(static_cast<qint64>(-seconds * 1000));
        return DateTimeExtensions::GetRelativeTimeText(given, precision, low, QStringLiteral("low"), top,
                                                       QStringLiteral("top"), future, true, now);
    }
};

TEST_F(DateTimeExtensionsTest, PhrasesByDistance)
{
    struct Case
    {
        double seconds;
        Precision precision;
        const char* expected;
    };
    // The values sit on both sides of each change of phrase. Minutes and hours are cut, not
    // rounded: 3599 s is still 59 minutes and 86399 s still 23 hours. Four days before the
    // Wednesday is "On Saturday", five days is "Last Friday". A month begins at 28 days (2419200
    // s), and 365 days is still 12 months until one more second makes it over a year.
    const Case cases[] = {
        {59, Precision::Minute, "Just now"},
        {59, Precision::Seconds, "59 seconds ago"},
        {1, Precision::Seconds, "1 second ago"},
        {0.4, Precision::Seconds, "Just now"},
        {0, Precision::Seconds, "Just now"},
        {60, Precision::Minute, "About a minute ago"},
        {119, Precision::Seconds, "About a minute ago"},
        {120, Precision::Minute, "2 minutes ago"},
        {3599, Precision::Minute, "59 minutes ago"},
        // The hour rows come first: from 3600 s on it is an hour.
        {7199, Precision::Minute, "About an hour ago"},
        {3600, Precision::Minute, "About an hour ago"},
        {7200, Precision::Minute, "2 hours ago"},
        {86399, Precision::Minute, "23 hours ago"},
        {86400, Precision::Minute, "On Tuesday"},
        {4 * 86400, Precision::Minute, "On Saturday"},
        {5 * 86400, Precision::Minute, "Last Friday"},
        {6 * 86400, Precision::Minute, "Last Thursday"},
        {8 * 86400, Precision::Minute, "About a week ago"},
        {14 * 86400, Precision::Minute, "2 weeks ago"},
        {2419200, Precision::Minute, "About a month ago"},
        {3952800, Precision::Minute, "About a month ago"},
        {3952801, Precision::Minute, "2 months ago"},
        {200 * 86400, Precision::Minute, "7 months ago"},
        {31536000, Precision::Minute, "12 months ago"},
        {31536001, Precision::Minute, "Over a year ago"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Ago(c.seconds, c.precision), QString::fromLatin1(c.expected)) << c.seconds;
}

TEST_F(DateTimeExtensionsTest, CutOversAndTheFuture)
{
    // Below the low limit its text replaces the phrase at either precision: 30 is under 60, while
    // 90 is past it and gets the normal phrase. The top limit works the other way, so 7200 against
    // 3600 gives the top text.
    EXPECT_EQ(Ago(30, Precision::Seconds, 60), QStringLiteral("low"));
    EXPECT_EQ(Ago(30, Precision::Minute, 60), QStringLiteral("low"));
    EXPECT_EQ(Ago(90, Precision::Minute, 60), QStringLiteral("About a minute ago"));
    EXPECT_EQ(Ago(7200, Precision::Minute, -1, 3600), QStringLiteral("top"));
    // A future time without a text of its own reads as "2 seconds ago", however far ahead it is
    // here. A text of blanks counts as none.
    EXPECT_EQ(Ago(-10), QStringLiteral("2 seconds ago"));
    EXPECT_EQ(Ago(-10, Precision::Minute, -1, -1, QStringLiteral("  ")), QStringLiteral("2 seconds ago"));
    EXPECT_EQ(Ago(-10, Precision::Minute, -1, -1, QStringLiteral("Soon")), QStringLiteral("Soon"));
}

TEST_F(DateTimeExtensionsTest, AValueNotYetLocalIsMovedIntoTheLocalZoneOnce)
{
    // Ten minutes ago, written in three ways; an hour's offset would show
    // if any were moved by its offset twice.
    const QDateTime given = now.addSecs(-600);
    const QDateTime written[] = {given.toUTC(), given.toOffsetFromUtc(3600), given.toOffsetFromUtc(-5 * 3600), given};
    for (const QDateTime& value : written)
        EXPECT_EQ(DateTimeExtensions::GetRelativeTimeText(value, Precision::Minute, -1, {}, -1, {}, {}, false, now),
                  QStringLiteral("10 minutes ago"))
            << value.toString(Qt::ISODate).toStdString();
}

TEST_F(DateTimeExtensionsTest, HelpersRefuseValuesOutOfRange)
{
    try {
        DateTimeExtensions::GetPluralTimeUnits(0, QStringLiteral("{0} x"), QStringLiteral("{0} y"));
        FAIL();
    } catch (const Shared::Diagnostics::ArgumentException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Invalid Number of Time Units"));
    }
    // A count of one picks the second template, larger counts the first. Each {0} is filled in,
    // and 1234 gets no thousands separator.
    EXPECT_EQ(DateTimeExtensions::GetPluralTimeUnits(1, QStringLiteral("{0} xs"), QStringLiteral("{0} x")),
              QStringLiteral("1 x"));
    EXPECT_EQ(DateTimeExtensions::GetPluralTimeUnits(1234, QStringLiteral("{0} xs {0}"), QStringLiteral("{0} x")),
              QStringLiteral("1234 xs 1234"));
    for (int month : {0, 13}) {
        try {
            DateTimeExtensions::GetPluralMonth(month);
            FAIL() << month;
        } catch (const Shared::Diagnostics::ArgumentException& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Invalid Number of Months"));
        }
    }
    // A number that is no weekday falls back to Sunday instead of throwing, unlike the month
    // helper above.
    EXPECT_EQ(DateTimeExtensions::GetOnDayOfWeek(static_cast<Qt::DayOfWeek>(9)), QStringLiteral("On Sunday"));
    EXPECT_EQ(DateTimeExtensions::GetLastDayOfWeek(Qt::Sunday), QStringLiteral("Last Sunday"));
    EXPECT_EQ(DateTimeExtensions::GetLastDayOfWeek(Qt::Monday), QStringLiteral("Last Monday"));
    // These two compare with the real clock, so the margins of five seconds and one hour keep the
    // result independent of the test's speed.
    EXPECT_FALSE(DateTimeExtensions::IsFutureDateTime(QDateTime::currentDateTime().addSecs(-5)));
    EXPECT_TRUE(DateTimeExtensions::IsFutureDateTime(QDateTime::currentDateTime().addSecs(3600)));
}

} // namespace

} // namespace date_time_extensions_test
} // namespace Kestrova
