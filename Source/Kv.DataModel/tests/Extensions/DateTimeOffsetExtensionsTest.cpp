/*
 * Checks that the short date string follows the default locale, which the test switches and then
 * restores.
 */
#include "Kv.DataModel/Extensions/DateTimeOffsetExtensions.h"

#include <gtest/gtest.h>

#include <QLocale>

namespace Kestrova {
namespace date_time_offset_extensions_test {

namespace {

TEST(DateTimeOffsetExtensionsTest, ShortDateFollowsTheLocale)
{
    const QLocale saved;
    // 37800 seconds is an offset of +10:30, so this is 13:29 UTC, still January 31.
    const QDateTime value(QDate(2024, 1, 31), QTime(23, 59), Qt::OffsetFromUTC, 37800);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(DateTimeOffsetExtensions::GetShortDateString(value), QStringLiteral("1/31/24"));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(DateTimeOffsetExtensions::GetShortDateString(value), QStringLiteral("31.01.24"));
    QLocale::setDefault(saved);
}

} // namespace

} // namespace date_time_offset_extensions_test
} // namespace Kestrova
