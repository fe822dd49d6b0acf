/*
 * Sends reports through four telemetry channels to a local collector and checks that consent and
 * an address are both needed before anything connects. RunChannel builds the service for one
 * channel on a given transport, pushes a single report through it and returns what the outbox line
 * and the request should show. The transport asks the gate for consent and records the outcome in
 * the outbox, which the tests compare with what the collector received. A second test withdraws
 * consent while reports are still queued. The outbox lines of every case are gathered and written
 * out once the suite ends.
 */
#include "Kv.App/Services/CrashReporting/CrashReportingClient.h"
#include "Kv.App/Services/Logging/StructuredLoggingService.h"
#include "Kv.App/Services/Metrics/MetricsReporterPlatform.h"
#include "Kv.DataModel/Services/Telemetry/TelemetryTransport.h"
#include "Kv.Shared.Types/Async/BlockingWait.h"
#include "Kv.Shared.Types/Async/VirtualTimeSource.h"

#include "KvTesting/TelemetryCollector.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace telemetry_consent_gate_test {

using namespace Kestrova;
using namespace Kestrova::Services;
using namespace Kestrova::Services::Telemetry;
using Kestrova::Testing::TelemetryCollector;
using Shared::Diagnostics::Logging::SeverityLevel;
using Shared::Types::Async::VirtualTimeSource;

// Every channel is given this same value as its key, so one search can show that it reaches the
// request header and stays out of the outbox.
const QString kConsentKey = QStringLiteral("K3yK3yK3yK3yK3yK3yK3");

// Parses one object per non-empty line. A missing file gives an empty list, while a line that is
// not valid JSON gives an empty object and still counts, so the size checks notice it.
QList<QJsonObject> OutboxLines(const QString& path)
{
    QList<QJsonObject> lines;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        for (const QByteArray& line : file.readAll().split('\n'))
            if (!line.isEmpty())
                lines << QJsonDocument::fromJson(line).object();
    return lines;
}

// Every outbox of the suite, in the order the cases ran, for a person to read.
QByteArray& AllOutboxLines()
{
    // GoogleTest makes a new fixture object for each test, so the collected text lives in a
    // function static that outlasts them.
    static QByteArray lines;
    return lines;
}

class TelemetryConsentGateTest : public ::testing::Test
{
protected:
    // Runs once, after the last test of the suite, and replaces the artifact of an earlier run.
    static void TearDownTestSuite()
    {
        QDir().mkpath(QStringLiteral(KV_TEST_ARTIFACTS));
        QFile artifact(QStringLiteral(KV_TEST_ARTIFACTS "/telemetry-outbox.jsonl"));
        if (artifact.open(QIODevice::WriteOnly | QIODevice::Truncate))
            artifact.write(AllOutboxLines());
    }

    // Has to be called while the temporary folder still exists, since the outbox is deleted with
    // it.
    void Keep(const QString& outbox)
    {
        QFile file(outbox);
        if (file.open(QIODevice::ReadOnly))
            AllOutboxLines() += file.readAll();
    }
};

// Failure traces print these as numbers, from 0 for RemoteLog to 3 for Metrics.
enum class Channel
{
    RemoteLog,
    Events,
    Crashes,
    Metrics,
};

// What a caller should find for a channel: its name in the outbox, the lower-case header that
// carries the key, and the request path with its leading slash.
struct ChannelRun
{
    QString channelName;
    QByteArray keyHeader;
    QString path;
};

// Sends exactly one report and returns only after the flush or the wait for the transport has
// ended, so the outbox can be read straight away.
ChannelRun RunChannel(Channel channel, const std::shared_ptr<TelemetryTransport>& transport, const QString& crashFolder)
{
    // Nothing in this function advances the virtual clock, so a report leaves because of the
    // explicit flush and not because a timer ran out.
    const auto time = std::make_shared<VirtualTimeSource>();
    const auto key = [] { return kConsentKey; };
    switch (channel) {
    case Channel::RemoteLog: {
        Logging::StructuredLoggingService sink({QStringLiteral("user"), QStringLiteral("1.0"), QStringLiteral("Linux"),
                                                QStringLiteral("Production"), QStringLiteral("STORE")},
                                               transport, key, time, {});
        sink.Write(SeverityLevel::Error, QStringLiteral("Unable to save"), nullptr, QStringLiteral("a/Viewer.cpp"),
                   QStringLiteral("Save"), 12);
        sink.FlushFor(std::chrono::seconds(20));
        return {QStringLiteral("log"), "x-api-key", QStringLiteral("/events")};
    }
    case Channel::Events: {
        auto client = CrashReporting::CrashReportingClient::Create(transport, key, time);
        client->TrackEvent(QStringLiteral("Open failed"), {{QStringLiteral("severity"), QStringLiteral("Error")}});
        client->FlushFor(std::chrono::seconds(20));
        return {QStringLiteral("events"), "x-app-secret", QStringLiteral("/events")};
    }
    case Channel::Crashes: {
        auto client = CrashReporting::CrashReportingClient::Create(transport, key, time);
        // Crash records come from files in the folder rather than from the client's queue, so this
        // case waits for the transport to become idle instead of flushing the client. It shares
        // the key header with the events channel and differs in its path.
        client->SubmitCrashReports(crashFolder);
        transport->WaitForIdle(std::chrono::seconds(20));
        return {QStringLiteral("crashes"), "x-app-secret", QStringLiteral("/crashes")};
    }
    case Channel::Metrics: {
        Metrics::MetricsReporterPlatform reporter(QStringLiteral("1.0"),
                                                  Metrics::MetricsReporterPlatform::TransportReporter(transport, key));
        reporter.OnAppCrash();
        try {
            Shared::Types::Async::BlockingWait(reporter.Flush());
        } catch (...) {
            // A held report fails the flush.
        }
        return {QStringLiteral("metrics"), "x-instrumentation-key", QStringLiteral("/metrics")};
    }
    }
    // Reached only by a value outside the enumeration, as every case above returns.
    return {};
}

// Covers 4 channels by 2 consent states by 2 address states, 16 runs in all. Only the 4 runs with
// both consent and an address may reach the collector.
TEST_F(TelemetryConsentGateTest, NothingLeavesWithoutConsentAndAnAddress)
{
    for (const Channel channel : {Channel::RemoteLog, Channel::Events, Channel::Crashes, Channel::Metrics}) {
        for (const bool consent : {false, true}) {
            for (const bool address : {false, true}) {
                SCOPED_TRACE(testing::Message() << "channel " << static_cast<int>(channel) << " consent " << consent
                                                << " address " << address);
                QTemporaryDir folder;
                TelemetryCollector collector;
                QDir(folder.path()).mkpath(QStringLiteral("crashes"));
                // The crash record is written for every channel, though only the Crashes run
                // submits the folder.
                QFile report(folder.filePath(QStringLiteral("crashes/report-20260301-091405000-77.json")));
                ASSERT_TRUE(report.open(QIODevice::WriteOnly));
                report.write(R"({"signal":11,"frames":[{"function":"Crash"}]})");
                report.close();

                const auto gate = std::make_shared<TelemetryGate>(consent);
                const auto outbox = std::make_shared<TelemetryOutbox>(folder.filePath(QStringLiteral("telemetry")));
                const QString base = address ? collector.Address() : QString();
                // The transport and the service using it are local to this call, so the test has
                // given up its references to them before it reads the outbox.
                const ChannelRun run = [&] {
                    const auto transport = std::make_shared<TelemetryTransport>(gate, outbox, [base](TelemetryChannel) { return base; });
                    return RunChannel(channel, transport, folder.filePath(QStringLiteral("crashes")));
                }();

                const auto lines = OutboxLines(outbox->CurrentPath());
                Keep(outbox->CurrentPath());
                // One report must leave exactly one line, whether held or sent. The assertion also
                // guards the indexing below.
                ASSERT_EQ(lines.size(), 1);
                EXPECT_EQ(lines[0]["channel"].toString(), run.channelName);
                EXPECT_EQ(lines[0]["method"].toString(), QStringLiteral("POST"));
                EXPECT_FALSE(QJsonDocument(lines[0]).toJson().contains(kConsentKey.toUtf8())) << "the key stays out";
                if (!consent || !address) {
                    EXPECT_EQ(collector.Connections(), 0);
                    EXPECT_EQ(collector.BytesReceived(), 0);
                    // Consent takes precedence: with neither consent nor an address the line reads
                    // "held: consent off", and "held: no address" appears only when consent is
                    // given.
                    EXPECT_EQ(lines[0]["disposition"].toString(),
                              consent ? QStringLiteral("held: no address") : QStringLiteral("held: consent off"));
                    if (channel == Channel::Crashes) {
                        EXPECT_TRUE(QFile::exists(report.fileName())) << "the record stays on the machine";
                    }
                    continue;
                }
                ASSERT_TRUE(collector.WaitForRequests(1));
                const auto requests = collector.Requests();
                ASSERT_EQ(requests.size(), 1u);
                EXPECT_EQ(requests[0].Method, "POST");
                EXPECT_EQ(requests[0].Target, run.path.toUtf8());
                EXPECT_EQ(requests[0].Headers.at(run.keyHeader), kConsentKey.toUtf8());
                EXPECT_FALSE(QJsonDocument::fromJson(requests[0].Body).isNull()) << "a complete JSON body";
                // The body is as long as the header announced, so nothing was cut off on the way.
                EXPECT_EQ(requests[0].Body.size(), requests[0].Headers.at("content-length").toLongLong());
                EXPECT_EQ(lines[0]["disposition"].toString(), QStringLiteral("sent"));
                EXPECT_EQ(lines[0]["status"].toInt(), 200);
                // The base address ends in a slash, so the path drops its own: "/events" becomes
                // "events" before the two are joined.
                EXPECT_EQ(lines[0]["address"].toString(), base + run.path.mid(1));
                if (channel == Channel::Crashes) {
                    EXPECT_FALSE(QFile::exists(report.fileName())) << "delivered once, then set aside";
                }
            }
        }
    }
}

// Fills two queues with five reports each, withdraws consent, and expects both queues to empty at
// once without a connection.
TEST_F(TelemetryConsentGateTest, ConsentWithdrawnDropsWhatIsQueued)
{
    QTemporaryDir folder;
    TelemetryCollector collector;
    const auto gate = std::make_shared<TelemetryGate>(true);
    const auto outbox = std::make_shared<TelemetryOutbox>(folder.path());
    const QString base = collector.Address();
    const auto transport = std::make_shared<TelemetryTransport>(gate, outbox, [base](TelemetryChannel) { return base; });
    const auto time = std::make_shared<VirtualTimeSource>();
    Logging::StructuredLoggingService sink({}, transport, [] { return kConsentKey; }, time, {});
    auto client = CrashReporting::CrashReportingClient::Create(transport, [] { return kConsentKey; }, time);
    for (int i = 0; i < 5; ++i) {
        sink.Write(SeverityLevel::Critical, QStringLiteral("Fatal %1").arg(i), nullptr, QString(), QString(), i);
        client->TrackEvent(QStringLiteral("Event %1").arg(i), {});
    }
    // The clock has not moved and nothing was flushed, so all five are still waiting in each
    // queue.
    EXPECT_EQ(sink.QueuedCount(), 5u);
    EXPECT_EQ(client->QueuedCount(), 5u);

    bool stored = true;
    // A separate gate, not connected to the transport, used only to show that SetConsent passes
    // the new value to its callback.
    TelemetryGate remembered(true, [&](bool on) { stored = on; });
    remembered.SetConsent(false);
    EXPECT_FALSE(stored) << "a change is kept";

    gate->SetConsent(false);
    EXPECT_EQ(sink.QueuedCount(), 0u);
    EXPECT_EQ(client->QueuedCount(), 0u);
    // Moving the clock a minute on gives any delayed flush its chance to run, so the count of zero
    // connections also covers late sends.
    time->Advance(std::chrono::minutes(1));
    transport->WaitForIdle(std::chrono::seconds(20));
    EXPECT_EQ(collector.Connections(), 0);

    const auto lines = OutboxLines(outbox->CurrentPath());
    Keep(outbox->CurrentPath());
    // Each queue is dropped as one line whose body holds its five reports: 2 lines for 10 reports.
    ASSERT_EQ(lines.size(), 2);
    for (const auto& line : lines) {
        EXPECT_EQ(line["disposition"].toString(), QStringLiteral("dropped: consent withdrawn"));
        EXPECT_EQ(line["body"].toArray().size(), 5);
    }
}

} // namespace telemetry_consent_gate_test
