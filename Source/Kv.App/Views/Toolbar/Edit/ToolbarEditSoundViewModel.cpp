#include "Kv.App/Views/Toolbar/Edit/ToolbarEditSoundViewModel.h"

namespace Kestrova::Views::Toolbar::Edit {

ToolbarEditSoundViewModel::ToolbarEditSoundViewModel(std::shared_ptr<KvPdfTool> tool)
    : ToolEditorViewModel(std::move(tool))
{
    // The editor follows only its own choice, never the tool's later
    // changes; the number read is written back in its stored form.
    ReadFromTool([this] { _addSoundOption = ReadOption(Tool()->DisplayNumber()); });
    Synchronise();
}

ToolbarEditSoundViewModel::AddSoundOptions ToolbarEditSoundViewModel::ReadOption(const std::optional<QString>& displayNumber)
{
    // By number only: a stored name is not what the tool writes. A number
    // this version has no option for is kept as it is, marking no tile.
    bool ok = false;
    const int number = displayNumber ? displayNumber->trimmed().toInt(&ok) : 0;
    return ok ? static_cast<AddSoundOptions>(number) : AddSoundOptions::DecideLater;
}

void ToolbarEditSoundViewModel::SetAddSoundOption(AddSoundOptions value)
{
    const int number = static_cast<int>(value);
    if (number < static_cast<int>(AddSoundOptions::Record) || number > static_cast<int>(AddSoundOptions::DecideLater))
        return;
    SetValue(_addSoundOption, value, "AddSoundOption");
}

void ToolbarEditSoundViewModel::Synchronise()
{
    SetValue(_isAttach, _addSoundOption == AddSoundOptions::Attach, "IsAttach");
    SetValue(_isRecord, _addSoundOption == AddSoundOptions::Record, "IsRecord");
    SetValue(_isDecideLater, _addSoundOption == AddSoundOptions::DecideLater, "IsDecideLater");
    Tool()->SetDisplayNumber(QString::number(static_cast<int>(_addSoundOption)));
}

void ToolbarEditSoundViewModel::OnEditorPropertyChanged(const QString& name)
{
    if (name == QLatin1String("AddSoundOption"))
        Synchronise();
}

Shared::Foundation::Qml::BoundViewModel ToolbarEditSoundViewModel::Bound()
{
    return Shared::Foundation::Qml::BoundViewModel::From(*this);
}

const Shared::Foundation::Qml::BindingTable<ToolbarEditSoundViewModel>& ToolbarEditSoundViewModel::Bindings()
{
    using VM = ToolbarEditSoundViewModel;
    static const auto table =
        Shared::Foundation::Qml::BindingTable<VM>()
            .Property("AddSoundOption", &VM::AddSoundOption, &VM::SetAddSoundOption)
            .Property("IsRecord", &VM::IsRecord)
            .Property("IsAttach", &VM::IsAttach)
            .Property("IsDecideLater", &VM::IsDecideLater);
    return table;
}

} // namespace Kestrova::Views::Toolbar::Edit
