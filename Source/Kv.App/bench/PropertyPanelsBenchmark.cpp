// The annotation editor over a large selection: the maps of 1,000 selected
// rectangles and the records of one colour change (goal: under 5 ms), and
// the line-pattern panel opened with all 23 previews drawn (goal: under
// 50 ms; the software renderer draws the frame).
#include "Kv.App/Views/Parts/ContextMenus/EditAnnotations/PanelTypes.h"
#include "Kv.App/Views/Parts/ContextMenus/DataMapFactory.h"
#include "Kv.App/Views/Parts/ContextMenus/EditAnnotations/PropertyPanelBinding.h"
#include "Kv.App/Views/Parts/ContextMenus/EditAnnotations/StyleListPanels.h"
#include "Kv.App/Views/Parts/ContextMenus/EditAnnotations/StyleListViewModels.h"
#include "Kv.App/Views/Parts/ContextMenus/StyleableInterfaces.h"

#include "KvTesting/Document/MemoryKinds.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <vector>

namespace property_panels_benchmark {

namespace {

using namespace Kestrova;

// Measures two separate costs on the path from selected elements to the panel that edits them. The
// first benchmark stays on its own thread: in-memory rectangles go through DataMapFactory, and
// each map that is strokeable gives one change record. The second needs the GUI thread, so its
// setup, its iterations and its teardown are closures handed to the thread of qApp, with the
// window and the engine kept between them. The closure takes the time itself, so the hand-over
// between threads is not counted.
void BM_MapsAndOneColourChangeOf1000Rectangles(benchmark::State& state)
{
    std::vector<std::shared_ptr<Shared::Document::Elements::IDocumentElement>> selection;
    for (int i = 0; i < 1000; ++i) {
        auto rectangle = std::make_shared<Testing::Document::MemoryRectangle>();
        rectangle->SetId(QStringLiteral("rect-%1").arg(i));
        // The index fills the low bits under a fixed 0xFF top byte, so index 999 gives 0xFF0003E7
        // and no two rectangles share a colour.
        rectangle->SetStrokeColor(Shared::Types::Color::ColorComponents(0xFF000000u | static_cast<std::uint32_t>(i)));
        selection.push_back(std::move(rectangle));
    }
    for (auto _ : state) {
        // A new vector for each pass, so allocating and freeing the records is part of the
        // measured time.
        std::vector<AnnotationEditArgsPtr> records;
        records.reserve(selection.size());
        for (const auto& element : selection) {
            // The map lives for one turn of the loop, so making and freeing it is timed too. A map
            // without a stroke colour fails the cast and adds no record.
            const auto map = DataMapFactory::CreateFor(element);
            if (const auto* strokeable = dynamic_cast<const IStrokeable*>(map.get()))
                records.push_back(strokeable->CreateStrokeColorChangeArgs(0xFF, 0x00, 0x00));
        }
        benchmark::DoNotOptimize(records.data());
    }
}
BENCHMARK(BM_MapsAndOneColourChangeOf1000Rectangles)->Unit(benchmark::kMillisecond);

// Blocks until work has run on the thread qApp lives in, which is why ms can be captured by
// reference. Call it from another thread: a blocking queued call to one's own thread deadlocks.
double OnPanelUIThread(const std::function<double()>& work)
{
    double ms = 0;
    QMetaObject::invokeMethod(qApp, [&] { ms = work(); }, Qt::BlockingQueuedConnection);
    return ms;
}

void BM_LinePatternPanelOpened(benchmark::State& state)
{
    std::unique_ptr<QQuickWindow> window;
    std::unique_ptr<QQmlEngine> engine;
    OnPanelUIThread([&] {
        // The graphics API has to be chosen before the first window is made.
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        Views::Parts::ContextMenus::RegisterPanelTypes();
        engine = std::make_unique<QQmlEngine>();
        window = std::make_unique<QQuickWindow>();
        // Tall enough for every row.
        window->resize(160, 23 * 28 + 16);
        window->show();
        // Lets the events of showing the window run here, so that they do not fall into the first
        // timed pass.
        QCoreApplication::processEvents();
        return 0.0;
    });
    Views::Parts::ContextMenus::LinePatternVM viewModel;
    for (auto _ : state) {
        const double ms = OnPanelUIThread([&] {
            QElapsedTimer timer;
            timer.start();
            // Loading the QML is inside the timed part. The engine outlives the passes and caches
            // compiled types, so the first pass can cost more than later ones.
            QQmlComponent component(engine.get(),
                                    QUrl(QStringLiteral("qrc:/Kestrova/App/Views/Parts/ContextMenus/EditAnnotations/"
                                                        "LinePatternStylePanel.qml")));
            auto* panel = qobject_cast<QQuickItem*>(component.create());
            // A panel that fails to load ends the whole process with the QML error.
            if (!panel)
                qFatal("%s", qPrintable(component.errorString()));
            // This sets the visual parent, not the owner, so the panel is deleted by hand below.
            panel->setParentItem(window->contentItem());
            panel->setSize(window->size());
            auto* logic = qobject_cast<Views::Parts::ContextMenus::LinePatternStylePanel*>(
                panel->property("panel").value<QObject*>());
            Views::Parts::ContextMenus::PropertyPanelBinding binding(viewModel, *logic);
            // Grabbing renders the frame before it returns, so the drawing falls within the timer.
            const QImage frame = window->grabWindow();
            benchmark::DoNotOptimize(frame.constBits());
            // Read before the panel is deleted, so the deletion is not counted.
            const double elapsed = timer.nsecsElapsed() / 1e6;
            delete panel;
            return elapsed;
        });
        // The library expects seconds: 42 ms is passed as 0.042.
        state.SetIterationTime(ms / 1000);
    }
    OnPanelUIThread([&] {
        // The window and the engine are destroyed on the thread that made them.
        window.reset();
        engine.reset();
        return 0.0;
    });
}
BENCHMARK(BM_LinePatternPanelOpened)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

} // namespace property_panels_benchmark
