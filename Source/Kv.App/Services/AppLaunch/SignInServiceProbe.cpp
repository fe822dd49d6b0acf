/*
 * Asks the identity service for its OpenID Connect discovery document and reduces the outcome to
 * yes or no. The constructor settles the address and the HTTP client, and each call of Answers
 * sends one request and logs its result.
 */
#include "Kv.App/Services/AppLaunch/SignInServiceProbe.h"

#include "Kv.DataModel.Win10/Services/Network/HttpClientWrapper.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

namespace Kestrova::Services::AppLaunch {

using Shared::Diagnostics::Logging::Logger;

SignInServiceProbe::SignInServiceProbe(QString authority, std::unique_ptr<IHttpClient> client,
                                       std::chrono::milliseconds timeout)
    : _authority(std::move(authority)), _client(std::move(client))
{
    // Answers appends a path that begins with a slash, so "host/auth//" is cut to "host/auth". An
    // authority made of slashes alone ends up empty and counts as none.
    while (_authority.endsWith(QLatin1Char('/')))
        _authority.chop(1);
    if (!_client) {
        HttpClientWrapper::Options options;
        options.Timeout = timeout;
        options.MaxResponseSize = 256 * 1024;
        _client = std::make_unique<HttpClientWrapper>(options);
    }
}

SignInServiceProbe::~SignInServiceProbe() = default;

QCoro::Task<bool> SignInServiceProbe::Answers()
{
    const QUrl address(_authority + QStringLiteral("/.well-known/openid-configuration"));
    // The authority is tested by itself because the path alone would still make a valid, relative
    // URL.
    if (_authority.isEmpty() || !address.isValid())
        co_return false;
    HttpRequestMessage request;
    request.Uri = address;
    bool answered = false;
    try {
        auto sending = _client->SendRequestAsync(std::move(request));
        const HttpResponseMessage response = co_await std::move(sending);
        // A success status is not enough: an HTML page served with status 200 fails the parse and
        // counts as no answer.
        answered = response.IsSuccessStatusCode() && QJsonDocument::fromJson(response.Content).isObject();
    } catch (...) {
        answered = false;
    }
    Logger::AsInformation(answered ? QStringLiteral("The sign-in service answers")
                                   : QStringLiteral("The sign-in service does not answer"))
        .WithProperty(QStringLiteral("Authority"), _authority)
        .Write();
    co_return answered;
}

} // namespace Kestrova::Services::AppLaunch
