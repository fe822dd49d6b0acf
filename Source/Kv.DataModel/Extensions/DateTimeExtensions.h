#pragma once

#include <QDateTime>
#include <QString>

namespace Kestrova {

class DateTimeExtensions
{
public:
    // The date part in the current locale's short date format.
    static QString GetShortDateString(const QDateTime& value);
};

} // namespace Kestrova
