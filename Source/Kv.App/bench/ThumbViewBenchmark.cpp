// The page grid's thumbnails. ThumbnailThroughCache: one thumbnail of a
// text page rendered through the open document's thumbnail cache at a
// tile's size (goal: median under 50 ms); the corpus's large-or-many-pages
// files are used when present. ScrollThousandPages: a 1,000-page document
// scrolled top to bottom in the grid, one step a frame: the UI thread's
// work per frame (goal: every frame under 8 ms), the handler calls (they
// follow the tiles in view, never all 1,000), the most fetches in flight
// (at most 100) and the growth of resident memory (under 100 MB).
// ThumbnailCachedThroughCache: the same thumbnail asked again (goal:
// median under 2 ms).
#include "Views/Parts/Document/ViewedDocuments.h"
#include "BenchDocuments.h"

#include "Kv.App/Controls/ThumbView/ThumbView.h"
#include "Kv.Shared.Canvas.Model/Data/Scratch/DocumentScratch.h"
#include "Kv.Shared.Canvas.Model/Data/Storage/UserPdfFile.h"
#include "Kv.Shared.Canvas.Model/Services/Thumbnail/ThumbCache.h"
#include "Kv.Shared.Diagnostics/UIThreadRegistry.h"
#include "Kv.Shared.Document.PdfTron/Services/PdfFileService.h"
#include "Kv.Shared.Foundation/NotifyBase.h"
#include "Kv.Shared.Services.UI/Storage/DirectoryWrapper.h"
#include "Kv.Shared.Services.UI/Storage/FileWrapper.h"

#include "KvTesting/QuickWindow.h"
#include "KvTesting/SharedTaskWait.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <unistd.h>

namespace thumb_view_benchmark {

namespace {

using namespace Kestrova;
using Controls::IThumbVM;
using Controls::ThumbView;
using Kestrova::Testing::QuickWindow;
using Kestrova::Testing::WaitFor;
using Shared::Canvas::Model::Services::Thumbnail::ThumbCache;
using Shared::Services::Storage::DirectoryWrapper;
using Shared::Services::Storage::FileWrapper;
using Shared::Services::Storage::StorageType;
using Shared::Types::Geometry::Dimensions;
using Shared::Types::Numerics::UDouble;
using ContextDoc = Shared::Canvas::Model::Data::ContextDoc::ContextDoc;

// Measures page thumbnails from a generated or corpus PDF, opened as a document whose thumbnail
// cache does the rendering. Two benchmarks call the cache directly, one after dropping the page's
// thumbnail and one with it already stored. The third gives a ThumbView 1,000 BenchThumb items,
// whose handlers fetch from the same cache and record their activity in one shared set of
// counters, and scrolls it by setting contentY and pumping events itself. Each benchmark registers
// with UIThreadRegistry before opening its document and unregisters at its end.
std::string TextPdf(int pages)
{
    std::vector<std::string> contents;
    for (int p = 0; p < pages; ++p) {
        // Sets a 10-point font, 12-point line spacing and a start at (50, 760). The ' operator
        // after each string moves down one line before showing it, so the 60 lines run from y 748
        // to y 40.
        std::string content = "BT /F1 10 Tf 12 TL 50 760 Td\n";
        for (int line = 0; line < 60; ++line)
            content += "(Page " + std::to_string(p + 1) + ", line " + std::to_string(line + 1) +
                       ": the quick brown fox jumps over the lazy dog, again and again.) '\n";
        contents.push_back(content + "ET");
    }
    return Views::Parts::Document::Testing::PdfOfPages(contents);
}

double ResidentMegabytes()
{
    // Pending deletions are carried out and freed heap is handed back to the system first, so the
    // figure reflects memory still in use rather than what the allocator keeps.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    malloc_trim(0);
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    // The first two fields of statm are total and resident size, counted in pages: 25,600 resident
    // pages of 4,096 bytes make 100 MB. If the file cannot be read, the result is 0.
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Takes a copy because it sorts. For an even count it returns the upper of the two middle values:
// with 40 samples that is index 20, the 21st smallest.
double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The corpus's large-or-many-pages PDFs, or none.
QStringList CorpusFiles()
{
    QStringList files;
    const std::filesystem::path folder = kit_test::corpus_dir() / "large-or-many-pages";
    std::error_code error;
    // With no corpus folder set, the path above would be relative to the working directory, hence
    // the separate check for empty. The error argument turns a missing folder into false instead
    // of an exception.
    if (kit_test::corpus_dir().empty() || !std::filesystem::is_directory(folder, error))
        return files;
    // The order of entries is unspecified, so a caller taking the first file may get a different
    // one on another machine. The extension test is case-sensitive and passes over ".PDF".
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.path().extension() == ".pdf")
            files.append(QString::fromStdString(entry.path().string()));
    return files;
}

void ThumbnailThroughCache(benchmark::State& state)
{
    Shared::Diagnostics::UIThreadRegistry::Register();
    // Declared before the document and cache, so it is destroyed after them and the folder is
    // still there while they close.
    QTemporaryDir dir;
    auto kit = std::make_shared<Services::PdfTron::PdfFileService>();
    Services::AuthorSettings author;
    QStringList files = CorpusFiles();
    if (files.isEmpty()) {
        const QString path = dir.filePath(QStringLiteral("text.pdf"));
        const std::string bytes = TextPdf(50);
        QFile out(path);
        out.open(QIODevice::WriteOnly);
        out.write(bytes.data(), static_cast<qint64>(bytes.size()));
        // Flushes the bytes to disk before the document is opened by path.
        out.close();
        files.append(path);
    }
    QDir().mkpath(dir.filePath(QStringLiteral("scratch")));
    auto doc =
        Bench::OpenContext(files.front(), dir.filePath(QStringLiteral("scratch")), kit, author, QStringLiteral("Bench"));
    auto cache = doc->ThumbCache();
    // At least 1, so that the modulo in the loop cannot divide by zero.
    const auto pages = std::max<std::uint32_t>(1, doc->PageCount().Value());
    std::vector<double> times;
    std::uint32_t page = 0;
    for (auto _ : state) {
        // Page numbers start at 1 and wrap: with three pages the loop asks for 1, 2, 3, 1. With
        // the generated 50 pages, 40 iterations never repeat one.
        page = page % pages + 1;
        state.PauseTiming();
        // Drops the page's thumbnail so the request below has to render it. Waiting here, with the
        // clock paused, keeps the removal out of the measured time.
        WaitFor(cache->InvalidateThumbs({page}, true));
        state.ResumeTiming();
        QElapsedTimer timer;
        timer.start();
        const QByteArray bytes = WaitFor(cache->GetThumb(page, 152, 152));
        times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        benchmark::DoNotOptimize(bytes.size());
    }
    state.counters["median_ms"] = Median(times);
    state.counters["max_ms"] = times.empty() ? 0 : *std::max_element(times.begin(), times.end());
    Shared::Diagnostics::UIThreadRegistry::Unregister();
}
// Wall time is used because this thread may only be waiting while the thumbnail is rendered; its
// CPU time would miss that.
BENCHMARK(ThumbnailThroughCache)->Iterations(40)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same text page asked again at the same size: served from the cache
// (goal: median under 2 ms).
void ThumbnailCachedThroughCache(benchmark::State& state)
{
    Shared::Diagnostics::UIThreadRegistry::Register();
    QTemporaryDir dir;
    auto kit = std::make_shared<Services::PdfTron::PdfFileService>();
    Services::AuthorSettings author;
    const QString path = dir.filePath(QStringLiteral("text.pdf"));
    const std::string bytes = TextPdf(5);
    QFile out(path);
    out.open(QIODevice::WriteOnly);
    out.write(bytes.data(), static_cast<qint64>(bytes.size()));
    out.close();
    QDir().mkpath(dir.filePath(QStringLiteral("scratch")));
    auto doc = Bench::OpenContext(path, dir.filePath(QStringLiteral("scratch")), kit, author, QStringLiteral("Bench"));
    auto cache = doc->ThumbCache();
    // Fills the cache before the clock starts. The loop must ask for the same page and size, or it
    // would measure rendering instead.
    benchmark::DoNotOptimize(WaitFor(cache->GetThumb(2, 152, 152)).size());
    std::vector<double> times;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const QByteArray cached = WaitFor(cache->GetThumb(2, 152, 152));
        times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        benchmark::DoNotOptimize(cached.size());
    }
    state.counters["median_ms"] = Median(times);
    Shared::Diagnostics::UIThreadRegistry::Unregister();
}
BENCHMARK(ThumbnailCachedThroughCache)->Iterations(40)->Unit(benchmark::kMillisecond)->UseRealTime();

class BenchThumb final : public Shared::Foundation::NotifyBase, public IThumbVM
{
public:
    // One instance is shared by all the items. The fields are atomic because a fetch may finish on
    // a different thread from the one that began it.
    struct Counters
    {
        std::atomic<int> Calls{0};
        std::atomic<int> InFlight{0};
        std::atomic<int> MostInFlight{0};
    };

    BenchThumb(std::shared_ptr<ThumbCache> cache, std::uint32_t number, std::shared_ptr<Counters> counters)
        : _cache(std::move(cache)), _number(number), _counters(std::move(counters))
    {
    }
    std::uint32_t PageNumber() const override { return _number; }
    void SetPageNumber(std::uint32_t value) override { _number = value; }
    CreateImageHandler CreateThumbnailHandler() const override
    {
        // Captures copies rather than this, so a handler still works after its item is gone. It
        // keeps the page number from when it was made and does not see a later SetPageNumber.
        return [cache = _cache, number = _number, counters = _counters](Dimensions size, std::stop_token token) {
            return Render(cache, number, size, std::move(token), counters);
        };
    }
    QString Description() const override { return {}; }
    // US Letter in points: 8.5 by 11 inches at 72 to the inch.
    Shared::Document::PaperSize PaperSize() const override { return {UDouble(612), UDouble(792)}; }
    bool IsHero() const override { return false; }
    void SetIsHero(bool) override {}
    std::shared_ptr<Shared::Foundation::Observable<bool>> IsSelected() const override { return _isSelected; }
    Shared::Document::PageRotation Rotation() const override { return Shared::Document::PageRotation::None; }
    void SetRotation(Shared::Document::PageRotation) override {}
    double RotationInDegrees() const override { return 0; }
    void SetRotationInDegrees(double) override {}
    Dimensions ImageSize() const override { return {UDouble(160), UDouble(160)}; }
    void SetImageSize(Dimensions) override {}
    void RefreshThumbnail() override {}

private:
    // A static coroutine taking its arguments by value: they are copied into the coroutine's frame
    // and stay valid after it suspends, even if the handler that called it has been destroyed.
    static Shared::Types::Async::SharedTask<std::shared_ptr<QIODevice>> Render(std::shared_ptr<ThumbCache> cache, std::uint32_t number,
                                                                              Dimensions size, std::stop_token token,
                                                                              std::shared_ptr<Counters> counters)
    {
        ++counters->Calls;
        const int now = ++counters->InFlight;
        int most = counters->MostInFlight.load();
        // Raises the maximum without a lock. A failed exchange loads the current value into most:
        // if now is 7 and another fetch has just stored 8, the exchange fails, most becomes 8 and
        // the loop ends with 8 kept.
        while (now > most && !counters->MostInFlight.compare_exchange_weak(most, now)) {
        }
        // The casts drop any fraction of the requested size. The token goes along so that the
        // caller's stop request reaches the cache.
        const auto thumb = cache->GetThumb(number, static_cast<std::uint32_t>(size.Width()),
                                           static_cast<std::uint32_t>(size.Height()), token);
        QByteArray bytes;
        try {
            bytes = co_await thumb;
        } catch (...) {
            // A fetch that throws must be counted out as well, or InFlight would never return to
            // zero and the wait after the scroll would run to its limit.
            --counters->InFlight;
            throw;
        }
        --counters->InFlight;
        // No bytes means no picture, which the handler reports as a null device.
        if (bytes.isEmpty())
            co_return nullptr;
        auto buffer = std::make_shared<QBuffer>();
        // QBuffer accepts new data only while closed, so this comes before open.
        buffer->setData(bytes);
        buffer->open(QIODevice::ReadOnly);
        co_return buffer;
    }

    std::shared_ptr<ThumbCache> _cache;
    std::uint32_t _number;
    std::shared_ptr<Counters> _counters;
    std::shared_ptr<Shared::Foundation::Observable<bool>> _isSelected = std::make_shared<Shared::Foundation::Observable<bool>>(false);
};

void ScrollThousandPages(benchmark::State& state)
{
    Shared::Diagnostics::UIThreadRegistry::Register();
    QTemporaryDir dir;
    auto kit = std::make_shared<Services::PdfTron::PdfFileService>();
    Services::AuthorSettings author;
    const QString path = dir.filePath(QStringLiteral("thousand.pdf"));
    {
        // The enclosing block closes the file before the document is opened and frees the PDF's
        // bytes before memory is first measured.
        const std::string bytes = TextPdf(1000);
        QFile out(path);
        out.open(QIODevice::WriteOnly);
        out.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
    QDir().mkpath(dir.filePath(QStringLiteral("scratch")));
    auto doc = Bench::OpenContext(path, dir.filePath(QStringLiteral("scratch")), kit, author, QStringLiteral("Bench"));
    auto counters = std::make_shared<BenchThumb::Counters>();
    auto pages = std::make_shared<ThumbView::PageCollection>();
    QList<ThumbView::Item> items;
    // Numbers run from 1 to 1000 to match the cache's page numbers.
    for (std::uint32_t number = 1; number <= 1000; ++number)
        items.append(std::make_shared<BenchThumb>(doc->ThumbCache(), number, counters));
    pages->AddRange(items);

    QuickWindow window(700, 800);
    auto* view = new ThumbView();
    view->SetPages(pages);
    view->setSize({700, 800});
    view->setParentItem(window.Root());
    // The condition is never true, so this simply runs the event loop for the full 500 ms, giving
    // the grid time to lay out its first screen.
    QuickWindow::WaitUntil([] { return false; }, 500);
    auto* grid = view->GetTemplateChild<QQuickItem>(ThumbView::PART_PagesListView);
    // Taken after the document is open and the first screen is up, so the growth reported is that
    // of the scroll alone.
    const double before = ResidentMegabytes();
    double peak = before;
    std::vector<double> frames;
    for (auto _ : state) {
        grid->setProperty("contentY", 0.0);
        // The furthest useful contentY: the height of the content less the part in view.
        const double end = grid->property("contentHeight").toDouble() - grid->height();
        for (double y = 0; y < end; y += 60) {
            QElapsedTimer timer;
            timer.start();
            grid->setProperty("contentY", y);
            // Setting contentY only asks for the move; the work it posts is done here, inside the
            // timed span.
            QCoreApplication::processEvents();
            // What the application's event loop does each pass: the tiles
            // the grid let go are deleted in the frame.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            frames.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
            // Sampled on every 50th frame and after the frame's time is stored, because trimming
            // the heap and reading statm would distort it. A peak between two samples goes unseen.
            if (frames.size() % 50 == 0)
                peak = std::max(peak, ResidentMegabytes());
        }
    }
    // The screen where the scroll stops gets its pictures.
    QuickWindow::WaitUntil([] { return false; }, 500);
    // Lets outstanding fetches finish, for up to 20 seconds, before the counters are read and the
    // view is deleted.
    QuickWindow::WaitUntil([&] { return counters->InFlight.load() == 0; }, 20000);
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["frame_median_ms"] = Median(frames);
    state.counters["frame_max_ms"] = frames.empty() ? 0 : *std::max_element(frames.begin(), frames.end());
    // The goal is under 8 ms, so a frame of exactly 8 counts as over.
    state.counters["frames_over_8ms"] = static_cast<double>(std::count_if(frames.begin(), frames.end(), [](double f) { return f >= 8; }));
    state.counters["handler_calls"] = counters->Calls.load();
    state.counters["most_in_flight"] = counters->MostInFlight.load();
    // Cannot be negative, since peak starts at the baseline and only rises.
    state.counters["resident_growth_mb"] = peak - before;
    // Deleted while the window still exists, and events are then processed so that anything the
    // deletion posted runs before the thread is unregistered.
    delete view;
    QuickWindow::ProcessEvents();
    Shared::Diagnostics::UIThreadRegistry::Unregister();
}
// One iteration is a whole scroll, so the library's own time also covers the memory samples; the
// per-frame results are in the counters.
BENCHMARK(ScrollThousandPages)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

} // namespace thumb_view_benchmark
