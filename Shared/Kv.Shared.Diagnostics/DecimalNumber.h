#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Kestrova::Shared::Diagnostics {

// An exact decimal number: 0.Digits × 10^Exponent. The formatter rounds on
// it and the parser reads into it, so neither ever goes through a locale-
// dependent C library call or loses digits of the binary value.
struct DecimalNumber {
    bool Negative = false;
    std::string Digits;  // ASCII digits, no leading or trailing zeros; empty is zero
    int Exponent = 0;    // position of the decimal point relative to Digits

    bool IsZero() const { return Digits.empty(); }

    // The exact value of a finite float (no rounding at all).
    static DecimalNumber FromDouble(double value);
    // The shortest digits that read back as the same value.
    static DecimalNumber FromDoubleShortest(double value);
    static DecimalNumber FromFloatShortest(float value);
    static DecimalNumber FromInteger(int64_t value);
    static DecimalNumber FromInteger(uint64_t value);
    // 0.digits × 10^pointPosition, normalised; digits are ASCII.
    static DecimalNumber FromDigits(bool negative, std::string digits, int pointPosition);

    // Keeps the first `count` digits, rounding half away from zero.
    void RoundToSignificantDigits(int count);
    // Keeps `count` digits after the decimal point, half away from zero.
    void RoundToFractionDigits(int count);

    // The nearest double (overflow gives an infinity, underflow zero).
    double ToDouble() const;
    // The value when it is a whole number within the type.
    std::optional<int64_t> ToInt64() const;
    std::optional<uint64_t> ToUInt64() const;
    bool IsWholeNumber() const { return IsZero() || Exponent >= static_cast<int>(Digits.size()); }

private:
    void Normalise();
};

} // namespace Kestrova::Shared::Diagnostics
