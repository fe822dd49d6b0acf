#pragma once

#include "Kv.App/Views/Toolbar/Edit/ToolEditorViewModel.h"

#include <QColor>
#include <QVariantList>

namespace Kestrova::Views::Toolbar::Edit {

// The colour and opacity of a text markup tool. The opacity is a whole
// percent; a refused one (outside 0 to 100) leaves the tool as it was and
// the editor showing the tool's value again.
class ToolbarEditColourViewModel : public ToolEditorViewModel
{
public:
    // Throws ArgumentNullException ("tool").
    explicit ToolbarEditColourViewModel(std::shared_ptr<KvPdfTool> tool,
                                        std::shared_ptr<AppData::IToolsState> toolsState = nullptr);

    QColor Color() const { return _color; }
    void SetColor(const QColor& value) { SetValue(_color, value, "Color"); }
    int Opacity() const { return _opacity; }
    void SetOpacity(int value) { SetValue(_opacity, value, "Opacity"); }

    Shared::Foundation::Qml::BoundViewModel Bound() override;
    static const Shared::Foundation::Qml::BindingTable<ToolbarEditColourViewModel>& Bindings();

    // The favourite colours as platform colours, for the picker.
    static QVariantList ColourList(const ColourList* colours);

protected:
    void OnToolPropertyChanged(const QString& name) override;
    void OnEditorPropertyChanged(const QString& name) override;

private:
    QColor _color;
    int _opacity = 0;
};

} // namespace Kestrova::Views::Toolbar::Edit
