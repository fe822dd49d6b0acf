#pragma once

#include "Kv.Shared.Types/Numerics/ProportionF.h"

#include <QString>

#include <cstdint>

namespace Kestrova::Shared::Types::Color {

// Alpha, red, green and blue packed as 0xAARRGGBB, not premultiplied.
// The default is 0: transparent black.
class ColorComponents {
public:
    constexpr ColorComponents() = default;
    constexpr ColorComponents(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha = 255)
        : _value((uint32_t{alpha} << 24) | (uint32_t{red} << 16) | (uint32_t{green} << 8) | blue)
    {
    }
    constexpr explicit ColorComponents(uint32_t value) : _value(value) {}

    // The low 32 bits.
    static constexpr ColorComponents FromUInt64(uint64_t numericValue)
    {
        return ColorComponents(static_cast<uint32_t>(numericValue));
    }
    // The low 32 bits; throws InvalidCastException for a negative number.
    static ColorComponents FromInt64(int64_t numericValue);

    static ColorComponents FromValues(Numerics::ProportionF red, Numerics::ProportionF green, Numerics::ProportionF blue);
    static ColorComponents FromValues(Numerics::ProportionF red, Numerics::ProportionF green, Numerics::ProportionF blue,
                                      Numerics::ProportionF alpha);
    // "#RRGGBB" or "#AARRGGBB", "#" or "0x" optional. Six digits get alpha
    // 255; any other count is the number as it stands ("FFF" is
    // 0x00000FFF). Throws ArgumentNullException / ArgumentException for
    // missing or empty text, FormatException for non-hex text,
    // OverflowException beyond 32 bits.
    static ColorComponents FromHex(const QString& hex);
    static ColorComponents FromHexOrDefault(const QString& hex);
    static ColorComponents FromHexOrDefault(const QString& hex, ColorComponents defaultValue);
    // Hue in degrees (any turn), saturation and value from 0 to 1.
    static ColorComponents FromHSV(double hue, double saturation, double value);

    constexpr operator uint32_t() const { return _value; }
    constexpr uint32_t Value() const { return _value; }
    constexpr uint8_t Alpha() const { return static_cast<uint8_t>(_value >> 24); }
    constexpr uint8_t Red() const { return static_cast<uint8_t>(_value >> 16); }
    constexpr uint8_t Green() const { return static_cast<uint8_t>(_value >> 8); }
    constexpr uint8_t Blue() const { return static_cast<uint8_t>(_value); }

    QString HexArgb() const;
    QString HexRgb() const;
    Numerics::ProportionF Opacity() const { return Numerics::ProportionF::FromByteValue(Alpha()); }
    constexpr bool IsTransparent() const { return Alpha() == 0; }
    // 0 to 255, on the stored channels (no gamma step).
    double Luminance() const;
    // Each colour channel inverted, fully opaque.
    constexpr ColorComponents Compliment() const
    {
        return ColorComponents(static_cast<uint8_t>(255 - Red()), static_cast<uint8_t>(255 - Green()),
                               static_cast<uint8_t>(255 - Blue()), 255);
    }

    constexpr ColorComponents WithAlpha(uint8_t alpha) const { return ColorComponents(Red(), Green(), Blue(), alpha); }
    ColorComponents WithOpacity(Numerics::ProportionF opacity) const { return WithAlpha(opacity.ByteValue()); }

    constexpr bool Equals(ColorComponents other) const { return _value == other._value; }
    constexpr int32_t GetHashCode() const { return static_cast<int32_t>(_value); }
    friend constexpr bool operator==(ColorComponents a, ColorComponents b) { return a._value == b._value; }
    QString ToString() const;

private:
    uint32_t _value = 0;
};

} // namespace Kestrova::Shared::Types::Color
