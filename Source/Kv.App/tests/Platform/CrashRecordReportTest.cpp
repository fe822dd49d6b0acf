/*
 * Crashes a helper process on purpose and follows its record from the raw text through the
 * symbolised JSON report to the upload. The first test reads the report's signal, modules and
 * frames, the second submits it with consent off and then on against a local collector, and the
 * last feeds in damaged records written by hand. CrashInto has to come first in the tests that
 * need a real crash, and its empty path means there is no report to go on with.
 */
#include "Kv.App/Platform/CrashReport.h"
#include "Kv.App/Services/CrashReporting/CrashReportingClient.h"
#include "Kv.DataModel/Services/Telemetry/TelemetryTransport.h"
#include "Kv.Shared.Types/Async/VirtualTimeSource.h"

#include "KvTesting/TelemetryCollector.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

namespace crash_record_report_test {

using namespace Kestrova;
using namespace Kestrova::Services::Telemetry;
using Kestrova::App::Platform::CrashReport;
using Kestrova::Testing::TelemetryCollector;

// Runs the helper into folder and returns the symbolised report's path.
QString CrashInto(const QString& folder)
{
    QProcess helper;
    helper.start(QStringLiteral(KV_CRASH_RECORD_HELPER), {folder});
    // EXPECT is used throughout because ASSERT cannot be used in a function that returns a value;
    // the callers assert on the path instead.
    EXPECT_TRUE(helper.waitForFinished(60000));
    // The helper returns 2 or 3 when it has no folder or cannot install the crash report, so a
    // normal exit means it never got to the fault.
    EXPECT_EQ(helper.exitStatus(), QProcess::CrashExit);
    // For a process ended by a signal, the exit code holds the signal's number.
    EXPECT_EQ(helper.exitCode(), SIGSEGV);
    // Collecting is what turns the record left behind into the JSON report looked for next.
    const QStringList found = CrashReport::CollectPreviousReports(folder);
    EXPECT_EQ(found.size(), 1);
    const QStringList json = QDir(folder).entryList({QStringLiteral("report-*.json")}, QDir::Files);
    EXPECT_EQ(json.size(), 1);
    return json.isEmpty() ? QString() : QDir(folder).filePath(json.first());
}

// A file that cannot be opened or parsed gives an empty object, so the failure shows up in the
// fields a test compares.
QJsonObject ReadJson(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
}

TEST(CrashRecordReportTest, TheNextStartNamesTheCrashingFunctionAndItsFile)
{
    QTemporaryDir folder;
    const QString path = CrashInto(folder.path());
    ASSERT_FALSE(path.isEmpty());
    const QJsonObject report = ReadJson(path);
    EXPECT_EQ(report["signal"].toInt(), SIGSEGV);
    // The helper writes through a null pointer, so the page is not mapped and the fault address is
    // 0x0.
    EXPECT_EQ(report["code"].toInt(), SEGV_MAPERR);
    EXPECT_GT(report["thread"].toInt(), 0);
    EXPECT_EQ(report["version"].toString(), QStringLiteral("9.8.7.6"));
    EXPECT_EQ(report["address"].toString(), QStringLiteral("0x0"));
#if defined(__x86_64__)
    // The instruction pointer has this name only on x86-64.
    EXPECT_TRUE(report["registers"].toObject().contains("rip"));
#endif
    EXPECT_FALSE(report["modules"].toArray().isEmpty());

    const QJsonArray frames = report["frames"].toArray();
    ASSERT_FALSE(frames.isEmpty());
    bool named = false;
    // The faulting function need not be the very first frame; one of the top six is enough.
    for (qsizetype index = 0; index < std::min<qsizetype>(frames.size(), 6); ++index) {
        const QJsonObject frame = frames[index].toObject();
        if (!frame["function"].toString().contains(QStringLiteral("CrashRecordHelperFault")))
            continue;
        // Set only by a matching frame, since the checks below it would otherwise pass by never
        // running.
        named = true;
        EXPECT_TRUE(frame["file"].toString().endsWith(QStringLiteral("CrashRecordHelper.cpp"))) << qPrintable(frame["file"].toString());
        EXPECT_GT(frame["line"].toInt(), 0);
        EXPECT_TRUE(frame["module"].toString().endsWith(QStringLiteral("kv_crash_record_helper")));
        EXPECT_FALSE(frame["buildId"].toString().isEmpty());
        EXPECT_TRUE(frame["offset"].toString().startsWith(QStringLiteral("0x")));
    }
    EXPECT_TRUE(named) << "the fault's function is among the top frames: "
                       << QJsonDocument(frames[0].toObject()).toJson(QJsonDocument::Compact).toStdString();
}

TEST(CrashRecordReportTest, ARecordStaysUntilConsentAndAnAddressLetItGo)
{
    QTemporaryDir folder;
    // The test does not create this folder, so the crashing helper has to.
    const QString crashes = folder.filePath(QStringLiteral("crashes"));
    const QString path = CrashInto(crashes);
    ASSERT_FALSE(path.isEmpty());

    TelemetryCollector collector;
    // Consent starts off while the address is there from the beginning, so consent alone holds the
    // report back.
    const auto gate = std::make_shared<TelemetryGate>(false);
    const auto outbox = std::make_shared<TelemetryOutbox>(folder.filePath(QStringLiteral("telemetry")));
    const QString address = collector.Address();
    // The same collector address is returned for whichever channel is asked for.
    const auto transport = std::make_shared<TelemetryTransport>(gate, outbox, [address](TelemetryChannel) { return address; });
    auto client = Services::CrashReporting::CrashReportingClient::Create(
        transport, [] { return QStringLiteral("0f8fad5b-d9cb-469f-a165-70867728950e"); },
        std::make_shared<Shared::Types::Async::VirtualTimeSource>());

    client->SubmitCrashReports(crashes);
    ASSERT_TRUE(transport->WaitForIdle(std::chrono::seconds(20)));
    // Without consent not even a connection is opened, and the report stays on disk for a later
    // submission.
    EXPECT_EQ(collector.Connections(), 0);
    EXPECT_TRUE(QFile::exists(path)) << "kept on the machine";
    QFile lines(outbox->CurrentPath());
    ASSERT_TRUE(lines.open(QIODevice::ReadOnly));
    const QByteArray held = lines.readAll();
    // The outbox notes the held report with its channel and the reason.
    EXPECT_TRUE(held.contains("\"disposition\":\"held: consent off\""));
    EXPECT_TRUE(held.contains("\"channel\":\"crashes\""));
    // The app secret must not be written to the outbox.
    EXPECT_FALSE(held.contains("0f8fad5b-d9cb-469f-a165-70867728950e"));

    gate->SetConsent(true);
    // The same folder is submitted again, and with consent on the kept report goes out.
    client->SubmitCrashReports(crashes);
    // Waiting for the request first makes sure that the idle transport afterwards is one that has
    // finished sending, not one that has yet to start.
    ASSERT_TRUE(collector.WaitForRequests(1));
    ASSERT_TRUE(transport->WaitForIdle(std::chrono::seconds(20)));
    // The report was delivered, so a further submission finds nothing to post and the count stays
    // at one.
    client->SubmitCrashReports(crashes);
    ASSERT_TRUE(transport->WaitForIdle(std::chrono::seconds(20)));
    const auto requests = collector.Requests();
    ASSERT_EQ(requests.size(), 1u) << "posted once";
    EXPECT_EQ(requests[0].Target, "/crashes");
    EXPECT_EQ(requests[0].Headers.at("x-app-secret"), "0f8fad5b-d9cb-469f-a165-70867728950e");
    EXPECT_EQ(QJsonDocument::fromJson(requests[0].Body).object()["signal"].toInt(), SIGSEGV);
    EXPECT_FALSE(QFile::exists(path));
}

TEST(CrashRecordReportTest, ADamagedRecordGivesNoReport)
{
    QTemporaryDir folder;
    const struct
    {
        // An empty file, one without sections, and one whose sections hold only unreadable lines.
        const char* text;
    } cases[] = {{""}, {"garbage\n"}, {"Frames:\n0xzz\nMaps:\nnot a map\nEnd\n"}};
    int index = 0;
    for (const auto& c : cases) {
        const QString path = folder.filePath(QStringLiteral("report-%1.txt").arg(index++));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.text);
        // Closed so that the text is on disk before the report is made from the path.
        file.close();
        EXPECT_TRUE(CrashReport::WriteSymbolisedReport(path).isEmpty()) << c.text;
    }
    const QString partial = folder.filePath(QStringLiteral("report-partial.txt"));
    QFile file(partial);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The unreadable frame zz is skipped and 0x10 kept, which leaves one frame. The module's path
    // contains a space and must not be cut at it.
    file.write("Signal: 11\nFrames:\n0x10\nzz\nMaps:\n00400000-00401000 r-xp 00000000 00:00 0 /nowhere/at all\nEnd\n");
    file.close();
    const QJsonObject report = ReadJson(CrashReport::WriteSymbolisedReport(partial));
    EXPECT_EQ(report["frames"].toArray().size(), 1);
    EXPECT_EQ(report["modules"].toArray()[0].toObject()["path"].toString(), QStringLiteral("/nowhere/at all"));
}

} // namespace crash_record_report_test
