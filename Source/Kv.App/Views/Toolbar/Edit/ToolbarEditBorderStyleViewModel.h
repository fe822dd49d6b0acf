#pragma once

#include "Kv.App/Views/Toolbar/Edit/ToolEditorViewModel.h"

#include <QColor>
#include <QList>

namespace Kestrova::Views::Toolbar::Edit {

// A rectangle's or polygon's border, plain or cloudy, from the styles the
// tool offers; a cloud rectangle left plain is made cloudy when its editor
// is built. The colour is for the previews.
class ToolbarEditBorderStyleViewModel : public ToolEditorViewModel
{
public:
    using BorderStyles = KvPdfTool::BorderStyles;

    // Throws ArgumentNullException ("tool").
    explicit ToolbarEditBorderStyleViewModel(std::shared_ptr<KvPdfTool> tool);

    const QList<BorderStyles>& AvailableBorderStyles() const { return _borderStyles; }
    BorderStyles BorderStyle() const { return _borderStyle; }
    void SetBorderStyle(BorderStyles value) { SetValue(_borderStyle, value, "BorderStyle"); }
    QColor Color() const { return _color; }

    Shared::Foundation::Qml::BoundViewModel Bound() override;
    static const Shared::Foundation::Qml::BindingTable<ToolbarEditBorderStyleViewModel>& Bindings();

protected:
    void OnToolPropertyChanged(const QString& name) override;
    void OnEditorPropertyChanged(const QString& name) override;

private:
    QList<BorderStyles> _borderStyles;
    BorderStyles _borderStyle = BorderStyles::None;
    QColor _color;
};

} // namespace Kestrova::Views::Toolbar::Edit
