// The page manager over a 1,000-page text PDF, scrolled down by a screen 20
// times. Per scroll: the time until every thumbnail in view is drawn (goal:
// within 100 ms), the most UI-thread work that went into one frame meanwhile,
// the software scene graph's drawing included (goal: under 8 ms), and
// resident memory once drawn. Then back up by a screen 20 times, over pages
// seen: there memory stays flat (goal); on the way down it grows by the
// state the document keeps of each page it reads the first time. Each
// scroll's numbers are printed beside the goals; the counters keep the worst.
#include "Controls/ThumbView/ThumbTiles.h"
#include "Views/Parts/MainMenu/Pages/PageManagerFakes.h"

#include "Kv.App/Controls/ThumbView/ThumbView.h"
#include "Kv.App/Platform/FrameIncubator.h"
#include "Kv.App/Views/Parts/MainMenu/Pages/PageManager.h"
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/ContextDoc.h"
#include "Kv.Shared.Canvas.Model/Data/Scratch/DocumentScratch.h"
#include "Kv.Shared.Canvas.Model/Data/Storage/UserPdfFile.h"
#include "Kv.Shared.Canvas.Model/Services/Thumbnail/ThumbCache.h"
#include "Kv.Shared.Diagnostics/UIThreadRegistry.h"
#include "Kv.Shared.Document.PdfTron/Services/PdfFileService.h"
#include "Kv.Shared.Services.UI/Storage/DirectoryWrapper.h"
#include "Kv.Shared.Services.UI/Storage/FileWrapper.h"

#include "KvTesting/Pdf/PdfTestFiles.h"
#include "KvTesting/QuickWindow.h"
#include "KvTesting/SharedTaskWait.h"

#include <QBuffer>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QQmlIncubationController>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>
#include <glib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <malloc.h>
#include <unistd.h>

namespace page_manager_scroll_benchmark {

namespace {

using namespace Kestrova;
using Controls::Testing::EveryTileDrawn;
using Controls::ThumbView;
using Kestrova::Testing::QuickWindow;
using Kestrova::Testing::WaitFor;
using Shared::Services::Storage::DirectoryWrapper;
using Shared::Services::Storage::FileWrapper;
using Shared::Services::Storage::StorageType;
using Views::Parts::Menus::Pages::PageManager;
using Views::Parts::Menus::Pages::PageManagerViewModel;
using ContextDoc = Shared::Canvas::Model::Data::ContextDoc::ContextDoc;
namespace Fakes = Views::Parts::Menus::Pages::Testing;

constexpr int Scrolls = 20;
constexpr double DrawnGoalMs = 100;
constexpr double FrameGoalMs = 8;

std::shared_ptr<ContextDoc> OpenDocument(const QString& path, const QString& scratch,
                                         const std::shared_ptr<Services::PdfTron::PdfFileService>& kit,
                                         Services::AuthorSettings& author)
{
    auto source = Shared::Canvas::Model::Data::Storage::UserPdfFile::Create(
        std::make_shared<FileWrapper>(path, StorageType::External), QStringLiteral("token-pages"));
    auto doc = std::make_shared<ContextDoc>(
        Services::ContextDocs::Stub(QStringLiteral("Pages")), std::move(source), std::make_shared<Services::NoOnlineDocuments>(),
        [kit](std::shared_ptr<Shared::Services::Storage::IDirectory> directory) {
            return std::make_shared<Shared::Canvas::Model::Data::Scratch::DocumentScratch>(directory, kit);
        },
        [&author](Shared::Canvas::Model::Data::ContextDoc::IDataEditorDelegate& editorDelegate, bool unsaved) {
            return std::make_unique<Shared::Canvas::Model::Data::ContextDoc::DataEditor>(editorDelegate, unsaved, author);
        });
    WaitFor(doc->InitializeScratchDirectoryAsync(std::make_shared<DirectoryWrapper>(scratch, StorageType::LocalState)));
    WaitFor(doc->EnsurePdfDocIsReady());
    return doc;
}

// The page manager's owner over an open document, answering as the
// workspace does: thumbnails from the document's thumbnail cache.
class DocumentOwner final : public Views::Parts::Menus::Pages::IPageManagerVmDelegate
{
public:
    explicit DocumentOwner(std::shared_ptr<ContextDoc> doc) : _doc(std::move(doc)) {}

    // When the first thumbnail since Reset was asked for and the last one
    // arrived, in ms since Reset.
    void Reset()
    {
        _since = Clock::now();
        _firstAskUs = -1;
        _lastReplyUs = -1;
    }
    double FirstAskMs() const { return static_cast<double>(_firstAskUs.load()) / 1e3; }
    double LastReplyMs() const { return static_cast<double>(_lastReplyUs.load()) / 1e3; }
    int InFlight() const { return _inFlight.load(); }

    Shared::Foundation::ICommand& GetCommandShowPageManager() override { return _none; }
    Shared::Foundation::ICommand& GetCommandExitPageManager() override { return _none; }
    Shared::Foundation::ICommand& GetCommandShowHelp() override { return _none; }
    Shared::Foundation::ICommand& GetCommandOpenFilesBrowser() override { return _none; }
    Shared::Foundation::ICommand& GetCommandShowSettings() override { return _none; }
    std::uint32_t GetPageCount() override { return _doc->PageCount().Value(); }
    std::shared_ptr<Shared::Canvas::Model::Data::ContextDoc::IDataEditor> GetDataEditor() override
    {
        return std::shared_ptr<Shared::Canvas::Model::Data::ContextDoc::IDataEditor>(_doc, &_doc->DataEditor());
    }
    QString GetCurrentDocumentName() override { return QStringLiteral("Thousand.pdf"); }
    Shared::Types::Async::SharedTask<std::shared_ptr<QIODevice>> GetThumb(std::uint32_t pageNumber, std::uint32_t width,
                                                                         std::uint32_t height, std::stop_token token) override
    {
        std::int64_t none = -1;
        _firstAskUs.compare_exchange_strong(none, SinceResetUs());
        ++_inFlight;
        auto getting = _doc->ThumbCache()->GetThumb(pageNumber, width, height, std::move(token));
        QByteArray bytes;
        try {
            bytes = co_await std::move(getting);
        } catch (...) {
            --_inFlight;
            throw;
        }
        --_inFlight;
        _lastReplyUs = SinceResetUs();
        if (bytes.isEmpty())
            co_return nullptr;
        auto buffer = std::make_shared<QBuffer>();
        buffer->setData(bytes);
        buffer->open(QIODevice::ReadOnly);
        co_return buffer;
    }
    Shared::Document::PaperSize GetPaperSize(std::uint32_t pageNumber) override
    {
        auto document = _doc->Document();
        auto page = document && pageNumber >= 1 && pageNumber <= document->PageCount() ? document->GetPage(pageNumber) : nullptr;
        return page ? page->PaperSize() : Shared::Document::PaperSize();
    }
    bool GetIsLocked() override { return false; }
    bool GetIsOnline() override { return false; }

private:
    using Clock = std::chrono::steady_clock;
    std::int64_t SinceResetUs() const
    {
        return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - _since.load()).count();
    }

    std::shared_ptr<ContextDoc> _doc;
    std::atomic<Clock::time_point> _since{Clock::now()};
    std::atomic<std::int64_t> _firstAskUs{-1};
    std::atomic<std::int64_t> _lastReplyUs{-1};
    std::atomic<int> _inFlight{0};
    Shared::Foundation::RelayCommand<> _none{[] {}};
};

double ResidentMegabytes()
{
    malloc_trim(0);
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The tiles in view; the cache buffer's beyond it do not count.
bool EveryTileInViewDrawn(QQuickItem* grid, int* inView) { return EveryTileDrawn(grid, 0, inView); }

// The UI thread's work per frame: the time it was awake since the frame
// before, up to this frame's swap. The loop's poll is wrapped, so every
// timer, posted event and drawing it handles after waking counts, and only
// its sleeps do not. The first frame after Reset holds the scroll itself.
class FrameWork
{
public:
    explicit FrameWork(QQuickWindow* window) : _context(g_main_context_default())
    {
        Current = this;
        _poll = g_main_context_get_poll_func(_context);
        g_main_context_set_poll_func(_context, &Poll);
        _swapped = QObject::connect(window, &QQuickWindow::frameSwapped, [this] { EndFrame(); });
    }
    ~FrameWork()
    {
        QObject::disconnect(_swapped);
        g_main_context_set_poll_func(_context, _poll);
        Current = nullptr;
    }
    FrameWork(const FrameWork&) = delete;
    FrameWork& operator=(const FrameWork&) = delete;

    // The caller's own work until the next frame is that frame's too.
    void Reset()
    {
        Longest = 0;
        First = -1;
        Frames = 0;
        _busyNs = 0;
        _clock.start();
    }
    // Work not yet shown when the measuring ends counts as a frame.
    void Close()
    {
        Sleep();
        if (_busyNs > 0)
            Record();
    }
    // The benchmark's own looking is not the page manager's.
    template <typename F>
    auto Aside(F&& look)
    {
        QElapsedTimer clock;
        clock.start();
        auto result = look();
        _busyNs -= clock.nsecsElapsed();
        return result;
    }

    double Longest = 0;
    double First = -1;
    int Frames = 0;

private:
    // A poll that may wait is a sleep; one that only looks is not.
    static gint Poll(GPollFD* fds, guint count, gint timeout)
    {
        FrameWork* self = Current;
        if (timeout != 0)
            self->Sleep();
        const gint ready = self->_poll(fds, count, timeout);
        if (timeout != 0)
            self->_clock.start();
        return ready;
    }
    void Sleep()
    {
        if (!_clock.isValid())
            return;
        _busyNs += _clock.nsecsElapsed();
        _clock.invalidate();
    }
    void EndFrame()
    {
        const bool awake = _clock.isValid();
        Sleep();
        Record();
        if (awake)
            _clock.start();
    }
    void Record()
    {
        const double ms = static_cast<double>(std::max<qint64>(0, _busyNs)) / 1e6;
        if (First < 0)
            First = ms;
        Longest = std::max(Longest, ms);
        ++Frames;
        _busyNs = 0;
    }

    static inline FrameWork* Current = nullptr;
    GMainContext* _context;
    GPollFunc _poll = nullptr;
    QMetaObject::Connection _swapped;
    QElapsedTimer _clock;
    qint64 _busyNs = 0;
};

// Runs the event loop, sleeping while it has nothing to do, until done()
// holds or the time is up.
bool RunUntil(const std::function<bool()>& done, int milliseconds)
{
    QDeadlineTimer deadline(milliseconds);
    QTimer tick;
    tick.start(5);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        // What the application's loop does each pass: the tiles the grid
        // let go are deleted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

void ScrollByScreens(benchmark::State& state)
{
    Shared::Diagnostics::UIThreadRegistry::Register();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("thousand.pdf"));
    kit_test::write_file(path.toStdString(), kit_test::text_pdf(1000));
    QDir().mkpath(dir.filePath(QStringLiteral("scratch")));
    auto kit = std::make_shared<Services::PdfTron::PdfFileService>();
    Services::AuthorSettings author;
    auto doc = OpenDocument(path, dir.filePath(QStringLiteral("scratch")), kit, author);
    DocumentOwner owner(doc);

    QuickWindow window(1000, 800);
    // As the app's own window does once the start has drawn its first page:
    // the tiles and the delegates beyond the view's edges are made between
    // frames, not inside one.
    App::Platform::FrameIncubator incubator(window.Window.get());
    window.Engine.setIncubationController(&incubator);
    auto ui = std::make_shared<Services::UIThreadService>(window.Window.get());
    auto vm = std::make_shared<PageManagerViewModel>(
        &owner, std::make_shared<Fakes::RecordingDialogs>(), std::make_shared<Fakes::InsertingModals>(),
        std::make_shared<Fakes::NoShortcuts>(), ui, std::make_shared<Fakes::FakeDisplay>(),
        std::make_shared<AppData::Window::AppModelWindowRegistrar>());
    WaitFor(vm->Load());
    auto view = std::make_unique<PageManager>(window.Engine, vm, window.Root());
    view->Item()->setSize(QSizeF(1000, 800));
    auto* grid = view->Grid()->GetTemplateChild<QQuickItem>(ThumbView::PART_PagesListView);
    int inView = 0;
    if (!grid || !RunUntil([&] { return vm->Pages()->Count() == 1000 && EveryTileInViewDrawn(grid, &inView); }, 60000)) {
        state.SkipWithError("the page manager never showed its first screen");
        return;
    }

    // The tiles made ahead of the first screen, and their pictures, settle
    // first: the memory after the first scroll then counts a screen and its
    // neighbours, as every later one does.
    const double ahead = grid->property("cacheBuffer").toDouble();
    int madeAhead = 0;
    RunUntil([&] {
        return incubator.incubatingObjectCount() == 0 && EveryTileDrawn(grid, ahead, &madeAhead);
    }, 20000);

    FrameWork work(window.Window.get());
    std::vector<double> drawnMs;
    std::vector<double> frameMs;
    std::vector<double> scrollPassMs;
    std::vector<double> residentMb;
    residentMb.push_back(ResidentMegabytes());
    std::printf("page manager, 1,000 pages, %d tiles in view\n"
                "  scroll  drawn ms (goal < %.0f)  first ask ms  last thumbnail ms  worst frame ms (goal < %.0f)  "
                "scroll's frame ms  frames  resident MB (goal flat on the way back)\n",
                inView, DrawnGoalMs, FrameGoalMs);
    std::printf("  start %112.1f\n", residentMb.back());
    for (auto _ : state) {
        for (int scroll = 1; scroll <= 2 * Scrolls; ++scroll) {
            const double by = scroll <= Scrolls ? grid->height() : -grid->height();
            if (scroll == Scrolls + 1)
                std::printf("  back up\n");
            owner.Reset();
            work.Reset();
            QElapsedTimer clock;
            clock.start();
            grid->setProperty("contentY", grid->property("contentY").toDouble() + by);
            // Drawn once a frame has shown the new screen with every picture.
            const bool drawn = RunUntil(
                [&] { return work.Frames > 0 && work.Aside([&] { return EveryTileInViewDrawn(grid, &inView); }); }, 20000);
            drawnMs.push_back(drawn ? static_cast<double>(clock.nsecsElapsed()) / 1e6 : 20000);
            // The tiles made ahead of the new screen are this scroll's work too.
            RunUntil([&] { return incubator.incubatingObjectCount() == 0; }, 20000);
            work.Close();
            frameMs.push_back(work.Longest);
            scrollPassMs.push_back(work.First);
            residentMb.push_back(ResidentMegabytes());
            std::printf("  %6d  %19.1f%s  %12.1f  %17.1f  %24.2f%s  %17.2f  %6d  %23.1f\n", scroll, drawnMs.back(),
                        drawnMs.back() < DrawnGoalMs ? "  " : " !", owner.FirstAskMs(), owner.LastReplyMs(), frameMs.back(),
                        frameMs.back() < FrameGoalMs ? "  " : " !", scrollPassMs.back(), work.Frames, residentMb.back());
        }
    }
    std::fflush(stdout);
    state.counters["drawn_max_ms"] = *std::max_element(drawnMs.begin(), drawnMs.end());
    state.counters["frame_max_ms"] = *std::max_element(frameMs.begin(), frameMs.end());
    state.counters["scroll_pass_max_ms"] = *std::max_element(scrollPassMs.begin(), scrollPassMs.end());
    state.counters["scrolls_over_goal"] = static_cast<double>(
        std::count_if(drawnMs.begin(), drawnMs.end(), [](double ms) { return ms >= DrawnGoalMs; }) +
        std::count_if(frameMs.begin(), frameMs.end(), [](double ms) { return ms >= FrameGoalMs; }));
    // Down, over pages read the first time; back, over pages seen (flat).
    state.counters["resident_growth_down_mb"] = residentMb[Scrolls] - residentMb[1];
    state.counters["resident_growth_back_mb"] = residentMb.back() - residentMb[Scrolls];
    state.counters["resident_mb"] = residentMb.back();

    view.reset();
    WaitFor(vm->DisposeAsync());
    // Thumbnails still being written keep files in the scratch folder.
    RunUntil([&] { return owner.InFlight() == 0; }, 20000);
    QuickWindow::ProcessEvents();
    Shared::Diagnostics::UIThreadRegistry::Unregister();
}
BENCHMARK(ScrollByScreens)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

} // namespace page_manager_scroll_benchmark
