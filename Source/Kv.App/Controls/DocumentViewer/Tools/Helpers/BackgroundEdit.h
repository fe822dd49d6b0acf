#pragma once

#include "Kv.Shared.Types/Async/EditsInFlight.h"
#include "Kv.Shared.Types/Async/ResumeOnThreadPool.h"
#include "Kv.Shared.Types/Async/SharedTask.h"

#include <functional>

namespace Kestrova::Controls {

// Runs an editor call on the pool; the flow awaiting it continues on its
// own thread, and a failure of the call reaches it. A save waits for it.
inline ::Kestrova::Shared::Types::Async::SharedTask<void> RunEditInBackground(std::function<void()> edit)
{
    auto inFlight = ::Kestrova::Shared::Types::Async::EditsInFlight::Instance().Begin();
    co_await ::Kestrova::Shared::Types::Async::ResumeOnThreadPool();
    edit();
}

} // namespace Kestrova::Controls
