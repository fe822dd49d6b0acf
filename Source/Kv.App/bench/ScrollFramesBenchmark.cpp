// A 500-page PDF of text and vector drawings, made here, shown in the
// document view of a real window and scrolled end to end with the wheel at a
// steady pace (about 3 screens a second), then brought back to its first
// page and sent to its last with Ctrl+End. Every 16.7 ms the run asks for a
// frame (a wheel step while scrolling); a frame's time is from that slot to
// the frame on screen, so a busy UI thread counts. A blank frame is one in
// which a page in view, in view for 100 ms or more, shows no picture at all
// (a lower-resolution one counts). Goals: p95 at most 16.7 ms, no blank
// frames, peak memory under 800 MB. The UI runs on the main thread.
#include "Views/Parts/Document/ViewedDocuments.h"
#include "BenchDocuments.h"

#include "Services/DocumentViewer/ViewerWindowServices.h"
#include "Views/Parts/Document/DocumentViewFakes.h"

#include "Kv.App/Services/AppLaunch/NullServices.h"
#include "Kv.App/Views/Parts/Document/ContextDocViewedDocument.h"
#include "Kv.App/Views/Parts/Document/DocumentView.h"

#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewer.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerPage.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerPageSegment.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerPageSegmentCache.h"
#include "Kv.Shared.Canvas.Model/Data/Scratch/DocumentScratch.h"
#include "Kv.Shared.Canvas.Model/Data/Storage/UserPdfFile.h"
#include "Kv.Shared.Diagnostics/UIThreadRegistry.h"
#include "Kv.Shared.Document.PdfTron/Services/PdfFileService.h"
#include "Kv.Shared.Services.UI/Controls/ScrollViewer.h"
#include "Kv.Shared.Services.UI/Storage/DirectoryWrapper.h"
#include "Kv.Shared.Services.UI/Storage/FileWrapper.h"

#include "KvTesting/QuickWindow.h"
#include "KvTesting/SharedTaskWait.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <QWheelEvent>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace scroll_frames_benchmark {

namespace {

using namespace Kestrova;
using namespace Kestrova::Views::Parts::Document;
using namespace Kestrova::Views::Parts::Document::Testing;
using Kestrova::Testing::QuickWindow;
using Kestrova::Testing::WaitFor;
using Shared::Canvas::KestrovaCanvas::DocumentViewer;
using Shared::Canvas::KestrovaCanvas::DocumentViewerPage;
using Shared::Canvas::KestrovaCanvas::DocumentViewerPageSegmentItem;
using Shared::Canvas::KestrovaCanvas::DocumentViewerViewModel;
using Shared::Services::Controls::ScrollViewer;
using Shared::Services::DependencyInjection::Container;
using Shared::Services::DependencyInjection::ContainerScope;
using Shared::Services::Storage::DirectoryWrapper;
using Shared::Services::Storage::FileWrapper;
using Shared::Services::Storage::StorageType;
using ContextDoc = Shared::Canvas::Model::Data::ContextDoc::ContextDoc;
using Clock = std::chrono::steady_clock;

// Writes a generated PDF to a temporary folder, opens it through the document view's services and
// drives it with a small state machine: Scroll, Home, Jump, Done. A single-shot timer is the
// clock; its handler moves the view and asks for a frame, and the window's frameSwapped signal
// answers. The two sides share a waiting flag and the time of the oldest unanswered slot, from
// which a frame time is made. At each swap PageWatch compares the pages in view with the tiles
// that have pictures. The results leave as counters and one printed line.
constexpr int Pages = 500;
constexpr int WindowWidth = 1280;
constexpr int WindowHeight = 800;
constexpr double FramePeriodMs = 1000.0 / 60.0;
constexpr double ScreensPerSecond = 3.0;
constexpr double InViewBeforeBlankMs = 100.0;
// The wheel's step in pixels per notch (120 eighths of a degree).
constexpr double PixelsPerNotch = 48.0;
// After Ctrl+End, frames are watched this long.
constexpr double AfterJumpMs = 1500.0;

// Each page: 50 lines of text over a grid of lines, a filled and a stroked
// shape and a curve, all different from page to page.
std::string TextAndVectorPdf()
{
    std::vector<std::string> pages;
    pages.reserve(Pages);
    for (int p = 0; p < Pages; ++p) {
        // The q here and the Q after the curve bracket the drawing, so its colours and line widths
        // do not carry over to the text.
        std::string content = "q 0.85 0.9 1 rg 0.2 0.3 0.6 RG 1 w\n";
        for (int x = 40; x <= 572; x += 38)
            content += std::to_string(x) + " 40 m " + std::to_string(x) + " 752 l\n";
        for (int y = 40; y <= 752; y += 48)
            content += "40 " + std::to_string(y) + " m 572 " + std::to_string(y) + " l\n";
        // The grid lines before this are one path, so a single S strokes all of them.
        content += "S\n";
        // Moves the shapes from page to page: 0 on the first, 37 on the second, 22 on the seventh
        // (222 modulo 200). It stays below 200, which keeps the shapes on the page, and repeats
        // after 200 pages; the page number in the text still tells the pages apart.
        const int shift = (p * 37) % 200;
        content += std::to_string(60 + shift) + " 520 " + std::to_string(120 + p % 80) + " 90 re f\n";
        content += "0.8 0.2 0.1 RG 3 w 80 300 m " + std::to_string(200 + shift) + " 480 320 120 " +
                   std::to_string(520 - shift) + " 340 c S Q\n";
        // Sets a 12 point line spacing and starts at y 760. The quote operator used for each line
        // steps down before it draws, so the first line is at 748 and the fiftieth at 160.
        content += "BT /F1 10 Tf 12 TL 50 760 Td\n";
        for (int line = 0; line < 50; ++line)
            content += "(Page " + std::to_string(p + 1) + ", line " + std::to_string(line + 1) +
                       ": the quick brown fox jumps over the lazy dog, again and again.) '\n";
        pages.push_back(content + "ET");
    }
    return PdfOfPages(pages);
}

// The highest resident size since the process began, not just during the scroll, so making and
// opening the PDF count as well. Linux gives ru_maxrss in kilobytes, hence the division by 1024.
double PeakResidentMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Takes its own copy to sort, so the caller's order is kept. Gives a value that was measured,
// without interpolation, and 0 for an empty list.
double Percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    // Adding 0.5 before the cut rounds to the nearest position: for 200 values and p 0.95, 189.55
    // becomes index 189.
    const auto index = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

double MsBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// The window's view of the pages: which are in view, since when, and whether
// each shows a picture.
class PageWatch
{
public:
    explicit PageWatch(DocumentViewer& viewer) : _viewer(viewer) {}

    // Called at each frame on screen; true when a page in view for long
    // enough shows nothing.
    bool FrameIsBlank(Clock::time_point now)
    {
        // Brought to scene coordinates, like the pages and tiles below, so the rectangles can be
        // compared directly.
        const QRectF view = _viewer.mapRectToScene(_viewer.boundingRect());
        // Built anew at each frame from the pages now in view. A page that leaves is dropped, so
        // its time in view starts again from zero when it returns.
        std::map<std::uint32_t, Clock::time_point> still;
        bool blank = false;
        // Starts true and is cleared by a page without a picture, so it stays true when no page is
        // in view.
        bool everyPage = true;
        bool coming = false;
        for (std::uint32_t number = 1; number <= static_cast<std::uint32_t>(Pages); ++number) {
            const auto page = _viewer.GetPage(number);
            QQuickItem* container = page ? page->Container() : nullptr;
            if (!container || !container->window() || !container->isVisible())
                continue;
            const QRectF shown = container->mapRectToScene(container->boundingRect()).intersected(view);
            // An overlap thinner than one pixel does not count as being in view.
            if (shown.width() < 1 || shown.height() < 1)
                continue;
            const auto since = _inView.find(number);
            // A page seen for the first time entered now, so it has been in view for 0 ms and
            // cannot be blank on this frame.
            const Clock::time_point entered = since == _inView.end() ? now : since->second;
            still[number] = entered;
            const bool showing = ShowsPicture(*page, shown);
            everyPage = everyPage && showing;
            // An empty page is either coming or blank, split at 100 ms: after 40 ms it is coming,
            // after 100 ms it is blank. One frame can have both, from different pages.
            coming = coming || (!showing && MsBetween(entered, now) < InViewBeforeBlankMs);
            if (MsBetween(entered, now) >= InViewBeforeBlankMs && !showing) {
                blank = true;
                // Counted per page, so two blank pages in one frame add two here but one to the
                // caller's total of blank frames.
                ++_blankPages[number];
            }
        }
        _inView = std::move(still);
        _everyPageShown = everyPage;
        if (coming)
            ++_framesWithAPageComing;
        return blank;
    }

    // Frames in which a page came into view without a picture yet (its
    // 100 ms not over): the watch sees pages before their tiles arrive.
    int FramesWithAPageComing() const { return _framesWithAPageComing; }

    // Whether, at the last frame, every page in view showed a picture.
    bool ShowsEveryPage() const { return _everyPageShown; }

    // The pages left blank, the worst first, for the report.
    std::string WorstPages() const
    {
        // The frame count comes first in the pair, so the sort below orders by it; among equal
        // counts the higher page number comes first.
        std::vector<std::pair<int, std::uint32_t>> pages;
        for (const auto& [number, frames] : _blankPages)
            pages.emplace_back(frames, number);
        std::sort(pages.rbegin(), pages.rend());
        std::string text;
        // At most eight pages are listed, as in "12 (5)" for page 12 blank in five frames.
        for (std::size_t i = 0; i < std::min<std::size_t>(pages.size(), 8); ++i)
            text += (i ? ", " : "") + std::to_string(pages[i].second) + " (" + std::to_string(pages[i].first) + ")";
        return text.empty() ? "none" : text;
    }

private:
    // A tile of the page that covers part of what is shown and has put its
    // picture on screen.
    static bool ShowsPicture(const DocumentViewerPage& page, const QRectF& shown)
    {
        const auto* cache = page.SegmentCache();
        if (!cache)
            return false;
        // One tile is enough. A page that is only partly covered by pictures still counts as
        // showing one.
        for (const auto& segment : cache->Segments()) {
            auto* item = qobject_cast<DocumentViewerPageSegmentItem*>(segment->Canvas());
            // A tile with no upload so far has nothing on screen, and a hidden or detached one
            // does not help the page either.
            if (!item || !item->window() || !item->isVisible() || item->UploadCount() == 0)
                continue;
            // A tile with a picture elsewhere on the page, outside the part in view, is passed
            // over.
            if (item->mapRectToScene(item->boundingRect()).intersects(shown))
                return true;
        }
        return false;
    }

    // Borrowed from the DocumentView, so FrameIsBlank must not be called once that view is reset.
    DocumentViewer& _viewer;
    std::map<std::uint32_t, Clock::time_point> _inView;
    std::map<std::uint32_t, int> _blankPages;
    bool _everyPageShown = false;
    int _framesWithAPageComing = 0;
};

// The first scroll viewer among the items under item.
ScrollViewer* ScrollViewerIn(QQuickItem* item)
{
    // Tests the item itself and then searches its children depth first. The item must not be null;
    // the result is null when nothing under it matches.
    if (auto* scroller = qobject_cast<ScrollViewer*>(item))
        return scroller;
    for (QQuickItem* child : item->childItems()) {
        if (auto* scroller = ScrollViewerIn(child))
            return scroller;
    }
    return nullptr;
}

// Setup steps that fail mark the run with SkipWithError and return, so no counters or summary line
// come from a view that did not work.
void ScrollFiveHundredPages(benchmark::State& state)
{
    Shared::Diagnostics::UIThreadRegistry::Register();
    // Holds the PDF, the scratch folder and the settings files. Being declared ahead of their
    // users, it is removed after them.
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("scratch"));
    auto settings = std::make_shared<AppData::Settings::AppSettings>(dir.filePath(QStringLiteral("local.json")),
                                                                     dir.filePath(QStringLiteral("roaming.json")));
    auto container = Container::Create();
    Services::DocumentViewer::Testing::RegisterViewerWindow(*container, settings);
    auto scope = container->OpenScope(ContainerScope::Window);
    auto display = scope->Resolve<AppData::UI::DocumentHostDisplay>();
    auto kit = std::make_shared<Services::PdfTron::PdfFileService>();
    Services::AuthorSettings author;

    const QString path = dir.filePath(QStringLiteral("FiveHundred.pdf"));
    {
        // The block ends before the document is opened: the file is closed and flushed by then,
        // and the string with the whole PDF is freed.
        const std::string pdf = TextAndVectorPdf();
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(pdf.data(), static_cast<qint64>(pdf.size())) < 0) {
            state.SkipWithError("the PDF could not be written");
            return;
        }
    }
    auto host = std::make_shared<ViewedHost>(
        Bench::OpenContext(path, dir.filePath(QStringLiteral("scratch")), kit, author, QStringLiteral("scroll")));

    QuickWindow window(WindowWidth, WindowHeight);
    auto view = std::make_unique<DocumentView>(window.Engine);
    view->Root()->setParentItem(window.Root());
    view->Root()->setSize(QSizeF(WindowWidth, WindowHeight));
    view->SetViewerViewModel(scope->Resolve<DocumentViewerViewModel>());

    bool rendered = false;
    // Subscribed before the host and the view model are set, so a first render during the setup is
    // not missed.
    auto onRender = display->FirstRenderOccurred.Subscribe([&] { rendered = true; });
    display->SetDocumentHost(host);
    DocumentViewModelServices s;
    s.Document = std::make_shared<ContextDocViewedDocument>(
        host->Doc(), std::make_shared<Services::AppLaunch::NullServices::DocumentsController>());
    s.AppDelegate = std::make_shared<RecordingDelegate>();
    s.UIThread = std::make_shared<Services::InlineUIThreadService>();
    s.Display = display;
    s.ViewSettings = std::make_shared<FakeViewSettingsStore>();
    s.CanvasModelUI = scope->Resolve<Shared::Canvas::Model::UI::State::ICanvasModelUI>();
    auto viewModel = DocumentViewModel::Create(std::move(s));
    // The view gets the model only after its initialisation has finished.
    WaitFor(viewModel->Initialize());
    view->SetViewModel(viewModel);
    if (!QuickWindow::WaitUntil([&] { return rendered; }, 30000)) {
        state.SkipWithError("the first page was not shown");
        return;
    }
    DocumentViewer* viewer = view->Viewer();
    auto* scroller = viewer ? ScrollViewerIn(viewer) : nullptr;
    if (!scroller) {
        state.SkipWithError("the viewer has no scroll viewer");
        return;
    }
    // The view settles on its first page before the run starts.
    QuickWindow::WaitUntil([] { return false; }, 500);

    QQuickWindow& quick = *window.Window;
    const QPointF wheelAt(WindowWidth / 2.0, WindowHeight / 2.0);
    PageWatch watch(*viewer);
    std::vector<double> frameTimes;
    int blankFrames = 0;
    int frames = 0;
    double scrollMs = 0;
    // Stays -1 when the last page does not show its content within the time watched, and is
    // reported so.
    double jumpToContentMs = -1;

    for (auto _ : state) {
        enum class Phase { Scroll, Home, Jump, Done } phase = Phase::Scroll;
        const Clock::time_point start = Clock::now();
        Clock::time_point phaseStart = start;
        // The due time of the oldest slot that no frame has answered yet; it has meaning only
        // while waiting is true.
        Clock::time_point firstUnanswered{};
        bool waiting = false;
        long slot = 0;
        double wheelCarry = 0;
        // With a viewport 800 pixels high this is 3 * 800 * 16.67 / 1000, or 40 pixels per frame.
        const double pixelsPerFrame = ScreensPerSecond * scroller->ViewportHeight() * FramePeriodMs / 1000.0;

        // The direct connection runs this inside the signal, so now is the time of the swap and
        // not of a later turn of the event loop. It captures locals of this pass by reference and
        // therefore has to be disconnected before the pass ends.
        auto swapped = QObject::connect(&quick, &QQuickWindow::frameSwapped, &quick, [&] {
            const Clock::time_point now = Clock::now();
            ++frames;
            // One frame answers all the slots passed so far. With slots due at 100 and 116.7 ms
            // and a swap at 120, one time of 20 ms is stored. A swap with no slot waiting is
            // counted as a frame but gives no time.
            if (waiting) {
                frameTimes.push_back(MsBetween(firstUnanswered, now));
                waiting = false;
            }
            const bool blank = watch.FrameIsBlank(now);
            if (blank)
                ++blankFrames;
            // Stored once, at the first frame after the jump where the scroller is within a pixel
            // of the end and the pages in view have pictures. The position test keeps out frames
            // drawn before the jump took effect.
            if (phase == Phase::Jump && jumpToContentMs < 0 && !blank && watch.ShowsEveryPage() &&
                scroller->VerticalOffset() >= scroller->ScrollableHeight() - 1)
                jumpToContentMs = MsBetween(phaseStart, now);
        }, Qt::DirectConnection);

        QTimer ticker;
        ticker.setSingleShot(true);
        ticker.setTimerType(Qt::PreciseTimer);
        // Reckoned from the start and not from the previous slot, so rounding and late timers do
        // not add up: slot 60 is due 1000 ms after the start.
        const auto slotTime = [&](long k) {
            return start + std::chrono::duration_cast<Clock::duration>(
                               std::chrono::duration<double, std::milli>(FramePeriodMs * static_cast<double>(k)));
        };
        std::function<void()> onSlot = [&] {
            const Clock::time_point due = slotTime(slot);
            // An unanswered slot keeps its earlier time, which is how a stall shows up as one long
            // frame.
            if (!waiting) {
                firstUnanswered = due;
                waiting = true;
            }
            switch (phase) {
            case Phase::Scroll: {
                // Half a pixel of slack, since the offset may not land exactly on the end.
                if (scroller->VerticalOffset() >= scroller->ScrollableHeight() - 0.5) {
                    scrollMs = MsBetween(start, due);
                    // Back to the first page, as Ctrl+Home does, and shown.
                    viewModel->GotoFirstPage();
                    phase = Phase::Home;
                    phaseStart = due;
                    // The return to the first page is not part of the measured scroll, so its slot
                    // is withdrawn.
                    waiting = false;
                    break;
                }
                // The wheel moves in notches of 1/120; the rest is carried.
                wheelCarry += pixelsPerFrame / PixelsPerNotch * 120.0;
                // Wheel events carry whole units. At 40 pixels a frame the step is exactly 100; at
                // 39.5 it is 98.75, so 98 is sent and 0.75 carried, and the next step sends 99.
                // The delta is negated below because a negative wheel angle scrolls down.
                const int delta = static_cast<int>(std::floor(wheelCarry));
                wheelCarry -= delta;
                QWheelEvent wheel(wheelAt, quick.mapToGlobal(wheelAt), QPoint(), QPoint(0, -delta), Qt::NoButton,
                                  Qt::NoModifier, Qt::NoScrollPhase, false);
                QCoreApplication::sendEvent(&quick, &wheel);
                // Asks for a frame even if the wheel step changed nothing on screen, so the slot
                // gets its answer.
                quick.update();
                break;
            }
            case Phase::Home:
                // Cleared at each slot of this phase, so its frames give no times; they still go
                // through the blank check.
                waiting = false;
                // Needs both more than a second and the scroller back at the top, so the jump
                // starts from a first page that has had time to show.
                if (MsBetween(phaseStart, due) > 1000 && scroller->VerticalOffset() < 1) {
                    // Ctrl+End: the document's last page.
                    viewModel->GotoEndPage();
                    phase = Phase::Jump;
                    phaseStart = due;
                    // The flag was cleared at the top of this case, so the slot is set again here
                    // to time the frame that answers the jump.
                    firstUnanswered = due;
                    waiting = true;
                }
                quick.update();
                break;
            case Phase::Jump:
                quick.update();
                // The phase lasts its full time even if the content came early, so later blank
                // frames are seen as well.
                if (MsBetween(phaseStart, due) > AfterJumpMs)
                    phase = Phase::Done;
                break;
            case Phase::Done:
                break;
            }
            // The timer is single-shot, so leaving without starting it again ends the run.
            if (phase == Phase::Done)
                return;
            ++slot;
            // Cut to whole milliseconds, so a slot may fire slightly early. It is negative when
            // the slot has already passed; the wait then becomes 0, and late slots are caught up
            // one after another instead of being dropped.
            const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(slotTime(slot) - Clock::now());
            ticker.start(std::max<std::chrono::milliseconds::rep>(0, wait.count()));
        };
        QObject::connect(&ticker, &QTimer::timeout, &quick, [&] { onSlot(); });
        ticker.start(0);
        // Ten minutes, as a limit for a run that never reaches the end.
        const double budgetMs = 1000.0 * 60 * 10;
        QuickWindow::WaitUntil([&] { return phase == Phase::Done; }, static_cast<int>(budgetMs));
        // Done ahead of the check below, so the early return also leaves no handler behind that
        // refers to locals of this pass.
        QObject::disconnect(swapped);
        // The time of the whole pass, with the return to the top and the jump; the frame figures
        // are in the counters.
        state.SetIterationTime(MsBetween(start, Clock::now()) / 1000.0);
        if (phase != Phase::Done) {
            state.SkipWithError("the scroll did not end in time");
            return;
        }
    }

    const double p50 = Percentile(frameTimes, 0.5);
    const double p95 = Percentile(frameTimes, 0.95);
    const double peak = PeakResidentMegabytes();
    state.counters["p50_ms"] = p50;
    state.counters["p95_ms"] = p95;
    state.counters["blank_frames"] = blankFrames;
    state.counters["frames"] = frames;
    state.counters["peak_rss_mb"] = peak;
    state.counters["scroll_s"] = scrollMs / 1000.0;
    state.counters["ctrl_end_to_content_ms"] = jumpToContentMs;
    state.counters["frames_with_a_page_coming"] = watch.FramesWithAPageComing();
    std::printf("ScrollFiveHundredPages p50_ms=%.2f p95_ms=%.2f blank_frames=%d peak_rss_mb=%.0f frames=%d "
                "scroll_s=%.1f ctrl_end_to_content_ms=%.0f frames_with_a_page_coming=%d (goals: p95 <= 16.7 ms, no blank frames, under 800 MB); "
                "pages left blank (frames): %s\n",
                p50, p95, blankFrames, peak, frames, scrollMs / 1000.0, jumpToContentMs, watch.FramesWithAPageComing(),
                watch.WorstPages().c_str());
    std::fflush(stdout);

    // The view goes before the model it shows. Events still pending from both are then run while
    // the scope's services exist, and the scope is disposed last.
    view.reset();
    viewModel->Dispose();
    QuickWindow::ProcessEvents();
    scope->Dispose();
}
// One pass only: the frame times and counts are declared outside the loop, so further passes would
// be mixed into the same figures.
BENCHMARK(ScrollFiveHundredPages)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

} // namespace scroll_frames_benchmark
