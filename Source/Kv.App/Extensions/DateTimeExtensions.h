#pragma once

#include <QDateTime>
#include <QString>

namespace Kestrova {

// Short localized phrases for a point in time relative to now ("5 minutes
// ago", "Last Tuesday", "2 months ago").
class DateTimeExtensions
{
public:
    static constexpr double Second = 1;
    static constexpr double Minute = 60;
    static constexpr double Hour = 3600;
    static constexpr double Day = 86400;
    static constexpr double Week = 604800;
    static constexpr double Month = 2635200;
    static constexpr double Year = 31536000;

    enum class TimeDatePrecision { Minute = 0, Seconds = 1 };

    // given's wall clock is read as local time when isInLocalTime; else given
    // is moved into the local zone (a local value stays as it is).
    // A cut-over of 0 or less is off.
    static QString GetRelativeTimeText(const QDateTime& given, TimeDatePrecision precision,
                                       double lowEndCutoverInSeconds, const QString& resultForLowEndCutover,
                                       double topEndCutoverInSeconds, const QString& resultForTopEndCutover,
                                       const QString& resultForFutureDates, bool isInLocalTime);
    // The same against a given current local time.
    static QString GetRelativeTimeText(const QDateTime& given, TimeDatePrecision precision,
                                       double lowEndCutoverInSeconds, const QString& resultForLowEndCutover,
                                       double topEndCutoverInSeconds, const QString& resultForTopEndCutover,
                                       const QString& resultForFutureDates, bool isInLocalTime, const QDateTime& now);

    static bool IsFutureDateTime(const QDateTime& dateTime);
    // singleKey for 1, pluralKey otherwise, with "{0}" replaced by units;
    // both are phrases already. Throws ArgumentException below 1.
    static QString GetPluralTimeUnits(int units, const QString& pluralKey, const QString& singleKey);
    // Throws ArgumentException outside 1 to 12.
    static QString GetPluralMonth(int month);
    // Any other value gives the Sunday phrase.
    static QString GetOnDayOfWeek(Qt::DayOfWeek dow);
    static QString GetLastDayOfWeek(Qt::DayOfWeek dow);
};

} // namespace Kestrova
