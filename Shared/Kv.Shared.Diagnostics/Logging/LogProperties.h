#pragma once

#include <QString>

#include <initializer_list>
#include <utility>
#include <vector>

namespace Kestrova::Shared::Diagnostics::Logging {

// The named values of a log entry: unique names (exact comparison), kept in
// the order they were added. A null value is an absent one.
class LogProperties
{
public:
    using Entry = std::pair<QString, QString>;

    LogProperties() = default;
    LogProperties(std::initializer_list<Entry> entries);

    // Throws ArgumentNullException for a null name, ArgumentException for a
    // name already present.
    void Add(const QString& name, const QString& value);
    bool Contains(const QString& name) const;
    // The value of name, or a null text when there is none.
    QString Value(const QString& name) const;

    qsizetype Count() const { return static_cast<qsizetype>(_entries.size()); }
    bool IsEmpty() const { return _entries.empty(); }
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }

    bool operator==(const LogProperties&) const = default;

private:
    std::vector<Entry> _entries;
};

} // namespace Kestrova::Shared::Diagnostics::Logging
