#pragma once

#include "Kv.Cloud/Services/Private/WebAuthenticationBrokerBrowser.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

#include <memory>

namespace Kestrova::Cloud::Services::Private {

struct OpenIdConnectOptions
{
    QString Authority;
    QString ClientId;
    QString Scope;
    QUrl PostLogoutRedirectUri;
};

// What a sign-in or a refresh gave. Error is empty on success; it never
// holds a token, the code or the verifier.
struct OpenIdConnectOutcome
{
    QString Error;
    // The provider gave no answer (no connection, or it failed itself):
    // the error is no refusal of what was asked.
    bool Unanswered = false;
    // The claims of the id token merged with the user info, first value per type.
    QHash<QString, QString> Claims;
    QString AccessToken;
    QString IdentityToken;
    QString RefreshToken;
    // In UTC.
    QDateTime AccessTokenExpiration;
};

// The public client's half of OpenID Connect: discovery (the issuer must be
// the authority), the code flow with PKCE S256, state and nonce, the
// id token's checks (issuer, audience, expiry, nonce), user info, refresh
// and end-session. The id token comes straight from the token endpoint, so
// its signature is not checked.
class OpenIdConnectClient
{
public:
    OpenIdConnectClient(OpenIdConnectOptions options, std::shared_ptr<::Kestrova::Services::IHttpClient> http,
                        std::shared_ptr<WebAuthenticationBrokerBrowser> browser);

    QCoro::Task<OpenIdConnectOutcome> LoginAsync(QList<QPair<QString, QString>> frontChannelParameters);
    QCoro::Task<OpenIdConnectOutcome> RefreshTokenAsync(QString refreshToken);
    // Claims of the user-info endpoint, or Error.
    QCoro::Task<OpenIdConnectOutcome> GetUserInfoAsync(QString accessToken);
    // Back-channel, through the hidden browser; throws when it fails.
    QCoro::Task<void> LogoutAsync(QString identityTokenHint);

    // The claims of a JSON Web Token's payload, none when it is not one.
    static std::optional<QHash<QString, QString>> ReadJwtClaims(const QString& token);

private:
    struct Provider
    {
        QString Error;
        bool Unanswered = false;
        QString Issuer;
        QUrl AuthorizationEndpoint;
        QUrl TokenEndpoint;
        QUrl UserInfoEndpoint;
        QUrl EndSessionEndpoint;
    };

    QCoro::Task<Provider> Discover();
    QCoro::Task<OpenIdConnectOutcome> PostToken(Provider provider, QByteArray form, QString nonce);

    OpenIdConnectOptions _options;
    std::shared_ptr<::Kestrova::Services::IHttpClient> _http;
    std::shared_ptr<WebAuthenticationBrokerBrowser> _browser;
};

} // namespace Kestrova::Cloud::Services::Private
