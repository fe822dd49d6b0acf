/*
 * Declares a thin adapter that gives a HubClient the signature socket's interface. Connection
 * state, connecting, closing and the three connection events are forwarded as they are, while the
 * InvokeAsync overloads first gather their arguments into one list. Subscriptions reach the client
 * through the protected OnArguments.
 */
#pragma once

#include "Kv.Cloud/Services/Private/HubClient.h"
#include "Kv.Cloud/Services/Private/ISignatureSocketHandler.h"

#include <memory>

namespace Kestrova::Cloud::Services {
// Declared only, since a shared_ptr member does not need the full type here.
class IApiVersionService;
} // namespace Kestrova::Cloud::Services

namespace Kestrova::Cloud::Services::Private {

// The client-group hub, without credentials.
class SignatureSocketHandler final : public ISignatureSocketHandler
{
public:
    // A null apiVersionService is accepted and shows up as an error only when a connection asks
    // for the address.
    explicit SignatureSocketHandler(std::shared_ptr<IApiVersionService> apiVersionService, HubOptions options = {},
                                    std::shared_ptr<CloudNetworkThread> networkThread = nullptr);

    bool IsConnected() const override { return _client->IsConnected(); }
    Shared::Types::Async::SharedTask<void> Connect() override { return _client->Connect(); }
    Shared::Types::Async::SharedTask<void> Close() override { return _client->Close(); }
    Shared::Types::Async::SharedTask<void> InvokeAsync(QString method, nlohmann::json argument1,
                                                       std::stop_token cancellation = {}) override;
    Shared::Types::Async::SharedTask<void> InvokeAsync(QString method, nlohmann::json argument1,
                                                       nlohmann::json argument2,
                                                       std::stop_token cancellation = {}) override;
    const AsyncEvent& Reconnecting() const override { return _client->Reconnecting(); }
    const AsyncEvent& Reconnected() const override { return _client->Reconnected(); }
    const AsyncEvent& Disconnected() const override { return _client->Disconnected(); }

    // Nothing to release beyond what Close does.
    void Dispose() {}

protected:
    // The handler is given JSON, not typed values; whoever calls this owns the returned object,
    // which stands for the subscription.
    std::unique_ptr<Shared::Types::IDisposable> OnArguments(const QString& method,
                                                            std::function<void(const nlohmann::json&)> handler) override
    {
        return _client->On(method, std::move(handler));
    }

private:
    std::shared_ptr<IApiVersionService> _apiVersionService;
    // Set in the constructor and not replaced afterwards; the forwarding methods above use it
    // without a null check.
    std::unique_ptr<HubClient> _client;
};

} // namespace Kestrova::Cloud::Services::Private
