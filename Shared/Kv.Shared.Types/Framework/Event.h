#pragma once

#include "Kv.Shared.Types/Framework/EventConnection.h"
#include "Kv.Shared.Types/Framework/EventCore.h"

#include "Kv.Shared.Diagnostics/Guard.h"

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

    // Throws ArgumentNullException ("handler") for an empty handler.
    EventConnection Subscribe(Handler handler) const
    {
        Diagnostics::Guard::IsNotNull(handler, "handler");
        auto slot = std::make_shared<Slot>(std::move(handler));
        _core->Add(slot);
        return EventConnection(_core, std::move(slot));
    }

    void Raise(Args... args) const
    {
        const auto subscribers = _core->Snapshot();
        if (!subscribers)
            return;
        for (const auto& slot : *subscribers) {
            if (slot->Connected.load(std::memory_order_acquire))
                static_cast<const Slot&>(*slot).Function(args...);
        }
    }

    int SubscriberCount() const { return _core->Count(); }
    bool HasSubscribers() const { return SubscriberCount() > 0; }

private:
    struct Slot final : Detail::EventSlot
    {
        explicit Slot(Handler handler) : Function(std::move(handler)) {}
        Handler Function;
    };

    std::shared_ptr<Detail::EventCore> _core = std::make_shared<Detail::EventCore>();
};

} // namespace Kestrova::Shared::Types::Framework
