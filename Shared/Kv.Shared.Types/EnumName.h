#pragma once

// Names of enumerations declared with Q_ENUM_NS / Q_FLAG_NS (or Q_ENUM in a
// gadget), for logs, resource keys and QML. The names are the members'
// identifiers, so they are stable across releases like the values are.

#include <QByteArray>
#include <QMetaEnum>
#include <QString>

#include <optional>
#include <type_traits>

namespace Kestrova::Shared::Types {

template <typename E>
concept NamedEnum = std::is_enum_v<E> && bool(QtPrivate::IsQEnumHelper<E>::Value);

// The member's name; flag sets give their members joined with "|"
// ("Rotate|Scale"); a value without a name gives its number.
template <NamedEnum E>
QString EnumName(E value)
{
    const QMetaEnum meta = QMetaEnum::fromType<E>();
    const auto number = static_cast<int>(value);
    if (const char* key = meta.valueToKey(number))
        return QString::fromLatin1(key);
    if (meta.isFlag()) {
        const QByteArray keys = meta.valueToKeys(number);
        // valueToKeys drops unknown bits; only an exact decomposition is a name.
        bool ok = false;
        if (!keys.isEmpty() && meta.keysToValue(keys.constData(), &ok) == number && ok)
            return QString::fromLatin1(keys);
    }
    return QString::number(static_cast<std::underlying_type_t<E>>(value));
}

// The member of that exact (case-sensitive) name.
template <NamedEnum E>
std::optional<E> EnumFromName(const QString& name)
{
    const QMetaEnum meta = QMetaEnum::fromType<E>();
    bool ok = false;
    const QByteArray latin = name.toLatin1();
    const int number = meta.isFlag() ? meta.keysToValue(latin.constData(), &ok)
                                     : meta.keyToValue(latin.constData(), &ok);
    if (!ok)
        return std::nullopt;
    return static_cast<E>(number);
}

} // namespace Kestrova::Shared::Types
