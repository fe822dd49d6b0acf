#pragma once

#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Async/TaskCompletionSource.h"

#include <exception>
#include <functional>

namespace Kestrova::Services::Threading::Detail {

// Completes source with task's outcome; a task that is not valid fails it.
Shared::Types::Async::SharedTask<void> Forward(Shared::Types::Async::SharedTask<void> task,
                                               Shared::Types::Async::TaskCompletionSource<void> source);

// Calls onFailure with task's error, if it fails.
Shared::Types::Async::SharedTask<void> Observe(Shared::Types::Async::SharedTask<void> task,
                                               std::function<void(std::exception_ptr)> onFailure);

} // namespace Kestrova::Services::Threading::Detail
