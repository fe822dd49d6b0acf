#pragma once

#include "Kv.Shared.Types/Async/SharedTask.h"

#include <chrono>

class QQuickWindow;

namespace Kestrova::App::Platform {

// Completes once the window has swapped a frame begun after this call, so
// what was changed before it is on screen. A window that draws nothing (gone,
// hidden, never exposed) ends the wait after bound, on the current time
// source. UI thread.
Shared::Types::Async::SharedTask<void> NextFrame(QQuickWindow* window, std::chrono::milliseconds bound);

// Completes on a later turn of the UI thread's event loop, once what is
// queued before it has run.
Shared::Types::Async::SharedTask<void> NextEventLoopTurn();

} // namespace Kestrova::App::Platform
