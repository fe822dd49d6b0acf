// The start-up trace on disk: what a previous launch left is reported as a
// failed start-up, this launch's records follow, and the file goes at the end.
#include "Kv.App/Services/AppLaunch/StartupMetrics/StartupMetricsDiskCache.h"

#include "Kv.App/Services/AppLaunch/StartupMetrics/StartupEvents.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Services.UI/Storage/DirectoryWrapper.h"
#include "KvTesting/RecordingLoggingService.h"
#include "KvTesting/SharedTaskWait.h"

#include "Services/AppLaunch/StartupMetrics/StartupMetricsFakes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace startup_metrics_disk_cache_test {

using namespace Kestrova;
using namespace Kestrova::Services;
using namespace Kestrova::Testing::StartupMetrics;
using Shared::Diagnostics::Logging::SeverityLevel;

// Works on one real temporary folder per test. Creating another cache on the same folder plays the
// next launch, and the helpers read and write the trace directly, so that the cache is not checked
// through itself.
class StartupMetricsDiskCacheTest : public Shared::Diagnostics::Logging::Testing::LoggerFixture
{
protected:
    void SetUp() override
    {
        // Only builds the objects. The trace file is first touched by Initialise, which each test
        // calls itself, or leaves out on purpose.
        Folder = std::make_shared<Shared::Services::Storage::DirectoryWrapper>(
            Dir.path(), Shared::Services::Storage::StorageType::LocalState);
        Cache = std::make_shared<StartupMetricsDiskCache>(Metrics, Folder);
    }
    QString TracePath() const { return QDir(Dir.path()).filePath(QStringLiteral("StartupCache.dat")); }
    // Opening for writing truncates, so the content replaces any earlier trace. A failed assertion
    // here only leaves this helper; the test goes on with its failure recorded.
    void PutTrace(const QByteArray& content) const
    {
        QFile file(TracePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    QByteArray Trace() const
    {
        QFile file(TracePath());
        // The marker tells a missing file from an empty one, a difference that the tests rely on:
        // Initialise leaves an empty file, Discard leaves none.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<absent>");
    }
    // Counts only this message at information level, so unrelated entries in the log do not
    // disturb the result.
    int InformationCount(const std::shared_ptr<Shared::Diagnostics::Logging::Testing::RecordingLoggingService>& log) const
    {
        int count = 0;
        for (const auto& entry : log->Entries)
            if (!entry.IsError && entry.Level == SeverityLevel::Information
                && entry.Message == QStringLiteral("Startup Metrics Disk Cache was not initialised"))
                ++count;
        return count;
    }

    QTemporaryDir Dir;
    std::shared_ptr<RecordingMetrics> Metrics = std::make_shared<RecordingMetrics>();
    std::shared_ptr<Shared::Services::Storage::DirectoryWrapper> Folder;
    std::shared_ptr<StartupMetricsDiskCache> Cache;
};

TEST_F(StartupMetricsDiskCacheTest, ALeftOverTraceIsReportedLineByLineThenReplacedByAnEmptyOne)
{
    const struct
    {
        const char* name;
        std::optional<QByteArray> previous;
        // No value means that no report may be made, while an empty list means one report without
        // lines, as for a file of line breaks only. Empty lines are dropped, but a line of spaces
        // and a last line without a break are kept: "a3", three spaces and "cRunning" give three
        // entries. A byte-order mark is not part of the first record.
        std::optional<QStringList> reported;
    } cases[] = {
        {"first launch", std::nullopt, std::nullopt},
        {"crashed after three phases", QByteArray("a812\r\ncNotRunning\r\npess115\r\npscp140\r\npssi12\r\n"),
         QStringList{"a812", "cNotRunning", "pess115", "pscp140", "pssi12"}},
        {"line breaks only", QByteArray("\r\n\r\n\n"), QStringList{}},
        {"a line of spaces", QByteArray("a3\r\n   \r\ncRunning"), QStringList{"a3", "   ", "cRunning"}},
        {"byte-order mark", QByteArray("\xEF\xBB\xBF" "a9\r\n"), QStringList{"a9"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case ended with an empty trace on disk, which would spoil the case of a
        // first launch.
        QFile::remove(TracePath());
        if (c.previous)
            PutTrace(*c.previous);
        // A new recorder starts with no reports, and the cache has to be rebuilt with it because
        // the old one was given the old recorder.
        Metrics = std::make_shared<RecordingMetrics>();
        Cache = std::make_shared<StartupMetricsDiskCache>(Metrics, Folder);
        Testing::WaitFor(Cache->Initialise());
        if (c.reported) {
            ASSERT_EQ(Metrics->Failed.size(), 1u);
            EXPECT_EQ(Metrics->Failed[0], *c.reported);
        } else {
            EXPECT_TRUE(Metrics->Failed.empty());
        }
        // Empty and not absent: the new trace exists even when there was nothing to report.
        EXPECT_EQ(Trace(), QByteArray());
    }
}

TEST_F(StartupMetricsDiskCacheTest, EachRecordIsAppendedWithALineBreakAndDiscardRemovesTheFile)
{
    Testing::WaitFor(Cache->Initialise());
    Testing::WaitFor(Cache->Append(std::make_shared<ApplicationPreambleCompletedEvent>(812)));
    Testing::WaitFor(Cache->Append(std::make_shared<ApplicationActivatedEvent>(ApplicationPreviousExecutionState::NotRunning)));
    // Each record is followed by a carriage return and a line feed, so 812 and NotRunning give two
    // complete lines.
    EXPECT_EQ(Trace(), QByteArray("a812\r\ncNotRunning\r\n"));

    // Attached only now, so the count further down covers just the discard and the record after
    // it.
    const auto log = AttachSink();
    Testing::WaitFor(Cache->Discard());
    EXPECT_EQ(Trace(), QByteArray("<absent>"));
    // Later records write nothing and say nothing.
    Testing::WaitFor(Cache->Append(std::make_shared<StartupCompletedEvent>(4312, false)));
    EXPECT_EQ(Trace(), QByteArray("<absent>"));
    // A record after Discard is dropped silently, unlike one before Initialise, which is logged.
    EXPECT_EQ(InformationCount(log), 0);

    // The next launch finds no trace: nothing to report.
    auto next = std::make_shared<StartupMetricsDiskCache>(Metrics, Folder);
    Testing::WaitFor(next->Initialise());
    EXPECT_TRUE(Metrics->Failed.empty());
}

TEST_F(StartupMetricsDiskCacheTest, AppendOrDiscardBeforeInitialiseOnlyLogs)
{
    // Stands for a trace whose launch has not been reported yet. Neither call may extend or delete
    // it, or that failed start would be lost.
    PutTrace("a1\r\n");
    const auto log = AttachSink();
    Testing::WaitFor(Cache->Append(std::make_shared<ApplicationPreambleCompletedEvent>(5)));
    Testing::WaitFor(Cache->Discard());
    // One message for each of the two calls.
    EXPECT_EQ(InformationCount(log), 2);
    EXPECT_EQ(Trace(), QByteArray("a1\r\n"));
    EXPECT_TRUE(Metrics->Failed.empty());
}

TEST_F(StartupMetricsDiskCacheTest, EachMissingArgumentIsNamed)
{
    try {
        StartupMetricsDiskCache(nullptr, Folder);
        // Reached only when the constructor accepts the null. The other argument is valid each
        // time, so the name in the exception can belong to one parameter only.
        ADD_FAILURE() << "no failure";
    } catch (const Shared::Diagnostics::ArgumentNullException& error) {
        EXPECT_EQ(error.ParamName(), QStringLiteral("metricsService"));
    }
    try {
        StartupMetricsDiskCache(Metrics, nullptr);
        ADD_FAILURE() << "no failure";
    } catch (const Shared::Diagnostics::ArgumentNullException& error) {
        EXPECT_EQ(error.ParamName(), QStringLiteral("localStateFolder"));
    }
}

} // namespace startup_metrics_disk_cache_test
