#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <utility>

namespace Kestrova::Cloud::Model {

// A part of a cloud page made on first use: a document of many pages opens
// without making what only a shown, searched or listened page needs.
// Reading is safe from any thread; the part is made once (a factory that
// throws is tried again at the next use).
template <typename T, typename Owner>
class LazyPart
{
public:
    // A plain function keeps the part small: a document holds hundreds.
    using Factory = std::shared_ptr<T> (*)(Owner& owner);

    LazyPart(Owner* owner, Factory make) : _owner(owner), _make(make) {}
    LazyPart(const LazyPart&) = delete;
    LazyPart& operator=(const LazyPart&) = delete;

    const std::shared_ptr<T>& Get() const
    {
        if (_made.load(std::memory_order_acquire))
            return _value;
        std::lock_guard lock(_mutex);
        if (!_made.load(std::memory_order_relaxed)) {
            _value = _make(*_owner);
            _made.store(true, std::memory_order_release);
        }
        return _value;
    }

    T* operator->() const { return Get().get(); }
    T& operator*() const { return *Get(); }

    // Runs action on the part only when it was made, excluding a making
    // under way, so a teardown and a late first use never miss each other.
    template <typename Action>
    void IfMade(Action&& action) const
    {
        std::lock_guard lock(_mutex);
        if (_made.load(std::memory_order_relaxed) && _value)
            std::forward<Action>(action)(*_value);
    }

private:
    Owner* const _owner;
    const Factory _make;
    mutable std::mutex _mutex;
    mutable std::shared_ptr<T> _value;
    mutable std::atomic<bool> _made{false};
};

} // namespace Kestrova::Cloud::Model
