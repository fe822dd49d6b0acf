/*
 * Keeps values by key and drops those left unused for the expiry, both when they are asked for and
 * in a repeating scan. The map, timer and settings live in a shared State, which timer callbacks
 * hold only weakly, so a pending scan does not keep it alive. One mutex guards the entries and the
 * timer.
 */
#include "Kv.Cloud/Services/Private/SlidingExpirationCache.h"

namespace Kestrova::Cloud::Services {

struct SlidingExpirationCache::State : std::enable_shared_from_this<State>
{
    std::shared_ptr<Kestrova::Shared::Types::Async::ITimeSource> Time;
    Clock::duration Expiry;
    Clock::duration ScanInterval;
    mutable std::mutex Mutex;
    QHash<QString, Entry> Entries;
    std::optional<Kestrova::Shared::Types::Async::ITimeSource::TimerId> Timer;
    // Covers the gap in Scan between its two locks: Timer is empty then, so the destructor has
    // nothing to cancel, and this flag keeps ScheduleScan from starting another round.
    bool Stopped = false;

    void ScheduleScan()
    {
        std::weak_ptr<State> weak = weak_from_this();
        std::lock_guard guard(Mutex);
        if (Stopped)
            return;
        Timer = Time->Schedule(ScanInterval, [weak] {
            if (auto self = weak.lock())
                self->Scan();
        });
    }

    void Scan()
    {
        {
            std::lock_guard guard(Mutex);
            Timer.reset();
            const auto now = Time->Now();
            for (auto it = Entries.begin(); it != Entries.end();) {
                if (now - it->LastUse >= Expiry)
                    it = Entries.erase(it);
                else
                    ++it;
            }
        }
        // Called after the lock is released, because ScheduleScan takes the same mutex, which is
        // not re-entrant.
        ScheduleScan();
    }
};

SlidingExpirationCache::SlidingExpirationCache(std::shared_ptr<Kestrova::Shared::Types::Async::ITimeSource> time,
                                               Clock::duration expiry, Clock::duration scanInterval)
    : _shared(std::make_shared<State>())
{
    _shared->Time = std::move(time);
    _shared->Expiry = expiry;
    _shared->ScanInterval = scanInterval;
    // Comes last: it reads the fields set above, and weak_from_this works only once a shared_ptr
    // owns the State.
    _shared->ScheduleScan();
}

SlidingExpirationCache::~SlidingExpirationCache()
{
    std::lock_guard guard(_shared->Mutex);
    _shared->Stopped = true;
    if (_shared->Timer)
        _shared->Time->Cancel(*_shared->Timer);
}

std::optional<std::any> SlidingExpirationCache::Get(const QString& key)
{
    std::lock_guard guard(_shared->Mutex);
    auto it = _shared->Entries.find(key);
    if (it == _shared->Entries.end())
        return std::nullopt;
    const auto now = _shared->Time->Now();
    // An expired entry may still await its scan, so age is checked here too. With a 10 minute
    // expiry and last use at 12:00, a call at 12:09 extends it to 12:19, while one at 12:10 finds
    // nothing.
    if (now - it->LastUse >= _shared->Expiry) {
        _shared->Entries.erase(it);
        return std::nullopt;
    }
    it->LastUse = now;
    return it->Value;
}

void SlidingExpirationCache::Set(const QString& key, std::any value)
{
    std::lock_guard guard(_shared->Mutex);
    // Replaces any value under the same key and restarts its time.
    _shared->Entries.insert(key, Entry{std::move(value), _shared->Time->Now()});
}

void SlidingExpirationCache::Remove(const QString& key)
{
    std::lock_guard guard(_shared->Mutex);
    _shared->Entries.remove(key);
}

void SlidingExpirationCache::Clear()
{
    std::lock_guard guard(_shared->Mutex);
    _shared->Entries.clear();
}

int SlidingExpirationCache::Count() const
{
    // Counts expired entries too until a scan or a Get removes them.
    std::lock_guard guard(_shared->Mutex);
    return int(_shared->Entries.size());
}

} // namespace Kestrova::Cloud::Services
