/*
 * Measures in virtual time how AmplitudeClient delivers queued events to a collector, once with
 * each batch accepted and once with each request failing. Both benchmarks build a Delivery, queue
 * events while the device is offline, switch it online and run the virtual clock until a condition
 * holds. The results are the counters: their rates divide by virtual seconds, so the benchmark's
 * own time tells only what the simulation costs.
 */
#include "Kv.DataModel/Services/CampaignService/Amplitude/AmplitudeClient.h"

#include "Services/CampaignService/CampaignFakes.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace campaign_delivery_bench {

namespace {

using namespace Kestrova;
using namespace Kestrova::Services::CampaignService;
using namespace Kestrova::Testing::Campaign;
using namespace std::chrono_literals;

// Fixed answers, so that what the client reads about the app is the same on every machine and run.
class BenchPackage final : public Services::IPackageService
{
public:
    QString ProcessorArchitecture() const override { return QStringLiteral("x64"); }
    QString AppId() const override { return QStringLiteral("app"); }
    QVersionNumber AppVersion() const override { return QVersionNumber(3, 1, 4); }
    bool IsAppBetaRelease() const override { return false; }
    QString RuntimeEnvironmentName() const override { return QStringLiteral("bench"); }
    QStringList GettingStartedFileNames() const override { return {}; }
    int LatestReadmeVersion() const override { return 1; }
};

// Resident memory in KiB, 0 where the kernel does not say.
double ResidentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    // The line reads like "VmRSS:   5120 kB": dropping the six characters of the label and
    // trimming leaves "5120 kB", whose first field is 5120.
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble();
    return 0;
}

// Keeps the fraction: 1500 ms gives 1.5, where a cast to whole seconds would give 1.
double Seconds(std::chrono::milliseconds span) { return std::chrono::duration<double>(span).count(); }

// One Amplitude client over the local collector, offline until told.
struct Delivery
{
    // The device starts without a connection, so a benchmark can fill the queue before the first
    // request and choose the moment when sending starts.
    Delivery()
        : Device(std::make_shared<SwitchableConnection>(false))
        , Client(std::make_unique<AmplitudeClient>(Device, std::make_shared<BenchPackage>(), Rig.Transport,
                                                   QStringLiteral("0123456789abcdef0123456789abcdef"),
                                                   QStringLiteral("device-7")))
    {
    }
    ~Delivery() { Client.reset(); }

    void Send(int count)
    {
        for (int i = 0; i < count; ++i)
            Client->Send(QStringLiteral("KestrovaPDF.UseNote"), std::make_shared<CampaignEventData>(),
                         QStringLiteral("u-1"), {});
    }

    // Requests arrived so far, without copying them.
    bool HasRequests(std::size_t count) const { return Rig.Collector.WaitForRequests(count, 0ms); }

    // The order of the members matters: the client is built last, from the device and the rig's
    // transport, and the destructor ends it while the clock, rig and device still exist.
    VirtualClock Clock;
    CollectorRig Rig;
    std::shared_ptr<SwitchableConnection> Device;
    std::unique_ptr<AmplitudeClient> Client;
};

// A full queue drained into a collector that takes everything: the pacing
// after each accepted batch sets the rate, per virtual second.
void AmplitudeDrain(benchmark::State& state)
{
    // Counts whole batches in a full queue; the division drops a remainder, so a last partial
    // batch would not be waited for.
    constexpr std::size_t Requests = CampaignBackgroundQueue<AmplitudeEvent>::Capacity / AmplitudeClient::BatchSize;
    for (auto _ : state) {
        Delivery delivery;
        // Half as many again as fit: the oldest go, the queue stays at capacity.
        delivery.Send(1500);
        // Read before the device goes online, so it shows what is left after the oldest events
        // were dropped and before a batch leaves.
        state.counters["queued"] = static_cast<double>(delivery.Client->QueuedCount());
        delivery.Device->SetHasInternetConnection(true);
        const auto start = delivery.Clock.Elapsed();
        // A run that ends without all the batches is reported as an error, as rates from a partial
        // drain would mislead.
        if (!delivery.Clock.RunUntil([&] { return delivery.HasRequests(Requests); }, 120s)) {
            state.SkipWithError("the collector did not receive every batch");
            return;
        }
        const double elapsed = Seconds(delivery.Clock.Elapsed() - start);
        // Counts the events in the bodies that arrived instead of multiplying requests by the
        // batch size, so events missing from a batch show up in the result.
        std::size_t events = 0;
        for (const auto& request : delivery.Rig.Collector.Requests())
            events += static_cast<std::size_t>(
                QJsonDocument::fromJson(request.Body).object().value(QStringLiteral("events")).toArray().size());
        state.counters["delivered"] = static_cast<double>(events);
        state.counters["events_per_virtual_s"] = elapsed > 0 ? static_cast<double>(events) / elapsed : 0;
        state.counters["requests_per_virtual_s"] = elapsed > 0 ? static_cast<double>(Requests) / elapsed : 0;
    }
}
// Each iteration assigns the counters anew, so the reported values are those of the last one, not
// a sum.
BENCHMARK(AmplitudeDrain)->Iterations(2)->Unit(benchmark::kMillisecond);

// A collector that fails every request for a virtual hour while the app
// keeps queueing: after the first minute the back-off keeps requests well
// under one a second, and the queue, and so memory, stays at capacity.
void AmplitudeAgainstFailingCollector(benchmark::State& state)
{
    constexpr auto Span = 60min;
    for (auto _ : state) {
        Delivery delivery;
        // Each request gets status 500, so no batch is ever accepted and the client has to keep
        // its events and back off.
        delivery.Rig.Collector.SetDefault({500, "down"});
        delivery.Send(1500);
        delivery.Device->SetHasInternetConnection(true);

        std::size_t atMinute = 0;
        std::chrono::milliseconds minuteMark{0};
        double residentAtMinute = 0;
        std::size_t mostQueued = 0;
        auto nextBurst = 1min;
        const bool ran = delivery.Clock.RunUntil(
            [&] {
                const auto now = delivery.Clock.Elapsed();
                // A loop, not a single test, because the clock may pass several marks between two
                // checks: going from 0:50 to 3:10 sends the bursts of minutes 1, 2 and 3 and
                // leaves the next at 4.
                while (now >= nextBurst) {
                    delivery.Send(100);
                    nextBurst += 1min;
                }
                // Sampled right after the bursts, when the queue is at its fullest.
                mostQueued = std::max(mostQueued, delivery.Client->QueuedCount());
                // A zero mark means not yet taken, so the figures of the first minute are kept
                // once, at the first check at or after one minute.
                if (minuteMark == 0ms && now >= 1min) {
                    minuteMark = now;
                    atMinute = delivery.Rig.Collector.Requests().size();
                    residentAtMinute = ResidentKiB();
                }
                return now >= Span;
            },
            300s);
        if (!ran) {
            state.SkipWithError("virtual time did not reach the hour");
            return;
        }
        const std::size_t total = delivery.Rig.Collector.Requests().size();
        // Counts from the moment the mark was really taken: with a mark at 60.5 s and an end at
        // 3600 s the rate divides by 3539.5 s.
        const double after = Seconds(delivery.Clock.Elapsed() - minuteMark);
        state.counters["requests_first_minute"] = static_cast<double>(atMinute);
        state.counters["requests_per_virtual_s_after_1min"] = after > 0 ? static_cast<double>(total - atMinute) / after : 0;
        state.counters["queued_most"] = static_cast<double>(mostQueued);
        // Growth since the first minute leaves out the cost of start-up; where resident memory
        // cannot be read both values are 0, and so is the growth.
        state.counters["resident_growth_KiB"] = ResidentKiB() - residentAtMinute;
    }
}
BENCHMARK(AmplitudeAgainstFailingCollector)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace campaign_delivery_bench
