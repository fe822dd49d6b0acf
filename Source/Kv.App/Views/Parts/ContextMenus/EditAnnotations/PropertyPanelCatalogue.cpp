/*
 * Holds a fixed table with one row per property kind and finds a row by the kind's number. The
 * table is built on the first call of Entries and then stays unchanged for the rest of the
 * process, so references to its rows can be kept.
 */
#include "Kv.App/Views/Parts/ContextMenus/EditAnnotations/PropertyPanelCatalogue.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"

namespace Kestrova::Views::Parts::ContextMenus {

namespace {

QString PanelMarkup(const char* name)
{
    // QStringLiteral takes only literals, so the name is converted separately. "SizePanel" ends up
    // as SizePanel.qml in this resource folder.
    return QStringLiteral("qrc:/Kestrova/App/Views/Parts/ContextMenus/EditAnnotations/") + QString::fromLatin1(name)
        + QStringLiteral(".qml");
}

} // namespace

const QList<PropertyPanelEntry>& PropertyPanelCatalogue::Entries()
{
    // The row order must follow the enum values, because Of uses the value as a position:
    // FontStyle is 3 and so has to be the fourth row. A row put in the wrong place would give
    // other kinds the wrong title keys and markup without any error.
    static const QList<PropertyPanelEntry> entries = {
        {PropertyPanelKind::Colour,
         {QStringLiteral("HighlighterColor"), QStringLiteral("Text"), QStringLiteral("Stroke"), QStringLiteral("Color"),
          QStringLiteral("FillTitle")},
         true, PanelMarkup("ColorSwatchPanel")},
        {PropertyPanelKind::Size, {QStringLiteral("Thickness"), QStringLiteral("FontSize")}, true, PanelMarkup("SizePanel")},
        {PropertyPanelKind::Font, {QStringLiteral("Font")}, false, PanelMarkup("FontPanel")},
        {PropertyPanelKind::FontStyle, {QStringLiteral("Font style")}, false, PanelMarkup("FontStylePanel")},
        {PropertyPanelKind::StrokeStyle, {QStringLiteral("DashPattern")}, true, PanelMarkup("StrokeStylePanel")},
        {PropertyPanelKind::StartLineEnd, {QStringLiteral("Start Line Ending")}, false, PanelMarkup("LineEndStartStylePanel")},
        {PropertyPanelKind::EndLineEnd, {QStringLiteral("End Line Ending")}, false, PanelMarkup("LineEndEndStylePanel")},
        {PropertyPanelKind::BorderStyle, {QStringLiteral("Border")}, false, PanelMarkup("BorderStylePanel")},
        {PropertyPanelKind::LinePattern, {QStringLiteral("LineStyle")}, false, PanelMarkup("LinePatternStylePanel")},
        {PropertyPanelKind::HorizontalAlignment, {QStringLiteral("HorizontalAlignment")}, false,
         PanelMarkup("HorizontalAlignmentPanel")},
        {PropertyPanelKind::VerticalAlignment, {QStringLiteral("VerticalAlignment")}, false,
         PanelMarkup("VerticalAlignmentPanel")},
    };
    return entries;
}

const PropertyPanelEntry& PropertyPanelCatalogue::Of(PropertyPanelKind kind)
{
    const auto& entries = Entries();
    // The signed type keeps a negative value negative, so the check below catches it. With eleven
    // rows, 10 is the last valid value and 11 throws.
    const auto index = static_cast<qsizetype>(kind);
    if (index < 0 || index >= entries.size())
        throw Shared::Diagnostics::ArgumentOutOfRangeException(QStringLiteral("kind"));
    return entries[index];
}

} // namespace Kestrova::Views::Parts::ContextMenus
