#pragma once

#include "Kv.Shared.Types/Async/SharedTask.h"

#include <chrono>
#include <stop_token>

namespace Kestrova::Shared::Types::Async {

// Completes after delay on the current time source (TimeSource), or ends
// cancelled as soon as token is cancelled. Works from any thread; a flow
// that awaited it off the UI thread continues on the thread pool.
//
//   co_await Delay(std::chrono::milliseconds(250), stop);
SharedTask<void> Delay(std::chrono::milliseconds delay, std::stop_token token = {});

} // namespace Kestrova::Shared::Types::Async
