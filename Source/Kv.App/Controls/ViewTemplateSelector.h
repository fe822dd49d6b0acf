#pragma once

#include "Kv.App/Controls/ViewMapping.h"

#include "Kv.Shared.Foundation/IIdentifiableViewModel.h"

#include <optional>

namespace Kestrova::Controls {

// Picks a view model's template by its view identity: the first mapping
// whose Id equals the item's Id, else FallbackTemplate (also for an item
// that has no identity).
class ViewTemplateSelector
{
public:
    // Made empty on first use when no list was given.
    ViewMappingCollection& Mappings();
    void SetMappings(ViewMappingCollection value) { _mappings = std::move(value); }
    QQmlComponent* FallbackTemplate() const { return _fallbackTemplate; }
    void SetFallbackTemplate(QQmlComponent* value) { _fallbackTemplate = value; }

    // The mapping chosen, or none for the fallback.
    std::shared_ptr<ViewMappingBase> SelectMapping(const Shared::Foundation::IIdentifiableViewModel* item) const;
    QQmlComponent* SelectTemplateCore(const Shared::Foundation::IIdentifiableViewModel* item) const;
    template <typename T>
    QQmlComponent* SelectTemplateCore(const T* item) const
    {
        return SelectTemplateCore(dynamic_cast<const Shared::Foundation::IIdentifiableViewModel*>(item));
    }

private:
    std::optional<ViewMappingCollection> _mappings;
    QPointer<QQmlComponent> _fallbackTemplate;
};

} // namespace Kestrova::Controls
