/*
 * Checks how MetricsService hands calls on to the platforms it was given, and how
 * MetricsReporterPlatform gathers metrics into a JSON report. The first test watches the service
 * through platforms that write down what reaches them. The others work on the reporter, mostly
 * through a send function that keeps the report or fails. A successful send happens once and ends
 * the recording, so calls that a test wants reported must come before the flush; after a failed
 * send the next flush tries again.
 */
#include "Kv.App/Services/Metrics/MetricsReporterPlatform.h"
#include "Kv.App/Services/Metrics/MetricsService.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Types/Async/BlockingWait.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace metrics_service_fan_out_test {

using namespace Kestrova;
using namespace Kestrova::Services;
using namespace Kestrova::Services::Metrics;
using Shared::Types::Async::BlockingWait;
using Shared::Types::Async::SharedTask;

// Notes each call as "<name>:<platform>".
class NotingPlatform final : public IMetricsPlatform
{
public:
    // The list is held by reference and shared by both platforms of a test, so it also shows the
    // order between them. It must outlive the platform.
    NotingPlatform(QString name, QStringList& calls) : _name(std::move(name)), _calls(calls) {}

    void ApplicationStartupCompletedSuccessfully(const QStringList&) override { Note("StartupCompleted"); }
    void PreviousApplicationStartupFailed(const QStringList&) override { Note("PreviousFailed"); }
    void OnException(const std::exception_ptr&, bool) override { Note("Exception"); }
    void OnError(const QString&) override { Note("Error"); }
    void OnWarning(const QString&) override { Note("Warning"); }
    void OnAppStartup(MetricDuration) override { Note("AppStartup"); }
    void OnDocumentOpen(Controllers::ContextResponseType, const QString&, MetricDuration, std::uint64_t) override { Note("DocumentOpen"); }
    void OnDocumentUploadStart() override { Note("UploadStart"); }
    void OnDocumentUploadComplete(MetricDuration) override { Note("UploadComplete"); }
    void OnAppCrash() override { Note("AppCrash"); }
    // The entry is made in the coroutine's body, so a test waits for the task before it looks at
    // the list.
    SharedTask<void> Flush() override
    {
        Note("Flush");
        co_return;
    }

private:
    void Note(const char* call) { _calls << QString::fromLatin1(call) + QLatin1Char(':') + _name; }
    QString _name;
    QStringList& _calls;
};

TEST(MetricsServiceFanOutTest, EnabledGatesAllButTheStartupReports)
{
    // A gated call must be dropped while the service is off. The three startup reports are not
    // gated and reach the platforms in either state.
    const struct
    {
        const char* call;
        bool gated;
        std::function<void(MetricsService&)> run;
    } cases[] = {
        {"StartupCompleted", false, [](MetricsService& s) { s.ApplicationStartupCompletedSuccessfully({QStringLiteral("a")}); }},
        {"PreviousFailed", false, [](MetricsService& s) { s.PreviousApplicationStartupFailed({}); }},
        {"AppStartup", false, [](MetricsService& s) { s.OnAppStartup(MetricDuration(12.5)); }},
        {"Exception", true, [](MetricsService& s) { s.OnException(std::make_exception_ptr(std::runtime_error("x")), true); }},
        {"Error", true, [](MetricsService& s) { s.OnError(QStringLiteral("e")); }},
        {"Warning", true, [](MetricsService& s) { s.OnWarning(QStringLiteral("w")); }},
        {"DocumentOpen", true, [](MetricsService& s) { s.OnDocumentOpen(Controllers::ContextResponseType::Successful, QStringLiteral("pdf"), MetricDuration(3), 10); }},
        {"UploadStart", true, [](MetricsService& s) { s.OnDocumentUploadStart(); }},
        {"UploadComplete", true, [](MetricsService& s) { s.OnDocumentUploadComplete(MetricDuration(4)); }},
        {"AppCrash", true, [](MetricsService& s) { s.OnAppCrash(); }},
        {"Flush", true, [](MetricsService& s) { BlockingWait(s.Flush()); }},
    };
    for (const auto& c : cases) {
        for (const bool enabled : {false, true}) {
            // A new list and service for each combination keep one case from showing up in the
            // next. The list is declared first, so it is destroyed after the service.
            QStringList calls;
            MetricsService service({std::make_shared<NotingPlatform>(QStringLiteral("first"), calls),
                                    std::make_shared<NotingPlatform>(QStringLiteral("second"), calls)});
            EXPECT_FALSE(service.Enabled()) << "off from construction";
            service.SetEnabled(enabled);
            c.run(service);
            const QString call = QString::fromLatin1(c.call);
            // For Error this is an empty list when off, and Error:first, Error:second when on:
            // each platform once, in the order given to the constructor.
            const QStringList expected = (c.gated && !enabled) ? QStringList{}
                                                               : QStringList{call + QStringLiteral(":first"), call + QStringLiteral(":second")};
            EXPECT_EQ(calls, expected) << c.call << " enabled " << enabled;
        }
    }
}

TEST(MetricsServiceFanOutTest, TheReporterSendsOnceAndThenRecordsNothing)
{
    QList<QByteArray> reports;
    // The captures belong to the lambda object and not to the coroutine's frame, so the lambda and
    // the list must still exist while the body runs. The report is taken by value and lives in the
    // frame.
    auto reporter = std::make_shared<MetricsReporterPlatform>(QStringLiteral("1.2.3.4"), [&](QByteArray report) -> SharedTask<void> {
        reports << report;
        co_return;
    });
    MetricsService service({reporter});
    service.SetEnabled(true);
    service.OnAppCrash();
    // This one call feeds two metrics, OpenDocument and OpenDocument.FileSize.
    service.OnDocumentOpen(Controllers::ContextResponseType::NotFound, QStringLiteral("pdf"), MetricDuration(41.9), 2048);
    service.OnError(QStringLiteral("Unable to save"));

    BlockingWait(service.Flush());
    BlockingWait(service.Flush());
    ASSERT_EQ(reports.size(), 1) << "two flushes send once";

    const QJsonObject root = QJsonDocument::fromJson(reports[0]).object();
    EXPECT_EQ(root[QStringLiteral("tags")].toObject()[QStringLiteral("appVersion")].toString(), QStringLiteral("1.2.3.4"));
    // Looking metrics up by name keeps the checks independent of their order in the report, and
    // QMap returns its keys sorted.
    QMap<QString, QJsonObject> metrics;
    for (const auto& metric : root[QStringLiteral("metrics")].toArray())
        metrics[metric.toObject()[QStringLiteral("name")].toString()] = metric.toObject();
    EXPECT_EQ(metrics.keys(), (QStringList{"AppCrash", "Errors", "OpenDocument", "OpenDocument.FileSize"}));
    const QJsonObject open = metrics[QStringLiteral("OpenDocument")][QStringLiteral("series")].toArray()[0].toObject();
    EXPECT_EQ(open[QStringLiteral("tags")].toObject()[QStringLiteral("result")].toString(), QStringLiteral("NotFound"));
    EXPECT_EQ(open[QStringLiteral("tags")].toObject()[QStringLiteral("docType")].toString(), QStringLiteral("pdf"));
    EXPECT_EQ(open[QStringLiteral("sum")].toDouble(), 41.0) << "whole milliseconds, truncated";
    EXPECT_EQ(metrics[QStringLiteral("Errors")][QStringLiteral("unit")].toString(), QStringLiteral("err"));

    // Nothing would ever send it: nothing is kept.
    service.OnError(QStringLiteral("later"));
    // Zero also means that the earlier error, already sent, is no longer held in the registry.
    EXPECT_EQ(reporter->Metrics().SeriesCount(QStringLiteral("Errors")), 0u);
}

TEST(MetricsServiceFanOutTest, AFailedReportIsTriedAgainAtTheNextFlush)
{
    int attempts = 0;
    // The exception of the first attempt is carried by the task, passes through Flush and comes
    // out of BlockingWait in the test. Later attempts return normally.
    auto reporter = std::make_shared<MetricsReporterPlatform>(QString(), [&](QByteArray) -> SharedTask<void> {
        if (++attempts == 1)
            throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("no answer"));
        co_return;
    });
    reporter->OnAppCrash();
    EXPECT_THROW(BlockingWait(reporter->Flush()), Shared::Diagnostics::InvalidOperationException);
    EXPECT_FALSE(reporter->HasSent());
    BlockingWait(reporter->Flush());
    EXPECT_TRUE(reporter->HasSent());
    EXPECT_EQ(attempts, 2);
}

TEST(MetricsServiceFanOutTest, MessageTagsMakeBoundedSeries)
{
    // This reporter is not flushed, so it can do without a send function.
    auto reporter = std::make_shared<MetricsReporterPlatform>(QString(), nullptr);
    // The number stands near the front, so the 450 messages still differ when cut to 125
    // characters. With 200 series of their own, the other 250 messages share one more, which makes
    // 201.
    for (int i = 0; i < 450; ++i)
        reporter->OnWarning(QStringLiteral("Warning number %1 ").arg(i) + QString(300, QLatin1Char('x')));
    EXPECT_EQ(reporter->Metrics().SeriesCount(QStringLiteral("Warnings")), MetricsRegistry::MaxSeries + 1)
        << "200 series and one for the rest";

    QByteArray sent;
    auto sending = std::make_shared<MetricsReporterPlatform>(QString(), [&](QByteArray report) -> SharedTask<void> {
        sent = report;
        co_return;
    });
    sending->OnWarning(QString(300, QLatin1Char('w')));
    BlockingWait(sending->Flush());
    // Just one warning was recorded, so the first metric and its first series are the ones to look
    // at.
    const QJsonObject series = QJsonDocument::fromJson(sent).object()[QStringLiteral("metrics")].toArray()[0]
                                   .toObject()[QStringLiteral("series")].toArray()[0].toObject();
    EXPECT_EQ(series[QStringLiteral("tags")].toObject()[QStringLiteral("warningMessage")].toString().size(), 125);
}

} // namespace metrics_service_fan_out_test
