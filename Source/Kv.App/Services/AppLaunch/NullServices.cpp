#include "Kv.App/Services/AppLaunch/NullServices.h"

#include "Kv.Shared.Types/Async/TaskCompletionSource.h"

namespace Kestrova::Services::AppLaunch::NullServices {

Shared::Types::Async::SharedTask<void> Completed()
{
    Shared::Types::Async::TaskCompletionSource<void> done;
    done.TrySetResult();
    return done.Task();
}

} // namespace Kestrova::Services::AppLaunch::NullServices
