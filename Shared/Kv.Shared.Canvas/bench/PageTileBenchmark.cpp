#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerPage.h"

#include "Kv.Shared.Document.PdfTron/PdfTronDocument.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Services/Threading/IThreadDispatcher.h"
#include "Kv.Shared.Services.UI/Storage/FileWrapper.h"

#include "Kv.Shared.Diagnostics/UIThreadRegistry.h"

#include "KvTesting/Canvas/ViewerFakes.h"
#include "KvTesting/Pdf/PdfTestFiles.h"
#include "KvTesting/QuickWindow.h"
#include "KvTesting/SharedTaskWait.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>

#include <benchmark/benchmark.h>

extern "C" {
#include <mupdf/fitz.h>
}

#include <algorithm>
#include <chrono>
#include <memory>

namespace page_tile_benchmark {

// Page 1 of a 100-page text document, from Render to every tile's node
// holding its texture, at scales 1 and 2, beside the same page drawn by
// MuPDF in-process and by mutool draw. Goals: within 1.5 times the
// in-process draw; the first tile under 150 ms after the page object exists.
// The window runs as the application's do on this platform: the software
// scene graph and its basic render loop, whose frames the platform starts
// 5 ms after the first request (QT_QPA_UPDATE_IDLE_TIME; 0 removes the
// wait). A tile whose pixels came in draws its own frame without that wait.
namespace {

using namespace Kestrova::Shared::Canvas::KestrovaCanvas;
using Kestrova::Shared::Types::Geometry::Rectangle2D;
using Kestrova::Shared::Types::Numerics::Angle;
using Kestrova::Testing::QuickWindow;
namespace Async = Kestrova::Shared::Types::Async;

std::string TextPdf(int pages)
{
    std::vector<std::string> objects = {"<< /Type /Catalog /Pages 2 0 R >>", "", "<< /Type /Font /Subtype /Type1 "
                                                                                 "/BaseFont /Helvetica >>"};
    std::string kids;
    for (int p = 0; p < pages; ++p) {
        std::string content = "BT /F1 10 Tf 12 TL 50 760 Td\n";
        for (int line = 0; line < 60; ++line)
            content += "(Page " + std::to_string(p + 1) + ", line " + std::to_string(line + 1) +
                       ": the quick brown fox jumps over the lazy dog, again and again.) '\n";
        content += "ET";
        const int page = static_cast<int>(objects.size()) + 1;
        objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 3 0 R >> "
                          ">> /Contents " +
                          std::to_string(page + 1) + " 0 R >>");
        objects.push_back(kit_test::stream_object("", content));
        kids += std::to_string(page) + " 0 R ";
    }
    objects[1] = "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages) + " >>";
    return kit_test::pdf_of_objects(objects);
}

class NoInk final : public IDocumentViewerInkCanvasProvider
{
public:
    QQuickItem* GetInkCanvas() override { return nullptr; }
    void ReturnInkCanvas(QQuickItem*) override {}
};

struct Fixture
{
    Fixture()
    {
        Kestrova::Shared::Diagnostics::UIThreadRegistry::Register();
        path = scratch.file("text-100.pdf");
        kit_test::write_file(path, TextPdf(100));
        auto file = std::make_shared<Kestrova::Shared::Services::Storage::FileWrapper>(
            QString::fromStdString(path.string()), Kestrova::Shared::Services::Storage::StorageType::LocalState);
        document = Kestrova::Testing::WaitFor(Kestrova::Shared::Document::PdfTron::PdfTronDocument::Open(file, true, true));
        page = document->GetPage(1);
    }

    kit_test::ScratchDir scratch;
    std::filesystem::path path;
    std::shared_ptr<Kestrova::Shared::Document::PdfTron::PdfTronDocument> document;
    std::shared_ptr<Kestrova::Shared::Document::IPage> page;
    QuickWindow window{1300, 1600};
};

// Made on first use; ended in main while the application still exists
// (its window and document cannot outlive it).
std::unique_ptr<Fixture>& SharedSlot()
{
    static std::unique_ptr<Fixture> fixture;
    return fixture;
}

Fixture& Shared()
{
    auto& fixture = SharedSlot();
    if (!fixture)
        fixture = std::make_unique<Fixture>();
    return *fixture;
}

bool AllUploaded(const DocumentViewerPage& page, bool any)
{
    const auto& segments = page.SegmentCache()->Segments();
    if (segments.empty())
        return false;
    int uploaded = 0;
    for (const auto& segment : segments) {
        if (static_cast<DocumentViewerPageSegmentItem*>(segment->Canvas())->UploadCount() > 0)
            ++uploaded;
    }
    return any ? uploaded > 0 : uploaded == static_cast<int>(segments.size());
}

// From start to the last tile's node taking its texture (in the frame's
// sync, before that frame is drawn and swapped).
double ToLastNodeMs(const DocumentViewerPage& page, std::chrono::steady_clock::time_point start)
{
    auto last = start;
    for (const auto& segment : page.SegmentCache()->Segments())
        last = std::max(last, static_cast<DocumentViewerPageSegmentItem*>(segment->Canvas())->LastUploadTime());
    return std::chrono::duration<double, std::milli>(last - start).count();
}

// Every tile holds its page pixels (rasterised and applied on the UI thread).
bool AllRasterized(const DocumentViewerPage& page)
{
    const auto& segments = page.SegmentCache()->Segments();
    return !segments.empty() && std::all_of(segments.begin(), segments.end(),
                                            [](const auto& segment) { return !segment->Bitmap().isNull(); });
}

// Every tile has composed its image: what is left is the frame that takes
// it to the scene graph.
bool AllComposed(const DocumentViewerPage& page)
{
    const auto& segments = page.SegmentCache()->Segments();
    if (segments.empty())
        return false;
    return std::all_of(segments.begin(), segments.end(), [](const auto& segment) {
        const auto* tile = dynamic_cast<const DocumentViewerPageSegment*>(segment.get());
        return tile && !tile->ComposedImage().isNull();
    });
}

// Page 1 at a scale in the window, its whole view asked for.
std::pair<std::unique_ptr<QQuickItem>, std::shared_ptr<DocumentViewerPage>> ShowPageOne(Fixture& fixture, double scale)
{
    auto holder = std::make_unique<QQuickItem>();
    holder->setParentItem(fixture.window.Root());
    holder->setTransformOrigin(QQuickItem::TopLeft);
    holder->setScale(scale);
    auto page = DocumentViewerPage::Create(std::make_shared<Testing::InlineThreadDispatcher>(), std::make_shared<NoInk>(), nullptr,
                                           fixture.page, 0.25, 1.0,
                                           DocumentViewerPageSegmentCache::MaxSegmentSize(8192, 1.0));
    page->Container()->setParentItem(holder.get());
    page->UpdatePosition(0, 0, Angle());
    page->UpdateContainer();
    const Rectangle2D everything(-1e6, -1e6, 1e6, 1e6);
    page->UpdateView(everything, everything, everything, scale, true);
    page->Render(everything, true);
    return {std::move(holder), std::move(page)};
}

void TilesOfPageOne(benchmark::State& state)
{
    auto& fixture = Shared();
    const double scale = static_cast<double>(state.range(0));
    double firstTile = 0;
    double rasterized = 0;
    double composed = 0;
    double total = 0;
    double toNode = 0;
    // Frames the window rendered while the tiles came in.
    int frames = 0;
    const auto connection =
        QObject::connect(fixture.window.Window.get(), &QQuickWindow::frameSwapped, [&frames] { ++frames; });
    int framesOutside = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        const auto start = std::chrono::steady_clock::now();
        auto [holder, page] = ShowPageOne(fixture, scale);
        bool firstSeen = false;
        bool rasterizedSeen = false;
        bool composedSeen = false;
        // One wait that notes each stage as it is reached.
        QuickWindow::WaitUntil(
            [&] {
                const double now = static_cast<double>(clock.nsecsElapsed()) / 1e6;
                if (!rasterizedSeen && AllRasterized(*page)) {
                    rasterizedSeen = true;
                    rasterized += now;
                }
                if (!composedSeen && AllComposed(*page)) {
                    composedSeen = true;
                    composed += now;
                }
                if (!firstSeen && AllUploaded(*page, true)) {
                    firstSeen = true;
                    firstTile += now;
                }
                return AllUploaded(*page, false);
            },
            10000);
        total += static_cast<double>(clock.nsecsElapsed()) / 1e6;
        toNode += ToLastNodeMs(*page, start);
        state.PauseTiming();
        const int framesBefore = frames;
        page->Dispose();
        page.reset();
        holder.reset();
        QuickWindow::ProcessEvents();
        // The tiles' items go by deleteLater, which only an event loop runs:
        // without this their images would pile up, never to be reused.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QuickWindow::ProcessEvents();
        framesOutside += frames - framesBefore;
        state.ResumeTiming();
    }
    QObject::disconnect(connection);
    const auto n = static_cast<double>(state.iterations());
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames - framesOutside) / n);
    state.counters["first_tile_ms"] = benchmark::Counter(firstTile / n);
    // Render to every tile holding its pixels (rasterising and applying),
    // then to every tile composed (the frame's polish), then to every node
    // holding its texture (the rest of that frame).
    state.counters["rasterized_ms"] = benchmark::Counter(rasterized / n);
    state.counters["composed_ms"] = benchmark::Counter((composed - rasterized) / n);
    state.counters["to_texture_ms"] = benchmark::Counter((total - composed) / n);
    // The goal's measure: Render to every node holding its texture; the
    // iteration's time adds the drawing and swap of that frame.
    state.counters["to_node_ms"] = benchmark::Counter(toNode / n);
}
BENCHMARK(TilesOfPageOne)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// One frame of the window showing page 1's tiles, from a request to its
// swap: the software scene graph's own share, without any tile changing.
void FrameOfPageOne(benchmark::State& state)
{
    auto& fixture = Shared();
    const double scale = static_cast<double>(state.range(0));
    auto [holder, page] = ShowPageOne(fixture, scale);
    QuickWindow::WaitUntil([&] { return AllUploaded(*page, false); }, 10000);
    int swapped = 0;
    const auto connection = QObject::connect(fixture.window.Window.get(), &QQuickWindow::frameSwapped,
                                             [&swapped] { ++swapped; });
    for (auto _ : state) {
        const int before = swapped;
        // A moved item dirties the whole page: the frame redraws it all.
        holder->setX(holder->x() == 0 ? 1 : 0);
        fixture.window.Window->update();
        QuickWindow::WaitUntil([&] { return swapped > before; }, 10000);
    }
    QObject::disconnect(connection);
    page->Dispose();
    page.reset();
    holder.reset();
    QuickWindow::ProcessEvents();
}
BENCHMARK(FrameOfPageOne)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// The back-end's own rasterisation of the whole page, for where the time goes.
void BackEndRasterize(benchmark::State& state)
{
    auto& fixture = Shared();
    const double scale = static_cast<double>(state.range(0));
    for (auto _ : state) {
        const auto rasterizing = fixture.page->Rasterize(fixture.page->CropBounds(), scale, true, false, {});
        benchmark::DoNotOptimize(Kestrova::Testing::WaitFor(rasterizing));
    }
}
BENCHMARK(BackEndRasterize)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// A quarter of the page: what one of the four tiles at scale 2 costs alone.
void BackEndRasterizeQuarter(benchmark::State& state)
{
    auto& fixture = Shared();
    const double scale = static_cast<double>(state.range(0));
    const Rectangle2D crop = fixture.page->CropBounds();
    const Rectangle2D quarter(crop.MinX(), crop.MinY(), crop.MinX() + crop.Width() / 2, crop.MinY() + crop.Height() / 2);
    for (auto _ : state) {
        const auto rasterizing = fixture.page->Rasterize(quarter, scale, true, false, {});
        benchmark::DoNotOptimize(Kestrova::Testing::WaitFor(rasterizing));
    }
}
BENCHMARK(BackEndRasterizeQuarter)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

void MuPdfInProcess(benchmark::State& state)
{
    auto& fixture = Shared();
    const float scale = static_cast<float>(state.range(0));
    fz_context* ctx = fz_new_context(nullptr, nullptr, FZ_STORE_DEFAULT);
    fz_register_document_handlers(ctx);
    fz_document* doc = fz_open_document(ctx, fixture.path.c_str());
    fz_page* page = fz_load_page(ctx, doc, 0);
    for (auto _ : state) {
        fz_pixmap* pixmap = fz_new_pixmap_from_page(ctx, page, fz_scale(scale, scale), fz_device_rgb(ctx), 1);
        benchmark::DoNotOptimize(fz_pixmap_samples(ctx, pixmap));
        fz_drop_pixmap(ctx, pixmap);
    }
    fz_drop_page(ctx, page);
    fz_drop_document(ctx, doc);
    fz_drop_context(ctx);
}
BENCHMARK(MuPdfInProcess)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

void MutoolDraw(benchmark::State& state)
{
    auto& fixture = Shared();
    const QString out = QString::fromStdString(fixture.scratch.file("page.png").string());
    const QString resolution = QString::number(72 * state.range(0));
    for (auto _ : state) {
        QProcess process;
        process.start(QStringLiteral("mutool"), {QStringLiteral("draw"), QStringLiteral("-q"), QStringLiteral("-r"),
                                                 resolution, QStringLiteral("-o"), out,
                                                 QString::fromStdString(fixture.path.string()), QStringLiteral("1")});
        if (!process.waitForFinished(30000) || process.exitCode() != 0) {
            state.SkipWithError("mutool draw failed");
            break;
        }
    }
}
BENCHMARK(MutoolDraw)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

} // namespace page_tile_benchmark

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    page_tile_benchmark::SharedSlot().reset();
    benchmark::Shutdown();
    return 0;
}
