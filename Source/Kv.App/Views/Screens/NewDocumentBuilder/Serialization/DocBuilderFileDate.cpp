/*
 * Converts the dates of the builds file to text and back, keeping the UTC offset along with the
 * local clock time. Format writes down to the millisecond. Parse checks the shape by pattern first
 * and the values afterwards, and answers none where either fails.
 */
#include "Kv.App/Views/Screens/NewDocumentBuilder/Serialization/DocBuilderFileDate.h"

#include <QRegularExpression>

#include <cstdlib>

namespace Kestrova::DocumentBuilder::Serialization {

namespace {

QString FileDatePadded(int value, int width) { return QStringLiteral("%1").arg(value, width, 10, QChar(u'0')); }

} // namespace

QString DocBuilderFileDate::Format(const QDateTime& value)
{
    const int offset = value.offsetFromUtc();
    // Pins the value to a plain offset, so the clock fields below belong to the offset written at
    // the end.
    const QDateTime local = value.toOffsetFromUtc(offset);
    const QDate date = local.date();
    const QTime time = local.time();
    QString text = FileDatePadded(date.year(), 4) + u'-' + FileDatePadded(date.month(), 2) + u'-' +
                   FileDatePadded(date.day(), 2) + u'T' + FileDatePadded(time.hour(), 2) + u':' +
                   FileDatePadded(time.minute(), 2) + u':' + FileDatePadded(time.second(), 2);
    // 250 ms becomes "250" and then "25"; 5 ms stays "005". A whole second gets no fraction at
    // all.
    if (time.msec() != 0) {
        QString fraction = FileDatePadded(time.msec(), 3);
        while (fraction.endsWith(u'0'))
            fraction.chop(1);
        text += u'.' + fraction;
    }
    // The sign is written separately, so the division works on the absolute value: -12600 seconds
    // are 210 minutes, written "-03:30".
    const int minutes = std::abs(offset) / 60;
    text += (offset < 0 ? u'-' : u'+') + FileDatePadded(minutes / 60, 2) + u':' + FileDatePadded(minutes % 60, 2);
    return text;
}

std::optional<QDateTime> DocBuilderFileDate::Parse(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral(
        R"(^(\d{4})-(\d{2})-(\d{2})T(\d{2}):(\d{2}):(\d{2})(?:\.(\d{1,7}))?(Z|([+-])(\d{2}):(\d{2}))$)"));
    const auto match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const auto number = [&](int group) { return match.capturedView(group).toInt(); };
    const QDate date(number(1), number(2), number(3));
    int msec = 0;
    if (match.hasCaptured(7)) {
        // Seven digits are ticks of 100 ns; the clock keeps milliseconds.
        const QString digits = (match.captured(7) + QStringLiteral("000")).left(3);
        msec = digits.toInt();
    }
    const QTime time(number(4), number(5), number(6), msec);
    // The pattern only counts digits; a month 13 or a 30 February is caught here.
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    int offset = 0;
    if (match.captured(8) != u"Z") {
        const int hours = number(10);
        const int minutes = number(11);
        if (hours > 14 || minutes > 59)
            return std::nullopt;
        // "-03:30" gives (180 + 30) * 60 * -1 = -12600 seconds. With "Z" the offset stays 0.
        offset = (hours * 60 + minutes) * 60 * (match.captured(9) == u"-" ? -1 : 1);
    }
    const QDateTime value(date, time, Qt::OffsetFromUTC, offset);
    if (!value.isValid())
        return std::nullopt;
    return value;
}

} // namespace Kestrova::DocumentBuilder::Serialization
