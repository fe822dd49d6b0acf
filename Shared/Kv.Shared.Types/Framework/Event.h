#pragma once

#include "Kv.Shared.Types/Framework/EventConnection.h"
#include "Kv.Shared.Types/Framework/EventCore.h"

#include "Kv.Shared.Diagnostics/Guard.h"

#include <atomic>
#include <functional>
#include <memory>

namespace Kestrova::Shared::Types::Framework {

// A multicast notification:
//
//   Event<const QString&> PropertyChanged;
//   auto connection = model.PropertyChanged.Subscribe([](const QString& name) { ... });
//   PropertyChanged.Raise(QStringLiteral("Title"));
//
// A raise calls the subscribers of that moment one after another, in
// subscription order; one that subscribes during a raise is called from the
// next raise on, one that unsubscribes is not called any more. A subscriber
// that throws ends the raise and the error reaches the raiser. Subscribing,
// unsubscribing and raising may happen on any thread; subscribing is allowed
// through a const reference, as it changes nothing the owner observes.
template <typename... Args>
class Event
{
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    ~Event() { delete _core.load(std::memory_order_acquire); }

    // Throws ArgumentNullException ("handler") for an empty handler.
    EventConnection Subscribe(Handler handler) const
    {
        Diagnostics::Guard::IsNotNull(handler, "handler");
        auto slot = std::make_shared<Slot>(std::move(handler));
        const auto& core = Core();
        core->Add(slot);
        return EventConnection(core, std::move(slot));
    }

    void Raise(Args... args) const
    {
        const auto* core = _core.load(std::memory_order_acquire);
        if (!core)
            return;
        const auto subscribers = (*core)->Snapshot();
        if (!subscribers)
            return;
        for (const auto& slot : *subscribers) {
            if (slot->Connected.load(std::memory_order_acquire))
                static_cast<const Slot&>(*slot).Function(args...);
        }
    }

    int SubscriberCount() const
    {
        const auto* core = _core.load(std::memory_order_acquire);
        return core ? (*core)->Count() : 0;
    }
    bool HasSubscribers() const { return SubscriberCount() > 0; }

private:
    using CorePtr = std::shared_ptr<Detail::EventCore>;

    // The subscriber list is made at the first subscription: most events of
    // most objects are never subscribed to, and objects come by the hundred.
    const CorePtr& Core() const
    {
        auto* core = _core.load(std::memory_order_acquire);
        if (core)
            return *core;
        auto* made = new CorePtr(std::make_shared<Detail::EventCore>());
        if (_core.compare_exchange_strong(core, made, std::memory_order_acq_rel, std::memory_order_acquire))
            return *made;
        delete made;
        return *core;
    }

    struct Slot final : Detail::EventSlot
    {
        explicit Slot(Handler handler) : Function(std::move(handler)) {}
        Handler Function;
    };

    // Set once, never changed after; owned by the event.
    mutable std::atomic<CorePtr*> _core{nullptr};
};

} // namespace Kestrova::Shared::Types::Framework
