/*
 * Sends tracking calls through a VeroClient and compares the HTTP requests that reach a collector.
 * The fixture puts the client behind an aggregator, and tests call either one; both feed the same
 * queue, since the aggregator holds the fixture's own client. Calls only queue work, so a test
 * then runs the virtual clock until the expected requests have arrived and the queue is empty.
 * After that it reads the recorded method, target and multipart parts.
 */
#include "Kv.DataModel/Services/CampaignService/Vero/VeroClient.h"

#include "Kv.DataModel/Services/CampaignService/CampaignClientAggregatorService.h"
#include "Kv.DataModel/Services/CampaignService/TrackUserSessionData.h"

#include "Services/CampaignService/CampaignFakes.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace vero_client_test {

using namespace Kestrova;
using namespace Kestrova::Services::CampaignService;
using namespace Kestrova::Services::CampaignService::Vero;
using namespace Kestrova::Testing::Campaign;
using namespace std::chrono_literals;

const QString kToken = QStringLiteral("VG9rZW4=");
const QString kEmail = QStringLiteral("grace.hopper@example.org");

class VeroClientTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Device = std::make_shared<SwitchableConnection>(true);
        Client = std::make_shared<VeroClient>(Device, Rig.Transport, kToken, QStringLiteral("device-7"));
        Aggregator = std::make_unique<CampaignClientAggregatorService>(std::vector<std::shared_ptr<ICampaignClient>>{Client});
    }
    // The aggregator shares ownership of the client, so it goes first; resetting Client then drops
    // the fixture's last reference while the transport in Rig and the clock still exist.
    void TearDown() override
    {
        Aggregator.reset();
        Client.reset();
    }
    // The count is a minimum and covers the whole test, not just the requests since the last call:
    // a second wait passes 2, not 1. Extra requests end the wait as well, which is why callers
    // assert the exact size afterwards.
    std::vector<TelemetryCollector::Request> Wait(std::size_t count)
    {
        EXPECT_TRUE(Clock.RunUntil([&] { return Rig.Collector.Requests().size() >= count && Client->QueuedCount() == 0; }));
        return Rig.Collector.Requests();
    }

    // Members are destroyed in reverse order, so the clock and the rig declared here first outlive
    // the connection, client and aggregator built on them.
    VirtualClock Clock;
    CollectorRig Rig;
    std::shared_ptr<SwitchableConnection> Device;
    std::shared_ptr<VeroClient> Client;
    std::unique_ptr<CampaignClientAggregatorService> Aggregator;
};

TEST_F(VeroClientTest, AnEventNamesItsUserByIdAndNeverByAddress)
{
    TrackUserSessionInputs in;
    in.Location = QStringLiteral("Start");
    in.UseCounts = {{QStringLiteral("ToolPenUseCount"), 12}};
    // The user id is empty and the address is a valid one, so the identity has to fall back on the
    // device id, and the address has every chance to leak into the request.
    Client->Send(QStringLiteral("KestrovaPDF.UserTracked"), std::make_shared<TrackUserSessionData>(in), QString(), kEmail);
    const auto requests = Wait(1);
    ASSERT_EQ(requests.size(), 1u);
    const auto& request = requests[0];
    EXPECT_EQ(request.Method, "POST");
    EXPECT_EQ(request.Target, "/api/v2/events/track");
    // Comparing vectors fixes the order of the parts as well as their names.
    EXPECT_EQ(CollectorRig::PartNames(request), (std::vector<QByteArray>{"auth_token", "identity", "data", "event_name"}));
    EXPECT_TRUE(request.Body.contains("name=\"auth_token\""));
    EXPECT_EQ(CollectorRig::PartOf(request, "auth_token"), kToken.toUtf8());
    // This is a byte comparison: the member order matters, and email must be present as an
    // explicit null rather than be left out.
    EXPECT_EQ(CollectorRig::PartOf(request, "identity"), QByteArray(R"({"id":"device-7","email":null})"));
    EXPECT_EQ(CollectorRig::PartOf(request, "event_name"), "KestrovaPDF.UserTracked");
    const QJsonObject data = QJsonDocument::fromJson(CollectorRig::PartOf(request, "data")).object();
    EXPECT_EQ(data[QStringLiteral("ToolPenUseCount")].toInt(), 12);
    EXPECT_EQ(data[QStringLiteral("platform")].toString(), QString::fromLatin1(CampaignPlatform));
    // The search covers the whole body, so the address may not turn up in the event data either.
    EXPECT_FALSE(request.Body.contains(kEmail.toUtf8()));
}

// The list subscriptions the client sets up mail the profile: without its
// address they went nowhere.
TEST_F(VeroClientTest, IdentifyCarriesTheProfilesAddress)
{
    CampaignUserInfo info;
    info.Email = kEmail;
    // The names and the company are filled in only so that their absence from the request can be
    // checked below.
    info.FirstName = QStringLiteral("Grace");
    info.LastName = QStringLiteral("Hopper");
    info.Company = QStringLiteral("Navy");
    Aggregator->IdentifyUser(QStringLiteral("u-9"), &info);
    const auto requests = Wait(1);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Target, "/api/v2/users/track");
    EXPECT_EQ(CollectorRig::PartNames(requests[0]), (std::vector<QByteArray>{"auth_token", "id", "email", "data"}));
    EXPECT_EQ(CollectorRig::PartOf(requests[0], "id"), "u-9");
    EXPECT_EQ(CollectorRig::PartOf(requests[0], "email"), kEmail.toUtf8());
    EXPECT_TRUE(requests[0].Body.contains("text/plain; charset=utf-8"));
    const QByteArray data = CollectorRig::PartOf(requests[0], "data");
    EXPECT_FALSE(data.contains("grace.hopper")) << "the address is a part of its own, not a member of the data";
    for (const char* secret : {"Grace", "Hopper", "Navy"})
        EXPECT_FALSE(requests[0].Body.contains(secret)) << secret;
}

// With true all four lists are added and nothing is removed; with false the first two are still
// added and the two news lists are removed.
TEST_F(VeroClientTest, TagsCarryAllFourListsOrTwoAddedAndTwoRemoved)
{
    Aggregator->SetTags(QStringLiteral("u-9"), kEmail, true);
    // Waiting here lets the first request finish before the second is queued, so the indexes 0 and
    // 1 below stand for true and false.
    Wait(1);
    Aggregator->SetTags(QStringLiteral("u-9"), kEmail, false);
    const auto requests = Wait(2);
    ASSERT_EQ(requests.size(), 2u);
    for (const auto& request : requests) {
        EXPECT_EQ(request.Method, "PUT");
        EXPECT_EQ(request.Target, "/api/v2/users/tags/edit");
        EXPECT_EQ(CollectorRig::PartNames(request), (std::vector<QByteArray>{"auth_token", "id", "add", "remove"}));
    }
    EXPECT_EQ(CollectorRig::PartOf(requests[0], "add"),
              QByteArray(R"(["kestrova pdf","kestrova-pdf-onboarding","kestrova-pdf-news","kestrova-news"])"));
    // An empty removal is still sent as a part, holding the JSON text null, so both requests have
    // the same four parts.
    EXPECT_EQ(CollectorRig::PartOf(requests[0], "remove"), "null");
    EXPECT_EQ(CollectorRig::PartOf(requests[1], "add"), QByteArray(R"(["kestrova pdf","kestrova-pdf-onboarding"])"));
    EXPECT_EQ(CollectorRig::PartOf(requests[1], "remove"), QByteArray(R"(["kestrova-pdf-news","kestrova-news"])"));
}

TEST_F(VeroClientTest, ReidentifyMovesTheDeviceToTheNewId)
{
    // A blank id must be dropped without a request. Had it been queued, the wait for an empty
    // queue would have let it through and the size below would be 2.
    Client->AliasUser(QStringLiteral("  "));
    Client->AliasUser(QStringLiteral("u-10"));
    const auto requests = Wait(1);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Method, "PUT");
    EXPECT_EQ(requests[0].Target, "/api/v2/users/reidentify");
    EXPECT_EQ(CollectorRig::PartNames(requests[0]), (std::vector<QByteArray>{"auth_token", "id", "new_id"}));
    EXPECT_EQ(CollectorRig::PartOf(requests[0], "id"), "device-7");
    EXPECT_EQ(CollectorRig::PartOf(requests[0], "new_id"), "u-10");
}

TEST_F(VeroClientTest, WithoutAValidAddressNothingIsRequested)
{
    CampaignUserInfo info;
    // The four addresses are null, blank, without a domain and without an at sign. Each goes
    // through all three calls, so twelve calls must leave the queue empty.
    for (const QString& email : {QString(), QStringLiteral("   "), QStringLiteral("grace@"), QStringLiteral("not an address")}) {
        info.Email = email;
        Client->Send(QStringLiteral("KestrovaPDF.A"), std::make_shared<CampaignEventData>(), QStringLiteral("u"), email);
        Aggregator->IdentifyUser(QStringLiteral("u"), &info);
        Aggregator->SetTags(QStringLiteral("u"), email, true);
    }
    // The clock has not run at this point, so a call that was wrongly accepted would still be
    // counted in the queue.
    EXPECT_EQ(Client->QueuedCount(), 0u);
    EXPECT_EQ(Rig.Collector.Connections(), 0);
}

TEST_F(VeroClientTest, AServerErrorIsRetriedWithTheSameBodyAndLoggedAtTheLastTry)
{
    AttachedLog logged;
    Rig.Collector.SetDefault({500, "down"});
    CampaignUserInfo info;
    info.Email = kEmail;
    Aggregator->IdentifyUser(QStringLiteral("u-9"), &info);
    // The warning comes with the last try, so waiting for it, and for the queue to empty, lets all
    // the retries play out first.
    ASSERT_TRUE(Clock.RunUntil([&] {
        return !logged.Log->With(QStringLiteral("Failed to send analytics to Vero.")).empty() && Client->QueuedCount() == 0;
    }));
    const auto requests = Rig.Collector.Requests();
    // One identify call makes eleven requests: the first try and ten retries.
    ASSERT_EQ(requests.size(), 11u);
    for (const auto& request : requests)
        EXPECT_EQ(request.Body, requests[0].Body);
    const auto entries = logged.Log->With(QStringLiteral("Failed to send analytics to Vero."));
    // Eleven failed tries leave a single entry, and its Events and Failed values count the one
    // event, not the tries.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].Level, Shared::Diagnostics::Logging::SeverityLevel::Warning);
    EXPECT_EQ(entries[0].Values.Value(QStringLiteral("Events")), QStringLiteral("1")) << entries[0].Properties.toStdString();
    EXPECT_EQ(entries[0].Values.Value(QStringLiteral("Failed")), QStringLiteral("1"));
    // The text joins the name of status 500 with the reply body "down" set at the top of the test.
    EXPECT_EQ(entries[0].Values.Value(QStringLiteral("Response")), QStringLiteral("InternalServerError - down"));
}

} // namespace vero_client_test
