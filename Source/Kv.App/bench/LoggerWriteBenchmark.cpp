// Logger::Write of error entries with every sink attached as the start-up
// attaches them: the metric events, the remote sink, the day's file and the
// crash events, with consent given and both addresses a collector that never
// answers. Goal: p99 under 5 us a write on 1 and 8 threads; no write waits on
// the file or the network (the longest write stays far under a millisecond);
// resident memory flat over a million writes while the address is silent.
#include "Kv.App/Services/CrashReporting/CrashReportingClient.h"
#include "Kv.App/Services/CrashReporting/CrashReportingLoggingService.h"
#include "Kv.App/Services/Logging/FileLoggingService.h"
#include "Kv.App/Services/Logging/MetricsLoggingService.h"
#include "Kv.App/Services/Logging/StructuredLoggingService.h"
#include "Kv.App/Services/Metrics/CrashReportingMetricsPlatform.h"
#include "Kv.App/Services/Metrics/MetricsReporterPlatform.h"
#include "Kv.App/Services/Metrics/MetricsService.h"
#include "Kv.DataModel/Services/Telemetry/TelemetryGate.h"
#include "Kv.DataModel/Services/Telemetry/TelemetryOutbox.h"
#include "Kv.DataModel/Services/Telemetry/TelemetryTransport.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Types/Async/VirtualTimeSource.h"

#include "KvTesting/TelemetryCollector.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <fstream>
#include <memory>
#include <vector>

namespace logger_write_benchmark {

namespace {

using namespace Kestrova::Services;
using Kestrova::Shared::Diagnostics::Logging::ILoggingService;
using Kestrova::Shared::Diagnostics::Logging::Logger;
using Kestrova::Shared::Diagnostics::Logging::LogProperties;
using Kestrova::Shared::Diagnostics::Logging::SeverityLevel;
using Kestrova::Shared::Types::Async::VirtualTimeSource;
using namespace std::chrono_literals;

// The sinks over one transport, attached in the start-up's order; the remote
// sink's and the crash client's periods pass in virtual time, so posts go
// out while the writers run.
struct LoggerWriteSinks
{
    Kestrova::Testing::TelemetryCollector Collector;
    QTemporaryDir Folder;
    std::shared_ptr<VirtualTimeSource> Time = std::make_shared<VirtualTimeSource>();
    std::shared_ptr<Telemetry::TelemetryTransport> Transport;
    std::vector<std::shared_ptr<ILoggingService>> Attached;

    LoggerWriteSinks()
    {
        Collector.SetDefault({200, {}, 0ms, true});
        Transport = std::make_shared<Telemetry::TelemetryTransport>(
            std::make_shared<Telemetry::TelemetryGate>(true),
            std::make_shared<Telemetry::TelemetryOutbox>(Folder.filePath(QStringLiteral("telemetry"))),
            [address = Collector.Address()](Telemetry::TelemetryChannel) { return address; });
        const Logging::StructuredLoggingIdentity identity{QStringLiteral("anon"), QStringLiteral("2.1.0.0"),
                                                          QStringLiteral("Debian 12"), QStringLiteral("Production"),
                                                          QStringLiteral("WEB")};
        auto crashClient = CrashReporting::CrashReportingClient::Create(
            Transport, [] { return QStringLiteral("secret"); }, Time);
        auto analytics = std::make_shared<CrashReporting::CrashReportingAnalyticsWrapper>(crashClient);
        auto metrics = std::make_shared<Metrics::MetricsService>(std::vector<std::shared_ptr<IMetricsPlatform>>{
            std::make_shared<Metrics::CrashReportingMetricsPlatform>(analytics),
            std::make_shared<Metrics::MetricsReporterPlatform>(
                QStringLiteral("2.1.0.0"),
                Metrics::MetricsReporterPlatform::TransportReporter(Transport, [] { return QStringLiteral("key"); }))});
        metrics->SetEnabled(true);
        auto file = std::make_shared<Logging::FileLoggingService>(identity, Folder.filePath(QStringLiteral("Logs")));
        file->SetMinimumLevel(SeverityLevel::Information);
        Attached = {std::make_shared<Logging::MetricsLoggingService>(metrics),
                    std::make_shared<Logging::StructuredLoggingService>(
                        identity, Transport, [] { return QStringLiteral("key"); }, Time,
                        Logging::StructuredLoggingService::Options()),
                    file, std::make_shared<CrashReporting::CrashReportingLoggingService>(analytics)};
        for (const auto& sink : Attached)
            Logger::Attach(sink);
        _crashClient = std::move(crashClient);
    }

    ~LoggerWriteSinks()
    {
        for (const auto& sink : Attached)
            Logger::Detach(sink);
    }

private:
    std::shared_ptr<CrashReporting::CrashReportingClient> _crashClient;
};

std::unique_ptr<LoggerWriteSinks> loggerWriteSinks;

void AttachLoggerWriteSinks(const benchmark::State&) { loggerWriteSinks = std::make_unique<LoggerWriteSinks>(); }
void DetachLoggerWriteSinks(const benchmark::State&) { loggerWriteSinks.reset(); }

// What callers log: a few texts, some with properties.
struct LoggerWriteEntry
{
    QString Message;
    std::optional<LogProperties> Properties;
};

const std::array<LoggerWriteEntry, 4>& LoggerWriteEntries()
{
    static const std::array<LoggerWriteEntry, 4> entries{{
        {QStringLiteral("Unable to open the document"), LogProperties{{QStringLiteral("DocumentId"), QStringLiteral("17")}}},
        {QStringLiteral("Unable to save the annotations"), std::nullopt},
        {QStringLiteral("Thumbnail render failed"),
         LogProperties{{QStringLiteral("Page"), QStringLiteral("3")}, {QStringLiteral("Scale"), QStringLiteral("0.25")}}},
        {QStringLiteral("Unable to read the tab list"), std::nullopt},
    }};
    return entries;
}

double LoggerWriteResidentMegabytes()
{
    malloc_trim(0);
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

constexpr int LoggerWritesPerThread = 100000;
// The remote sink's and the crash client's periods pass every this many writes.
constexpr int LoggerWritesPerPeriod = 10000;

// Each thread's own write times: p50, p99 and the longest, averaged over the
// threads.
void LoggerWriteEverySink(benchmark::State& state)
{
    const auto& entries = LoggerWriteEntries();
    std::vector<double> micros;
    micros.reserve(LoggerWritesPerThread);
    int written = 0;
    for (auto _ : state) {
        const auto& entry = entries[static_cast<std::size_t>(written) % entries.size()];
        const auto start = std::chrono::steady_clock::now();
        Logger::Write(SeverityLevel::Error, entry.Message, entry.Properties);
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        if (++written % LoggerWritesPerPeriod == 0 && state.thread_index() == 0)
            loggerWriteSinks->Time->Advance(10s);
    }
    std::sort(micros.begin(), micros.end());
    const auto at = [&micros](double fraction) {
        return micros[std::min(micros.size() - 1, static_cast<std::size_t>(fraction * static_cast<double>(micros.size())))];
    };
    state.counters["p50_us"] = benchmark::Counter(at(0.50), benchmark::Counter::kAvgThreads);
    state.counters["p99_us"] = benchmark::Counter(at(0.99), benchmark::Counter::kAvgThreads);
    state.counters["max_us"] = benchmark::Counter(micros.back(), benchmark::Counter::kAvgThreads);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(LoggerWriteEverySink)
    ->Setup(AttachLoggerWriteSinks)
    ->Teardown(DetachLoggerWriteSinks)
    ->Iterations(LoggerWritesPerThread)
    ->Threads(1)
    ->Threads(8)
    ->UseRealTime();

// A million writes while every post hangs on the silent address: the
// remote sink's and the crash client's queues stay at their limits, the
// file's writer keeps up or drops, and the metric series stop at their cap.
// Reports the resident growth from the first tenth to the end.
void LoggerWriteMemoryWhileTheAddressIsSilent(benchmark::State& state)
{
    const auto& entries = LoggerWriteEntries();
    constexpr int writes = 1000000;
    double growth = 0;
    for (auto _ : state) {
        double warm = 0;
        for (int i = 0; i < writes; ++i) {
            const auto& entry = entries[static_cast<std::size_t>(i) % entries.size()];
            Logger::Write(SeverityLevel::Error, entry.Message, entry.Properties);
            if ((i + 1) % LoggerWritesPerPeriod == 0)
                loggerWriteSinks->Time->Advance(10s);
            if (i + 1 == writes / 10)
                warm = LoggerWriteResidentMegabytes();
        }
        growth = LoggerWriteResidentMegabytes() - warm;
    }
    state.counters["rss_growth_mb"] = growth;
    state.counters["posts_seen"] = static_cast<double>(loggerWriteSinks->Collector.Requests().size());
}
BENCHMARK(LoggerWriteMemoryWhileTheAddressIsSilent)
    ->Setup(AttachLoggerWriteSinks)
    ->Teardown(DetachLoggerWriteSinks)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

} // namespace logger_write_benchmark
