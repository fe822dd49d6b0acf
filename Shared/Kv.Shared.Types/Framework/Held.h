#pragma once

#include <functional>
#include <memory>

namespace Kestrova::Shared::Types::Framework {

// The one way a call is made through an owner the call may replace or
// release: a handler that switches the viewer's tool, a callback that drops
// the editor it was called by, a subscriber that lets go of the sender.
// The call runs on a strong copy, which lives to the end of the statement:
//
//   Held(_tool)->SetScale(scale);                  // a handler the call may switch
//   Held(_released)(event);                        // a std::function member
//   const auto self = Held(weak_from_this());      // the object itself
//
// A std::function's copy owns copies of what it captured. UI thread only,
// as the members it copies are.
template <typename T>
[[nodiscard]] std::shared_ptr<T> Held(const std::shared_ptr<T>& owner) noexcept
{
    return owner;
}

template <typename Signature>
[[nodiscard]] std::function<Signature> Held(const std::function<Signature>& owner)
{
    return owner;
}

// Null once the last owner has gone.
template <typename T>
[[nodiscard]] std::shared_ptr<T> Held(const std::weak_ptr<T>& owner) noexcept
{
    return owner.lock();
}

// What the call cannot hold, because the caller is what lets go of it (the
// last owner moved out of the member that the running callback came from),
// goes when control is back in the event loop, not inside that callback.
// Without an application object there is no later: it goes at once. Null
// does nothing.
void ReleaseLater(std::shared_ptr<const void> last);

template <typename T>
void ReleaseLater(std::unique_ptr<T> last)
{
    ReleaseLater(std::shared_ptr<const void>(std::move(last)));
}

template <typename Signature>
void ReleaseLater(std::function<Signature> last)
{
    if (last)
        ReleaseLater(std::shared_ptr<const void>(std::make_shared<std::function<Signature>>(std::move(last))));
}

} // namespace Kestrova::Shared::Types::Framework
