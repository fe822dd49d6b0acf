#pragma once

#include "Kv.App/Views/Toolbar/Edit/ToolEditorViewModel.h"

#include <QColor>

namespace Kestrova::Views::Toolbar::Edit {

// The outline of a pen or shape: colour, thickness and opacity. A refused
// thickness (below 0) or opacity leaves the tool as it was and the editor
// showing the tool's value again.
class ToolbarEditStrokeViewModel : public ToolEditorViewModel
{
public:
    // Throws ArgumentNullException ("tool").
    explicit ToolbarEditStrokeViewModel(std::shared_ptr<KvPdfTool> tool,
                                        std::shared_ptr<AppData::IToolsState> toolsState = nullptr);

    QColor Color() const { return _color; }
    void SetColor(const QColor& value) { SetValue(_color, value, "Color"); }
    float Thickness() const { return _thickness; }
    void SetThickness(float value) { SetValue(_thickness, value, "Thickness"); }
    int Opacity() const { return _opacity; }
    void SetOpacity(int value) { SetValue(_opacity, value, "Opacity"); }
    // The panel shows a fill editor too, so the stroke gets a header.
    bool IsHeaderNeeded() const { return _isHeaderNeeded; }

    Shared::Foundation::Qml::BoundViewModel Bound() override;
    static const Shared::Foundation::Qml::BindingTable<ToolbarEditStrokeViewModel>& Bindings();

protected:
    void OnToolPropertyChanged(const QString& name) override;
    void OnEditorPropertyChanged(const QString& name) override;

private:
    QColor _color;
    bool _isHeaderNeeded = false;
    float _thickness = 0;
    int _opacity = 0;
};

} // namespace Kestrova::Views::Toolbar::Edit
