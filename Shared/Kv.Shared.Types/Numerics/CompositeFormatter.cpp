/*
 * Expands a composite format in one left-to-right pass: plain characters are copied, doubled
 * braces shrink to one, and each item is parsed, looked up among the arguments and padded. The
 * text of a value comes from FormatArgument::ToText, which picks the conversion by the type held.
 * A malformed item, an index out of range and a refused item format each end in FormatException,
 * so the caller gets no partly built text.
 */
#include "Kv.Shared.Types/Numerics/CompositeFormatter.h"

#include "Kv.Shared.Diagnostics/FormatException.h"

namespace Kestrova::Shared::Types::Numerics {

using Diagnostics::FormatException;

using Diagnostics::NumberFormatter;

namespace {

[[noreturn]] void ThrowBadFormat()
{
    throw FormatException(QStringLiteral("Input string was not in a correct format."));
}

[[noreturn]] void ThrowBadIndex()
{
    throw FormatException(QStringLiteral("Index (zero based) must be greater than or equal to zero and less than the size of the argument list."));
}

} // namespace

std::optional<QString> FormatArgument::ToText(QStringView format, const QLocale& locale) const
{
    // Text and flags ignore the item format, so "{0:f2}" on a QString gives the text unchanged. A
    // number with an empty format is written with "G". Only the number branch can yield nullopt.
    return std::visit(
        [&](const auto& value) -> std::optional<QString> {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, QString>)
                return value;
            else if constexpr (std::is_same_v<T, bool>)
                return value ? QStringLiteral("True") : QStringLiteral("False");
            else if constexpr (std::is_same_v<T, Formatter>)
                return value(format, locale);
            else
                return NumberFormatter::TryFormat(value, format.isEmpty() ? QStringView(u"G") : format, locale);
        },
        _value);
}

QString CompositeFormatter::FormatArguments(const QLocale& locale, QStringView format,
                                            std::span<const FormatArgument> arguments)
{
    QString out;
    out.reserve(format.size() + 16);
    const qsizetype size = format.size();
    qsizetype i = 0;
    while (i < size) {
        const QChar c = format[i];
        // Outside an item a closing brace must be doubled: "a}}b" gives "a}b", while "a}b" throws.
        if (c == u'}') {
            if (i + 1 < size && format[i + 1] == u'}') {
                out.append(u'}');
                i += 2;
                continue;
            }
            ThrowBadFormat();
        }
        if (c != u'{') {
            out.append(c);
            ++i;
            continue;
        }
        if (i + 1 < size && format[i + 1] == u'{') {
            out.append(u'{');
            i += 2;
            continue;
        }
        // An item: index, optional alignment, optional format.
        ++i;
        // Spaces may stand before the index, after it and around the alignment, but not between
        // the minus and its digits. After the colon they belong to the item format.
        auto skipSpaces = [&] {
            while (i < size && format[i] == u' ')
                ++i;
        };
        skipSpaces();
        if (i >= size || !(format[i] >= u'0' && format[i] <= u'9'))
            ThrowBadFormat();
        qsizetype index = 0;
        while (i < size && format[i] >= u'0' && format[i] <= u'9') {
            index = index * 10 + (format[i].unicode() - u'0');
            // Tested after each digit, so the number cannot overflow however many digits follow.
            if (index > 1'000'000)
                ThrowBadFormat();
            ++i;
        }
        skipSpaces();
        qsizetype width = 0;
        bool leftAligned = false;
        if (i < size && format[i] == u',') {
            ++i;
            skipSpaces();
            if (i < size && format[i] == u'-') {
                leftAligned = true;
                ++i;
            }
            if (i >= size || !(format[i] >= u'0' && format[i] <= u'9'))
                ThrowBadFormat();
            while (i < size && format[i] >= u'0' && format[i] <= u'9') {
                width = width * 10 + (format[i].unicode() - u'0');
                if (width > 1'000'000)
                    ThrowBadFormat();
                ++i;
            }
            skipSpaces();
        }
        QStringView itemFormat;
        if (i < size && format[i] == u':') {
            const qsizetype start = ++i;
            // The format runs to the first closing brace, so braces cannot be escaped inside an
            // item.
            while (i < size && format[i] != u'}') {
                if (format[i] == u'{')
                    ThrowBadFormat();
                ++i;
            }
            itemFormat = format.mid(start, i - start);
        }
        // Also catches text that ends inside an item, such as "{0" or "{0,5".
        if (i >= size || format[i] != u'}')
            ThrowBadFormat();
        ++i;
        // Checked once the item is wholly parsed, so an item that is both malformed and out of
        // range is reported as malformed.
        if (index >= static_cast<qsizetype>(arguments.size()))
            ThrowBadIndex();
        const auto text = arguments[static_cast<size_t>(index)].ToText(itemFormat, locale);
        if (!text)
            throw FormatException(QStringLiteral("Format specifier was invalid."));
        // The width is a minimum and never cuts text: "abc" under "{0,5}" gets two spaces in
        // front, under "{0,-5}" two behind.
        if (text->size() < width && !leftAligned)
            out.append(QString(width - text->size(), u' '));
        out.append(*text);
        if (text->size() < width && leftAligned)
            out.append(QString(width - text->size(), u' '));
    }
    return out;
}

} // namespace Kestrova::Shared::Types::Numerics
