#pragma once

#include "Kv.Shared.Types/Async/ITimeSource.h"

#include <QHash>
#include <QString>

#include <any>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>

namespace Kestrova::Cloud::Services {

// Values kept in memory until they go unused for the expiry; a scan on the
// time source removes expired ones every scan interval. No size limit.
class SlidingExpirationCache
{
public:
    using Clock = Shared::Types::Async::ITimeSource::Clock;

    SlidingExpirationCache(std::shared_ptr<Shared::Types::Async::ITimeSource> time, Clock::duration expiry,
                           Clock::duration scanInterval);
    ~SlidingExpirationCache();
    SlidingExpirationCache(const SlidingExpirationCache&) = delete;
    SlidingExpirationCache& operator=(const SlidingExpirationCache&) = delete;

    // The value, its use renewed; none once it expired.
    std::optional<std::any> Get(const QString& key);
    void Set(const QString& key, std::any value);
    void Remove(const QString& key);
    void Clear();
    int Count() const;

private:
    struct Entry
    {
        std::any Value;
        Clock::time_point LastUse;
    };
    struct State;

    std::shared_ptr<State> _shared;
};

} // namespace Kestrova::Cloud::Services
