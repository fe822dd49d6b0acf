/*
 * Classifies a width and height in points by scanning a table of standard sheets, and derives
 * ratios, unit conversions and a hash from the stored extents. The constructors end in the one
 * taking Dimensions, which runs the scan once, so the type is settled before an object can be
 * read.
 */
#include "Kv.Shared.Document/PaperSize.h"

#include "Kv.Shared.Types/Numerics/FloatHash.h"
#include "Kv.Shared.Types/Numerics/Length.h"

#include <array>

namespace Kestrova::Shared::Document {

using Types::Numerics::UDouble;

namespace {

struct NamedSize
{
    double width;
    double height;
    PageType type;
};

// Each row is portrait, and no two rows match the same sheet in either orientation, so row order
// does not affect the result. The numbers repeat the width and height constants in the header:
// change both together, or a factory such as A4() would come out as Custom.
constexpr std::array<NamedSize, 14> NamedSizes{{
    {2384, 3370, PageType::A0},
    {1684, 2384, PageType::A1},
    {1191, 1684, PageType::A2},
    {842, 1191, PageType::A3},
    {595, 842, PageType::A4},
    {420, 595, PageType::A5},
    {2835, 4008, PageType::B0},
    {2004, 2835, PageType::B1},
    {1417, 2004, PageType::B2},
    {1001, 1417, PageType::B3},
    {709, 1001, PageType::B4},
    {499, 709, PageType::B5},
    {612, 1008, PageType::USLegal},
    {612, 792, PageType::USLetter},
}};

} // namespace

PaperSize::PaperSize(Types::Geometry::Dimensions dimensions)
    : _dimensions(dimensions), _type(DeterminePageType(UDouble(dimensions.Width()), UDouble(dimensions.Height())))
{
}

PaperSize::PaperSize(UDouble width, UDouble height) : PaperSize(Types::Geometry::Dimensions(width, height)) {}

PageType PaperSize::DeterminePageType(UDouble width, UDouble height)
{
    for (const auto& named : NamedSizes) {
        if (DetermineSizeMatch(width, height, UDouble(named.width), UDouble(named.height)))
            return named.type;
    }
    return PageType::Custom;
}

// There is no tolerance: 842 × 595 matches A4 through the swapped comparison, but 595.3 × 842
// matches nothing and ends as Custom.
bool PaperSize::DetermineSizeMatch(UDouble width1, UDouble height1, UDouble width2, UDouble height2)
{
    const double w1 = width1, h1 = height1, w2 = width2, h2 = height2;
    return (w1 == w2 && h1 == h2) || (w1 == h2 && h1 == w2);
}

// Goes through the constructor, so the type is determined again; it stays the same because
// matching ignores orientation.
PaperSize PaperSize::WithSwappedWidthAndHeight() const
{
    return PaperSize(UDouble(_dimensions.Height()), UDouble(_dimensions.Width()));
}

double PaperSize::WidthOverHeightRatio() const
{
    return static_cast<double>(_dimensions.Width()) / static_cast<double>(_dimensions.Height());
}

double PaperSize::HeightOverWidthRatio() const
{
    return static_cast<double>(_dimensions.Height()) / static_cast<double>(_dimensions.Width());
}

// The result is no longer in points, so it must not be fed back into a PaperSize: 612 points
// become 8.5 in inches, which matches no named sheet.
Types::Geometry::Dimensions PaperSize::As(Types::Numerics::LengthUnit unit) const
{
    using Types::Numerics::Length;
    const double width = Length::FromPostScriptPoints(_dimensions.Width()).As(unit);
    const double height = Length::FromPostScriptPoints(_dimensions.Height()).As(unit);
    return Types::Geometry::Dimensions(UDouble(width), UDouble(height));
}

std::int32_t PaperSize::GetHashCode() const
{
    return Types::Numerics::CombineHash(Types::Numerics::HashOf(_dimensions.Width()),
                                        Types::Numerics::HashOf(_dimensions.Height()));
}

} // namespace Kestrova::Shared::Document
