// The developer pages' heavy steps: the current-document page's annotation
// pass over 1,000 pages and 20,000 annotations (goals: every UI-thread frame
// meanwhile under 16 ms, each page's read under 5 ms), the icon gallery's
// filter over 5,000 keys (goal: under 10 ms of UI-thread work) and the
// visual-tree dump of a window showing a 200-page document view (goal:
// under 200 ms). The UI runs on the main thread.
#include "Kv.App/Services/UIThreadService.h"
#include "Kv.App/Views/Diagnostics/Document/DocumentDiagnosticsViewModel.h"
#include "Kv.App/Views/Diagnostics/ImageIcons/ImageIconDiagnosticViewModel.h"
#include "Kv.App/Views/Diagnostics/Xaml/VisualTreeDumper.h"

#include "Kv.DataModel/AppData/UI/Display/DocumentHostDisplay.h"
#include "Kv.DataModel.Win10/Services/Clipboard/ClipboardFacade.h"
#include "Kv.DataModel.Win10/Services/Clipboard/ClipboardService.h"

#include "Kv.Shared.Diagnostics/UIThreadRegistry.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Document/AnnotationQuery.h"
#include "Kv.Shared.Types/Async/TimeSource.h"
#include "Kv.Shared.Types/Async/VirtualTimeSource.h"

#include "KvTesting/Document/MemoryDocument.h"
#include "KvTesting/Document/MemoryKinds.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace diagnostics_pages_benchmark {

namespace {

using namespace Kestrova;
using Views::Diagnostics::DocumentDiagnosticsViewModel;
using Views::Diagnostics::ImageIcons::ImageIconDiagnosticViewModel;

// Reads nanoseconds so that fractions of a millisecond survive; whole milliseconds would round
// short steps to nothing.
double Ms(const QElapsedTimer& timer)
{
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// The services the view models need. Inside this namespace the name hides Kestrova::Services,
// which is why the members spell theirs out in full.
struct Services
{
    // The body runs after the members are built, so the calling thread is registered once the
    // services exist and before a view model uses them. The rig must therefore be made on the UI
    // thread.
    Services() { Shared::Diagnostics::UIThreadRegistry::Register(); }
    // The clipboard service is built from this folder's path and from the event below, so both are
    // declared ahead of it.
    QTemporaryDir folder;
    Shared::Types::Framework::Event<> activated;
    std::shared_ptr<Kestrova::Services::IUIThreadService> ui =
        std::make_shared<Kestrova::Services::UIThreadService>(QCoreApplication::instance());
    std::shared_ptr<Kestrova::Services::ClipboardService> clipboard = std::make_shared<Kestrova::Services::ClipboardService>(
        folder.filePath(QStringLiteral("clipboard")), activated, nullptr,
        std::make_shared<Kestrova::Services::ClipboardFacade>());
};

// Builds 1,000 pages of equal size with 20 ellipses on each, the 20,000 annotations the pass has
// to count.
std::shared_ptr<Testing::Document::MemoryDocument> LargeDocument()
{
    QList<Shared::Types::Geometry::Rectangle2D> bounds;
    for (int i = 0; i < 1000; ++i)
        bounds.append(Shared::Types::Geometry::Rectangle2D(0, 0, 612, 792));
    auto document = Testing::Document::MemoryDocument::Create(bounds);
    // Pages are numbered from 1 here, unlike the ellipses on them.
    for (std::uint32_t page = 1; page <= 1000; ++page) {
        for (int i = 0; i < 20; ++i) {
            auto shape = std::make_shared<Testing::Document::MemoryEllipse>();
            // The ellipses step down the page diagonally without touching. The last, at 390 by 580
            // and 15 by 25 in size, still lies within 612 by 792.
            shape->SetBounds(Shared::Types::Geometry::Rectangle2D(10 + i * 20, 10 + i * 30, 15, 25));
            document->Seed(page, shape);
        }
    }
    return document;
}

// Plays the event loop by hand while the annotation pass runs, so that the longest stretch the UI
// thread is held can be measured from outside.
void BM_AnnotationPassFrames(benchmark::State& state)
{
    Services services;
    const auto document = LargeDocument();
    auto display = std::make_shared<AppData::UI::DocumentHostDisplay>();
    double worstFrame = 0;
    for (auto _ : state) {
        // A new model for each pass starts again with no total; the document is shared and built
        // once.
        auto model = std::make_shared<DocumentDiagnosticsViewModel>(
            services.clipboard, services.ui, display, [document](const auto&) { return document; });
        QElapsedTimer total;
        total.start();
        model->Start();
        // The UI thread's frames while the pass runs and publishes.
        QElapsedTimer frame;
        frame.start();
        // A total of -1 means that the pass has not published its count yet, so the loop turns
        // until it does.
        while (model->TotalAnnotations() == -1) {
            // The 4 ms limit stops further events from being taken up but cannot cut one short. A
            // handler that runs for 20 ms shows up as a frame of at least 20 ms.
            QCoreApplication::processEvents(QEventLoop::AllEvents, 4);
            worstFrame = std::max(worstFrame, Ms(frame));
            frame.restart();
        }
        state.SetIterationTime(Ms(total) / 1000);
        if (model->TotalAnnotations() != 20000)
            state.SkipWithError("the pass lost annotations");
    }
    state.counters["worst_frame_ms"] = worstFrame;
}

// Measures the read alone, page by page on the calling thread, with no view model or event loop
// around it.
void BM_AnnotationPassPageRead(benchmark::State& state)
{
    const auto document = LargeDocument();
    const auto pages = document->GetPages();
    double worst = 0;
    for (auto _ : state) {
        QElapsedTimer all;
        all.start();
        for (const auto& page : pages) {
            QElapsedTimer read;
            read.start();
            // The default query sets no conditions of its own, and keeping the result stops the
            // read from being optimised away.
            benchmark::DoNotOptimize(page->SearchAnnotations(Shared::Document::AnnotationQuery()));
            worst = std::max(worst, Ms(read));
        }
        // The reported time is for all 1,000 pages; the counter holds the slowest single page over
        // all passes.
        state.SetIterationTime(Ms(all) / 1000);
    }
    state.counters["worst_page_read_ms"] = worst;
}

void BM_FilterFiveThousandKeys(benchmark::State& state)
{
    Services services;
    // Virtual time moves only when it is advanced, so delays in the filter pass cost no real
    // waiting. It is made current before the model is created, and the earlier source is put back
    // at the end because the setting is shared.
    const auto time = std::make_shared<Shared::Types::Async::VirtualTimeSource>();
    const auto previous = Shared::Types::Async::TimeSource::SetCurrent(time);
    QList<ImageIconDiagnosticViewModel::ItemPtr> symbols;
    // Sizes run from 12 to 31, so key 7 is "Theme.Symbol.Icon7.19x19.Dark". The sizes 20 to 29
    // contain "x2", which makes 2,500 of the 5,000 keys.
    for (int i = 0; i < 5000; ++i)
        symbols.append(std::make_shared<Views::Diagnostics::ImageIcons::ImageIconViewItem>(
            QStringLiteral("Theme.Symbol.Icon%1.%2x%2.Dark").arg(i).arg(12 + i % 20), QUrl()));
    auto model = std::make_shared<ImageIconDiagnosticViewModel>(services.clipboard, services.ui, symbols, QString());
    model->SetSelectedImageSource(Views::Diagnostics::ImageIcons::ImageSource::ResourceDictionary);
    int round = 0;
    for (auto _ : state) {
        // Every other round narrows the list, then widens it again.
        const QString filter = round++ % 2 ? QString() : QStringLiteral("x2");
        QElapsedTimer timer;
        timer.start();
        // Only the setter is timed, the part that holds up typing on the UI thread.
        model->SetFilter(filter);
        state.SetIterationTime(Ms(timer) / 1000);
        // The sample is already taken; pausing keeps the rest of the pass out of the library's own
        // clocks too.
        state.PauseTiming();
        // Lets the pass finish before the next round so that two never overlap. Each turn moves
        // time on by 100 ms and then handles what that released, for at most 40 virtual seconds.
        for (int i = 0; i < 400 && !model->LastPass().IsCompleted(); ++i) {
            time->Advance(std::chrono::milliseconds(100));
            QCoreApplication::processEvents();
        }
        state.ResumeTiming();
    }
    Shared::Types::Async::TimeSource::SetCurrent(previous);
}

// A stand-in for a document view: 200 pages of tiles in a scrolled view.
constexpr auto DocumentWindow = R"(
import QtQuick
import QtQuick.Controls
Item {
    width: 1200; height: 900
    Rectangle { objectName: "TitleBar"; width: parent.width; height: 40; color: "#202020"
        Row { Repeater { model: 12; Button { text: "Tool " + index } } } }
    ScrollView {
        objectName: "DocumentView"
        y: 40; width: parent.width; height: parent.height - 40
        Column {
            Repeater {
                model: 200
                Rectangle {
                    objectName: "Page" + (index + 1)
                    width: 612; height: 792; color: "white"
                    Grid { columns: 2; Repeater { model: 4; Rectangle { width: 306; height: 396; color: "#f8f8f8"
                        Text { text: "tile " + index } } } }
                }
            }
        }
    }
})";

// Dumps the item tree of a window that is loaded and shown once, outside the timing.
void BM_DumpWindowWithDocument(benchmark::State& state)
{
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QQuickWindow window;
    window.resize(1200, 900);
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(DocumentWindow, QUrl(QStringLiteral("qrc:/bench.qml")));
    // Declared after the window and the engine, so the tree is destroyed before either of them. A
    // failed load gives null.
    std::unique_ptr<QQuickItem> root(qobject_cast<QQuickItem*>(component.create()));
    if (!root) {
        state.SkipWithError("the window did not load");
        return;
    }
    // Places the item in the window without passing on ownership, which stays with root.
    root->setParentItem(window.contentItem());
    window.show();
    // Handles the events that showing the window raised before the first dump is timed.
    QCoreApplication::processEvents();
    qsizetype size = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        // Only the length is kept; it tells how much text the time paid for, and a sudden drop
        // would show that part of the tree was not reached.
        size = Views::Diagnostics::Xaml::VisualTreeDumper::Dump(window.contentItem()).size();
        state.SetIterationTime(Ms(timer) / 1000);
    }
    state.counters["characters"] = static_cast<double>(size);
}

} // namespace

// All four report their own time through SetIterationTime, in seconds, which the library uses only
// with manual time switched on.
BENCHMARK(BM_AnnotationPassFrames)->Iterations(5)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_AnnotationPassPageRead)->Iterations(5)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_FilterFiveThousandKeys)->Iterations(20)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_DumpWindowWithDocument)->Iterations(10)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace diagnostics_pages_benchmark
