#pragma once

#include <functional>
#include <memory>
#include <utility>

namespace Kestrova::Sdk {

// What a std::function event registration returns: unregisters (and frees
// the callback box) when destroyed or reset. Move-only.
class EventRegistration
{
public:
    EventRegistration() = default;
    explicit EventRegistration(std::function<void()> unregister) : _unregister(std::move(unregister)) {}
    EventRegistration(const EventRegistration&) = delete;
    EventRegistration& operator=(const EventRegistration&) = delete;
    EventRegistration(EventRegistration&& other) noexcept : _unregister(std::exchange(other._unregister, {})) {}
    EventRegistration& operator=(EventRegistration&& other) noexcept;
    ~EventRegistration() { Reset(); }

    // False when the engine refused the registration.
    explicit operator bool() const noexcept { return static_cast<bool>(_unregister); }
    void Reset() noexcept;

private:
    std::function<void()> _unregister;
};

// The box of a registered std::function handler, the caller data the
// engine hands back. Run holds the box for the call, so a handler that
// drops its own registration (and so the box) still runs to its end.
template <typename Handler>
class EventBox : public std::enable_shared_from_this<EventBox<Handler>>
{
public:
    explicit EventBox(Handler handler) : _handler(std::move(handler)) {}

    template <typename... Args>
    void Run(Args&&... args)
    {
        const auto running = this->shared_from_this();
        _handler(std::forward<Args>(args)...);
    }

private:
    Handler _handler;
};

} // namespace Kestrova::Sdk
