// Every pair of the catalogue names its titles and a markup that loads.
#include "Kv.App/Views/Parts/ContextMenus/EditAnnotations/PropertyPanelCatalogue.h"

#include "PropertyPanelWindow.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"

namespace Kestrova::Views::Parts::ContextMenus {
namespace property_panel_catalogue_test {

namespace {

TEST(PropertyPanelCatalogueTest, ElevenPairsInOrderEachWithALoadingPanel)
{
    // Held by reference for the whole loop, so Entries() has to hand back a list that outlives
    // this statement.
    const auto& entries = PropertyPanelCatalogue::Entries();
    ASSERT_EQ(entries.size(), 11);
    for (qsizetype i = 0; i < entries.size(); ++i) {
        // Ties the position in the list to the enum value: entry 0 must have the kind whose value
        // is 0, and so on up to 10. An entry inserted or moved without the same change to
        // PropertyPanelKind fails here.
        EXPECT_EQ(static_cast<qsizetype>(entries[i].Kind), i);
        EXPECT_FALSE(entries[i].TitleKeys.isEmpty()) << i;
        Kestrova::Testing::QuickWindow window(200, 200);
        Components::RegisterComponentTypes();
        QQmlComponent component(&window.Engine, QUrl(entries[i].Markup));
        // create() gives ownership to the caller. Being declared last, the panel is destroyed
        // before the component and the window whose engine it runs in.
        std::unique_ptr<QObject> panel(component.create());
        EXPECT_TRUE(panel && panel->property("panel").value<QObject*>())
            << entries[i].Markup.toStdString() << " " << component.errorString().toStdString();
    }
    const struct
    {
        PropertyPanelKind kind;
        bool clears;
        // Compared with the front of TitleKeys alone, so the order of that list matters.
        const char* firstKey;
    } rows[] = {
        {PropertyPanelKind::Colour, true, "HighlighterColor"},
        {PropertyPanelKind::Size, true, "Thickness"},
        {PropertyPanelKind::StrokeStyle, true, "DashPattern"},
        {PropertyPanelKind::StartLineEnd, false, "Start Line Ending"},
        {PropertyPanelKind::BorderStyle, false, "Border"},
        {PropertyPanelKind::LinePattern, false, "LineStyle"},
        {PropertyPanelKind::VerticalAlignment, false, "VerticalAlignment"},
    };
    for (const auto& row : rows) {
        const auto& entry = PropertyPanelCatalogue::Of(row.kind);
        EXPECT_EQ(entry.ClearsMixedFlag, row.clears) << row.firstKey;
        EXPECT_EQ(entry.TitleKeys.front(), QString::fromLatin1(row.firstKey));
    }
    // Eleven entries take the values 0 to 10, so 11 is the first value past the end and -1 the
    // first before the start.
    EXPECT_THROW(PropertyPanelCatalogue::Of(static_cast<PropertyPanelKind>(11)), Shared::Diagnostics::ArgumentOutOfRangeException);
    EXPECT_THROW(PropertyPanelCatalogue::Of(static_cast<PropertyPanelKind>(-1)), Shared::Diagnostics::ArgumentOutOfRangeException);
}

} // namespace

} // namespace property_panel_catalogue_test
} // namespace Kestrova::Views::Parts::ContextMenus
