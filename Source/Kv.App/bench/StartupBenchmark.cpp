// Process start to the first page on screen: the application is started as
// a user starts it, with a 100-page text PDF on its command line, until its
// opt-in trace reports the first render of a page's tiles. Cold runs start
// from fresh data folders, warm runs reuse one. Goal: cold under 250 ms.
// The phases of a start without a file up to the end of the deferred
// tasks, with the fixed waits of the launch shown apart, and a second start
// whose file the running window shows, are measured the same way; so is a
// start that restores 30 tabs, up to its first render and up to the end of
// the deferred tasks that load every tab (the whole-start trace). Given
// another build (KV_STARTUP_BASELINE_APP), cold starts of both are taken in
// turns and compared.
#include "KvTesting/FirstStart.h"
#include "KvTesting/Pdf/PdfTestFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QThread>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <vector>

namespace startup_benchmark {

namespace {

constexpr int Runs = 10;
constexpr int TimeoutMs = 30000;

struct Start
{
    double FirstRenderMs = 0;
    // The trace's phases, milliseconds since the program's main began.
    std::map<std::string, double> Phases;
};

QString TextPdf(const QTemporaryDir& folder)
{
    const QString path = folder.filePath(QStringLiteral("Hundred.pdf"));
    const std::string pdf = kit_test::text_pdf(100);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(pdf.data(), static_cast<qint64>(pdf.size()));
    return path;
}

QProcessEnvironment Environment(const QString& dataRoot, const QString& instance, bool wholeStart = false)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), QDir(dataRoot).filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), QDir(dataRoot).filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), QDir(dataRoot).filePath(QStringLiteral("cache")));
    environment.insert(QStringLiteral("KESTROVA_STARTUP_TRACE"), wholeStart ? QStringLiteral("all") : QStringLiteral("1"));
    environment.insert(QStringLiteral("KESTROVA_INSTANCE_NAME"), instance);
    // A fresh data root is a first launch, whose getting-started pages wait
    // for a user before the file opens; the start measured is a later one.
    Kestrova::Testing::PassFirstStartOfProcess(QDir(dataRoot).filePath(QStringLiteral("config")));
    if (!environment.contains(QStringLiteral("QT_QPA_PLATFORM")))
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return environment;
}

QString Instance(int run)
{
    return QStringLiteral("kv-startup-bench-%1-%2").arg(QCoreApplication::applicationPid()).arg(run);
}

// Reads the trace until the phase passes; its time on this side's clock,
using PhaseTimes = std::map<std::string, std::vector<double>>;

// or none when the process ended or timed out first.
std::optional<double> ReadUntil(QProcess& app, const QElapsedTimer& clock, const std::string& until, Start& start)
{
    while (clock.elapsed() < TimeoutMs && app.state() != QProcess::NotRunning) {
        if (!app.canReadLine() && !app.waitForReadyRead(TimeoutMs))
            break;
        while (app.canReadLine()) {
            const QList<QByteArray> fields = app.readLine().trimmed().split(' ');
            if (fields.size() < 3 || fields.first() != "startup-trace")
                continue;
            const std::string phase = fields.mid(1, fields.size() - 2).join(' ').toStdString();
            start.Phases[phase] = fields.last().toDouble();
            if (phase == until)
                return static_cast<double>(clock.nsecsElapsed()) / 1e6;
        }
    }
    return std::nullopt;
}

void End(QProcess& app)
{
    // SIGTERM is the orderly quit.
    if (app.state() != QProcess::NotRunning)
        app.terminate();
    if (!app.waitForFinished(TimeoutMs)) {
        app.kill();
        app.waitForFinished();
    }
}

void Launch(QProcess& app, const QString& dataRoot, const QString& instance, const QStringList& arguments,
            bool wholeStart = false, const QString& program = QStringLiteral(KV_APP_PATH))
{
    app.setProcessEnvironment(Environment(dataRoot, instance, wholeStart));
    // The application's log is not the benchmark's output.
    app.setStandardErrorFile(QProcess::nullDevice());
    app.start(program, arguments);
}

std::optional<Start> StartOnce(const QString& dataRoot, const QString& pdf, int run,
                               const QString& program = QStringLiteral(KV_APP_PATH))
{
    QProcess app;
    QElapsedTimer clock;
    clock.start();
    Launch(app, dataRoot, Instance(run), {pdf}, false, program);
    Start start;
    const auto firstRender = ReadUntil(app, clock, "first render", start);
    // The trace ends the process through its orderly quit.
    End(app);
    if (!firstRender)
        return std::nullopt;
    start.FirstRenderMs = *firstRender;
    return start;
}

double Percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

void StartupToFirstPage(benchmark::State& state)
{
    const bool cold = state.range(0) != 0;
    QTemporaryDir work;
    const QString pdf = TextPdf(work);
    const QString warmRoot = work.filePath(QStringLiteral("warm"));
    if (!cold && !StartOnce(warmRoot, pdf, -1)) {
        state.SkipWithError("the application reported no first render");
        return;
    }
    std::vector<double> totals;
    PhaseTimes phases;
    int run = 0;
    for (auto _ : state) {
        const QString root = cold ? work.filePath(QStringLiteral("cold-%1").arg(run)) : warmRoot;
        const auto start = StartOnce(root, pdf, run++);
        if (!start) {
            state.SkipWithError("the application reported no first render");
            return;
        }
        state.SetIterationTime(start->FirstRenderMs / 1000.0);
        totals.push_back(start->FirstRenderMs);
        for (const auto& [phase, ms] : start->Phases)
            phases[phase].push_back(ms);
    }
    state.counters["median_ms"] = Percentile(totals, 0.5);
    state.counters["p90_ms"] = Percentile(totals, 0.9);
    state.counters["goal_ms"] = 250;
    for (const auto& [phase, values] : phases)
        state.counters["phase " + phase + "_ms"] = Percentile(values, 0.5);
    std::printf("%s start to first page: median %.1f ms, p90 %.1f ms (goal: cold under 250 ms)\n",
                cold ? "cold" : "warm", Percentile(totals, 0.5), Percentile(totals, 0.9));
}

// The launch's one fixed wait: the deferred tasks' delay after the
// workspace. Before the workspace it waits only for its own frames (the
// splash drawn, a long start's texts drawn), counted as the splash's work.
constexpr double DeferredDelayMs = 1000;

// The launch's own work up to the workspace, each phase from its median with
// the fixed waits before it taken out; written as the benchmark's counters.
struct LaunchWork
{
    double Splash = 0;
    double Bootstrap = 0;
    double Workspace = 0;
};

LaunchWork LaunchWorkOf(PhaseTimes& phases, benchmark::State& state)
{
    const auto median = [&](const char* phase) { return Percentile(phases[phase], 0.5); };
    LaunchWork work;
    work.Splash = median("splash");
    work.Bootstrap = median("bootstrapped") - median("splash");
    work.Workspace = median("workspace") - median("bootstrapped");
    state.counters["splash_work_ms"] = work.Splash;
    state.counters["bootstrap_ms"] = work.Bootstrap;
    state.counters["workspace_ms"] = work.Workspace;
    return work;
}

void StartupPhasesWithoutAFile(benchmark::State& state)
{
    QTemporaryDir work;
    const QString root = work.filePath(QStringLiteral("phases"));
    PhaseTimes phases;
    std::vector<double> totals;
    int run = 0;
    for (auto _ : state) {
        QProcess app;
        QElapsedTimer clock;
        clock.start();
        Launch(app, root, Instance(100 + run++), {});
        Start start;
        const auto done = ReadUntil(app, clock, "deferred tasks done", start);
        End(app);
        if (!done) {
            state.SkipWithError("the application reported no end of its deferred tasks");
            return;
        }
        state.SetIterationTime(*done / 1000.0);
        totals.push_back(*done);
        for (const auto& [phase, ms] : start.Phases)
            phases[phase].push_back(ms);
    }
    const auto median = [&](const char* phase) { return Percentile(phases[phase], 0.5); };
    // Each phase's own work, the fixed waits before it taken out.
    const LaunchWork launch = LaunchWorkOf(phases, state);
    const double complete = median("startup complete") - median("workspace");
    const double deferred = median("deferred tasks done") - median("startup complete") - DeferredDelayMs;
    state.counters["startup_complete_ms"] = complete;
    state.counters["deferred_work_ms"] = deferred;
    state.counters["fixed_waits_ms"] = DeferredDelayMs;
    std::printf("no file: splash %.1f, bootstrap %.1f, workspace %.1f, start-up complete %.1f, deferred tasks %.1f ms "
                "(fixed waits %.0f ms apart); start to deferred tasks done median %.1f ms\n",
                launch.Splash, launch.Bootstrap, launch.Workspace, complete, deferred,
                DeferredDelayMs, Percentile(totals, 0.5));
}

// A second start hands its file to the running window and ends; measured
// from that start to the running window's first render of the file.
void SecondStartShowsItsFileInTheRunningWindow(benchmark::State& state)
{
    QTemporaryDir work;
    const QString pdf = TextPdf(work);
    const QString root = work.filePath(QStringLiteral("second"));
    std::vector<double> totals;
    int run = 0;
    for (auto _ : state) {
        const QString instance = Instance(200 + run++);
        QProcess first;
        QElapsedTimer firstClock;
        firstClock.start();
        Launch(first, root, instance, {});
        Start firstStart;
        if (!ReadUntil(first, firstClock, "startup complete", firstStart)) {
            End(first);
            state.SkipWithError("the first start did not complete");
            return;
        }
        QProcess second;
        QElapsedTimer clock;
        clock.start();
        Launch(second, root, instance, {pdf});
        const auto shown = ReadUntil(first, clock, "first render", firstStart);
        second.waitForFinished(TimeoutMs);
        const bool forwarded = second.exitStatus() == QProcess::NormalExit && second.exitCode() == 0;
        End(second);
        End(first);
        if (!shown || !forwarded) {
            state.SkipWithError("the running window did not show the second start's file");
            return;
        }
        state.SetIterationTime(*shown / 1000.0);
        totals.push_back(*shown);
    }
    state.counters["median_ms"] = Percentile(totals, 0.5);
    state.counters["p90_ms"] = Percentile(totals, 0.9);
    std::printf("second start to its file shown in the running window: median %.1f ms, p90 %.1f ms\n",
                Percentile(totals, 0.5), Percentile(totals, 0.9));
}

void CopyFolder(const QString& from, const QString& to)
{
    QDir(to).removeRecursively();
    QDirIterator items(from, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (items.hasNext()) {
        const QString source = items.next();
        const QString target = QDir(to).filePath(QDir(from).relativeFilePath(source));
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile::copy(source, target);
    }
}

// The number of tabs the data folders' tab list holds.
int SavedTabs(const QString& dataRoot)
{
    QDirIterator files(dataRoot, {QStringLiteral("ActiveDocuments.json")}, QDir::Files, QDirIterator::Subdirectories);
    if (!files.hasNext())
        return 0;
    QFile file(files.next());
    return file.open(QIODevice::ReadOnly) ? static_cast<int>(file.readAll().count("\"UniqueDocId\"")) : 0;
}

constexpr int RestoredTabs = 30;

void StartupPhasesWithRestoredTabs(benchmark::State& state)
{
    QTemporaryDir work;
    QStringList files;
    for (int i = 0; i < RestoredTabs; ++i) {
        const QString path = work.filePath(QStringLiteral("Tab%1.pdf").arg(i));
        const std::string pdf = kit_test::text_pdf(2);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(pdf.data(), static_cast<qint64>(pdf.size()));
        files << path;
    }
    // One start opens every file; its tab list is what each timed start restores.
    const QString saved = work.filePath(QStringLiteral("saved"));
    {
        QProcess app;
        QProcessEnvironment environment = Environment(saved, Instance(300));
        environment.remove(QStringLiteral("KESTROVA_STARTUP_TRACE"));
        app.setProcessEnvironment(environment);
        app.setStandardErrorFile(QProcess::nullDevice());
        app.start(QStringLiteral(KV_APP_PATH), files);
        QElapsedTimer clock;
        clock.start();
        while (SavedTabs(saved) < RestoredTabs && clock.elapsed() < 4 * TimeoutMs && app.state() != QProcess::NotRunning)
            QThread::msleep(100);
        End(app);
    }
    if (SavedTabs(saved) < RestoredTabs) {
        state.SkipWithError("the first start did not keep every tab");
        return;
    }
    const QString root = work.filePath(QStringLiteral("restoring"));
    PhaseTimes phases;
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        CopyFolder(saved, root);
        state.ResumeTiming();
        QProcess app;
        QElapsedTimer clock;
        clock.start();
        Launch(app, root, Instance(400 + run++), {}, true);
        Start start;
        const auto firstRender = ReadUntil(app, clock, "first render", start);
        const auto everyTab = firstRender ? ReadUntil(app, clock, "deferred tasks done", start) : std::nullopt;
        End(app);
        if (!firstRender || !everyTab) {
            state.SkipWithError("the restored tabs were not shown and loaded");
            return;
        }
        state.SetIterationTime(*firstRender / 1000.0);
        for (const auto& [phase, ms] : start.Phases)
            phases[phase].push_back(ms);
    }
    const auto median = [&](const char* phase) { return Percentile(phases[phase], 0.5); };
    const LaunchWork launch = LaunchWorkOf(phases, state);
    // The shown tab loads in the first deferred task, after its delay.
    const double shown = median("first render") - median("startup complete") - DeferredDelayMs;
    state.counters["shown_tab_ms"] = shown;
    // Every other tab loads after the shown one, in the deferred tasks.
    const double others = median("deferred tasks done") - median("first render");
    state.counters["other_tabs_ms"] = others;
    std::printf("%d restored tabs: splash %.1f, bootstrap %.1f, workspace %.1f, shown tab %.1f, the other tabs %.1f ms "
                "(fixed waits %.0f ms apart)\n",
                RestoredTabs, launch.Splash, launch.Bootstrap, launch.Workspace, shown, others,
                DeferredDelayMs);
}

BENCHMARK(StartupPhasesWithRestoredTabs)->Iterations(Runs)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(StartupPhasesWithoutAFile)->Iterations(Runs)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(SecondStartShowsItsFileInTheRunningWindow)->Iterations(Runs)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK(StartupToFirstPage)->Arg(1)->Arg(0)->ArgName("cold")->Iterations(Runs)->UseManualTime()->Unit(benchmark::kMillisecond);

// Cold starts of another build of the application (KV_STARTUP_BASELINE_APP,
// its Kv.App) and of this one, taken in turns so both meet the same load;
// the ratio is this build's median over the other's. Skipped without one.
void ColdStartBeforeAndAfter(benchmark::State& state)
{
    const QString baseline = qEnvironmentVariable("KV_STARTUP_BASELINE_APP");
    if (baseline.isEmpty() || !QFile::exists(baseline)) {
        state.SkipWithError("KV_STARTUP_BASELINE_APP names no application to compare with");
        return;
    }
    QTemporaryDir work;
    const QString pdf = TextPdf(work);
    std::vector<double> before;
    std::vector<double> after;
    int run = 0;
    for (auto _ : state) {
        const auto old = StartOnce(work.filePath(QStringLiteral("before-%1").arg(run)), pdf, 500 + run, baseline);
        const auto now = StartOnce(work.filePath(QStringLiteral("after-%1").arg(run)), pdf, 600 + run);
        ++run;
        if (!old || !now) {
            state.SkipWithError("an application reported no first render");
            return;
        }
        before.push_back(old->FirstRenderMs);
        after.push_back(now->FirstRenderMs);
        state.SetIterationTime(now->FirstRenderMs / 1000.0);
    }
    const double ratio = Percentile(after, 0.5) / std::max(Percentile(before, 0.5), 1e-9);
    state.counters["before_median_ms"] = Percentile(before, 0.5);
    state.counters["after_median_ms"] = Percentile(after, 0.5);
    state.counters["after_over_before"] = ratio;
    std::printf("cold start to first page: before %.1f ms, after %.1f ms, ratio %.3f (goal: at most 1.05)\n",
                Percentile(before, 0.5), Percentile(after, 0.5), ratio);
}

BENCHMARK(ColdStartBeforeAndAfter)->Iterations(2 * Runs)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

} // namespace startup_benchmark

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
