// The title bar's models over many tabs: a host moved in a window of 50
// tabs, the tab moved and the selection restored (goal: under 1 ms), and
// the documents manager opened over 20 documents with their thumbnails
// cached: the longest UI-thread step (goal: under 8 ms) and the time until
// every thumbnail shows (goal: under 500 ms).
#include "Views/Workspace/Chrome/ChromeItemFakes.h"

#include <benchmark/benchmark.h>

#include <QBuffer>

#include <algorithm>
#include <chrono>

namespace {

using namespace Kestrova::Views::Workspace::Chrome;
using namespace Kestrova::Views::Workspace::Chrome::Testing;
using Clock = std::chrono::steady_clock;

// Goes through double, so parts of a millisecond survive: 1,500,000 ns gives 1.5, where a cast to
// whole milliseconds would give 1.
double Milliseconds(Clock::duration duration) { return std::chrono::duration<double, std::milli>(duration).count(); }

// Repeats one long move, first place to last, so the order rotates by one tab per iteration and
// the list never has to be reset between moves.
void BM_HostMoveWith50Tabs(benchmark::State& state)
{
    ChromeWindow window;
    for (int i = 0; i < 50; ++i)
        window.AddHost(QStringLiteral("Tab %1.pdf").arg(i));
    // The displayed host gives the title bar a selection that the moves have to carry along.
    window.Display->SetDocumentHost(window.Hosts->At(10));
    auto titleBar = window.MakeTitleBar();
    // Drains what building the title bar posted, so the first timed move doesn't pay for it.
    window.UIThread->RunPosted();
    const auto selected = titleBar->SelectedViewItem();
    for (auto _ : state) {
        window.HostService->Move(0, 49);
        // Whatever the move posted is run inside the loop, so it counts towards the iteration's
        // time.
        window.UIThread->RunPosted();
    }
    // Checked once after the loop, which keeps the check out of the timing.
    if (titleBar->SelectedViewItem() != selected)
        state.SkipWithError("the selection was lost");
    // The rate is iterations per second, and inverting it gives seconds per move: 1000 moves in
    // 0.5 s show as 0.0005, which is 0.5 ms.
    state.counters["time_per_move"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_HostMoveWith50Tabs);

void BM_DocumentsManagerOpenWith20Documents(benchmark::State& state)
{
    ::Kestrova::Services::ContextDocs docs;
    // Declared after docs, so the window and its hosts are destroyed before the factory their
    // documents came from.
    ChromeWindow window;
    // One pages object serves all 20 hosts, marked available before any host gets it.
    auto pages = std::make_shared<::Kestrova::Services::FakeDisplayedPages>();
    pages->SetIsAvailable(true);
    for (int i = 0; i < 20; ++i) {
        auto host = window.AddHost(QStringLiteral("Doc %1.pdf").arg(i));
        host->SetDoc(docs.Make(host->DisplayName()));
        host->SetModel(pages);
    }
    auto titleBar = window.MakeTitleBar();
    window.UIThread->RunPosted();
    titleBar->SetDocumentsManagerThumbnailMaxWidth(120);
    titleBar->SetDocumentsManagerThumbnailMaxHeight(160);
    // A warm cache: the first page's image is at hand.
    QImage page(120, 160, QImage::Format_ARGB32);
    page.fill(Qt::white);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    page.save(&buffer, "JPG");
    // Answers with a task that is already complete, so no reading time is measured, just the way
    // from the JPEG bytes to the shown image. The bytes are captured by value and the requested
    // size is ignored.
    titleBar->SetThumbnailReader([jpeg](auto, uint32_t, uint32_t) {
        TaskCompletionSource<QByteArray> read;
        read.TrySetResult(jpeg);
        return read.Task();
    });

    // Both figures are maxima over all iterations, not averages, so a single slow step shows.
    double longestStep = 0;
    double longestOpening = 0;
    for (auto _ : state) {
        // Clears the images of the previous round. Without this, shown() would be true at once
        // from the second iteration on. It happens before the clock is read, so it is in neither
        // counter.
        for (const auto& tab : titleBar->ViewItems())
            tab->SetThumbnailImageDocumentsManager(QImage());
        const auto start = Clock::now();
        titleBar->DocumentsManagerOpenedCommand().Execute({});
        // The command's own run is the first UI-thread step, and it is measured like the posted
        // ones below.
        longestStep = std::max(longestStep, Milliseconds(Clock::now() - start));
        const auto shown = [&] {
            return std::all_of(titleBar->ViewItems().begin(), titleBar->ViewItems().end(),
                               [](const auto& tab) { return !tab->ThumbnailImageDocumentsManager().isNull(); });
        };
        while (!shown()) {
            const auto step = Clock::now();
            // Runs one posted callback at a time so that each is timed as a step of its own. When
            // nothing was waiting the loop simply goes round again until more work is posted.
            if (window.UIThread->RunOne())
                longestStep = std::max(longestStep, Milliseconds(Clock::now() - step));
            // The limit turns a thumbnail that doesn't arrive into a reported error instead of an
            // endless loop. The early return leaves the counters unset.
            if (Clock::now() - start > std::chrono::seconds(20)) {
                state.SkipWithError("the thumbnails never came");
                return;
            }
        }
        longestOpening = std::max(longestOpening, Milliseconds(Clock::now() - start));
    }
    state.counters["longest_ui_step_ms"] = longestStep;
    state.counters["all_shown_ms"] = longestOpening;
}
BENCHMARK(BM_DocumentsManagerOpenWith20Documents)->Unit(benchmark::kMillisecond);

} // namespace
