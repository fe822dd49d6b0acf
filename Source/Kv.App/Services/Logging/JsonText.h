#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <iterator>

namespace Kestrova::Services::Logging {

// Compact JSON written straight into bytes, for the events a log write
// encodes on the caller's thread: a document tree per event cost more than
// the rest of the write. Strings are escaped as the JSON library does with
// UTF-8 kept as it is, so the bytes are the same.
class JsonText
{
public:
    // text as a quoted JSON string.
    static void AppendString(QByteArray& out, const QString& text);
    // A UTC time as a quoted ISO 8601 text with milliseconds, as the date
    // type writes it ("2026-12-30T02:46:38.123Z").
    static void AppendUtcTime(QByteArray& out, const QDateTime& time);
    // "key": with its comma when the object already has a member.
    static void AppendKey(QByteArray& out, const char* key, bool& first);
    static void AppendKey(QByteArray& out, const QString& key, bool& first);
    // An object of text values (pairs of name and value); a name given
    // twice keeps its first place and its last value.
    template <typename Entries>
    static void AppendTable(QByteArray& out, const Entries& entries)
    {
        out += '{';
        bool first = true;
        for (auto it = entries.begin(); it != entries.end(); ++it) {
            bool seen = false;
            for (auto before = entries.begin(); before != it && !seen; ++before)
                seen = before->first == it->first;
            if (seen)
                continue;
            const QString* value = &it->second;
            for (auto after = std::next(it); after != entries.end(); ++after) {
                if (after->first == it->first)
                    value = &after->second;
            }
            AppendKey(out, it->first, first);
            AppendString(out, *value);
        }
        out += '}';
    }
};

} // namespace Kestrova::Services::Logging
