/*
 * Connects the notification socket to a HubClient that asks for the address and the user's token
 * through callbacks. The constructor checks both services and hands the client these two
 * callbacks; BearerToken answers the second, logging in again first when a renewal is wanted. The
 * InvokeAsync overloads differ only in how many arguments they put in the JSON array.
 */
#include "Kv.Cloud/Services/Private/SocketHandler.h"

#include "Kv.Cloud/Services/ApiVersionService.h"
#include "Kv.Cloud/Services/IAuthenticationService.h"
#include "Kv.Cloud/Services/Private/CloudNetworkThread.h"

#include "Kv.Shared.Diagnostics/Guard.h"

namespace Kestrova::Cloud::Services::Private {

using Shared::Types::Async::SharedTask;

namespace {

// After a refused negotiation the token is renewed as the REST client does.
SharedTask<QString> BearerToken(std::shared_ptr<IAuthenticationService> authentication, bool renew)
{
    // The login's result is not looked at: waiting for it only makes sure the token below is read
    // afterwards. The service is taken by value so that it stays alive in the coroutine across
    // both waits.
    if (renew) {
        const auto renewing = authentication->TryAutoLogin();
        co_await renewing;
    }
    const auto token = authentication->GetAccessToken();
    co_return co_await token;
}

} // namespace

SocketHandler::SocketHandler(std::shared_ptr<IApiVersionService> apiVersionService,
                             std::shared_ptr<IAuthenticationService> authenticationService, HubOptions options,
                             std::shared_ptr<CloudNetworkThread> networkThread)
    : _apiVersionService(std::move(apiVersionService)), _authenticationService(std::move(authenticationService))
{
    // The members are checked, as the parameters have been moved from by now. The callbacks below
    // use both services without a null check.
    Shared::Diagnostics::Guard::IsNotNull(_apiVersionService, "apiVersionService");
    Shared::Diagnostics::Guard::IsNotNull(_authenticationService, "authenticationService");
    if (!networkThread)
        networkThread = CloudNetworkThread::Shared();
    // The callbacks hold their own references to the services and do not capture this handler.
    _client = std::make_unique<HubClient>(
        [api = _apiVersionService] { return api->GetSocketUri(); },
        [authentication = _authenticationService](bool renew) { return BearerToken(authentication, renew); },
        std::move(options), std::move(networkThread));
}

SharedTask<void> SocketHandler::InvokeAsync(QString method, std::stop_token cancellation)
{
    // A call without arguments still sends a list, an empty one.
    return _client->Invoke(std::move(method), nlohmann::json::array(), std::move(cancellation));
}

SharedTask<void> SocketHandler::InvokeAsync(QString method, nlohmann::json argument1, std::stop_token cancellation)
{
    return _client->Invoke(std::move(method), nlohmann::json::array({std::move(argument1)}), std::move(cancellation));
}

SharedTask<void> SocketHandler::InvokeAsync(QString method, nlohmann::json argument1, nlohmann::json argument2,
                                            std::stop_token cancellation)
{
    return _client->Invoke(std::move(method), nlohmann::json::array({std::move(argument1), std::move(argument2)}),
                           std::move(cancellation));
}

} // namespace Kestrova::Cloud::Services::Private
