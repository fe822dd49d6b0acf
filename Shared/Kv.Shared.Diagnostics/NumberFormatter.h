#pragma once

#include <QLocale>
#include <QString>
#include <QStringView>

#include <concepts>
#include <cstdint>
#include <optional>
#include <type_traits>

namespace Kestrova::Shared::Diagnostics {

template <typename T>
concept FormattableInteger = std::integral<T> && !std::same_as<T, bool>;

// Numbers to text with .NET-style format strings, in a given locale's
// separators and signs (QLocale() for users, QLocale::c() for data).
//
// Standard formats: "G"/"G<n>" and "R" (shortest round trip, or n
// significant digits), "F<n>", "N<n>" (grouped), "P<n>" (× 100, then "%"),
// and for integers "D<n>" and "X<n>". Letters are case-insensitive except
// that the case of G and X picks the case of the exponent or hex digits.
// Custom formats: "0" and "#" digit placeholders, "." decimal point, ","
// grouping (between placeholders) or scaling by 1000 (right after them),
// "%" (× 100), '...' "..." and \c literals, and ";" sections for
// positive;negative;zero. Every other character is copied as it stands.
// Rounding is exact on the binary value, halves away from zero; a value
// that rounds to zero carries no sign. Digit groups are of three.
// An invalid or unsupported format (exponent patterns, "C", "E") gives
// nullopt from TryFormat and a FormatException from Format.
class NumberFormatter {
public:
    static QString Format(double value, QStringView format = u"G", const QLocale& locale = QLocale());
    static QString Format(float value, QStringView format = u"G", const QLocale& locale = QLocale());
    template <FormattableInteger T>
    static QString Format(T value, QStringView format = u"G", const QLocale& locale = QLocale())
    {
        return Checked(TryFormat(value, format, locale));
    }

    static std::optional<QString> TryFormat(double value, QStringView format, const QLocale& locale);
    static std::optional<QString> TryFormat(float value, QStringView format, const QLocale& locale);
    template <FormattableInteger T>
    static std::optional<QString> TryFormat(T value, QStringView format, const QLocale& locale)
    {
        // X writes the two's complement of the value's own width.
        constexpr int bits = static_cast<int>(sizeof(T) * 8);
        if constexpr (std::is_signed_v<T>)
            return TryFormatInteger(static_cast<int64_t>(value), true, bits, format, locale);
        else
            return TryFormatInteger(static_cast<int64_t>(static_cast<uint64_t>(value)), false, bits, format, locale);
    }

private:
    static std::optional<QString> TryFormatInteger(int64_t bitsValue, bool isSigned, int bits,
                                                   QStringView format, const QLocale& locale);
    static QString Checked(std::optional<QString> text);
};

} // namespace Kestrova::Shared::Diagnostics
