#pragma once

#include <QLocale>
#include <QMetaEnum>
#include <QString>
#include <QUuid>
#include <QVariant>

#include <concepts>
#include <optional>
#include <type_traits>

namespace Kestrova::Shared::Diagnostics::Logging {

// The text form of a property value: texts as they are, numbers in invariant
// decimal, booleans as "true"/"false", Q_ENUM values by name, other enums by
// number, identifiers without braces, anything with ToString() through it.
// A null pointer, a null text or an empty optional is an absent value.
class LogValue
{
public:
    LogValue(std::nullptr_t) {}
    LogValue(const QString& value) : _text(value) {}
    LogValue(const char* value) : _text(value ? QString::fromUtf8(value) : QString()) {}
    LogValue(QStringView value) : _text(value.toString()) {}
    LogValue(QLatin1StringView value) : _text(value) {}
    LogValue(bool value) : _text(value ? QStringLiteral("true") : QStringLiteral("false")) {}
    LogValue(const QUuid& value) : _text(value.toString(QUuid::WithoutBraces)) {}
    LogValue(const QVariant& value) : _text(value.isNull() ? QString() : value.toString()) {}

    template <typename T>
        requires std::is_integral_v<T> && (!std::same_as<T, bool>)
    LogValue(T value) : _text(QString::number(value)) {}

    template <typename T>
        requires std::is_floating_point_v<T>
    LogValue(T value) : _text(QString::number(static_cast<double>(value), 'g', QLocale::FloatingPointShortest)) {}

    template <typename T>
        requires std::is_enum_v<T>
    LogValue(T value)
    {
        if constexpr (QtPrivate::IsQEnumHelper<T>::Value) {
            if (const char* key = QMetaEnum::fromType<T>().valueToKey(static_cast<int>(value))) {
                _text = QString::fromUtf8(key);
                return;
            }
        }
        _text = QString::number(static_cast<std::underlying_type_t<T>>(value));
    }

    template <typename T>
    LogValue(const std::optional<T>& value) : _text(value ? LogValue(*value).Text() : QString()) {}

    template <typename T>
        requires requires(const T& v) { { v.ToString() } -> std::convertible_to<QString>; }
    LogValue(const T& value) : _text(value.ToString()) {}

    // Null when the value is absent.
    const QString& Text() const { return _text; }

private:
    QString _text;
};

} // namespace Kestrova::Shared::Diagnostics::Logging
