/*
 * Declares an adapter that gives a HubClient the notification socket's interface. Connecting,
 * closing, connection state and events go straight to the client, and calls go through the
 * InvokeAsync overloads for none, one or two JSON arguments. Incoming messages are subscribed to
 * through the protected OnArguments. The two services are used by the client's callbacks for the
 * address and the token.
 */
#pragma once

#include "Kv.Cloud/Services/Private/HubClient.h"
#include "Kv.Cloud/Services/Private/ISocketHandler.h"

#include <memory>

namespace Kestrova::Cloud::Services {
// Both services are held by shared_ptr, so these declarations are enough and users of this header
// are spared the full ones.
class IApiVersionService;
class IAuthenticationService;
} // namespace Kestrova::Cloud::Services

namespace Kestrova::Cloud::Services::Private {

// The notification hub with the user's bearer token, asked anew at every
// connection and reconnection and never kept.
class SocketHandler final : public ISocketHandler
{
public:
    // Throws ArgumentNullException ("apiVersionService", "authenticationService").
    SocketHandler(std::shared_ptr<IApiVersionService> apiVersionService,
                  std::shared_ptr<IAuthenticationService> authenticationService, HubOptions options = {},
                  std::shared_ptr<CloudNetworkThread> networkThread = nullptr);

    bool IsConnected() const override { return _client->IsConnected(); }
    Shared::Types::Async::SharedTask<void> Connect() override { return _client->Connect(); }
    Shared::Types::Async::SharedTask<void> Close() override { return _client->Close(); }
    // A default stop_token can never be stopped, so a call without one cannot be cancelled through
    // it.
    Shared::Types::Async::SharedTask<void> InvokeAsync(QString method, std::stop_token cancellation = {}) override;
    Shared::Types::Async::SharedTask<void> InvokeAsync(QString method, nlohmann::json argument1,
                                                       std::stop_token cancellation = {});
    Shared::Types::Async::SharedTask<void> InvokeAsync(QString method, nlohmann::json argument1,
                                                       nlohmann::json argument2,
                                                       std::stop_token cancellation = {}) override;
    // The events are the client's own, handed on by reference; do not keep one beyond this
    // handler's life.
    const AsyncEvent& Reconnecting() const override { return _client->Reconnecting(); }
    const AsyncEvent& Reconnected() const override { return _client->Reconnected(); }
    const AsyncEvent& Disconnected() const override { return _client->Disconnected(); }

protected:
    // The handler receives raw JSON, and the caller owns the returned subscription object.
    std::unique_ptr<Shared::Types::IDisposable> OnArguments(const QString& method,
                                                            std::function<void(const nlohmann::json&)> handler) override
    {
        return _client->On(method, std::move(handler));
    }

private:
    std::shared_ptr<IApiVersionService> _apiVersionService;
    std::shared_ptr<IAuthenticationService> _authenticationService;
    // Declared last, so it is destroyed first, while the services above are still held.
    std::unique_ptr<HubClient> _client;
};

} // namespace Kestrova::Cloud::Services::Private
