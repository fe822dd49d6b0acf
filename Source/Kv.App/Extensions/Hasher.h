#pragma once

#include <QString>

#include <cstdint>

namespace Kestrova {

class Hasher
{
public:
    // hash * 65599 + c over the UTF-16 code units, wrapping; 0 for "".
    static std::int64_t Hash(const QString& text);
};

} // namespace Kestrova
