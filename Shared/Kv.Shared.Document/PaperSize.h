#pragma once

#include "Kv.Shared.Document/Enums.h"

#include "Kv.Shared.Types/Geometry/Dimensions.h"
#include "Kv.Shared.Types/Numerics/UDouble.h"

#include <cstdint>
#include <functional>

namespace Kestrova::Shared::Document {

// A page's dimensions in PostScript points, classified as a standard sheet.
class PaperSize
{
public:
    PaperSize() = default;
    explicit PaperSize(Types::Geometry::Dimensions dimensions);
    PaperSize(Types::Numerics::UDouble width, Types::Numerics::UDouble height);

    // The named sizes in order, or Custom; exact and orientation-free.
    static PageType DeterminePageType(Types::Numerics::UDouble width, Types::Numerics::UDouble height);
    static bool DetermineSizeMatch(Types::Numerics::UDouble width1, Types::Numerics::UDouble height1,
                                   Types::Numerics::UDouble width2, Types::Numerics::UDouble height2);

    static PaperSize Empty() { return {}; }

    const Types::Geometry::Dimensions& Dimensions() const { return _dimensions; }
    PageType Type() const { return _type; }

    friend bool operator==(const PaperSize& a, const PaperSize& b)
    {
        return a._dimensions == b._dimensions && a._type == b._type;
    }
    std::int32_t GetHashCode() const;

private:
    Types::Geometry::Dimensions _dimensions;
    PageType _type = PageType::Custom;
};

} // namespace Kestrova::Shared::Document

template <>
struct std::hash<Kestrova::Shared::Document::PaperSize>
{
    std::size_t operator()(const Kestrova::Shared::Document::PaperSize& size) const noexcept
    {
        return static_cast<std::size_t>(static_cast<std::uint32_t>(size.GetHashCode()));
    }
};
