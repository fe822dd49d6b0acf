#pragma once

#include "Kv.App/Views/Parts/ContextMenus/DataMapBase.h"

#include "Kv.Shared.Types/Color/ColorComponents.h"

#include <optional>

namespace Kestrova {

// How every map reads and changes a colour and its opacity: opacity is the
// colour's alpha byte, and a change yields a value only when it differs.
class MapColorRules
{
public:
    using ColorComponents = Shared::Types::Color::ColorComponents;

    static ColorBytes BytesOf(ColorComponents color) { return {color.Red(), color.Green(), color.Blue()}; }
    // The alpha byte as a single-precision proportion.
    static double OpacityOf(ColorComponents color);
    // The current alpha with the new red, green and blue; none when equal.
    static std::optional<ColorComponents> WithColor(ColorComponents current, std::uint8_t red, std::uint8_t green,
                                                    std::uint8_t blue);
    // The alpha o × 255 + 0.5 with the current red, green and blue; none
    // when equal. Throws ArgumentOutOfRangeException ("value") for an
    // opacity outside 0 to 1 in single precision, or no number at all.
    static std::optional<ColorComponents> WithOpacity(ColorComponents current, double opacity);
};

} // namespace Kestrova
