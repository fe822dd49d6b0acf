/*
 * Checks ColorComponents, a colour packed into 32 bits with alpha in the top byte, then red, green
 * and blue, together with the constants of ColorPalette. Tables of inputs and packed results cover
 * hex parsing and HSV conversion, and comparing the packed value checks the four channels at once.
 * Bad input must throw, whatever the type of the error, except through FromHexOrDefault, which
 * returns a fallback.
 */
#include "Kv.Shared.Types/Color/ColorComponents.h"
#include "Kv.Shared.Types/Color/ColorPalette.h"

#include <gtest/gtest.h>

#include <cmath>

namespace color_components_test {

using namespace Kestrova::Shared::Types::Color;
using Kestrova::Shared::Types::Numerics::ProportionF;

TEST(ColorComponents, FromHex)
{
    // Six digits get alpha FF. The shorter forms are read as plain numbers, so #FFF gives
    // 0x00000FFF with alpha 0, not the white it means in CSS.
    const struct {
        const char* hex;
        uint32_t expected;
    } cases[] = {
        {"#FF0000", 0xFFFF0000u}, {"FF0000", 0xFFFF0000u}, {"0xFF0000", 0xFFFF0000u}, {"#ff0000", 0xFFFF0000u},
        {"#80FF0000", 0x80FF0000u}, {"#FFF", 0x00000FFFu}, {"FFFF", 0x0000FFFFu}, {"#0", 0u},
        {"0000FFFFFFFF", 0xFFFFFFFFu},  // leading zeros are only digits
    };
    for (const auto& c : cases)
        EXPECT_EQ(ColorComponents::FromHex(c.hex).Value(), c.expected) << c.hex;
}

TEST(ColorComponents, FromHexRefusesWhatIsNotAColour)
{
    for (const char* bad : {"", "#", "0x", "not a colour", "#12 34", "-FF", "+FF", "#GG0000", "#0x12"})
        EXPECT_ANY_THROW(ColorComponents::FromHex(bad)) << bad;
    EXPECT_ANY_THROW(ColorComponents::FromHex(QString()));
    // Nine significant digits do not fit into 32 bits, whereas 0000FFFFFFFF in the test before
    // does, since its extra digits are zeros.
    EXPECT_ANY_THROW(ColorComponents::FromHex("1FFFFFFFF"));
    // With no fallback given the result is the zero value, the same as Transparent.
    EXPECT_EQ(ColorComponents::FromHexOrDefault("not a colour"), ColorComponents());
    EXPECT_EQ(ColorComponents::FromHexOrDefault(""), ColorPalette::Transparent);
    EXPECT_EQ(ColorComponents::FromHexOrDefault("zz", ColorPalette::Red), ColorPalette::Red);
    EXPECT_EQ(ColorComponents::FromHexOrDefault("#00FF00", ColorPalette::Red), ColorPalette::Green);
}

TEST(ColorComponents, Channels)
{
    // The constructor takes alpha last, while the packed value carries it first: 10, 20, 30, 80
    // becomes 0x80102030.
    const ColorComponents c(0x10, 0x20, 0x30, 0x80);
    EXPECT_EQ(c.Value(), 0x80102030u);
    EXPECT_EQ(c.Alpha(), 0x80);
    EXPECT_EQ(c.Red(), 0x10);
    EXPECT_EQ(c.Green(), 0x20);
    EXPECT_EQ(c.Blue(), 0x30);
    // Each colour channel is taken from 255, so 0x10 gives 0xEF. The alpha of 0x80 is not carried
    // over; the result is opaque.
    EXPECT_EQ(c.Compliment().Value(), 0xFFEFDFCFu);
    EXPECT_EQ(ColorComponents(1, 2, 3).Alpha(), 255);
    EXPECT_EQ(ColorComponents().Value(), 0u);
    EXPECT_EQ(ColorPalette::Orange.HexArgb(), "FFFFAE43");
    EXPECT_EQ(ColorPalette::Orange.HexRgb(), "FFAE43");
    EXPECT_EQ(ColorPalette::Blue.HexArgb(), "FF0000FF");
    EXPECT_EQ(ColorComponents(0x00000FFFu).HexArgb(), "00000FFF");
    // Alpha alone decides: full red, green and blue with alpha 0 is still transparent.
    EXPECT_TRUE(ColorComponents(0x00FFFFFFu).IsTransparent());
    EXPECT_FALSE(ColorPalette::Black.IsTransparent());
    EXPECT_DOUBLE_EQ(ColorPalette::White.Luminance(), 255);
    EXPECT_EQ(ColorPalette::Black.Luminance(), 0);
    // Luminance is weighted on a scale of 0 to 255: red contributes 0.2126, and 255 * 0.2126 =
    // 54.213.
    EXPECT_NEAR(ColorPalette::Red.Luminance(), 54.213, 1e-9);
    // 0.5 * 255 = 127.5 is rounded up to 128, not cut to 127.
    EXPECT_EQ(ColorPalette::Red.WithOpacity(ProportionF(0.5f)).Alpha(), 128);
    EXPECT_EQ(ColorPalette::Red.WithAlpha(7).Value(), 0x07FF0000u);
    EXPECT_EQ(ColorComponents(0, 0, 0, 128).Opacity().Value(), 128.0f / 255.0f);
    EXPECT_EQ(ColorComponents::FromValues(ProportionF(1), ProportionF(0.5f), ProportionF(0)).Value(), 0xFFFF8000u);
    EXPECT_EQ(ColorComponents::FromValues(ProportionF(0), ProportionF(0), ProportionF(1), ProportionF(0)).Value(), 0x000000FFu);
}

TEST(ColorComponents, NumericConversions)
{
    // Bits above the lower 32 are dropped, so the leading 1 vanishes. A negative number is refused
    // instead of wrapping round.
    EXPECT_EQ(ColorComponents::FromUInt64(0x1FF0000FFull).Value(), 0xFF0000FFu);
    EXPECT_EQ(ColorComponents::FromInt64(0x1FF0000FFll).Value(), 0xFF0000FFu);
    EXPECT_ANY_THROW(ColorComponents::FromInt64(-1));
    const uint32_t raw = ColorPalette::Ink;
    EXPECT_EQ(raw, 0xFF14234Bu);
    const uint64_t wide = ColorPalette::Ink;
    EXPECT_EQ(wide, 0xFF14234Bu);
    EXPECT_EQ(ColorPalette::Ink.GetHashCode(), static_cast<int32_t>(0xFF14234Bu));
    EXPECT_EQ(ColorPalette::Blue.ToString(), "Kestrova.Shared.Types.Color.ColorComponents (4278190335, FF0000FF)");
}

TEST(ColorComponents, FromHSV)
{
    // Hue is taken modulo 360: -120 equals 240, and 725 equals 5, where green is 5 / 60 * 255 =
    // 21.25, stored as 0x15. The hue -1e-20 is an edge case, since adding 360 to it gives exactly
    // 360 in a double, which must still come out as red.
    const struct {
        double h, s, v;
        uint32_t expected;
    } cases[] = {
        {0, 1, 1, 0xFFFF0000u},   {120, 1, 1, 0xFF00FF00u}, {240, 1, 1, 0xFF0000FFu}, {-120, 1, 1, 0xFF0000FFu},
        {60, 0.5, 1, 0xFFFFFF80u}, {725, 1, 1, 0xFFFF1500u}, {300, 1, 1, 0xFFFF00FFu}, {123, 1, 0, 0xFF000000u},
        {10, 0, 0.5, 0xFF808080u}, {-1e-20, 1, 1, 0xFFFF0000u},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ColorComponents::FromHSV(c.h, c.s, c.v).Value(), c.expected) << c.h << " " << c.s << " " << c.v;
    EXPECT_EQ(ColorComponents::FromHSV(-120, 1, 1), ColorComponents::FromHSV(240, 1, 1));
    EXPECT_ANY_THROW(ColorComponents::FromHSV(0, 1, 1.5));
    EXPECT_ANY_THROW(ColorComponents::FromHSV(0, 2, 1));
    // Neither NaN nor infinity can be brought into the range of 0 to 360, so both must be refused.
    EXPECT_ANY_THROW(ColorComponents::FromHSV(std::nan(""), 1, 1));
    EXPECT_ANY_THROW(ColorComponents::FromHSV(1.0 / 0.0, 1, 1));
}

TEST(ColorPalette, NamedColours)
{
    EXPECT_EQ(ColorPalette::Transparent.Value(), 0u);
    EXPECT_EQ(ColorPalette::ButterPaper.Value(), 0xFFF5EBC4u);
    EXPECT_EQ(ColorPalette::NotebookRule.Value(), 0xFFADD8E6u);
    EXPECT_EQ(ColorPalette::ThemeColourYellow.Value(), 0xFFFFE557u);
    EXPECT_EQ(ColorPalette::SelectionOutlineGray.Value(), 0xFFC2CBD7u);
}

} // namespace color_components_test
