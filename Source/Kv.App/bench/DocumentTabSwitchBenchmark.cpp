// Switching among 10 open tabs of 100-page text PDFs in the document view:
// the time from the tab choice to its first page's tile on screen, against
// a viewer alone showing that page of the same, already-open document, in
// one run (goal: under 100 ms, at most 1.5 times the viewer alone). Over the
// 200 switches the display's handlers and the process's memory must stay
// flat: the counters give both after the first 20 switches and at the end.
#include "Views/Parts/Document/ViewedDocuments.h"
#include "BenchDocuments.h"

#include "Services/DocumentViewer/ViewerWindowServices.h"
#include "Views/Parts/Document/DocumentViewFakes.h"

#include "Kv.App/Services/AppLaunch/NullServices.h"
#include "Kv.App/Services/DocumentViewer/CanvasDocumentHostDisplay.h"
#include "Kv.App/Views/Parts/Document/ContextDocViewedDocument.h"
#include "Kv.App/Views/Parts/Document/DocumentView.h"

#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewer.h"
#include "Kv.Shared.Canvas.Model/Data/Scratch/DocumentScratch.h"
#include "Kv.Shared.Canvas.Model/Data/Storage/UserPdfFile.h"
#include "Kv.Shared.Diagnostics/UIThreadRegistry.h"
#include "Kv.Shared.Document.PdfTron/Services/PdfFileService.h"
#include "Kv.Shared.Services.UI/Storage/DirectoryWrapper.h"
#include "Kv.Shared.Services.UI/Storage/FileWrapper.h"

#include "KvTesting/QuickWindow.h"
#include "KvTesting/SharedTaskWait.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <malloc.h>
#include <unistd.h>

namespace document_tab_switch_benchmark {

namespace {

using namespace Kestrova;
using namespace Kestrova::Views::Parts::Document;
using namespace Kestrova::Views::Parts::Document::Testing;
using Kestrova::Testing::QuickWindow;
using Kestrova::Testing::WaitFor;
using Shared::Canvas::KestrovaCanvas::DocumentViewer;
using Shared::Canvas::KestrovaCanvas::DocumentViewerServices;
using Shared::Canvas::KestrovaCanvas::DocumentViewerViewModel;
using Shared::Services::DependencyInjection::Container;
using Shared::Services::DependencyInjection::ContainerScope;
using Shared::Services::Storage::DirectoryWrapper;
using Shared::Services::Storage::FileWrapper;
using Shared::Services::Storage::StorageType;
using ContextDoc = Shared::Canvas::Model::Data::ContextDoc::ContextDoc;

// With 200 switches each tab is shown 20 times, and the sample taken after 20 switches falls at
// the end of the second full round.
constexpr int Tabs = 10;
constexpr int Pages = 100;

// Builds pages of 60 text lines. The ' operator moves down by the 12-point leading before it shows
// its string, so from a start at 760 the first line sits at 748 and the last at 40. The strings
// hold no inner brackets and so need no escaping. F1 has to be a font name that PdfOfPages
// provides.
std::string TextPdf()
{
    std::vector<std::string> pages;
    for (int p = 0; p < Pages; ++p) {
        std::string content = "BT /F1 10 Tf 12 TL 50 760 Td\n";
        for (int line = 0; line < 60; ++line)
            content += "(Page " + std::to_string(p + 1) + ", line " + std::to_string(line + 1) +
                       ": the quick brown fox jumps over the lazy dog, again and again.) '\n";
        pages.push_back(content + "ET");
    }
    return PdfOfPages(pages);
}

// processEvents outside an event loop leaves deleteLater'd objects (the old
// viewers' items and their textures) alone; the application's loop deletes
// them, so the run does too.
void ServeDeferredDeletes()
{
    // A null receiver means the pending deletions of all objects on this thread. Processing events
    // afterwards handles what those deletions posted in turn.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QuickWindow::ProcessEvents();
}

// Resident memory with the freed heap handed back, so growth is what stays.
double ResidentMegabytes()
{
    // The condition is never true, so this serves events for the full limit and lets pending work
    // settle before the measurement.
    QuickWindow::WaitUntil([] { return false; }, 200);
    ServeDeferredDeletes();
    // Comes after the deletions, so the memory they freed is also given back; otherwise the
    // allocator could keep it and it would still count as resident.
    malloc_trim(0);
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    // The first two fields are the total and the resident size in pages; the first is read only to
    // reach the second. With 4,096-byte pages, 25,600 resident pages give 100 MB.
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Takes a copy, so sorting leaves the caller's samples in order. For an even count it picks the
// upper of the two middle values: of 200 samples, the 101st smallest. No samples give 0, which the
// ratio's check for zero catches.
double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Runs wholly on the thread it registers as the UI thread and pumps events itself while it waits.
// Each iteration times a tab switch in the full view, then, with the library's timing paused, a
// new viewer alone on the same document, so the two medians come from interleaved samples.
void TabSwitch(benchmark::State& state)
{
    Shared::Diagnostics::UIThreadRegistry::Register();
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("scratch"));
    auto settings = std::make_shared<AppData::Settings::AppSettings>(dir.filePath(QStringLiteral("local.json")),
                                                                     dir.filePath(QStringLiteral("roaming.json")));
    auto container = Container::Create();
    // The registrations have to be in place before the window scope is opened and services are
    // resolved from it.
    Services::DocumentViewer::Testing::RegisterViewerWindow(*container, settings);
    auto scope = container->OpenScope(ContainerScope::Window);
    auto display = scope->Resolve<AppData::UI::DocumentHostDisplay>();
    auto kit = std::make_shared<Services::PdfTron::PdfFileService>();
    Services::AuthorSettings author;

    const std::string pdf = TextPdf();
    // All ten documents are opened before the loop, so a switch never includes opening a file.
    // They have the same content but separate files and names.
    std::vector<std::shared_ptr<ViewedHost>> hosts;
    for (int i = 0; i < Tabs; ++i) {
        const QString name = QStringLiteral("tab-%1").arg(i);
        const QString path = dir.filePath(name + QStringLiteral(".pdf"));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(pdf.data(), static_cast<qint64>(pdf.size()));
        // Closing flushes the bytes to disk before the context opens the same path.
        file.close();
        hosts.push_back(std::make_shared<ViewedHost>(
            Bench::OpenContext(path, dir.filePath(QStringLiteral("scratch")), kit, author, name)));
    }

    QuickWindow window(800, 1000);
    auto view = std::make_unique<DocumentView>(window.Engine);
    view->Root()->setParentItem(window.Root());
    view->Root()->setSize(QSizeF(800, 1000));
    // One viewer view model serves the view for the whole run; a switch replaces only the document
    // view model.
    auto bag = scope->Resolve<DocumentViewerViewModel>();
    view->SetViewerViewModel(bag);

    // The viewer alone: the same services over a display of its own.
    auto aloneDisplay = std::make_shared<AppData::UI::DocumentHostDisplay>();
    DocumentViewerServices aloneServices;
// Expands once for each service in the list, copying it from the tab's view model into the field
// of the same name. A service added to the list is therefore copied without a change here.
#define KV_COPY_SERVICE(type, name, param) aloneServices.name = bag->name();
    KV_DOCUMENT_VIEWER_SERVICES(KV_COPY_SERVICE)
#undef KV_COPY_SERVICE
    aloneServices.Display = std::make_shared<Services::DocumentViewer::CanvasDocumentHostDisplay>(aloneDisplay);
    // The display has to be replaced after the copying above and before this move; otherwise the
    // viewer alone would share the tab view's display and its render event.
    auto aloneBag = std::make_shared<DocumentViewerViewModel>(std::move(aloneServices));

    // Each flag listens to its own display, so a render in one viewer cannot end the wait for the
    // other.
    bool rendered = false;
    auto onRender = display->FirstRenderOccurred.Subscribe([&] { rendered = true; });
    bool aloneRendered = false;
    auto onAloneRender = aloneDisplay->FirstRenderOccurred.Subscribe([&] { aloneRendered = true; });

    std::shared_ptr<DocumentViewModel> shown;
    std::vector<double> tabTimes;
    std::vector<double> aloneTimes;
    double handlersAt20 = 0;
    double memoryAt20 = 0;
    int switches = 0;
    for (auto _ : state) {
        // Goes round the tabs in order: switch 9 shows tab-9 and switch 10 shows tab-0 again, so
        // each switch after the first changes the document.
        const auto& host = hosts[static_cast<std::size_t>(switches % Tabs)];

        // Cleared before the host changes, so an earlier render cannot satisfy the wait below.
        rendered = false;
        QElapsedTimer clock;
        clock.start();
        display->SetDocumentHost(host);
        // Services and view model are built anew for each switch, so their construction and
        // initialisation are part of the measured time.
        DocumentViewModelServices s;
        s.Document = std::make_shared<ContextDocViewedDocument>(
            host->Doc(), std::make_shared<Services::AppLaunch::NullServices::DocumentsController>());
        s.AppDelegate = std::make_shared<RecordingDelegate>();
        s.UIThread = std::make_shared<Services::InlineUIThreadService>();
        s.Display = display;
        s.ViewSettings = std::make_shared<FakeViewSettingsStore>();
        s.CanvasModelUI = scope->Resolve<Shared::Canvas::Model::UI::State::ICanvasModelUI>();
        auto next = DocumentViewModel::Create(std::move(s));
        WaitFor(next->Initialize());
        // The view takes the new model before the old one is disposed, so it is not left showing a
        // disposed model. On the first switch there is no old one.
        view->SetViewModel(next);
        if (shown)
            shown->Dispose();
        shown = next;
        // If no render arrives, the wait ends at its limit and the time spent goes in as an
        // ordinary sample.
        QuickWindow::WaitUntil([&] { return rendered; }, 10000);
        tabTimes.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);

        state.PauseTiming();
        // Host and page number are set before the clock starts, and the flag is cleared after
        // them, so only building and rendering the viewer is timed.
        aloneDisplay->SetDocumentHost(host);
        aloneDisplay->SetActivePageNumber(1);
        aloneRendered = false;
        QElapsedTimer aloneClock;
        aloneClock.start();
        auto alone = std::make_unique<DocumentViewer>();
        alone->SetViewModel(aloneBag);
        alone->setSize(QSizeF(800, 1000));
        alone->SetDocument(host->Doc());
        // Attached to the window last, when the item already has its size and document.
        alone->setParentItem(window.Root());
        QuickWindow::WaitUntil([&] { return aloneRendered; }, 10000);
        aloneTimes.push_back(static_cast<double>(aloneClock.nsecsElapsed()) / 1e6);
        // The viewer leaves the scene before it is destroyed, and its deferred deletions are
        // served at once, so its items do not linger into the next switch or the memory sample.
        alone->setParentItem(nullptr);
        alone.reset();
        ServeDeferredDeletes();
        ++switches;
        // The counter has already been raised, so this samples after the 20th switch, when each
        // tab has been shown twice and first-use costs are behind.
        if (switches == 20) {
            // Growth between this count and the one at the end would mean that disposed view
            // models leave handlers on the display.
            handlersAt20 = display->PropertyChanged.SubscriberCount();
            memoryAt20 = ResidentMegabytes();
        }
        state.ResumeTiming();
    }

    const double tab = Median(tabTimes);
    const double viewerAlone = Median(aloneTimes);
    state.counters["tab_first_tile_p50_ms"] = benchmark::Counter(tab);
    state.counters["viewer_alone_p50_ms"] = benchmark::Counter(viewerAlone);
    state.counters["ratio"] = benchmark::Counter(viewerAlone > 0 ? tab / viewerAlone : 0);
    state.counters["display_handlers_at_20"] = benchmark::Counter(handlersAt20);
    // Read while the last view model is still live, as in the sample at 20, so both counts include
    // one model's handlers.
    state.counters["display_handlers_at_end"] = benchmark::Counter(display->PropertyChanged.SubscriberCount());
    state.counters["rss_mb_at_20"] = benchmark::Counter(memoryAt20);
    state.counters["rss_mb_at_end"] = benchmark::Counter(ResidentMegabytes());

    // The view goes before the model it shows, and the scope that supplied their services is
    // disposed after both.
    view.reset();
    if (shown)
        shown->Dispose();
    QuickWindow::ProcessEvents();
    scope->Dispose();
}
// Wall-clock time is used because a switch spends part of its time waiting for a render. The count
// has to stay at 20 or more, or the two counters taken at 20 remain 0.
BENCHMARK(TabSwitch)->Iterations(200)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

} // namespace document_tab_switch_benchmark
