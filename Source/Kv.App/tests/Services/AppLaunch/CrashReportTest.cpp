/*
 * Checks crash reports from both ends. A forked child installs the handler and kills itself with a
 * signal, and the parent then collects the report as the next start would. The second test
 * prepares the folder by hand to check that an empty report is dropped and old ones are pruned.
 * Each test has its own temporary folder, and the files in it are all that links a run to the
 * next.
 */
#include "Kv.App/Platform/CrashReport.h"

#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include "KvTesting/RecordingLoggingService.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace crash_report_test {

namespace {

using Kestrova::App::Platform::CrashReport;
using Kestrova::Shared::Diagnostics::Logging::Logger;
using Kestrova::Shared::Diagnostics::Logging::Testing::RecordingLoggingService;

// Sorted by name, which puts the oldest first because the names begin with a date.
QStringList Names(const QString& folder, const QString& pattern)
{
    return QDir(folder).entryList({pattern}, QDir::Files, QDir::Name);
}

TEST(CrashReportTest, ACrashedChildLeavesAReportThatTheNextStartLogs)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child leaves only by signal or _exit, so it runs neither the rest of the tests nor the
    // destructor that would delete the parent's folder. Status 3 means the handler could not be
    // installed, status 4 that the raised signal did not end the process.
    if (child == 0) {
        if (!CrashReport::Install(folder.path(), QStringLiteral("1.2.3.4")))
            ::_exit(3);
        ::raise(SIGSEGV);
        ::_exit(4);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The handler must let the signal finish the process after writing its report. An ordinary
    // exit would fail here and print its status.
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << status;
    EXPECT_EQ(WTERMSIG(status), SIGSEGV);

    auto logging = std::make_shared<RecordingLoggingService>();
    // Attached only around the collection, so the single entry expected below can only come from
    // it.
    Logger::Attach(logging);
    const QStringList reports = CrashReport::CollectPreviousReports(folder.path());
    Logger::Detach(logging);

    ASSERT_EQ(reports.size(), 1);
    ASSERT_EQ(logging->Entries.size(), 1u);
    EXPECT_TRUE(logging->Entries.front().Line().contains(QStringLiteral("Application crash detected")));
    EXPECT_TRUE(logging->Entries.front().Line().contains(reports.front()));

    QFile file(reports.front());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    // SIGSEGV has the number 11 on Linux.
    EXPECT_TRUE(text.contains("Signal: 11\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("Version: 1.2.3.4\n"));
    EXPECT_TRUE(text.contains("Process: " + QByteArray::number(child) + "\n"));
    EXPECT_TRUE(text.contains("Frames:\n"));
    EXPECT_TRUE(Names(folder.path(), QStringLiteral("crash-*")).isEmpty());

    // Found once: the next start finds nothing new.
    EXPECT_TRUE(CrashReport::CollectPreviousReports(folder.path()).isEmpty());
}

TEST(CrashReportTest, CleanRunsLeaveNothingAndTenReportsAreKept)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Twelve reports named in order, from report-20260100-0 for 0 up to report-20260101-1 for 11.
    for (int i = 0; i < 12; ++i) {
        QFile report(folder.filePath(QStringLiteral("report-2026010%1-%2.txt").arg(i / 10).arg(i % 10)));
        ASSERT_TRUE(report.open(QIODevice::WriteOnly));
        report.write("Signal: 6\n");
    }
    // An empty crash file stands for a run that ended without a crash. It must be deleted and not
    // reported.
    QFile clean(folder.filePath(QStringLiteral("crash-20260102-1.txt")));
    ASSERT_TRUE(clean.open(QIODevice::WriteOnly));
    clean.close();

    // The twelve existing reports are not returned either, as they count as collected already.
    EXPECT_TRUE(CrashReport::CollectPreviousReports(folder.path()).isEmpty());
    const QStringList kept = Names(folder.path(), QStringLiteral("report-*"));
    // Twelve less the ten kept means that 20260100-0 and 20260100-1 go, which makes 20260100-2 the
    // first name left.
    ASSERT_EQ(kept.size(), CrashReport::KeptReports);
    // The oldest two went.
    EXPECT_EQ(kept.front(), QStringLiteral("report-20260100-2.txt"));
    EXPECT_TRUE(Names(folder.path(), QStringLiteral("crash-*")).isEmpty());
}

} // namespace

} // namespace crash_report_test
