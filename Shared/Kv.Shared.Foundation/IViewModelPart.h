#pragma once

#include "Kv.Shared.Foundation/IViewModel.h"

namespace Kestrova::Shared::Foundation {

// A view model that can be selected: the items of the selecting dependent
// collections.
class IViewModelPart : public virtual IViewModel
{
public:
    virtual bool IsSelected() const = 0;
    virtual void SetIsSelected(bool value) = 0;
};

} // namespace Kestrova::Shared::Foundation
