/*
 * Names length units, and converts between lengths and inch fractions or feet-and-inches text.
 * Output rounds a value to an exact rational of 1/precision inch and prints that, so binary
 * rounding cannot disturb the fraction shown. Input runs the other way: ToInches first rewrites
 * loose text into a strict feet-and-inches form, then matches it against one grammar and adds up
 * the captured pieces. Text that does not fit the grammar counts as 0, while numbers that cannot
 * be read or held throw.
 */
#include "Kv.Shared.Types/Numerics/LengthUnitExtensions.h"

#include "Kv.Shared.Types/Numerics/Length.h"
#include "Kv.Shared.Diagnostics/NumberFormatter.h"
#include "Kv.Shared.Types/Numerics/NumberParser.h"
#include "Kv.Shared.Types/Numerics/NumericExtensions.h"
#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/FormatException.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/NotFiniteNumberException.h"
#include "Kv.Shared.Diagnostics/OverflowException.h"

#include <QRegularExpression>
#include <QStringList>

#include <boost/multiprecision/cpp_int.hpp>

#include <charconv>
#include <cmath>
#include <string>
#include <vector>

namespace Kestrova::Shared::Types::Numerics {

using Diagnostics::ArgumentOutOfRangeException;
using Diagnostics::FormatException;
using Diagnostics::Guard;
using Diagnostics::NotFiniteNumberException;
using Diagnostics::OverflowException;

using Diagnostics::NumberFormatter;

namespace {

using boost::multiprecision::cpp_int;
using boost::multiprecision::cpp_rational;

constexpr QChar FeetMark = u'\'';
constexpr QChar InchMark = u'"';

// The exact value of `inches` rounded to a multiple of 1/precision, with
// halves away from zero.
cpp_rational RoundFractionalInches(double inches, int32_t precision)
{
    // A rational cannot represent an infinity or not-a-number, so these must be refused before the
    // conversion.
    if (!std::isfinite(inches))
        throw NotFiniteNumberException();
    // A precision of 0 would become the denominator of the result. Checked ahead of the shortcut
    // for zero inches, so a bad precision does not depend on the value to be noticed.
    Guard::IsPositive(precision, "scalePrecision");
    if (inches == 0)
        return 0;
    const cpp_rational value(std::abs(inches));  // exact: a finite double is a binary fraction
    // For 3.3 inches at precision 16, p / q is about 52.8: whole is 52, the remainder is over
    // half, and the result is 53/16.
    const cpp_int p = numerator(value) * precision;
    const cpp_int q = denominator(value);
    cpp_int whole = p / q;
    const cpp_int remainder = p - whole * q;
    // Half of q, rounded up. For a whole number q is 1 and the remainder 0; a half of 0 would then
    // wrongly bump the result by one step.
    const cpp_int half = (q >> 1) + (q & 1);
    if (remainder >= half)
        ++whole;
    // The rational reduces itself, so 8/16 is later printed as 1/2.
    cpp_rational rounded(whole, cpp_int(precision));
    return inches < 0 ? cpp_rational(-rounded) : rounded;
}

// Boost's own str() and string constructor follow the global C++ locale
// (digit grouping under de_DE), so digits go through to_chars instead.
QString FromCppInt(const cpp_int& value)
{
    // Each chunk holds 18 decimal digits, which fit in a uint64_t.
    constexpr uint64_t chunk = 1'000'000'000'000'000'000ull;
    cpp_int rest = abs(value);
    std::vector<uint64_t> chunks;
    // Runs at least once, so that zero yields a chunk and prints as "0".
    do {
        chunks.push_back(static_cast<uint64_t>(rest % chunk));
        rest /= chunk;
    } while (rest != 0);
    std::string digits = value < 0 ? "-" : "";
    char buffer[24];
    for (auto it = chunks.rbegin(); it != chunks.rend(); ++it) {
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, *it).ptr;
        const std::string piece(buffer, end);
        // Chunks after the leading one need their zeros back: 10^18 + 5 splits into 1 and 5 and
        // would otherwise print as "15".
        if (it != chunks.rbegin())
            digits.append(18 - piece.size(), '0');
        digits += piece;
    }
    return QString::fromLatin1(digits);
}

cpp_int ToCppInt(const std::string& digits)
{
    cpp_int value = 0;
    for (char digit : digits)
        value = value * 10 + (digit - '0');
    return value;
}

// "0", "1/4", "-1/4", "3", "3 1/2", "-3 1/2": ASCII digits, no grouping.
QString FormatMixed(const cpp_rational& fraction)
{
    if (fraction == 0)
        return QStringLiteral("0");
    const cpp_int num = numerator(fraction);
    const cpp_int den = denominator(fraction);
    // Below one in size there is no whole part, and the numerator carries the sign.
    if (abs(num) < abs(den))
        return FromCppInt(num) + u'/' + FromCppInt(den);
    // Integer division truncates toward zero: -7/2 gives a whole of -3 and a rest of 1/2, printed
    // "-3 1/2". The rest is made positive because the whole already shows the sign.
    const cpp_int whole = num / den;
    const cpp_rational rest = abs(fraction - cpp_rational(whole));
    if (rest == 0)
        return FromCppInt(whole);
    return FromCppInt(whole) + u' ' + FromCppInt(numerator(rest)) + u'/' + FromCppInt(denominator(rest));
}

QString FormatFractionalInches(const cpp_rational& rounded)
{
    return FormatMixed(rounded) + InchMark;
}

// An exact number from text in the user's number format ("6.5", "13/2",
// "1,234"); nullopt for a zero denominator.
std::optional<cpp_rational> ReadExactNumber(const QString& text, const QLocale& locale)
{
    auto read = [&](QStringView piece) {
        const auto number = NumberParser::TryParseDecimal(piece, NumberStyles::Number, locale);
        if (!number)
            throw FormatException(QStringLiteral("Input string was not in a correct format."));
        // The value is Digits times ten to this scale: digits "65" with exponent 1 give a scale of
        // -1, hence 65/10, reduced to 13/2.
        const int scale = number->Exponent - static_cast<int>(number->Digits.size());
        // Inches, numerator and denominator end up as 32-bit integers: a
        // number of more than 40 digits cannot become one, and refusing it
        // here keeps absurd text from costing huge exact arithmetic.
        if (number->Digits.size() > 40 || std::abs(scale) > 40)
            throw OverflowException(QStringLiteral("Value was either too large or too small for an Int32."));
        cpp_int digits = ToCppInt(number->Digits);
        if (number->Negative)
            digits = -digits;
        if (scale >= 0)
            return cpp_rational(digits * boost::multiprecision::pow(cpp_int(10), static_cast<unsigned>(scale)));
        return cpp_rational(digits, boost::multiprecision::pow(cpp_int(10), static_cast<unsigned>(-scale)));
    };
    if (text.contains(u'/')) {
        const QStringList pieces = text.split(u'/');
        const cpp_rational num = read(pieces[0]);
        const cpp_rational den = read(pieces[1]);
        // Must be tested before the division, which the rational type refuses for zero.
        if (den == 0)
            return std::nullopt;
        return num / den;
    }
    return read(text);
}

// The separator runs are possessive: giving back a separator can never
// lead to a match, and backtracking over long runs would take quadratic time.
const QRegularExpression& Grammar()
{
    // Every part is optional, but feet need their mark and inches the closing quote. "-5' 3 1/2""
    // captures minus, feet 5, inch 3, numer 1 and denom 2; in "1/2"" the inch group gives its
    // digit back so that the fraction can match. Static, so the pattern is built once.
    static const QRegularExpression grammar(QStringLiteral(
        R"(^\s*(?<minus>-)?\s*(?:(?<feet>[0-9.]+)')?[\s-]*+(?:(?<inch>[0-9]+)?[\s-]*+(?:(?<numer>[0-9]+)/(?<denom>[0-9]+))?")?\s*$)"));
    return grammar;
}

int32_t ReadInt32(const QString& digits)
{
    // A group that took no part in the match captures empty text and counts as 0.
    if (digits.isEmpty())
        return 0;
    return NumberParser::ParseInt32(digits, NumberStyles::None, QLocale::c());
}

} // namespace

QString LengthUnitExtensions::ToAbbreviation(LengthUnit unit)
{
    switch (unit) {
    case LengthUnit::Meters: return QStringLiteral("m");
    case LengthUnit::Kilometers: return QStringLiteral("km");
    case LengthUnit::Decimeters: return QStringLiteral("dm");
    case LengthUnit::Centimeters: return QStringLiteral("cm");
    case LengthUnit::Millimeters: return QStringLiteral("mm");
    case LengthUnit::Micrometers: return QStringLiteral("\u00B5m");
    case LengthUnit::Nanometers: return QStringLiteral("nm");
    case LengthUnit::Miles: return QStringLiteral("mi");
    case LengthUnit::Yards: return QStringLiteral("yd");
    case LengthUnit::Feet: return QStringLiteral("ft");
    case LengthUnit::Inches: return QStringLiteral("in");
    case LengthUnit::Dips: return QStringLiteral("px");
    case LengthUnit::PostScriptPoints: return QStringLiteral("pt");
    case LengthUnit::Unknown:
    case LengthUnit::FractionalInch:
    case LengthUnit::FeetFractionalInch:
        break;
    }
    throw ArgumentOutOfRangeException(QStringLiteral("unit"), QVariant(static_cast<int>(unit)), QStringLiteral("Specified argument was out of the range of valid values."));
}

LengthUnit LengthUnitExtensions::ToLengthUnit(const QString& abbreviation)
{
    const qsizetype space = abbreviation.lastIndexOf(u' ');
    // Only the text after the last space is compared, so "12 mm" is looked up as "mm".
    const QStringView piece = space < 0 ? QStringView(abbreviation) : QStringView(abbreviation).mid(space + 1);
    // Spans exactly the units that have an abbreviation; one step further, ToAbbreviation would
    // throw. A new unit with an abbreviation must lie inside this range to be found.
    for (int value = static_cast<int>(LengthUnit::Meters); value <= static_cast<int>(LengthUnit::PostScriptPoints); ++value) {
        const auto unit = static_cast<LengthUnit>(value);
        if (piece == ToAbbreviation(unit))
            return unit;
    }
    // Unknown and empty text falls back to metres, so a caller cannot tell it from a real "m".
    return LengthUnit::Meters;
}

bool LengthUnitExtensions::IsImperialUnit(LengthUnit lengthUnit)
{
    // The two fractional display units answer false.
    return lengthUnit == LengthUnit::Miles || lengthUnit == LengthUnit::Yards || lengthUnit == LengthUnit::Feet
        || lengthUnit == LengthUnit::Inches;
}

double LengthUnitExtensions::RoundToFractionalInches(double val, LengthUnit unit, int32_t scalePrecision)
{
    // Inches skip the trip through metres, whose rounding could push a value across a half step.
    const double inches = unit == LengthUnit::Inches ? val : Length::Convert(val, unit, LengthUnit::Inches);
    const cpp_rational rounded = RoundFractionalInches(inches, scalePrecision);
    if (rounded == 0)
        return 0;
    return static_cast<double>(numerator(rounded)) / static_cast<double>(denominator(rounded));
}

QString LengthUnitExtensions::FormatToFractionalFeetAndInches(double val, LengthUnit unit, int32_t scalePrecision)
{
    // Inches are not split into feet: 30 inches print as 30", not as 2'-6".
    if (unit == LengthUnit::Inches)
        return FormatFractionalInches(RoundFractionalInches(val, scalePrecision));

    const double feet = unit == LengthUnit::Feet ? val : Length::Convert(val, unit, LengthUnit::Feet);
    if (!std::isfinite(feet))
        throw NotFiniteNumberException();
    // Work on the magnitude so that a negative length keeps its sign.
    const bool negative = feet < 0;
    const double magnitude = std::abs(feet);
    // Feet past a 32-bit count have no text of this form.
    if (magnitude >= 2147483648.0)
        throw OverflowException(QStringLiteral("Arithmetic operation resulted in an overflow."));
    int32_t wholeFeet = NumericExtensions::ToInt(magnitude);
    // For 5.75 feet the whole part is 5 and the rest 0.75 * 12 = 9 inches, giving 5'-9".
    const double inches = (magnitude - wholeFeet) * 12.0;
    cpp_rational rounded = RoundFractionalInches(inches, scalePrecision);
    // Rounding can fill up the foot: 5.999 feet leave 11.988 inches, which at precision 16 round
    // to 12. The carry makes this 6'-0" instead of 5'-12".
    if (rounded == 12) {
        if (wholeFeet == std::numeric_limits<int32_t>::max())
            throw OverflowException(QStringLiteral("Arithmetic operation resulted in an overflow."));
        ++wholeFeet;
        rounded = 0;
    }
    // The sign depends on the rounded result, so a tiny negative length prints as 0" and not as
    // -0".
    const QString sign = negative && (wholeFeet > 0 || rounded != 0) ? QStringLiteral("-") : QString();
    const QString inchText = FormatFractionalInches(rounded);
    if (wholeFeet > 0)
        return sign + NumberFormatter::Format(wholeFeet) + FeetMark + u'-' + inchText;
    return sign + inchText;
}

// Example: "5 6.5" gains its marks as 5' and 6.5", the inches are rewritten as 6 1/2", and the
// grammar reads 5 * 12 + 6 + 1/2 = 66.5.
double LengthUnitExtensions::ToInches(const QString& fractionalFeetAndInch, const QLocale& locale)
{
    QString text = fractionalFeetAndInch.trimmed();
    // An unfinished fraction such as "3/" is read as 3/1.
    if (text.endsWith(u'/'))
        text.append(u'1');

    QStringList parts;
    // Runs of spaces leave empty pieces, which must go because the steps below count and index the
    // parts.
    for (const QString& part : text.split(u' '))
        if (!part.trimmed().isEmpty())
            parts.append(part);

    if (parts.size() == 3 && !parts[2].contains(u'/'))
        parts[2].append(QStringLiteral("/1"));

    // Without a feet mark, a lone part that ends in the inch mark is inches and gets zero feet in
    // front; otherwise the first part is feet, so a bare "5" means 60 inches.
    if (!text.contains(FeetMark)) {
        if (parts.size() == 1 && text.endsWith(InchMark))
            parts.insert(0, QStringLiteral("0'"));
        else if (!parts.isEmpty())
            parts[0].append(FeetMark);
    }

    if (parts.size() >= 2 && std::none_of(parts.cbegin(), parts.cend(), [](const QString& p) { return p.endsWith(InchMark); }))
        parts[1].append(InchMark);

    // The grammar accepts only whole inches and a plain fraction, so inches in the user's number
    // format are first turned into that form. A zero denominator makes the whole length 0.
    if (parts.size() == 2) {
        QString inches = parts[1];
        inches.remove(InchMark);
        const auto number = ReadExactNumber(inches, locale);
        if (!number)
            return 0;
        parts[1] = FormatMixed(*number) + InchMark;
    }

    const QString joined = parts.join(u' ');
    if (joined.trimmed().isEmpty())
        return 0;
    // A mismatch returns 0 without an error, unlike an unreadable number, which throws.
    const QRegularExpressionMatch match = Grammar().match(joined);
    if (!match.hasMatch())
        return 0;

    const QString feetText = match.captured(u"feet");
    double feet = 0;
    if (!feetText.isEmpty()) {
        // The grammar lets only digits and dots into the feet, so they are read with the C locale
        // and not with the caller's. A run of dots can pass the grammar and still be no number.
        const auto value = NumberParser::TryParseDouble(feetText, NumberStyles::AllowDecimalPoint, QLocale::c());
        if (!value)
            throw FormatException(QStringLiteral("Input string was not in a correct format."));
        feet = *value;
    }
    const int32_t inches = ReadInt32(match.captured(u"inch"));
    const int32_t numer = ReadInt32(match.captured(u"numer"));
    const QString denomText = match.captured(u"denom");
    // With no fraction present this is 1 and numer is 0, so the fraction adds nothing.
    const int32_t denom = denomText.isEmpty() ? 1 : ReadInt32(denomText);
    if (denom == 0)
        return 0;  // a zero denominator denotes no length
    // The sign covers the whole sum: -5' 6" is -(60 + 6) = -66 inches.
    const double sign = match.captured(u"minus").isEmpty() ? 1.0 : -1.0;
    return sign * (feet * 12 + inches + static_cast<double>(numer) / denom);
}

} // namespace Kestrova::Shared::Types::Numerics
