/*
 * Connects the signature socket to a HubClient that gets its address from the version service and
 * an empty token provider. The constructor builds the client, and both InvokeAsync overloads pack
 * their arguments into one JSON array and pass it on.
 */
#include "Kv.Cloud/Services/Private/SignatureSocketHandler.h"

#include "Kv.Cloud/Services/ApiVersionService.h"
#include "Kv.Cloud/Services/Private/CloudNetworkThread.h"

#include "Kv.Shared.Diagnostics/InvalidOperationException.h"

namespace Kestrova::Cloud::Services::Private {

using Shared::Types::Async::SharedTask;

SignatureSocketHandler::SignatureSocketHandler(std::shared_ptr<IApiVersionService> apiVersionService,
                                               HubOptions options, std::shared_ptr<CloudNetworkThread> networkThread)
    : _apiVersionService(std::move(apiVersionService))
{
    // A null thread means the shared one, so handlers built without a thread run on the same one.
    if (!networkThread)
        networkThread = CloudNetworkThread::Shared();
    // Read at each connection: a missing address service fails the connection, not the construction.
    _client = std::make_unique<HubClient>(
        [api = _apiVersionService] {
            if (!api)
                throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("No address service"));
            return api->GetNoAuthSocketUri();
        },
        HubConnection::TokenProvider(), std::move(options), std::move(networkThread));
}

SharedTask<void> SignatureSocketHandler::InvokeAsync(QString method, nlohmann::json argument1,
                                                     std::stop_token cancellation)
{
    // The outer array is the argument list, so an argument that is itself an array stays one
    // argument: [1,2] is sent as [[1,2]].
    return _client->Invoke(std::move(method), nlohmann::json::array({std::move(argument1)}), std::move(cancellation));
}

SharedTask<void> SignatureSocketHandler::InvokeAsync(QString method, nlohmann::json argument1,
                                                     nlohmann::json argument2, std::stop_token cancellation)
{
    // The order in the array is the order of the hub method's parameters.
    return _client->Invoke(std::move(method), nlohmann::json::array({std::move(argument1), std::move(argument2)}),
                           std::move(cancellation));
}

} // namespace Kestrova::Cloud::Services::Private
