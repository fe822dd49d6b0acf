/*
 * Defines a value type for page sizes that works out its sheet type from its extents instead of
 * being told it. The sheet factories pass their constants through Named into the ordinary
 * constructor, so they are classified by the same table scan as a size read from a page. No member
 * changes a size after construction; a different size is a new object. Equality and the std::hash
 * specialisation let sizes serve as keys in unordered containers.
 */
#pragma once

#include "Kv.Shared.Document/Enums.h"

#include "Kv.Shared.Types/Geometry/Dimensions.h"
#include "Kv.Shared.Types/Numerics/Enums.h"
#include "Kv.Shared.Types/Numerics/UDouble.h"

#include <cstdint>
#include <functional>

namespace Kestrova::Shared::Document {

// A page's dimensions in PostScript points, classified as a standard sheet.
class PaperSize
{
public:
    // Runs no scan: the type is Custom from the member initialiser below.
    PaperSize() = default;
    explicit PaperSize(Types::Geometry::Dimensions dimensions);
    PaperSize(Types::Numerics::UDouble width, Types::Numerics::UDouble height);

    // The named sizes in order, or Custom; exact and orientation-free.
    static PageType DeterminePageType(Types::Numerics::UDouble width, Types::Numerics::UDouble height);
    // True when the two sizes are equal as given or with one of them turned by 90 degrees.
    static bool DetermineSizeMatch(Types::Numerics::UDouble width1, Types::Numerics::UDouble height1,
                                   Types::Numerics::UDouble width2, Types::Numerics::UDouble height2);

    // Portrait extents of the named sheets, in points.
    static constexpr std::uint16_t A0Width = 2384, A0Height = 3370;
    static constexpr std::uint16_t A1Width = 1684, A1Height = 2384;
    static constexpr std::uint16_t A2Width = 1191, A2Height = 1684;
    static constexpr std::uint16_t A3Width = 842, A3Height = 1191;
    static constexpr std::uint16_t A4Width = 595, A4Height = 842;
    static constexpr std::uint16_t A5Width = 420, A5Height = 595;
    static constexpr std::uint16_t B0Width = 2835, B0Height = 4008;
    static constexpr std::uint16_t B1Width = 2004, B1Height = 2835;
    static constexpr std::uint16_t B2Width = 1417, B2Height = 2004;
    static constexpr std::uint16_t B3Width = 1001, B3Height = 1417;
    static constexpr std::uint16_t B4Width = 709, B4Height = 1001;
    static constexpr std::uint16_t B5Width = 499, B5Height = 709;
    static constexpr std::uint16_t USLegalWidth = 612, USLegalHeight = 1008;
    static constexpr std::uint16_t USLetterWidth = 612, USLetterHeight = 792;

    static PaperSize Empty() { return {}; }
    static PaperSize A0() { return Named(A0Width, A0Height); }
    static PaperSize A1() { return Named(A1Width, A1Height); }
    static PaperSize A2() { return Named(A2Width, A2Height); }
    static PaperSize A3() { return Named(A3Width, A3Height); }
    static PaperSize A4() { return Named(A4Width, A4Height); }
    static PaperSize A5() { return Named(A5Width, A5Height); }
    static PaperSize B0() { return Named(B0Width, B0Height); }
    static PaperSize B1() { return Named(B1Width, B1Height); }
    static PaperSize B2() { return Named(B2Width, B2Height); }
    static PaperSize B3() { return Named(B3Width, B3Height); }
    static PaperSize B4() { return Named(B4Width, B4Height); }
    static PaperSize B5() { return Named(B5Width, B5Height); }
    static PaperSize USLegal() { return Named(USLegalWidth, USLegalHeight); }
    static PaperSize USLetter() { return Named(USLetterWidth, USLetterHeight); }

    // For A4 this gives 842 × 595, still of type A4 but not equal to the portrait size.
    PaperSize WithSwappedWidthAndHeight() const;
    // Floating-point division of the stored extents, about 0.707 for portrait A4 (595 / 842) and
    // above 1 for landscape, so it also tells the orientation.
    double WidthOverHeightRatio() const;
    double HeightOverWidthRatio() const;
    // The extents read as PostScript-point lengths, in the given unit.
    Types::Geometry::Dimensions As(Types::Numerics::LengthUnit unit) const;

    const Types::Geometry::Dimensions& Dimensions() const { return _dimensions; }
    PageType Type() const { return _type; }

    // Orientation counts here, unlike in the type: portrait and landscape A4 share a type yet
    // compare unequal.
    friend bool operator==(const PaperSize& a, const PaperSize& b)
    {
        return a._dimensions == b._dimensions && a._type == b._type;
    }
    // Built from width and height only. The type can be left out because equal sizes must have
    // equal dimensions; a field added here but not to the equality would break hashed lookups.
    std::int32_t GetHashCode() const;

private:
    // Widens the whole-point constants to the type the constructor takes; every uint16_t value is
    // exact in a double, so the exact match still succeeds.
    static PaperSize Named(std::uint16_t width, std::uint16_t height)
    {
        return PaperSize(Types::Numerics::UDouble(width), Types::Numerics::UDouble(height));
    }

    Types::Geometry::Dimensions _dimensions;
    PageType _type = PageType::Custom;
};

} // namespace Kestrova::Shared::Document

template <>
struct std::hash<Kestrova::Shared::Document::PaperSize>
{
    // The step through uint32_t stops sign extension: a hash of -1 becomes 0xFFFFFFFF and does not
    // fill the upper half of a 64-bit size_t.
    std::size_t operator()(const Kestrova::Shared::Document::PaperSize& size) const noexcept
    {
        return static_cast<std::size_t>(static_cast<std::uint32_t>(size.GetHashCode()));
    }
};
