/*
 * Lets callers pass values of mixed types to one formatter that is not a template. The Format
 * templates wrap each value in a FormatArgument, collect them in a local array and hand a span of
 * it to FormatArguments, where the parsing happens. Values whose text does not depend on the item
 * are turned into text on construction, while numbers, flags and format-aware types wait for
 * ToText.
 */
#pragma once

#include "Kv.Shared.Types/EnumName.h"
#include "Kv.Shared.Diagnostics/NumberFormatter.h"

#include <QLocale>
#include <QString>
#include <QStringView>

#include <concepts>
#include <cstdint>
#include <functional>
#include <span>
#include <type_traits>
#include <variant>

namespace Kestrova::Shared::Types::Numerics {

// One argument of a composite format: a text, a number, a flag, a named
// enumeration (written by name) or a value with ToString(format, locale) or
// ToString().
class FormatArgument {
public:
    using Formatter = std::function<QString(QStringView format, const QLocale& locale)>;

    FormatArgument(const QString& text) : _value(text) {}
    FormatArgument(QStringView text) : _value(text.toString()) {}
    // Reads up to the terminating zero and copies, so the pointer need not outlive the call.
    FormatArgument(const char16_t* text) : _value(QString::fromUtf16(text)) {}
    FormatArgument(const char* utf8) : _value(QString::fromUtf8(utf8)) {}
    FormatArgument(double value) : _value(value) {}
    FormatArgument(float value) : _value(value) {}
    FormatArgument(bool value) : _value(value) {}
    // Integers are widened to 64 bits with their signedness kept, so the variant needs just two
    // integer types and a large uint64_t does not turn negative.
    template <Diagnostics::FormattableInteger T>
    FormatArgument(T value)
    {
        if constexpr (std::is_signed_v<T>)
            _value = static_cast<int64_t>(value);
        else
            _value = static_cast<uint64_t>(value);
    }
    // The name is fixed here, so an item format has no effect on an enumeration.
    template <NamedEnum E>
    FormatArgument(E value) : _value(EnumName(value))
    {
    }
    // ToString must wait until the item's format and locale are known, so the lambda keeps its own
    // copy of the value.
    template <typename T>
        requires(!std::is_arithmetic_v<T> && !std::is_enum_v<T>
                 && requires(const T& t, QStringView f, const QLocale& l) {
                        { t.ToString(f, l) } -> std::convertible_to<QString>;
                    })
    FormatArgument(const T& value)
        : _value(Formatter([value](QStringView format, const QLocale& locale) { return value.ToString(format, locale); }))
    {
    }
    // The negated requirement keeps this overload from competing with the one above: a type with
    // both forms of ToString takes the format-aware one. Here the text is fixed at once, so item
    // format and locale are ignored.
    template <typename T>
        requires(!std::is_arithmetic_v<T> && !std::is_enum_v<T>
                 && !requires(const T& t, QStringView f, const QLocale& l) { t.ToString(f, l); }
                 && requires(const T& t) {
                        { t.ToString() } -> std::convertible_to<QString>;
                    })
    FormatArgument(const T& value) : _value(QString(value.ToString()))
    {
    }

    // Nullopt when the format does not suit the value.
    std::optional<QString> ToText(QStringView format, const QLocale& locale) const;

private:
    // The alternative held decides in ToText whether the item format matters.
    std::variant<QString, double, float, int64_t, uint64_t, bool, Formatter> _value;
};

// .NET composite formatting: "{index[,alignment][:format]}" items, "{{"
// and "}}" for braces. A malformed item or an index beyond the arguments
// throws FormatException.
class CompositeFormatter {
public:
    template <typename... Args>
    static QString Format(QStringView format, const Args&... args)
    {
        // The extra empty argument keeps the array from having zero length when no values are
        // passed. The span leaves it out, so "{0}" without values still throws.
        const FormatArgument arguments[] = {FormatArgument(args)..., FormatArgument(QString())};
        return FormatArguments(QLocale(), format, std::span(arguments, sizeof...(Args)));
    }

    template <typename... Args>
    static QString Format(const QLocale& locale, QStringView format, const Args&... args)
    {
        const FormatArgument arguments[] = {FormatArgument(args)..., FormatArgument(QString())};
        return FormatArguments(locale, format, std::span(arguments, sizeof...(Args)));
    }

    static QString FormatArguments(const QLocale& locale, QStringView format, std::span<const FormatArgument> arguments);
};

} // namespace Kestrova::Shared::Types::Numerics
