/*
 * Finds the template for an item by walking the mappings in order and comparing Ids.
 */
#include "Kv.App/Controls/ViewTemplateSelector.h"

namespace Kestrova::Controls {

ViewMappingCollection& ViewTemplateSelector::Mappings()
{
    if (!_mappings)
        _mappings.emplace();
    return *_mappings;
}

std::shared_ptr<ViewMappingBase>
ViewTemplateSelector::SelectMapping(const Shared::Foundation::IIdentifiableViewModel* item) const
{
    // Reads the optional directly, so selecting never creates the list.
    if (!item || !_mappings)
        return nullptr;
    const int id = item->Id();
    for (const auto& mapping : *_mappings) {
        if (mapping && mapping->Id() == id)
            return mapping;
    }
    return nullptr;
}

QQmlComponent* ViewTemplateSelector::SelectTemplateCore(const Shared::Foundation::IIdentifiableViewModel* item) const
{
    const auto mapping = SelectMapping(item);
    // A matching mapping without a template yields null here; the fallback serves only items with
    // no match.
    return mapping ? mapping->Template() : _fallbackTemplate.data();
}

} // namespace Kestrova::Controls
