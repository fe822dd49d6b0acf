/*
 * Signs a user in through the browser with the OpenID Connect authorization code flow and PKCE,
 * renews tokens, reads user info and signs out. Each public operation first loads the provider's
 * discovery document anew and takes its endpoints from there. Login then sends the browser to the
 * provider, checks the answer, exchanges the code for tokens and adds the user info claims;
 * refresh goes through the same token request. Failures are mostly returned in the outcome, where
 * an empty Error means success and Unanswered tells a provider that could not answer from one that
 * refused. Sign-out has no outcome and throws instead.
 */
#include "Kv.Cloud/Services/Private/OpenIdConnectClient.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QUrlQuery>

namespace Kestrova::Cloud::Services::Private {

using ::Kestrova::Services::HttpMethod;
using ::Kestrova::Services::HttpRequestMessage;
using ::Kestrova::Services::HttpResponseMessage;

namespace {

// The byte count must be a multiple of 4, because the buffer is filled in 32-bit words: 32 bytes
// are 8 words and give 43 characters, 16 bytes are 4 words and give 22. The text uses only
// letters, digits, minus and underscore, so it needs no escaping in a URL or a form.
QByteArray RandomUrlText(int bytes)
{
    QByteArray data(bytes, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(data.data()), bytes / 4);
    return data.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

// Lets two spellings of an issuer compare equal and keeps a double slash out of the discovery
// address.
QString WithoutTrailingSlash(QString text)
{
    while (text.endsWith(QLatin1Char('/')))
        text.chop(1);
    return text;
}

// Flattens a claim to text. An array is reduced to its first element, so ["a","b"] becomes "a";
// null, an object or an empty array becomes an empty string. Code that needs the whole array must
// go back to the JSON, as PostToken does for the audience.
QString ClaimText(const QJsonValue& value)
{
    if (value.isString())
        return value.toString();
    if (value.isDouble())
        return QString::number(value.toInteger());
    if (value.isBool())
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    if (value.isArray() && !value.toArray().isEmpty())
        return ClaimText(value.toArray().first());
    return {};
}

QHash<QString, QString> ClaimsOf(const QJsonObject& object)
{
    QHash<QString, QString> claims;
    for (auto it = object.begin(); it != object.end(); ++it)
        claims.insert(it.key(), ClaimText(it.value()));
    return claims;
}

// The provider's error code only: its description could echo what was sent.
QString ErrorOf(const HttpResponseMessage& response)
{
    // A body that is not a JSON object parses to an empty one, so the status is used instead: a
    // 404 with an HTML page gives "http_404".
    const QJsonObject body = QJsonDocument::fromJson(response.Content).object();
    const QString error = body.value(QStringLiteral("error")).toString();
    return error.isEmpty() ? QStringLiteral("http_%1").arg(response.StatusCode) : error;
}

// An answer of a provider that failed or is overrun, not a refusal.
bool IsProviderFailure(int status)
{
    // 503, 408 and 429 count as no answer, while 400 or 401 is a real refusal. Callers see the
    // difference through Unanswered.
    return status >= 500 || status == 408 || status == 429;
}

} // namespace

OpenIdConnectClient::OpenIdConnectClient(OpenIdConnectOptions options,
                                         std::shared_ptr<::Kestrova::Services::IHttpClient> http,
                                         std::shared_ptr<WebAuthenticationBrokerBrowser> browser)
    : _options(std::move(options)), _http(std::move(http)), _browser(std::move(browser))
{
}

// Reads the second of exactly three dot-separated parts. Text of another shape, bad Base64 or a
// payload that is not a JSON object gives nullopt, whereas an empty object gives an empty set of
// claims.
std::optional<QHash<QString, QString>> OpenIdConnectClient::ReadJwtClaims(const QString& token)
{
    const QStringList parts = token.split(QLatin1Char('.'));
    if (parts.size() != 3)
        return std::nullopt;
    const auto decoded = QByteArray::fromBase64Encoding(parts[1].toLatin1(), QByteArray::Base64UrlEncoding |
                                                                                 QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(*decoded, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return ClaimsOf(document.object());
}

QCoro::Task<OpenIdConnectClient::Provider> OpenIdConnectClient::Discover()
{
    Provider provider;
    HttpRequestMessage message;
    message.Uri = QUrl(WithoutTrailingSlash(_options.Authority) + QStringLiteral("/.well-known/openid-configuration"));
    HttpResponseMessage response;
    // Only HttpRequestException becomes an error result; other exceptions pass on to the awaiting
    // caller. The token and user info requests do the same.
    try {
        auto send = _http->SendRequestAsync(std::move(message));
        response = co_await std::move(send);
    } catch (const ::Kestrova::Services::HttpRequestException&) {
        provider.Error = QStringLiteral("Error connecting to the identity provider");
        provider.Unanswered = true;
        co_return provider;
    }
    if (!response.IsSuccessStatusCode()) {
        provider.Error = QStringLiteral("Error loading discovery document: %1").arg(response.StatusCode);
        provider.Unanswered = IsProviderFailure(response.StatusCode);
        co_return provider;
    }
    // Unparseable content leaves every field empty, and the checks below then report it. The user
    // info and end-session endpoints are optional and may stay empty; their users test for that.
    const QJsonObject document = QJsonDocument::fromJson(response.Content).object();
    provider.Issuer = document.value(QStringLiteral("issuer")).toString();
    provider.AuthorizationEndpoint = QUrl(document.value(QStringLiteral("authorization_endpoint")).toString());
    provider.TokenEndpoint = QUrl(document.value(QStringLiteral("token_endpoint")).toString());
    provider.UserInfoEndpoint = QUrl(document.value(QStringLiteral("userinfo_endpoint")).toString());
    provider.EndSessionEndpoint = QUrl(document.value(QStringLiteral("end_session_endpoint")).toString());
    // A document naming another issuer is not this provider's.
    if (WithoutTrailingSlash(provider.Issuer) != WithoutTrailingSlash(_options.Authority))
        provider.Error = QStringLiteral("Issuer name does not match authority");
    else if (!provider.AuthorizationEndpoint.isValid() || !provider.TokenEndpoint.isValid())
        provider.Error = QStringLiteral("Discovery document is missing endpoints");
    co_return provider;
}

// The steps depend on each other: the callback must be open before the authorization address is
// built, since it is part of it, and the verifier, state and nonce must live until the answer and
// the tokens have been checked against them.
QCoro::Task<OpenIdConnectOutcome> OpenIdConnectClient::LoginAsync(QList<QPair<QString, QString>> frontChannelParameters)
{
    OpenIdConnectOutcome outcome;
    const auto discover = Discover();
    const Provider provider = co_await discover;
    if (!provider.Error.isEmpty()) {
        outcome.Error = provider.Error;
        outcome.Unanswered = provider.Unanswered;
        co_return outcome;
    }
    const QUrl callback = _browser->OpenCallback();
    if (callback.isEmpty()) {
        outcome.Error = QStringLiteral("No loopback port is free for the sign-in");
        co_return outcome;
    }
    // The challenge is the SHA-256 of the verifier's text, not of its raw random bytes. The
    // browser only carries the challenge; the verifier itself is first sent with the token
    // request, which ties the code to this login.
    const QByteArray verifier = RandomUrlText(32);
    const QByteArray challenge = QCryptographicHash::hash(verifier, QCryptographicHash::Sha256)
                                     .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    const QString state = QString::fromLatin1(RandomUrlText(16));
    const QString nonce = QString::fromLatin1(RandomUrlText(16));

    QUrl authorize = provider.AuthorizationEndpoint;
    // Starts from the endpoint's own query, so parameters the provider already put there are kept.
    QUrlQuery query(authorize);
    query.addQueryItem(QStringLiteral("client_id"), _options.ClientId);
    query.addQueryItem(QStringLiteral("redirect_uri"), callback.toString());
    query.addQueryItem(QStringLiteral("response_type"), QStringLiteral("code"));
    query.addQueryItem(QStringLiteral("scope"), _options.Scope);
    query.addQueryItem(QStringLiteral("state"), state);
    query.addQueryItem(QStringLiteral("nonce"), nonce);
    query.addQueryItem(QStringLiteral("code_challenge"), QString::fromLatin1(challenge));
    query.addQueryItem(QStringLiteral("code_challenge_method"), QStringLiteral("S256"));
    // The values are encoded first because QUrlQuery leaves a plus sign alone and form decoding
    // reads it as a space: "a+b" has to go in as "a%2Bb".
    for (const auto& [name, value] : frontChannelParameters)
        query.addQueryItem(name, QString::fromUtf8(QUrl::toPercentEncoding(value)));
    authorize.setQuery(query);

    BrowserOptions options;
    options.StartUrl = authorize.toString(QUrl::FullyEncoded);
    options.EndUrl = callback.toString();
    auto invoke = _browser->InvokeAsync(std::move(options));
    const BrowserResult result = co_await std::move(invoke);
    if (result.ResultType != BrowserResultType::Success) {
        outcome.Error = result.ResultType == BrowserResultType::UserCancel ? QStringLiteral("UserCancel")
                                                                           : result.Error;
        // An empty Error would read as success to the caller, so a failure always gets some text.
        if (outcome.Error.isEmpty())
            outcome.Error = QStringLiteral("UnknownError");
        co_return outcome;
    }
    const QUrlQuery answer{QUrl(result.Response)};
    // Checked before anything else in the answer, so neither an error nor a code is taken from a
    // response that does not belong to this request.
    if (answer.queryItemValue(QStringLiteral("state")) != state) {
        outcome.Error = QStringLiteral("Invalid state");
        co_return outcome;
    }
    if (answer.hasQueryItem(QStringLiteral("error"))) {
        outcome.Error = answer.queryItemValue(QStringLiteral("error"), QUrl::FullyDecoded);
        co_return outcome;
    }
    // Fully decoded here because the form below encodes it again. A code sent as "a%2Fb" becomes
    // "a/b" and is posted as "a%2Fb"; without the decoding it would be encoded twice.
    const QString code = answer.queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded);
    if (code.isEmpty()) {
        outcome.Error = QStringLiteral("Missing authorization code");
        co_return outcome;
    }
    QUrlQuery form;
    form.addQueryItem(QStringLiteral("grant_type"), QStringLiteral("authorization_code"));
    form.addQueryItem(QStringLiteral("client_id"), _options.ClientId);
    form.addQueryItem(QStringLiteral("code"), QString::fromLatin1(QUrl::toPercentEncoding(code)));
    // The token endpoint compares this with the redirect address of the authorization request, so
    // both must come from the same callback value.
    form.addQueryItem(QStringLiteral("redirect_uri"), QString::fromLatin1(QUrl::toPercentEncoding(callback.toString())));
    form.addQueryItem(QStringLiteral("code_verifier"), QString::fromLatin1(verifier));
    // Passing the nonce also makes an identity token mandatory in PostToken.
    auto exchange = PostToken(provider, form.toString(QUrl::FullyEncoded).toUtf8(), nonce);
    outcome = co_await std::move(exchange);
    if (!outcome.Error.isEmpty() || provider.UserInfoEndpoint.isEmpty())
        co_return outcome;
    auto info = GetUserInfoAsync(outcome.AccessToken);
    const OpenIdConnectOutcome userInfo = co_await std::move(info);
    // A failed user info request does not fail the login: the outcome keeps the tokens and the
    // identity token's claims. An answer that succeeds but holds no JSON object has no subject, so
    // it fails the comparison when the identity token has one.
    if (userInfo.Error.isEmpty()) {
        // The user info's subject must be the id token's.
        if (userInfo.Claims.value(QStringLiteral("sub")) != outcome.Claims.value(QStringLiteral("sub"))) {
            // A fresh outcome carrying only the error, so the tokens already received are not
            // handed out.
            co_return OpenIdConnectOutcome{QStringLiteral("User info subject does not match"), {}, {}, {}, {}, {}};
        }
        // On a name both sources share, the user info value replaces the identity token's.
        for (auto it = userInfo.Claims.begin(); it != userInfo.Claims.end(); ++it)
            outcome.Claims.insert(it.key(), it.value());
    }
    co_return outcome;
}

QCoro::Task<OpenIdConnectOutcome> OpenIdConnectClient::RefreshTokenAsync(QString refreshToken)
{
    const auto discover = Discover();
    const Provider provider = co_await discover;
    if (!provider.Error.isEmpty()) {
        OpenIdConnectOutcome failed;
        failed.Error = provider.Error;
        failed.Unanswered = provider.Unanswered;
        co_return failed;
    }
    QUrlQuery form;
    form.addQueryItem(QStringLiteral("grant_type"), QStringLiteral("refresh_token"));
    form.addQueryItem(QStringLiteral("client_id"), _options.ClientId);
    form.addQueryItem(QStringLiteral("refresh_token"), QString::fromLatin1(QUrl::toPercentEncoding(refreshToken)));
    // The empty nonce turns off the nonce check and makes the identity token optional, as a
    // refresh answer may come without one. If one does come, its issuer, audience and expiry are
    // still checked.
    auto post = PostToken(provider, form.toString(QUrl::FullyEncoded).toUtf8(), QString());
    co_return co_await std::move(post);
}

// Shared by login and refresh. The form must already be encoded, as it is sent unchanged. On
// success the outcome holds the tokens, and the claims if an identity token came with them.
QCoro::Task<OpenIdConnectOutcome> OpenIdConnectClient::PostToken(Provider provider, QByteArray form, QString nonce)
{
    OpenIdConnectOutcome outcome;
    HttpRequestMessage message;
    message.Method = HttpMethod::Post;
    message.Uri = provider.TokenEndpoint;
    message.Content = std::move(form);
    message.ContentType = "application/x-www-form-urlencoded";
    message.Headers.Append("Accept", "application/json");
    HttpResponseMessage response;
    try {
        auto send = _http->SendRequestAsync(std::move(message));
        response = co_await std::move(send);
    } catch (const ::Kestrova::Services::HttpRequestException&) {
        outcome.Error = QStringLiteral("Error connecting to the token endpoint");
        outcome.Unanswered = true;
        co_return outcome;
    }
    if (!response.IsSuccessStatusCode()) {
        outcome.Error = ErrorOf(response);
        outcome.Unanswered = IsProviderFailure(response.StatusCode);
        co_return outcome;
    }
    const QJsonObject body = QJsonDocument::fromJson(response.Content).object();
    outcome.AccessToken = body.value(QStringLiteral("access_token")).toString();
    outcome.IdentityToken = body.value(QStringLiteral("id_token")).toString();
    outcome.RefreshToken = body.value(QStringLiteral("refresh_token")).toString();
    // A missing lifetime counts as 0, so the access token is recorded as expiring right now; 3600
    // puts the expiry an hour ahead in UTC.
    const qint64 expiresIn = body.value(QStringLiteral("expires_in")).toInteger(0);
    outcome.AccessTokenExpiration = QDateTime::currentDateTimeUtc().addSecs(expiresIn);
    if (outcome.AccessToken.isEmpty()) {
        outcome.Error = QStringLiteral("Missing access token");
        co_return outcome;
    }
    if (!outcome.IdentityToken.isEmpty()) {
        const auto claims = ReadJwtClaims(outcome.IdentityToken);
        if (!claims) {
            outcome.Error = QStringLiteral("Invalid identity token");
            co_return outcome;
        }
        // Parsed a second time because the claims keep only the first audience: for ["x","client"]
        // they hold "x", and a match on the second entry would be lost. The index and the
        // dereference rely on ReadJwtClaims having accepted this token just above.
        const QJsonObject idToken =
            QJsonDocument::fromJson(*QByteArray::fromBase64Encoding(outcome.IdentityToken.split(QLatin1Char('.'))[1].toLatin1(),
                                                                    QByteArray::Base64UrlEncoding))
                .object();
        const QJsonValue audience = idToken.value(QStringLiteral("aud"));
        const bool audienceMatches = audience.isArray() ? audience.toArray().contains(QJsonValue(_options.ClientId))
                                                        : audience.toString() == _options.ClientId;
        // A missing expiry reads as 0 and so counts as expired. There is no allowance for clock
        // differences: a token expiring in the current second is already refused.
        const qint64 expires = idToken.value(QStringLiteral("exp")).toInteger(0);
        if (WithoutTrailingSlash(claims->value(QStringLiteral("iss"))) != WithoutTrailingSlash(provider.Issuer))
            outcome.Error = QStringLiteral("Invalid issuer in identity token");
        else if (!audienceMatches)
            outcome.Error = QStringLiteral("Invalid audience in identity token");
        else if (expires <= QDateTime::currentSecsSinceEpoch())
            outcome.Error = QStringLiteral("Identity token has expired");
        else if (!nonce.isEmpty() && claims->value(QStringLiteral("nonce")) != nonce)
            outcome.Error = QStringLiteral("Invalid nonce");
        // A refused identity token discards the whole answer, including the access token, and its
        // claims are not copied to the outcome.
        if (!outcome.Error.isEmpty()) {
            outcome.AccessToken.clear();
            outcome.IdentityToken.clear();
            outcome.RefreshToken.clear();
            co_return outcome;
        }
        outcome.Claims = *claims;
    } else if (!nonce.isEmpty()) {
        // Reached when a login's answer has no identity token: the nonce could not be checked, so
        // the tokens are dropped. A refresh skips this branch.
        outcome.Error = QStringLiteral("Missing identity token");
        outcome.AccessToken.clear();
        outcome.RefreshToken.clear();
    }
    co_return outcome;
}

// Runs its own discovery, so it works without a preceding login, and a login therefore loads the
// discovery document twice.
QCoro::Task<OpenIdConnectOutcome> OpenIdConnectClient::GetUserInfoAsync(QString accessToken)
{
    OpenIdConnectOutcome outcome;
    const auto discover = Discover();
    const Provider provider = co_await discover;
    if (!provider.Error.isEmpty() || provider.UserInfoEndpoint.isEmpty()) {
        // The discovery error goes first; the other text is used only when discovery worked but
        // named no user info endpoint.
        outcome.Error = provider.Error.isEmpty() ? QStringLiteral("No user info endpoint") : provider.Error;
        outcome.Unanswered = provider.Unanswered;
        co_return outcome;
    }
    HttpRequestMessage message;
    message.Uri = provider.UserInfoEndpoint;
    message.Headers.Append("Authorization", "Bearer " + accessToken.toUtf8());
    message.Headers.Append("Accept", "application/json");
    HttpResponseMessage response;
    try {
        auto send = _http->SendRequestAsync(std::move(message));
        response = co_await std::move(send);
    } catch (const ::Kestrova::Services::HttpRequestException&) {
        outcome.Error = QStringLiteral("Error connecting to the user info endpoint");
        outcome.Unanswered = true;
        co_return outcome;
    }
    if (!response.IsSuccessStatusCode()) {
        outcome.Error = ErrorOf(response);
        outcome.Unanswered = IsProviderFailure(response.StatusCode);
        co_return outcome;
    }
    outcome.Claims = ClaimsOf(QJsonDocument::fromJson(response.Content).object());
    co_return outcome;
}

// Without an outcome to return, failures are thrown as a transport HttpRequestException, whether
// discovery failed or the browser step did.
QCoro::Task<void> OpenIdConnectClient::LogoutAsync(QString identityTokenHint)
{
    const auto discover = Discover();
    const Provider provider = co_await discover;
    if (!provider.Error.isEmpty())
        throw ::Kestrova::Services::HttpRequestException(::Kestrova::Services::HttpRequestException::Reason::Transport,
                                                         provider.Error);
    // A provider without this endpoint has no sign-out page to visit, so the call completes
    // normally without opening the browser.
    if (provider.EndSessionEndpoint.isEmpty())
        co_return;
    QUrl end = provider.EndSessionEndpoint;
    QUrlQuery query(end);
    // Both parameters are left out when empty, so no blank values reach the provider.
    if (!identityTokenHint.isEmpty())
        query.addQueryItem(QStringLiteral("id_token_hint"), identityTokenHint);
    if (!_options.PostLogoutRedirectUri.isEmpty())
        query.addQueryItem(QStringLiteral("post_logout_redirect_uri"), _options.PostLogoutRedirectUri.toString());
    end.setQuery(query);
    BrowserOptions options;
    options.StartUrl = end.toString(QUrl::FullyEncoded);
    options.EndUrl = _options.PostLogoutRedirectUri.toString();
    options.DisplayMode = BrowserDisplayMode::Hidden;
    auto invoke = _browser->InvokeAsync(std::move(options));
    const BrowserResult result = co_await std::move(invoke);
    // Any result other than success throws, a cancelled one included, and the browser's own error
    // text is not passed on.
    if (result.ResultType != BrowserResultType::Success)
        throw ::Kestrova::Services::HttpRequestException(::Kestrova::Services::HttpRequestException::Reason::Transport,
                                                         QStringLiteral("The sign-out request failed"));
}

} // namespace Kestrova::Cloud::Services::Private
