/*
 * Converts between doubles and the numbers in path text. Writing gives exactly two decimals and a
 * point, whatever the user's locale. Reading tries a quick strict parser first and falls back to
 * the general one, so unusual spellings cost more but are still tried.
 */
#include "Kv.Shared.Types/Geometry/PathNumber.h"

#include "Kv.Shared.Types/Numerics/NumberParser.h"

#include <QLocale>

#include <charconv>
#include <cmath>
#include <cstdint>

namespace Kestrova::Shared::Types::Geometry {

using Numerics::NumberParser;
using Numerics::NumberStyles;

namespace {

constexpr NumberStyles AnyStyle = NumberStyles::AllowLeadingWhite | NumberStyles::AllowTrailingWhite
    | NumberStyles::AllowLeadingSign | NumberStyles::AllowTrailingSign | NumberStyles::AllowParentheses
    | NumberStyles::AllowDecimalPoint | NumberStyles::AllowThousands | NumberStyles::AllowExponent;

// AnyStyle has no currency flag, so TryRead takes this sign out before parsing.
constexpr char16_t CurrencySign = u'\u00A4';

// 2^63: below it the integral part fits 64 bits, above it a double is whole.
constexpr double WholeLimit = 9223372036854775808.0;

// Plain numbers ("-12.5", "1e-3") as the writer and most hand-written paths
// have them; anything else goes through the general reader.
std::optional<double> TryReadPlain(QStringView text)
{
    constexpr qsizetype MaxLength = 64;
    if (text.isEmpty() || text.size() > MaxLength)
        return std::nullopt;
    char buffer[MaxLength];
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // A leading plus is left to the general reader because std::from_chars rejects it; inside,
        // as in "1e+3", it is fine. Only ASCII passes, so the cast to char loses nothing.
        const bool allowed = (c >= u'0' && c <= u'9') || c == u'.' || c == u'-' || c == u'e' || c == u'E'
            || (c == u'+' && i > 0);
        if (!allowed)
            return std::nullopt;
        buffer[i] = static_cast<char>(c);
    }
    double value = 0;
    const char* last = buffer + text.size();
    const auto [end, error] = std::from_chars(buffer, last, value, std::chars_format::general);
    // The whole text must be used: "1-2" stops after the 1 and is refused here.
    if (error != std::errc() || end != last)
        return std::nullopt;
    return value;
}

} // namespace

void PathNumber::Append(std::string& out, double value)
{
    // Infinities and not-a-number have no path spelling and are written as 0.00.
    if (!std::isfinite(value))
        value = 0;
    const double magnitude = std::abs(value);
    if (magnitude >= WholeLimit) {
        // Such a double has no fraction: its digits and ".00".
        char buffer[330];
        // The largest double has 309 integral digits; with sign, point and two decimals that is
        // 313 characters, so the buffer suffices.
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
        out.append(buffer, static_cast<size_t>(result.ptr - buffer));
        return;
    }
    // The fraction is exact; fraction·100 = scaled + error exactly, and the
    // error decides between the neighbours of scaled. A tie goes away from zero.
    const double integral = std::floor(magnitude);
    const double fraction = magnitude - integral;
    const double scaled = fraction * 100;
    // The product by 100 may be rounded; fma recovers what the rounding lost. For 0.125, scaled is
    // 12.5 and error 0, so aboveHalf is 0 and the result is 0.13.
    const double error = std::fma(fraction, 100, -scaled);
    const double whole = std::floor(scaled);
    const double aboveHalf = (scaled - whole - 0.5) + error;
    auto units = static_cast<uint64_t>(integral);
    auto hundredths = static_cast<unsigned>(whole) + (aboveHalf >= 0 ? 1u : 0u);
    // Rounding can carry into the integral part: 2.999 gives 99.9, then 100 hundredths, and is
    // written 3.00.
    if (hundredths == 100) {
        ++units;
        hundredths = 0;
    }
    // Tested after rounding, so -0.004 becomes "0.00" and not "-0.00".
    if (value < 0 && (units != 0 || hundredths != 0))
        out += '-';
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, units).ptr;
    out.append(digits, static_cast<size_t>(end - digits));
    out += '.';
    // Both digits are always written, so 5 hundredths give "05".
    out += static_cast<char>('0' + hundredths / 10);
    out += static_cast<char>('0' + hundredths % 10);
}

QString PathNumber::Format(double value)
{
    std::string text;
    Append(text, value);
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

std::optional<double> PathNumber::TryRead(QStringView text)
{
    if (auto plain = TryReadPlain(text))
        return plain;
    const qsizetype currency = text.indexOf(QChar(CurrencySign));
    if (currency < 0)
        return NumberParser::TryParseDouble(text, AnyStyle, QLocale::c());
    QString withoutSign = text.toString();
    // Removes one sign only, the first found.
    withoutSign.remove(currency, 1);
    return NumberParser::TryParseDouble(withoutSign, AnyStyle, QLocale::c());
}

} // namespace Kestrova::Shared::Types::Geometry
