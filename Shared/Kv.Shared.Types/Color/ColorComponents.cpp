/*
 * Builds packed 0xAARRGGBB colours from numbers, proportions, hex text and HSV, and turns them
 * back into hex text and a brightness. Each route ends in one of the header's constructors, so the
 * results are plain values with no shared state. Hex parsing reports bad text by exception, and
 * the OrDefault pair wraps it for callers that want a fallback instead.
 */
#include "Kv.Shared.Types/Color/ColorComponents.h"

#include "Kv.Shared.Types/Numerics/NumericExtensions.h"
#include "Kv.Shared.Diagnostics/FormatException.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/InvalidCastException.h"
#include "Kv.Shared.Diagnostics/OverflowException.h"

#include <cmath>
#include <exception>

namespace Kestrova::Shared::Types::Color {

using Diagnostics::FormatException;
using Diagnostics::Guard;
using Diagnostics::InvalidCastException;
using Diagnostics::OverflowException;

using Numerics::ProportionF;

ColorComponents ColorComponents::FromInt64(int64_t numericValue)
{
    if (numericValue < 0)
        throw InvalidCastException(QStringLiteral("Unable to cast a negative Int64 value to ColorComponents."));
    return ColorComponents(static_cast<uint32_t>(static_cast<uint64_t>(numericValue)));
}

ColorComponents ColorComponents::FromValues(ProportionF red, ProportionF green, ProportionF blue)
{
    return ColorComponents(red.ByteValue(), green.ByteValue(), blue.ByteValue());
}

ColorComponents ColorComponents::FromValues(ProportionF red, ProportionF green, ProportionF blue, ProportionF alpha)
{
    return ColorComponents(red.ByteValue(), green.ByteValue(), blue.ByteValue(), alpha.ByteValue());
}

ColorComponents ColorComponents::FromHex(const QString& hex)
{
    Guard::IsNotNullOrEmpty(hex, "hex");
    QStringView digits(hex);
    // Only one lower-case prefix is removed: "0XFF" and "#0xFF" still contain an x when the loop
    // starts and end in FormatException.
    if (digits.startsWith(u'#'))
        digits = digits.mid(1);
    else if (digits.startsWith(u"0x"))
        digits = digits.mid(2);
    if (digits.isEmpty())
        throw FormatException(QStringLiteral("Input string was not in a correct format."));
    uint64_t number = 0;
    for (const QChar c : digits) {
        const char16_t u = c.unicode();
        unsigned digit = 0;
        if (u >= u'0' && u <= u'9')
            digit = u - u'0';
        else if (u >= u'a' && u <= u'f')
            digit = u - u'a' + 10;
        else if (u >= u'A' && u <= u'F')
            digit = u - u'A' + 10;
        else
            throw FormatException(QStringLiteral("Input string was not in a correct format."));
        number = (number << 4) | digit;
        // Checked after every digit, so number is at most 32 bits before the next shift and the
        // 64-bit value cannot wrap however long the text is. Leading zeros never trip it.
        if (number > 0xFFFFFFFFu)
            throw OverflowException(QStringLiteral("Arithmetic operation resulted in an overflow."));
    }
    // Six digits leave the top byte zero, so adding the alpha cannot carry: "FF8000" becomes
    // 0xFFFF8000.
    const auto value = static_cast<uint32_t>(number);
    // Six digits are RRGGBB; other lengths are taken as they stand.
    return ColorComponents(digits.size() == 6 ? value + 0xFF000000u : value);
}

// Unreadable text gives 0, the same result as parsing "0"; pass a default of your own to tell them
// apart.
ColorComponents ColorComponents::FromHexOrDefault(const QString& hex)
{
    return FromHexOrDefault(hex, ColorComponents());
}

ColorComponents ColorComponents::FromHexOrDefault(const QString& hex, ColorComponents defaultValue)
{
    try {
        return FromHex(hex);
    } catch (const std::exception&) {
        return defaultValue;
    }
}

// The hue circle is cut into six sectors of 60 degrees. In each, one channel stays at value, one
// at the low level p, and the third moves between them along q (falling) or t (rising). Hue 30
// with saturation and value 1 is sector 0 with f = 0.5, so t = 0.5, p = 0 and the channels are 1,
// 0.5, 0.
ColorComponents ColorComponents::FromHSV(double hue, double saturation, double value)
{
    // fmod keeps the sign of the hue, so -90 stays -90 here and becomes 270 below.
    double h = std::fmod(hue, 360.0);
    if (h < 0)
        h += 360.0;
    if (h >= 360.0)  // a tiny negative hue rounds up to a whole turn
        h -= 360.0;
    if (value <= 0)
        return ColorComponents(0, 0, 0);
    auto channel = [](double c) { return ProportionF(static_cast<float>(c)).ByteValue(); };
    // Grey has no hue, so this returns before the hue is used.
    if (saturation <= 0) {
        const uint8_t grey = channel(value);
        return ColorComponents(grey, grey, grey);
    }
    // A not-a-number hue gives sector 0, whose not-a-number channel fails its check.
    const int sector = Numerics::NumericExtensions::ToInt(std::floor(h / 60));
    const double f = h / 60 - sector;
    const double p = value * (1 - saturation);
    const double q = value * (1 - saturation * f);
    const double t = value * (1 - saturation * (1 - f));
    double r = 0, g = 0, b = 0;
    switch (sector) {
    case 0: r = value; g = t; b = p; break;
    case 1: r = q; g = value; b = p; break;
    case 2: r = p; g = value; b = t; break;
    case 3: r = p; g = q; b = value; break;
    case 4: r = t; g = p; b = value; break;
    default: r = value; g = p; b = q; break;
    }
    return ColorComponents(channel(r), channel(g), channel(b));
}

QString ColorComponents::HexArgb() const
{
    // Padded to eight digits, which HexRgb relies on when it cuts off the first two as alpha: 255
    // gives "000000FF", then "0000FF".
    return QStringLiteral("%1").arg(_value, 8, 16, QLatin1Char('0')).toUpper();
}

QString ColorComponents::HexRgb() const
{
    return HexArgb().mid(2);
}

double ColorComponents::Luminance() const
{
    // The weights add up to 1, so white gives 255; alpha plays no part.
    return 0.2126 * Red() + 0.7152 * Green() + 0.0722 * Blue();
}

QString ColorComponents::ToString() const
{
    return QStringLiteral("Kestrova.Shared.Types.Color.ColorComponents (%1, %2)").arg(QString::number(_value), HexArgb());
}

} // namespace Kestrova::Shared::Types::Color
