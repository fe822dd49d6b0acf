#include "Kv.Shared.Types/TaskExtensions.h"

namespace Kestrova::Shared::Types {

const Async::SharedTask<void>& TaskExtensions::CanceledTask()
{
    static const auto canceled = CreateCanceledTask<void>();
    return canceled;
}

void TaskExtensions::TryCancel(std::stop_source* source) noexcept
{
    if (source != nullptr && source->stop_possible())
        source->request_stop();
}

} // namespace Kestrova::Shared::Types
