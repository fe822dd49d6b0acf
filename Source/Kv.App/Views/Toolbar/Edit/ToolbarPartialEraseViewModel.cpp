/*
 * Keeps the editor's partial-erase flag and the tool's own flag in step. The constructor and the
 * tool's notifications copy the tool's value into the editor, and the editor's notifications write
 * the field back to the tool. Both handlers react to one property name and ignore the rest.
 */
#include "Kv.App/Views/Toolbar/Edit/ToolbarPartialEraseViewModel.h"

namespace Kestrova::Views::Toolbar::Edit {

ToolbarPartialEraseViewModel::ToolbarPartialEraseViewModel(std::shared_ptr<KvPdfTool> tool)
    : ToolEditorViewModel(std::move(tool)), SetIsPartialEraseCommand([this](bool value) { SetIsPartialErase(value); })
{
    ReadFromTool([this] { SetIsPartialErase(Tool()->IsPartialErase()); });
}

void ToolbarPartialEraseViewModel::OnToolPropertyChanged(const QString& name)
{
    if (name == QLatin1String("IsPartialErase"))
        ReadFromTool([this] { SetIsPartialErase(Tool()->IsPartialErase()); });
}

void ToolbarPartialEraseViewModel::OnEditorPropertyChanged(const QString& name)
{
    if (name == QLatin1String("IsPartialErase"))
        Tool()->SetIsPartialErase(_isPartialErase);
}

Shared::Foundation::Qml::BoundViewModel ToolbarPartialEraseViewModel::Bound()
{
    return Shared::Foundation::Qml::BoundViewModel::From(*this);
}

const Shared::Foundation::Qml::BindingTable<ToolbarPartialEraseViewModel>& ToolbarPartialEraseViewModel::Bindings()
{
    using VM = ToolbarPartialEraseViewModel;
    // A function-local static is built on the first call and then shared by every instance, so
    // entries must not depend on one object.
    static const auto table = Shared::Foundation::Qml::BindingTable<VM>()
                                  .Property("IsPartialErase", &VM::IsPartialErase, &VM::SetIsPartialErase)
                                  .Command("SetIsPartialEraseCommand", &VM::SetIsPartialEraseCommand);
    return table;
}

} // namespace Kestrova::Views::Toolbar::Edit
