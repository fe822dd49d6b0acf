// Process start to the first page on screen: the application is started as
// a user starts it, with a 100-page text PDF on its command line, until its
// opt-in trace reports the first render of a page's tiles. Cold runs start
// from fresh data folders, warm runs reuse one. Goal: cold under 400 ms.
#include "KvTesting/Pdf/PdfTestFiles.h"

#include <QCoreApplication>
#include <QDir>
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

std::optional<Start> StartOnce(const QString& dataRoot, const QString& pdf, int run)
{
    QProcess app;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), QDir(dataRoot).filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), QDir(dataRoot).filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), QDir(dataRoot).filePath(QStringLiteral("cache")));
    environment.insert(QStringLiteral("KESTROVA_STARTUP_TRACE"), QStringLiteral("1"));
    environment.insert(QStringLiteral("KESTROVA_INSTANCE_NAME"),
                       QStringLiteral("kv-startup-bench-%1-%2").arg(QCoreApplication::applicationPid()).arg(run));
    if (!environment.contains(QStringLiteral("QT_QPA_PLATFORM")))
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    app.setProcessEnvironment(environment);
    app.setProcessChannelMode(QProcess::ForwardedErrorChannel);

    QElapsedTimer clock;
    clock.start();
    app.start(QStringLiteral(KV_APP_PATH), {pdf});
    std::optional<Start> result;
    Start start;
    while (!result && clock.elapsed() < TimeoutMs && app.state() != QProcess::NotRunning) {
        if (!app.canReadLine() && !app.waitForReadyRead(TimeoutMs))
            break;
        while (app.canReadLine()) {
            const QList<QByteArray> fields = app.readLine().trimmed().split(' ');
            if (fields.size() < 3 || fields.first() != "startup-trace")
                continue;
            const std::string phase = fields.mid(1, fields.size() - 2).join(' ').toStdString();
            start.Phases[phase] = fields.last().toDouble();
            if (phase == "first render") {
                start.FirstRenderMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
                result = start;
            }
        }
    }
    // The trace ends the process through its orderly quit.
    if (!app.waitForFinished(TimeoutMs)) {
        app.kill();
        app.waitForFinished();
    }
    return result;
}

double Percentile(std::vector<double> values, double p)
{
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
    std::map<std::string, std::vector<double>> phases;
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
    state.counters["goal_ms"] = 400;
    for (const auto& [phase, values] : phases)
        state.counters["phase " + phase + "_ms"] = Percentile(values, 0.5);
    std::printf("%s start to first page: median %.1f ms, p90 %.1f ms (goal: cold under 400 ms)\n",
                cold ? "cold" : "warm", Percentile(totals, 0.5), Percentile(totals, 0.9));
}

BENCHMARK(StartupToFirstPage)->Arg(1)->Arg(0)->ArgName("cold")->Iterations(Runs)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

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
