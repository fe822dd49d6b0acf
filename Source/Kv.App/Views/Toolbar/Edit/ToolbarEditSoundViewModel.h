#pragma once

#include "Kv.App/Views/Toolbar/Edit/ToolEditorViewModel.h"

#include "Kv.Shared.Document/Enumerations/Enums.h"

namespace Kestrova::Views::Toolbar::Edit {

// What the sound-note tool does when it places a note: record, attach a
// file or decide later, kept as the option's number in the tool's display
// number. A stored number that is no option reads as decide later.
class ToolbarEditSoundViewModel : public ToolEditorViewModel
{
public:
    using AddSoundOptions = Shared::Document::Enumerations::AddSoundOption;

    // Throws ArgumentNullException ("tool"). Writes the option read into
    // the tool's display number.
    explicit ToolbarEditSoundViewModel(std::shared_ptr<KvPdfTool> tool);

    AddSoundOptions AddSoundOption() const { return _addSoundOption; }
    // A value that is no option is ignored.
    void SetAddSoundOption(AddSoundOptions value);
    bool IsRecord() const { return _isRecord; }
    bool IsAttach() const { return _isAttach; }
    bool IsDecideLater() const { return _isDecideLater; }

    // The option a display number stands for.
    static AddSoundOptions ReadOption(const std::optional<QString>& displayNumber);

    Shared::Foundation::Qml::BoundViewModel Bound() override;
    static const Shared::Foundation::Qml::BindingTable<ToolbarEditSoundViewModel>& Bindings();

protected:
    void OnEditorPropertyChanged(const QString& name) override;

private:
    void Synchronise();

    AddSoundOptions _addSoundOption = AddSoundOptions::DecideLater;
    bool _isRecord = false;
    bool _isAttach = false;
    bool _isDecideLater = false;
};

} // namespace Kestrova::Views::Toolbar::Edit
