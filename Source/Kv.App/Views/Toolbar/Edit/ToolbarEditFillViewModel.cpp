/*
 * Keeps a fill colour and an opacity percent in step with the tool, in both directions. Values
 * come from the tool through the same setters the bindings use, called inside ReadFromTool. An
 * edit reaches OnEditorPropertyChanged by property name and is written to the tool from there.
 * ToPercent converts the opacity on the way in, and FromPercent on the way out.
 */
#include "Kv.App/Views/Toolbar/Edit/ToolbarEditFillViewModel.h"

#include "Kv.App/Views/Toolbar/Edit/ToolbarEditColourViewModel.h"
#include "Kv.App/Views/Toolbar/Edit/ToolEditorWrites.h"

namespace Kestrova::Views::Toolbar::Edit {

ToolbarEditFillViewModel::ToolbarEditFillViewModel(std::shared_ptr<KvPdfTool> tool,
                                                   std::shared_ptr<AppData::IToolsState> toolsState)
    : ToolEditorViewModel(std::move(tool), std::move(toolsState))
{
    ReadFromTool([this] {
        SetColor(ToolEditorWrites::ToColor(Tool()->FillColor()));
        SetOpacity(ToPercent(Tool()->FillOpacity().Value()));
    });
    // These two are plain assignments without a change notice, and the binding table gives them a
    // getter but no setter.
    _isSuppressFillOpacity = Tool()->IsSuppressFillOpacity();
    _fillColourHeaderDescription = Tool()->FillColourDescriptionText();
}

void ToolbarEditFillViewModel::OnToolPropertyChanged(const QString& name)
{
    // The names here are the tool's, FillColor and FillOpacity; the editor's own are Color and
    // Opacity. Other names change nothing.
    ReadFromTool([&] {
        if (name == QLatin1String("FillColor"))
            SetColor(ToolEditorWrites::ToColor(Tool()->FillColor()));
        else if (name == QLatin1String("FillOpacity"))
            SetOpacity(ToPercent(Tool()->FillOpacity().Value()));
    });
}

void ToolbarEditFillViewModel::OnEditorPropertyChanged(const QString& name)
{
    if (name == QLatin1String("Color")) {
        Tool()->SetFillColor(ToolEditorWrites::ToComponents(_color));
    } else if (name == QLatin1String("Opacity")) {
        // The second function lets Write put the tool's opacity back in the editor, so that the
        // two do not drift apart.
        ToolEditorWrites::Write(
            [this] { Tool()->SetFillOpacity(FromPercent(_opacity)); },
            [this] { ReadFromTool([this] { SetOpacity(ToPercent(Tool()->FillOpacity().Value())); }); });
    }
}

Shared::Foundation::Qml::BoundViewModel ToolbarEditFillViewModel::Bound()
{
    return Shared::Foundation::Qml::BoundViewModel::From(*this);
}

const Shared::Foundation::Qml::BindingTable<ToolbarEditFillViewModel>& ToolbarEditFillViewModel::Bindings()
{
    using VM = ToolbarEditFillViewModel;
    // Built on the first call and shared by all instances, so the lambda takes the view model as a
    // parameter and captures nothing.
    static const auto table =
        Shared::Foundation::Qml::BindingTable<VM>()
            .Property("Color", &VM::Color, &VM::SetColor)
            .Property("Opacity", &VM::Opacity, &VM::SetOpacity)
            .Property("IsSuppressFillOpacity", &VM::IsSuppressFillOpacity)
            .Property("FillColourHeaderDescription", &VM::FillColourHeaderDescription)
            .Property("FavouriteColours",
                      [](const VM& vm) { return ToolbarEditColourViewModel::ColourList(vm.FavouriteColours()); });
    return table;
}

} // namespace Kestrova::Views::Toolbar::Edit
