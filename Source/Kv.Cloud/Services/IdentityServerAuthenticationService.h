#pragma once

#include "Kv.Cloud/Services/IAuthenticationService.h"
#include "Kv.Cloud/Services/Private/HomeThreadMailbox.h"
#include "Kv.Cloud/Services/Private/OpenIdConnectClient.h"
#include "Kv.Cloud/Services/Private/WebAuthenticationBrokerBrowser.h"

#include <QDateTime>

#include <functional>
#include <memory>
#include <mutex>

namespace Kestrova::AppData::Settings {
class AppSettings;
}

namespace Kestrova::Services {
class ICampaign;
class IOperatingSystemInfo;
} // namespace Kestrova::Services

namespace Kestrova::Cloud::Services {

class IApiVersionService;

// Signs in with OpenID Connect through the desktop's browser, renews the
// access token with the rotating refresh token and signs out. Tokens stay in
// memory; the refresh token is kept only in the keyring-backed setting, read
// once here at construction (on the UI thread, where the keyring answers).
class IdentityServerAuthenticationService final : public IAuthenticationService
{
public:
    static inline const QString UserIdClaim = QStringLiteral("sub");
    static inline const QString FirstNameClaim = QStringLiteral("given_name");
    static inline const QString LastNameClaim = QStringLiteral("family_name");
    static inline const QString AvatarClaim = QStringLiteral("picture");
    static inline const QString EmailClaim = QStringLiteral("email");
    static inline const QString IndustryClaim = QStringLiteral("industry");
    static inline const QString CompanyClaim = QStringLiteral("company");
    static inline const QString AnalyticsClaim = QStringLiteral("aid");
    static inline const QString Scope = QStringLiteral("openid profile kestrovapdf offline_access analytics");

    // A new HTTP client for each sign-in, renewal and sign-out; by default one
    // on the cloud network thread.
    using HttpClientFactory = std::function<std::shared_ptr<::Kestrova::Services::IHttpClient>()>;

    // Throws ArgumentNullException ("apiVersionService", "operatingSystemInfo", "appSettings").
    IdentityServerAuthenticationService(std::shared_ptr<IApiVersionService> apiVersionService,
                                        std::shared_ptr<::Kestrova::Services::IOperatingSystemInfo> operatingSystemInfo,
                                        std::shared_ptr<AppData::Settings::AppSettings> appSettings,
                                        Private::WebAuthenticationBrokerBrowser::Launcher launcher = {},
                                        HttpClientFactory httpClients = {});

    // Once, after construction; restores the user the settings keep.
    // Throws ArgumentNullException ("campaignController").
    void FinalizeConstruction(std::shared_ptr<::Kestrova::Services::ICampaign> campaignController);

    std::optional<Data::AuthenticatedUser> User() const override;
    Shared::Types::Async::SharedTask<AuthenticationResult> AuthenticateAsync(bool createAccount) override;
    Shared::Types::Async::SharedTask<QString> GetAccessToken() override;
    Shared::Types::Async::SharedTask<bool> TryAutoLogin() override;
    Shared::Types::Async::SharedTask<void> Clear() override;
    bool WasLastRenewalUnanswered() const override;

    // The in-app cancel of a pending interactive sign-in.
    void CancelSignIn();

    QString RefreshToken() const;
    void SetRefreshToken(const QString& token);

    // The "acr_values" text of a sign-in.
    QString FrontendAcrValues(bool createAccount) const;

private:
    // The callback listener and the settings belong to the thread that made
    // the service: work asked for on another thread (a pool thread of the
    // REST client or of start-up) runs there. Its HTTP clients transfer on
    // the cloud network thread.
    bool IsHomeThread() const;
    template <typename T, typename Start>
    Shared::Types::Async::SharedTask<T> OnHomeThread(Start start);
    Shared::Types::Async::SharedTask<AuthenticationResult> RunSignIn(bool createAccount);
    Shared::Types::Async::SharedTask<bool> RunAutoLogin();
    Private::OpenIdConnectClient ConstructClient(std::shared_ptr<Private::WebAuthenticationBrokerBrowser> browser) const;
    void CreateUser(const QHash<QString, QString>& claims, const QString& accessToken);
    void KeepTokens(const Private::OpenIdConnectOutcome& outcome);

    std::shared_ptr<IApiVersionService> _apiVersionService;
    std::shared_ptr<::Kestrova::Services::IOperatingSystemInfo> _operatingSystemInfo;
    std::shared_ptr<AppData::Settings::AppSettings> _appSettings;
    Private::WebAuthenticationBrokerBrowser::Launcher _launcher;
    HttpClientFactory _httpClients;
    QString _deviceId;
    std::shared_ptr<::Kestrova::Services::ICampaign> _campaignController;

    mutable std::mutex _mutex;
    bool _refreshTokenFailureLogged = false;
    bool _renewalUnanswered = false;
    QString _refreshToken;
    QString _accessToken;
    QString _identityToken;
    QDateTime _accessTokenExpiration;
    std::optional<Shared::Types::Async::SharedTask<AuthenticationResult>> _loginTask;
    // One renewal at a time: a rotating refresh token spent twice ends the grant.
    std::optional<Shared::Types::Async::SharedTask<bool>> _renewal;
    std::shared_ptr<Private::WebAuthenticationBrokerBrowser> _visibleBrowser;
    std::unique_ptr<Private::HomeThreadMailbox> _home;
    std::optional<Data::AuthenticatedUser> _user;
};

} // namespace Kestrova::Cloud::Services
