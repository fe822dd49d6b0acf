/*
 * Runs the REST client's services against a reference cloud service, started once per suite and
 * reset before each test. SetUp adds two users, mints a token for Ada and builds the client from
 * the server's own deployment description. Tests then act through Web and Documents, and check the
 * outcome through the control paths, the request log or the recorded log entries. The small
 * classes above the fixture stand in for the application, the sign-in and the cloud state; tests
 * change their public fields to alter what the client is told.
 */
#pragma once

#include "CloudTestFixtures.h"

#include "Kv.Cloud/Services/DocumentService.h"
#include "Kv.Cloud/Services/WebService.h"
#include "Kv.DataModel/AppData/App/AppModelApp.h"

#include "Kv.Shared.Foundation/NotifyBase2.h"

#include "KvTesting/Cloud/CloudStateStub.h"
#include "KvTesting/RecordingLoggingService.h"
#include "KvTesting/SharedTaskWait.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <stdexcept>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

namespace Kestrova::Cloud::Testing {

// The application as far as the REST client asks: the cloud is on.
class StoreAndShareApp final : public AppData::IAppModelApp, public Shared::Foundation::NotifyBase2
{
public:
    // A getter with nothing sensible to return calls Unused, so a test that comes to depend on it
    // fails with an exception instead of running on a made-up value.
    const std::shared_ptr<AppData::Configuration::IAppConfiguration>& Configuration() const override { Unused(); }
    const std::shared_ptr<AppData::Settings::AppSettings>& Settings() const override { Unused(); }
    const std::shared_ptr<AppData::IAppModelFeatureFlags>& FeatureFlags() const override { Unused(); }
    bool IsStartupComplete() const override { return true; }
    bool IsStartupDeferredTasksComplete() const override { return true; }
    int32_t NumberOfAvailableReleaseNotes() const override { return 0; }
    QString TermsAndConditionsUrl() const override { return {}; }
    ::Kestrova::Enumerations::MarketingScreen MarketingScreen() const override { Unused(); }
    bool IsXamlLayoutCycleExceptionFired() const override { return false; }
    bool IsSelectingDefaultApplication() const override { return false; }
    ::Kestrova::Enumerations::DistributionChannelType DistributionChannel() const override
    {
        return ::Kestrova::Enumerations::DistributionChannelType::Web;
    }
    QString MsixCampaignId() const override { return {}; }
    bool IsInkToShapeEnabled() const override { return false; }
    bool IsStoreAndShareAvailable() const override { return true; }
    bool IsWindowsStoreAvailable() const override { return false; }
    // The setters do nothing, so the getters keep their fixed answers whatever the client sets.
    void SetStartupCompleted() override {}
    void SetStartupDeferredTasksCompleted() override {}
    void SetDistributionChannel(::Kestrova::Enumerations::DistributionChannelType channel) override {}
    void SetNumberOfAvailableReleaseNotes(int32_t count) override {}
    void SetTermsAndConditionsUrl(const QString& url) override {}
    void SetMarketingScreen(::Kestrova::Enumerations::MarketingScreen screen) override {}
    void SetMsixCampaignId(const QString& id) override {}
    void SetIsSelectingDefaultApplication(bool value) override {}
    void SetIsInkToShapeEnabled(bool value) override {}
    void SetXamlLayoutCycleExceptionFired() override {}

private:
    // As it never returns, the getters that return references can call it without a return
    // statement of their own.
    [[noreturn]] static void Unused() { throw std::logic_error("not used by the endpoint tests"); }
};

// Signed in with a token the reference service minted; an empty token is an expired session.
class TokenAuthentication final : public Services::IAuthenticationService
{
public:
    // There is a user even when Token is empty, so an expired session still has an identity but no
    // token.
    std::optional<Data::AuthenticatedUser> User() const override
    {
        return Data::AuthenticatedUser(UserId, QStringLiteral("Ada"), QStringLiteral("Byron"), {}, {}, {}, {});
    }
    // Answers with a default result and leaves Token alone, so signing in again does not revive an
    // expired session.
    Shared::Types::Async::SharedTask<Services::AuthenticationResult> AuthenticateAsync(bool) override
    {
        co_return Services::AuthenticationResult{};
    }
    // Reads the field when it is asked, so a token changed in the middle of a test counts from the
    // next call.
    Shared::Types::Async::SharedTask<QString> GetAccessToken() override { co_return Token; }
    Shared::Types::Async::SharedTask<bool> TryAutoLogin() override { co_return !Token.isEmpty(); }
    // UserId and Token stay as they are; a test that wants a signed-out state empties Token
    // itself.
    Shared::Types::Async::SharedTask<void> Clear() override { co_return; }

    QString UserId;
    QString Token;
};

// Lets a test choose the annotation processing version the client sees, also after the services
// have been built.
class VersionedCloudState final : public Kestrova::Testing::CloudStateStub
{
public:
    int32_t AnnotationProcessingVersion() const override { return Version; }
    int32_t Version = 0;
};

// The endpoint services against the reference service, signed in as Ada,
// with Bob as a second user. One service for the suite, emptied per test.
class CloudEndpointFixture : public Shared::Diagnostics::Logging::Testing::LoggerFixture
{
public:
    static void SetUpTestSuite()
    {
        Server = new Kestrova::Testing::Cloud::ReferenceCloudService();
        // A failed start is only noted here. SetUp asserts on it, so each test of the suite fails
        // with the server's message.
        StartError = Server->Start() ? QString() : Server->Error();
    }
    static void TearDownTestSuite()
    {
        delete Server;
        Server = nullptr;
    }

protected:
    void SetUp() override
    {
        // Comes before any use of Server, as the lines below need it running.
        ASSERT_TRUE(StartError.isEmpty()) << StartError.toStdString();
        // Clears what the previous test left before the users are added again. Their ids are read
        // from the new answers, so none may be kept from one test to the next.
        Server->Reset();
        Ada = Server->AddUser(QStringLiteral("ada@example.test"), QStringLiteral("pw-a"), QStringLiteral("Ada"));
        Bob = Server->AddUser(QStringLiteral("bob@example.test"), QStringLiteral("pw-b"), QStringLiteral("Bob"));
        Log = AttachSink();
        // The token is minted for the id just received, so both have to be set after AddUser.
        Auth->UserId = AdaId();
        Auth->Token = TokenFor(AdaId());
        // The addresses come from the running server's description, so the client's calls go to
        // this server.
        Api = std::make_shared<Services::ApiVersionService>(std::make_shared<ProductionEnvironment>(),
                                                            Services::CloudDeployment::Parse(Server->DeploymentJson()));
        // Web shares these objects with the fixture, which is how a test can change the device,
        // token or state after SetUp.
        Web = std::make_shared<Services::WebService>(Device, Auth, App, State);
        Documents = std::make_shared<Services::DocumentService>(Web, Api);
    }

    QString AdaId() const { return Ada.value(QStringLiteral("id")).toString(); }
    QString BobId() const { return Bob.value(QStringLiteral("id")).toString(); }

    // Sends a request to the service directly, without the client under test. Only the body is
    // returned: an answer that is not a JSON object gives an empty object, and values read from it
    // come out empty too.
    static QJsonObject Control(const QByteArray& method, const QString& path, const QJsonObject& body = {})
    {
        const auto answer = Server->Send(method, path, QJsonDocument(body).toJson(QJsonDocument::Compact));
        return QJsonDocument::fromJson(answer.Body).object();
    }
    // Empty when the answer has no token, which TokenAuthentication then treats as an expired
    // session.
    static QString TokenFor(const QString& userId)
    {
        return Control("POST", QStringLiteral("/__test__/tokens"), {{QStringLiteral("userId"), userId}})
            .value(QStringLiteral("accessToken"))
            .toString();
    }
    // A document of the owner's; the other fields as the service's seed takes them.
    QString SeedDocument(QJsonObject fields = {})
    {
        // An owner given by the caller is kept, so passing BobId() seeds a document that is not
        // Ada's.
        if (!fields.contains(QStringLiteral("ownerId")))
            fields.insert(QStringLiteral("ownerId"), AdaId());
        return Control("POST", QStringLiteral("/__test__/documents"), fields).value(QStringLiteral("id")).toString();
    }
    static QJsonObject StoredState() { return Control("GET", QStringLiteral("/__test__/state")); }
    // Fetches the whole state anew at each call and answers with an empty object when no document
    // has the id.
    static QJsonObject StoredDocument(const QString& id)
    {
        for (const auto value : StoredState().value(QStringLiteral("documents")).toArray())
            if (value.toObject().value(QStringLiteral("id")).toString() == id)
                return value.toObject();
        return {};
    }
    // The REST requests the service saw, each as "METHOD path?query".
    static QStringList Requests(const QString& containing = QStringLiteral("/api/"))
    {
        // The filter is matched against the whole line, method included, so "POST " picks out
        // requests by method. The default "/api/" leaves out the control calls under "/__test__/".
        QStringList lines;
        for (const auto value : Server->RequestLog()) {
            const QJsonObject entry = value.toObject();
            const QString line = entry.value(QStringLiteral("method")).toString() + QLatin1Char(' ') +
                                 entry.value(QStringLiteral("path")).toString() +
                                 entry.value(QStringLiteral("query")).toString();
            if (line.contains(containing))
                lines.append(line);
        }
        return lines;
    }
    // Api1("/documents") gives "/api/v1/documents".
    QString Api1(const QString& path) const { return QStringLiteral("/api/v1") + path; }

    // Entries of at least this level.
    std::vector<Shared::Diagnostics::Logging::Testing::RecordingLoggingService::Entry>
    Entries(Shared::Diagnostics::Logging::SeverityLevel least) const
    {
        std::vector<Shared::Diagnostics::Logging::Testing::RecordingLoggingService::Entry> found;
        for (const auto& entry : Log->Entries)
            if (entry.IsError || entry.Level >= least)
                found.push_back(entry);
        return found;
    }

    // Blocks the test until the task is done and hands back its result. It also works for tasks
    // without a result, since a void expression may be returned.
    template <typename T>
    static T Wait(Shared::Types::Async::SharedTask<T> task)
    {
        return Kestrova::Testing::WaitFor(std::move(task));
    }

    // One pointer for all suites derived from this fixture: each suite sets it when it starts and
    // clears it when it ends.
    static inline Kestrova::Testing::Cloud::ReferenceCloudService* Server = nullptr;
    static inline QString StartError;

    // The service's answers to AddUser, from which AdaId and BobId take the id; both are empty
    // before SetUp.
    QJsonObject Ada;
    QJsonObject Bob;
    std::shared_ptr<Shared::Diagnostics::Logging::Testing::RecordingLoggingService> Log;
    std::shared_ptr<SwitchableDevice> Device = std::make_shared<SwitchableDevice>();
    std::shared_ptr<TokenAuthentication> Auth = std::make_shared<TokenAuthentication>();
    std::shared_ptr<StoreAndShareApp> App = std::make_shared<StoreAndShareApp>();
    std::shared_ptr<VersionedCloudState> State = std::make_shared<VersionedCloudState>();
    std::shared_ptr<Services::ApiVersionService> Api;
    std::shared_ptr<Services::WebService> Web;
    std::shared_ptr<Services::DocumentService> Documents;
};

} // namespace Kestrova::Cloud::Testing

#pragma GCC diagnostic pop
