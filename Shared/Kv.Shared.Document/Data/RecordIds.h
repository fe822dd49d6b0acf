#pragma once

#include <QDateTime>
#include <QString>

namespace Kestrova::Shared::Document::Data {

// Ids and creation times of new records.
class RecordIds
{
public:
    // A new GUID: 36 characters, hyphenated, lower case.
    static QString NewId();
    // A new GUID as 32 lower-case hexadecimal digits (appearance images).
    static QString NewCompactId();
    // The local time now, carrying its offset from UTC.
    static QDateTime Now();
};

} // namespace Kestrova::Shared::Document::Data
