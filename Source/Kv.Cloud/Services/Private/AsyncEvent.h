#pragma once

#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Framework/Event.h"

#include <functional>
#include <vector>

namespace Kestrova::Cloud::Services::Private {

// An event whose handlers return an asynchronous operation: a raise starts
// them in subscription order and completes when all of them have.
class AsyncEvent
{
public:
    using Handler = std::function<Shared::Types::Async::SharedTask<void>()>;

    Shared::Types::Framework::EventConnection Subscribe(Handler handler) const
    {
        Shared::Diagnostics::Guard::IsNotNull(handler, "handler");
        return _event.Subscribe([handler = std::move(handler)](std::vector<Shared::Types::Async::SharedTask<void>>* started) {
            started->push_back(handler());
        });
    }

    // The first failure of a handler is the raise's, after all have ended.
    Shared::Types::Async::SharedTask<void> Raise() const
    {
        std::vector<Shared::Types::Async::SharedTask<void>> started;
        std::exception_ptr failure;
        try {
            _event.Raise(&started);
        } catch (...) {
            failure = std::current_exception();
        }
        for (const auto& task : started) {
            try {
                co_await task;
            } catch (...) {
                if (!failure)
                    failure = std::current_exception();
            }
        }
        if (failure)
            std::rethrow_exception(failure);
    }

    int SubscriberCount() const { return _event.SubscriberCount(); }

private:
    Shared::Types::Framework::Event<std::vector<Shared::Types::Async::SharedTask<void>>*> _event;
};

} // namespace Kestrova::Cloud::Services::Private
