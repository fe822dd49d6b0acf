#pragma once

#include "Kv.Shared.Diagnostics/DecimalNumber.h"

#include <QLocale>
#include <QStringView>

#include <cstdint>
#include <optional>

namespace Kestrova::Shared::Types::Numerics {

// Which forms a text may take, with the values of .NET's NumberStyles.
enum class NumberStyles : uint32_t {
    None = 0,
    AllowLeadingWhite = 0x1,
    AllowTrailingWhite = 0x2,
    AllowLeadingSign = 0x4,
    AllowTrailingSign = 0x8,
    AllowParentheses = 0x10,
    AllowDecimalPoint = 0x20,
    AllowThousands = 0x40,
    AllowExponent = 0x80,
    AllowHexSpecifier = 0x200,
    Integer = 0x1 | 0x2 | 0x4,
    HexNumber = 0x1 | 0x2 | 0x200,
    Number = 0x1 | 0x2 | 0x4 | 0x8 | 0x20 | 0x40,
    Float = 0x1 | 0x2 | 0x4 | 0x20 | 0x80,
};

constexpr NumberStyles operator|(NumberStyles a, NumberStyles b)
{
    return static_cast<NumberStyles>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}

constexpr bool HasStyle(NumberStyles styles, NumberStyles style)
{
    return (static_cast<uint32_t>(styles) & static_cast<uint32_t>(style)) == static_cast<uint32_t>(style);
}

// Texts to numbers under a locale's separators and signs, as .NET reads
// them: white space, a leading or trailing sign, parentheses for negative,
// group separators anywhere among the integer digits, the decimal
// separator, an exponent, or hex digits, each only where the styles allow.
// Digits are ASCII. Try* give nullopt for text of the wrong form and for
// values outside the type; Parse* throw FormatException and
// OverflowException respectively. Doubles never overflow: too large a
// value reads as an infinity.
class NumberParser {
public:
    static constexpr NumberStyles DefaultFloatStyles = NumberStyles::Float | NumberStyles::AllowThousands;

    // The exact number the text denotes (hex digits give their value).
    static std::optional<Diagnostics::DecimalNumber> TryParseDecimal(QStringView text, NumberStyles styles,
                                                        const QLocale& locale = QLocale());

    static std::optional<double> TryParseDouble(QStringView text, NumberStyles styles = DefaultFloatStyles,
                                                const QLocale& locale = QLocale());
    static std::optional<int32_t> TryParseInt32(QStringView text, NumberStyles styles = NumberStyles::Integer,
                                                const QLocale& locale = QLocale());

    static double ParseDouble(QStringView text, NumberStyles styles = DefaultFloatStyles,
                              const QLocale& locale = QLocale());
    static int32_t ParseInt32(QStringView text, NumberStyles styles = NumberStyles::Integer,
                              const QLocale& locale = QLocale());
    static int64_t ParseInt64(QStringView text, NumberStyles styles = NumberStyles::Integer,
                              const QLocale& locale = QLocale());
    static uint64_t ParseUInt64(QStringView text, NumberStyles styles = NumberStyles::Integer,
                                const QLocale& locale = QLocale());
};

} // namespace Kestrova::Shared::Types::Numerics
