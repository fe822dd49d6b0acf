// Profile updates sent through the real web service to a local collector
// standing in for the sign-in service.
#include "Views/GettingStarted/GettingStartedFakes.h"

#include "Kv.App/Services/Cloud/CloudAccountService.h"

#include "Kv.Cloud/Exceptions/WebServiceException.h"
#include "Kv.Cloud/Services/ApiVersionService.h"
#include "Kv.Cloud/Services/IAuthenticationService.h"
#include "Kv.Cloud/Services/WebService.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/UIThreadRegistry.h"

#include "KvTesting/FixedOperatingSystemInfo.h"
#include "KvTesting/TelemetryCollector.h"
#include "KvTesting/WaitFor.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace Kestrova::Services {
namespace cloud_account_service_test {

namespace {

using Kestrova::Testing::TelemetryCollector;
using Kestrova::Testing::WaitFor;

// Gives a fixed connection state and system version, so neither depends on the machine that runs
// the tests.
class ConnectedDevice final : public Kestrova::Testing::FixedOperatingSystemInfo
{
public:
    bool HasInternetConnection() const override { return true; }
    QVersionNumber OperatingSystemVersion() const override { return QVersionNumber({6, 1, 2, 3}); }
};

// A user who is signed in from the start, so a profile update needs no sign-in step first. The
// access token is the one value of this class that the tests check on the wire.
class SignedInAuthentication final : public ::Kestrova::Cloud::Services::IAuthenticationService
{
public:
    std::optional<Cloud::Data::AuthenticatedUser> User() const override
    {
        return Cloud::Data::AuthenticatedUser(QStringLiteral("u-7"), QStringLiteral("Ada"), QStringLiteral("Byron"), {},
                                              {}, {}, {});
    }
    Shared::Types::Async::SharedTask<::Kestrova::Cloud::Services::AuthenticationResult> AuthenticateAsync(bool) override
    {
        co_return ::Kestrova::Cloud::Services::AuthenticationResult{};
    }
    // The post test expects this text behind "Bearer " in the authorization header, so the two
    // have to change together.
    Shared::Types::Async::SharedTask<QString> GetAccessToken() override { co_return QStringLiteral("token-1"); }
    Shared::Types::Async::SharedTask<bool> TryAutoLogin() override { co_return true; }
    Shared::Types::Async::SharedTask<void> Clear() override { co_return; }
};

// Every address at the collector.
class CollectorAddresses final : public ::Kestrova::Cloud::Services::IApiVersionService
{
public:
    // The getters append their paths without a separator, so the address has to end in a slash for
    // "identity/" to come out as "/identity/".
    explicit CollectorAddresses(QString address) : _address(std::move(address)) {}
    QString GetFullUrl() const override { return _address + QStringLiteral("api/v1"); }
    QUrl GetSocketUri() const override { return QUrl(_address); }
    QUrl GetNoAuthSocketUri() const override { return QUrl(_address); }
    QString GetWebUrl() const override { return _address; }
    // The profile update is built on this address and not on the "api/v1" one: the tests expect
    // the target "/identity/profile".
    QString GetIdentityServerAuthority() const override { return _address + QStringLiteral("identity/"); }
    QString GetSsoUrl() const override { return _address; }
    QString GetIdentityServerClientId() const override { return QStringLiteral("client"); }

private:
    QString _address;
};

// Gtest builds a new fixture object for each test, so every test gets its own collector and the
// requests of one cannot be counted in another. Model and CloudState come from the base fixture.
class CloudAccountServiceTest : public Views::GettingStarted::Testing::GettingStartedFixture
{
protected:
    // The test's thread is the UI thread, where the service's calls come back.
    CloudAccountServiceTest() { Shared::Diagnostics::UIThreadRegistry::Register(); }
    // Undoes the registration of the constructor, so that it does not outlast the test that made
    // it.
    ~CloudAccountServiceTest() override { Shared::Diagnostics::UIThreadRegistry::Unregister(); }

    // Puts the real web service between the service under test and the collector; only the device,
    // the authentication and the addresses are fakes. Each call builds a new chain, so call
    // SetDefault on the collector for the answer wanted before the update is sent.
    std::shared_ptr<CloudAccountService> MakeService()
    {
        auto web = std::make_shared<::Kestrova::Cloud::Services::WebService>(
            std::make_shared<ConnectedDevice>(), std::make_shared<SignedInAuthentication>(), Model->App(), CloudState);
        return std::make_shared<CloudAccountService>(std::make_shared<CollectorAddresses>(Collector.Address()), web);
    }

    // Sets just the five fields that the post test expects back as JSON. A field added here also
    // needs its key in that test's expected object.
    static Cloud::Data::Account::ProfileUpdateDto Profile()
    {
        Cloud::Data::Account::ProfileUpdateDto profile;
        profile.GivenName = QStringLiteral("Grace");
        profile.FamilyName = QStringLiteral("Hopper");
        profile.Industry = QStringLiteral("Engineering");
        profile.Company = QStringLiteral("Navy");
        profile.Picture = QStringLiteral("https://pictures.example/u-7.png");
        return profile;
    }

    TelemetryCollector Collector;
};

TEST_F(CloudAccountServiceTest, RefusesMissingServices)
{
    // A working web service is built first, so that each constructor call below has a single null
    // argument and the exception can only be due to that one.
    auto web = std::make_shared<::Kestrova::Cloud::Services::WebService>(
        std::make_shared<ConnectedDevice>(), std::make_shared<SignedInAuthentication>(), Model->App(), CloudState);
    EXPECT_THROW(CloudAccountService(nullptr, web), Shared::Diagnostics::ArgumentNullException);
    EXPECT_THROW(CloudAccountService(std::make_shared<CollectorAddresses>(Collector.Address()), nullptr),
                 Shared::Diagnostics::ArgumentNullException);
}

TEST_F(CloudAccountServiceTest, PostsTheProfileOnceAsCamelCaseJsonToTheSignInServicesProfile)
{
    // A success status without a body: the update has to complete without anything to parse.
    Collector.SetDefault({204, {}});
    auto service = MakeService();
    WaitFor(service->UpdateProfile(Profile()));
    ASSERT_TRUE(Collector.WaitForRequests(1));
    // This is a copy, so the reference taken from it below stays valid whatever the collector
    // receives later.
    const auto requests = Collector.Requests();
    // Exactly one, so an update sent twice fails here. The assertion also stops the test before
    // front() would read an empty list.
    ASSERT_EQ(requests.size(), 1u);
    const auto& request = requests.front();
    EXPECT_EQ(request.Method, "POST");
    EXPECT_EQ(request.Target, "/identity/profile");
    // Compares the start only, which leaves room for a parameter such as a charset behind the
    // media type.
    EXPECT_TRUE(request.Headers.at("content-type").startsWith("application/json"));
    EXPECT_EQ(request.Headers.at("authorization"), "Bearer token-1");
    const auto body = nlohmann::json::parse(request.Body.toStdString());
    // Pairs that each begin with a string make a JSON object, not an array. The comparison covers
    // the whole object, so a missing or an additional key fails it, while the order of the keys
    // does not matter.
    const nlohmann::json expected = {{"givenName", "Grace"},     {"familyName", "Hopper"},
                                     {"industry", "Engineering"}, {"company", "Navy"},
                                     {"picture", "https://pictures.example/u-7.png"}};
    EXPECT_EQ(body, expected);
    EXPECT_FALSE(body.contains("email"));
}

TEST_F(CloudAccountServiceTest, AServerFailureFailsTheTask)
{
    // The error status has to come out of the awaited task as an exception; a task that merely
    // completed would hide the failure from the caller.
    Collector.SetDefault({500, QByteArrayLiteral("broken")});
    auto service = MakeService();
    EXPECT_THROW(WaitFor(service->UpdateProfile(Profile())), ::Kestrova::Cloud::Services::WebServiceException);
    // The number of attempts is left open here: at least one request must have arrived, and each
    // must have gone to the profile address.
    ASSERT_FALSE(Collector.Requests().empty());
    for (const auto& request : Collector.Requests())
        EXPECT_EQ(request.Target, "/identity/profile");
}

} // namespace

} // namespace cloud_account_service_test
} // namespace Kestrova::Services
