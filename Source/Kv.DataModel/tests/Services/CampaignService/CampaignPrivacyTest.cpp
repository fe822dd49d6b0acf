/*
 * Sends a long run of campaign calls through the controller, the service and the reporting
 * transport to a local collector, then searches what arrived for the user's details. Road builds
 * that chain over a filled-in profile, and RunEveryOperation drives it. With consent on, the
 * queues must be drained before the search, because a request still waiting would go unchecked.
 * With consent off, the collector must see no connection and the outbox must show the requests as
 * held.
 */
#include "Kv.DataModel/Controllers/CampaignController.h"
#include "Kv.DataModel/Services/CampaignService/CreateCampaignService.h"

#include "Kv.DataModel/AppData/App/AppModelApp.h"
#include "Kv.DataModel/AppData/App/AppModelFeatureFlags.h"
#include "Kv.DataModel/AppData/App/Configuration/AppConfiguration.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/Services/IPackageService.h"

#include "Services/CampaignService/CampaignFakes.h"

#include "KvTesting/Artifacts.h"
#include "KvTesting/SharedTaskWait.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>

#include <limits>
#include <thread>
#include <set>

#include <gtest/gtest.h>

namespace campaign_privacy_test {

using namespace Kestrova;
using namespace Kestrova::Services;
using namespace Kestrova::Testing::Campaign;
using AppData::Settings::AppSettings;
namespace Keys = AppData::Settings::Keys;

// The later search is case-sensitive, and neither name matches inside the lower-case address, so a
// hit points to the field it came from.
const QString kEmail = QStringLiteral("katherine.johnson@orbit.example");
const QString kFirst = QStringLiteral("Katherine");
const QString kLast = QStringLiteral("Johnsonova");
const QString kCompany = QStringLiteral("Langley Flight Research");
// Ends the share link's URL in RunEveryOperation and is searched for afterwards, so both must use
// this one constant.
const QString kLinkId = QStringLiteral("f3a9c2e17b");

class Package final : public IPackageService
{
public:
    QString ProcessorArchitecture() const override { return QStringLiteral("x64"); }
    QString AppId() const override { return QStringLiteral("app"); }
    QVersionNumber AppVersion() const override { return QVersionNumber(1, 0); }
    bool IsAppBetaRelease() const override { return false; }
    QString RuntimeEnvironmentName() const override { return QStringLiteral("test"); }
    QStringList GettingStartedFileNames() const override { return {}; }
    int LatestReadmeVersion() const override { return 1; }
};

// The whole road: controller, aggregator, both clients, the transport.
struct Road
{
    explicit Road(bool consent)
        : Rig(consent)
    {
        // Both settings files live in the temporary directory, so a run neither reads nor changes
        // real settings.
        Settings = std::make_shared<AppSettings>(Dir.filePath(QStringLiteral("l.json")), Dir.filePath(QStringLiteral("r.json")));
        // Each personal field needs a value: an empty profile would let the search for it pass
        // without proving anything.
        Settings->Set(Keys::UserEmail, kEmail);
        Settings->Set(Keys::UserFirstName, kFirst);
        Settings->Set(Keys::UserLastName, kLast);
        Settings->Set(Keys::UserCompany, kCompany);
        Settings->Set(Keys::UserIndustry, QStringLiteral("Other"));
        Settings->Set(Keys::UserIndustryOther, QStringLiteral("Aerospace"));
        Settings->Set(Keys::UserIsSubscribedChanged, true);
        Settings->Set(Keys::TimesLaunched, 1u);
        // Differs from the id that AliasUser is given later, so the alias changes from one id to
        // another.
        Settings->Set(Keys::CampaignSubscriptionId, QStringLiteral("campaign-user-1"));
        auto app = std::make_shared<AppData::AppModelApp>(std::make_shared<AppData::Configuration::AppConfiguration>(), Settings,
                                                          std::make_shared<AppData::AppModelFeatureFlags>(Settings));
        Device = std::make_shared<SwitchableConnection>(true);
        Service = CampaignService::CreateCampaignService(Device, std::make_shared<Package>(), Rig.Transport,
                                                         QStringLiteral("0123456789abcdef0123456789abcdef"),
                                                         QStringLiteral("dG9rZW4="), QStringLiteral("anon-1"));
        Campaign = std::make_shared<Controllers::CampaignController>(app, Settings, Service, Device);
    }

    // Operations that return a task are waited for one by one. The others give nothing to wait on,
    // so the caller has to flush before it judges what was sent.
    void RunEveryOperation()
    {
        using namespace Enumerations;
        Kestrova::Testing::WaitFor(Campaign->TrackUserSession(CampaignSessionEventLocation::Start));
        Kestrova::Testing::WaitFor(Campaign->TrackUserSession(CampaignSessionEventLocation::Suspend));
        Campaign->AliasUser(QStringLiteral("campaign-user-2"));
        Kestrova::Testing::WaitFor(Campaign->TrackFormSubmit());
        Kestrova::Testing::WaitFor(Campaign->IdentifyUser());
        Campaign->TrackSaveEvent(CampaignSaveEvent::SaveAsAdvanced, CampaignSaveOptions{true, true});
        Campaign->TrackCreateDocumentEvent(CampaignLocation::BlankDocument);
        Campaign->TrackEventMakeAppDefaultEvent(QStringLiteral("Accepted"), QStringLiteral(".pdf"));
        // This document id is one of the texts that must not reach the collector.
        Campaign->TrackPageAnnotationCountEvent(QStringLiteral("doc-secret-id"), 3);
        for (int i = 0; i < 5; ++i) {
            Campaign->TrackPageInsert();
            Campaign->TrackPageDelete();
            Campaign->TrackPageRearrange();
            Campaign->TrackViewMarkupHistory();
            Campaign->TrackDocumentSearch();
            Campaign->TrackBookmarkAdd();
            Campaign->TrackHyperlinkClick();
            Campaign->TrackUseTextHighlighter();
            Campaign->TrackUseFreehandHighlighter();
            Campaign->TrackUseNote();
        }
        Campaign->TrackDefaultPenUsed();
        Campaign->TrackEraserUsed();
        Campaign->TrackPartialEraserUsed();
        Campaign->TrackHasCustomizedTool();
        Campaign->TrackHasAddedToolToToolbar();
        // The event itself must arrive while the id at the end of its link must not; the test
        // checks both.
        Campaign->TrackShareLinkCopiedEvent(Cloud::Enumerations::UserRole::Owner,
                                            QUrl(QStringLiteral("https://share.example.test/s/doc/") + kLinkId));
        Campaign->TrackBannerClick(BannerClickType::LearnMore);
        Campaign->TrackDashboardViewedEvent();
        Campaign->TrackCanvasViewedEvent();
        Campaign->TrackSampledDocumentViewedEvent();
        Campaign->TrackLocalDocumentViewedEvent();
        Campaign->TrackAbTest(QStringLiteral("Toolbar"), {{QStringLiteral("Variant"), QStringLiteral("B")}});
        Campaign->TrackCloudToolRequest(Shared::Canvas::Tools::Model::KvPdfToolType::TextInsert);
        Campaign->TrackInstalledEvent(QStringLiteral("store-campaign"));
        Campaign->TrackChromeRevealStrategyChanged(ChromeRevealStrategy::Compact);
        Campaign->TrackLoginPromptLaunched();
    }

    // Members are destroyed from the last to the first, so the controller and the service go
    // before the rig and its collector, and the directory goes last.
    QTemporaryDir Dir;
    CollectorRig Rig;
    std::shared_ptr<AppSettings> Settings;
    std::shared_ptr<SwitchableConnection> Device;
    std::shared_ptr<ICampaignService> Service;
    std::shared_ptr<Controllers::CampaignController> Campaign;
};

// With consent on, the profile's address travels once in each identify
// request, in its own part, and nowhere else; nothing names the user.
TEST(CampaignPrivacyTest, NoByteTheCollectorReceivedNamesTheUser)
{
    // Declared before the road, so virtual time is in place when the service is built and is put
    // back only after the road is gone.
    VirtualClock clock;
    Road road(true);
    road.RunEveryOperation();
    // Both clients drain: the event client paces its uploads a second
    // apart, so a flush may end by its bound before the queues are empty.
    bool drained = false;
    // No real count equals this value, so the first round can never pass as drained, not even with
    // zero requests. At least two rounds with the same count are needed.
    std::size_t seen = std::numeric_limits<std::size_t>::max();
    for (int round = 0; round < 200 && !drained; ++round) {
        auto flushing = road.Campaign->Flush();
        // Moves virtual time on until the flush completes, by its bound or because its work is
        // done.
        ASSERT_TRUE(clock.RunUntil([&] { return flushing.IsCompleted(); }));
        // The requests themselves take real time.
        road.Rig.Transport->WaitForIdle(std::chrono::seconds(5));
        // A short real pause gives other threads a chance to act on a finished request before the
        // count is taken.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        const std::size_t now = road.Rig.Collector.Requests().size();
        // Three signs are needed together: no new request since the last round, no timer waiting
        // and an idle transport. A pending timer alone can mean that a paced upload is still to
        // come.
        drained = now == seen && clock.Time->PendingCount() == 0
                  && road.Rig.Transport->WaitForIdle(std::chrono::milliseconds(0));
        seen = now;
    }
    ASSERT_TRUE(drained) << seen << " pending " << clock.Time->PendingCount() << road.Rig.Outbox().left(3000).toStdString();
    ASSERT_TRUE(road.Rig.Transport->WaitForIdle(std::chrono::seconds(10)));
    const auto requests = road.Rig.Collector.Requests();

    // Holds each request with its whole body for the kept artifact. It is not searched, unlike the
    // text gathered in everything, which leaves the email part out.
    QByteArray lines;
    QByteArray everything;
    int identified = 0;
    for (const auto& request : requests) {
        QJsonObject line;
        line[QStringLiteral("method")] = QString::fromLatin1(request.Method);
        line[QStringLiteral("target")] = QString::fromLatin1(request.Target);
        line[QStringLiteral("body")] = QString::fromUtf8(request.Body);
        lines += QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n';
        everything += request.Target + '\n';
        // The raw body is not added for this target, since it carries the address. Its parts are
        // added one by one without the email part, so the address in any other part would still be
        // found.
        if (request.Target == "/api/v2/users/track") {
            ++identified;
            // PartOf gives "<absent>" for a missing part, so a request without the address fails
            // here too.
            EXPECT_EQ(CollectorRig::PartOf(request, "email"), kEmail.toUtf8());
            for (const auto& part : request.Parts)
                if (part.Name != "email")
                    everything += part.Name + '\n' + part.Body + '\n';
        } else {
            everything += request.Body + '\n';
        }
        // Headers are searched for both kinds of request.
        for (const auto& [name, value] : request.Headers)
            everything += name + ": " + value + '\n';
    }
    // Without an identify request the check of the email part would never have run.
    EXPECT_GT(identified, 0);
    const QString artifacts = QStringLiteral(KV_TEST_ARTIFACTS);
    QDir().mkpath(artifacts);
    QFile part(road.Dir.filePath(QStringLiteral("campaign-collector.jsonl")));
    ASSERT_TRUE(part.open(QIODevice::WriteOnly));
    part.write(lines);
    // Closed before KeepArtifact gets the path, so that the buffered lines are in the file by
    // then.
    part.close();
    ASSERT_TRUE(Kestrova::Testing::KeepArtifact(part.fileName(), artifacts, QStringLiteral("campaign-collector.jsonl")));

    // The targets both services were told about.
    std::set<QByteArray> targets;
    for (const auto& request : requests)
        targets.insert(request.Target);
    // A target missing here would mean that its kind of request never went out, and the search
    // below would say nothing about it.
    for (const char* target : {"/2/httpapi", "/identify", "/api/v2/events/track", "/api/v2/users/track",
                               "/api/v2/users/tags/edit", "/api/v2/users/reidentify"})
        EXPECT_TRUE(targets.count(target)) << target;
    // Shows that the share event arrived, so a missing link id means it was withheld and not that
    // the event was lost.
    EXPECT_TRUE(everything.contains("KestrovaPDF.SharelinkCopied-Sender"));
    // The email part was left out of this text, so the domain found here comes from another
    // member.
    EXPECT_TRUE(everything.contains("orbit.example")) << "the domain still travels";

    // The part before the @ is searched for on its own as well, which catches an address that was
    // split from its domain.
    for (const QString& secret : {kEmail, QStringLiteral("katherine.johnson"), kFirst, kLast, kCompany, kLinkId,
                                  QStringLiteral("doc-secret-id")})
        EXPECT_FALSE(everything.contains(secret.toUtf8())) << secret.toStdString();
    EXPECT_FALSE(road.Rig.Outbox().contains(kEmail.toUtf8())) << "the local record of requests writes it ***";
}

TEST(CampaignPrivacyTest, WithConsentOffTheCollectorSeesNoConnection)
{
    VirtualClock clock;
    Road road(false);
    road.RunEveryOperation();
    // No clock run is needed: with nothing to send, the flush has to be complete on return.
    auto flushing = road.Campaign->Flush();
    EXPECT_TRUE(flushing.IsCompleted());
    // The transport must be idle before connections are counted, or a late request could be
    // missed.
    EXPECT_TRUE(road.Rig.Transport->WaitForIdle(std::chrono::seconds(5)));
    EXPECT_EQ(road.Rig.Collector.Connections(), 0);
    const QByteArray outbox = road.Rig.Outbox();
    // The held entries show that requests did reach the transport, so zero connections is not just
    // the result of an idle run.
    EXPECT_TRUE(outbox.contains("held: consent off"));
    EXPECT_FALSE(outbox.contains("\"sent\""));
    EXPECT_FALSE(outbox.contains(kEmail.toUtf8()));
}

} // namespace campaign_privacy_test
