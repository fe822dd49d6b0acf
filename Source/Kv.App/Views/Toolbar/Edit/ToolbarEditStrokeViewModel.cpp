/*
 * Keeps the colour, thickness and opacity of an outline editor in step with one drawing tool, in
 * both directions. Changes on the tool come in through OnToolPropertyChanged and are copied into
 * the fields inside ReadFromTool, so they are not sent back as edits. Changes from the view go
 * through the setters, which store the value first; OnEditorPropertyChanged then writes it to the
 * tool.
 */
#include "Kv.App/Views/Toolbar/Edit/ToolbarEditStrokeViewModel.h"

#include "Kv.App/Views/Toolbar/Edit/ToolbarEditColourViewModel.h"
#include "Kv.App/Views/Toolbar/Edit/ToolEditorWrites.h"

#include "Kv.Shared.Canvas.Tools.Model/KvPdfToolTypeExtensions.h"

namespace Kestrova::Views::Toolbar::Edit {

using Shared::Canvas::Tools::Model::KvPdfToolTypeExtensions;

ToolbarEditStrokeViewModel::ToolbarEditStrokeViewModel(std::shared_ptr<KvPdfTool> tool,
                                                       std::shared_ptr<AppData::IToolsState> toolsState)
    : ToolEditorViewModel(std::move(tool), std::move(toolsState))
{
    const auto type = Tool()->Type();
    ReadFromTool([&] {
        SetColor(ToolEditorWrites::ToColor(Tool()->Color()));
        // True only for a type with both stroke and fill properties; with one of the two it stays
        // false. It is worked out here alone and stored without a notification, since no view is
        // bound during construction.
        _isHeaderNeeded =
            KvPdfToolTypeExtensions::HasStrokeProperties(type) && KvPdfToolTypeExtensions::HasFillProperties(type);
        SetThickness(Tool()->Thickness().Value());
        SetOpacity(ToPercent(Tool()->Opacity().Value()));
    });
}

void ToolbarEditStrokeViewModel::OnToolPropertyChanged(const QString& name)
{
    ReadFromTool([&] {
        if (name == QLatin1String("Color"))
            SetColor(ToolEditorWrites::ToColor(Tool()->Color()));
        else if (name == QLatin1String("Thickness"))
            SetThickness(Tool()->Thickness().Value());
        else if (name == QLatin1String("Opacity"))
            SetOpacity(ToPercent(Tool()->Opacity().Value()));
    });
}

void ToolbarEditStrokeViewModel::OnEditorPropertyChanged(const QString& name)
{
    if (name == QLatin1String("Color")) {
        Tool()->SetColor(ToolEditorWrites::ToComponents(_color));
    } else if (name == QLatin1String("Thickness")) {
        // _thickness already holds the new number when this runs, so a refused write has to be
        // undone: with the tool at 4 and -1 entered, the second lambda reads 4 back. The inner
        // ReadFromTool keeps that restore from counting as another edit.
        ToolEditorWrites::Write(
            [this] { Tool()->SetThickness(Shared::Types::Numerics::UFloat(_thickness)); },
            [this] { ReadFromTool([this] { SetThickness(Tool()->Thickness().Value()); }); });
    } else if (name == QLatin1String("Opacity")) {
        ToolEditorWrites::Write(
            [this] { Tool()->SetOpacity(FromPercent(_opacity)); },
            [this] { ReadFromTool([this] { SetOpacity(ToPercent(Tool()->Opacity().Value())); }); });
    }
}

Shared::Foundation::Qml::BoundViewModel ToolbarEditStrokeViewModel::Bound()
{
    return Shared::Foundation::Qml::BoundViewModel::From(*this);
}

const Shared::Foundation::Qml::BindingTable<ToolbarEditStrokeViewModel>& ToolbarEditStrokeViewModel::Bindings()
{
    using VM = ToolbarEditStrokeViewModel;
    static const auto table =
        Shared::Foundation::Qml::BindingTable<VM>()
            .Property("Color", &VM::Color, &VM::SetColor)
            .Property("Thickness", &VM::Thickness, &VM::SetThickness)
            .Property("Opacity", &VM::Opacity, &VM::SetOpacity)
            .Property("IsHeaderNeeded", &VM::IsHeaderNeeded)
            .Property("FavouriteColours",
                      [](const VM& vm) { return ToolbarEditColourViewModel::ColourList(vm.FavouriteColours()); });
    return table;
}

} // namespace Kestrova::Views::Toolbar::Edit
