/*
 * Stores named texts in a vector and finds them by linear scan, which keeps the order of insertion
 * for output. Entries come in through Add, from the constructor as well, so names stay unique and
 * non-null.
 */
#include "Kv.Shared.Diagnostics/Logging/LogProperties.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"

#include <algorithm>

namespace Kestrova::Shared::Diagnostics::Logging {

LogProperties::LogProperties(std::initializer_list<Entry> entries)
{
    for (const auto& [name, value] : entries)
        Add(name, value);
}

void LogProperties::Add(const QString& name, const QString& value)
{
    if (name.isNull())
        throw ArgumentNullException(QStringLiteral("name"));
    if (Contains(name))
        throw ArgumentException(QStringLiteral("An item with the same key has already been added. Key: %1").arg(name),
                                QStringLiteral("name"));
    _entries.emplace_back(name, value);
}

bool LogProperties::Contains(const QString& name) const
{
    return std::any_of(_entries.begin(), _entries.end(), [&](const Entry& entry) { return entry.first == name; });
}

QString LogProperties::Value(const QString& name) const
{
    // A null result means either a missing name or a stored null value; Contains tells the two
    // apart.
    const auto it = std::find_if(_entries.begin(), _entries.end(), [&](const Entry& entry) { return entry.first == name; });
    return it == _entries.end() ? QString() : it->second;
}

} // namespace Kestrova::Shared::Diagnostics::Logging
