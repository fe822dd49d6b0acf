#pragma once

#include "Kv.App/Views/Toolbar/Edit/ToolEditorViewModel.h"

namespace Kestrova::Views::Toolbar::Edit {

// The eraser's size. A thickness below 0 is refused: the tool keeps its
// size and the editor shows it again.
class ToolbarEditThicknessViewModel : public ToolEditorViewModel
{
public:
    // Throws ArgumentNullException ("tool").
    explicit ToolbarEditThicknessViewModel(std::shared_ptr<KvPdfTool> tool);

    float Thickness() const { return _thickness; }
    void SetThickness(float value) { SetValue(_thickness, value, "Thickness"); }

    Shared::Foundation::Qml::BoundViewModel Bound() override;
    static const Shared::Foundation::Qml::BindingTable<ToolbarEditThicknessViewModel>& Bindings();

protected:
    void OnToolPropertyChanged(const QString& name) override;
    void OnEditorPropertyChanged(const QString& name) override;

private:
    float _thickness = 0;
};

} // namespace Kestrova::Views::Toolbar::Edit
