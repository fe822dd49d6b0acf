/*
 * Edits a tool's colour and opacity, with the opacity shown as a whole percent and stored as a
 * proportion. Changes from the tool are copied inside ReadFromTool and go no further; changes from
 * QML raise a property name that leads to the matching write.
 */
#include "Kv.App/Views/Toolbar/Edit/ToolbarEditColourViewModel.h"

#include "Kv.App/Views/Toolbar/Edit/ToolEditorWrites.h"

namespace Kestrova::Views::Toolbar::Edit {

ToolbarEditColourViewModel::ToolbarEditColourViewModel(std::shared_ptr<KvPdfTool> tool,
                                                       std::shared_ptr<AppData::IToolsState> toolsState)
    : ToolEditorViewModel(std::move(tool), std::move(toolsState))
{
    ReadFromTool([this] {
        SetColor(ToolEditorWrites::ToColor(Tool()->Color()));
        // Cut to a whole percent, so a stored 0.507 shows as 50. The guard keeps that 50 from
        // replacing the finer value in the tool.
        SetOpacity(ToPercent(Tool()->Opacity().Value()));
    });
}

void ToolbarEditColourViewModel::OnToolPropertyChanged(const QString& name)
{
    ReadFromTool([&] {
        if (name == QLatin1String("Color"))
            SetColor(ToolEditorWrites::ToColor(Tool()->Color()));
        else if (name == QLatin1String("Opacity"))
            SetOpacity(ToPercent(Tool()->Opacity().Value()));
    });
}

void ToolbarEditColourViewModel::OnEditorPropertyChanged(const QString& name)
{
    if (name == QLatin1String("Color")) {
        Tool()->SetColor(ToolEditorWrites::ToComponents(_color));
    } else if (name == QLatin1String("Opacity")) {
        // An opacity of 120 makes FromPercent throw before the tool is touched. The second
        // function then restores the tool's percent, under the guard so that it is not written
        // again.
        ToolEditorWrites::Write(
            [this] { Tool()->SetOpacity(FromPercent(_opacity)); },
            [this] { ReadFromTool([this] { SetOpacity(ToPercent(Tool()->Opacity().Value())); }); });
    }
}

QVariantList ToolbarEditColourViewModel::ColourList(const ToolEditorViewModel::ColourList* colours)
{
    QVariantList list;
    // An editor made without a tools state has no list, and the picker gets an empty one.
    if (!colours)
        return list;
    for (const auto& colour : *colours)
        list.append(ToolEditorWrites::ToColor(colour));
    return list;
}

Shared::Foundation::Qml::BoundViewModel ToolbarEditColourViewModel::Bound()
{
    return Shared::Foundation::Qml::BoundViewModel::From(*this);
}

const Shared::Foundation::Qml::BindingTable<ToolbarEditColourViewModel>& ToolbarEditColourViewModel::Bindings()
{
    using VM = ToolbarEditColourViewModel;
    // The favourites have no setter and are converted afresh on each read, so QML receives a copy
    // of the list.
    static const auto table = Shared::Foundation::Qml::BindingTable<VM>()
                                  .Property("Color", &VM::Color, &VM::SetColor)
                                  .Property("Opacity", &VM::Opacity, &VM::SetOpacity)
                                  .Property("FavouriteColours", [](const VM& vm) { return ColourList(vm.FavouriteColours()); });
    return table;
}

} // namespace Kestrova::Views::Toolbar::Edit
