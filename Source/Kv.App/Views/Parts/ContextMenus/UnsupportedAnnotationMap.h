#pragma once

#include "Kv.App/Views/Parts/ContextMenus/DataMapBase.h"

namespace Kestrova {

// An element the property editor cannot edit: it offers nothing.
class UnsupportedAnnotationMap final : public virtual IDataMap
{
};

} // namespace Kestrova
