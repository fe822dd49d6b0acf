/*
 * Keeps a list of registrations per service id behind a reader-writer lock. Lookups hand out
 * shared pointers, so a caller runs factories with the lock released, and an entry it holds
 * outlives its removal.
 */
#include "Kv.Shared.Services/DependencyInjection/Detail/Registry.h"

#include <mutex>

namespace Kestrova::Shared::Services::DependencyInjection::Detail {

void Registry::Add(const ServiceId& id, std::shared_ptr<const ServiceEntry> entry)
{
    std::unique_lock lock(_mutex);
    _entries[id].push_back(std::move(entry));
}

bool Registry::Remove(const ServiceId& id)
{
    // Drops every registration under this id at once, not just the newest.
    std::unique_lock lock(_mutex);
    return _entries.erase(id) > 0;
}

std::shared_ptr<const ServiceEntry> Registry::Last(const ServiceId& id) const
{
    std::shared_lock lock(_mutex);
    const auto found = _entries.find(id);
    if (found == _entries.end() || found->second.empty())
        return nullptr;
    return found->second.back();
}

std::vector<std::shared_ptr<const ServiceEntry>> Registry::All(const ServiceId& id) const
{
    std::shared_lock lock(_mutex);
    const auto found = _entries.find(id);
    // Returns a copy, which later changes to the registry leave untouched.
    return found == _entries.end() ? std::vector<std::shared_ptr<const ServiceEntry>>() : found->second;
}

} // namespace Kestrova::Shared::Services::DependencyInjection::Detail
