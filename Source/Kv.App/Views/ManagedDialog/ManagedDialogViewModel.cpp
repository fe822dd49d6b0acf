/*
 * Carries one dialog from its configuration to a single answer. A press or a dismissal picks a
 * result and a check box state; both go through Close, which hands them to DoCloseView or, when
 * none is set, straight to Complete. Complete settles the task source that ShownView exposes.
 */
#include "Kv.App/Views/ManagedDialog/ManagedDialogViewModel.h"

#include "Kv.Shared.Diagnostics/Guard.h"

namespace Kestrova::Views::ManagedDialog {

using Services::ManagedDialogResult;

ManagedDialogViewModel::ManagedDialogViewModel(std::shared_ptr<Services::ManagedDialogConfiguration> configuration,
                                               QObject* parent)
    : QObject(parent), _configuration(std::move(configuration))
{
    Shared::Diagnostics::Guard::IsNotNull(_configuration, "configuration");
    // The starting state is kept apart from the live one, so dismiss can still report it after the
    // box was toggled.
    if (_configuration->Checkbox) {
        _checkboxLabel = _configuration->Checkbox->Label;
        _checkboxValue = _initialCheckboxValue = _configuration->Checkbox->Value;
    }
}

QString ManagedDialogViewModel::Button2Label() const
{
    return _configuration->OptionButton2 ? _configuration->OptionButton2->Label : QString();
}

QString ManagedDialogViewModel::Button3Label() const
{
    return _configuration->OptionButton3 ? _configuration->OptionButton3->Label : QString();
}

void ManagedDialogViewModel::SetCheckboxValue(bool value)
{
    if (_checkboxValue == value)
        return;
    _checkboxValue = value;
    Q_EMIT CheckboxValueChanged();
}

void ManagedDialogViewModel::press(int button)
{
    const Services::ManagedDialogOptionButtonConfiguration* chosen = nullptr;
    if (button == 1)
        chosen = &_configuration->OptionButton1;
    else if (button == 2 && _configuration->OptionButton2)
        chosen = &*_configuration->OptionButton2;
    else if (button == 3 && _configuration->OptionButton3)
        chosen = &*_configuration->OptionButton3;
    // Covers an unknown number such as 4 and a button the configuration lacks; once an answer is
    // in, Result must keep its value.
    if (!chosen || _shownView.Task().IsCompleted())
        return;
    // Stored before closing, so code run by DoCloseView already finds the pressed button's value.
    _configuration->Result = chosen->Value;
    Close(chosen->Value, _checkboxValue);
}

void ManagedDialogViewModel::dismiss()
{
    Close(_configuration->Result, _initialCheckboxValue);
}

void ManagedDialogViewModel::Close(ManagedDialogResult result, bool checkbox)
{
    if (DoCloseView)
        DoCloseView(result, checkbox);
    else
        Complete(result, checkbox);
}

bool ManagedDialogViewModel::Complete(ManagedDialogResult result, bool checkbox)
{
    // False means that an earlier answer already stands.
    return _shownView.TrySetResult(Answer{result, checkbox});
}

} // namespace Kestrova::Views::ManagedDialog
