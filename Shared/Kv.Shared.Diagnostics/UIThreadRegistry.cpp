/*
 * Keeps a process-wide list of thread ids that count as UI threads. The three public functions
 * take the same mutex before touching the list, so they can be called from different threads.
 */
#include "Kv.Shared.Diagnostics/UIThreadRegistry.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace Kestrova::Shared::Diagnostics {

namespace {

std::mutex& RegistryMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::vector<std::thread::id>& Registered()
{
    // Created on first use, so registration also works during static initialisation. Callers must
    // hold RegistryMutex while they use the reference.
    static std::vector<std::thread::id> threads;
    return threads;
}

} // namespace

void UIThreadRegistry::Register(std::thread::id thread)
{
    std::lock_guard lock(RegistryMutex());
    Registered().push_back(thread);
}

void UIThreadRegistry::Unregister(std::thread::id thread)
{
    std::lock_guard lock(RegistryMutex());
    auto& threads = Registered();
    // Removes one entry only, which makes double registration count; an unknown id is ignored.
    if (auto it = std::find(threads.begin(), threads.end(), thread); it != threads.end())
        threads.erase(it);
}

bool UIThreadRegistry::IsUIThread(std::thread::id thread)
{
    std::lock_guard lock(RegistryMutex());
    const auto& threads = Registered();
    return std::find(threads.begin(), threads.end(), thread) != threads.end();
}

} // namespace Kestrova::Shared::Diagnostics
