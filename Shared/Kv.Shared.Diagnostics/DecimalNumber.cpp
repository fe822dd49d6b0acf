/*
 * Converts between binary numbers and decimal digit strings, and rounds on the digits. The
 * factories take digits from std::to_chars or from the caller and pass through Normalise, on which
 * the other methods rely: the first digit is not zero, so Exponent alone gives the magnitude. Zero
 * is an empty digit string that can still carry a sign. Infinities and not-a-number also come out
 * as zero, so callers must sort them out beforehand.
 */
#include "Kv.Shared.Diagnostics/DecimalNumber.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace Kestrova::Shared::Diagnostics {

namespace {

// Parses the output of std::to_chars in scientific form ("d.ddde±x").
DecimalNumber FromScientific(const char* first, const char* last)
{
    DecimalNumber number;
    const char* p = first;
    if (p != last && *p == '-') {
        number.Negative = true;
        ++p;
    }
    const char* e = std::find(p, last, 'e');
    // "1.25e+02" gives Digits "125" and Exponent 3, that is 0.125 × 10^3. Padding zeros stay in
    // until the caller normalises.
    for (const char* c = p; c != e; ++c)
        if (*c != '.')
            number.Digits.push_back(*c);
    int exponent = 0;
    if (e != last) {
        const char* x = e + 1;
        // to_chars writes a plus sign, but from_chars does not accept one.
        if (x != last && *x == '+')
            ++x;
        std::from_chars(x, last, exponent);
    }
    // d.ddd × 10^x is 0.dddd × 10^(x+1).
    number.Exponent = exponent + 1;
    return number;
}

// The shortest digits that read back as the same double or float; zero and
// non-finite values keep only their sign.
template <typename Float>
DecimalNumber ShortestDigits(Float value)
{
    DecimalNumber number;
    if (value == Float(0) || !std::isfinite(value)) {
        number.Negative = std::signbit(value);
        return number;
    }
    std::array<char, 64> buffer;
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::scientific);
    return FromScientific(buffer.data(), result.ptr);
}

} // namespace

// Digits "00120" with Exponent 3 become "12" with Exponent 1, both 1.2. Each leading zero dropped
// lowers the exponent by one, while trailing zeros do not change the value. Negative is left
// alone, so a zero keeps its sign.
void DecimalNumber::Normalise()
{
    const auto firstNonZero = Digits.find_first_not_of('0');
    if (firstNonZero == std::string::npos) {
        Digits.clear();
        Exponent = 0;
        return;
    }
    Digits.erase(0, firstNonZero);
    Exponent -= static_cast<int>(firstNonZero);
    Digits.erase(Digits.find_last_not_of('0') + 1);
}

DecimalNumber DecimalNumber::FromDouble(double value)
{
    if (value == 0.0 || !std::isfinite(value)) {
        DecimalNumber zero;
        zero.Negative = std::signbit(value);
        return zero;
    }
    // value = m × 2^e with m < 2^53: it has at most 16 integer digits plus
    // -e fractional ones, and at most 309 digits when it is whole.
    int binaryExponent = 0;
    std::frexp(value, &binaryExponent);
    const int fractionBits = 53 - binaryExponent;
    // The precision only has to be large enough, as Normalise strips the surplus zeros. For 1.0
    // frexp gives exponent 1, so fractionBits is 52 and the precision 68. The cap of 766 plus the
    // leading digit makes 767, the most significant digits a double can have, and still fits the
    // buffer.
    const int precision = fractionBits > 0 ? std::min(766, 16 + fractionBits) : 330;
    std::array<char, 800> buffer;
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::scientific, precision);
    DecimalNumber number = FromScientific(buffer.data(), result.ptr);
    number.Normalise();
    return number;
}

DecimalNumber DecimalNumber::FromDoubleShortest(double value)
{
    DecimalNumber number = ShortestDigits(value);
    number.Normalise();
    return number;
}

DecimalNumber DecimalNumber::FromFloatShortest(float value)
{
    DecimalNumber number = ShortestDigits(value);
    number.Normalise();
    return number;
}

DecimalNumber DecimalNumber::FromInteger(int64_t value)
{
    // Negating in unsigned arithmetic keeps the smallest int64_t defined: its magnitude,
    // 9223372036854775808, does not fit the signed type.
    DecimalNumber number = FromInteger(value < 0 ? 0 - static_cast<uint64_t>(value)
                                                 : static_cast<uint64_t>(value));
    number.Negative = value < 0;
    return number;
}

DecimalNumber DecimalNumber::FromInteger(uint64_t value)
{
    DecimalNumber number;
    std::array<char, 24> buffer;
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    number.Digits.assign(buffer.data(), result.ptr);
    // Taken before Normalise: 1200 has Exponent 4 and keeps it when the digits shrink to "12".
    number.Exponent = static_cast<int>(number.Digits.size());
    number.Normalise();
    return number;
}

DecimalNumber DecimalNumber::FromDigits(bool negative, std::string digits, int pointPosition)
{
    DecimalNumber number;
    number.Negative = negative;
    number.Digits = std::move(digits);
    number.Exponent = pointPosition;
    number.Normalise();
    return number;
}

void DecimalNumber::RoundToSignificantDigits(int count)
{
    if (count >= static_cast<int>(Digits.size()))
        return;
    if (count < 0) {
        Digits.clear();
        Exponent = 0;
        return;
    }
    // The first dropped digit alone decides, since the dropped part is at least half a unit
    // exactly when that digit is 5 or more. With count 0 this is the first digit, so 0.5 rounds to
    // 1 and 0.4 to zero.
    const bool up = Digits[static_cast<size_t>(count)] >= '5';
    Digits.resize(static_cast<size_t>(count));
    if (up) {
        int i = count - 1;
        while (i >= 0 && Digits[static_cast<size_t>(i)] == '9')
            Digits[static_cast<size_t>(i--)] = '0';
        if (i >= 0) {
            ++Digits[static_cast<size_t>(i)];
        } else {
            // The carry ran through all kept digits, or none were kept. 9.96 to two digits goes
            // from "99" to "00" and then "100" with Exponent 2, which is 10.
            Digits.insert(Digits.begin(), '1');
            ++Exponent;
        }
    }
    Normalise();
}

void DecimalNumber::RoundToFractionDigits(int count)
{
    if (IsZero())
        return;
    // Guard the sum against absurd exponents from parsed text.
    const int64_t keep = static_cast<int64_t>(Exponent) + count;
    // 3.14159 has Exponent 1, so two fraction digits keep three digits in all. A negative count
    // means the value is below a tenth of the last kept place and rounds to zero, so -1 stands for
    // all of them.
    RoundToSignificantDigits(static_cast<int>(std::clamp<int64_t>(keep, -1, std::numeric_limits<int>::max())));
}

double DecimalNumber::ToDouble() const
{
    if (IsZero())
        return Negative ? -0.0 : 0.0;
    // Normalised digits make the value at least 10^(Exponent - 1), far above the double range
    // here; below -400 it is far under the smallest subnormal.
    if (Exponent > 400)
        return Negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    if (Exponent < -400)
        return Negative ? -0.0 : 0.0;
    // from_chars rounds correctly; 800 digits are more than any double needs
    // to decide its rounding.
    std::string text = Negative ? "-0." : "0.";
    text.append(Digits, 0, std::min<size_t>(Digits.size(), 800));
    text.push_back('e');
    text.append(std::to_string(Exponent));
    double value = 0.0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // The error code is the same for too large and too small and value is left untouched, so the
    // exponent's sign tells them apart.
    if (result.ec == std::errc::result_out_of_range)
        return Exponent > 0 ? (Negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity())
                            : (Negative ? -0.0 : 0.0);
    return value;
}

std::optional<uint64_t> DecimalNumber::ToUInt64() const
{
    if (IsZero())
        return uint64_t{0};
    // The largest uint64_t, 18446744073709551615, has 20 digits.
    if (!IsWholeNumber() || Negative || Exponent > 20)
        return std::nullopt;
    uint64_t value = 0;
    for (int i = 0; i < Exponent; ++i) {
        // Positions past the stored digits are the stripped zeros: "12" with Exponent 4 reads as
        // 1, 2, 0, 0.
        const unsigned digit = i < static_cast<int>(Digits.size()) ? static_cast<unsigned>(Digits[static_cast<size_t>(i)] - '0') : 0u;
        // Tested before multiplying, because unsigned overflow would wrap unnoticed.
        if (value > (std::numeric_limits<uint64_t>::max() - digit) / 10)
            return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

std::optional<int64_t> DecimalNumber::ToInt64() const
{
    if (IsZero())
        return int64_t{0};
    DecimalNumber magnitude = *this;
    magnitude.Negative = false;
    const auto value = magnitude.ToUInt64();
    if (!value)
        return std::nullopt;
    constexpr uint64_t limit = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
    if (Negative) {
        // The negative range reaches one further than the positive, so a magnitude of limit + 1 is
        // still valid here.
        if (*value > limit + 1)
            return std::nullopt;
        return static_cast<int64_t>(0 - *value);
    }
    if (*value > limit)
        return std::nullopt;
    return static_cast<int64_t>(*value);
}

} // namespace Kestrova::Shared::Diagnostics
