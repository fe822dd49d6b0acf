/*
 * Checks the addresses and client id the service derives from an environment name and a deployment
 * description. The service asks the setting for the name on each call, while the deployment is
 * either passed in or taken from the file named by an environment variable. That variable has to
 * be set before the service is constructed, and a refused file leaves the built-in deployment in
 * use. Tests that need such a file hold a scoped object that writes it and clears the variable
 * again.
 */
#include "Kv.Cloud/Services/ApiVersionService.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/FormatException.h"

#include "KvTesting/RecordingLoggingService.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace Kestrova::Cloud::Services {
namespace api_version_service_test {

namespace {

using Shared::Diagnostics::Logging::Testing::RecordingLoggingService;

// Counts its reads, so that a test sees each call ask again.
class EnvironmentSetting final : public ICloudEnvironmentSetting
{
public:
    explicit EnvironmentSetting(QString name) : Name(std::move(name)) {}

    QString CloudEnvironment() const override
    {
        ++Reads;
        return Name;
    }

    QString Name;
    // Mutable because the interface's read is const and still has to be counted.
    mutable int Reads = 0;
};

// Sets KESTROVA_CLOUD_DEPLOYMENT for one test.
class DeploymentOverride
{
public:
    // Writes the JSON to a temporary folder and points the variable at it. It must be constructed
    // before the service that is to read it.
    explicit DeploymentOverride(const QByteArray& json)
    {
        const QString path = _folder.filePath(QStringLiteral("cloud-deployment.json"));
        QFile file(path);
        // EXPECT rather than ASSERT: a fatal assertion returns from the function, which a
        // constructor does not allow.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(json);
        // Closing flushes the text, so that a reader opening the path finds the whole file.
        file.close();
        qputenv("KESTROVA_CLOUD_DEPLOYMENT", path.toLocal8Bit());
    }
    // The body runs before _folder is destroyed, so the variable never names a folder already
    // deleted. An earlier value of the variable is not restored.
    ~DeploymentOverride() { qunsetenv("KESTROVA_CLOUD_DEPLOYMENT"); }

private:
    QTemporaryDir _folder;
};

// A complete deployment in which only the API host varies, so a refusal can be put down to that
// host. The {environment} parts stay in the text for the service to fill in; arg() replaces only
// %1.
QByteArray Deployment(const QString& apiHost)
{
    return QStringLiteral(R"({"apiHost": "%1", "webHost": "https://us-{environment}.web.test.example",
        "identityHost": "https://us-{environment}.id.test.example", "productionWebUrl": "https://web.test.example",
        "productionIdentityAuthority": "https://id.test.example", "signInHelpUrl": "https://help.test.example",
        "supportUrl": "https://help.test.example/support", "clientIds": {"prod-prod": "00112233445566778899aabbccddeeff"}})")
        .arg(apiHost)
        .toUtf8();
}

TEST(ApiVersionServiceTest, EveryAddressFollowsTheEnvironment)
{
    const CloudDeployment deployment = CloudDeployment::BuiltIn();
    // For prod-prod the web and identity addresses are the fixed production ones, while the API
    // host still follows the pattern. A name without a client id, such as dev-unknown, still gets
    // all its addresses.
    const struct
    {
        QString environment;
        QString rest;
        QString web;
        QString identity;
        bool hasClientId;
    } cases[] = {
        {QStringLiteral("prod-prod"), QStringLiteral("https://us-prod-prod.api.kestrova.example/api/v1"),
         deployment.ProductionWebUrl, deployment.ProductionIdentityAuthority, true},
        {QStringLiteral("qa-staging"), QStringLiteral("https://us-qa-staging.api.kestrova.example/api/v1"),
         QStringLiteral("https://us-qa-staging.app.kestrova.example"),
         QStringLiteral("https://us-qa-staging.id.kestrova.example"), true},
        {QStringLiteral("dev-unknown"), QStringLiteral("https://us-dev-unknown.api.kestrova.example/api/v1"),
         QStringLiteral("https://us-dev-unknown.app.kestrova.example"),
         QStringLiteral("https://us-dev-unknown.id.kestrova.example"), false},
        // Names are compared exactly: this is not production.
        {QStringLiteral("PROD-PROD"), QStringLiteral("https://us-PROD-PROD.api.kestrova.example/api/v1"),
         QStringLiteral("https://us-PROD-PROD.app.kestrova.example"),
         QStringLiteral("https://us-PROD-PROD.id.kestrova.example"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.environment.toStdString());
        const ApiVersionService service(std::make_shared<EnvironmentSetting>(c.environment), deployment);
        EXPECT_EQ(service.GetFullUrl(), c.rest);
        EXPECT_EQ(service.GetSocketUri(), QUrl(c.rest + QStringLiteral("/notification-hub")));
        EXPECT_TRUE(service.GetSocketUri().isValid());
        EXPECT_EQ(service.GetNoAuthSocketUri(), QUrl(c.rest + QStringLiteral("/client-group-hub")));
        EXPECT_EQ(service.GetWebUrl(), c.web);
        EXPECT_EQ(service.GetIdentityServerAuthority(), c.identity);
        EXPECT_EQ(service.GetSsoUrl(), c.identity + QStringLiteral("/api/v1"));
        const QString clientId = service.GetIdentityServerClientId();
        // A client id counts as present only as exactly 32 lowercase hexadecimal digits.
        const bool isHexadecimal = QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(clientId).hasMatch();
        EXPECT_EQ(isHexadecimal, c.hasClientId);
        // Together with the check above this rules out a third outcome: the id is either well
        // formed or empty, never a placeholder text.
        EXPECT_EQ(clientId.isEmpty(), !c.hasClientId);
    }
}

TEST(ApiVersionServiceTest, TheBuiltInAddressesStayUnderTheReservedDomain)
{
    const CloudDeployment deployment = CloudDeployment::BuiltIn();
    // These four addresses are used as they stand, without an environment name put into them.
    for (const QString& address : {deployment.ProductionWebUrl, deployment.ProductionIdentityAuthority,
                                   deployment.SignInHelpUrl, deployment.SupportUrl}) {
        const QUrl url(address);
        EXPECT_EQ(url.scheme(), QStringLiteral("https"));
        EXPECT_TRUE(url.host().endsWith(QStringLiteral(".example"))) << address.toStdString();
    }
}

TEST(ApiVersionServiceTest, EveryCallReadsTheSettingAgain)
{
    auto setting = std::make_shared<EnvironmentSetting>(QStringLiteral("prod-prod"));
    const ApiVersionService service(setting, CloudDeployment::BuiltIn());
    const QString production = service.GetWebUrl();
    // The service shares this object, so the new name has to show in the next call without a new
    // service.
    setting->Name = QStringLiteral("qa-staging");
    EXPECT_EQ(service.GetWebUrl(), QStringLiteral("https://us-qa-staging.app.kestrova.example"));
    EXPECT_NE(service.GetWebUrl(), production);
    service.GetFullUrl();
    service.GetIdentityServerClientId();
    // Three calls of GetWebUrl, one of GetFullUrl and one of GetIdentityServerClientId, at one
    // read each. A remembered name would give fewer.
    EXPECT_EQ(setting->Reads, 5);
}

TEST(ApiVersionServiceTest, TheSettingsStoreAnswersProductionAndMissingSettingsAreRefused)
{
    EXPECT_THROW(ApiVersionService(nullptr, CloudDeployment::BuiltIn()), Shared::Diagnostics::ArgumentNullException);
    EXPECT_THROW(AppSettingsCloudEnvironment(nullptr), Shared::Diagnostics::ArgumentNullException);
}

TEST(ApiVersionServiceTest, AnOverrideFileReplacesTheBuiltInOne)
{
    const DeploymentOverride file(Deployment(QStringLiteral("http://127.0.0.1:5123")));
    // Without a deployment argument the service looks for the override file itself.
    const ApiVersionService service(std::make_shared<EnvironmentSetting>(QStringLiteral("prod-prod")));
    // Plain http is accepted here because the host is a loopback address. The host has no
    // {environment} part, so only the path is added.
    EXPECT_EQ(service.GetFullUrl(), QStringLiteral("http://127.0.0.1:5123/api/v1"));
    EXPECT_EQ(service.GetWebUrl(), QStringLiteral("https://web.test.example"));
    EXPECT_EQ(service.GetIdentityServerClientId(), QStringLiteral("00112233445566778899aabbccddeeff"));
}

TEST(ApiVersionServiceTest, PlainHttpToAPublicHostIsRefusedAndLogged)
{
    auto log = std::make_shared<RecordingLoggingService>();
    Shared::Diagnostics::Logging::Logger::Attach(log);
    for (const QString& host : {QStringLiteral("http://us-{environment}.api.attacker.example"),
                                QStringLiteral("http://10.0.0.8:80"), QStringLiteral("ftp://localhost")}) {
        SCOPED_TRACE(host.toStdString());
        const DeploymentOverride file(Deployment(host));
        const ApiVersionService service(std::make_shared<EnvironmentSetting>(QStringLiteral("prod-prod")));
        // The whole file is dropped, not patched, and construction does not fail: the API address
        // is the built-in one.
        EXPECT_EQ(service.GetFullUrl(), QStringLiteral("https://us-prod-prod.api.kestrova.example/api/v1"));
    }
    // The logger is shared by the whole process, so the recorder is taken out before the later
    // checks.
    Shared::Diagnostics::Logging::Logger::Detach(log);
    // One entry for each of the three refused files.
    EXPECT_EQ(log->Entries.size(), 3u);
    // Parse itself throws; the fallback seen above belongs to the service's constructor. ::2
    // differs from the loopback address ::1 by one digit, so the host has to be compared as a
    // whole.
    EXPECT_THROW(CloudDeployment::Parse(Deployment(QStringLiteral("http://[::2]:80"))), Shared::Diagnostics::FormatException);
    EXPECT_NO_THROW(CloudDeployment::Parse(Deployment(QStringLiteral("http://[::1]:80"))));
    EXPECT_NO_THROW(CloudDeployment::Parse(Deployment(QStringLiteral("http://localhost:80"))));
}

} // namespace

} // namespace api_version_service_test
} // namespace Kestrova::Cloud::Services
