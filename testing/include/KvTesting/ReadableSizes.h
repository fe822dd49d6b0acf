#pragma once

#include <QLocale>
#include <QString>

#include <cstdint>
#include <span>

namespace Kestrova::Testing {

// English-form number text ("1,024.5 KB") in the user's separators.
inline QString UserText(const char* english)
{
    const QLocale user;
    QString out;
    for (const char* c = english; *c; ++c) {
        if (*c == ',')
            out += user.groupSeparator();
        else if (*c == '.')
            out += user.decimalPoint();
        else
            out += QChar::fromLatin1(*c);
    }
    return out;
}

struct ReadableSizeCase
{
    uint64_t Bytes;
    const char* Expected;   // English form, see UserText
};

// Readable file sizes: the unit is chosen before rounding, units are powers
// of two, at most two decimals.
inline std::span<const ReadableSizeCase> ReadableSizeCases()
{
    static constexpr ReadableSizeCase cases[] = {
        {0, "0 B"},
        {1023, "1,023 B"},
        {1024, "1 KB"},
        {1025, "1 KB"},
        {1536, "1.5 KB"},
        {1152, "1.13 KB"},   // 1.125: the half goes away from zero
        {1048575, "1,024 KB"},
        {1048576, "1 MB"},
        {1073741823, "1,024 MB"},
        {1073741824, "1 GB"},
        {1099511627776ull, "1,024 GB"},
    };
    return cases;
}

} // namespace Kestrova::Testing
