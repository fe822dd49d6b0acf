#pragma once

#include <QString>

#include <cstdint>

namespace Kestrova::Shared::Document::Data {

// Hash parts of the records' texts: null and empty texts hash as 0.
class RecordHash
{
public:
    static std::int32_t Of(const QString& text)
    {
        if (text.isEmpty())
            return 0;
        const auto hash = qHash(text);
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(hash ^ (static_cast<std::uint64_t>(hash) >> 32)));
    }
};

} // namespace Kestrova::Shared::Document::Data
