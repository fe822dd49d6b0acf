#pragma once

#include "Kv.App/Views/Parts/ContextMenus/SelectionMenuVM.h"

#include <memory>

namespace Kestrova::Services {
class IAnalytics;
}

namespace Kestrova::Views::Parts::ContextMenus {

// The document view that owns the annotation property editor.
class IEditAnnotsVMDelegate
{
public:
    virtual ~IEditAnnotsVMDelegate() = default;
    // May be null: nothing is reported then.
    virtual std::shared_ptr<::Kestrova::Services::IAnalytics> GetAnalytics() = 0;
    // Shares its document's lifetime: an edit running on the pool holds it.
    virtual std::shared_ptr<::Kestrova::Shared::Canvas::Model::Data::ContextDoc::IDataEditor> GetDataEditor() = 0;
    // Also answered while the owner is still being built.
    virtual SelectionElementList GetSelectedElements() const = 0;
    // A change was not applied; the owner tells the user.
    virtual void OnEditAnnotsFailed() {}
};

} // namespace Kestrova::Views::Parts::ContextMenus
