#pragma once

#include "Kv.Shared.Foundation/ICommand.h"
#include "Kv.Shared.Foundation/NotifyBase.h"
#include "Kv.Shared.Foundation/ValueConversion.h"

namespace Kestrova::Shared::Foundation {

// Commands with an on/off switch. IsEnabled is an observable property;
// changing it raises PropertyChanged ("IsEnabled") and then
// CanExecuteChanged. A disabled command answers false and ignores Execute.
//
// An untyped parameter is converted before use: a T as it is, absent as
// T's default, a 32-bit integer as an enum value, texts, booleans and
// numbers into each other in the current locale (ValueConversion).
template <typename T>
class DelegateCommandBase : public NotifyBase, public ICommand
{
public:
    bool IsEnabled() const { return _isEnabled; }

    void SetIsEnabled(bool value)
    {
        if (SetProperty(_isEnabled, value, "IsEnabled"))
            CanExecuteChanged.Raise();
    }

    // Runs OnExecute when enabled and CanExecute allows the value.
    void Execute(const T& value)
    {
        if (!_isEnabled)
            return;
        if (!CanExecute(value))
            return;
        OnExecute(value);
    }

    virtual bool CanExecute(const T&) { return true; }

protected:
    DelegateCommandBase() = default;

    virtual void OnExecute(const T& value) = 0;

private:
    bool CanExecuteParameter(const QVariant& parameter) final
    {
        if (!_isEnabled)
            return false;
        return CanExecute(ConvertType(parameter));
    }

    // Converts first: a parameter that cannot be converted fails also while
    // the command is disabled.
    void ExecuteParameter(const QVariant& parameter) final { Execute(ConvertType(parameter)); }

    static T ConvertType(const QVariant& parameter) { return ValueConversion::ConvertType<T>(parameter); }

    bool _isEnabled = true;
};

} // namespace Kestrova::Shared::Foundation
