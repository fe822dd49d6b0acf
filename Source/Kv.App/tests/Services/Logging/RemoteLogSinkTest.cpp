/*
 * Runs the remote log sink against a local collector and a virtual clock, to pin down what is
 * posted, when, and what happens when a post fails. Events written to the sink wait in its queue
 * until a full batch of 1000 or the 10 second period sends them through the transport, and the
 * tests read the collector's requests back as JSON. Time moves only when a test advances it, while
 * the posts run in real time. A test therefore has to let the transport go idle before it moves
 * the clock, or the sink may not yet know how the last post ended.
 */
#include "Kv.App/Services/Logging/StructuredLoggingService.h"
#include "Kv.DataModel/Services/Telemetry/TelemetryTransport.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Types/Async/VirtualTimeSource.h"

#include "KvTesting/TelemetryCollector.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace remote_log_sink_test {

using namespace Kestrova;
using namespace Kestrova::Services;
using namespace Kestrova::Services::Logging;
using namespace Kestrova::Services::Telemetry;
using Kestrova::Testing::TelemetryCollector;
using Shared::Diagnostics::Logging::LogProperties;
using Shared::Diagnostics::Logging::SeverityLevel;
using Shared::Types::Async::VirtualTimeSource;
using namespace std::chrono_literals;

const QString kRemoteKey = QStringLiteral("AbCdEfGhIjKlMnOpQrSt");

// A sink posting to the collector with consent given.
struct Bench
{
    // The members are built in this order and destroyed in reverse: the transport's lambda copies
    // the collector's address, and the sink takes the transport and the clock. Moving Collector
    // below Transport would read the address of an object not yet built.
    TelemetryCollector Collector;
    QTemporaryDir Folder;
    std::shared_ptr<VirtualTimeSource> Time = std::make_shared<VirtualTimeSource>();
    std::shared_ptr<TelemetryTransport> Transport = std::make_shared<TelemetryTransport>(
        std::make_shared<TelemetryGate>(true), std::make_shared<TelemetryOutbox>(Folder.path()),
        [address = Collector.Address()](TelemetryChannel) { return address; });
    // The five texts come back in the events as UserId, Version, OSVersion, Environment and
    // Release, in that order.
    StructuredLoggingService Sink{{QStringLiteral("anon"), QStringLiteral("2.1.0.0"), QStringLiteral("Debian 12"),
                                   QStringLiteral("Production"), QStringLiteral("WEB")},
                                  Transport, [] { return kRemoteKey; }, Time, {}};

    // The number in the message is the event's place in the run, so a test can tell which event
    // ended up where in a batch.
    void Errors(int count)
    {
        for (int i = 0; i < count; ++i)
            Sink.Write(SeverityLevel::Error, QStringLiteral("Error %1").arg(i), nullptr, QStringLiteral("/a/b/Host.cpp"),
                       QStringLiteral("Run"), i);
    }
    // The transport's answer came back before time moves on.
    void Advance(std::chrono::seconds by)
    {
        // A failed ASSERT here leaves only Advance, not the calling test; the clock then stays
        // where it was.
        ASSERT_TRUE(Transport->WaitForIdle(20s));
        Time->Advance(by);
    }
    QJsonArray Batch(std::size_t index) const
    {
        // The at() throws when the request has not arrived, so wait for it first. A body that is
        // not a JSON array reads as an empty one.
        return QJsonDocument::fromJson(Collector.Requests().at(index).Body).array();
    }
};

TEST(RemoteLogSinkTest, OnlyErrorAndFatalGoWithAllTheirProperties)
{
    Bench bench;
    const LogProperties properties{{"DocumentId", "17"}};
    for (const auto level : {SeverityLevel::Verbose, SeverityLevel::Information, SeverityLevel::Warning,
                             SeverityLevel::Error, SeverityLevel::Critical})
        bench.Sink.Write(level, Shared::Diagnostics::Logging::SeverityLevelName(level), &properties,
                         QStringLiteral("C:\\src\\App\\Viewer"), QStringLiteral("Open"), 118);
    // Set after the first writes but before anything is posted. The first event must still have an
    // empty Context and the last must have this entry, which shows that the context is taken at
    // the write and not at the post.
    bench.Sink.SetContext(QStringLiteral("CloudUserId"), QStringLiteral("u-1"));
    bench.Sink.Write(std::make_exception_ptr(Shared::Diagnostics::InvalidOperationException(QStringLiteral("broken"))),
                     false, QString(), nullptr, QString(), QStringLiteral("Save"), 9);
    // Lowering the level after the writes must not bring back the three refused ones: the batch
    // below still holds Error, Critical and the exception.
    bench.Sink.SetMinimumLevel(SeverityLevel::Verbose);
    EXPECT_EQ(bench.Sink.MinimumLevel(), SeverityLevel::Verbose);
    bench.Advance(10s);
    ASSERT_TRUE(bench.Collector.WaitForRequests(1));
    const QJsonArray events = bench.Batch(0);
    ASSERT_EQ(events.size(), 3);
    EXPECT_EQ(events[0].toObject()["level"].toString(), QStringLiteral("ERR"));
    EXPECT_EQ(events[1].toObject()["level"].toString(), QStringLiteral("FTL"));
    EXPECT_EQ(events[2].toObject()["level"].toString(), QStringLiteral("FTL"));
    const QJsonObject first = events[0].toObject()["properties"].toObject();
    EXPECT_EQ(first["UserId"].toString(), QStringLiteral("anon"));
    EXPECT_EQ(first["Version"].toString(), QStringLiteral("2.1.0.0"));
    EXPECT_EQ(first["OSVersion"].toString(), QStringLiteral("Debian 12"));
    EXPECT_EQ(first["Environment"].toString(), QStringLiteral("Production"));
    EXPECT_EQ(first["Release"].toString(), QStringLiteral("WEB"));
    // Just the last part of the backslash path is expected, whatever the separator of the platform
    // the test runs on.
    EXPECT_EQ(first["FileName"].toString(), QStringLiteral("Viewer"));
    EXPECT_EQ(first["LineNumber"].toInt(), 118);
    EXPECT_EQ(first["Properties"].toObject()["DocumentId"].toString(), QStringLiteral("17"));
    EXPECT_TRUE(first["Context"].toObject().isEmpty());
    const QJsonObject last = events[2].toObject();
    EXPECT_EQ(last["properties"].toObject()["Context"].toObject()["CloudUserId"].toString(), QStringLiteral("u-1"));
    EXPECT_EQ(last["message"].toString(),
              QStringLiteral("Exception occurred - Kestrova::Shared::Diagnostics::InvalidOperationException"));
    EXPECT_TRUE(last["exception"].toString().contains(QStringLiteral("broken")));
    EXPECT_FALSE(last["properties"].toObject()["IsHandled"].toBool());
}

TEST(RemoteLogSinkTest, AFullBatchGoesAtOnceAndTheRestWithThePeriod)
{
    Bench bench;
    // The first 1000 events fill a batch and go without the clock moving; the other 500 wait for
    // the period, which 9 s does not reach and one more second does.
    bench.Errors(1500);
    ASSERT_TRUE(bench.Collector.WaitForRequests(1));
    bench.Advance(9s);
    EXPECT_EQ(bench.Collector.Requests().size(), 1u);
    bench.Advance(1s);
    ASSERT_TRUE(bench.Collector.WaitForRequests(2));
    // A request seen by the collector may still be unanswered. Waiting for idle comes before the
    // queue is expected to be empty.
    ASSERT_TRUE(bench.Transport->WaitForIdle(20s));
    const auto requests = bench.Collector.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(bench.Batch(0).size(), 1000);
    EXPECT_EQ(bench.Batch(1).size(), 500);
    // The second batch starts at event 1000, so its index 499 is event 1499, the last one written.
    EXPECT_EQ(bench.Batch(1)[499].toObject()["message"].toString(), QStringLiteral("Error 1499"));
    for (const auto& request : requests) {
        EXPECT_EQ(request.Target, "/events");
        EXPECT_EQ(request.Headers.at("x-api-key"), kRemoteKey.toUtf8());
        EXPECT_EQ(request.Headers.at("content-type"), "application/json");
    }
    EXPECT_EQ(bench.Sink.QueuedCount(), 0u);
}

TEST(RemoteLogSinkTest, AFailedPostKeepsItsBatchAndBacksOff)
{
    Bench bench;
    bench.Collector.Script({{503}, {503}, {200}});
    bench.Errors(3);
    bench.Advance(10s);
    ASSERT_TRUE(bench.Collector.WaitForRequests(1));
    // Moving by zero still waits for the answer first and then gives the clock a turn, so the sink
    // has dealt with the failure when the delay is read.
    bench.Advance(0s);
    EXPECT_EQ(bench.Sink.CurrentDelay(), 10s);
    bench.Advance(10s);
    ASSERT_TRUE(bench.Collector.WaitForRequests(2));
    bench.Advance(0s);
    EXPECT_EQ(bench.Sink.CurrentDelay(), 20s) << "doubling";
    // The second failure came at 20 s with a delay of 20 s, so nothing may go at 30 s and the
    // third post is due at 40 s.
    bench.Advance(10s);
    EXPECT_EQ(bench.Collector.Requests().size(), 2u) << "still waiting";
    bench.Advance(10s);
    ASSERT_TRUE(bench.Collector.WaitForRequests(3));
    bench.Advance(0s);
    EXPECT_EQ(bench.Sink.CurrentDelay(), 10s) << "back to the period after a success";
    const auto requests = bench.Collector.Requests();
    EXPECT_EQ(requests[0].Body, requests[2].Body) << "the same batch, kept";
    EXPECT_EQ(bench.Batch(2).size(), 3);
}

TEST(RemoteLogSinkTest, ASilentAddressKeepsTheQueueBounded)
{
    Bench bench;
    // The collector takes the request, but the post stays in flight for the rest of the test.
    bench.Collector.SetDefault({200, {}, 0ms, true});
    bench.Errors(1000);
    ASSERT_TRUE(bench.Collector.WaitForRequests(1));
    bench.Errors(2500);
    // 3500 events were written in all, yet the count stops at 1000.
    EXPECT_EQ(bench.Sink.QueuedCount(), 1000u);
    // The clock is moved directly, since Bench::Advance would wait for a transport that does not
    // go idle here.
    bench.Time->Advance(10min);
    EXPECT_EQ(bench.Sink.QueuedCount(), 1000u) << "one post in flight, never more";
    EXPECT_EQ(bench.Collector.Requests().size(), 1u);
}

TEST(RemoteLogSinkTest, BackOffStopsAtTenMinutes)
{
    Bench bench;
    bench.Collector.SetDefault({500});
    bench.Errors(1);
    std::chrono::seconds delay = 10s;
    // The first failure keeps 10 s and later ones double it: 20, 40, 80, 160, 320. The seventh
    // would give 640 and is held at 600, and the eighth and ninth show that it stays there.
    for (int attempt = 1; attempt <= 9; ++attempt) {
        bench.Advance(delay);
        ASSERT_TRUE(bench.Collector.WaitForRequests(static_cast<std::size_t>(attempt)));
        bench.Advance(0s);
        delay = bench.Sink.CurrentDelay();
    }
    EXPECT_EQ(delay, 600s);
}

} // namespace remote_log_sink_test
