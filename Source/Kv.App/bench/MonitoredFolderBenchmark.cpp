// Pinned folders. FirstChunkOfTwentyThousand: a folder of 20,000 PDFs
// watched until its first 50 items are in the list (goal: under 100 ms).
// RescanAfterHundredChanges: 50 files added and 50 removed in that folder,
// then the rescan until the list shows all of it (goal: under 200 ms).
// HundredThousandNameComparisons: the item-name comparer over 100,000
// pairs of file names with numbers.
#include "Kv.App/Comparers/NaturalLanguageComparer.h"
#include "Kv.App/Concepts/FileManagement/MonitoredFolder.h"
#include "Kv.App/Services/UIThreadService.h"

#include "Kv.Shared.Types/Async/ThreadPool.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace monitored_folder_benchmark {

namespace {

using namespace Kestrova;
using Concepts::FileManagement::FolderItemNameComparer;
using Concepts::FileManagement::MonitoredFolder;
using Concepts::FileManagement::MonitoredFolderChangedArgs;

// Wraps the comparer in the function type the monitored folder takes, so the folder benchmarks
// sort with the same comparer that HundredThousandNameComparisons times alone.
const FolderItemNameComparer kBenchNames = [](const QString& a, const QString& b) {
    return Comparers::NaturalLanguageComparer().Compare(a, b);
};

// Made once: writing 20,000 files takes longer than the measurements.
const QTemporaryDir& LargeFolder()
{
    // The static directory is shared by both folder benchmarks and removed when the process exits.
    // The files are empty, named from "document 0.pdf" to "document 19999.pdf".
    static QTemporaryDir folder;
    static const bool written = [] {
        for (int i = 0; i < 20000; ++i) {
            QFile file(folder.filePath(QStringLiteral("document %1.pdf").arg(i)));
            if (!file.open(QIODevice::WriteOnly))
                return false;
        }
        return true;
    }();
    (void)written;
    return folder;
}

// Keeps this thread's events running while it waits, since work posted to this thread could not
// arrive otherwise. The condition is tested before the clock, so one that already holds succeeds
// at once. False means the time ran out.
template <typename Condition>
bool RunUntil(Condition done, int milliseconds = 60000)
{
    QElapsedTimer waited;
    waited.start();
    while (!done()) {
        if (waited.elapsed() > milliseconds)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    return true;
}

void FirstChunkOfTwentyThousand(benchmark::State& state)
{
    const QString path = LargeFolder().path();
    QObject context;
    const auto ui = std::make_shared<Services::UIThreadService>(&context);
    for (auto _ : state) {
        int listed = 0;
        QElapsedTimer timer;
        timer.start();
        // The callback writes to a local of this iteration, so the monitor has to be disposed
        // before the iteration ends.
        auto monitor = MonitoredFolder::Create(ui, kBenchNames, path,
                                               [&listed](MonitoredFolder&, const MonitoredFolderChangedArgs& args) {
                                                   listed += static_cast<int>(args.NewItems().size());
                                               });
        if (!RunUntil([&] { return listed >= MonitoredFolder::ChunkSize; }))
            state.SkipWithError("the first chunk never came");
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
        monitor->Dispose();
        // Lets the pool finish what the disposed monitor left running, so it does not slow the
        // next iteration. The pool is polled in waits of 1 ms, with events handled in between.
        RunUntil([&] { return Shared::Types::Async::ThreadPool::Instance().WaitUntilIdle(std::chrono::milliseconds(1)); });
    }
    state.counters["goal_ms"] = 100;
}

void RescanAfterHundredChanges(benchmark::State& state)
{
    const QString path = LargeFolder().path();
    QObject context;
    const auto ui = std::make_shared<Services::UIThreadService>(&context);
    auto monitor = MonitoredFolder::Create(ui, kBenchNames, path, [](MonitoredFolder&, const MonitoredFolderChangedArgs&) {});
    // The first full scan must be over before changes are made, so that the rescan is measured
    // against a complete list.
    RunUntil([&] { return monitor->ScansCompleted() >= 1; });
    int round = 0;
    for (auto _ : state) {
        ++round;
        const int scans = monitor->ScansCompleted();
        for (int i = 0; i < 50; ++i) {
            // Each round removes its own range: round 1 takes documents 100 to 149, round 2 takes
            // 200 to 249, round 10 ends at 1049. No file is removed twice, and with 50 added the
            // folder stays at 20,000.
            QFile::remove(QDir(path).filePath(QStringLiteral("document %1.pdf").arg(i + 100 * round)));
            QFile added(QDir(path).filePath(QStringLiteral("added %1 %2.pdf").arg(round).arg(i)));
            added.open(QIODevice::WriteOnly);
        }
        // The clock starts after the files are changed, so disk writes do not count, only the
        // rescan.
        QElapsedTimer timer;
        timer.start();
        monitor->QueueRescan();
        if (!RunUntil([&] { return monitor->ScansCompleted() > scans; }))
            state.SkipWithError("the rescan never ended");
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
        state.counters["items"] = static_cast<double>(monitor->Items().size());
    }
    monitor->Dispose();
    state.counters["goal_ms"] = 200;
}

void HundredThousandNameComparisons(benchmark::State& state)
{
    QStringList names;
    // As 7 and 1,000 share no factor, the numbers 0 to 999 each occur once, in mixed order: i =
    // 143 gives "Report 1 v0.pdf".
    for (int i = 0; i < 1000; ++i)
        names.append(QStringLiteral("Report %1 v%2.pdf").arg(i * 7 % 1000).arg(i % 13));
    const Comparers::NaturalLanguageComparer comparer;
    for (auto _ : state) {
        int sum = 0;
        // Pairs each name with one elsewhere in the list: index 0 goes with 7, index 1 with 38.
        // The steps never pair a name with itself, which could be a cheaper comparison.
        for (int i = 0; i < 100000; ++i)
            sum += comparer.Compare(names[i % 1000], names[(i * 31 + 7) % 1000]);
        benchmark::DoNotOptimize(sum);
    }
}

} // namespace

// The order of registration matters: this benchmark sees the folder before the next one changes
// its files.
BENCHMARK(FirstChunkOfTwentyThousand)->Iterations(10)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(RescanAfterHundredChanges)->Iterations(10)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(HundredThousandNameComparisons)->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace monitored_folder_benchmark
