#pragma once

#include "Kv.Shared.Foundation/IViewModelPart.h"
#include "Kv.Shared.Foundation/ViewModelBase.h"

namespace Kestrova::Shared::Foundation {

// A view model that can be selected: the items of the selecting dependent
// collections.
class ViewModelPartBase : public ViewModelBase, public IViewModelPart
{
public:
    bool IsSelected() const override { return _isSelected; }
    void SetIsSelected(bool value) override { SetProperty(_isSelected, value, "IsSelected"); }

protected:
    ViewModelPartBase() = default;

private:
    bool _isSelected = false;
};

} // namespace Kestrova::Shared::Foundation
