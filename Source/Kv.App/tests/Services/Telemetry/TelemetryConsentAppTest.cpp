// The running application over a temporary data root, every reporting
// address at the local collector and the device online as the machine's
// own network says: without consent nothing connects and the outbox holds each
// report; with it the collector gets the analytics, campaign and start-up
// reports, and a start killed half-way is reported by the next one.
#include "KvTesting/FirstStart.h"
#include "KvTesting/Artifacts.h"
#include "KvTesting/TelemetryCollector.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkInterface>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>

#include <gtest/gtest.h>

#include <functional>

namespace telemetry_consent_app_test {

namespace {

using Kestrova::Testing::TelemetryCollector;

// One page, enough for the viewer to open.
const QByteArray SmallPdf = "%PDF-1.4\n"
                            "1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
                            "2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj\n"
                            "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >> endobj\n"
                            "trailer << /Root 1 0 R >>\n"
                            "%%EOF\n";

// Wraps a value with its type name, the shape every entry in the settings file below takes:
// Setting("bool", true) gives {"type":"bool","value":true}.
QJsonObject Setting(const char* type, const QJsonValue& value)
{
    return QJsonObject{{QStringLiteral("type"), QString::fromLatin1(type)}, {QStringLiteral("value"), value}};
}

// Polls the condition about every 2 ms and pumps this thread's events between checks, so objects
// living on this thread keep working while the test waits. The limit is in milliseconds. The
// condition runs many times, so it must be free of side effects.
bool WaitUntil(const std::function<bool()>& done, int milliseconds = 20000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        // The condition gets one last check after the deadline, so a result that arrived between
        // the previous check and the timer reading still counts.
        if (timer.elapsed() > milliseconds)
            return done();
        QCoreApplication::processEvents();
        QThread::msleep(2);
    }
    return true;
}

// A file that cannot be opened reads as empty. The waits below rely on this, because they poll
// files the application may not have created yet.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool HasANetwork()
{
    for (const QNetworkInterface& face : QNetworkInterface::allInterfaces()) {
        const auto flags = face.flags();
        if (face.isValid() && flags.testFlag(QNetworkInterface::IsUp) && flags.testFlag(QNetworkInterface::IsRunning)
            && !flags.testFlag(QNetworkInterface::IsLoopBack))
            return true;
    }
    return false;
}

class TelemetryConsentAppTest : public ::testing::Test
{
protected:
    // A data root whose local settings send every report to the collector.
    void Prepare(bool consent)
    {
        ASSERT_TRUE(Root.isValid());
        // One address serves all six settings, so the tests tell the reports apart by request
        // target and body rather than by server.
        const QString address = Collector.Address();
        QJsonObject settings;
        for (const char* key : {"RemoteLogAddress", "CrashReportingAddress", "MetricsAddress", "CampaignEventsAddress",
                                "CampaignProfilesAddress", "AnalyticsAddress"})
            settings.insert(QStringLiteral("KestrovaPDF") + QLatin1String(key), Setting("string", address));
        settings.insert(QStringLiteral("KestrovaPDFAnalyticsTrackingId"), Setting("string", QStringLiteral("UA-000000-1")));
        // Consent is the only setting that differs between the two tests. The question is marked
        // as already asked in both.
        settings.insert(QStringLiteral("KestrovaPDFTelemetryConsent"), Setting("bool", consent));
        settings.insert(QStringLiteral("KestrovaPDFHasAskedTelemetryConsent"), Setting("bool", true));
        // Opening a file for writing does not create its parent folders, so the path has to exist
        // first.
        ASSERT_TRUE(QDir().mkpath(LocalFolder()));
        QFile file(QDir(LocalFolder()).filePath(QStringLiteral("settings.json")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(settings).toJson());
        // Closing flushes the settings to disk before any process is started that should read
        // them.
        file.close();

        // This is the same folder that Start passes as XDG_CONFIG_HOME. The two have to stay equal
        // for the started process to see what is prepared here.
        ASSERT_TRUE(Kestrova::Testing::PassFirstStartOfProcess(Root.filePath(QStringLiteral("config"))));

        // The campaign reports wait for a connection, which the application
        // sees as an interface up and running that is not the loopback; a
        // machine without one cannot show them.
        if (!HasANetwork())
            GTEST_SKIP() << "the machine has no network interface up";

        // The file object closes when Prepare returns, so the page is fully on disk before Start
        // hands its path to the application.
        QFile pdf(Root.filePath(QStringLiteral("Small.pdf")));
        ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
        pdf.write(SmallPdf);
    }

    // This folder lies under the "data" folder that Start sets as XDG_DATA_HOME, and the outbox
    // below lies under "state", set as XDG_STATE_HOME. Changing a folder name in one place without
    // the other makes the tests watch files the application never writes.
    QString LocalFolder() const { return Root.filePath(QStringLiteral("data/Kestrova/Kestrova")); }
    QString TracePath() const { return QDir(LocalFolder()).filePath(QStringLiteral("StartupCache.dat")); }
    QString OutboxPath() const { return Root.filePath(QStringLiteral("state/Kestrova/Kestrova/telemetry/outbox.jsonl")); }

    // Launches the application on the small PDF with its home and XDG folders inside Root. Two
    // starts in one test therefore share their data, which lets the second find what the first
    // left behind. The launch is asynchronous, so callers follow it with waitForStarted.
    void Start(QProcess& app) const
    {
        auto environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("QT_QUICK_CONTROLS_STYLE"), QStringLiteral("Basic"));
        // A fresh UUID gives every start its own instance name, even when two starts use the same
        // data root.
        environment.insert(QStringLiteral("KESTROVA_INSTANCE_NAME"),
                           QStringLiteral("kv-telemetry-consent-%1").arg(QUuid::createUuid().toString(QUuid::Id128)));
        environment.insert(QStringLiteral("HOME"), Root.filePath(QStringLiteral("home")));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), Root.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), Root.filePath(QStringLiteral("data")));
        environment.insert(QStringLiteral("XDG_STATE_HOME"), Root.filePath(QStringLiteral("state")));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), Root.filePath(QStringLiteral("cache")));
        app.setProcessEnvironment(environment);
        app.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        app.setStandardOutputFile(QProcess::nullDevice());
        app.start(QStringLiteral(KV_APP_PATH), {Root.filePath(QStringLiteral("Small.pdf"))});
    }

    // Asks the process to close and gives it 30 seconds, unlike the kill used below, which leaves
    // it no chance to finish. A crash or a non-zero exit code fails the test.
    static void Quit(QProcess& app)
    {
        app.terminate();
        ASSERT_TRUE(app.waitForFinished(30000));
        EXPECT_EQ(app.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(app.exitCode(), 0);
    }

    // Searches the bodies of every request received since the fixture was made, so in the test
    // with two starts a match may come from either process.
    bool CollectorHas(const QByteArray& text) const
    {
        for (const auto& request : Collector.Requests())
            if (request.Body.contains(text))
                return true;
        return false;
    }

    // The requests as one JSON line each, for a person to read.
    void KeepCollector(const QString& name) const
    {
        const QString path = Root.filePath(name);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        for (const auto& request : Collector.Requests()) {
            const QJsonObject line{{QStringLiteral("method"), QString::fromLatin1(request.Method)},
                                   {QStringLiteral("target"), QString::fromLatin1(request.Target)},
                                   {QStringLiteral("body"), QString::fromUtf8(request.Body)}};
            // The compact form contains no line breaks, which keeps one request to one line.
            file.write(QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n');
        }
        // The file is closed first so that the copy taken next holds every line.
        file.close();
        EXPECT_TRUE(Kestrova::Testing::KeepArtifact(path, QStringLiteral(KV_TEST_ARTIFACTS), name));
    }

    TelemetryCollector Collector;
    // The folder is deleted with the fixture, so anything worth reading after the run has to be
    // copied out as an artifact before the test ends.
    QTemporaryDir Root;
};

TEST_F(TelemetryConsentAppTest, WithoutConsentNothingConnectsAndTheOutboxHoldsEachReport)
{
    Prepare(false);
    QProcess app;
    Start(app);
    ASSERT_TRUE(app.waitForStarted(20000));
    // The session's start is the last deferred task.
    ASSERT_TRUE(WaitUntil([&] { return ReadAll(OutboxPath()).contains("KestrovaPDF.UserTracked"); }, 60000))
        << ReadAll(OutboxPath()).constData();
    ASSERT_TRUE(WaitUntil([&] { return ReadAll(OutboxPath()).contains("App Startup Completed"); }));
    Quit(app);

    // Checked after the process has exited, so a connection made during shutdown would be counted
    // too.
    EXPECT_EQ(Collector.Connections(), 0);
    QStringList heldChannels;
    // The text ends in a line break, so the split can yield an empty last piece, which is skipped.
    for (const QByteArray& line : ReadAll(OutboxPath()).split('\n')) {
        if (line.isEmpty())
            continue;
        const QJsonObject entry = QJsonDocument::fromJson(line).object();
        EXPECT_EQ(entry.value(QStringLiteral("disposition")).toString(), QStringLiteral("held: consent off")) << line.constData();
        heldChannels << entry.value(QStringLiteral("channel")).toString();
    }
    // Each of these channels needs at least one held line. Other channels may appear as well,
    // provided their lines carry the same disposition.
    for (const char* channel : {"analytics", "campaign-events", "events"})
        EXPECT_TRUE(heldChannels.contains(QLatin1String(channel))) << channel;
    const QByteArray outbox = ReadAll(OutboxPath());
    EXPECT_TRUE(outbox.contains("AppLaunchDuration"));
    // A start that ran to its end leaves no trace file.
    EXPECT_FALSE(QFileInfo::exists(TracePath()));
    EXPECT_TRUE(Kestrova::Testing::KeepArtifact(OutboxPath(), QStringLiteral(KV_TEST_ARTIFACTS),
                                                QStringLiteral("telemetry-consent-off-outbox.jsonl")));
}

TEST_F(TelemetryConsentAppTest, WithConsentTheCollectorGetsEachReportAndAKilledStartIsReportedNextTime)
{
    Prepare(true);
    {
        // Killed once start-up has recorded its activation.
        QProcess killed;
        Start(killed);
        ASSERT_TRUE(killed.waitForStarted(20000));
        // The line ending is part of the text waited for, so the kill comes only after that record
        // has been written whole.
        ASSERT_TRUE(WaitUntil([&] { return ReadAll(TracePath()).contains("cNotRunning\r\n"); }, 60000));
        killed.kill();
        ASSERT_TRUE(killed.waitForFinished(20000));
    }
    // The trace of an interrupted start begins with an "a" record, holds the "c" record and has no
    // line starting with "z". A "z" line would mean start-up got to its end, and the rest of the
    // test would have nothing to report.
    const QByteArray left = ReadAll(TracePath());
    ASSERT_TRUE(left.startsWith("a")) << left.constData();
    ASSERT_TRUE(left.contains("\r\ncNotRunning\r\n")) << left.constData();
    ASSERT_FALSE(left.contains("\r\nz")) << "the start completed before the kill";

    // The second start uses the same data root and so meets the trace of the killed one.
    QProcess app;
    Start(app);
    ASSERT_TRUE(app.waitForStarted(20000));
    ASSERT_TRUE(WaitUntil([&] { return CollectorHas("KestrovaPDF.UserTracked"); }, 60000));
    ASSERT_TRUE(WaitUntil([&] { return CollectorHas("App Startup Completed"); }));
    ASSERT_TRUE(WaitUntil([&] { return CollectorHas("Previous Startup Failed"); }));
    Quit(app);
    // This wait follows the exit, because the launch duration may reach the collector as late as
    // shutdown.
    ASSERT_TRUE(WaitUntil([&] { return CollectorHas("utv=AppLaunchDuration"); }));

    bool batch = false;
    bool startup = false;
    bool previous = false;
    bool metrics = false;
    // The four findings may come from different requests, but the texts in one condition must
    // occur together in a single request.
    for (const auto& request : Collector.Requests()) {
        if (request.Target == "/batch" && request.Body.contains("utv=AppLaunchDuration"))
            batch = true;
        if (request.Body.contains("App Startup Completed") && request.Body.contains("Events01")
            && request.Body.contains("Summary"))
            startup = true;
        // The killed start's records, as it left them.
        if (request.Body.contains("Previous Startup Failed") && request.Body.contains("cNotRunning"))
            previous = true;
        if (request.Target.contains("metrics"))
            metrics = true;
    }
    EXPECT_TRUE(batch);
    EXPECT_TRUE(startup);
    EXPECT_TRUE(previous);
    EXPECT_TRUE(metrics);
    // The completed second start has removed the trace, so the failure would not be reported again
    // from it.
    EXPECT_FALSE(QFileInfo::exists(TracePath()));
    KeepCollector(QStringLiteral("telemetry-consent-on-collector.jsonl"));
}

} // namespace

} // namespace telemetry_consent_app_test
