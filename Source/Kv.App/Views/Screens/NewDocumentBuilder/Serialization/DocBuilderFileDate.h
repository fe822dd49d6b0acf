#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace Kestrova::DocumentBuilder::Serialization {

// The builds file's dates: ISO 8601 with the UTC offset and up to seven
// fractional digits, trailing zeros dropped ("2024-03-01T09:30:05.25+01:00").
class DocBuilderFileDate
{
public:
    static QString Format(const QDateTime& value);
    // None for text that is no such date; "Z" reads as +00:00.
    static std::optional<QDateTime> Parse(const QString& text);
};

} // namespace Kestrova::DocumentBuilder::Serialization
