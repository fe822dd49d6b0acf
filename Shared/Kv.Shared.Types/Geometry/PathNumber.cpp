#include "Kv.Shared.Types/Geometry/PathNumber.h"

#include "Kv.Shared.Types/Numerics/NumberParser.h"

#include <QLocale>

#include <charconv>
#include <cmath>

namespace Kestrova::Shared::Types::Geometry {

using Numerics::NumberParser;
using Numerics::NumberStyles;

namespace {

constexpr NumberStyles AnyStyle = NumberStyles::AllowLeadingWhite | NumberStyles::AllowTrailingWhite
    | NumberStyles::AllowLeadingSign | NumberStyles::AllowTrailingSign | NumberStyles::AllowParentheses
    | NumberStyles::AllowDecimalPoint | NumberStyles::AllowThousands | NumberStyles::AllowExponent;

constexpr char16_t CurrencySign = u'\u00A4';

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
        const bool allowed = (c >= u'0' && c <= u'9') || c == u'.' || c == u'-' || c == u'e' || c == u'E'
            || (c == u'+' && i > 0);
        if (!allowed)
            return std::nullopt;
        buffer[i] = static_cast<char>(c);
    }
    double value = 0;
    const char* last = buffer + text.size();
    const auto [end, error] = std::from_chars(buffer, last, value, std::chars_format::general);
    if (error != std::errc() || end != last)
        return std::nullopt;
    return value;
}

} // namespace

void PathNumber::Append(std::string& out, double value)
{
    if (!std::isfinite(value))
        value = 0;
    // to_chars rounds exact ties to even; a tie of two decimals is a value
    // in eighths (x.125, x.375, ...), moved one step away from zero first.
    const double eighths = value * 8;
    if (eighths == std::trunc(eighths) && std::fmod(eighths, 2) != 0)
        value = std::nextafter(value, value > 0 ? HUGE_VAL : -HUGE_VAL);
    char buffer[330];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
    const char* first = buffer;
    if (buffer[0] == '-' && std::string_view(buffer + 1, result.ptr).find_first_not_of("0.") == std::string_view::npos)
        ++first;
    out.append(first, static_cast<size_t>(result.ptr - first));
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
    withoutSign.remove(currency, 1);
    return NumberParser::TryParseDouble(withoutSign, AnyStyle, QLocale::c());
}

} // namespace Kestrova::Shared::Types::Geometry
