#pragma once

#include "Kv.Shared.Diagnostics/InvalidCastException.h"

#include <QMetaType>
#include <QString>
#include <QVariant>

#include <type_traits>

namespace Kestrova::Shared::Foundation {

// Untyped values, as QML passes them to commands and property writes, turned
// into typed ones.
class ValueConversion
{
public:
    // Null, undefined and null pointers are absent values.
    static bool IsAbsent(const QVariant& value) { return value.isNull(); }

    // A T as it is; an absent value as T's default; anything else throws
    // InvalidCastException.
    template <typename T>
    static T CastParameter(const QVariant& parameter)
    {
        if constexpr (std::is_same_v<T, QVariant>) {
            return parameter;
        } else {
            if (parameter.metaType() == QMetaType::fromType<T>())
                return parameter.value<T>();
            if (IsAbsent(parameter))
                return T{};
            throw Diagnostics::InvalidCastException(InvalidCastMessage(parameter.metaType(), QMetaType::fromType<T>()));
        }
    }

    // A T as it is; an absent value as T's default; a 32-bit integer as the
    // enum value with that number (named or not); anything else through
    // ChangeType. Throws what ChangeType throws.
    template <typename T>
    static T ConvertType(const QVariant& parameter)
    {
        if constexpr (std::is_same_v<T, QVariant>) {
            return parameter;
        } else {
            if (parameter.metaType() == QMetaType::fromType<T>())
                return parameter.value<T>();
            if (IsAbsent(parameter))
                return T{};
            if constexpr (std::is_enum_v<T>) {
                if (parameter.metaType() == QMetaType::fromType<int>())
                    return static_cast<T>(parameter.toInt());
            }
            return ChangeType(parameter, QMetaType::fromType<T>()).template value<T>();
        }
    }

    // Texts, booleans and numbers into each other. Texts are read and written
    // in the current locale (NumberParser, NumberFormatter with "G"),
    // booleans as "True" and "False"; doubles become integers rounded half to
    // even. Throws FormatException
    // for a text that is not a number or boolean, OverflowException for a
    // number out of the target's range, InvalidCastException for other types.
    static QVariant ChangeType(const QVariant& value, QMetaType target);

    static QString InvalidCastMessage(QMetaType from, QMetaType to);
};

} // namespace Kestrova::Shared::Foundation
