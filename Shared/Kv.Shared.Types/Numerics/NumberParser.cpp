/*
 * Turns text into numbers in two stages. Parse, or ParseHex for hex digits, walks the text once
 * with a Reader and builds an exact DecimalNumber; the public methods then narrow that to a double
 * or a ranged integer. Failures travel as an Outcome, so the Try methods can drop the reason while
 * the Parse methods hand it to Throw. Rounding to binary comes last, after sign, digits and
 * exponent have been combined.
 */
#include "Kv.Shared.Types/Numerics/NumberParser.h"

#include "Kv.Shared.Diagnostics/FormatException.h"
#include "Kv.Shared.Diagnostics/NumberSymbols.h"
#include "Kv.Shared.Diagnostics/OverflowException.h"

#include <QString>

#include <algorithm>
#include <limits>

namespace Kestrova::Shared::Types::Numerics {

using Diagnostics::FormatException;
using Diagnostics::NumberSymbols;
using Diagnostics::OverflowException;

using Diagnostics::DecimalNumber;

namespace {

// Keeps malformed text apart from a value that does not fit, because the two end in different
// exceptions.
enum class Outcome { Ok, Format, Overflow };

// Only the space and U+0009 to U+000D count, so a no-break space at either end makes the text
// malformed.
bool IsWhite(QChar c)
{
    const char16_t u = c.unicode();
    return u == u' ' || (u >= 0x09 && u <= 0x0D);
}

// Digits of other scripts are refused, which lets callers subtract '0' or narrow to char without a
// lookup.
bool IsDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

// Gives -1 for a character that is no hex digit, which ends the loop in ParseHex.
int HexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// A cursor over text it does not own, so the viewed characters must outlive it. Skip does not
// check for the end; callers peek first.
class Reader {
public:
    explicit Reader(QStringView text) : _text(text) {}

    bool AtEnd() const { return _pos >= _text.size(); }
    // At the end this gives the null character, which is neither digit, white space nor exponent
    // letter, so loops that test only the character still stop.
    QChar Peek() const { return AtEnd() ? QChar() : _text[_pos]; }
    void Skip() { ++_pos; }

    bool Take(QStringView token)
    {
        // An empty token must not match: it would succeed without moving, and the digit loop in
        // Parse would never end for an empty group separator. A failed match leaves the position
        // alone.
        if (token.isEmpty() || !_text.mid(_pos).startsWith(token))
            return false;
        _pos += token.size();
        return true;
    }

    void SkipWhite()
    {
        while (!AtEnd() && IsWhite(Peek()))
            ++_pos;
    }

    qsizetype Position() const { return _pos; }
    void Reset(qsizetype position) { _pos = position; }

private:
    QStringView _text;
    qsizetype _pos = 0;
};

// A sign: +1, -1, or 0 when there is none. ASCII signs are always read,
// next to the locale's own (which may be U+2212).
int TakeSign(Reader& reader, const NumberSymbols& signs)
{
    if (reader.Take(signs.Negative) || reader.Take(u"-"))
        return -1;
    if (reader.Take(signs.Positive) || reader.Take(u"+"))
        return 1;
    return 0;
}

// Reads hex digits up to the end of the text, with no sign or separators. The value is unsigned,
// so FFFFFFFF is 4294967295 and overflows a 32-bit signed target.
Outcome ParseHex(Reader& reader, NumberStyles styles, DecimalNumber& result)
{
    uint64_t value = 0;
    bool any = false;
    // Only noted here and reported after the form check, so that text which is both too long and
    // malformed counts as malformed.
    bool overflow = false;
    while (!reader.AtEnd()) {
        const int digit = HexValue(reader.Peek());
        if (digit < 0)
            break;
        // Above this limit the top four bits are in use and the shift would lose them. Sixteen F
        // digits still fit; a seventeenth overflows. Leading zeros cost nothing.
        if (value > (std::numeric_limits<uint64_t>::max() >> 4))
            overflow = true;
        value = (value << 4) | static_cast<uint64_t>(digit);
        any = true;
        reader.Skip();
    }
    if (HasStyle(styles, NumberStyles::AllowTrailingWhite))
        reader.SkipWhite();
    if (!any || !reader.AtEnd())
        return Outcome::Format;
    if (overflow)
        return Outcome::Overflow;
    result = DecimalNumber::FromInteger(value);
    return Outcome::Ok;
}

// Reads sign, digits, exponent, trailing sign, closing parenthesis and white space in that fixed
// order. The result is written only on success, and whatever is left over at the end makes the
// text malformed.
Outcome Parse(QStringView text, NumberStyles styles, const QLocale& locale, DecimalNumber& result)
{
    const NumberSymbols signs(locale);
    Reader reader(text);
    if (HasStyle(styles, NumberStyles::AllowLeadingWhite))
        reader.SkipWhite();
    if (HasStyle(styles, NumberStyles::AllowHexSpecifier))
        return ParseHex(reader, styles, result);

    int sign = 0;
    bool parenthesised = false;
    if (HasStyle(styles, NumberStyles::AllowLeadingSign))
        sign = TakeSign(reader, signs);
    // Parentheses count only without a leading sign, so "-(5)" is malformed. Setting the sign here
    // also rules out a trailing one.
    if (sign == 0 && HasStyle(styles, NumberStyles::AllowParentheses) && reader.Take(u"(")) {
        parenthesised = true;
        sign = -1;
    }

    // Integer and fraction digits share one string, and integerDigits remembers where the point
    // belongs: "12.5" gives "125" with 2, ".5" gives "5" with 0. After the decimal separator
    // neither it nor a group separator is accepted again.
    std::string digits;
    int64_t integerDigits = 0;
    bool anyDigit = false;
    bool inFraction = false;
    while (!reader.AtEnd()) {
        const QChar c = reader.Peek();
        if (IsDigit(c)) {
            digits.push_back(static_cast<char>(c.unicode()));
            if (!inFraction)
                ++integerDigits;
            anyDigit = true;
            reader.Skip();
        } else if (!inFraction && HasStyle(styles, NumberStyles::AllowDecimalPoint) && reader.Take(signs.Decimal)) {
            inFraction = true;
        } else if (!inFraction && anyDigit && HasStyle(styles, NumberStyles::AllowThousands)
                   && (reader.Take(signs.Group) || (signs.GroupIsSpace && reader.Take(u" ")))) {
            // Group separators may stand anywhere after the first digit.
        } else {
            break;
        }
    }
    // A lone sign or decimal separator is no number, whereas "5." and ".5" both pass.
    if (!anyDigit)
        return Outcome::Format;

    int64_t exponent = 0;
    // The letter counts as an exponent only when a digit follows, after an optional sign.
    // Otherwise the reader goes back to the letter, which then fails the end check, as in "5e+".
    if (HasStyle(styles, NumberStyles::AllowExponent) && (reader.Peek() == u'e' || reader.Peek() == u'E')) {
        const qsizetype before = reader.Position();
        reader.Skip();
        const int exponentSign = TakeSign(reader, signs);
        if (IsDigit(reader.Peek())) {
            while (IsDigit(reader.Peek())) {
                // Saturate: such an exponent is an infinity or zero anyway.
                exponent = std::min<int64_t>(exponent * 10 + (reader.Peek().unicode() - u'0'), 1'000'000'000);
                reader.Skip();
            }
            if (exponentSign < 0)
                exponent = -exponent;
        } else {
            reader.Reset(before);
        }
    }

    // A second sign is never read, so "-5-" fails at the end check.
    if (sign == 0 && HasStyle(styles, NumberStyles::AllowTrailingSign))
        sign = TakeSign(reader, signs);
    if (parenthesised && !reader.Take(u")"))
        return Outcome::Format;
    if (HasStyle(styles, NumberStyles::AllowTrailingWhite))
        reader.SkipWhite();
    if (!reader.AtEnd())
        return Outcome::Format;

    // The exponent moves the point: "12.5e3" has digits "125" and point 2 + 3 = 5, hence 12500.
    // The clamp keeps the sum within int for the cast below.
    const int64_t point = std::clamp<int64_t>(integerDigits + exponent, -2'000'000'000, 2'000'000'000);
    result = DecimalNumber::FromDigits(sign < 0, std::move(digits), static_cast<int>(point));
    return Outcome::Ok;
}

// Goes through the exact number, so a 64-bit integer never passes through a double and loses
// digits. Where the styles admit a fraction, "1.5" is an Overflow, not a Format. The value is set
// only on success.
template <typename T>
Outcome ParseInteger(QStringView text, NumberStyles styles, const QLocale& locale, T& value)
{
    DecimalNumber number;
    if (const Outcome outcome = Parse(text, styles, locale, number); outcome != Outcome::Ok)
        return outcome;
    if (!number.IsWholeNumber())
        return Outcome::Overflow;
    if constexpr (std::is_signed_v<T>) {
        const auto wide = number.ToInt64();
        // The range of T is checked at 64 bits, before the cast could cut bits off.
        if (!wide || *wide < std::numeric_limits<T>::min() || *wide > std::numeric_limits<T>::max())
            return Outcome::Overflow;
        value = static_cast<T>(*wide);
    } else {
        // "-0" is zero; any other negative number is out of range.
        const auto wide = number.ToUInt64();
        if (!wide || *wide > std::numeric_limits<T>::max())
            return Outcome::Overflow;
        value = static_cast<T>(*wide);
    }
    return Outcome::Ok;
}

// Malformed and out-of-range text both become nullopt.
template <typename T>
std::optional<T> TryInteger(QStringView text, NumberStyles styles, const QLocale& locale)
{
    T value{};
    if (ParseInteger(text, styles, locale, value) != Outcome::Ok)
        return std::nullopt;
    return value;
}

// To be called only for a failure: anything but Overflow is thrown as a FormatException.
[[noreturn]] void Throw(Outcome outcome)
{
    if (outcome == Outcome::Overflow)
        throw OverflowException(QStringLiteral("Arithmetic operation resulted in an overflow."));
    throw FormatException(QStringLiteral("Input string was not in a correct format."));
}

template <typename T>
T ParseOrThrow(QStringView text, NumberStyles styles, const QLocale& locale)
{
    T value{};
    if (const Outcome outcome = ParseInteger(text, styles, locale, value); outcome != Outcome::Ok)
        Throw(outcome);
    return value;
}

} // namespace

std::optional<DecimalNumber> NumberParser::TryParseDecimal(QStringView text, NumberStyles styles, const QLocale& locale)
{
    DecimalNumber number;
    if (Parse(text, styles, locale, number) != Outcome::Ok)
        return std::nullopt;
    return number;
}

// A value that is too large still gives a result, while nullopt means malformed text or hex digits
// beyond 64 bits.
std::optional<double> NumberParser::TryParseDouble(QStringView text, NumberStyles styles, const QLocale& locale)
{
    const auto number = TryParseDecimal(text, styles, locale);
    if (!number)
        return std::nullopt;
    return number->ToDouble();
}

std::optional<int32_t> NumberParser::TryParseInt32(QStringView text, NumberStyles styles, const QLocale& locale)
{
    return TryInteger<int32_t>(text, styles, locale);
}




// Decimal text can only fail by its form. OverflowException arises solely from hex digits beyond
// 64 bits.
double NumberParser::ParseDouble(QStringView text, NumberStyles styles, const QLocale& locale)
{
    DecimalNumber number;
    if (const Outcome outcome = Parse(text, styles, locale, number); outcome != Outcome::Ok)
        Throw(outcome);
    return number.ToDouble();
}

int32_t NumberParser::ParseInt32(QStringView text, NumberStyles styles, const QLocale& locale)
{
    return ParseOrThrow<int32_t>(text, styles, locale);
}

int64_t NumberParser::ParseInt64(QStringView text, NumberStyles styles, const QLocale& locale)
{
    return ParseOrThrow<int64_t>(text, styles, locale);
}


uint64_t NumberParser::ParseUInt64(QStringView text, NumberStyles styles, const QLocale& locale)
{
    return ParseOrThrow<uint64_t>(text, styles, locale);
}

} // namespace Kestrova::Shared::Types::Numerics
