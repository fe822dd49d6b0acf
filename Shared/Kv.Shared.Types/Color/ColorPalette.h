/*
 * Gives the fixed colours as compile-time constants, each built through the constructor that takes
 * a packed 0xAARRGGBB number. Being static constexpr members they are implicitly inline, so the
 * header can be included anywhere without a separate definition.
 */
#pragma once

#include "Kv.Shared.Types/Color/ColorComponents.h"

namespace Kestrova::Shared::Types::Color {

// The fixed colours the application names in code.
class ColorPalette {
public:
    // Equal to a default-constructed ColorComponents.
    static constexpr ColorComponents Transparent{0x00000000u};
    // The leading FF is the alpha and must be written out: unlike FromHex, this constructor adds
    // none, so 0x000000 would be transparent.
    static constexpr ColorComponents Black{0xFF000000u};
    static constexpr ColorComponents White{0xFFFFFFFFu};
    static constexpr ColorComponents Red{0xFFFF0000u};
    static constexpr ColorComponents Green{0xFF00FF00u};
    static constexpr ColorComponents Blue{0xFF0000FFu};
    static constexpr ColorComponents Yellow{0xFFFFFF00u};
    // Reads as alpha 255, red 255, green 174 (AE), blue 67 (43).
    static constexpr ColorComponents Orange{0xFFFFAE43u};
    static constexpr ColorComponents Pink{0xFFFD64D2u};
    static constexpr ColorComponents LightGray{0xFFD3D3D3u};
    static constexpr ColorComponents Charcoal{0xFF363636u};
    static constexpr ColorComponents Beige{0xFFF5F5DCu};
    static constexpr ColorComponents ButterPaper{0xFFF5EBC4u};
    static constexpr ColorComponents LightBlue{0xFFDAF3F3u};
    static constexpr ColorComponents Lavender{0xFFC190FFu};
    static constexpr ColorComponents Aqua600{0xFF009BE6u};
    static constexpr ColorComponents SecondaryAqua{0xFF68CEFFu};
    static constexpr ColorComponents Ink{0xFF14234Bu};
    static constexpr ColorComponents Ink400{0xFF3054B4u};
    static constexpr ColorComponents SelectionBlue{0xFF348FC3u};
    static constexpr ColorComponents SelectionOutlineGray{0xFFC2CBD7u};
    static constexpr ColorComponents Grey200{0xFFCACBCEu};
    static constexpr ColorComponents DropShadow{0xFF6B6B6Bu};
    // Softer than Yellow: green 229 and blue 87 instead of 255 and 0.
    static constexpr ColorComponents ThemeColourYellow{0xFFFFE557u};
    static constexpr ColorComponents BrownBag{0xFFB29772u};
    static constexpr ColorComponents NotebookRule{0xFFADD8E6u};
};

} // namespace Kestrova::Shared::Types::Color
