#pragma once

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Foundation/DelegateCommandBase.h"

#include <functional>
#include <utility>

namespace Kestrova::Shared::Foundation {

// A command of an action, an optional can-execute rule and the IsEnabled
// switch of its base:
//
//   DelegateCommand<int> _zoomTo{[this](int percent) { ZoomTo(percent); }};
//   DelegateCommand<> _save{[this] { Save(); }, false};
template <typename T = void>
class DelegateCommand : public DelegateCommandBase<T>
{
public:
    using ExecutedAction = std::function<void(const T&)>;
    using CanExecuteFunction = std::function<bool(const T&)>;

    // Throws ArgumentNullException for an empty executedAction; an empty
    // canExecuteFunction allows every value.
    explicit DelegateCommand(ExecutedAction executedAction, CanExecuteFunction canExecuteFunction = {})
        : _canExecuteFunction(std::move(canExecuteFunction)), _executedAction(std::move(executedAction))
    {
        Diagnostics::Guard::IsNotNull(_executedAction, "executedAction");
    }

    bool CanExecute(const T& value) override { return !_canExecuteFunction || _canExecuteFunction(value); }

protected:
    void OnExecute(const T& value) override { _executedAction(value); }

private:
    CanExecuteFunction _canExecuteFunction;
    ExecutedAction _executedAction;
};

// The parameterless form: any parameter is accepted and ignored.
template <>
class DelegateCommand<void> : public DelegateCommandBase<QVariant>
{
public:
    // Throws ArgumentNullException for an empty executedAction.
    explicit DelegateCommand(std::function<void()> executedAction, bool isEnabled = true)
        : _executedAction(std::move(executedAction))
    {
        Diagnostics::Guard::IsNotNull(_executedAction, "executedAction");
        SetIsEnabled(isEnabled);
    }

    using DelegateCommandBase<QVariant>::Execute;

    void Execute()
    {
        if (IsEnabled())
            _executedAction();
    }

protected:
    void OnExecute(const QVariant&) override { _executedAction(); }

private:
    std::function<void()> _executedAction;
};

} // namespace Kestrova::Shared::Foundation
