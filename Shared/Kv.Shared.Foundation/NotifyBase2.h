#pragma once

#include "Kv.Shared.Foundation/INotifyPropertyChanged.h"
#include "Kv.Shared.Foundation/ValueEquality.h"
#include "Kv.Shared.Foundation/ValueText.h"

#include <QAnyStringView>
#include <QString>

#include <concepts>
#include <exception>
#include <source_location>
#include <utility>

namespace Kestrova::Shared::Foundation {

// The newer notify base. SetValue compares, stores, runs the optional change
// callback and then raises PropertyChanged, only on a real change:
//
//   void SetTitle(const QString& value) { SetValue(_title, value, "Title"); }
//   void SetZoom(double value) { SetValue(_zoom, value, [this](double z) { Relayout(z); }, "Zoom"); }
//
// A subscriber that throws is logged; a callback that throws reaches the
// caller, with the value stored and nothing announced.
class NotifyBase2 : public virtual INotifyPropertyChanged
{
public:
    // Raises PropertyChanged once; with no subscriber it allocates nothing.
    // Errors of subscribers reach the caller.
    void RaisePropertyChanged(QAnyStringView propertyName);

protected:
    NotifyBase2() = default;

    template <typename T, typename V = T>
        requires std::constructible_from<T, V&&>
    void SetValue(T& backingStore, V&& newValue, QAnyStringView propertyName)
    {
        SetValue(backingStore, std::forward<V>(newValue), [](const T&) {}, propertyName);
    }

    template <typename T, typename V = T, typename Callback>
        requires std::constructible_from<T, V&&> && std::invocable<Callback&, const T&>
    void SetValue(T& backingStore, V&& newValue, Callback&& valueChangedCallback, QAnyStringView propertyName)
    {
        if constexpr (!std::same_as<std::remove_cvref_t<V>, T>) {
            SetValue(backingStore, T(std::forward<V>(newValue)), std::forward<Callback>(valueChangedCallback),
                     propertyName);
        } else {
            if (ValueEquality::AreEqual<T>(backingStore, newValue))
                return;
            backingStore = std::forward<V>(newValue);
            valueChangedCallback(std::as_const(backingStore));
            try {
                RaisePropertyChanged(propertyName);
            } catch (...) {
                LogRaiseFailure(std::current_exception(), propertyName, ValueText::Of(backingStore),
                                std::source_location::current());
            }
        }
    }

private:
    static void LogRaiseFailure(std::exception_ptr error, QAnyStringView propertyName, const QString& newValue,
                                std::source_location where) noexcept;
};

} // namespace Kestrova::Shared::Foundation
