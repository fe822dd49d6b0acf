/*
 * Picks the per-theme colour tables out of an element's resources and packs the application's
 * light and dark palettes into that same form.
 */
#include "Kv.App/Views/Workspace/Chrome/ResourceHelper.h"

#include "Kv.App/Themes/ThemePalette.h"

namespace Kestrova::Helpers {

std::optional<ElementResources::ThemeDictionaryMap> ResourceHelper::GetLocalThemeDictionariesFrom(const ElementResources* element)
{
    if (!element || element->IsEmpty())
        return std::nullopt;
    if (!element->MergedDictionaries.isEmpty()) {
        // Looks one level deep: dictionaries merged into a merged one are not searched.
        for (const auto& merged : element->MergedDictionaries) {
            if (!merged.ThemeDictionaries.isEmpty())
                return merged.ThemeDictionaries;
        }
        // The element's own tables are no fallback here; having merged dictionaries at all rules
        // them out.
        return std::nullopt;
    }
    if (element->ThemeDictionaries.isEmpty())
        return std::nullopt;
    return element->ThemeDictionaries;
}

ElementResources ResourceHelper::ThemePaletteResources()
{
    ElementResources resources;
    resources.ThemeDictionaries.insert(QStringLiteral("Light"), Themes::ThemePalette::Light());
    resources.ThemeDictionaries.insert(QStringLiteral("Dark"), Themes::ThemePalette::Dark());
    return resources;
}

} // namespace Kestrova::Helpers
