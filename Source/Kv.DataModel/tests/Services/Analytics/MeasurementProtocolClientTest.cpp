// Analytics hits as the collector receives them: batched per dispatch
// period, 20 a request, dimensions on every hit, sessions by timeout, and
// nothing at all without consent.
#include "Kv.DataModel/Services/Analytics/GoogleAnalyticsService.h"

#include "Kv.DataModel/Services/Telemetry/TelemetryTransport.h"
#include "Kv.Shared.Types/Async/TimeSource.h"
#include "Kv.Shared.Types/Async/VirtualTimeSource.h"
#include "KvTesting/TelemetryCollector.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <mutex>

namespace Kestrova::Services {

// Gives the tests a view of the service's queue. The count is taken under the service's own mutex,
// so it cannot fall in the middle of a change made under that lock.
struct GoogleAnalyticsServiceTestAccess
{
    // Hits queued and not yet sent.
    static std::size_t HeldCount(const GoogleAnalyticsService& service)
    {
        std::lock_guard lock(service._mutex);
        return service._hits.size();
    }
};

} // namespace Kestrova::Services

namespace measurement_protocol_client_test {

using namespace Kestrova;
using namespace std::chrono_literals;
using Services::GoogleAnalyticsService;
using Shared::Diagnostics::Logging::SeverityLevel;
using Shared::Types::Async::TimeSource;
using Shared::Types::Async::VirtualTimeSource;

// Runs a real service and transport against a local collector, with a temporary directory for the
// outbox and virtual time for the dispatch period. Collector and Dir are declared before the
// objects that use them and so are destroyed after them.
class MeasurementProtocolClientTest : public ::testing::Test
{
protected:
    // Builds the whole chain anew: gate, transport, then service. SetUp calls it with consent on;
    // a test that needs consent off calls it again, which replaces all three while the collector,
    // directory and clock stay the same.
    void Make(bool consent)
    {
        Gate = std::make_shared<Services::Telemetry::TelemetryGate>(consent);
        const QString address = Collector.Address();
        Transport = std::make_shared<Services::Telemetry::TelemetryTransport>(
            Gate, std::make_shared<Services::Telemetry::TelemetryOutbox>(Dir.path()),
            [address](Services::Telemetry::TelemetryChannel channel) {
                return channel == Services::Telemetry::TelemetryChannel::Analytics ? address : QString();
            });
        GoogleAnalyticsService::Settings settings;
        settings.TrackingId = QStringLiteral("UA-000000-1");
        settings.AppName = QStringLiteral("app");
        settings.Version = QStringLiteral("6.48.2");
        settings.AnonymousUserId = QStringLiteral("anon-7");
        Service = std::make_shared<GoogleAnalyticsService>(Transport, settings);
    }
    void SetUp() override
    {
        // Virtual time is installed before the service is made, so time it reads from its
        // construction on is virtual.
        _previous = TimeSource::SetCurrent(Time);
        Make(true);
    }
    void TearDown() override
    {
        // The service goes before the transport it was given, and both go before the earlier time
        // source is put back.
        Service.reset();
        Transport.reset();
        TimeSource::SetCurrent(_previous);
    }

    // Every hit of every request, in arrival order, as its fields.
    std::vector<QUrlQuery> Hits() const
    {
        std::vector<QUrlQuery> hits;
        // A request body holds one hit a line, each written like a URL query, so every line is
        // parsed by itself.
        for (const auto& request : Collector.Requests())
            for (const QByteArray& line : request.Body.split('\n'))
                hits.emplace_back(QString::fromUtf8(line));
        return hits;
    }
    QByteArray Outbox() const
    {
        QFile file(Dir.filePath(QStringLiteral("outbox.jsonl")));
        // An outbox that cannot be opened reads as empty, so the checks on its content then fail
        // with an empty text.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    Testing::TelemetryCollector Collector;
    QTemporaryDir Dir;
    std::shared_ptr<VirtualTimeSource> Time = std::make_shared<VirtualTimeSource>();
    std::shared_ptr<Services::Telemetry::TelemetryGate> Gate;
    std::shared_ptr<Services::Telemetry::TelemetryTransport> Transport;
    std::shared_ptr<GoogleAnalyticsService> Service;

private:
    std::shared_ptr<Shared::Types::Async::ITimeSource> _previous;
};

TEST_F(MeasurementProtocolClientTest, HitsOfOnePeriodGoInOnePostTwentyARequestWithTheDimensionsOnEach)
{
    Service->SetDimension(1, QStringLiteral("Maker Model"));
    Service->StartSession();
    for (int i = 0; i < 45; ++i)
        Service->TrackEvent(QStringLiteral("App"), QStringLiteral("Action %1").arg(i), QString());
    // The dispatch period is five seconds: after four nothing has connected, and the fifth sends
    // what has been queued.
    Time->Advance(4s);
    EXPECT_EQ(Collector.Connections(), 0);
    Time->Advance(1s);
    // 45 hits at 20 a request make three requests of 20, 20 and 5.
    ASSERT_TRUE(Collector.WaitForRequests(3));
    ASSERT_TRUE(Transport->WaitForIdle(20s));
    const auto requests = Collector.Requests();
    ASSERT_EQ(requests.size(), 3u);
    std::vector<int> sizes;
    for (const auto& request : requests) {
        EXPECT_EQ(request.Method, "POST");
        EXPECT_EQ(request.Target, "/batch");
        EXPECT_EQ(request.Headers.at("content-type"), "application/x-www-form-urlencoded");
        sizes.push_back(static_cast<int>(request.Body.split('\n').size()));
    }
    // Sorted so that the check does not depend on which request arrives first.
    std::sort(sizes.begin(), sizes.end());
    EXPECT_EQ(sizes, (std::vector<int>{5, 20, 20}));
    const auto hits = Hits();
    ASSERT_EQ(hits.size(), 45u);
    int starts = 0;
    for (const auto& hit : hits) {
        EXPECT_EQ(hit.queryItemValue(QStringLiteral("v")), QStringLiteral("1"));
        EXPECT_EQ(hit.queryItemValue(QStringLiteral("tid")), QStringLiteral("UA-000000-1"));
        EXPECT_EQ(hit.queryItemValue(QStringLiteral("cid")), QStringLiteral("anon-7"));
        EXPECT_EQ(hit.queryItemValue(QStringLiteral("t")), QStringLiteral("event"));
        // Full decoding turns percent-encoded characters back into plain text, so the value can be
        // compared as it was set.
        EXPECT_EQ(hit.queryItemValue(QStringLiteral("cd1"), QUrl::FullyDecoded), QStringLiteral("Maker Model"));
        // The test sets dimension 1 and nothing else; the service itself fills dimension 17 with
        // the anonymous user id.
        EXPECT_EQ(hit.queryItemValue(QStringLiteral("cd17")), QStringLiteral("anon-7"));
        starts += hit.queryItemValue(QStringLiteral("sc")) == QStringLiteral("start") ? 1 : 0;
    }
    // StartSession marks a single hit, so the other 44 must go without the session field.
    EXPECT_EQ(starts, 1);
}

TEST_F(MeasurementProtocolClientTest, AHitAfterFiveQuietMinutesStartsANewSession)
{
    Service->StartSession();
    Service->TrackScreen(QStringLiteral("Dashboard"));
    // Four minutes stay below the session timeout, so the event continues the session. The step
    // also passes the dispatch period, which sends the screen hit in a request of its own.
    Time->Advance(4min);
    Service->TrackEvent(QStringLiteral("Document"), QStringLiteral("Open"), QStringLiteral("Desktop"));
    // The quiet time counts from the last hit, not from the start of the session, and exactly five
    // minutes are already enough for a new one.
    Time->Advance(5min);
    Service->TrackTiming(QStringLiteral("App"), QStringLiteral("AppLaunchDuration"), 812ms, QString());
    Time->Advance(5s);
    ASSERT_TRUE(Collector.WaitForRequests(3));
    ASSERT_TRUE(Transport->WaitForIdle(20s));
    const auto hits = Hits();
    ASSERT_EQ(hits.size(), 3u);
    // There is one hit of each type, so the type can serve as the key and arrival order does not
    // matter.
    std::map<QString, QUrlQuery> byType;
    for (const auto& hit : hits)
        byType[hit.queryItemValue(QStringLiteral("t"))] = hit;
    EXPECT_EQ(byType[QStringLiteral("screenview")].queryItemValue(QStringLiteral("sc")), QStringLiteral("start"));
    EXPECT_EQ(byType[QStringLiteral("screenview")].queryItemValue(QStringLiteral("cd")), QStringLiteral("Dashboard"));
    // The field must be absent here, not merely different from "start".
    EXPECT_FALSE(byType[QStringLiteral("event")].hasQueryItem(QStringLiteral("sc")));
    EXPECT_EQ(byType[QStringLiteral("event")].queryItemValue(QStringLiteral("el")), QStringLiteral("Desktop"));
    EXPECT_EQ(byType[QStringLiteral("timing")].queryItemValue(QStringLiteral("sc")), QStringLiteral("start"));
    EXPECT_EQ(byType[QStringLiteral("timing")].queryItemValue(QStringLiteral("utt")), QStringLiteral("812"));
}

TEST_F(MeasurementProtocolClientTest, WithoutConsentNothingConnectsAndTheOutboxHoldsTheBatch)
{
    // Replaces the service from SetUp with one whose gate is closed.
    Make(false);
    Service->TrackEvent(QStringLiteral("App"), QStringLiteral("Resuming"), QString());
    Time->Advance(5s);
    // The flush is already complete when it returns, so no events have to be run for it.
    EXPECT_TRUE(Service->Flush().IsCompleted());
    ASSERT_TRUE(Transport->WaitForIdle(20s));
    EXPECT_EQ(Collector.Connections(), 0);
    const QByteArray outbox = Outbox();
    // The outbox keeps the channel, the reason for holding back and the hit itself, so a batch
    // that was not sent can still be inspected.
    EXPECT_TRUE(outbox.contains("\"channel\":\"analytics\"")) << outbox.constData();
    EXPECT_TRUE(outbox.contains("held: consent off")) << outbox.constData();
    EXPECT_TRUE(outbox.contains("ea=Resuming")) << outbox.constData();
}

TEST_F(MeasurementProtocolClientTest, FlushPostsAtOnceAndCompletesWhenAnswered)
{
    Service->TrackEvent(QStringLiteral("App"), QStringLiteral("Suspending"), QString());
    // The clock has not moved, so the request that follows comes from the flush and not from the
    // period's timer.
    auto flushing = Service->Flush();
    ASSERT_TRUE(Collector.WaitForRequests(1));
    ASSERT_TRUE(Transport->WaitForIdle(20s));
    // The flush's flow comes back to this thread, the UI thread, once it runs
    // its events.
    const QDeadlineTimer deadline(20s);
    // This deadline runs in real time, unlike the service's clock; it keeps the loop from spinning
    // forever if the flush never completes.
    while (!flushing.IsCompleted() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_TRUE(flushing.IsCompletedSuccessfully());
    EXPECT_EQ(Services::GoogleAnalyticsServiceTestAccess::HeldCount(*Service), 0u);
    // Nothing left for the period's timer.
    Time->Advance(10s);
    ASSERT_TRUE(Transport->WaitForIdle(20s));
    // Two more periods have passed without a second request, so the flushed hit was not sent
    // again.
    EXPECT_EQ(Collector.Requests().size(), 1u);
}

TEST_F(MeasurementProtocolClientTest, AtMostAThousandHitsAreHeld)
{
    // The clock stands still in this test, so no dispatch empties the queue and the limit alone
    // decides the count.
    Make(false);
    for (int i = 0; i < 1005; ++i)
        Service->TrackScreen(QStringLiteral("S"));
    EXPECT_EQ(Services::GoogleAnalyticsServiceTestAccess::HeldCount(*Service), GoogleAnalyticsService::MaximumHits);
}

TEST_F(MeasurementProtocolClientTest, AsALogSinkWarningsErrorsAndExceptionsBecomeExceptionHits)
{
    // Each case writes one log entry and names the fatal flag its hit should carry. Critical
    // entries and unhandled exceptions are fatal; warnings, errors and handled exceptions are not.
    const struct
    {
        const char* name;
        std::function<void()> write;
        const char* fatal; // null: no hit
    } cases[] = {
        {"information", [&] { Service->Write(SeverityLevel::Information, QStringLiteral("m"), nullptr, {}, {}, 0); }, nullptr},
        {"warning", [&] { Service->Write(SeverityLevel::Warning, QStringLiteral("m"), nullptr, {}, {}, 0); }, "0"},
        {"error", [&] { Service->Write(SeverityLevel::Error, QStringLiteral("m"), nullptr, {}, {}, 0); }, "0"},
        {"critical", [&] { Service->Write(SeverityLevel::Critical, QStringLiteral("m"), nullptr, {}, {}, 0); }, "1"},
        {"handled exception",
         [&] { Service->Write(std::make_exception_ptr(std::runtime_error("e")), true, QStringLiteral("o"), nullptr, {}, {}, 0); },
         "0"},
        {"unhandled exception",
         [&] { Service->Write(std::make_exception_ptr(std::runtime_error("e")), false, QStringLiteral("o"), nullptr, {}, {}, 0); },
         "1"},
    };
    Make(false);
    // Hits are queued even while consent is off, so the growth of the queue shows whether a write
    // produced one: none for information, one for each of the others.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t before = Services::GoogleAnalyticsServiceTestAccess::HeldCount(*Service);
        c.write();
        EXPECT_EQ(Services::GoogleAnalyticsServiceTestAccess::HeldCount(*Service), before + (c.fatal ? 1u : 0u));
    }
    // Consent is given before the period ends, so the hits written without it are still in the
    // queue and go out with the next dispatch.
    Gate->SetConsent(true);
    Time->Advance(5s);
    ASSERT_TRUE(Collector.WaitForRequests(1));
    ASSERT_TRUE(Transport->WaitForIdle(20s));
    QStringList fatal;
    for (const auto& hit : Hits()) {
        EXPECT_EQ(hit.queryItemValue(QStringLiteral("t")), QStringLiteral("exception"));
        fatal << hit.queryItemValue(QStringLiteral("exf"));
    }
    // The five hits fit into one request, which keeps them in the order written: warning, error,
    // critical, handled, unhandled.
    EXPECT_EQ(fatal, (QStringList{"0", "0", "1", "0", "1"}));
}

TEST(MeasurementProtocolDescriptionTest, ALongDescriptionIsCutTo150BytesOnACharacterBoundary)
{
    EXPECT_EQ(GoogleAnalyticsService::CutDescription(QStringLiteral("short")), QByteArray("short"));
    EXPECT_EQ(GoogleAnalyticsService::CutDescription(QString(400, QLatin1Char('x'))).size(), 150);
    // Two bytes a character: 75 whole ones fit, never half of the 76th.
    const QByteArray cut = GoogleAnalyticsService::CutDescription(QString(100, QChar(0x00E9)));
    EXPECT_EQ(cut.size(), 150);
    EXPECT_EQ(QString::fromUtf8(cut), QString(75, QChar(0x00E9)));
    const QByteArray odd = GoogleAnalyticsService::CutDescription(QLatin1Char('a') + QString(100, QChar(0x00E9)));
    // One byte for the letter and 74 characters of two bytes make 149; a 75th would need 151, so
    // the last byte stays unused.
    EXPECT_EQ(odd.size(), 149);
}

} // namespace measurement_protocol_client_test
