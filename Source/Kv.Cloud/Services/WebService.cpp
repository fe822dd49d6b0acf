#include "Kv.Cloud/Services/WebService.h"

#include "Kv.Cloud/Services/Private/CloudNetworkThread.h"
#include "Kv.Cloud/Services/Private/NetworkThreadHttpClient.h"

#include "Kv.DataModel/AppData/User/IAppCloudState.h"

#include "Kv.DataModel/AppData/App/AppModelApp.h"
#include "Kv.DataModel/AppData/AppModelEnumExtensions.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/IOException.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Diagnostics/Logging/LogRedaction.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Diagnostics/Logging/Logging.h"
#include "Kv.Shared.Diagnostics/TypeNames.h"
#include "Kv.Shared.Types/Async/ResumeContext.h"
#include "Kv.Shared.Types/Async/ResumeOnThreadPool.h"

#include <coroutine>
#include <deque>
#include <mutex>

namespace Kestrova::Cloud::Services {

using ::Kestrova::Services::HttpMethod;
using ::Kestrova::Services::HttpRequestException;
using ::Kestrova::Services::HttpRequestMessage;
using ::Kestrova::Services::HttpResponseMessage;
using Private::NetworkThreadHttpClient;
using Shared::Diagnostics::Guard;
using Shared::Types::Async::ResumeOnThreadPool;
using Shared::Diagnostics::Logging::Logging;

namespace {

constexpr int JsonLogLength = 200;

bool IsAuthorisationFailure(int status) { return status == 401 || status == 403; }

// A POST or PATCH that failed may still have been acted on: sent again, a
// create could happen several times. Such a request goes again only on an
// answer saying the service did nothing with it.
bool IsRepeatable(HttpRequestType type) { return type != HttpRequestType::Post && type != HttpRequestType::Patch; }

bool SaysNothingWasDone(int status) { return status == 408 || status == 429 || status == 503; }

QString StatusName(int status)
{
    switch (status) {
    case 400: return QStringLiteral("BadRequest");
    case 401: return QStringLiteral("Unauthorized");
    case 403: return QStringLiteral("Forbidden");
    case 404: return QStringLiteral("NotFound");
    case 408: return QStringLiteral("RequestTimeout");
    case 409: return QStringLiteral("Conflict");
    case 429: return QStringLiteral("TooManyRequests");
    case 500: return QStringLiteral("InternalServerError");
    case 502: return QStringLiteral("BadGateway");
    case 503: return QStringLiteral("ServiceUnavailable");
    case 504: return QStringLiteral("GatewayTimeout");
    default: return QString::number(status);
    }
}

QString Describe(const HttpResponseMessage& response)
{
    return QStringLiteral("%1 - %2").arg(StatusName(response.StatusCode), QString::fromUtf8(response.Content));
}

HttpMethod MethodOf(HttpRequestType type)
{
    switch (type) {
    case HttpRequestType::Patch: return HttpMethod::Patch;
    case HttpRequestType::Post: return HttpMethod::Post;
    case HttpRequestType::Get: return HttpMethod::Get;
    case HttpRequestType::Delete: return HttpMethod::Delete;
    case HttpRequestType::Put: return HttpMethod::Put;
    case HttpRequestType::Head: return HttpMethod::Head;
    }
    throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("Http request type not implemented"));
}

std::shared_ptr<NetworkThreadHttpClient> NetworkClient()
{
    return std::make_shared<NetworkThreadHttpClient>(Private::CloudNetworkThread::Shared());
}

} // namespace

// Calls leave their caller's thread for the pool in the order they were
// made, one at a time until each has handed its transfer to the network
// thread (or waits for a token), so requests sent one after another from one
// thread reach the service in that order.
class WebService::OrderedStart : public std::enable_shared_from_this<OrderedStart>
{
public:
    struct Awaiter
    {
        OrderedStart& Start;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> flow) const { Start.Enqueue(flow); }
        void await_resume() const noexcept {}
    };

    Awaiter operator co_await() { return Awaiter{*this}; }

private:
    void Enqueue(std::coroutine_handle<> flow)
    {
        {
            std::lock_guard lock(_mutex);
            _flows.push_back(flow);
            if (_draining)
                return;
            _draining = true;
        }
        Shared::Types::Async::ResumeContext::PostToThreadPool([self = shared_from_this()] { self->Drain(); });
    }

    void Drain()
    {
        for (;;) {
            std::coroutine_handle<> flow;
            {
                std::lock_guard lock(_mutex);
                if (_flows.empty()) {
                    _draining = false;
                    return;
                }
                flow = _flows.front();
                _flows.pop_front();
            }
            flow.resume();
        }
    }

    std::mutex _mutex;
    std::deque<std::coroutine_handle<>> _flows;
    bool _draining = false;
};

void IWebService::LogConversionFailure(const QByteArray& body, const std::type_info& type)
{
    QString json = QString::fromUtf8(body);
    if (json.size() > JsonLogLength)
        json = json.left(JsonLogLength) + QStringLiteral("-[snip!]");
    Shared::Diagnostics::Logging::LogProperties properties;
    properties.Add(Logging::JsonPropertyName, json);
    properties.Add(Logging::TypePropertyName, Shared::Diagnostics::TypeNames::FullName(type));
    Shared::Diagnostics::Logging::Logger::Write(Shared::Diagnostics::Logging::SeverityLevel::Error,
                                                QStringLiteral("Failed to convert content into dto"),
                                                Shared::Diagnostics::Logging::LogRedaction::Redact(properties));
}

WebService::WebService(std::shared_ptr<::Kestrova::Services::IOperatingSystemInfo> operatingSystemInfo,
                       std::shared_ptr<IAuthenticationService> authenticationService,
                       std::shared_ptr<AppData::IAppModelApp> appModelApp,
                       std::shared_ptr<AppData::User::IAppCloudState> appCloudState,
                       std::shared_ptr<NetworkThreadHttpClient> credentialsClient,
                       std::shared_ptr<NetworkThreadHttpClient> noCredentialsClient)
    : _operatingSystemInfo(std::move(operatingSystemInfo)), _authenticationService(std::move(authenticationService)),
      _appCloudState(std::move(appCloudState)), _appModelApp(std::move(appModelApp)),
      _credentialsClient(std::move(credentialsClient)), _noCredentialsClient(std::move(noCredentialsClient)),
      _start(std::make_shared<OrderedStart>())
{
    Guard::IsNotNull(_operatingSystemInfo, "operatingSystemInfo");
    Guard::IsNotNull(_authenticationService, "authenticationService");
    Guard::IsNotNull(_appCloudState, "appCloudState");
    Guard::IsNotNull(_appModelApp, "appModelApp");
    Guard::IsNotNull(_credentialsClient, "credentialsClient");
    Guard::IsNotNull(_noCredentialsClient, "noCredentialsClient");
    // Credentials set on one client would leak into the other's requests.
    if (_credentialsClient == _noCredentialsClient)
        throw Shared::Diagnostics::ArgumentException(QStringLiteral("The two clients must be distinct."),
                                                     QStringLiteral("noCredentialsClient"));
    const QVersionNumber version = _operatingSystemInfo->OperatingSystemVersion();
    auto& headers = _credentialsClient->DefaultRequestHeaders();
    headers.Append("X-AppVersion", QStringLiteral("%1.%2.%3.%4")
                                       .arg(version.segmentAt(0))
                                       .arg(version.segmentAt(1))
                                       .arg(version.segmentAt(2))
                                       .arg(version.segmentAt(3))
                                       .toUtf8());
    headers.Append("X-AppName", "kvpdf-uwp");
    headers.Append("Accept", "application/json");
    headers.Append("Accept", "multipart/form-data");
}

WebService::WebService(std::shared_ptr<::Kestrova::Services::IOperatingSystemInfo> operatingSystemInfo,
                       std::shared_ptr<IAuthenticationService> authenticationService,
                       std::shared_ptr<AppData::IAppModelApp> appModelApp,
                       std::shared_ptr<AppData::User::IAppCloudState> appCloudState)
    : WebService(std::move(operatingSystemInfo), std::move(authenticationService), std::move(appModelApp),
                 std::move(appCloudState), NetworkClient(), NetworkClient())
{
}

void WebService::EnsureCloudAvailable() const
{
    ::Kestrova::AppData::IAppModelAppExtensions::ThrowWhenStoreAndShareIsUnavailable(*_appModelApp);
}

// Every operation starts by leaving the caller's thread, so none of its work
// runs on a UI thread; an awaiter there is posted back to it.
WebService::Task<QByteArray> WebService::Download(QUrl uri, ::Kestrova::Services::HttpProgress progress)
{
    co_await *_start;
    EnsureCloudAvailable();
    auto download = _noCredentialsClient->GetBuffer(std::move(uri), std::move(progress));
    co_return co_await download;
}

WebService::Task<WebService::Stream> WebService::DownloadToStream(QUrl uri, ::Kestrova::Services::HttpProgress progress)
{
    co_await *_start;
    EnsureCloudAvailable();
    auto download = _noCredentialsClient->GetStream(std::move(uri), std::move(progress));
    co_return co_await download;
}

WebService::Task<HttpResponseMessage> WebService::Perform(EndpointRequest request, std::stop_token cancellation)
{
    co_await *_start;
    if (request.RequiresCredentials)
        EnsureCloudAvailable();
    auto send = TrySend(std::move(request), std::move(cancellation));
    co_return co_await send;
}

WebService::Task<QString> WebService::AccessToken()
{
    const auto tokenTask = _authenticationService->GetAccessToken();
    if (tokenTask.IsCompleted())
        co_return co_await tokenTask;
    // A renewal ends on the authentication service's own thread, a UI one.
    QString token = co_await tokenTask;
    co_await ResumeOnThreadPool();
    co_return token;
}

void WebService::ThrowIfRenewalUnanswered() const
{
    if (_authenticationService->WasLastRenewalUnanswered())
        throw HttpRequestException(HttpRequestException::Reason::Transport,
                                   QStringLiteral("The identity provider did not answer"));
}

WebService::Task<HttpResponseMessage> WebService::TrySend(EndpointRequest request, std::stop_token cancellation)
{
    if (!_operatingSystemInfo->HasInternetConnection())
        throw Shared::Diagnostics::IOException(QStringLiteral("No Internet Connection"));
    std::shared_ptr<NetworkThreadHttpClient> client = _noCredentialsClient;
    QByteArray authorization;
    if (request.RequiresCredentials) {
        const auto tokenTask = AccessToken();
        const QString token = co_await tokenTask;
        if (token.isEmpty()) {
            ThrowIfRenewalUnanswered();
            _appCloudState->SetIsSessionExpired(true);
            throw WebServiceException(QStringLiteral("Session expired"), std::move(request));
        }
        authorization = "Bearer " + token.toUtf8();
        client = _credentialsClient;
    }

    auto first = SendWithTransientRetries(client, request, authorization, cancellation);
    HttpResponseMessage response = co_await first;
    if (IsAuthorisationFailure(response.StatusCode)) {
        if (!_authenticationService->User()) {
            QString reason = response.ReasonPhrase;
            throw WebServiceException(std::move(reason), std::move(request), std::move(response));
        }
        if (request.RequiresCredentials) {
            // The service may have revoked the token this side still holds
            // as fresh: renew it rather than repeat it.
            const auto renewTask = _authenticationService->TryAutoLogin();
            const bool renewing = !renewTask.IsCompleted();
            const bool renewed = co_await renewTask;
            if (renewing)
                co_await ResumeOnThreadPool();
            // The refused token could not be replaced for want of a network:
            // the call failed, the session did not end.
            if (!renewed)
                ThrowIfRenewalUnanswered();
            const auto tokenTask = AccessToken();
            const QString token = co_await tokenTask;
            if (token.isEmpty()) {
                ThrowIfRenewalUnanswered();
                _appCloudState->SetIsSessionExpired(true);
                throw WebServiceException(QStringLiteral("Session expired"), std::move(request));
            }
            authorization = "Bearer " + token.toUtf8();
        }
        auto again = SendWithTransientRetries(client, request, authorization, cancellation);
        response = co_await again;
        if (request.RequiresCredentials && response.StatusCode == 401) {
            // Refused after the renewal too: only a new sign-in helps, unless one came meanwhile.
            const auto currentTask = AccessToken();
            const QString current = co_await currentTask;
            if ((current.isEmpty() || "Bearer " + current.toUtf8() == authorization)
                && !_authenticationService->WasLastRenewalUnanswered())
                _appCloudState->SetIsSessionExpired(true);
        }
    }
    if (response.IsSuccessStatusCode())
        co_return response;
    Logging::TrackWebServiceException(request.Uri.toString(), Describe(response), request.CorrelationId);
    throw WebServiceException(QString(), std::move(request), std::move(response));
}

WebService::Task<HttpResponseMessage>
WebService::SendWithTransientRetries(std::shared_ptr<NetworkThreadHttpClient> client, EndpointRequest request,
                                     QByteArray authorization, std::stop_token cancellation)
{
    for (int attempt = 0;; ++attempt) {
        // The request's own headers go with this request only, never onto the client.
        HttpRequestMessage message;
        message.Method = MethodOf(request.Type);
        message.Uri = request.Uri;
        if (request.Content) {
            // A streamed body is opened again for each attempt, never held whole.
            if (request.Content->IsStreamed())
                message.OpenBody = [content = request.Content] { return content->Open(); };
            else
                message.Content = request.Content->Bytes();
            message.ContentType = request.Content->ContentType();
        }
        message.Headers = request.Headers;
        message.Headers.Set("X-CorrelationId", request.CorrelationId.toUtf8());
        if (!authorization.isEmpty())
            message.Headers.Set("Authorization", authorization);

        std::optional<HttpResponseMessage> response;
        std::exception_ptr failure;
        try {
            auto send = client->Send(std::move(message), request.Progress, cancellation);
            response = co_await send;
        } catch (const HttpRequestException&) {
            // Only the transport's own failures are transient; a cancellation passes.
            failure = std::current_exception();
        }
        bool transient =
            failure || (!response->IsSuccessStatusCode() && !IsAuthorisationFailure(response->StatusCode));
        if (!IsRepeatable(request.Type))
            transient = !failure && SaysNothingWasDone(response->StatusCode);
        // A body that cannot be read again goes once.
        const bool resendable = !request.Content || !request.Content->IsStreamed() || request.Content->CanReopen();
        if (!transient || attempt == RetryCount || !resendable) {
            if (failure)
                std::rethrow_exception(failure);
            co_return std::move(*response);
        }
        Logging::TrackWebServiceException(request.Uri.toString(),
                                          response ? Describe(*response) : QStringLiteral("Error sending web request"),
                                          request.CorrelationId, failure);
    }
}

} // namespace Kestrova::Cloud::Services
