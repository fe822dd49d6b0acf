/*
 * Shows a tool's border style and colour, and writes only the style back. Values from the tool are
 * set inside ReadFromTool, so they are not taken for edits. A style chosen in QML goes through
 * SetBorderStyle, whose change notice leads to OnEditorPropertyChanged and from there into the
 * tool.
 */
#include "Kv.App/Views/Toolbar/Edit/ToolbarEditBorderStyleViewModel.h"

#include "Kv.App/Views/Toolbar/Edit/ToolEditorWrites.h"

#include "Kv.Shared.Canvas.Tools.Model/BorderStyleExtensions.h"

#include <QVariantList>

namespace Kestrova::Views::Toolbar::Edit {

ToolbarEditBorderStyleViewModel::ToolbarEditBorderStyleViewModel(std::shared_ptr<KvPdfTool> tool)
    : ToolEditorViewModel(std::move(tool))
{
    // Before the values are copied: it may switch the tool to Cloud, which
    // the editor then reads.
    _borderStyles = Shared::Canvas::Tools::Model::BorderStyleExtensions::GetAvailableBorderStyles(*Tool());
    // The base has already subscribed to this editor's changes, so without the guard these first
    // values would be handled as edits.
    ReadFromTool([this] {
        SetBorderStyle(Tool()->BorderStyle());
        SetValue(_color, ToolEditorWrites::ToColor(Tool()->Color()), "Color");
    });
}

void ToolbarEditBorderStyleViewModel::OnToolPropertyChanged(const QString& name)
{
    // The guard covers both copies; a change of another name sets nothing.
    ReadFromTool([&] {
        if (name == QLatin1String("BorderStyle"))
            SetBorderStyle(Tool()->BorderStyle());
        else if (name == QLatin1String("Color"))
            SetValue(_color, ToolEditorWrites::ToColor(Tool()->Color()), "Color");
    });
}

void ToolbarEditBorderStyleViewModel::OnEditorPropertyChanged(const QString& name)
{
    // The colour is left out: it is only shown, and its binding below has no setter.
    if (name == QLatin1String("BorderStyle"))
        Tool()->SetBorderStyle(_borderStyle);
}

Shared::Foundation::Qml::BoundViewModel ToolbarEditBorderStyleViewModel::Bound()
{
    return Shared::Foundation::Qml::BoundViewModel::From(*this);
}

const Shared::Foundation::Qml::BindingTable<ToolbarEditBorderStyleViewModel>& ToolbarEditBorderStyleViewModel::Bindings()
{
    using VM = ToolbarEditBorderStyleViewModel;
    // Built on the first call and shared by all editors of this type, so the entries take the view
    // model as an argument and capture none.
    static const auto table = Shared::Foundation::Qml::BindingTable<VM>()
                                  .Property("BorderStyles",
                                            [](const VM& vm) {
                                                QVariantList list;
                                                // Each style goes to QML as its integer value, in
                                                // the order the tool offers them.
                                                for (auto style : vm.AvailableBorderStyles())
                                                    list.append(static_cast<int>(style));
                                                return list;
                                            })
                                  .Property("BorderStyle", &VM::BorderStyle, &VM::SetBorderStyle)
                                  .Property("Color", &VM::Color);
    return table;
}

} // namespace Kestrova::Views::Toolbar::Edit
