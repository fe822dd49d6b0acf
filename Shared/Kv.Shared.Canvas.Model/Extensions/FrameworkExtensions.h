#pragma once

#include "Kv.Shared.Types/Numerics/Range.h"

#include <QString>
#include <QVersionNumber>

#include <cstdint>
#include <ranges>

namespace Kestrova::Shared::Canvas::Model::Extensions {

class FrameworkExtensions
{
public:
    // Every value from the range's Min to its Max, both included, on demand.
    static auto Enumerate(const Types::Numerics::Range<uint32_t>& range)
    {
        return std::views::iota(uint64_t{range.Min()}, uint64_t{range.Max()} + 1) |
               std::views::transform([](uint64_t value) { return static_cast<uint32_t>(value); });
    }
    // "6.48.2.1", "6.48.2" or "6.48", as far as the version has parts.
    static QString ToReadableString(const QVersionNumber& version);
};

} // namespace Kestrova::Shared::Canvas::Model::Extensions
