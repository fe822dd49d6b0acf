/*
 * Declares the interface of a hub connection: open and close it, call hub methods with one or two
 * JSON arguments, and watch three connection events. Typed message handlers come from the base
 * class and, by its rule, need a connection first.
 */
#pragma once

#include "Kv.Cloud/Services/Private/ISocketHandler.h"

namespace Kestrova::Cloud::Services::Private {

// The anonymous client-group hub of the signature drawn on another device.
class ISignatureSocketHandler : public HubHandlerRegistrations
{
public:
    virtual bool IsConnected() const = 0;
    virtual Shared::Types::Async::SharedTask<void> Connect() = 0;
    virtual Shared::Types::Async::SharedTask<void> Close() = 0;
    // Unlike ISocketHandler, there is no overload without arguments here; a call carries at least
    // one JSON value.
    virtual Shared::Types::Async::SharedTask<void> InvokeAsync(QString method, nlohmann::json argument1,
                                                               std::stop_token cancellation = {}) = 0;
    virtual Shared::Types::Async::SharedTask<void> InvokeAsync(QString method, nlohmann::json argument1,
                                                               nlohmann::json argument2,
                                                               std::stop_token cancellation = {}) = 0;
    virtual const AsyncEvent& Reconnecting() const = 0;
    virtual const AsyncEvent& Reconnected() const = 0;
    virtual const AsyncEvent& Disconnected() const = 0;
};

} // namespace Kestrova::Cloud::Services::Private
