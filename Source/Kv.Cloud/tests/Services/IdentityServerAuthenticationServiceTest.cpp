/*
 * Runs the sign-in service against a reference provider, with a scripted agent in the browser's
 * place, and checks the results, settings, log entries and requests that come of it. The fixture
 * starts the provider and builds the settings before the service, which needs both. A test scripts
 * the agent or the provider, starts a sign-in or a renewal, and then compares what the service
 * reports with what the provider recorded. Tests that act in the middle of a sign-in keep its task
 * and run the event loop until the agent or the provider has seen it.
 */
#include "Kv.Cloud/Services/IdentityServerAuthenticationService.h"

#include "CloudTestFixtures.h"

#include "Kv.Cloud/Services/Private/CloudNetworkThread.h"
#include "Kv.Cloud/Services/Private/NetworkThreadHttpClient.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Types/Async/ResumeOnThreadPool.h"
#include "Kv.Shared.Types/Async/WhenAll.h"

#include "KvTesting/SharedTaskWait.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrlQuery>
#include <QThread>
#include <QTimer>

#include <mutex>
#include <set>

namespace identity_server_authentication_service_test {

using namespace Kestrova;
using namespace Kestrova::Cloud::Services;
using namespace Kestrova::Cloud::Testing;
using Kestrova::AppData::Settings::AppSettings;
using Kestrova::Shared::Diagnostics::Logging::Logger;
using Kestrova::Shared::Diagnostics::Logging::Testing::RecordingLoggingService;
using Kestrova::Testing::WaitFor;
using Kestrova::Testing::Cloud::ReferenceCloudService;
using Kestrova::Testing::Cloud::ScriptedSignInAgent;

// Runs the event loop until the condition holds (or a generous limit passes).
bool PumpUntil(const std::function<bool()>& done)
{
    // A sign-in goes through the service, its browser and the provider:
    // with every core busy that has taken more than ten seconds.
    const QDeadlineTimer deadline(60000);
    while (!done() && !deadline.hasExpired()) {
        QEventLoop loop;
        // Ends the loop after 5 ms even when no other event arrives, so the condition is looked at
        // again. Running a loop rather than sleeping lets events on this thread be delivered
        // meanwhile.
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec();
    }
    // Asked once more, so a condition that came true in the last slice counts although the
    // deadline has passed.
    return done();
}

class IdentityServerAuthenticationServiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // After a fatal failure in SetUp, GoogleTest skips the test body, so the tests can rely on
        // a running provider.
        ASSERT_TRUE(Server.Start()) << Server.Error().toStdString();
        // The returned object holds the "id" and "aid" that the tests later compare with the
        // service's user and settings.
        User = Server.AddUser(QStringLiteral("ada@example.test"), QStringLiteral("correct horse"), QStringLiteral("Ada"),
                              QStringLiteral("Byron"), QStringLiteral("Engines"), QStringLiteral("Maths"));
        // Attached before the service is made, so entries logged during its construction are
        // recorded too.
        Logger::Attach(Log);
        // The secret store is passed apart from the two JSON files because the refresh token must
        // not appear in either of them.
        Settings = std::make_shared<AppSettings>(Folder.filePath(QStringLiteral("local.json")),
                                                 Folder.filePath(QStringLiteral("roaming.json")), Secrets);
        Service = Make();
    }

    // Attach is a static call, so without this the log would stay attached after the test has
    // ended.
    void TearDown() override { Logger::Detach(Log); }

    // Each call builds a new service over the same settings, device and provider, which is how a
    // test plays a restart of the application.
    std::shared_ptr<IdentityServerAuthenticationService> Make(
        IdentityServerAuthenticationService::HttpClientFactory httpClients = {})
    {
        auto api = std::make_shared<ApiVersionService>(std::make_shared<ProductionEnvironment>(),
                                                       CloudDeployment::Parse(Server.DeploymentJson()));
        // The callback captures this fixture, so a service made here must not outlive it.
        auto service = std::make_shared<IdentityServerAuthenticationService>(
            api, Device, Settings, [this](const QUrl& address) { return Agent.Open(address); }, std::move(httpClients));
        // Done here so that no fixture test gets a service without its campaign controller.
        service->FinalizeConstruction(Campaign);
        return service;
    }

    // Counts entries whose whole message is equal; details in the entry's full line do not matter.
    int Entries(const QString& message) const
    {
        int count = 0;
        for (const auto& entry : Log->Entries)
            count += entry.Message == message ? 1 : 0;
        return count;
    }

    // Joins the full lines rather than the messages, so a token hidden in an entry's details is
    // found as well.
    QString LogText() const
    {
        QString text;
        for (const auto& entry : Log->Entries)
            text += entry.Line() + QLatin1Char('\n');
        return text;
    }

    ReferenceCloudService Server;
    QJsonObject User;
    QTemporaryDir Folder;
    std::shared_ptr<MemorySecretStore> Secrets = std::make_shared<MemorySecretStore>();
    std::shared_ptr<AppSettings> Settings;
    std::shared_ptr<SwitchableDevice> Device = std::make_shared<SwitchableDevice>();
    std::shared_ptr<RecordingCampaign> Campaign = std::make_shared<RecordingCampaign>();
    std::shared_ptr<RecordingLoggingService> Log = std::make_shared<RecordingLoggingService>();
    ScriptedSignInAgent Agent;
    // Declared last and so destroyed first, while the agent, settings and provider it works with
    // still exist.
    std::shared_ptr<IdentityServerAuthenticationService> Service;
};

TEST_F(IdentityServerAuthenticationServiceTest, SignsInThroughTheBrowserAndKeepsOnlyTheRefreshTokenInTheKeyring)
{
    const auto result = WaitFor(Service->AuthenticateAsync(false));

    EXPECT_TRUE(result.Success);
    EXPECT_EQ(result.Error, QString());
    EXPECT_EQ(Agent.CallbackStatus(), 200);
    const auto user = Service->User();
    // Has to stop the test on failure, because the lines below dereference the user.
    ASSERT_TRUE(user);
    EXPECT_EQ(user->Id(), User.value(QStringLiteral("id")).toString());
    EXPECT_EQ(user->FirstName(), QStringLiteral("Ada"));
    EXPECT_EQ(user->Company(), QStringLiteral("Engines"));
    EXPECT_EQ(user->Industry(), QStringLiteral("Maths"));
    EXPECT_EQ(Settings->Get(AppData::Settings::Keys::CloudUserId), user->Id());
    // The analytics identity comes from the access token's "aid".
    const QString aid = User.value(QStringLiteral("aid")).toString();
    EXPECT_EQ(Settings->Get(AppData::Settings::Keys::CampaignSubscriptionId), aid);
    EXPECT_EQ(Campaign->Aliases, std::vector<QString>{aid});
    const QString token = WaitFor(Service->GetAccessToken());
    EXPECT_FALSE(token.isEmpty());
    const QString refresh = Service->RefreshToken();
    EXPECT_FALSE(refresh.isEmpty());
    EXPECT_EQ(Settings->CloudRefreshToken(), refresh);
    // Settings are written out first, so the search below reads files that include the changes
    // made by the sign-in.
    Settings->Flush();
    for (const char* name : {"local.json", "roaming.json"}) {
        QFile file(Folder.filePath(QLatin1String(name)));
        if (file.open(QIODevice::ReadOnly)) {
            EXPECT_FALSE(file.readAll().contains(refresh.toUtf8())) << name;
        }
    }
    EXPECT_FALSE(LogText().contains(token));
    EXPECT_FALSE(LogText().contains(refresh));
}

TEST_F(IdentityServerAuthenticationServiceTest, TheAcrValuesCarryTheDeviceTheRegistrationAndTheAnalyticsId)
{
    const QString device = Settings->AnonymousUserId();
    struct Row
    {
        bool CreateAccount;
        QString AnalyticsId;
        QString Expected;
    };
    // Parts are joined by single spaces in a fixed order: device, registration, analytics. A
    // missing part leaves nothing behind, so the first row is the device part alone.
    const std::vector<Row> rows{
        {false, QString(), QStringLiteral("deviceid:") + device},
        {true, QString(), QStringLiteral("deviceid:%1 register:register").arg(device)},
        {false, QStringLiteral("a-7"), QStringLiteral("deviceid:%1 analyticsid:a-7").arg(device)},
        {true, QStringLiteral("a-7"), QStringLiteral("deviceid:%1 register:register analyticsid:a-7").arg(device)},
    };
    int index = 0;
    for (const auto& row : rows) {
        // Set for each row, the empty value included, so that an id from an earlier row or sign-in
        // is not sent again.
        Settings->Set(AppData::Settings::Keys::CampaignSubscriptionId, row.AnalyticsId);
        // The increment also makes index the number of requests to expect: the first row uses
        // "new0", and the wait below then looks for one recorded value.
        Agent.Email = QStringLiteral("new%1@example.test").arg(index++);
        Agent.Next = ScriptedSignInAgent::Action::Abandon;
        auto pending = Service->AuthenticateAsync(row.CreateAccount);
        ASSERT_TRUE(PumpUntil([&] { return Server.AcrValues().size() == index; }));
        // The sign-in is ended before the next row starts. Two sign-ins under way share one
        // browser, so a pending one would keep the next row from sending its own values.
        Service->CancelSignIn();
        WaitFor(pending);
        EXPECT_EQ(Server.AcrValues().last().toString(), row.Expected);
    }
}

TEST_F(IdentityServerAuthenticationServiceTest, ACancelledSignInGivesNoErrorTextAndLogsUserCancel)
{
    Agent.Next = ScriptedSignInAgent::Action::Abandon;
    auto pending = Service->AuthenticateAsync(false);
    // Waits for both the browser and the provider's record, so the cancel falls in the middle of a
    // sign-in and not before it.
    ASSERT_TRUE(PumpUntil([&] { return Agent.Opened() == 1 && Server.AcrValues().size() == 1; }));
    Service->CancelSignIn();
    const auto result = WaitFor(pending);

    EXPECT_FALSE(result.Success);
    // An empty error with Success false is how a caller tells a cancel from a refusal, which comes
    // back with a code.
    EXPECT_TRUE(result.Error.isEmpty());
    ASSERT_EQ(Entries(QStringLiteral("Authentication Failed")), 1);
    for (const auto& entry : Log->Entries)
        if (entry.Message == QStringLiteral("Authentication Failed")) {
            // The message is the general one; the reason for the failure stands elsewhere in the
            // entry's line.
            EXPECT_TRUE(entry.Line().contains(QStringLiteral("UserCancel")));
        }
    EXPECT_FALSE(Service->User());
}

TEST_F(IdentityServerAuthenticationServiceTest, AProviderErrorComesBackAsItsCode)
{
    Agent.Next = ScriptedSignInAgent::Action::Refuse;
    const auto result = WaitFor(Service->AuthenticateAsync(false));

    EXPECT_FALSE(result.Success);
    // The provider's code is handed on as it came, not turned into a text for the user.
    EXPECT_EQ(result.Error, QStringLiteral("access_denied"));
    EXPECT_FALSE(Service->User());
    EXPECT_TRUE(Service->RefreshToken().isEmpty());
}

TEST_F(IdentityServerAuthenticationServiceTest, TwoSignInsShareOneBrowser)
{
    auto first = Service->AuthenticateAsync(false);
    // Started before the first is awaited, so that it finds a sign-in already under way and has to
    // join it.
    auto second = Service->AuthenticateAsync(false);
    const auto a = WaitFor(first);
    const auto b = WaitFor(second);

    EXPECT_EQ(Agent.Opened(), 1);
    EXPECT_TRUE(a.Success);
    EXPECT_TRUE(b.Success);
    EXPECT_EQ(Server.CountRequests(QStringLiteral("GET"), QStringLiteral("/authorize")), 1);
}

TEST_F(IdentityServerAuthenticationServiceTest, TheCallbackListensOnLoopbackAndRefusesAnotherState)
{
    Agent.Next = ScriptedSignInAgent::Action::Abandon;
    auto pending = Service->AuthenticateAsync(false);
    ASSERT_TRUE(PumpUntil([&] { return Agent.Opened() == 1; }));
    const QUrlQuery query(Agent.LastOpened);
    // The address sits percent-encoded inside the outer query, so it is fully decoded before it is
    // read as a URL of its own.
    const QUrl callback(query.queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded));
    // A loopback address keeps the listener out of reach of other machines.
    EXPECT_EQ(callback.host(), QStringLiteral("127.0.0.1"));
    // S256 means that the request carries a SHA-256 hash of the code verifier, not the verifier
    // itself.
    EXPECT_EQ(query.queryItemValue(QStringLiteral("code_challenge_method")), QStringLiteral("S256"));
    EXPECT_FALSE(query.queryItemValue(QStringLiteral("nonce")).isEmpty());

    struct Row
    {
        QString Query;
        int Status;
    };
    // One row has a wrong state and the other has none; both must be refused with 400.
    for (const Row& row : {Row{QStringLiteral("code=forged&state=other"), 400}, Row{QStringLiteral("code=forged"), 400}}) {
        QUrl forged = callback;
        forged.setQuery(row.Query);
        QNetworkAccessManager manager;
        QNetworkReply* reply = manager.get(QNetworkRequest(forged));
        ASSERT_TRUE(PumpUntil([&] { return reply->isFinished(); }));
        EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), row.Status) << row.Query.toStdString();
        delete reply;
    }
    // A forged callback must not settle the sign-in either way: it is still pending and ends only
    // through the cancel below.
    EXPECT_FALSE(pending.IsCompleted());
    Service->CancelSignIn();
    EXPECT_FALSE(WaitFor(pending).Success);
}

TEST_F(IdentityServerAuthenticationServiceTest, AnOfflineStartRestoresTheUserWithoutACall)
{
    ASSERT_TRUE(WaitFor(Service->AuthenticateAsync(false)).Success);
    Settings->Flush();
    Device->Online = false;
    // Counted before the new service is made, so a request sent during its construction would show
    // up as well.
    const int before = Server.RequestLog().size();

    auto restarted = Make();

    ASSERT_TRUE(restarted->User());
    EXPECT_EQ(restarted->User()->Company(), QStringLiteral("Engines"));
    EXPECT_EQ(restarted->User()->Industry(), QStringLiteral("Maths"));
    EXPECT_TRUE(restarted->User()->Avatar().isEmpty());
    // Offline, the restored user is enough for an automatic login, while the access token comes
    // back empty instead of raising an error.
    EXPECT_TRUE(WaitFor(restarted->TryAutoLogin()));
    EXPECT_EQ(WaitFor(restarted->GetAccessToken()), QString());
    EXPECT_EQ(Server.RequestLog().size(), before);
}

TEST_F(IdentityServerAuthenticationServiceTest, ATokenNearItsExpiryIsRenewedAndOneFurtherAwayIsNot)
{
    struct Row
    {
        int LifetimeMinutes;
        bool Renewed;
    };
    // The two rows enclose the limit for renewal: nine minutes left is near enough to renew,
    // eleven is not.
    for (const Row row : {Row{9, true}, Row{11, false}}) {
        // The lifetime is given in seconds, 540 for nine minutes, and is set before the sign-in so
        // that the token issued there carries it.
        Server.SetAccessTokenLifetime(row.LifetimeMinutes * 60);
        auto service = Make();
        ASSERT_TRUE(WaitFor(service->AuthenticateAsync(false)).Success);
        // Counted after the sign-in so that only calls made by GetAccessToken enter the
        // difference.
        const int tokenCalls = Server.CountRequests(QStringLiteral("POST"), QStringLiteral("/token"));
        WaitFor(service->GetAccessToken());
        EXPECT_EQ(Server.CountRequests(QStringLiteral("POST"), QStringLiteral("/token")) - tokenCalls, row.Renewed ? 1 : 0)
            << row.LifetimeMinutes;
    }
}

TEST_F(IdentityServerAuthenticationServiceTest, FiftyCallsNearExpiryShareOneRefreshMadeOnTheServicesThread)
{
    struct Row
    {
        const char* From;
        bool OnPoolThreads;
    };
    // Nine minutes is already due for renewal, so each of the fifty calls finds a token that needs
    // one.
    Server.SetAccessTokenLifetime(9 * 60);
    for (const Row row : {Row{"the service's thread", false}, Row{"pool threads", true}}) {
        SCOPED_TRACE(row.From);
        // Where the service makes its HTTP clients is where its sign-ins and
        // renewals run.
        std::mutex mutex;
        std::set<QThread*> clientThreads;
        // Made after the mutex and the set, since its factory refers to both; the service is then
        // destroyed before them.
        auto service = Make([&] {
            {
                // Guards the set in case clients are made on more than one thread, which is what
                // the test has to detect.
                std::lock_guard lock(mutex);
                clientThreads.insert(QThread::currentThread());
            }
            return std::make_shared<Private::NetworkThreadHttpClient>(Private::CloudNetworkThread::Shared());
        });
        ASSERT_TRUE(WaitFor(service->AuthenticateAsync(false)).Success);
        const int tokenCalls = Server.CountRequests(QStringLiteral("POST"), QStringLiteral("/token"));

        // The lambda captures nothing and takes the service by value, so what it needs lives in
        // the coroutine's frame and the service stays alive until the call is done.
        const auto ask = [](std::shared_ptr<IdentityServerAuthenticationService> on,
                            bool fromPool) -> Shared::Types::Async::SharedTask<QString> {
            // Moves to a pool thread first, so that GetAccessToken is entered there and not on the
            // service's thread.
            if (fromPool)
                co_await Shared::Types::Async::ResumeOnThreadPool();
            co_return co_await on->GetAccessToken();
        };
        std::vector<Shared::Types::Async::SharedTask<QString>> calls;
        // All fifty are started before one is awaited. Made one after another they could each
        // renew, because the new token also lasts only nine minutes.
        for (int i = 0; i < 50; ++i)
            calls.push_back(ask(service, row.OnPoolThreads));
        QSet<QString> tokens;
        // Equal tokens collapse in the set, so a size of 1 means that all callers got the same
        // one.
        for (auto& call : calls)
            tokens.insert(WaitFor(call));

        EXPECT_EQ(Server.CountRequests(QStringLiteral("POST"), QStringLiteral("/token")) - tokenCalls, 1);
        EXPECT_EQ(tokens.size(), 1);
        EXPECT_FALSE(tokens.begin()->isEmpty());
        // The rotated token still works: the grant was not ended by a reuse.
        EXPECT_TRUE(WaitFor(service->TryAutoLogin()));
        std::lock_guard lock(mutex);
        // Exactly one thread, the test's own, made the clients. In the second row this shows that
        // a renewal asked for on the pool still ran on the service's thread.
        EXPECT_EQ(clientThreads, std::set<QThread*>{QThread::currentThread()});
    }
}

TEST_F(IdentityServerAuthenticationServiceTest, TwoFailedRefreshesLogOnceAndNeverTheToken)
{
    ASSERT_TRUE(WaitFor(Service->AuthenticateAsync(false)).Success);
    const QString refresh = Service->RefreshToken();
    // Ends the grant at the provider while the service still holds its refresh token, so both
    // renewals below are refused.
    Server.Revoke();

    EXPECT_FALSE(WaitFor(Service->TryAutoLogin()));
    EXPECT_FALSE(WaitFor(Service->TryAutoLogin()));

    EXPECT_EQ(Entries(QStringLiteral("Failed to refresh access token")), 1);
    EXPECT_FALSE(LogText().contains(refresh));
    // A refused renewal does not sign the user out.
    EXPECT_TRUE(Service->User());
}

// A renewal that met no provider once counted as a session the provider ended.
TEST_F(IdentityServerAuthenticationServiceTest, ARenewalWithoutAnAnswerIsToldFromARefusal)
{
    ASSERT_TRUE(WaitFor(Service->AuthenticateAsync(false)).Success);
    // The rows run in order on one service and one provider: the third stops the provider and the
    // last restarts it before revoking, so they cannot be reordered freely.
    const struct
    {
        const char* name;
        std::function<void()> arrange;
        bool unanswered;
    } rows[] = {
        {"the token endpoint failing", [&] {
             // A 503 counts as unanswered, like a dropped connection, because it says nothing
             // about the grant.
             Server.AddFault({{QStringLiteral("method"), QStringLiteral("POST")}, {QStringLiteral("path"), QStringLiteral("/token")},
                              {QStringLiteral("statuses"), QJsonArray{503}}});
         }, true},
        {"the token endpoint gone", [&] {
             Server.AddFault({{QStringLiteral("method"), QStringLiteral("POST")}, {QStringLiteral("path"), QStringLiteral("/token")},
                              {QStringLiteral("drop"), true}});
         }, true},
        {"the provider gone", [&] { Server.Kill(); }, true},
        {"the grant ended", [&] {
             ASSERT_TRUE(Server.Restart());
             Server.Revoke();
         }, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        row.arrange();
        EXPECT_FALSE(WaitFor(Service->TryAutoLogin()));
        EXPECT_EQ(Service->WasLastRenewalUnanswered(), row.unanswered);
        // The user stays in each row, even in the last, where the grant has ended.
        EXPECT_TRUE(Service->User());
    }
}

TEST_F(IdentityServerAuthenticationServiceTest, SignOutClearsEverythingEvenWhenTheProviderCannotBeReached)
{
    ASSERT_TRUE(WaitFor(Service->AuthenticateAsync(false)).Success);
    Server.Kill();

    // The failed call to the provider still reaches the caller as an exception, but the local
    // state has to be gone by then, as the checks below show.
    EXPECT_ANY_THROW(WaitFor(Service->Clear()));
    EXPECT_FALSE(Service->User());
    EXPECT_TRUE(Service->RefreshToken().isEmpty());
    EXPECT_TRUE(Settings->CloudRefreshToken().isEmpty());
    EXPECT_EQ(WaitFor(Service->GetAccessToken()), QString());
}

TEST_F(IdentityServerAuthenticationServiceTest, SignOutEndsTheGrantsBackChannel)
{
    ASSERT_TRUE(WaitFor(Service->AuthenticateAsync(false)).Success);
    // Copied before Clear, which leaves the service without a refresh token.
    const QString refresh = Service->RefreshToken();
    WaitFor(Service->Clear());

    // Sends the old refresh token to the provider directly, without the service. The 400 shows
    // that the grant has ended there and was not merely forgotten on this side.
    const auto answer = Server.Send("POST", QStringLiteral("/token"),
                                    QStringLiteral("grant_type=refresh_token&client_id=%1&refresh_token=%2")
                                        .arg(ReferenceCloudService::ClientId, refresh)
                                        .toUtf8(),
                                    "application/x-www-form-urlencoded");
    EXPECT_EQ(answer.Status, 400);
}

// Uses no fixture because the argument checks need no provider.
TEST(IdentityServerAuthenticationServiceArguments, NullArgumentsNameTheParameter)
{
    QTemporaryDir folder;
    auto settings = std::make_shared<AppSettings>(folder.filePath(QStringLiteral("l.json")),
                                                  folder.filePath(QStringLiteral("r.json")));
    auto api = std::make_shared<ApiVersionService>(std::make_shared<ProductionEnvironment>());
    auto device = std::make_shared<SwitchableDevice>();
    // Returns the parameter name carried by the exception, or an empty string when nothing was
    // thrown, which then fails the comparison.
    const auto name = [](auto make) {
        try {
            make();
        } catch (const Shared::Diagnostics::ArgumentNullException& error) {
            return error.ParamName();
        }
        return QString();
    };
    // In these three calls one argument is null and the others are valid, so the name can only
    // come from the check on that argument.
    EXPECT_EQ(name([&] { IdentityServerAuthenticationService(nullptr, device, settings); }),
              QStringLiteral("apiVersionService"));
    EXPECT_EQ(name([&] { IdentityServerAuthenticationService(api, nullptr, settings); }),
              QStringLiteral("operatingSystemInfo"));
    EXPECT_EQ(name([&] { IdentityServerAuthenticationService(api, device, nullptr); }), QStringLiteral("appSettings"));
    // The service itself must be valid here, so that the exception comes from FinalizeConstruction
    // and not from the constructor.
    IdentityServerAuthenticationService service(api, device, settings);
    EXPECT_EQ(name([&] { service.FinalizeConstruction(nullptr); }), QStringLiteral("campaignController"));
}

} // namespace identity_server_authentication_service_test
