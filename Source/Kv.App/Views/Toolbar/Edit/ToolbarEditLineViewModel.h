#pragma once

#include "Kv.App/Enums.h"
#include "Kv.App/Views/Toolbar/Edit/ToolEditorViewModel.h"

#include <QColor>
#include <QList>

namespace Kestrova::Views::Toolbar::Edit {

// The dash pattern of a shape or measurement, chosen from the named
// styles. A pattern that is none of them shows as Unknown, which the list
// does not hold, so nothing is selected. The colour is for the previews.
class ToolbarEditLineViewModel : public ToolEditorViewModel
{
public:
    // Throws ArgumentNullException ("tool").
    explicit ToolbarEditLineViewModel(std::shared_ptr<KvPdfTool> tool);

    const QList<StrokeStyles>& DashedStyles() const { return _dashedStyles; }
    StrokeStyles DashStyle() const { return _dashStyle; }
    void SetDashStyle(StrokeStyles value) { SetValue(_dashStyle, value, "DashStyle"); }
    QColor Color() const { return _color; }

    Shared::Foundation::Qml::BoundViewModel Bound() override;
    static const Shared::Foundation::Qml::BindingTable<ToolbarEditLineViewModel>& Bindings();

protected:
    void OnToolPropertyChanged(const QString& name) override;
    void OnEditorPropertyChanged(const QString& name) override;

private:
    StrokeStyles ToolDashStyle() const;

    QList<StrokeStyles> _dashedStyles;
    StrokeStyles _dashStyle = StrokeStyles::None;
    QColor _color;
};

} // namespace Kestrova::Views::Toolbar::Edit
