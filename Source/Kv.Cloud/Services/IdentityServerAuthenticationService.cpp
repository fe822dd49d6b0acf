/*
 * Signs the user in and out through an OpenID Connect client and hands out access tokens, renewing
 * them shortly before they expire. AuthenticateAsync and TryAutoLogin move to the home thread, let
 * later callers join a task already running, and leave the work to RunSignIn and RunAutoLogin,
 * which store their results through KeepTokens and CreateUser. The tokens, the user and the
 * running tasks are shared state under _mutex, which is not held across a co_await. The refresh
 * token and most of the profile also go to the settings, from which the constructor and
 * FinalizeConstruction restore them at the next start.
 */
#include "Kv.Cloud/Services/IdentityServerAuthenticationService.h"

#include "Kv.Cloud/Services/ApiVersionService.h"
#include "Kv.Cloud/Services/Private/CloudNetworkThread.h"
#include "Kv.Cloud/Services/Private/NetworkThreadHttpClient.h"
#include "Kv.DataModel.Win10/Services/OperatingSystemInfo/IOperatingSystemInfo.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/Services/Campaign/ICampaign.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include "Kv.Shared.Types/Async/TaskCompletionSource.h"

#include <QDesktopServices>

namespace Kestrova::Cloud::Services {

using AppData::Settings::Keys::CampaignSubscriptionId;
using AppData::Settings::Keys::CloudUserId;
using AppData::Settings::Keys::UserCompany;
using AppData::Settings::Keys::UserEmail;
using AppData::Settings::Keys::UserFirstName;
using AppData::Settings::Keys::UserIndustry;
using AppData::Settings::Keys::UserLastName;
using Private::OpenIdConnectClient;
using Private::OpenIdConnectOptions;
using Private::OpenIdConnectOutcome;
using Private::WebAuthenticationBrokerBrowser;
using Shared::Diagnostics::Guard;
using Shared::Diagnostics::Logging::Logger;
using Shared::Types::Async::SharedTask;

namespace {

// Tokens are renewed this long before they expire, so one handed out from memory has more than ten
// minutes left.
constexpr qint64 RenewBeforeExpirySeconds = 10 * 60;

// Passes the outcome of a task on to a completion source. OnHomeThread drops the task returned
// here, so nobody would see an exception that escaped; catching everything makes sure the waiting
// caller gets the error instead of waiting forever. The task is a by-value parameter so that it
// lives in the coroutine frame.
template <typename T>
SharedTask<void> RelayIdentityResult(SharedTask<T> task, Shared::Types::Async::TaskCompletionSource<T> completion)
{
    try {
        completion.TrySetResult(co_await task);
    } catch (...) {
        completion.TrySetException(std::current_exception());
    }
}

} // namespace

bool IdentityServerAuthenticationService::IsHomeThread() const
{
    return _home->IsHomeThread();
}

// Posts the call to the home thread and returns at once with a task that ends when the posted call
// does. There IsHomeThread is true, so a method that starts itself again through this function
// takes its direct path and does not post a second time. T appears in no argument, so callers must
// name it.
template <typename T, typename Start>
SharedTask<T> IdentityServerAuthenticationService::OnHomeThread(Start start)
{
    Shared::Types::Async::TaskCompletionSource<T> completion;
    _home->Post([start, completion] { RelayIdentityResult<T>(start(), completion); });
    return completion.Task();
}

IdentityServerAuthenticationService::IdentityServerAuthenticationService(
    std::shared_ptr<IApiVersionService> apiVersionService,
    std::shared_ptr<::Kestrova::Services::IOperatingSystemInfo> operatingSystemInfo,
    std::shared_ptr<AppData::Settings::AppSettings> appSettings, WebAuthenticationBrokerBrowser::Launcher launcher,
    HttpClientFactory httpClients)
    : _apiVersionService(std::move(apiVersionService)), _operatingSystemInfo(std::move(operatingSystemInfo)),
      _appSettings(std::move(appSettings)), _launcher(std::move(launcher)), _httpClients(std::move(httpClients))
{
    Guard::IsNotNull(_apiVersionService, "apiVersionService");
    Guard::IsNotNull(_operatingSystemInfo, "operatingSystemInfo");
    Guard::IsNotNull(_appSettings, "appSettings");
    if (!_launcher)
        _launcher = [](const QUrl& address) { return QDesktopServices::openUrl(address); };
    // The factory is called for each client needed, so operations do not share a client object,
    // while the default ones are all given the shared network thread.
    if (!_httpClients)
        _httpClients = [] {
            return std::make_shared<Private::NetworkThreadHttpClient>(Private::CloudNetworkThread::Shared());
        };
    _home = std::make_unique<Private::HomeThreadMailbox>();
    _deviceId = _appSettings->AnonymousUserId();
    // Read here because FinalizeConstruction decides from this field whether there is a user to
    // restore.
    _refreshToken = _appSettings->CloudRefreshToken();
}

// Second step of construction; until it has run, CreateUser has no campaign controller and skips
// AliasUser. A user is restored only when both the refresh token and the user id are more than
// blanks. The avatar is not among the settings, so it is left empty, and that makes RunAutoLogin
// ask for the user information on the first successful renewal.
void IdentityServerAuthenticationService::FinalizeConstruction(
    std::shared_ptr<::Kestrova::Services::ICampaign> campaignController)
{
    Guard::IsNotNull(campaignController, "campaignController");
    _campaignController = std::move(campaignController);
    const QString userId = _appSettings->Get(CloudUserId);
    std::lock_guard lock(_mutex);
    if (_refreshToken.trimmed().isEmpty() || userId.trimmed().isEmpty())
        return;
    // Restored without a network call: the tokens come with the first renewal.
    _user = Data::AuthenticatedUser(userId, _appSettings->Get(UserFirstName), _appSettings->Get(UserLastName),
                                    QString(), _appSettings->Get(UserEmail), _appSettings->Get(UserIndustry),
                                    _appSettings->Get(UserCompany));
}

std::optional<Data::AuthenticatedUser> IdentityServerAuthenticationService::User() const
{
    std::lock_guard lock(_mutex);
    return _user;
}

QString IdentityServerAuthenticationService::RefreshToken() const
{
    std::lock_guard lock(_mutex);
    return _refreshToken;
}

// Takes _mutex itself, so it must be called without the lock. Clear passes an empty token to erase
// both the field and the setting.
void IdentityServerAuthenticationService::SetRefreshToken(const QString& token)
{
    {
        std::lock_guard lock(_mutex);
        _refreshToken = token;
    }
    _appSettings->SetCloudRefreshToken(token);
}

// Builds one value of space-separated items. With device id d1, createAccount set and analytics id
// 42 it gives "deviceid:d1 register:register analyticsid:42"; without the last two it is just
// "deviceid:d1".
QString IdentityServerAuthenticationService::FrontendAcrValues(bool createAccount) const
{
    QStringList items{QStringLiteral("deviceid:") + _deviceId};
    if (createAccount)
        items << QStringLiteral("register:register");
    const QString analyticsId = _appSettings->Get(CampaignSubscriptionId);
    if (!analyticsId.isEmpty())
        items << QStringLiteral("analyticsid:") + analyticsId;
    return items.join(QLatin1Char(' '));
}

// The authority and client id are asked for anew at each call, so every operation works with the
// values current at its start.
OpenIdConnectClient IdentityServerAuthenticationService::ConstructClient(
    std::shared_ptr<WebAuthenticationBrokerBrowser> browser) const
{
    OpenIdConnectOptions options;
    options.Authority = _apiVersionService->GetIdentityServerAuthority();
    options.ClientId = _apiVersionService->GetIdentityServerClientId();
    options.Scope = Scope;
    return OpenIdConnectClient(std::move(options), _httpClients(), std::move(browser));
}

// A call made while a sign-in is running gets that sign-in's task, whatever createAccount it
// passes. Running on the home thread keeps calls from other threads from slipping in between the
// check of _loginTask and its assignment, where the lock is released.
SharedTask<AuthenticationResult> IdentityServerAuthenticationService::AuthenticateAsync(bool createAccount)
{
    if (!IsHomeThread())
        return OnHomeThread<AuthenticationResult>([this, createAccount] { return AuthenticateAsync(createAccount); });
    std::unique_lock lock(_mutex);
    if (_loginTask)
        return *_loginTask;
    auto browser = std::make_shared<WebAuthenticationBrokerBrowser>(_launcher, _httpClients());
    // Must be set before RunSignIn starts, which takes its browser from this field; CancelSignIn
    // finds it there too.
    _visibleBrowser = browser;
    // RunSignIn locks _mutex before its first suspension, so holding the lock here would block it.
    lock.unlock();
    auto task = RunSignIn(createAccount);
    lock.lock();
    // A sign-in that ended at once has cleared nothing yet.
    if (!task.IsCompleted())
        _loginTask = task;
    return task;
}

// Does nothing when no sign-in is under way. The pointer is copied under the lock and cancelled
// outside it, so whatever Cancel sets off can take _mutex. The outcome is reported by the task
// from AuthenticateAsync, not here.
void IdentityServerAuthenticationService::CancelSignIn()
{
    std::shared_ptr<WebAuthenticationBrokerBrowser> browser;
    {
        std::lock_guard lock(_mutex);
        browser = _visibleBrowser;
    }
    if (browser)
        browser->Cancel();
}

// Turns exceptions from the client into a failed result, so callers check the result and need not
// expect the sign-in's errors to be thrown.
SharedTask<AuthenticationResult> IdentityServerAuthenticationService::RunSignIn(bool createAccount)
{
    std::shared_ptr<WebAuthenticationBrokerBrowser> browser;
    {
        std::lock_guard lock(_mutex);
        browser = _visibleBrowser;
    }
    AuthenticationResult result;
    try {
        auto client = ConstructClient(browser);
        auto login = client.LoginAsync({{QStringLiteral("acr_values"), FrontendAcrValues(createAccount)}});
        const OpenIdConnectOutcome outcome = co_await std::move(login);
        if (outcome.Error.trimmed().isEmpty()) {
            // Tokens and user are both stored before the result is made, so a caller that sees
            // success finds them in place.
            KeepTokens(outcome);
            CreateUser(outcome.Claims, outcome.AccessToken);
            result = {true, QStringLiteral("")};
        } else {
            // The UserCancel code is not passed on to the caller as an error text; the log entry
            // below still records it.
            result = {false, outcome.Error == QLatin1String("UserCancel") ? QStringLiteral("") : outcome.Error};
            Logger::AsInformation(QStringLiteral("Authentication Failed"))
                .WithProperty(QStringLiteral("Error"), outcome.Error)
                .Write();
        }
    } catch (...) {
        Logger::WithException(std::current_exception())
            .AsError(QStringLiteral("Failed to authenticate user"))
            .WithProperty(QStringLiteral("createAccount"), createAccount)
            .Write();
        result = {false, QString()};
    }
    {
        // Clearing the task lets the next call start a new sign-in. The browser is dropped only if
        // it is still the one this run used.
        std::lock_guard lock(_mutex);
        _loginTask.reset();
        if (_visibleBrowser == browser)
            _visibleBrowser.reset();
    }
    co_return result;
}

// Takes the tokens of a sign-in or a renewal. A token response may leave out the refresh token,
// and then the one already held stays in use. SetRefreshToken is called after the block because it
// locks _mutex again. Clear later sends the identity token as the logout hint.
void IdentityServerAuthenticationService::KeepTokens(const OpenIdConnectOutcome& outcome)
{
    {
        std::lock_guard lock(_mutex);
        _accessToken = outcome.AccessToken;
        _identityToken = outcome.IdentityToken;
        _accessTokenExpiration = outcome.AccessTokenExpiration.toUTC();
    }
    if (!outcome.RefreshToken.isEmpty())
        SetRefreshToken(outcome.RefreshToken);
}

// A missing claim reads as an empty string and overwrites the stored setting. The analytics id
// comes from the access token instead of the claims: if the setting holds A1 and the token says
// A2, the setting changes and AliasUser is called with A2, while the next token with A2 does
// neither.
void IdentityServerAuthenticationService::CreateUser(const QHash<QString, QString>& claims, const QString& accessToken)
{
    const QString id = claims.value(UserIdClaim);
    const QString firstName = claims.value(FirstNameClaim);
    const QString lastName = claims.value(LastNameClaim);
    const QString avatar = claims.value(AvatarClaim);
    const QString email = claims.value(EmailClaim);
    const QString industry = claims.value(IndustryClaim);
    const QString company = claims.value(CompanyClaim);
    QString analyticsId;
    if (const auto token = OpenIdConnectClient::ReadJwtClaims(accessToken))
        analyticsId = token->value(AnalyticsClaim);
    _appSettings->Set(CloudUserId, id);
    _appSettings->Set(UserFirstName, firstName);
    _appSettings->Set(UserLastName, lastName);
    _appSettings->Set(UserEmail, email);
    _appSettings->Set(UserCompany, company);
    _appSettings->Set(UserIndustry, industry);
    if (_appSettings->Get(CampaignSubscriptionId) != analyticsId) {
        _appSettings->Set(CampaignSubscriptionId, analyticsId);
        if (_campaignController)
            _campaignController->AliasUser(analyticsId);
    }
    // The lock covers only the new user record, so the settings and the campaign controller were
    // called without it.
    std::lock_guard lock(_mutex);
    _user = Data::AuthenticatedUser(id, firstName, lastName, avatar, email, industry, company);
}

// Callers that arrive during a renewal share it, which keeps the same refresh token from being
// sent twice at once. As in AuthenticateAsync, the lock is released while the coroutine starts
// because that locks _mutex as well.
SharedTask<bool> IdentityServerAuthenticationService::TryAutoLogin()
{
    if (!IsHomeThread())
        return OnHomeThread<bool>([this] { return TryAutoLogin(); });
    std::unique_lock lock(_mutex);
    if (_renewal)
        return *_renewal;
    lock.unlock();
    auto task = RunAutoLogin();
    lock.lock();
    if (!task.IsCompleted())
        _renewal = task;
    return task;
}

// Tells a renewal that got no answer from one that was refused. It is false after a success, and
// also when the renewal ended without a request because there was no refresh token or no
// connection.
bool IdentityServerAuthenticationService::WasLastRenewalUnanswered() const
{
    std::lock_guard lock(_mutex);
    return _renewalUnanswered;
}

// The result says whether the user may count as signed in, not whether a new access token was
// fetched.
SharedTask<bool> IdentityServerAuthenticationService::RunAutoLogin()
{
    bool result = false;
    bool unanswered = false;
    const QString refreshToken = RefreshToken();
    if (refreshToken.isEmpty()) {
        result = false;
    } else if (!_operatingSystemInfo->HasInternetConnection()) {
        // Being offline does not sign the user out. No request is made, and _accessToken stays as
        // it was.
        result = true;
    } else {
        try {
            auto client = ConstructClient(std::make_shared<WebAuthenticationBrokerBrowser>(_launcher, _httpClients()));
            auto refresh = client.RefreshTokenAsync(refreshToken);
            const OpenIdConnectOutcome outcome = co_await std::move(refresh);
            if (outcome.Error.trimmed().isEmpty()) {
                KeepTokens(outcome);
                const auto user = User();
                // True for a user restored from the settings, whose avatar is empty. A user who
                // has no avatar at all is asked for again at each renewal.
                if (!user || user->Avatar().isEmpty()) {
                    auto info = client.GetUserInfoAsync(outcome.AccessToken);
                    const OpenIdConnectOutcome userInfo = co_await std::move(info);
                    if (userInfo.Error.isEmpty()) {
                        CreateUser(userInfo.Claims, outcome.AccessToken);
                        result = true;
                    } else {
                        // The result stays false although KeepTokens has already stored the new
                        // tokens. GetAccessToken can still return the new one, since after a
                        // failed renewal it checks the expiry itself.
                        unanswered = userInfo.Unanswered;
                        Logger::AsError(QStringLiteral("Failed to get user information from identity server"))
                            .WithProperty(QStringLiteral("error"), userInfo.Error)
                            .Write();
                    }
                } else {
                    result = true;
                }
            } else {
                unanswered = outcome.Unanswered;
                bool first = false;
                {
                    std::lock_guard lock(_mutex);
                    // The exchange returns the old flag, so the first refused renewal logs and
                    // later ones stay silent. Failures that arrive as exceptions are logged each
                    // time.
                    first = !std::exchange(_refreshTokenFailureLogged, true);
                }
                // The refresh token itself is never written to the log.
                if (first)
                    Logger::AsError(QStringLiteral("Failed to refresh access token"))
                        .WithProperty(QStringLiteral("error"), outcome.Error)
                        .WithProperty(QStringLiteral("clientId"), _apiVersionService->GetIdentityServerClientId())
                        .Write();
            }
        } catch (const ::Kestrova::Services::HttpRequestException&) {
            // A failed HTTP request counts as unanswered; other exceptions leave the flag false.
            unanswered = true;
            Logger::WithException(std::current_exception()).AsError(QStringLiteral("Failed to refresh access token")).Write();
        } catch (...) {
            Logger::WithException(std::current_exception()).AsError(QStringLiteral("Failed to refresh access token")).Write();
        }
    }
    {
        // Both fields change before the task completes, so a caller resumed by it reads the flag
        // of this renewal and can start another.
        std::lock_guard lock(_mutex);
        _renewalUnanswered = unanswered;
        _renewal.reset();
    }
    co_return result;
}

// Gives an empty string when no usable token can be had. For a token that expires at 12:00, a call
// at 11:45 returns it from memory. A call at 11:55 tries a renewal and falls back to the old token
// if that fails, and at 12:01 a failed renewal gives the empty string.
SharedTask<QString> IdentityServerAuthenticationService::GetAccessToken()
{
    {
        std::lock_guard lock(_mutex);
        const QDateTime now = QDateTime::currentDateTimeUtc();
        if (!_accessToken.isEmpty() && now < _accessTokenExpiration.addSecs(-RenewBeforeExpirySeconds))
            co_return _accessToken;
    }
    if (RefreshToken().isEmpty())
        co_return QString();
    const auto renewal = TryAutoLogin();
    const bool renewed = co_await renewal;
    // Locked only after the await: the renewal needs _mutex itself, and a lock must be released on
    // the thread that took it, which may not be the one that resumes here.
    std::lock_guard lock(_mutex);
    if (renewed)
        co_return _accessToken;
    if (_accessToken.isEmpty() || QDateTime::currentDateTimeUtc() >= _accessTokenExpiration)
        co_return QString();
    // Inside its last ten minutes a token still serves.
    co_return _accessToken;
}

// Signs out locally first and then at the provider, so an error from the logout request reaches
// the caller with the local tokens and user already dropped. The profile settings such as
// CloudUserId remain, but without a refresh token FinalizeConstruction does not restore a user
// from them.
SharedTask<void> IdentityServerAuthenticationService::Clear()
{
    QString hint;
    {
        std::lock_guard lock(_mutex);
        hint = _identityToken;
        _accessToken.clear();
        _accessTokenExpiration = QDateTime();
        _user.reset();
    }
    _appSettings->Set(CampaignSubscriptionId, QString());
    SetRefreshToken(QString());
    // Back-channel: the grants end, but the browser keeps its own session
    // with the provider (its cookie is out of reach).
    OpenIdConnectOptions options;
    options.Authority = _apiVersionService->GetIdentityServerAuthority();
    OpenIdConnectClient client(std::move(options), _httpClients(),
                               std::make_shared<WebAuthenticationBrokerBrowser>(_launcher, _httpClients()));
    auto logout = client.LogoutAsync(hint);
    co_await std::move(logout);
}

} // namespace Kestrova::Cloud::Services
