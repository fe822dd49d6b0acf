#pragma once

#include "Kv.App/Views/Toolbar/Edit/ToolEditorViewModel.h"

#include "Kv.Shared.Document/Enumerations/Enums.h"
#include "Kv.Shared.Foundation/RelayCommand.h"

#include <QColor>

namespace Kestrova::Views::Toolbar::Edit {

// The border of the links the link tool draws: its colour, its thickness
// (1 to 3; any other number is taken as the nearest of them, since the
// tool knows only those three) and its style.
class ToolbarEditHyperlinkViewModel : public ToolEditorViewModel
{
public:
    using LinkAnnotationBorderStyle = Shared::Document::Enumerations::LinkAnnotationBorderStyle;

    // Throws ArgumentNullException ("tool"). A null toolsState gives no
    // favourite colours.
    explicit ToolbarEditHyperlinkViewModel(std::shared_ptr<KvPdfTool> tool,
                                           std::shared_ptr<AppData::IToolsState> toolsState = nullptr);

    QColor Color() const { return _color; }
    void SetColor(const QColor& value) { SetValue(_color, value, "Color"); }
    int LinkBorderThickness() const { return _linkBorderThickness; }
    // Clamped to 1 to 3; a clamped value is announced even when it is the
    // one held, so that a control showing the typed number follows.
    void SetLinkBorderThickness(int value);
    LinkAnnotationBorderStyle LinkBorderStyle() const { return _linkBorderStyle; }
    void SetLinkBorderStyle(LinkAnnotationBorderStyle value) { SetValue(_linkBorderStyle, value, "LinkBorderStyle"); }

    // Takes a style by number or name; anything else is ignored.
    Shared::Foundation::RelayCommand<QVariant> SetHyperlinkStrokeStyleCommand;

    static int ClampThickness(int value);

    Shared::Foundation::Qml::BoundViewModel Bound() override;
    static const Shared::Foundation::Qml::BindingTable<ToolbarEditHyperlinkViewModel>& Bindings();

protected:
    void OnToolPropertyChanged(const QString& name) override;
    void OnEditorPropertyChanged(const QString& name) override;

private:
    void DoSetHyperlinkStrokeStyle(const QVariant& parameter);

    QColor _color;
    int _linkBorderThickness = 1;
    LinkAnnotationBorderStyle _linkBorderStyle = LinkAnnotationBorderStyle::None;
};

} // namespace Kestrova::Views::Toolbar::Edit
