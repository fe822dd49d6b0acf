/*
 * Blocks waiters on a flag guarded by a mutex, and counts the UI threads that wait. The count is
 * shared by all events of the process, so it does not tell which event a thread waits for.
 */
#include "Kv.Shared.Services/Threading/ManualResetEvent.h"

#include "Kv.Shared.Diagnostics/UIThreadRegistry.h"

#include <atomic>

namespace Kestrova::Shared::Services::Threading {

namespace {

std::atomic<int> uiThreadsWaiting = 0;

} // namespace

void ManualResetEvent::Set()
{
    {
        std::lock_guard lock(_mutex);
        _set = true;
    }
    _changed.notify_all();
}

void ManualResetEvent::Reset()
{
    std::lock_guard lock(_mutex);
    _set = false;
}

void ManualResetEvent::Wait()
{
    const bool onUIThread = Diagnostics::UIThreadRegistry::IsUIThread();
    if (onUIThread)
        ++uiThreadsWaiting;
    {
        std::unique_lock lock(_mutex);
        // An event already set lets the caller through without blocking.
        _changed.wait(lock, [this] { return _set; });
    }
    if (onUIThread)
        --uiThreadsWaiting;
}

bool ManualResetEvent::IsUIThreadWaiting()
{
    return uiThreadsWaiting.load() > 0;
}

} // namespace Kestrova::Shared::Services::Threading
