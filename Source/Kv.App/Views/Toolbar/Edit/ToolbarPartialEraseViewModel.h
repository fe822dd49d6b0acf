/*
 * Declares an editor that holds one flag, offered to the bindings both as a settable property and
 * as a command.
 */
#pragma once

#include "Kv.App/Views/Toolbar/Edit/ToolEditorViewModel.h"

#include "Kv.Shared.Foundation/RelayCommand.h"

namespace Kestrova::Views::Toolbar::Edit {

// Whether the eraser removes whole strokes or only the parts it touches.
class ToolbarPartialEraseViewModel : public ToolEditorViewModel
{
public:
    // Throws ArgumentNullException ("tool").
    explicit ToolbarPartialEraseViewModel(std::shared_ptr<KvPdfTool> tool);

    bool IsPartialErase() const { return _isPartialErase; }
    void SetIsPartialErase(bool value) { SetValue(_isPartialErase, value, "IsPartialErase"); }

    // Runs SetIsPartialErase, so a control that uses the command and one that writes the property
    // take the same path to the tool.
    Shared::Foundation::RelayCommand<bool> SetIsPartialEraseCommand;

    Shared::Foundation::Qml::BoundViewModel Bound() override;
    static const Shared::Foundation::Qml::BindingTable<ToolbarPartialEraseViewModel>& Bindings();

protected:
    void OnToolPropertyChanged(const QString& name) override;
    void OnEditorPropertyChanged(const QString& name) override;

private:
    // OnEditorPropertyChanged sends this field to the tool, so it must hold the new value by then.
    bool _isPartialErase = false;
};

} // namespace Kestrova::Views::Toolbar::Edit
