// The rasterizer pool as the viewer drives it: every 512-pixel tile of the
// first 24 pages of a 100-page text file at 150 dpi asked of the pool at
// once, for pools of 1, 2, 4 and 8, each render under the document's read
// scope on a thread-pool thread. Cold: the document just opened; warm: its
// pages drawn before. Beside them, single-threaded `mutool draw -r 150` of
// the same pages.
#include "Kv.Shared.Document.PdfTron/PdfTronDocument.h"
#include "Kv.Shared.Document.PdfTron/Services/PdfTronRasterizerService.h"

#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Types/Async/BlockingWait.h"

#include "KvTesting/Pdf/PdfTestFiles.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <vector>

namespace pdf_tron_rasterizer_benchmark {

namespace {

using Kestrova::Shared::Document::IPage;
using Kestrova::Shared::Document::ImageContent;
using Kestrova::Shared::Document::PdfTron::PdfTronDocument;
using Kestrova::Shared::Document::PdfTron::Services::PdfTronRasterizerService;
using Kestrova::Shared::Types::Async::SharedTask;
using Kestrova::Shared::Types::Geometry::Rectangle2D;

constexpr int kPages = 100;
constexpr int kThroughputPages = 24;
constexpr double kScale = 150.0 / 72.0;
constexpr double kTile = 512 / kScale;

const std::vector<unsigned char>& file_bytes()
{
    static const std::vector<unsigned char> bytes = kit_test::to_bytes(kit_test::running_text_pdf(kPages));
    return bytes;
}

struct Tile {
    std::shared_ptr<IPage> page;
    Rectangle2D bounds;
};

std::vector<Tile> tiles_of(PdfTronDocument& document)
{
    std::vector<Tile> tiles;
    for (std::uint32_t number = 1; number <= kThroughputPages; ++number) {
        auto page = document.GetPage(number);
        for (double y = 0; y < 792; y += kTile)
            for (double x = 0; x < 612; x += kTile)
                tiles.push_back({page, Rectangle2D(x, y, std::min(x + kTile, 612.0), std::min(y + kTile, 792.0))});
    }
    return tiles;
}

// Lets go of the tile's image as soon as it has come, as the viewer lets go
// of a tile it has shown, whichever tile comes first.
SharedTask<void> LetGo(SharedTask<std::shared_ptr<ImageContent>> render)
{
    auto image = co_await std::move(render);
    if (!image)
        throw std::runtime_error("a tile rendered nothing");
}

SharedTask<void> DrawAll(std::shared_ptr<PdfTronRasterizerService> service, std::vector<Tile> tiles)
{
    std::vector<SharedTask<void>> shown;
    shown.reserve(tiles.size());
    for (const Tile& tile : tiles) {
        auto render = service->Rasterize(tile.page, tile.bounds, kScale, true, false, {});
        shown.push_back(LetGo(std::move(render)));
    }
    for (auto& one : shown) {
        co_await std::move(one);
        one = {};
    }
}

void DrawAllNow(const std::shared_ptr<PdfTronRasterizerService>& service, const std::vector<Tile>& tiles)
{
    Kestrova::Shared::Types::Async::BlockingWait(DrawAll(service, tiles));
}

std::shared_ptr<PdfTronDocument> Open()
{
    return std::make_shared<PdfTronDocument>(kit::Document::open_bytes(file_bytes()));
}

void BM_RasterizerPoolThroughput(benchmark::State& state)
{
    const auto threads = static_cast<std::uint32_t>(state.range(0));
    const bool warm = state.range(1) != 0;
    auto service = std::make_shared<PdfTronRasterizerService>(threads);
    auto open = Open();
    std::vector<Tile> tiles = tiles_of(*open);
    DrawAllNow(service, tiles);
    for (auto _ : state) {
        if (warm) {
            DrawAllNow(service, tiles);
            continue;
        }
        state.PauseTiming();
        auto fresh = Open();
        std::vector<Tile> freshTiles = tiles_of(*fresh);
        state.ResumeTiming();
        DrawAllNow(service, freshTiles);
        state.PauseTiming();
        freshTiles.clear();
        fresh.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * tiles.size()));
    state.counters["pages"] = kThroughputPages;
    service->Dispose();
}
BENCHMARK(BM_RasterizerPoolThroughput)
    ->ArgsProduct({{1, 2, 4, 8}, {0, 1}})
    ->ArgNames({"pool", "warm"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_MutoolDrawPages150dpi(benchmark::State& state)
{
    if (std::system("command -v mutool >/dev/null 2>&1") != 0) {
        state.SkipWithError("mutool is not installed");
        return;
    }
    const auto file = std::filesystem::temp_directory_path() / "rasterizer-pool-bench.pdf";
    kit_test::write_file(file, std::string(file_bytes().begin(), file_bytes().end()));
    // No output file: mutool draws each page and writes nothing.
    const std::string command =
        "mutool draw -q -r 150 " + file.string() + " 1-" + std::to_string(kThroughputPages);
    for (auto _ : state)
        benchmark::DoNotOptimize(std::system(command.c_str()));
    state.counters["pages"] = kThroughputPages;
    std::filesystem::remove(file);
}
BENCHMARK(BM_MutoolDrawPages150dpi)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

} // namespace pdf_tron_rasterizer_benchmark
