#pragma once

#include "Kv.Shared.Foundation/INotifyPropertyChanged.h"
#include "Kv.Shared.Types/Async/SharedTask.h"

#include <QString>

namespace Kestrova::Shared::Foundation {

class INotifyPropertyChangedExtensions
{
public:
    static constexpr int defaultTimeout = 5000;

    // True when viewModel raises PropertyChanged for arg (exact name; empty
    // names do not count) within timeout milliseconds, false when the time
    // runs out; a change raised before the call is not seen. The handler is
    // detached when the wait ends. A negative timeout fails the wait with
    // ArgumentOutOfRangeException.
    //
    //   if (!co_await INotifyPropertyChangedExtensions::WaitForPropertyChanged(*service, "IsAvailableOnlineApi")) ...
    static Types::Async::SharedTask<bool> WaitForPropertyChanged(INotifyPropertyChanged& viewModel, QString arg,
                                                                 int timeout = defaultTimeout);
};

} // namespace Kestrova::Shared::Foundation
