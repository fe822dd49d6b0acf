#pragma once

#include <functional>
#include <memory>
#include <utility>

namespace Kestrova::Shared::Foundation {

// Work an object posts to its UI thread for itself, that must not run once
// the object is gone: a view model reacting to a service that raises on any
// thread. The owner holds the guard as a member, posts through Run and
// releases the guard when it is disposed (at the latest, the guard's own
// destruction does); work still queued then does nothing.
//
//   _uiGuard.Run(post, [](TitleBarViewModel& self) { self.Synchronise(); });
//
// post runs what it is given on the UI thread, now or later. isOpen, when
// given, is asked on the UI thread just before the work: an owner that is
// disposed but not yet destroyed refuses it. One thread: the UI thread.
template <typename Owner>
class UIThreadGuard
{
public:
    using Alive = std::weak_ptr<Owner*>;
    using IsOpen = bool (*)(const Owner& owner);

    explicit UIThreadGuard(Owner& owner, IsOpen isOpen = nullptr)
        : _owner(std::make_shared<Owner*>(&owner)), _isOpen(isOpen)
    {
    }
    ~UIThreadGuard() { Release(); }
    UIThreadGuard(const UIThreadGuard&) = delete;
    UIThreadGuard& operator=(const UIThreadGuard&) = delete;

    // What the owner's own flows hold to find it again after a wait: empty
    // once released.
    Alive Token() const { return _owner; }
    bool IsReleased() const { return !_owner; }
    // No work of the owner runs from now on.
    void Release()
    {
        if (_owner) {
            *_owner = nullptr;
            _owner.reset();
        }
    }

    template <typename Post>
    void Run(Post&& post, std::function<void(Owner&)> work) const
    {
        std::forward<Post>(post)([alive = Alive(_owner), isOpen = _isOpen, work = std::move(work)] {
            const auto owner = alive.lock();
            if (owner && *owner && (!isOpen || isOpen(**owner)))
                work(**owner);
        });
    }

private:
    std::shared_ptr<Owner*> _owner;
    IsOpen _isOpen;
};

} // namespace Kestrova::Shared::Foundation
