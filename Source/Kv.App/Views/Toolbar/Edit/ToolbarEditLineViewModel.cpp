/*
 * Translates between the tool's list of dash lengths and a named stroke style that the user can
 * pick. ToolDashStyle turns the list into a style for the first read, for later tool changes and
 * for the reread after a write. A picked style goes the other way through ToData. The colour is
 * read from the tool and not written back.
 */
#include "Kv.App/Views/Toolbar/Edit/ToolbarEditLineViewModel.h"

#include "Kv.App/Extensions/DashedPatternExtensions.h"
#include "Kv.App/Views/Toolbar/Edit/ToolEditorWrites.h"

#include <QVariantList>

namespace Kestrova::Views::Toolbar::Edit {

// The list is in the order in which the view receives the styles, and Unknown is left out on
// purpose because it cannot be picked.
ToolbarEditLineViewModel::ToolbarEditLineViewModel(std::shared_ptr<KvPdfTool> tool)
    : ToolEditorViewModel(std::move(tool)),
      _dashedStyles{StrokeStyles::None, StrokeStyles::Dotted, StrokeStyles::Hidden, StrokeStyles::Dashed,
                    StrokeStyles::DashedDot}
{
    ReadFromTool([this] {
        SetDashStyle(ToolDashStyle());
        SetValue(_color, ToolEditorWrites::ToColor(Tool()->Color()), "Color");
    });
}

StrokeStyles ToolbarEditLineViewModel::ToolDashStyle() const
{
    // The tool may have no dash list at all. That null is passed on as nullopt, and ToStyle
    // decides which style stands for it.
    const auto& dashes = Tool()->DashStyle();
    return DashedPatternExtensions::ToStyle(dashes ? std::optional<QList<double>>(*dashes) : std::nullopt);
}

void ToolbarEditLineViewModel::OnToolPropertyChanged(const QString& name)
{
    ReadFromTool([&] {
        if (name == QLatin1String("DashStyle"))
            SetDashStyle(ToolDashStyle());
        else if (name == QLatin1String("Color"))
            SetValue(_color, ToolEditorWrites::ToColor(Tool()->Color()), "Color");
    });
}

void ToolbarEditLineViewModel::OnEditorPropertyChanged(const QString& name)
{
    // Color is announced through SetValue as well and must end here, because this editor does not
    // change it.
    if (name != QLatin1String("DashStyle"))
        return;
    ToolEditorWrites::Write(
        [this] {
            // ToData gives an empty result for a style without a list. Otherwise the tool is
            // handed a newly made constant list, so no list it already holds is altered in place.
            const auto dashes = DashedPatternExtensions::ToData(_dashStyle);
            // Unknown has no list of its own: the tool keeps the one it has.
            if (dashes)
                Tool()->SetDashStyle(std::make_shared<const QList<double>>(*dashes));
        },
        [this] { ReadFromTool([this] { SetDashStyle(ToolDashStyle()); }); });
}

Shared::Foundation::Qml::BoundViewModel ToolbarEditLineViewModel::Bound()
{
    return Shared::Foundation::Qml::BoundViewModel::From(*this);
}

const Shared::Foundation::Qml::BindingTable<ToolbarEditLineViewModel>& ToolbarEditLineViewModel::Bindings()
{
    using VM = ToolbarEditLineViewModel;
    static const auto table = Shared::Foundation::Qml::BindingTable<VM>()
                                  .Property("DashedStyles",
                                            [](const VM& vm) {
                                                // The styles go to the view as ints, in the same
                                                // order as DashedStyles.
                                                QVariantList list;
                                                for (auto style : vm.DashedStyles())
                                                    list.append(static_cast<int>(style));
                                                return list;
                                            })
                                  .Property("DashStyle", &VM::DashStyle, &VM::SetDashStyle)
                                  .Property("Color", &VM::Color);
    return table;
}

} // namespace Kestrova::Views::Toolbar::Edit
