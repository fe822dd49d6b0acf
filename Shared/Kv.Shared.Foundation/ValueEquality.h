#pragma once

#include <QVariant>

#include <cmath>
#include <concepts>
#include <memory>
#include <optional>
#include <type_traits>

namespace Kestrova::Shared::Foundation {

// The change test of every setter and observable. Two null pointers are
// equal, a null and a non-null one are not; pointers to the same object are
// equal; pointers to a class that defines operator== compare the objects,
// other pointers by identity. Values compare with their own operator==,
// except that two NaN doubles are equal. Value structs get member-by-member
// equality with a defaulted operator==.
class ValueEquality
{
public:
    template <typename T>
    static bool AreEqual(const T& oldValue, const T& newValue)
    {
        if constexpr (std::is_floating_point_v<T>) {
            return oldValue == newValue || (std::isnan(oldValue) && std::isnan(newValue));
        } else if constexpr (IsPointer<T>) {
            return ArePointeesEqual(ToAddress(oldValue), ToAddress(newValue));
        } else if constexpr (IsOptional<T>::value) {
            if (!oldValue.has_value() || !newValue.has_value())
                return oldValue.has_value() == newValue.has_value();
            return AreEqual(*oldValue, *newValue);
        } else if constexpr (std::same_as<T, QVariant>) {
            return AreVariantsEqual(oldValue, newValue);
        } else {
            return oldValue == newValue;
        }
    }

private:
    template <typename T>
    struct IsOptional : std::false_type
    {
    };
    template <typename T>
    struct IsOptional<std::optional<T>> : std::true_type
    {
    };

    template <typename T>
    static constexpr bool IsPointer = std::is_pointer_v<T> || requires(const T& p) {
        { p.get() } -> std::convertible_to<const void*>;
        p.use_count();
    };

    template <typename T>
    static auto ToAddress(const T& pointer)
    {
        if constexpr (std::is_pointer_v<T>)
            return pointer;
        else
            return pointer.get();
    }

    template <typename P>
    static bool ArePointeesEqual(P oldPointer, P newPointer)
    {
        if (oldPointer == newPointer)
            return true;
        if (oldPointer == nullptr || newPointer == nullptr)
            return false;
        using Pointee = std::remove_cv_t<std::remove_pointer_t<P>>;
        if constexpr (std::is_class_v<Pointee> && std::equality_comparable<Pointee>)
            return AreEqual<Pointee>(*oldPointer, *newPointer);
        else
            return false;
    }

    static bool AreVariantsEqual(const QVariant& oldValue, const QVariant& newValue)
    {
        const auto isNaN = [](const QVariant& v) {
            const int id = v.metaType().id();
            return (id == QMetaType::Double || id == QMetaType::Float) && std::isnan(v.toDouble());
        };
        if (isNaN(oldValue) && isNaN(newValue))
            return true;
        return oldValue == newValue;
    }
};

} // namespace Kestrova::Shared::Foundation
