// The document area's bitmap beside a plain frame grab of the same window,
// and 1,000 page thumbnails scrolled through 12 recycled cells: renders per
// shown page, and a cache hit beside a plain decode of the same JPEG.
#include "Kv.App/Views/Workspace/Chrome/Menus/PageMenuThumbnailView.h"
#include "Kv.App/Views/Workspace/WorkspaceViewInteraction.h"

#include "Kv.Shared.Canvas.Model/Services/Thumbnail/ThumbCache.h"
#include "Kv.Shared.Foundation/NotifyBase2.h"
#include "Kv.Shared.Services.UI/Storage/DirectoryWrapper.h"
#include "Kv.Shared.Types/Async/ThreadPool.h"

#include "KvTesting/QuickWindow.h"
#include "KvTesting/SharedTaskWait.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <vector>

namespace workspace_items_benchmark {

namespace {

using namespace Kestrova;
using Kestrova::Testing::QuickWindow;
using Kestrova::Testing::WaitFor;
using Views::Workspace::Chrome::Menus::IPageMenuThumbnailViewModel;
using Views::Workspace::Chrome::Menus::PageMenuThumbnailView;
using Clock = std::chrono::steady_clock;

// Compares two costly paths of the workspace with plain references and reports medians as
// counters. The bitmap benchmark alternates the document grab with a window grab on one loaded
// scene. The scroll benchmark moves page items through a ring of cells that share one thumbnail
// cache, counting calls to its renderer, then times repeated requests against decoding a file of
// equal size. Both run on the main thread, which main prepares with a platform and scale factor
// before creating the application, and both wait for each asynchronous result before going on.
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    // With an even count this is the upper of the two middle values: index 15 of 30. No samples
    // give 0, which the ratios below guard against.
    return values.empty() ? 0 : values[values.size() / 2];
}

double MsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Fills the 1920 by 1080 window that DocumentBitmap opens. The bars cycle through five widths from
// 480 down to 320, and the last ends at 938, inside the 1000 high sheet.
constexpr const char* PageScene = R"(
import QtQuick
Rectangle {
    width: 1920; height: 1080
    color: "#3c3c3c"
    Rectangle {
        x: 660; y: 40; width: 600; height: 1000
        color: "#ffffff"
        Text { x: 48; y: 40; text: "Quarterly report"; font.pixelSize: 36; color: "#202020" }
        Repeater {
            model: 30
            Rectangle { x: 48; y: 120 + index * 28; width: 480 - (index % 5) * 40; height: 6; color: "#9e9e9e" }
        }
    }
}
)";

// Both grabs are taken in each iteration, so slow drifts of the machine fall on both sides alike.
// The counters carry the result; the library's own time covers the two together with the redraw
// between them.
void DocumentBitmap(benchmark::State& state)
{
    QuickWindow window(1920, 1080);
    auto* document = qobject_cast<QQuickItem*>(window.Load(PageScene));
    QuickWindow::ProcessEvents();
    std::vector<double> bitmapMs;
    std::vector<double> grabMs;
    for (auto _ : state) {
        auto start = Clock::now();
        auto bitmap = WaitFor(Views::Workspace::WorkspaceViewInteraction::GetDocumentAsBitmap(document));
        bitmapMs.push_back(MsSince(start));
        benchmark::DoNotOptimize(bitmap.Bytes.data());
        // The frame after the grab redraws what the grab marked, as the
        // display's next update would: the reference copies a settled frame.
        QEvent request(QEvent::UpdateRequest);
        // sendEvent delivers at once, so the window has handled the update before the clock
        // restarts; a posted event would still be waiting.
        QCoreApplication::sendEvent(window.Window.get(), &request);
        start = Clock::now();
        QImage frame = window.Window->grabWindow();
        grabMs.push_back(MsSince(start));
        benchmark::DoNotOptimize(frame.constBits());
    }
    const double bitmap = Median(bitmapMs);
    const double grab = Median(grabMs);
    state.counters["bitmap_p50_ms"] = bitmap;
    state.counters["grab_window_p50_ms"] = grab;
    state.counters["ratio"] = grab > 0 ? bitmap / grab : 0;
    // Reported because it sets the amount of work: at a ratio of 2 the window has 3840 by 2160
    // pixels, four times those at 1.
    state.counters["device_pixel_ratio"] = window.Window->effectiveDevicePixelRatio();
    // Deleted while the window still exists, since that is destroyed when the function returns.
    delete document;
}
BENCHMARK(DocumentBitmap)->Iterations(30)->Unit(benchmark::kMillisecond)->UseRealTime();

// A list item reduced to its number and its picture. The refresh callbacks are dropped, so the
// thumbnail changes only when the scroll loop sets it, and a null one means not fetched yet.
class Page final : public IPageMenuThumbnailViewModel, public Shared::Foundation::NotifyBase2
{
public:
    explicit Page(int32_t number) : _number(number) {}
    int32_t PageNumber() const override { return _number; }
    QString PageLabelTitle() const override { return {}; }
    QString MeasureRatioLabel() const override { return {}; }
    bool IsMultiSelected() const override { return false; }
    Shared::Document::PaperSize CropSize() const override { return Shared::Document::PaperSize::A4(); }
    Shared::Document::PageRotation Rotation() const override { return Shared::Document::PageRotation::None; }
    QImage Thumbnail() const override { return _thumbnail; }
    void SetThumbnail(QImage value) override { _thumbnail = std::move(value); }
    void SetDoRefreshImage(std::function<void()>) override {}
    void SetDoRefreshImageSize(std::function<void()>) override {}

private:
    int32_t _number;
    QImage _thumbnail;
};

QByteArray Jpeg(std::uint32_t page, std::uint32_t width, std::uint32_t height)
{
    QImage image(int(width), int(height), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(QPen(QColor(40, 40, 40), 3));
    // Line ends depend on the page: at y = 20 page 1 stops 20 + 21 = 41 pixels short of the edge.
    // Pages 60 apart look alike at the same size. A height of 40 or less gives no lines.
    for (int y = 20; y < int(height) - 20; y += 14)
        painter.drawLine(20, y, int(width) - 20 - int((page + y) % 60), y);
    // Painting has to end before the image is saved.
    painter.end();
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    image.save(&out, "JPEG", 85);
    return bytes;
}

// Wraps finished bytes as a task. The parameter is taken by value so that the coroutine's frame
// owns it.
Shared::Types::Async::SharedTask<QByteArray> Rendered(QByteArray bytes)
{
    co_return bytes;
}

// Gives a null image both for no stream and for data that cannot be read. The reader only borrows
// the device, so the caller's pointer must last through the call.
QImage Decode(const std::shared_ptr<QIODevice>& stream)
{
    if (!stream)
        return {};
    QImageReader reader(stream.get());
    return reader.read();
}

void ThumbnailScroll(benchmark::State& state)
{
    constexpr int Pages = 1000;
    constexpr int VisibleCells = 12;
    QTemporaryDir folder;
    auto directory = std::make_shared<Shared::Services::Storage::DirectoryWrapper>(
        folder.path(), Shared::Services::Storage::StorageType::TempState);
    // Atomic, so the count holds whichever thread the cache renders on, and declared before the
    // cache because the renderer keeps a reference to it.
    std::atomic<int> renders = 0;
    auto cache = std::make_shared<PageMenuThumbnailView::ThumbCache>(
        [&renders](std::uint32_t page, std::uint32_t width, std::uint32_t height, std::stop_token) {
            ++renders;
            return Rendered(Jpeg(page, width, height));
        },
        directory);

    std::vector<std::shared_ptr<Page>> pages;
    for (int i = 1; i <= Pages; ++i)
        pages.push_back(std::make_shared<Page>(i));
    std::vector<std::unique_ptr<PageMenuThumbnailView>> cells;
    // All cells get the same size and multiplier, so a page's request does not depend on the cell
    // it lands in.
    for (int i = 0; i < VisibleCells; ++i) {
        auto cell = std::make_unique<PageMenuThumbnailView>();
        cell->SetItemWidth(150);
        cell->SetItemHeight(220);
        cell->SetThumbnailMultiplier(2);
        cell->SetThumbCache(cache);
        cells.push_back(std::move(cell));
    }

    int shown = 0;
    std::vector<double> hitMs;
    std::vector<double> plainMs;
    for (auto _ : state) {
        // Down the list and back up: every page comes into a recycled cell
        // twice; the second time the item's image shows at once.
        for (int pass = 0; pass < 2; ++pass) {
            for (int top = 0; top + VisibleCells <= Pages; ++top) {
                // The first pass runs from 0 up to 988, the second from 988 back to 0, so that the
                // window of twelve always stays within the list.
                const int first = pass == 0 ? top : Pages - VisibleCells - top;
                for (int i = 0; i < VisibleCells; ++i) {
                    auto& page = pages[std::size_t(first + i)];
                    // The page's index modulo 12 picks the cell, so a page keeps its cell while it
                    // is visible. Moving from first = 0 to 1 changes only cell 0, from index 0 to
                    // index 12. Down gives 1000 placements and up 988, because the last twelve are
                    // still in place: 1988 in all.
                    auto& cell = cells[std::size_t((first + i) % VisibleCells)];
                    if (cell->ViewModel() == page)
                        continue;
                    cell->SetViewModel(page);
                    ++shown;
                    // A page that already holds its picture asks for nothing, so the way back up
                    // adds no requests. A failed decode leaves it null, and the page would ask
                    // again.
                    if (!page->Thumbnail().isNull())
                        continue;
                    auto handler = cell->CreatePageThumbnailHandler();
                    const Shared::Types::Geometry::Dimensions size(Shared::Types::Numerics::UDouble(cell->ThumbnailWidth()),
                                                                   Shared::Types::Numerics::UDouble(cell->ThumbnailHeight()));
                    // Waits for each thumbnail before the next step, so requests never overlap.
                    page->SetThumbnail(Decode(WaitFor(handler(size, {}))));
                }
            }
        }
        // A cache hit (the cache's file, then the decode) beside a plain
        // decode of the same JPEG's file.
        for (int i = 0; i < 200; ++i) {
            // The first 200 pages were all requested during the scroll with this same size. Their
            // stored thumbnails are not consulted here, so each request goes through the handler.
            // If one had to be rendered again, the render count would rise above one per page.
            auto& cell = cells[0];
            auto page = pages[std::size_t(i)];
            cell->SetViewModel(page);
            const Shared::Types::Geometry::Dimensions size(Shared::Types::Numerics::UDouble(cell->ThumbnailWidth()),
                                                           Shared::Types::Numerics::UDouble(cell->ThumbnailHeight()));
            auto handler = cell->CreatePageThumbnailHandler();
            auto start = Clock::now();
            QImage hit = Decode(WaitFor(handler(size, {})));
            hitMs.push_back(MsSince(start));
            benchmark::DoNotOptimize(hit.constBits());
        }
        const QString plainPath = QDir(folder.path()).filePath(QStringLiteral("plain.jpg"));
        {
            // The inner block closes the file, and so flushes it, before the reads below.
            QFile out(plainPath);
            out.open(QIODevice::WriteOnly);
            // Uses the cells' multiplier and size, so both sides decode an image of the same
            // dimensions.
            const auto pixels = PageMenuThumbnailView::RequestPixels(2, cells[0]->ThumbnailWidth(), cells[0]->ThumbnailHeight());
            out.write(Jpeg(1, std::uint32_t(pixels->width()), std::uint32_t(pixels->height())));
        }
        for (int i = 0; i < 200; ++i) {
            auto start = Clock::now();
            QImageReader reader(plainPath);
            QImage plain = reader.read();
            plainMs.push_back(MsSince(start));
            benchmark::DoNotOptimize(plain.constBits());
        }
    }
    const double hit = Median(hitMs);
    const double plain = Median(plainMs);
    state.counters["pages"] = Pages;
    state.counters["cells_shown"] = shown;
    state.counters["renders"] = renders.load();
    state.counters["renders_per_page"] = double(renders.load()) / Pages;
    state.counters["cache_hit_p50_ms"] = hit;
    state.counters["plain_decode_p50_ms"] = plain;
    state.counters["hit_ratio"] = plain > 0 ? hit / plain : 0;
    cells.clear();
}
// One iteration, because the pages keep their thumbnails: a second would find them set, and the
// counters are totals divided by a single list of pages.
BENCHMARK(ThumbnailScroll)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

// The UI runs on the main thread, at two device pixels per unit.
} // namespace workspace_items_benchmark

// The environment has to be set before the application object is made, which is when Qt reads it.
// A platform chosen by the caller is kept, but the scale factor is overwritten.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_SCALE_FACTOR", "2");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Initialize removes the options it knows, so whatever is left is unknown and ends the run
    // with 1.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // Runs on this thread, the one that owns the application, so these benchmarks use windows and
    // items directly.
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Called while the application object still exists; it is destroyed when main returns.
    Kestrova::Shared::Types::Async::ThreadPool::FinishBeforeExit(std::chrono::seconds(10));
    return 0;
}
