#pragma once

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Foundation/ICommand.h"
#include "Kv.Shared.Foundation/ValueConversion.h"

#include <functional>
#include <utility>

namespace Kestrova::Shared::Foundation {

// A command of an action and a can-execute rule; the owner calls Refresh
// when the rule's answer may have changed.
//
//   RelayCommand<int> _goToPage{[this](int page) { GoTo(page); }, [this](int page) { return page < PageCount(); }};
//   RelayCommand<> _close{[this] { Close(); }};
//
// The parameter must be a T or absent (T's default value); anything else
// throws InvalidCastException. Executing while the rule says no does nothing.
template <typename T = void>
class RelayCommand : public ICommand
{
public:
    using ExecuteAction = std::function<void(const T&)>;
    using CanExecutePredicate = std::function<bool(const T&)>;

    explicit RelayCommand(ExecuteAction execute) : RelayCommand(std::move(execute), AlwaysTrue()) {}

    // Throws ArgumentNullException for an empty execute, then for an empty
    // canExecute.
    RelayCommand(ExecuteAction execute, CanExecutePredicate canExecute)
        : _execute(std::move(execute)), _canExecute(std::move(canExecute))
    {
        Diagnostics::Guard::IsNotNull(_execute, "execute");
        Diagnostics::Guard::IsNotNull(_canExecute, "canExecute");
    }

    void Refresh() { CanExecuteChanged.Raise(); }

protected:
    bool CanExecuteParameter(const QVariant& parameter) override
    {
        return _canExecute(ValueConversion::CastParameter<T>(parameter));
    }

    void ExecuteParameter(const QVariant& parameter) override
    {
        const T value = ValueConversion::CastParameter<T>(parameter);
        if (!_canExecute(value))
            return;
        _execute(value);
    }

private:
    // One shared rule per parameter type.
    static const CanExecutePredicate& AlwaysTrue()
    {
        static const CanExecutePredicate alwaysTrue = [](const T&) { return true; };
        return alwaysTrue;
    }

    ExecuteAction _execute;
    CanExecutePredicate _canExecute;
};

// The parameterless form: the parameter is ignored.
template <>
class RelayCommand<void> : public RelayCommand<QVariant>
{
public:
    explicit RelayCommand(std::function<void()> execute)
        : RelayCommand<QVariant>([execute = std::move(execute)](const QVariant&) { execute(); })
    {
    }

    RelayCommand(std::function<void()> execute, std::function<bool()> canExecute)
        : RelayCommand<QVariant>([execute = std::move(execute)](const QVariant&) { execute(); },
                                 [canExecute = std::move(canExecute)](const QVariant&) { return canExecute(); })
    {
    }
};

} // namespace Kestrova::Shared::Foundation
