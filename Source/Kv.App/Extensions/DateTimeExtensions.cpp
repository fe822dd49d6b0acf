/*
 * Puts the age of a moment into a localized phrase, from just now to over a year ago.
 * GetRelativeTimeText brings the moment into local time, measures its distance to now in seconds
 * and walks down a ladder of thresholds, where the first match wins. Each step relies on the
 * larger ages having returned already, so the order of the tests is part of the logic. The helpers
 * below supply the counted phrases and the weekday names.
 */
#include "Kv.App/Extensions/DateTimeExtensions.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/NumberFormatter.h"
#include "Kv.Shared.Services/Localization/Localizer.h"

#include <cmath>
#include <cstdint>

namespace Kestrova {

using Shared::Services::Localization::Localizer;

namespace {

QString Phrase(const char16_t* key)
{
    return Localizer::LocalizeByKeyOrDefault(QString::fromUtf16(key));
}

QString DayPhrase(Qt::DayOfWeek dow, const char16_t* const (&keys)[7])
{
    // Qt counts Monday 1 to Sunday 7; the keys start with Sunday.
    const int day = static_cast<int>(dow);
    // Sunday, 7 in Qt, takes the first key, and so does 0, which Qt reports for an invalid date.
    return Phrase(day >= 1 && day <= 6 ? keys[day] : keys[0]);
}

int Whole(double value)
{
    return static_cast<int>(std::trunc(value));
}

} // namespace

QString DateTimeExtensions::GetRelativeTimeText(const QDateTime& given, TimeDatePrecision precision,
                                                double lowEndCutoverInSeconds, const QString& resultForLowEndCutover,
                                                double topEndCutoverInSeconds, const QString& resultForTopEndCutover,
                                                const QString& resultForFutureDates, bool isInLocalTime)
{
    // Reads the clock once and passes it on, so one call measures against a single moment.
    return GetRelativeTimeText(given, precision, lowEndCutoverInSeconds, resultForLowEndCutover,
                               topEndCutoverInSeconds, resultForTopEndCutover, resultForFutureDates, isInLocalTime,
                               QDateTime::currentDateTime());
}

QString DateTimeExtensions::GetRelativeTimeText(const QDateTime& given, TimeDatePrecision precision,
                                                double lowEndCutoverInSeconds, const QString& resultForLowEndCutover,
                                                double topEndCutoverInSeconds, const QString& resultForTopEndCutover,
                                                const QString& resultForFutureDates, bool isInLocalTime,
                                                const QDateTime& now)
{
    // Not yet local: a value that knows its zone or offset is moved into
    // the local zone; one that is local already stays as it is.
    const QDateTime local = isInLocalTime ? QDateTime(given.date(), given.time(), Qt::LocalTime) : given.toLocalTime();
    // Hundredths, halves to even (the default rounding mode).
    const double seconds = std::nearbyint(static_cast<double>(local.msecsTo(now)) / 10.0) / 100.0;

    // A future moment has negative seconds, so an active low cut-over catches it here, before the
    // branch for future dates.
    if (lowEndCutoverInSeconds > 0 && seconds <= lowEndCutoverInSeconds)
        return resultForLowEndCutover;
    if (topEndCutoverInSeconds > 0 && seconds >= topEndCutoverInSeconds)
        return resultForTopEndCutover;
    if (now < local) {
        if (!resultForFutureDates.trimmed().isEmpty())
            return resultForFutureDates;
        // Without a text for future dates, the phrase for two seconds is used.
        return GetPluralTimeUnits(2, Phrase(u"SecondsAgo"), Phrase(u"OneSecondAgo"));
    }

    if (seconds > Year)
        return Phrase(u"OverAYearAgo");
    // Adding half a month rounds to the nearest one: 60 days are 5184000 seconds, or 1.97 months,
    // plus 0.5 gives 2. The result runs from 2 at this threshold to 12 at a full year, within what
    // GetPluralMonth accepts.
    if (seconds > 1.5 * Month)
        return GetPluralMonth(Whole((seconds + Month / 2) / Month));
    // Covers 24.5 days up to 45.75 days, where the counted months begin.
    if (seconds >= 3.5 * Week)
        return Phrase(u"AboutAMonthAgo");
    if (seconds >= Week) {
        // Cut off, not rounded: 10 days are 1 week and 20 days are 2. The month test above keeps
        // the count at 3 or less.
        const int weeks = Whole(seconds / Week);
        if (weeks <= 1)
            return Phrase(u"AboutAWeekAgo");
        return Localizer::LocalizeByKeyOrDefaultRaw(QStringLiteral("NWeeksAgo"), weeks);
    }
    // Taken from the local date, so the conversion of zones above decides which weekday is named.
    const auto dow = static_cast<Qt::DayOfWeek>(local.date().dayOfWeek());
    // From five days up to a week the "last" phrase is used, from one day up to five the "on"
    // phrase.
    if (seconds >= 5 * Day)
        return GetLastDayOfWeek(dow);
    if (seconds >= Day)
        return GetOnDayOfWeek(dow);
    // The count runs from 2 to 23 here; a single hour has its own phrase below.
    if (seconds >= 2 * Hour)
        return GetPluralTimeUnits(Whole(seconds / Hour), Phrase(u"HoursAgo"), Phrase(u"OneHourAgo"));
    if (seconds >= Hour)
        return Phrase(u"AboutAnHourAgo");
    if (seconds >= 2 * Minute)
        return GetPluralTimeUnits(Whole(seconds / Minute), Phrase(u"MinutesAgo"), Phrase(u"OneMinuteAgo"));
    if (seconds >= Minute)
        return Phrase(u"AboutAMinuteAgo");
    // The check for a whole second also keeps 0 away from GetPluralTimeUnits, which would throw:
    // 0.6 seconds falls through to the last phrase, 1.5 counts as 1.
    if (precision == TimeDatePrecision::Seconds && Whole(seconds) >= 1)
        return GetPluralTimeUnits(Whole(seconds), Phrase(u"SecondsAgo"), Phrase(u"OneSecondAgo"));
    return Phrase(u"JustNow");
}

bool DateTimeExtensions::IsFutureDateTime(const QDateTime& dateTime)
{
    // Compares instants, so the zone of the argument does not matter; the present moment itself is
    // not future.
    return QDateTime::currentDateTime() < dateTime;
}

QString DateTimeExtensions::GetPluralTimeUnits(int units, const QString& pluralKey, const QString& singleKey)
{
    if (units < 1)
        throw Shared::Diagnostics::ArgumentException(QStringLiteral("Invalid Number of Time Units"));
    const QString number = Shared::Diagnostics::NumberFormatter::Format(static_cast<std::int64_t>(units), u"D");
    // Works on a copy, as replace changes the string in place and the phrases belong to the
    // caller.
    return QString(units == 1 ? singleKey : pluralKey).replace(QStringLiteral("{0}"), number);
}

QString DateTimeExtensions::GetPluralMonth(int month)
{
    if (month < 1 || month > 12)
        throw Shared::Diagnostics::ArgumentException(QStringLiteral("Invalid Number of Months"));
    return Localizer::LocalizeByKeyOrDefaultRaw(QStringLiteral("NMonthsAgo"), month);
}

QString DateTimeExtensions::GetOnDayOfWeek(Qt::DayOfWeek dow)
{
    // Sunday has to stay first, followed by Monday to Saturday, because DayPhrase uses Qt's day
    // number as the index.
    static const char16_t* const keys[7] = {u"OnSunday", u"OnMonday", u"OnTuesday", u"OnWednesday",
                                            u"OnThursday", u"OnFriday", u"OnSaturday"};
    return DayPhrase(dow, keys);
}

QString DateTimeExtensions::GetLastDayOfWeek(Qt::DayOfWeek dow)
{
    static const char16_t* const keys[7] = {u"LastSunday", u"LastMonday", u"LastTuesday", u"LastWednesday",
                                            u"LastThursday", u"LastFriday", u"LastSaturday"};
    return DayPhrase(dow, keys);
}

} // namespace Kestrova
