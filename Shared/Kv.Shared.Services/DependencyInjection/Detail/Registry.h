#pragma once

#include "Kv.Shared.Services/DependencyInjection/Detail/Registration.h"

#include <map>
#include <memory>
#include <shared_mutex>
#include <vector>

namespace Kestrova::Shared::Services::DependencyInjection::Detail {

// The registrations of one container by service type and key, in
// registration order. Safe to change while other threads resolve.
class Registry
{
public:
    void Add(const ServiceId& id, std::shared_ptr<const ServiceEntry> entry);
    bool Remove(const ServiceId& id);
    // The newest registration of the service, or null.
    std::shared_ptr<const ServiceEntry> Last(const ServiceId& id) const;
    std::vector<std::shared_ptr<const ServiceEntry>> All(const ServiceId& id) const;

private:
    mutable std::shared_mutex _mutex;
    std::map<ServiceId, std::vector<std::shared_ptr<const ServiceEntry>>> _entries;
};

} // namespace Kestrova::Shared::Services::DependencyInjection::Detail
