#pragma once

#include "Kv.Shared.Foundation/INotifyPropertyChanged.h"
#include "Kv.Shared.Foundation/ValueEquality.h"
#include "Kv.Shared.Foundation/ValueText.h"

#include <QAnyStringView>
#include <QString>

#include <concepts>
#include <exception>
#include <initializer_list>
#include <mutex>
#include <source_location>
#include <utility>

namespace Kestrova::Shared::Foundation {

// The older notify base. SetProperty stores a value and raises
// PropertyChanged only when it really changed, for the property and for any
// further names that depend on it:
//
//   void SetWidth(double value) { SetProperty(_width, value, "Width", "Area"); }
//
// A subscriber that throws is logged and the setter still reports the change.
class NotifyBase : public virtual INotifyPropertyChanged
{
protected:
    NotifyBase() = default;

    // Raises propertyName, then each further name. Errors of subscribers
    // reach the caller.
    void NotifyPropertyChanged(QAnyStringView propertyName, std::initializer_list<QAnyStringView> otherProperties = {});

    // True when the value changed. An equal value, also an equal different
    // object, is neither stored nor announced.
    template <typename T, typename V = T, typename... Names>
        requires std::constructible_from<T, V&&> && (std::convertible_to<const Names&, QAnyStringView> && ...)
    bool SetProperty(T& backingVariable, V&& newValue, QAnyStringView propertyName, const Names&... otherProperties)
    {
        if constexpr (!std::same_as<std::remove_cvref_t<V>, T>) {
            return SetProperty(backingVariable, T(std::forward<V>(newValue)), propertyName, otherProperties...);
        } else {
            if (ValueEquality::AreEqual<T>(backingVariable, newValue))
                return false;
            backingVariable = std::forward<V>(newValue);
            NotifyChanged(backingVariable, propertyName, {QAnyStringView(otherProperties)...},
                          std::source_location::current());
            return true;
        }
    }

    // The same, storing under storeLock: for values that other threads copy
    // under that lock while this thread writes.
    template <typename T, typename V = T>
        requires std::constructible_from<T, V&&>
    bool SetProperty(std::mutex& storeLock, T& backingVariable, V&& newValue, QAnyStringView propertyName)
    {
        if constexpr (!std::same_as<std::remove_cvref_t<V>, T>) {
            return SetProperty(storeLock, backingVariable, T(std::forward<V>(newValue)), propertyName);
        } else {
            if (ValueEquality::AreEqual<T>(backingVariable, newValue))
                return false;
            {
                std::lock_guard lock(storeLock);
                backingVariable = std::forward<V>(newValue);
            }
            NotifyChanged(backingVariable, propertyName, {}, std::source_location::current());
            return true;
        }
    }

    template <typename T, typename V = T, typename... Names>
        requires std::constructible_from<T, V&&> && (std::convertible_to<const Names&, QAnyStringView> && ...)
    bool SetValue(T& backingVariable, V&& newValue, QAnyStringView propertyName, const Names&... otherProperties)
    {
        return SetProperty(backingVariable, std::forward<V>(newValue), propertyName, otherProperties...);
    }

private:
    template <typename T>
    void NotifyChanged(const T& newValue, QAnyStringView propertyName,
                       std::initializer_list<QAnyStringView> otherProperties, std::source_location where)
    {
        try {
            NotifyPropertyChanged(propertyName, otherProperties);
        } catch (...) {
            LogNotifyFailure(std::current_exception(), propertyName, ValueText::Of(newValue), where);
        }
    }

    static void LogNotifyFailure(std::exception_ptr error, QAnyStringView propertyName, const QString& newValue,
                                 std::source_location where) noexcept;
};

} // namespace Kestrova::Shared::Foundation
