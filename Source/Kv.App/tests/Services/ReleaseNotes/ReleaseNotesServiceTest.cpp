/*
 * Drives the release notes service and its two start-up tasks through a real WebService against a
 * local HTTP server, with only the device, the sign-in and the cloud model faked. A test queues
 * the server's answer, makes the call, waits for it on the test's thread, and then reads the
 * result and the requests the server recorded. The start-up fixture adds settings in a temporary
 * folder and an application model, where the tasks leave their results.
 */
#include "Services/Web/WebServiceFakes.h"

#include "KvTesting/LocalHttpServer.h"

#include "Kv.App/Services/ReleaseNotes/ReleaseNotesService.h"

#include "Kv.DataModel/AppData/App/AppModelFeatureFlags.h"
#include "Kv.DataModel/AppData/App/Configuration/AppConfiguration.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/FormatException.h"
#include "Kv.Shared.Diagnostics/UIThreadRegistry.h"
#include "KvTesting/WaitFor.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace Kestrova::Services::ReleaseNotes {
namespace release_notes_service_test {

namespace {

using AppData::ReleaseDto;
using Kestrova::Testing::LocalHttpServer;
using Kestrova::Testing::WaitFor;
namespace Keys = AppData::Settings::Keys;

// Noon at an offset of 3600 seconds is 11:00:00 UTC. The dates in the cases below are chosen
// around that instant.
const QDateTime Seen(QDate(2026, 3, 1), QTime(12, 0), Qt::OffsetFromUTC, 3600);

// Builds the JSON answer by joining text without escaping, so the arguments must not hold quotes
// or backslashes. With a null error the field is left out altogether, which differs from an empty
// or blank one.
QByteArray Release(const char* releasedAt, const char* url = "https://notes.example/r/1", const char* error = nullptr)
{
    QByteArray body = R"({"releasedAt":")" + QByteArray(releasedAt) + R"(","url":")" + url + '"';
    if (error)
        body += R"(,"error":")" + QByteArray(error) + '"';
    return body + '}';
}

// Wraps a shared task in the QCoro task that WaitFor is given. The task is taken by value, so the
// coroutine's frame keeps it alive until it has finished.
QCoro::Task<void> AsTask(Shared::Types::Async::SharedTask<void> task) { co_await task; }

// Runs a start-up task to its end; the task outlives its run.
void RunToEnd(AppLaunch::IDeferredStartupTask& task) { WaitFor(AsTask(task.Run())); }

class ReleaseNotesServiceTest : public ::testing::Test
{
protected:
    // The test's thread is the UI thread, where the service's calls come back.
    ReleaseNotesServiceTest() { Shared::Diagnostics::UIThreadRegistry::Register(); }
    // Undoes the registration made in the constructor, so the next test can register its own
    // thread. This body runs before the members are destroyed.
    ~ReleaseNotesServiceTest() override { Shared::Diagnostics::UIThreadRegistry::Unregister(); }

    std::optional<ReleaseDto> Ask(const QByteArray& body, const QString& tag = QStringLiteral("pdf-uwp"))
    {
        // The answer is queued before the request starts, so the server has it ready when the
        // request arrives. One call of Ask queues one answer.
        Server.Enqueue(200, "OK", body);
        return WaitFor(Service.GetReleaseAfterDate(tag, Seen));
    }

    LocalHttpServer Server;
    std::shared_ptr<Cloud::Services::Testing::OnlineDevice> Device =
        std::make_shared<Cloud::Services::Testing::OnlineDevice>();
    // Members are built in the order they are declared: Device has to come before Web, and both
    // Server and Web before Service, because each initializer uses the earlier ones.
    std::shared_ptr<Cloud::Services::WebService> Web = std::make_shared<Cloud::Services::WebService>(
        Device, std::make_shared<Cloud::Services::Testing::FakeAuthentication>(),
        std::make_shared<Cloud::Services::Testing::CloudModel>(), std::make_shared<AppData::User::AppCloudState>(Device));
    ReleaseNotesService Service{Web, Server.Url(QStringLiteral("/tenant/"))};
};

TEST_F(ReleaseNotesServiceTest, AsksForTheTagEscaped)
{
    // The tag holds characters with a meaning in a query. Unescaped, "&" would start a second
    // parameter, "#" would cut the rest off as a fragment and "+" could be read as a space.
    Ask(Release("2026-03-02T00:00:00Z"), QStringLiteral("a&b=c+d#e f"));

    ASSERT_EQ(Server.Requests.size(), 1u);
    EXPECT_EQ(Server.Requests[0].Method, "GET");
    EXPECT_EQ(Server.Requests[0].Target, "/tenant/api/v1.1/release/latest.json?tag=a%26b%3Dc%2Bd%23e%20f");
    // The request carries no authorization header, although Web was given an authentication
    // service.
    EXPECT_EQ(Server.Requests[0].Headers.count("authorization"), 0u);
}

TEST_F(ReleaseNotesServiceTest, ReturnsOnlyAReleaseFromTheDateOn)
{
    // The limit is 11:00:00 UTC and belongs to the range: 11:00:01Z is found, 12:00 at +01:00 is
    // the same instant and is found, 10:59:59Z is not. An error text means no release, even with
    // an empty address, but one of only spaces counts as no error. A "null" or empty body is a
    // plain "nothing", not a format failure.
    const struct
    {
        const char* name;
        QByteArray body;
        bool found;
    } cases[] = {
        {"later", Release("2026-03-01T11:00:01Z"), true},
        {"exactly the date", Release("2026-03-01T12:00:00+01:00"), true},
        {"earlier", Release("2026-03-01T10:59:59Z"), false},
        {"an error", Release("2026-04-01T00:00:00Z", "", "not found"), false},
        {"an error of spaces", Release("2026-04-01T00:00:00Z", "https://notes.example/r/2", "   "), true},
        {"no answer", "null", false},
        {"an empty body", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<ReleaseDto> release = Ask(c.body);
        EXPECT_EQ(release.has_value(), c.found);
        if (release) {
            EXPECT_TRUE(release->Url.startsWith(u"https://notes.example/r/"));
            // QDateTime compares instants, so times with different offsets can be compared
            // directly.
            EXPECT_GE(release->ReleasedAt, Seen);
        }
    }
}

TEST_F(ReleaseNotesServiceTest, RefusesAnswersOfTheWrongShape)
{
    // Each body breaks one rule: the answer must be a JSON object, the date a readable text that
    // is present, the address a web address, and the error a text. The address with 3000 letters
    // is 3022 characters long and is refused for its length alone, since its scheme and date are
    // good.
    const QByteArray cases[] = {
        "[1,2]",
        "{not json",
        R"({"releasedAt":20260301,"url":"https://notes.example/"})",
        R"({"url":"https://notes.example/"})",
        R"({"releasedAt":"yesterday","url":"https://notes.example/"})",
        Release("2026-04-01T00:00:00Z", "javascript:alert(1)"),
        Release("2026-04-01T00:00:00Z", "file:///etc/passwd"),
        Release("2026-04-01T00:00:00Z", ("https://notes.example/" + QByteArray(3000, 'a')).constData()),
        R"({"releasedAt":"2026-04-01T00:00:00Z","url":"https://notes.example/","error":{"code":1}})",
    };
    for (const QByteArray& body : cases) {
        // Only the first 60 characters name the case, because one body is over 3000 long.
        SCOPED_TRACE(body.left(60).constData());
        EXPECT_THROW(Ask(body), Shared::Diagnostics::FormatException);
    }
}

TEST_F(ReleaseNotesServiceTest, FailuresOfTheRequestPropagate)
{
    // Four answers are queued for a single call, so up to four requests would meet the same 404.
    for (int i = 0; i < 4; ++i)
        Server.Enqueue(404, "Not Found");

    // The failure reaches the caller as the web service's own exception and is not turned into a
    // count of 0.
    EXPECT_THROW(WaitFor(Service.GetReleasesAfterDate(QStringLiteral("pdf-uwp"), Seen)),
                 Cloud::Services::WebServiceException);
}

TEST_F(ReleaseNotesServiceTest, WithoutAServiceAddressNothingIsAsked)
{
    // An empty address, one without a scheme and one with a scheme other than the web's all count
    // as not configured. The result is then 0 without a request, although Web itself works and the
    // device is online.
    for (const QString& address : {QString(), QStringLiteral("not a url"), QStringLiteral("ftp://notes.example/")}) {
        SCOPED_TRACE(address.toStdString());
        ReleaseNotesService unconfigured(Web, QUrl(address));
        EXPECT_EQ(WaitFor(unconfigured.GetReleasesAfterDate(QStringLiteral("pdf-uwp"), Seen)), 0);
    }
    EXPECT_TRUE(Server.Requests.empty());
    // A missing address is accepted, but a missing web service is refused in the constructor.
    EXPECT_THROW(ReleaseNotesService(nullptr, Server.Url()), Shared::Diagnostics::ArgumentNullException);
}

// Adds what the start-up tasks work on: settings, the application model over them, and a shared
// service. The order of the members matters, since the settings files lie in _root, Model uses
// Settings, and Notes uses both Web and Settings.
class ReleaseNotesStartupTest : public ReleaseNotesServiceTest
{
protected:
    QTemporaryDir _root;
    std::shared_ptr<AppData::Settings::AppSettings> Settings = std::make_shared<AppData::Settings::AppSettings>(
        _root.filePath(QStringLiteral("local.json")), _root.filePath(QStringLiteral("roaming.json")));
    std::shared_ptr<AppData::AppModelApp> Model = std::make_shared<AppData::AppModelApp>(
        std::make_shared<AppData::Configuration::AppConfiguration>(), Settings,
        std::make_shared<AppData::AppModelFeatureFlags>(Settings));
    // Reads the address as the settings stand when the fixture is built. A test that sets another
    // address has to make Notes anew afterwards, or the tasks would go on using the earlier one.
    std::shared_ptr<ReleaseNotesService> Notes =
        std::make_shared<ReleaseNotesService>(Web, ReleaseNotesService::ServiceAddressFrom(*Settings));
};

TEST_F(ReleaseNotesStartupTest, CountsTheNotesSinceTheyWereLastSeen)
{
    Settings->Set(ReleaseNotesServiceAddress, Server.Url(QStringLiteral("/tenant")).toString());
    // The count starts from this date: the one answer, dated 5 March, lies after 1 March and gives
    // 1.
    Settings->SetLatestSeenReleaseNoteDate(Seen);
    Notes = std::make_shared<ReleaseNotesService>(Web, ReleaseNotesService::ServiceAddressFrom(*Settings));
    Server.Enqueue(200, "OK", Release("2026-03-05T00:00:00Z"));

    GetLatestWhatsNew task(Model, Device, Notes);
    RunToEnd(task);

    EXPECT_EQ(Model->NumberOfAvailableReleaseNotes(), 1);
    // The count is kept in the settings as well as shown by the model.
    EXPECT_EQ(Settings->Get(Keys::NumberOfAvailableReleaseNotes), 1);
    ASSERT_EQ(Server.Requests.size(), 1u);
    // The address was given as "/tenant" here and as "/tenant/" in the base fixture, and both lead
    // to the same path.
    EXPECT_EQ(Server.Requests[0].Target, "/tenant/api/v1.1/release/latest.json?tag=pdf-uwp");
}

TEST_F(ReleaseNotesStartupTest, TheTermsDatedAtTheirApprovalSetTheTermsAddress)
{
    Settings->Set(ReleaseNotesServiceAddress, Server.Url(QStringLiteral("/tenant")).toString());
    Settings->Set(Keys::LatestApprovedTermsAndConditionsDate, Seen);
    Notes = std::make_shared<ReleaseNotesService>(Web, ReleaseNotesService::ServiceAddressFrom(*Settings));
    // 11:00 UTC is exactly the approval date at +01:00, so this also covers the limit itself:
    // terms dated at the approval still set the address.
    Server.Enqueue(200, "OK", Release("2026-03-01T11:00:00Z", "https://notes.example/terms"));

    GetLatestTermsAndConditions task(Model, Device, Notes);
    RunToEnd(task);

    EXPECT_EQ(Model->TermsAndConditionsUrl(), u"https://notes.example/terms");
    ASSERT_EQ(Server.Requests.size(), 1u);
    EXPECT_EQ(Server.Requests[0].Target, "/tenant/api/v1.1/release/latest.json?tag=terms-of-use-update");
}

TEST_F(ReleaseNotesStartupTest, OfflineNothingIsAsked)
{
    Settings->Set(ReleaseNotesServiceAddress, Server.Url().toString());
    Notes = std::make_shared<ReleaseNotesService>(Web, ReleaseNotesService::ServiceAddressFrom(*Settings));
    Device->Online = false;
    // A count left by an earlier run. It has to be still 3 at the end, so being offline must not
    // reset it to 0.
    Settings->Set(Keys::NumberOfAvailableReleaseNotes, 3);

    GetLatestWhatsNew whatsNew(Model, Device, Notes);
    // Both tasks are given the same offline device. No answer is queued, and the empty request
    // list shows that neither task reached the server.
    GetLatestTermsAndConditions terms(Model, Device, Notes);
    RunToEnd(whatsNew);
    RunToEnd(terms);

    EXPECT_EQ(Settings->Get(Keys::NumberOfAvailableReleaseNotes), 3);
    EXPECT_TRUE(Model->TermsAndConditionsUrl().isEmpty());
    EXPECT_TRUE(Server.Requests.empty());
}

} // namespace

} // namespace release_notes_service_test
} // namespace Kestrova::Services::ReleaseNotes
