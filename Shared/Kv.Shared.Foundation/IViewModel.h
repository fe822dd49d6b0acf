#pragma once

#include "Kv.Shared.Foundation/IActivatable.h"
#include "Kv.Shared.Foundation/IIdentifiableViewModel.h"
#include "Kv.Shared.Foundation/INotifyPropertyChanged.h"
#include "Kv.Shared.Types/IDisposable.h"

namespace Kestrova::Shared::Foundation {

// A view model that windows, screens and collections drive without knowing
// its class.
class IViewModel : public IActivatable,
                   public virtual INotifyPropertyChanged,
                   public IIdentifiableViewModel,
                   public Types::IDisposable
{
public:
    virtual bool IsActive() const = 0;
};

} // namespace Kestrova::Shared::Foundation
