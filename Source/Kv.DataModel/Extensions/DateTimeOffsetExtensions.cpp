/*
 * Takes the date in the value's own offset, without converting to local time first.
 */
#include "Kv.DataModel/Extensions/DateTimeOffsetExtensions.h"

#include <QLocale>

namespace Kestrova {

QString DateTimeOffsetExtensions::GetShortDateString(const QDateTime& value)
{
    return QLocale().toString(value.date(), QLocale::ShortFormat);
}

} // namespace Kestrova
