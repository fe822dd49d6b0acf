/*
 * Gives QML a view of a tool record through one shared table of named properties. Bind joins a
 * live tool to the table's entries and its change notifier, and the getters turn the record's
 * colours, numbers and enum into types QML can hold.
 */
#include "Kv.App/Controls/Toolbar/KvPdfToolBindings.h"

#include <QColor>

namespace Kestrova::Views::Toolbar {

namespace {

QColor ToolBindingColour(Shared::Types::Color::ColorComponents colour)
{
    return QColor(colour.Red(), colour.Green(), colour.Blue(), colour.Alpha());
}

} // namespace

const Shared::Foundation::Qml::BindingTable<KvPdfToolBindings::KvPdfTool>& KvPdfToolBindings::Table()
{
    static const auto table =
        Shared::Foundation::Qml::BindingTable<KvPdfTool>()
            .Property("Type", [](const KvPdfTool& tool) { return static_cast<int>(tool.Type()); })
            .Property("Color", [](const KvPdfTool& tool) { return ToolBindingColour(tool.Color()); })
            .Property("FillColor", [](const KvPdfTool& tool) { return ToolBindingColour(tool.FillColor()); })
            .Property("FillOpacity", [](const KvPdfTool& tool) { return static_cast<double>(tool.FillOpacity().Value()); })
            .Property("Thickness", [](const KvPdfTool& tool) { return static_cast<double>(tool.Thickness().Value()); })
            .Property("DisplayNumber", [](const KvPdfTool& tool) {
                // An invalid QVariant keeps a tool without a number apart from one numbered 0.
                return tool.DisplayNumber() ? QVariant(*tool.DisplayNumber()) : QVariant();
            })
            .Property("IsToolLocked", &KvPdfTool::IsToolLocked, &KvPdfTool::SetIsToolLocked);
    return table;
}

Shared::Foundation::Qml::BoundViewModel KvPdfToolBindings::Bind(const std::shared_ptr<KvPdfTool>& tool)
{
    if (!tool)
        return {};
    // The cast needs the static type: the base may lie at another address than the void pointer
    // passed beside it.
    auto* notifier = static_cast<Shared::Foundation::INotifyPropertyChanged*>(tool.get());
    return {tool, static_cast<void*>(tool.get()), notifier, &Table().Entries(), QVariant::fromValue(tool)};
}

} // namespace Kestrova::Views::Toolbar
