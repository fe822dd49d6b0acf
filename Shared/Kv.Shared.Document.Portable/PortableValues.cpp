/*
 * Turns raw dictionary values into Qt dates and web addresses, answering none where a value does
 * not hold up. Neither conversion changes the dictionary.
 */
#include "Kv.Shared.Document.Portable/PortableValues.h"

#include "pc_dictionary.h"

#include <QRegularExpression>
#include <QUrl>

#include <cstdlib>

namespace Kestrova::Shared::Document::Portable {

namespace {

constexpr int kMaxOffsetMinutes = 14 * 60;

} // namespace

std::optional<QDateTime> ToDateTime(const std::optional<pc_date>& date)
{
    // An offset of exactly 840 minutes passes, 841 does not, in either direction.
    if (!date || std::abs(date->offset_minutes) > kMaxOffsetMinutes)
        return std::nullopt;
    const QDate day(date->year, date->month, date->day);
    const QTime time(date->hour, date->minute, date->second);
    if (!day.isValid() || !time.isValid())
        return std::nullopt;
    // Qt takes the offset in seconds: 90 minutes become 5400, and the sign is kept.
    return QDateTime(day, time, Qt::OffsetFromUTC, date->offset_minutes * 60);
}

std::optional<QString> WebAddressOf(const pc_dictionary& dict, std::string_view key)
{
    const std::optional<std::string> bytes = dict.get_string(key);
    if (!bytes)
        return std::nullopt;
    QString text = QString::fromUtf8(bytes->data(), static_cast<qsizetype>(bytes->size()));
    if (!text.startsWith(QLatin1String("http://")) && !text.startsWith(QLatin1String("https://"))) {
        static const QRegularExpression otherScheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:(?![0-9])"));
        if (otherScheme.match(text).hasMatch())
            return std::nullopt;
        text.prepend(QLatin1String("http://"));
    }
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.isRelative() || url.host().isEmpty())
        return std::nullopt;
    return url.toString();
}

} // namespace Kestrova::Shared::Document::Portable
