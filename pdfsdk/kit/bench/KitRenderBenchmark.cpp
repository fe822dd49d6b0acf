// Kit page rendering on a 100-page text file against mutool in the same run:
// the first tile of page 1 covering the page, opening included, beside
// `mutool draw` of that page; tile throughput of pools of 1, 2, 4 and 8
// threads at 150 dpi (each thread its own context, tiles from shared display
// lists, as the rasterizer pool renders them) beside single-threaded
// `mutool draw -r 150` of the same pages, with p50 and p95 tile latency;
// repeated tiles against first tiles; how long a cancelled render takes to
// return; and how the machine itself scales fixed work over threads.
#include "KvTesting/Pdf/PdfTestFiles.h"

#include "kit_document.h"
#include "kit_render.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>
#include <time.h>

namespace kit_render_benchmark {

namespace {

constexpr int kPages = 100;
constexpr int kThroughputPages = 24;
constexpr double kScale = 150.0 / 72.0;
constexpr int kTile = 512;
using Clock = std::chrono::steady_clock;

// Processor time and voluntary context switches of the calling thread: on a
// loaded machine wall time says little, these say what the work cost and
// how often it slept waiting for another thread.
struct ThreadUsage {
    double cpu_ms = 0;
    double sys_ms = 0;
    long sleeps = 0;
    long faults = 0;
    long preempted = 0;

    static ThreadUsage now()
    {
        ThreadUsage u;
        timespec ts{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
        u.cpu_ms = static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
        rusage r{};
        getrusage(RUSAGE_THREAD, &r);
        u.sleeps = r.ru_nvcsw;
        u.sys_ms = static_cast<double>(r.ru_stime.tv_sec) * 1e3 + static_cast<double>(r.ru_stime.tv_usec) / 1e3;
        u.faults = r.ru_minflt;
        u.preempted = r.ru_nivcsw;
        return u;
    }
};

// One file per process, so runs side by side do not read each other's
// file while it is written; removed at exit.
struct BenchFile {
    std::filesystem::path path;
    BenchFile()
        : path(std::filesystem::temp_directory_path() /
               ("kit-render-bench-" + std::to_string(::getpid()) + ".pdf"))
    {
        kit_test::write_file(path, kit_test::running_text_pdf(kPages));
    }
    ~BenchFile()
    {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }
    BenchFile(const BenchFile&) = delete;
    BenchFile& operator=(const BenchFile&) = delete;
};

const std::filesystem::path& text_file()
{
    static const BenchFile file;
    return file.path;
}

bool have_mutool()
{
    return std::system("command -v mutool >/dev/null 2>&1") == 0;
}

struct Tile {
    int page;
    int x, y, w, h;
};

std::vector<Tile> tiles_of(int pages)
{
    const int width = static_cast<int>(std::ceil(612 * kScale)), height = static_cast<int>(std::ceil(792 * kScale));
    std::vector<Tile> tiles;
    for (int page = 0; page < pages; ++page)
        for (int y = 0; y < height; y += kTile)
            for (int x = 0; x < width; x += kTile)
                tiles.push_back({page, x, y, std::min(kTile, width - x), std::min(kTile, height - y)});
    return tiles;
}

void draw_tile(const kit::PageDisplayLists& lists, const Tile& tile, std::vector<unsigned char>& pixels)
{
    std::fill(pixels.begin(), pixels.end(), 0);
    const kit::Matrix device{kScale, 0, 0, -kScale, -static_cast<double>(tile.x), 792 * kScale - tile.y};
    kit::render(lists, device, pixels.data(), tile.w, tile.h, static_cast<std::size_t>(tile.w) * 4, {}, nullptr);
}

void BM_FirstTileOfPage1(benchmark::State& state)
{
    const Tile whole{0, 0, 0, static_cast<int>(std::ceil(612 * kScale)), static_cast<int>(std::ceil(792 * kScale))};
    std::vector<unsigned char> pixels(static_cast<std::size_t>(whole.w) * static_cast<std::size_t>(whole.h) * 4);
    for (auto _ : state) {
        kit::Document doc = kit::Document::open(text_file().string());
        draw_tile(*kit::display_lists(doc, 0), whole, pixels);
        benchmark::DoNotOptimize(pixels.data());
    }
}
BENCHMARK(BM_FirstTileOfPage1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MutoolDrawPage1(benchmark::State& state)
{
    if (!have_mutool()) {
        state.SkipWithError("mutool is not installed");
        return;
    }
    const std::string command = "mutool draw -q -r 150 " + text_file().string() + " 1";
    for (auto _ : state)
        benchmark::DoNotOptimize(std::system(command.c_str()));
}
BENCHMARK(BM_MutoolDrawPage1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RepeatedTileOfPage1(benchmark::State& state)
{
    kit::Document doc = kit::Document::open(text_file().string());
    const Tile tile{0, 0, 0, kTile, kTile};
    std::vector<unsigned char> pixels(static_cast<std::size_t>(kTile) * kTile * 4);
    draw_tile(*kit::display_lists(doc, 0), tile, pixels);
    for (auto _ : state) {
        draw_tile(*kit::display_lists(doc, 0), tile, pixels);
        benchmark::DoNotOptimize(pixels.data());
    }
}
BENCHMARK(BM_RepeatedTileOfPage1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Threads that live across iterations, as the rasterizer pool's do (each
// keeps its MuPDF clone and glyph cache), drawing every tile of a run once
// from a shared queue.
class TilePool {
public:
    explicit TilePool(int threads)
    {
        for (int t = 0; t < threads; ++t)
            _threads.emplace_back([this] { work(); });
    }
    ~TilePool()
    {
        {
            std::lock_guard hold(_mutex);
            _stopping = true;
        }
        _wake.notify_all();
        for (auto& thread : _threads)
            thread.join();
    }
    TilePool(const TilePool&) = delete;
    TilePool& operator=(const TilePool&) = delete;

    // Returns when every tile is drawn; latencies gets each tile's time.
    void run(const kit::Document& doc, const std::vector<Tile>& tiles, std::vector<double>& latencies)
    {
        run(doc, tiles, latencies, _usage);
    }

    // As run, adding the threads' processor time and sleeps to usage.
    void run(const kit::Document& doc, const std::vector<Tile>& tiles, std::vector<double>& latencies,
             ThreadUsage& usage, bool draw = true)
    {
        std::unique_lock hold(_mutex);
        _draw = draw;
        _doc = &doc;
        _tiles = &tiles;
        _latencies = &latencies;
        _round_usage = &usage;
        _next = 0;
        _busy = static_cast<int>(_threads.size());
        ++_round;
        _wake.notify_all();
        _done.wait(hold, [this] { return _busy == 0; });
    }

private:
    void work()
    {
        std::vector<unsigned char> pixels(static_cast<std::size_t>(kTile) * kTile * 4);
        std::uint64_t seen = 0;
        for (;;) {
            const kit::Document* doc = nullptr;
            const std::vector<Tile>* tiles = nullptr;
            bool draw = true;
            {
                std::unique_lock hold(_mutex);
                _wake.wait(hold, [&] { return _stopping || _round != seen; });
                if (_stopping)
                    return;
                seen = _round;
                doc = _doc;
                tiles = _tiles;
                draw = _draw;
            }
            const ThreadUsage before = ThreadUsage::now();
            std::vector<double> mine;
            for (std::size_t i = _next++; i < tiles->size(); i = _next++) {
                const Tile& tile = (*tiles)[i];
                const auto start = Clock::now();
                const auto lists = kit::display_lists(*doc, tile.page);
                if (draw)
                    draw_tile(*lists, tile, pixels);
                mine.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            }
            const ThreadUsage after = ThreadUsage::now();
            std::lock_guard hold(_mutex);
            _latencies->insert(_latencies->end(), mine.begin(), mine.end());
            _round_usage->cpu_ms += after.cpu_ms - before.cpu_ms;
            _round_usage->sleeps += after.sleeps - before.sleeps;
            _round_usage->sys_ms += after.sys_ms - before.sys_ms;
            _round_usage->faults += after.faults - before.faults;
            _round_usage->preempted += after.preempted - before.preempted;
            if (--_busy == 0)
                _done.notify_one();
        }
    }

    std::vector<std::thread> _threads;
    std::mutex _mutex;
    std::condition_variable _wake, _done;
    bool _stopping = false;
    std::uint64_t _round = 0;
    int _busy = 0;
    bool _draw = true;
    const kit::Document* _doc = nullptr;
    const std::vector<Tile>* _tiles = nullptr;
    std::vector<double>* _latencies = nullptr;
    ThreadUsage _usage;
    ThreadUsage* _round_usage = &_usage;
    std::atomic<std::size_t> _next{0};
};

// Every tile of the first pages, asked of a pool of threads at once in page
// order, as the viewer asks for its visible pages and then the ones near
// them. Cold: a document just opened while the kit runs, its lists built by
// the first thread that needs them (threads waiting for one build the next
// pages meanwhile), its fonts loaded by each copy of it and its glyphs
// taken into each thread's cache from the kit's shared store. Warm: the
// viewer's repeated tiles of an open document, lists and glyphs cached.
void BM_PoolThroughput(benchmark::State& state)
{
    const int threads = static_cast<int>(state.range(0));
    const bool warm = state.range(1) != 0;
    const std::vector<Tile> tiles = tiles_of(kThroughputPages);
    // The kit's MuPDF base (and so the threads' clones and glyph caches)
    // lives while any document does: as in the app, it outlives the
    // documents opened below.
    const kit::Document keep_base = kit::Document::create();
    TilePool pool(threads);
    std::vector<double> latencies;
    ThreadUsage usage;
    kit::Document open = kit::Document::open(text_file().string());
    {
        std::vector<double> ignored;
        pool.run(open, tiles, ignored);
    }
    for (auto _ : state) {
        if (warm) {
            pool.run(open, tiles, latencies, usage);
            continue;
        }
        state.PauseTiming();
        kit::Document doc = kit::Document::open(text_file().string());
        state.ResumeTiming();
        pool.run(doc, tiles, latencies, usage);
        state.PauseTiming();
        doc = kit::Document::create();
        state.ResumeTiming();
    }
    std::sort(latencies.begin(), latencies.end());
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * tiles.size()));
    state.counters["pages"] = kThroughputPages;
    state.counters["p50_ms"] = latencies[latencies.size() / 2];
    state.counters["p95_ms"] = latencies[latencies.size() * 95 / 100];
    const double rounds = static_cast<double>(state.iterations());
    state.counters["cpu_ms"] = usage.cpu_ms / rounds;
    state.counters["sleeps"] = static_cast<double>(usage.sleeps) / rounds;
    state.counters["sys_ms"] = usage.sys_ms / rounds;
    state.counters["faults"] = static_cast<double>(usage.faults) / rounds;
    state.counters["preempted"] = static_cast<double>(usage.preempted) / rounds;
}
BENCHMARK(BM_PoolThroughput)
    ->ArgsProduct({{1, 2, 4, 8}, {0, 1}})
    ->ArgNames({"threads", "warm"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The cold round in two steps: every page's lists built by the pool, then
// every tile drawn with no build running. build_ms and draw_ms are the
// threads' processor time of each step per round, beside the warm round's
// and the cold single thread's: they tell whether builds running beside
// draws make the draws dearer.
void BM_PoolBuildThenDraw(benchmark::State& state)
{
    const int threads = static_cast<int>(state.range(0));
    const std::vector<Tile> tiles = tiles_of(kThroughputPages);
    std::vector<Tile> pages;
    for (int page = 0; page < kThroughputPages; ++page)
        pages.push_back({page, 0, 0, 0, 0});
    const kit::Document keep_base = kit::Document::create();
    TilePool pool(threads);
    std::vector<double> latencies;
    ThreadUsage builds, draws;
    for (auto _ : state) {
        state.PauseTiming();
        kit::Document doc = kit::Document::open(text_file().string());
        state.ResumeTiming();
        pool.run(doc, pages, latencies, builds, false);
        pool.run(doc, tiles, latencies, draws);
        state.PauseTiming();
        doc = kit::Document::create();
        state.ResumeTiming();
    }
    const double rounds = static_cast<double>(state.iterations());
    state.counters["build_ms"] = builds.cpu_ms / rounds;
    state.counters["draw_ms"] = draws.cpu_ms / rounds;
}
BENCHMARK(BM_PoolBuildThenDraw)->Arg(1)->Arg(8)->ArgName("threads")->Unit(benchmark::kMillisecond)->UseRealTime();

// The machine's own part in a pool's slowdown: every thread does the same
// fixed work, sharing nothing, either arithmetic in registers or clearing
// and reading a buffer of a tile's size. cpu_ms is the median thread's
// processor time per round, slowest_ms the slowest thread's: beside a
// single thread's they bound how far any pool of these threads can scale
// here, whatever it draws.
void BM_MachineScaling(benchmark::State& state)
{
    const int threads = static_cast<int>(state.range(0));
    const bool memory = state.range(1) != 0;
    std::vector<double> cpu(static_cast<std::size_t>(threads));
    std::vector<double> medians, slowest;
    for (auto _ : state) {
        std::vector<std::thread> running;
        for (int t = 0; t < threads; ++t)
            running.emplace_back([&cpu, t, memory] {
                const ThreadUsage before = ThreadUsage::now();
                if (memory) {
                    std::vector<unsigned char> tile(static_cast<std::size_t>(kTile) * kTile * 4);
                    unsigned sum = 0;
                    for (int round = 0; round < 400; ++round) {
                        std::fill(tile.begin(), tile.end(), static_cast<unsigned char>(round));
                        for (std::size_t i = 0; i < tile.size(); i += 64)
                            sum += tile[i];
                    }
                    benchmark::DoNotOptimize(sum);
                } else {
                    // Independent chains, so a core shared with another
                    // thread shows.
                    std::uint64_t a = static_cast<std::uint64_t>(t) + 1, b = 2, c = 3, d = 4;
                    for (std::uint64_t i = 0; i < 40'000'000; ++i) {
                        a += i;
                        b ^= a;
                        c += b >> 1;
                        d ^= i << 1;
                        benchmark::DoNotOptimize(d);
                    }
                    benchmark::DoNotOptimize(a + b + c + d);
                }
                cpu[static_cast<std::size_t>(t)] = ThreadUsage::now().cpu_ms - before.cpu_ms;
            });
        for (auto& thread : running)
            thread.join();
        std::vector<double> sorted = cpu;
        std::sort(sorted.begin(), sorted.end());
        medians.push_back(sorted[sorted.size() / 2]);
        slowest.push_back(sorted.back());
    }
    std::sort(medians.begin(), medians.end());
    std::sort(slowest.begin(), slowest.end());
    state.counters["cpu_ms"] = medians[medians.size() / 2];
    state.counters["slowest_ms"] = slowest[slowest.size() / 2];
}
BENCHMARK(BM_MachineScaling)
    ->ArgsProduct({{1, 8}, {0, 1}})
    ->ArgNames({"threads", "memory"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_MutoolDrawPages150dpi(benchmark::State& state)
{
    if (!have_mutool()) {
        state.SkipWithError("mutool is not installed");
        return;
    }
    // No output file: mutool draws each page and writes nothing.
    const std::string command = "mutool draw -q -r 150 " + text_file().string() + " 1-" +
                                std::to_string(kThroughputPages);
    for (auto _ : state)
        benchmark::DoNotOptimize(std::system(command.c_str()));
    state.counters["pages"] = kThroughputPages;
}
BENCHMARK(BM_MutoolDrawPages150dpi)->Unit(benchmark::kMillisecond)->UseRealTime();

// From the cancel request to the render's return, on a slow page.
void BM_CancellationLatency(benchmark::State& state)
{
    kit::Document doc = kit::Document::open_bytes(kit_test::to_bytes(kit_test::heavy_pdf()));
    auto lists = kit::display_lists(doc, 0);
    const int width = 1800, height = 2400;
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 4);
    for (auto _ : state) {
        kit::RenderCancel cancel;
        std::atomic<bool> started{false};
        Clock::time_point returned;
        std::thread renderer([&] {
            started = true;
            kit::render(*lists, kit::Matrix{3, 0, 0, -3, 0, 2400}, pixels.data(), width, height,
                        static_cast<std::size_t>(width) * 4, {}, &cancel);
            returned = Clock::now();
        });
        while (!started)
            std::this_thread::yield();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        const auto asked = Clock::now();
        cancel.cancel();
        renderer.join();
        state.SetIterationTime(std::chrono::duration<double>(returned - asked).count());
    }
}
BENCHMARK(BM_CancellationLatency)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

} // namespace kit_render_benchmark
