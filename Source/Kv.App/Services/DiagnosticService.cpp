#include "Kv.App/Services/DiagnosticService.h"

#include "Kv.Shared.Types/Async/TaskCompletionSource.h"

namespace Kestrova::Services {

Shared::Types::Async::SharedTask<void> DiagnosticService::ShowDiagnosticWindow()
{
    Shared::Types::Async::TaskCompletionSource<void> shown;
    shown.TrySetResult();
    return shown.Task();
}

} // namespace Kestrova::Services
