#include "Kv.DataModel/Services/CampaignService/CampaignBackgroundQueue.h"

#include "KvTesting/FixedOperatingSystemInfo.h"

#include <benchmark/benchmark.h>

namespace campaign_queue_bench {

namespace {



struct BenchEvent final : Kestrova::Services::CampaignService::GenericCampaignEvent
{
};

using Queue = Kestrova::Services::CampaignService::CampaignBackgroundQueue<BenchEvent>;

// Offline, so nothing is sent: the cost of queueing alone, with the oldest
// dropped once the queue is full.
std::shared_ptr<Queue> OfflineQueue()
{
    static const auto queue = Queue::Create(
        std::make_shared<Kestrova::Testing::FixedOperatingSystemInfo>(),
        [](const Queue::Item&, const Queue::Batch& batch) { return batch.size() < 10; },
        [](Queue::Batch) -> Kestrova::Shared::Types::Async::SharedTask<Queue::Batch> { co_return Queue::Batch{}; });
    return queue;
}

void Enqueue(benchmark::State& state)
{
    const auto queue = OfflineQueue();
    for (auto _ : state)
        queue->Enqueue(std::make_shared<BenchEvent>());
    state.SetItemsProcessed(state.iterations());
    // Memory stays flat: never more than the capacity waits.
    state.counters["queued"] = static_cast<double>(queue->Count());
}
BENCHMARK(Enqueue)->Threads(1)->Threads(8)->UseRealTime();

} // namespace

} // namespace campaign_queue_bench
