#pragma once

#include <QDateTime>
#include <QString>

namespace Kestrova {

// Extensions of a date-time with offset; the app keeps its relative-time
// phrases in DateTimeExtensions.
class DateTimeOffsetExtensions
{
public:
    // The date part in the current locale's short date format.
    static QString GetShortDateString(const QDateTime& value);
};

} // namespace Kestrova
