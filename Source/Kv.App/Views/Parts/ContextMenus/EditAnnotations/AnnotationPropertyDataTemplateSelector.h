#pragma once

#include "Kv.App/Views/Parts/ContextMenus/EditAnnotations/PropertyPanelKind.h"

namespace Kestrova::Views::Parts::ContextMenus {

class IEditablePropertyVM;

// The row template of a property view model, by its class.
class AnnotationPropertyDataTemplateSelector
{
public:
    // Throws ArgumentException ("item") for null or a class of no row.
    static PropertyPanelKind SelectTemplateCore(const IEditablePropertyVM* item);
};

} // namespace Kestrova::Views::Parts::ContextMenus
