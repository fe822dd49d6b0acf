#pragma once

#include "Kv.Shared.Types/Async/SharedTask.h"

namespace Kestrova::Shared::Types::Async {

// Blocks the calling thread until task has finished and rethrows its error.
// On a UI thread it runs a nested event loop meanwhile, since the task's
// flows are posted back to that thread; elsewhere it simply waits.
void BlockingWait(const SharedTask<void>& task);

} // namespace Kestrova::Shared::Types::Async
