/*
 * Registers the QML types of the components and property panels under one module name.
 */
#include "Kv.App/Views/Parts/ContextMenus/EditAnnotations/PanelTypes.h"

#include "Kv.App/Components/ComponentTypes.h"
#include "Kv.App/Views/Parts/ContextMenus/EditAnnotations/FontPanels.h"
#include "Kv.App/Views/Parts/ContextMenus/EditAnnotations/PropertyPanelBinding.h"

namespace Kestrova::Views::Parts::ContextMenus {

void RegisterPanelTypes()
{
    // The initialiser of a local static runs once, and callers on other threads wait for it, so no
    // type is registered twice.
    static const bool registered = [] {
        Components::RegisterComponentTypes();
        constexpr const char* uri = "Kestrova.Components";
        RegisterFontPanelTypes(uri);
        RegisterPropertyPanelTypes(uri);
        return true;
    }();
    (void)registered;
}

} // namespace Kestrova::Views::Parts::ContextMenus
