#pragma once

#include "Kv.App/Views/Toolbar/Edit/ToolEditorViewModel.h"

#include <QColor>

#include <optional>

namespace Kestrova::Views::Toolbar::Edit {

// The fill colour and fill opacity of a filled tool. Whether the opacity
// is offered and the header text are read once, when the editor is made.
class ToolbarEditFillViewModel : public ToolEditorViewModel
{
public:
    // Throws ArgumentNullException ("tool").
    explicit ToolbarEditFillViewModel(std::shared_ptr<KvPdfTool> tool,
                                      std::shared_ptr<AppData::IToolsState> toolsState = nullptr);

    QColor Color() const { return _color; }
    void SetColor(const QColor& value) { SetValue(_color, value, "Color"); }
    int Opacity() const { return _opacity; }
    void SetOpacity(int value) { SetValue(_opacity, value, "Opacity"); }
    bool IsSuppressFillOpacity() const { return _isSuppressFillOpacity; }
    const std::optional<QString>& FillColourHeaderDescription() const { return _fillColourHeaderDescription; }

    Shared::Foundation::Qml::BoundViewModel Bound() override;
    static const Shared::Foundation::Qml::BindingTable<ToolbarEditFillViewModel>& Bindings();

protected:
    void OnToolPropertyChanged(const QString& name) override;
    void OnEditorPropertyChanged(const QString& name) override;

private:
    QColor _color;
    int _opacity = 0;
    bool _isSuppressFillOpacity = false;
    std::optional<QString> _fillColourHeaderDescription;
};

} // namespace Kestrova::Views::Toolbar::Edit
