#pragma once

#include "Kv.App/Views/Toolbar/Edit/ToolEditorViewModel.h"

namespace Kestrova::Views::Toolbar::Edit {

// How strongly a pen follows pressure, in whole percent; only the pen
// styles with pressure properties use it. A percent outside 0 to 100 is
// refused: the tool keeps its value and the editor shows it again.
class ToolbarEditInkPressureViewModel : public ToolEditorViewModel
{
public:
    // Throws ArgumentNullException ("tool"), and ArgumentOutOfRangeException
    // ("penType") for a pen type that is none of the four.
    explicit ToolbarEditInkPressureViewModel(std::shared_ptr<KvPdfTool> tool);

    int Pressure() const { return _pressure; }
    void SetPressure(int value) { SetValue(_pressure, value, "Pressure"); }
    bool IsPressureSensitiveEnabled() const { return _isPressureSensitiveEnabled; }

    Shared::Foundation::Qml::BoundViewModel Bound() override;
    static const Shared::Foundation::Qml::BindingTable<ToolbarEditInkPressureViewModel>& Bindings();

protected:
    void OnToolPropertyChanged(const QString& name) override;
    void OnEditorPropertyChanged(const QString& name) override;

private:
    void ReadPressure();
    void ReadIsPressureSensitiveEnabled();

    int _pressure = 0;
    bool _isPressureSensitiveEnabled = false;
};

} // namespace Kestrova::Views::Toolbar::Edit
