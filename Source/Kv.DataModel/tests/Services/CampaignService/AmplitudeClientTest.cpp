/*
 * Checks how campaign events and user identifications are queued, batched and uploaded as JSON or
 * form parts. Tests queue work on the client while the device is offline or online, then let the
 * virtual clock run until a condition holds, and read what the collector received. Connection
 * state decides when the queue is sent, while consent decides whether anything may be queued at
 * all. Rejected uploads are repeated a limited number of times before they are logged and dropped.
 */
#include "Kv.DataModel/Services/CampaignService/Amplitude/AmplitudeClient.h"

#include "Services/CampaignService/CampaignFakes.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace amplitude_client_test {

using namespace Kestrova;
using namespace Kestrova::Services::CampaignService;
using namespace Kestrova::Testing::Campaign;
using namespace std::chrono_literals;

const QString kApiKey = QStringLiteral("0123456789abcdef0123456789abcdef");

// Fixed package facts for the client; the version 3.1.4 comes back as "app_version" in the event
// object.
class Package final : public Services::IPackageService
{
public:
    QString ProcessorArchitecture() const override { return QStringLiteral("x64"); }
    QString AppId() const override { return QStringLiteral("app"); }
    QVersionNumber AppVersion() const override { return QVersionNumber(3, 1, 4); }
    bool IsAppBetaRelease() const override { return false; }
    QString RuntimeEnvironmentName() const override { return QStringLiteral("test"); }
    QStringList GettingStartedFileNames() const override { return {}; }
    int LatestReadmeVersion() const override { return 1; }
};

// The client is declared last, so it would be destroyed before the connection, rig and clock even
// without TearDown.
class AmplitudeClientTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The device starts offline, so events pile up in the queue until a test switches the
        // connection on.
        Device = std::make_shared<SwitchableConnection>(false);
        Client = std::make_unique<AmplitudeClient>(Device, std::make_shared<Package>(), Rig.Transport, kApiKey,
                                                   QStringLiteral("device-7"));
    }
    void TearDown() override { Client.reset(); }

    // Text that is not valid JSON gives an empty object, so a bad body shows up as failed value
    // checks.
    QJsonObject Json(const QByteArray& body) const { return QJsonDocument::fromJson(body).object(); }

    VirtualClock Clock;
    CollectorRig Rig;
    std::shared_ptr<SwitchableConnection> Device;
    std::unique_ptr<AmplitudeClient> Client;
};

TEST_F(AmplitudeClientTest, TwelveOfflineEventsGoAsTenAndTwoASecondApart)
{
    // Twelve is two more than one batch holds, so a second upload is needed.
    for (int i = 0; i < 12; ++i)
        Client->Send(QStringLiteral("KestrovaPDF.UseNote"), std::make_shared<CampaignEventData>(), QStringLiteral("u-1"),
                     QStringLiteral("someone@example.org"));
    EXPECT_EQ(Rig.Collector.Connections(), 0);
    Device->SetHasInternetConnection(true);

    ASSERT_TRUE(Clock.RunUntil([&] { return Rig.Collector.Requests().size() >= 1; }));
    const auto first = Clock.Elapsed();
    ASSERT_TRUE(Clock.RunUntil([&] { return Rig.Collector.Requests().size() >= 2; }));
    // The pause is measured from the moment the first request was seen, so the time taken to get
    // it out does not count.
    EXPECT_EQ(Clock.Elapsed() - first, 1000ms);

    const auto requests = Rig.Collector.Requests();
    ASSERT_EQ(requests.size(), 2u);
    std::vector<int> ids;
    std::vector<qsizetype> sizes;
    for (const auto& request : requests) {
        EXPECT_EQ(request.Method, "POST");
        EXPECT_EQ(request.Target, "/2/httpapi");
        const QJsonObject upload = Json(request.Body);
        EXPECT_EQ(upload.value(QStringLiteral("api_key")).toString(), kApiKey);
        const QJsonArray events = upload.value(QStringLiteral("events")).toArray();
        sizes.push_back(events.size());
        for (const auto& event : events)
            ids.push_back(event.toObject().value(QStringLiteral("event_id")).toInt());
    }
    EXPECT_EQ(sizes, (std::vector<qsizetype>{10, 2}));
    // Ids are collected over both requests in turn, which proves that numbering goes on from one
    // batch to the next and that the queue's order is kept.
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
}

TEST_F(AmplitudeClientTest, AnEventObjectHasItsThirtyFiveMembersInOrder)
{
    const auto event = Client->CreateEventDto(QStringLiteral("KestrovaPDF.UserTracked"), CampaignEventData(), QStringLiteral("u-1"));
    std::vector<std::string> names;
    // The names are compared in iteration order, so the event must keep its members as they were
    // inserted. An object that sorts its keys would put "adid" ahead of "user_id" and fail.
    for (auto it = event.begin(); it != event.end(); ++it)
        names.push_back(it.key());
    const std::vector<std::string> expected{
        "user_id", "device_id", "event_type", "time", "event_properties", "user_properties", "groups", "app_version",
        "platform", "os_name", "os_version", "device_brand", "device_manufacturer", "device_model", "carrier", "country",
        "region", "city", "dma", "language", "price", "quantity", "revenue", "productId", "revenueType", "location_lat",
        "location_lng", "ip", "idfa", "idfv", "adid", "android_id", "event_id", "session_id", "insert_id"};
    EXPECT_EQ(names, expected);
    EXPECT_EQ(event["device_id"], "device-7");
    EXPECT_EQ(event["app_version"], "3.1.4");
    EXPECT_EQ(event["os_version"], "6.8.0");
    EXPECT_EQ(event["device_brand"], "Desktop");
    EXPECT_EQ(event["ip"], "$remote");
    EXPECT_EQ(event["platform"], CampaignPlatform);
    // The member is present with a null value; the list of names above requires it even when there
    // is nothing to tell.
    EXPECT_TRUE(event["user_properties"].is_null());
    EXPECT_EQ(event["insert_id"].get<std::string>().size(), 36u);
    // The event data passed in was left at its defaults, so the client supplies the platform here
    // as well as at the top level.
    EXPECT_EQ(event["event_properties"]["platform"], CampaignPlatform);
}

TEST_F(AmplitudeClientTest, AnIdentificationBetweenEventsTravelsAloneWithBarePartNames)
{
    CampaignUserInfo info;
    info.Email = QStringLiteral("someone@example.org");
    Client->Send(QStringLiteral("KestrovaPDF.A"), std::make_shared<CampaignEventData>(), QStringLiteral("u-1"), {});
    // Placed between two events on purpose: A and B would fit into one batch, but the
    // identification splits them, so three requests go out in the order of the calls.
    Client->Identify(CampaignUserData(info), QStringLiteral("u-1"));
    Client->Send(QStringLiteral("KestrovaPDF.B"), std::make_shared<CampaignEventData>(), QStringLiteral("u-1"), {});
    Device->SetHasInternetConnection(true);
    // The outbox is printed on failure, to show what became of the uploads.
    ASSERT_TRUE(Clock.RunUntil([&] { return Rig.Collector.Requests().size() >= 3; }, std::chrono::seconds(5))) << Rig.Outbox().toStdString();

    const auto requests = Rig.Collector.Requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].Target, "/2/httpapi");
    EXPECT_EQ(requests[1].Target, "/identify");
    EXPECT_EQ(requests[2].Target, "/2/httpapi");
    EXPECT_EQ(Json(requests[0].Body)[QStringLiteral("events")].toArray()[0].toObject()[QStringLiteral("event_type")].toString(),
              QStringLiteral("KestrovaPDF.A"));
    EXPECT_EQ(Json(requests[2].Body)[QStringLiteral("events")].toArray()[0].toObject()[QStringLiteral("event_type")].toString(),
              QStringLiteral("KestrovaPDF.B"));

    const auto& identify = requests[1];
    EXPECT_EQ(CollectorRig::PartNames(identify), (std::vector<QByteArray>{"api_key", "identification"}));
    // The part name has to be written without quotes, so both the bare form and the absence of the
    // quoted one are checked.
    EXPECT_TRUE(identify.Body.contains("name=api_key\r\n"));
    EXPECT_FALSE(identify.Body.contains("name=\"api_key\""));
    const QJsonObject identification = Json(CollectorRig::PartOf(identify, "identification"));
    EXPECT_EQ(identification[QStringLiteral("user_id")].toString(), QStringLiteral("u-1"));
    // The address itself does not travel: the email reads as null, and the part after the @ goes
    // out as "pdfDomain".
    EXPECT_TRUE(identification[QStringLiteral("user_properties")].toObject()[QStringLiteral("email")].isNull());
    EXPECT_EQ(identification[QStringLiteral("user_properties")].toObject()[QStringLiteral("pdfDomain")].toString(),
              QStringLiteral("example.org"));
}

TEST_F(AmplitudeClientTest, ARefusedBatchIsTriedElevenTimesThenLoggedAndDropped)
{
    AttachedLog logged;
    // Every upload is now answered with status 400 and this body.
    Rig.Collector.SetDefault({400, "missing_event"});
    Device->SetHasInternetConnection(true);
    Client->Send(QStringLiteral("KestrovaPDF.A"), std::make_shared<CampaignEventData>(), QStringLiteral("u-1"), {});
    // Both conditions are needed, because the log entry is written after the last answer and the
    // request count alone could be reached too early.
    ASSERT_TRUE(Clock.RunUntil([&] {
        return Rig.Collector.Requests().size() >= 11 && !logged.Log->With(QStringLiteral("Failed to send analytics to Amplitude.")).empty();
    }));
    // Flushing after the failure must not bring the batch back: the queue empties and the count
    // stays at 11.
    Client->Flush();
    ASSERT_TRUE(Clock.RunUntil([&] { return Client->QueuedCount() == 0; }));
    EXPECT_EQ(Rig.Collector.Requests().size(), 11u);
    const auto entries = logged.Log->With(QStringLiteral("Failed to send analytics to Amplitude."));
    // Eleven attempts leave one warning, not one for each.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].Level, Shared::Diagnostics::Logging::SeverityLevel::Warning);
    // The logged response joins the name of the status and the body sent by the collector.
    EXPECT_EQ(entries[0].Values.Value(QStringLiteral("Response")), QStringLiteral("BadRequest - missing_event"))
        << entries[0].Properties.toStdString();
    EXPECT_EQ(entries[0].Values.Value(QStringLiteral("events")), QStringLiteral("1"));
    EXPECT_TRUE(entries[0].Values.Value(QStringLiteral("uri")).endsWith(QStringLiteral("2/httpapi")));
}

TEST_F(AmplitudeClientTest, WithoutConsentNothingIsQueuedAndTheOutboxSaysWhy)
{
    // Consent is withdrawn before the event is sent, so the event is refused at once, although the
    // device is online. Being offline, by contrast, keeps events in the queue.
    Rig.Gate->SetConsent(false);
    Device->SetHasInternetConnection(true);
    Client->Send(QStringLiteral("KestrovaPDF.A"), std::make_shared<CampaignEventData>(), QStringLiteral("u-1"), {});
    EXPECT_EQ(Client->QueuedCount(), 0u);
    EXPECT_TRUE(Rig.Outbox().contains("held: consent off"));
    EXPECT_FALSE(Rig.Outbox().contains(kApiKey.toUtf8())) << "the key is masked";
    EXPECT_EQ(Rig.Collector.Connections(), 0);
}

TEST_F(AmplitudeClientTest, WithdrawnConsentEmptiesTheQueue)
{
    // The device is still offline, so all three events wait in the queue.
    for (int i = 0; i < 3; ++i)
        Client->Send(QStringLiteral("KestrovaPDF.A"), std::make_shared<CampaignEventData>(), QStringLiteral("u-1"), {});
    EXPECT_EQ(Client->QueuedCount(), 3u);
    Rig.Gate->SetConsent(false);
    // The queue is emptied within the SetConsent call; the clock does not have to run for it.
    EXPECT_EQ(Client->QueuedCount(), 0u);
    // Each dropped event leaves its own record in the outbox, three here.
    EXPECT_EQ(Rig.Outbox().count("dropped: consent withdrawn"), 3);
    Device->SetHasInternetConnection(true);
    EXPECT_EQ(Rig.Collector.Connections(), 0);
}

} // namespace amplitude_client_test
