#pragma once

#include "Kv.Cloud/Services/IAuthenticationService.h"
#include "Kv.DataModel.Win10/Services/OperatingSystemInfo/IOperatingSystemInfo.h"
#include "Kv.Cloud/Exceptions/WebServiceException.h"
#include "Kv.Cloud/Services/EndpointRequest.h"
#include "Kv.DataModel.Win10/Services/Network/HttpClientWrapper.h"

#include "Kv.Shared.Diagnostics/Exception.h"
#include "Kv.Shared.Diagnostics/FormatException.h"
#include "Kv.Shared.Services/Storage/ByteStream.h"
#include "Kv.Shared.Types/Async/SharedTask.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <stop_token>
#include <typeinfo>

namespace Kestrova::AppData {
class IAppModelApp;
namespace User {
class IAppCloudState;
}
} // namespace Kestrova::AppData

namespace Kestrova::Cloud::Services {

namespace Private {
class NetworkThreadHttpClient;
}

// Its operations run on the thread pool and may be awaited from any thread:
// a UI thread's awaiter continues on its UI thread, any other on the pool.
class IWebService
{
public:
    template <typename T>
    using Task = Shared::Types::Async::SharedTask<T>;
    using Stream = std::shared_ptr<Shared::Services::Storage::ByteStream>;

    virtual ~IWebService() = default;

    virtual Task<QByteArray> Download(QUrl uri, ::Kestrova::Services::HttpProgress progress = {}) = 0;
    virtual Task<Stream> DownloadToStream(QUrl uri, ::Kestrova::Services::HttpProgress progress = {}) = 0;
    // The successful (2xx) response; any other final answer throws WebServiceException.
    virtual Task<::Kestrova::Services::HttpResponseMessage> Perform(EndpointRequest request,
                                                                   std::stop_token cancellation = {}) = 0;

    // The body read as JSON into a T through its from_json, which throws
    // FormatException naming a member of the wrong kind. A body that is not
    // such JSON is logged and throws FormatException.
    template <typename T>
    Task<T> Perform(EndpointRequest request, std::stop_token cancellation = {})
    {
        auto send = Perform(std::move(request), std::move(cancellation));
        const ::Kestrova::Services::HttpResponseMessage response = co_await send;
        co_return ReadDto<T>(response.Content);
    }

    template <typename T>
    static T ReadDto(const QByteArray& body)
    {
        try {
            return nlohmann::json::parse(body.cbegin(), body.cend()).get<T>();
        } catch (const ::Kestrova::Shared::Diagnostics::FormatException&) {
            LogConversionFailure(body, typeid(T));
            throw;
        } catch (const nlohmann::json::exception&) {
            LogConversionFailure(body, typeid(T));
        }
        throw ::Kestrova::Shared::Diagnostics::FormatException(QStringLiteral("Failed to convert content into dto"));
    }

private:
    static void LogConversionFailure(const QByteArray& body, const std::type_info& type);
};

// The cloud's REST transport: two clients, one carrying the application's
// headers for credentialed requests, one carrying nothing. The bearer token
// goes on each credentialed request itself, never onto a client, so
// concurrent calls cannot see each other's token. Its clients transfer on
// the cloud network thread; its own work goes on on the thread pool, and
// calls made one after another are handed to the network thread in that
// order.
class WebService final : public IWebService
{
public:
    static constexpr int RetryCount = 3;

    // Over two new clients on the cloud network thread.
    WebService(std::shared_ptr<::Kestrova::Services::IOperatingSystemInfo> operatingSystemInfo,
               std::shared_ptr<IAuthenticationService> authenticationService,
               std::shared_ptr<AppData::IAppModelApp> appModelApp,
               std::shared_ptr<AppData::User::IAppCloudState> appCloudState);
    // Throws ArgumentNullException naming "operatingSystemInfo",
    // "authenticationService", "appCloudState", "appModelApp",
    // "credentialsClient" or "noCredentialsClient", and ArgumentException
    // when both clients are one.
    WebService(std::shared_ptr<::Kestrova::Services::IOperatingSystemInfo> operatingSystemInfo,
               std::shared_ptr<IAuthenticationService> authenticationService,
               std::shared_ptr<AppData::IAppModelApp> appModelApp,
               std::shared_ptr<AppData::User::IAppCloudState> appCloudState,
               std::shared_ptr<Private::NetworkThreadHttpClient> credentialsClient,
               std::shared_ptr<Private::NetworkThreadHttpClient> noCredentialsClient);

    Task<QByteArray> Download(QUrl uri, ::Kestrova::Services::HttpProgress progress = {}) override;
    Task<Stream> DownloadToStream(QUrl uri, ::Kestrova::Services::HttpProgress progress = {}) override;
    using IWebService::Perform;
    Task<::Kestrova::Services::HttpResponseMessage> Perform(EndpointRequest request,
                                                           std::stop_token cancellation = {}) override;

private:
    class OrderedStart;

    void EnsureCloudAvailable() const;
    // A network failure, not an expired session, when the token could not be
    // renewed for want of an answer.
    void ThrowIfRenewalUnanswered() const;
    Task<QString> AccessToken();
    Task<::Kestrova::Services::HttpResponseMessage> TrySend(EndpointRequest request, std::stop_token cancellation);
    Task<::Kestrova::Services::HttpResponseMessage>
    SendWithTransientRetries(std::shared_ptr<Private::NetworkThreadHttpClient> client, EndpointRequest request,
                             QByteArray authorization, std::stop_token cancellation);

    std::shared_ptr<::Kestrova::Services::IOperatingSystemInfo> _operatingSystemInfo;
    std::shared_ptr<IAuthenticationService> _authenticationService;
    std::shared_ptr<AppData::User::IAppCloudState> _appCloudState;
    std::shared_ptr<AppData::IAppModelApp> _appModelApp;
    std::shared_ptr<Private::NetworkThreadHttpClient> _credentialsClient;
    std::shared_ptr<Private::NetworkThreadHttpClient> _noCredentialsClient;
    std::shared_ptr<OrderedStart> _start;
};

} // namespace Kestrova::Cloud::Services
