/*
 * Formats with the default QLocale and drops the time; an invalid date-time gives an empty string.
 */
#include "Kv.DataModel/Extensions/DateTimeExtensions.h"

#include <QLocale>

namespace Kestrova {

QString DateTimeExtensions::GetShortDateString(const QDateTime& value)
{
    return QLocale().toString(value.date(), QLocale::ShortFormat);
}

} // namespace Kestrova
