/*
 * Mirrors a single number, the tool's thickness, between the tool and its editor: tool changes are
 * read in under ReadFromTool, and edits are written out through ToolEditorWrites::Write.
 */
#include "Kv.App/Views/Toolbar/Edit/ToolbarEditThicknessViewModel.h"

#include "Kv.App/Views/Toolbar/Edit/ToolEditorWrites.h"

namespace Kestrova::Views::Toolbar::Edit {

ToolbarEditThicknessViewModel::ToolbarEditThicknessViewModel(std::shared_ptr<KvPdfTool> tool)
    : ToolEditorViewModel(std::move(tool))
{
    ReadFromTool([this] { SetThickness(Tool()->Thickness().Value()); });
}

void ToolbarEditThicknessViewModel::OnToolPropertyChanged(const QString& name)
{
    if (name == QLatin1String("Thickness"))
        ReadFromTool([this] { SetThickness(Tool()->Thickness().Value()); });
}

void ToolbarEditThicknessViewModel::OnEditorPropertyChanged(const QString& name)
{
    if (name != QLatin1String("Thickness"))
        return;
    // The field has changed before this runs. With the tool at 10 and -3 entered, _thickness is -3
    // here, the write is refused, and the second lambda sets it back to 10 without writing to the
    // tool again.
    ToolEditorWrites::Write([this] { Tool()->SetThickness(Shared::Types::Numerics::UFloat(_thickness)); },
                            [this] { ReadFromTool([this] { SetThickness(Tool()->Thickness().Value()); }); });
}

Shared::Foundation::Qml::BoundViewModel ToolbarEditThicknessViewModel::Bound()
{
    return Shared::Foundation::Qml::BoundViewModel::From(*this);
}

const Shared::Foundation::Qml::BindingTable<ToolbarEditThicknessViewModel>& ToolbarEditThicknessViewModel::Bindings()
{
    using VM = ToolbarEditThicknessViewModel;
    static const auto table =
        Shared::Foundation::Qml::BindingTable<VM>().Property("Thickness", &VM::Thickness, &VM::SetThickness);
    return table;
}

} // namespace Kestrova::Views::Toolbar::Edit
