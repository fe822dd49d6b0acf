#include "Kv.Shared.Foundation/ValueConversion.h"

#include "Kv.Shared.Diagnostics/FormatException.h"
#include "Kv.Shared.Diagnostics/NumberFormatter.h"
#include "Kv.Shared.Diagnostics/OverflowException.h"
#include "Kv.Shared.Types/Numerics/NumberParser.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace Kestrova::Shared::Foundation {

namespace {

using Diagnostics::InvalidCastException;
using Diagnostics::NumberFormatter;
using Types::Numerics::NumberParser;

enum class Kind { Other, Bool, Signed, Unsigned, Floating, Text };

Kind KindOf(QMetaType type)
{
    switch (type.id()) {
    case QMetaType::Bool:
        return Kind::Bool;
    case QMetaType::SChar:
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
        return Kind::Signed;
    case QMetaType::UChar:
    case QMetaType::UShort:
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return Kind::Unsigned;
    case QMetaType::Float:
    case QMetaType::Double:
        return Kind::Floating;
    case QMetaType::QString:
        return Kind::Text;
    default:
        return Kind::Other;
    }
}

template <typename I>
Diagnostics::OverflowException Overflow()
{
    const char* name = "an Int32";
    if constexpr (std::is_signed_v<I>) {
        name = sizeof(I) == 1 ? "a signed byte" : sizeof(I) == 2 ? "an Int16" : sizeof(I) == 4 ? "an Int32" : "an Int64";
    } else {
        name = sizeof(I) == 1 ? "an unsigned byte" : sizeof(I) == 2 ? "a UInt16" : sizeof(I) == 4 ? "a UInt32" : "a UInt64";
    }
    return Diagnostics::OverflowException(
        QStringLiteral("Value was either too large or too small for %1.").arg(QLatin1StringView(name)));
}

// Integer style: white space and a leading sign around digits.
template <typename I>
I ParseInteger(const QString& text)
{
    try {
        if constexpr (std::is_unsigned_v<I> && sizeof(I) == sizeof(uint64_t)) {
            return static_cast<I>(NumberParser::ParseUInt64(text));
        } else {
            const int64_t value = NumberParser::ParseInt64(text);
            if (std::in_range<I>(value))
                return static_cast<I>(value);
        }
    } catch (const Diagnostics::OverflowException&) {
        // Reported below with the target's own range.
    }
    throw Overflow<I>();
}

template <typename I>
QVariant ToInteger(const QVariant& value)
{
    switch (KindOf(value.metaType())) {
    case Kind::Bool:
        return QVariant::fromValue(static_cast<I>(value.toBool() ? 1 : 0));
    case Kind::Signed: {
        const qlonglong v = value.toLongLong();
        if (!std::in_range<I>(v))
            throw Overflow<I>();
        return QVariant::fromValue(static_cast<I>(v));
    }
    case Kind::Unsigned: {
        const qulonglong v = value.toULongLong();
        if (!std::in_range<I>(v))
            throw Overflow<I>();
        return QVariant::fromValue(static_cast<I>(v));
    }
    case Kind::Floating: {
        // Half to even, as the default rounding mode does.
        const double rounded = std::nearbyint(value.toDouble());
        const double lowest = static_cast<double>(std::numeric_limits<I>::lowest());
        const double end = std::ldexp(1.0, std::numeric_limits<I>::digits);
        if (!(rounded >= lowest && rounded < end))
            throw Overflow<I>();
        return QVariant::fromValue(static_cast<I>(rounded));
    }
    case Kind::Text:
        return QVariant::fromValue(ParseInteger<I>(value.toString()));
    case Kind::Other:
        break;
    }
    throw InvalidCastException(ValueConversion::InvalidCastMessage(value.metaType(), QMetaType::fromType<I>()));
}

template <typename F>
QVariant ToFloating(const QVariant& value)
{
    switch (KindOf(value.metaType())) {
    case Kind::Bool:
        return QVariant::fromValue(static_cast<F>(value.toBool() ? 1 : 0));
    case Kind::Signed:
        return QVariant::fromValue(static_cast<F>(value.toLongLong()));
    case Kind::Unsigned:
        return QVariant::fromValue(static_cast<F>(value.toULongLong()));
    case Kind::Floating:
        return QVariant::fromValue(static_cast<F>(value.toDouble()));
    case Kind::Text:
        return QVariant::fromValue(static_cast<F>(NumberParser::ParseDouble(value.toString())));
    case Kind::Other:
        break;
    }
    throw InvalidCastException(ValueConversion::InvalidCastMessage(value.metaType(), QMetaType::fromType<F>()));
}

QVariant ToBool(const QVariant& value)
{
    switch (KindOf(value.metaType())) {
    case Kind::Bool:
        return value.toBool();
    case Kind::Signed:
        return value.toLongLong() != 0;
    case Kind::Unsigned:
        return value.toULongLong() != 0;
    case Kind::Floating:
        return value.toDouble() != 0.0;
    case Kind::Text: {
        const QString text = value.toString().trimmed();
        if (text.compare(u"True", Qt::CaseInsensitive) == 0)
            return true;
        if (text.compare(u"False", Qt::CaseInsensitive) == 0)
            return false;
        throw Diagnostics::FormatException(
            QStringLiteral("String '%1' was not recognized as a valid Boolean.").arg(value.toString()));
    }
    case Kind::Other:
        break;
    }
    throw InvalidCastException(ValueConversion::InvalidCastMessage(value.metaType(), QMetaType::fromType<bool>()));
}

QVariant ToText(const QVariant& value)
{
    switch (KindOf(value.metaType())) {
    case Kind::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case Kind::Signed:
        return NumberFormatter::Format(value.toLongLong());
    case Kind::Unsigned:
        return NumberFormatter::Format(value.toULongLong());
    case Kind::Floating:
        if (value.metaType().id() == QMetaType::Float)
            return NumberFormatter::Format(value.toFloat());
        return NumberFormatter::Format(value.toDouble());
    case Kind::Text:
        return value.toString();
    case Kind::Other:
        break;
    }
    throw InvalidCastException(ValueConversion::InvalidCastMessage(value.metaType(), QMetaType::fromType<QString>()));
}

} // namespace

QVariant ValueConversion::ChangeType(const QVariant& value, QMetaType target)
{
    if (value.metaType() == target)
        return value;
    switch (target.id()) {
    case QMetaType::Bool:
        return ToBool(value);
    case QMetaType::SChar:
        return ToInteger<signed char>(value);
    case QMetaType::Short:
        return ToInteger<short>(value);
    case QMetaType::Int:
        return ToInteger<int>(value);
    case QMetaType::Long:
        return ToInteger<long>(value);
    case QMetaType::LongLong:
        return ToInteger<qlonglong>(value);
    case QMetaType::UChar:
        return ToInteger<unsigned char>(value);
    case QMetaType::UShort:
        return ToInteger<unsigned short>(value);
    case QMetaType::UInt:
        return ToInteger<unsigned int>(value);
    case QMetaType::ULong:
        return ToInteger<unsigned long>(value);
    case QMetaType::ULongLong:
        return ToInteger<qulonglong>(value);
    case QMetaType::Float:
        return ToFloating<float>(value);
    case QMetaType::Double:
        return ToFloating<double>(value);
    case QMetaType::QString:
        return ToText(value);
    default:
        throw InvalidCastException(InvalidCastMessage(value.metaType(), target));
    }
}

QString ValueConversion::InvalidCastMessage(QMetaType from, QMetaType to)
{
    const auto name = [](QMetaType type) {
        return type.isValid() ? QString::fromLatin1(type.name()) : QStringLiteral("null");
    };
    return QStringLiteral("Invalid cast from '%1' to '%2'.").arg(name(from), name(to));
}

} // namespace Kestrova::Shared::Foundation
