#pragma once

#include "Kv.Shared.Foundation/INotifyPropertyChanged.h"

namespace Kestrova::Views::Workspace {

// The one change notice of a source that derives from more than one
// notifying base, as the workspace's subscriptions name it.
inline Shared::Foundation::INotifyPropertyChanged& Notifier(Shared::Foundation::INotifyPropertyChanged& source)
{
    return source;
}

} // namespace Kestrova::Views::Workspace
