#pragma once

#include <atomic>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace Kestrova::Shared::Types::Reactive {

// What a stream hands a new subscriber before the live values.
enum class ReplayMode { None, Last, All };

namespace Detail {

struct SubscriptionSlot
{
    std::atomic<bool> Connected{true};
    virtual ~SubscriptionSlot() = default;
};

class SubscriptionOwner
{
public:
    virtual ~SubscriptionOwner() = default;
    virtual void Remove(const std::shared_ptr<SubscriptionSlot>& slot) = 0;
};

} // namespace Detail

// Ends a subscription when destroyed or disposed; a second Dispose does
// nothing. A delivery already running on another thread may still finish.
class Subscription
{
public:
    Subscription() = default;
    Subscription(std::weak_ptr<Detail::SubscriptionOwner> owner, std::shared_ptr<Detail::SubscriptionSlot> slot)
        : _owner(std::move(owner))
        , _slot(std::move(slot))
    {
    }
    Subscription(Subscription&& other) noexcept = default;
    Subscription& operator=(Subscription&& other) noexcept
    {
        if (this != &other) {
            Dispose();
            _owner = std::move(other._owner);
            _slot = std::move(other._slot);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Dispose(); }

    void Dispose()
    {
        if (!_slot)
            return;
        _slot->Connected.store(false, std::memory_order_release);
        if (auto owner = _owner.lock())
            owner->Remove(_slot);
        _slot.reset();
        _owner.reset();
    }
    bool IsActive() const { return _slot && _slot->Connected.load(std::memory_order_acquire); }

private:
    std::weak_ptr<Detail::SubscriptionOwner> _owner;
    std::shared_ptr<Detail::SubscriptionSlot> _slot;
};

// A stream of values that keeps none, the last or every value and hands
// the kept ones to each new subscriber before the live ones. Values reach
// the subscribers in the order they were pushed, one at a time: a push made
// while another thread (or a subscriber) delivers is queued and delivered
// by that thread after the current value, so OnNext may return before its
// value arrived. Subscribers must not block waiting for a later push.
//
//   auto stream = ReplaySubject<int>::Create(ReplayMode::Last);
//   stream->OnNext(1);
//   auto subscription = stream->Subscribe([](const int& v) { ... });   // gets 1 at once
template <typename T>
class ReplaySubject final : public Detail::SubscriptionOwner, public std::enable_shared_from_this<ReplaySubject<T>>
{
    struct PassKey
    {
    };

public:
    using Handler = std::function<void(const T&)>;

    static std::shared_ptr<ReplaySubject> Create(ReplayMode mode)
    {
        return std::make_shared<ReplaySubject>(PassKey{}, mode);
    }

    ReplaySubject(PassKey, ReplayMode mode) : _mode(mode) {}

    ReplayMode Mode() const { return _mode; }

    Subscription Subscribe(Handler handler)
    {
        auto slot = std::make_shared<Slot>(std::move(handler));
        {
            std::lock_guard guard(_mutex);
            _slots.push_back(slot);
            if (!_kept.empty())
                _queue.push_back(Delivery{_kept, {slot}});
        }
        Drain();
        return Subscription(this->weak_from_this(), std::move(slot));
    }

    void OnNext(T value)
    {
        {
            std::lock_guard guard(_mutex);
            std::vector<std::shared_ptr<Slot>> targets;
            targets.reserve(_slots.size());
            for (const auto& slot : _slots)
                targets.push_back(slot);
            switch (_mode) {
            case ReplayMode::None:
                break;
            case ReplayMode::Last:
                _kept.assign(1, value);
                break;
            case ReplayMode::All:
                _kept.push_back(value);
                break;
            }
            if (!targets.empty())
                _queue.push_back(Delivery{{std::move(value)}, std::move(targets)});
        }
        Drain();
    }

    bool HasObservers() const
    {
        std::lock_guard guard(_mutex);
        return !_slots.empty();
    }

    std::size_t ObserverCount() const
    {
        std::lock_guard guard(_mutex);
        return _slots.size();
    }

    // The values a new subscriber would receive first.
    std::vector<T> KeptValues() const
    {
        std::lock_guard guard(_mutex);
        return _kept;
    }

    void Remove(const std::shared_ptr<Detail::SubscriptionSlot>& slot) override
    {
        std::lock_guard guard(_mutex);
        std::erase_if(_slots, [&](const std::shared_ptr<Slot>& s) { return s == slot; });
    }

private:
    struct Slot final : Detail::SubscriptionSlot
    {
        explicit Slot(Handler handler) : Function(std::move(handler)) {}
        Handler Function;
    };

    struct Delivery
    {
        std::vector<T> Values;
        std::vector<std::shared_ptr<Slot>> Targets;
    };

    // One thread at a time walks the queue; whoever finds it idle does.
    void Drain()
    {
        std::unique_lock guard(_mutex);
        if (_delivering)
            return;
        _delivering = true;
        while (!_queue.empty()) {
            Delivery next = std::move(_queue.front());
            _queue.pop_front();
            guard.unlock();
            try {
                for (const auto& value : next.Values) {
                    for (const auto& slot : next.Targets) {
                        if (slot->Connected.load(std::memory_order_acquire))
                            slot->Function(value);
                    }
                }
            } catch (...) {
                guard.lock();
                _delivering = false;
                throw;
            }
            guard.lock();
        }
        _delivering = false;
    }

    const ReplayMode _mode;
    mutable std::mutex _mutex;
    std::vector<std::shared_ptr<Slot>> _slots;
    std::vector<T> _kept;
    std::deque<Delivery> _queue;
    bool _delivering = false;
};

} // namespace Kestrova::Shared::Types::Reactive
