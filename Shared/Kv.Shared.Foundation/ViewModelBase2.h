#pragma once

#include "Kv.Shared.Foundation/NotifyBase2.h"

namespace Kestrova::Shared::Foundation {

// The base of the newer view models: a NotifyBase2 without an activation
// protocol.
class ViewModelBase2 : public NotifyBase2
{
protected:
    ViewModelBase2() = default;
};

} // namespace Kestrova::Shared::Foundation
