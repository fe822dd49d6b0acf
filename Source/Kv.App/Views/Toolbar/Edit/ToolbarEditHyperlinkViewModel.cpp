/*
 * Edits the colour, thickness and style of a link border and mirrors them to the tool. Tool values
 * enter through the setters inside ReadFromTool, and edits leave through OnEditorPropertyChanged,
 * matched by property name. Colour and thickness are set through their bindings, while the style
 * is bound for reading and changed by the command.
 */
#include "Kv.App/Views/Toolbar/Edit/ToolbarEditHyperlinkViewModel.h"

#include "Kv.App/Views/Toolbar/Edit/EnumParameter.h"
#include "Kv.App/Views/Toolbar/Edit/ToolEditorWrites.h"

#include <algorithm>

namespace Kestrova::Views::Toolbar::Edit {

using Shared::Canvas::Tools::Model::LinkBorderThickness;

ToolbarEditHyperlinkViewModel::ToolbarEditHyperlinkViewModel(std::shared_ptr<KvPdfTool> tool,
                                                             std::shared_ptr<AppData::IToolsState> toolsState)
    : ToolEditorViewModel(std::move(tool), std::move(toolsState))
    , SetHyperlinkStrokeStyleCommand([this](const QVariant& parameter) { DoSetHyperlinkStrokeStyle(parameter); })
{
    // The tool's thickness passes through the clamping setter too, so the held number stays in
    // range whichever side it comes from.
    ReadFromTool([this] {
        SetLinkBorderThickness(static_cast<int>(Tool()->LinkBorderThickness()));
        SetColor(ToolEditorWrites::ToColor(Tool()->Color()));
        SetLinkBorderStyle(Tool()->LinkBorderStyle());
    });
}

// Brings a number to the nearest end of the range: 0 becomes 1, 2 stays 2 and 7 becomes 3.
int ToolbarEditHyperlinkViewModel::ClampThickness(int value)
{
    return std::clamp(value, static_cast<int>(LinkBorderThickness::Thin), static_cast<int>(LinkBorderThickness::Thick));
}

void ToolbarEditHyperlinkViewModel::SetLinkBorderThickness(int value)
{
    const int clamped = ClampThickness(value);
    // With 3 held and 9 typed, clamped is 3 and nothing changes in the field, so the notice is
    // raised by hand to make the control drop its 9. With 3 typed there is nothing to correct and
    // no notice.
    if (clamped == _linkBorderThickness) {
        if (clamped != value)
            RaisePropertyChanged("LinkBorderThickness");
        return;
    }
    SetValue(_linkBorderThickness, clamped, "LinkBorderThickness");
}

void ToolbarEditHyperlinkViewModel::DoSetHyperlinkStrokeStyle(const QVariant& parameter)
{
    // Parse gives an empty result for a parameter it cannot read, and the style then stays as it
    // is.
    if (const auto style = EnumParameter::Parse<LinkAnnotationBorderStyle>(parameter))
        SetLinkBorderStyle(*style);
}

void ToolbarEditHyperlinkViewModel::OnToolPropertyChanged(const QString& name)
{
    ReadFromTool([&] {
        if (name == QLatin1String("Color"))
            SetColor(ToolEditorWrites::ToColor(Tool()->Color()));
        else if (name == QLatin1String("LinkBorderThickness"))
            SetLinkBorderThickness(static_cast<int>(Tool()->LinkBorderThickness()));
        else if (name == QLatin1String("LinkBorderStyle"))
            SetLinkBorderStyle(Tool()->LinkBorderStyle());
    });
}

void ToolbarEditHyperlinkViewModel::OnEditorPropertyChanged(const QString& name)
{
    // The cast to the enum relies on the field being in range, which its initial 1 and the
    // clamping setter ensure. The enum's name is written in full because inside this class the
    // short name finds the getter LinkBorderThickness instead.
    if (name == QLatin1String("Color"))
        Tool()->SetColor(ToolEditorWrites::ToComponents(_color));
    else if (name == QLatin1String("LinkBorderThickness"))
        Tool()->SetLinkBorderThickness(static_cast<Shared::Canvas::Tools::Model::LinkBorderThickness>(_linkBorderThickness));
    else if (name == QLatin1String("LinkBorderStyle"))
        Tool()->SetLinkBorderStyle(_linkBorderStyle);
}

Shared::Foundation::Qml::BoundViewModel ToolbarEditHyperlinkViewModel::Bound()
{
    return Shared::Foundation::Qml::BoundViewModel::From(*this);
}

const Shared::Foundation::Qml::BindingTable<ToolbarEditHyperlinkViewModel>& ToolbarEditHyperlinkViewModel::Bindings()
{
    using VM = ToolbarEditHyperlinkViewModel;
    static const auto table =
        Shared::Foundation::Qml::BindingTable<VM>()
            .Property("Color", &VM::Color, &VM::SetColor)
            .Property("LinkBorderThickness", &VM::LinkBorderThickness, &VM::SetLinkBorderThickness)
            .Property("LinkBorderStyle", &VM::LinkBorderStyle)
            .Property("FavouriteColours",
                      [](const VM& vm) {
                          QVariantList list;
                          // A null list of favourites gives an empty list to the view, not an
                          // error.
                          if (const auto* colours = vm.FavouriteColours()) {
                              for (const auto& colour : *colours)
                                  list.append(ToolEditorWrites::ToColor(colour));
                          }
                          return list;
                      })
            .Command("SetHyperlinkStrokeStyleCommand", &VM::SetHyperlinkStrokeStyleCommand);
    return table;
}

} // namespace Kestrova::Views::Toolbar::Edit
