/*
 * Measures what one pointer move costs while a selection is dragged across a crowded page.
 * DragStep builds a real viewer over an in-memory document, attaches a selection service to it,
 * then feeds translation events straight to the selection's visual. Setup has a fixed order:
 * annotations are seeded before the viewer gets the document, and the selection is filled only
 * once the service exists. Events are pumped after each of these stages, outside the timed loop.
 * The withFrame flag decides whether pending window events are also processed inside the timing.
 */
#include "Services/Selection/SelectionServiceFakes.h"

#include "Kv.Shared.Canvas/KestrovaCanvas/Controls/SelectionVisual.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewer.h"
#include "Kv.Shared.Canvas/Services/Snapping/SnappingService.h"
#include "Kv.Shared.Diagnostics/UIThreadRegistry.h"

#include "KestrovaCanvas/Controls/SelectionFakes.h"
#include "Services/Snapping/FakeCanvasState.h"
#include "KvTesting/Document/MemoryKinds.h"
#include "KvTesting/QuickWindow.h"

#include <QDeadlineTimer>
#include <QGuiApplication>

#include <benchmark/benchmark.h>

// One move step of a selection of 1, 50 and 500 rectangles on a page that
// also holds 500 others to snap to: the visual's snap query over every
// selected corner, its preview, the service's feedback on the two selection
// layers (goal: under 8 ms at 500); then the same with the window's next
// frame, as CPU time (the offscreen platform paces its frames).
namespace {

using namespace Kestrova::Shared::Canvas;
using namespace Kestrova::Shared::Canvas::Services::Selection::Testing;
using KestrovaCanvas::DocumentViewer;
using KestrovaCanvas::Controls::SelectionVisual;
using Kestrova::Shared::Document::Annotations::AnnotationType;
using Kestrova::Shared::Types::Geometry::Point2D;
using Kestrova::Shared::Types::Geometry::Rectangle2D;

// Keeps processing events until the deadline, even when the queue is empty, so a call lasts at
// least ms milliseconds. The 5 caps a single processEvents call, so a busy queue cannot hold the
// loop far beyond the deadline.
void Pump(int ms)
{
    QDeadlineTimer wait(ms);
    while (!wait.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

void DragStep(benchmark::State& state, bool withFrame)
{
    const int selected = static_cast<int>(state.range(0));
    Kestrova::Testing::QuickWindow window(800, 1000);
    KestrovaCanvas::Testing::ViewerServices services;
    auto memory = MemoryDocument::Create({Rectangle2D(0, 0, 612, 792)});
    QList<std::shared_ptr<Kestrova::Shared::Document::Elements::IDocumentElement>> selection;
    // The first selected annotations form the selection and the remaining 500 are the others. Odd
    // indexes become rectangles, even ones ellipses.
    for (int i = 0; i < selected + 500; ++i) {
        auto a = Kestrova::Testing::Document::CreateMemoryAnnotation(i % 2 ? AnnotationType::Rectangle
                                                                             : AnnotationType::Ellipse);
        // A grid of 25 columns and 30 rows: index 26 lands at (42, 44). From index 750 the rows
        // start again, so with 500 selected the last 250 annotations lie exactly on earlier ones.
        // The furthest corner is (563, 731), still inside the 612 x 792 page.
        const double x = 20 + (i % 25) * 22;
        const double y = 20 + (i / 25 % 30) * 24;
        a->SetBounds(Rectangle2D(x, y, x + 15, y + 15));
        memory->Seed(1, a);
        if (i < selected)
            selection.append(a);
    }
    auto doc = std::make_shared<MemoryContextDoc>(memory);
    auto viewer = std::make_unique<DocumentViewer>();
    viewer->SetViewModel(services.ViewModel());
    viewer->setSize(QSizeF(800, 1000));
    viewer->SetDocument(doc);
    viewer->setParentItem(window.Root());
    Pump(400);

    auto model = std::make_shared<Testing::SelectionModelUI>();
    auto snapping = std::make_shared<Services::Snapping::SnappingService>(
        std::make_shared<Testing::FakeCanvasModelUI>(), std::make_shared<Testing::FakeCanvasSettings>());
    // The service receives the viewer as a raw pointer, so the viewer has to outlive it. Keep the
    // viewer declared first, because locals are destroyed in reverse order.
    auto service = std::make_shared<TestService>(
        model, std::make_shared<Settings>(), viewer->ViewModel()->VisualLayerManagerFactoryService(),
        services.Dispatcher, [model] { return new SelectionVisual(model); }, snapping, services.TextContainer,
        std::make_shared<NoLabels>(), viewer.get());
    model->SelectedAnnotations().AddRangeIfUnique(selection);
    Pump(400);
    auto* visual = service->GetSelectionVisual();
    if (!visual) {
        state.SkipWithError("no selection visual");
        return;
    }
    const Point2D start(20, 20);
    visual->OnTranslationStarted(Gestures::DragGestureArgs(start, start, start, {}));
    double step = 0;
    for (auto _ : state) {
        step += 1;
        // Each event carries the same start and a new current point, so offsets do not add up.
        // They wrap below 40 and 30: step 41 gives an offset of (1, 20.5). Consecutive steps
        // always differ in position.
        const Point2D current(start.X() + std::fmod(step, 40.0), start.Y() + std::fmod(step * 0.5, 30.0));
        visual->OnTranslationDelta(Gestures::DragGestureArgs(start, start, current, {}));
        if (withFrame)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    // Closes the gesture opened before the loop, then disposes the service while the viewer is
    // still alive.
    visual->OnTranslationCancelled();
    service->Dispose();
    state.counters["selected"] = selected;
}

// The step's own work on the UI thread.
BENCHMARK_CAPTURE(DragStep, Step, false)->Arg(1)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(200);
// With the window's next frame, which the offscreen platform paces itself.
BENCHMARK_CAPTURE(DragStep, WithFrame, true)->Arg(1)->Arg(500)->Unit(benchmark::kMillisecond)->Iterations(100);

} // namespace

int main(int argc, char** argv)
{
    // The platform plugin is chosen while QGuiApplication is constructed, so the variable must be
    // set before that. It replaces whatever value the environment had.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    Kestrova::Shared::Diagnostics::UIThreadRegistry::Register();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
