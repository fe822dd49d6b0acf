#pragma once

#include <thread>

namespace Kestrova::Shared::Diagnostics {

// The threads that carry a window's UI. Start-up registers the UI thread
// before it creates the first window; tests register the thread they treat
// as the UI thread. A thread registered twice (two windows on one thread)
// stays a UI thread until it has been unregistered twice.
class UIThreadRegistry
{
public:
    static void Register(std::thread::id thread = std::this_thread::get_id());
    static void Unregister(std::thread::id thread = std::this_thread::get_id());
    static bool IsUIThread(std::thread::id thread = std::this_thread::get_id());
};

} // namespace Kestrova::Shared::Diagnostics
