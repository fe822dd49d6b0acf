/*
 * Follows log entries and start-up records to the two places they can end: named events with
 * properties for crash reporting, and calls on the metrics interface. The severity decides which
 * of the two logging services passes an entry on, while logged exceptions go to the metrics alone.
 * Start-up records take a third way, in which the metrics platform packs them into numbered
 * properties of limited length before it sends an event. Both recorders simply store what arrives,
 * so the tests can compare complete results, including that nothing arrived.
 */
#include "Kv.App/Services/CrashReporting/CrashReportingLoggingService.h"
#include "Kv.App/Services/Logging/MetricsLoggingService.h"
#include "Kv.App/Services/Metrics/CrashReportingMetricsPlatform.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"

#include <gtest/gtest.h>

#include <map>

namespace crash_event_sink_test {

using namespace Kestrova;
using namespace Kestrova::Services;
using namespace Kestrova::Services::CrashReporting;
using Kestrova::Services::Logging::MetricsLoggingService;
using Kestrova::Services::Metrics::CrashReportingMetricsPlatform;
using Shared::Diagnostics::Logging::LogProperties;
using Shared::Diagnostics::Logging::SeverityLevel;

// Keeps the events in the order they were sent, so a test can address the first and second by
// index.
class Events final : public ICrashReportingAnalyticsWrapper
{
public:
    void TrackEvent(const QString& eventName, const EventProperties& properties) override
    {
        Tracked.push_back({eventName, properties});
    }
    std::vector<std::pair<QString, EventProperties>> Tracked;
};

// Records only what a logging service can cause: exceptions, errors and warnings. The remaining
// calls do nothing, so they leave no entry in Calls.
class MetricCalls final : public IMetricEvents
{
public:
    void ApplicationStartupCompletedSuccessfully(const QStringList&) override {}
    void PreviousApplicationStartupFailed(const QStringList&) override {}
    void OnException(const std::exception_ptr&, bool isHandled) override
    {
        Calls << (isHandled ? QStringLiteral("exception handled") : QStringLiteral("exception unhandled"));
    }
    void OnError(const QString& error) override { Calls << QStringLiteral("error ") + error; }
    void OnWarning(const QString& warning) override { Calls << QStringLiteral("warning ") + warning; }
    void OnAppStartup(MetricDuration) override {}
    void OnDocumentOpen(Controllers::ContextResponseType, const QString&, MetricDuration, std::uint64_t) override {}
    void OnDocumentUploadStart() override {}
    void OnDocumentUploadComplete(MetricDuration) override {}
    void OnAppCrash() override {}
    Shared::Types::Async::SharedTask<void> Flush() override { co_return; }
    QStringList Calls;
};

// Sorts the properties by key, so the comparisons do not depend on the order in which they were
// added. Of two entries with the same key the map keeps the first.
std::map<QString, QString> AsMap(const EventProperties& properties)
{
    return {properties.begin(), properties.end()};
}

TEST(CrashEventSinkTest, LevelsReachTheirSinks)
{
    const struct
    {
        SeverityLevel level;
        QStringList metricCalls;
        const char* severity;  // null: no reporting event
    } cases[] = {
        {SeverityLevel::Verbose, {}, nullptr},
        {SeverityLevel::Information, {}, nullptr},
        {SeverityLevel::Warning, {"warning Saved late"}, nullptr},
        {SeverityLevel::Error, {"error Saved late"}, "Error"},
        {SeverityLevel::Critical, {}, "Critical"},
    };
    // A warning reaches only the metrics, an error reaches both, a critical entry only crash
    // reporting, and the two lowest levels reach neither.
    for (const auto& c : cases) {
        // New recorders for each level, so every count starts at zero.
        auto events = std::make_shared<Events>();
        auto metrics = std::make_shared<MetricCalls>();
        CrashReportingLoggingService crash(events);
        MetricsLoggingService metric(metrics);
        // Write is called directly, even for levels below the sink's minimum, so the sink itself
        // has to drop them.
        crash.Write(c.level, QStringLiteral("Saved late"), nullptr, QStringLiteral("/src/app/Viewer.cpp"), QStringLiteral("Save"), 42);
        metric.Write(c.level, QStringLiteral("Saved late"), nullptr, QStringLiteral("/src/app/Viewer.cpp"), QStringLiteral("Save"), 42);
        EXPECT_EQ(metrics->Calls, c.metricCalls) << static_cast<int>(c.level);
        if (!c.severity) {
            EXPECT_TRUE(events->Tracked.empty());
            // There is no event in this case, so the checks that read the first one are skipped.
            continue;
        }
        ASSERT_EQ(events->Tracked.size(), 1u);
        EXPECT_EQ(events->Tracked[0].first, QStringLiteral("Saved late"));
        // Compares the whole map: without caller properties the event carries these four keys and
        // no others, and the line number 42 travels as text.
        const std::map<QString, QString> expected{{"severity", c.severity},
                                                  {"filePath", "/src/app/Viewer.cpp"},
                                                  {"member", "Save"},
                                                  {"lineNumber", "42"}};
        EXPECT_EQ(AsMap(events->Tracked[0].second), expected) << "exactly the four keys";
    }
    // The minimum levels differ: crash reporting starts at Error, while the metrics service
    // accepts everything from Verbose up.
    EXPECT_EQ(CrashReportingLoggingService(std::make_shared<Events>()).MinimumLevel(), SeverityLevel::Error);
    EXPECT_EQ(MetricsLoggingService(std::make_shared<MetricCalls>()).MinimumLevel(), SeverityLevel::Verbose);
}

TEST(CrashEventSinkTest, TheSinkKeysWinAndEverythingIsBounded)
{
    auto events = std::make_shared<Events>();
    CrashReportingLoggingService crash(events);
    // "member" collides with a key the sink sets itself. The sink's value "Open" has to win, while
    // "DocumentId" passes through unchanged.
    const LogProperties caller{{"member", "caller's"}, {"DocumentId", "17"}};
    crash.Write(SeverityLevel::Error, QStringLiteral("Open failed"), &caller, QStringLiteral("a.cpp"), QStringLiteral("Open"), 7);
    EXPECT_EQ(AsMap(events->Tracked.at(0).second).at("member"), QStringLiteral("Open"));
    EXPECT_EQ(AsMap(events->Tracked.at(0).second).at("DocumentId"), QStringLiteral("17"));

    // With the four keys of the sink the event would carry 44 properties, with values of 400
    // characters, a name of 1000 and a path of 300, so every limit is put to the test at once.
    LogProperties many;
    for (int i = 0; i < 40; ++i)
        many.Add(QStringLiteral("Key%1").arg(i), QString(400, QLatin1Char('v')));
    crash.Write(SeverityLevel::Critical, QString(1000, QLatin1Char('m')), &many, QString(300, QLatin1Char('p')), QStringLiteral("Run"), 1);
    // These are references into the recorder's list. Another event could move its entries, so
    // write nothing more while they are in use.
    const auto& [name, properties] = events->Tracked.at(1);
    // Equal and not merely below: a name that is too long is cut to the limit, not dropped or
    // shortened further.
    EXPECT_EQ(name.size(), CrashReportingLoggingService::MaxNameLength);
    EXPECT_EQ(properties.size(), CrashReportingLoggingService::MaxProperties);
    const auto map = AsMap(properties);
    // When properties have to go, they are taken from the caller's 40; the sink's own four must
    // survive.
    for (const char* key : {"severity", "filePath", "member", "lineNumber"})
        EXPECT_TRUE(map.count(QString::fromLatin1(key))) << key << " is kept";
    // An upper bound this time, since short values such as "Run" are not padded.
    for (const auto& [key, value] : properties)
        EXPECT_LE(value.size(), CrashReportingLoggingService::MaxValueLength) << qPrintable(key);

    EXPECT_THROW(CrashReportingLoggingService(nullptr), Shared::Diagnostics::ArgumentNullException);
}

TEST(CrashEventSinkTest, LoggedExceptionsReachOnlyTheMetrics)
{
    for (const bool handled : {true, false}) {
        auto events = std::make_shared<Events>();
        auto metrics = std::make_shared<MetricCalls>();
        // One exception object goes to both services; only the handled flag changes between the
        // two rounds.
        const auto error = std::make_exception_ptr(std::runtime_error("broken"));
        CrashReportingLoggingService(events).Write(error, handled, QString(), nullptr, QString(), QString(), 0);
        MetricsLoggingService(metrics).Write(error, handled, QString(), nullptr, QString(), QString(), 0);
        EXPECT_TRUE(events->Tracked.empty());
        // A list with one entry, so the metrics must have been told exactly once and with the
        // right flag.
        EXPECT_EQ(metrics->Calls, QStringList{handled ? "exception handled" : "exception unhandled"});
    }
}

TEST(CrashEventSinkTest, StartupRecordsArePackedIntoRuns)
{
    QStringList thirty;
    for (int i = 0; i < 30; ++i)
        thirty << QStringLiteral("phase%1ms").arg(i, 2, 10, QLatin1Char('0'));  // nine characters
    // The expected first run: each record is nine characters plus the closing "#", so twelve of
    // them make 12 * 10 = 120. A thirteenth would bring it to 130 and has to start a new run.
    const QString twelve = [&] {
        QString run;
        for (int i = 0; i < 12; ++i)
            run += QStringLiteral("phase%1ms#").arg(i, 2, 10, QLatin1Char('0'));
        return run;
    }();
    // Longer than a run may become by joining records. It is neither cut nor split but gets a run
    // of its own, behind the empty one that was already open.
    const QString tooLong(130, QLatin1Char('L'));
    const struct
    {
        QStringList records;
        // False leaves out the last record: "a812", "cNotRunning", "zN4312" become
        // "a812#cNotRunning#", and a single record leaves one empty run. No records also give one
        // empty run, not an empty list.
        bool includeLast;
        std::vector<QString> sizesOrValues;  // values
    } cases[] = {
        {{"a812", "cNotRunning", "zN4312"}, false, {"a812#cNotRunning#"}},
        {{}, true, {""}},
        {{"only"}, false, {""}},
        {{tooLong}, true, {"", tooLong + "#"}},
    };
    for (const auto& c : cases) {
        const auto properties = CrashReportingMetricsPlatform::MapSerialisedEvents(c.records, c.includeLast);
        // The sizes must match before the loop below uses one index for both lists.
        ASSERT_EQ(properties.size(), c.sizesOrValues.size());
        for (std::size_t i = 0; i < properties.size(); ++i) {
            // Names count from one with two digits, so index 0 is "Events01" and index 1 is
            // "Events02".
            EXPECT_EQ(properties[i].first, QStringLiteral("Events%1").arg(i + 1, 2, 10, QLatin1Char('0')));
            EXPECT_EQ(properties[i].second, c.sizesOrValues[i]);
        }
    }
    const auto runs = CrashReportingMetricsPlatform::MapSerialisedEvents(thirty, true);
    // Thirty records at twelve to a run give 12 + 12 + 6.
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].second, twelve);
    EXPECT_EQ(runs[0].second.size(), 120);
    // Every record is closed by one "#", so counting the marks counts the records.
    EXPECT_EQ(runs[1].second.count(QLatin1Char('#')), 12);
    EXPECT_EQ(runs[2].second.count(QLatin1Char('#')), 6);
}

TEST(CrashEventSinkTest, StartupOutcomesBecomeNamedEvents)
{
    auto events = std::make_shared<Events>();
    CrashReportingMetricsPlatform platform(events);
    // The last record is sent by itself as "Summary" and the ones before it are packed into
    // "Events01".
    platform.ApplicationStartupCompletedSuccessfully({"a812", "cNotRunning", "zN4312"});
    // Without records the event is still sent, with an empty "Events01" and no "Summary".
    platform.PreviousApplicationStartupFailed({});
    // Makes no event on this platform, so the count checked next stays at two.
    platform.OnError(QStringLiteral("ignored"));
    ASSERT_EQ(events->Tracked.size(), 2u);
    EXPECT_EQ(events->Tracked[0].first, QStringLiteral("App Startup Completed"));
    EXPECT_EQ(AsMap(events->Tracked[0].second),
              (std::map<QString, QString>{{"Events01", "a812#cNotRunning#"}, {"Summary", "zN4312"}}));
    EXPECT_EQ(events->Tracked[1].first, QStringLiteral("Previous Startup Failed"));
    EXPECT_EQ(AsMap(events->Tracked[1].second), (std::map<QString, QString>{{"Events01", ""}}));
    EXPECT_THROW(CrashReportingMetricsPlatform(nullptr), Shared::Diagnostics::ArgumentNullException);
}

} // namespace crash_event_sink_test
