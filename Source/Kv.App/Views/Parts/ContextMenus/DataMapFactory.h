#pragma once

#include "Kv.App/Views/Parts/ContextMenus/DataMapBase.h"

#include <memory>

namespace Kestrova::Shared::Document::Elements {
class IDocumentElement;
}

namespace Kestrova {

// Chooses the map of a selected element; an element no map can edit gets
// an UnsupportedAnnotationMap. A new map on every call: maps hold no state.
class DataMapFactory
{
public:
    static std::shared_ptr<IDataMap> CreateFor(const std::shared_ptr<Shared::Document::Elements::IDocumentElement>& element);
    // Whether CreateFor gives the element a map other than the unsupported
    // one; makes no map.
    static bool HasMap(const std::shared_ptr<Shared::Document::Elements::IDocumentElement>& element);
};

} // namespace Kestrova
