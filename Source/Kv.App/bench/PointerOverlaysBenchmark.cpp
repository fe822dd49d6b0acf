// One pointer move over a document area with all three overlays on (the
// tool icon, the debugging read-out with its formatting service, the note
// tooltip shown): the UI-thread time of the move (goal: under 0.2 ms), and
// how many times a part of an overlay changed its laid-out geometry (goal:
// never: the overlays move through their transforms).
#include "Kv.App/Controls/DocumentViewer/Views/NoteAnnotationToolTipView.h"
#include "Kv.App/Controls/DocumentViewer/Views/NoteAnnotationToolTipViewModel.h"
#include "Kv.App/Controls/DocumentViewer/Views/VisualDebuggingToolView.h"
#include "Kv.App/Controls/DocumentViewer/Views/VisualDebuggingToolViewModel.h"
#include "Kv.App/Controls/DocumentViewer/Views/VisualToolIconView.h"
#include "Kv.App/Controls/DocumentViewer/Views/VisualToolIconViewModel.h"
#include "Kv.App/Controls/Toolbar/ToolIcon.h"
#include "Kv.App/Services/UIThreadService.h"
#include "Kv.App/Services/WindowManagement/IApplicationWindowFacade.h"
#include "Kv.DataModel/Services/Tools/VisualToolIconService.h"

#include "Kv.Shared.Canvas/Services/VisualDebugging/VisualDebuggingToolService.h"

#include "KvTesting/Document/MemoryKinds.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include <benchmark/benchmark.h>

#include <memory>

namespace pointer_overlays_benchmark {

namespace {

using namespace Kestrova::Controls::DocViewer::Layers;

// Gives the view models the window's content item, which it points to but does not own.
// Full-screen mode is refused and its observable stays false.
class BenchWindowFacade final : public Kestrova::Services::WindowManagement::IApplicationWindowFacade
{
public:
    explicit BenchWindowFacade(QQuickItem* content) : _content(content) {}
    QQuickItem* Content() const override { return _content; }
    void SetContent(QQuickItem* content) override { _content = content; }
    Kestrova::Shared::Types::Async::SharedTask<void> Close() override { co_return; }
    void RegisterCloseWindowHandler(CloseWindowHandler) override {}
    const Kestrova::Shared::Foundation::Observable<bool>& IsFullScreenMode() const override { return _fullScreen; }
    Kestrova::Shared::Types::Async::SharedTask<bool> TryEnterFullScreenMode(int) override { co_return false; }
    void ExitFullScreenMode() override {}

private:
    QQuickItem* _content;
    Kestrova::Shared::Foundation::Observable<bool> _fullScreen{false};
};

// The icon is enabled and shown.
class ShownToolIconService final : public Kestrova::Services::IVisualToolIconService
{
public:
    // The two events are raised only when this is called, so a listener has to be subscribed by
    // then to learn that the icon is on.
    void SynchroniseToolIcon() override
    {
        EnableToolIconChanged.Raise(*this, true);
        VisibilityChanged.Raise(*this, true);
    }
};

// Runs the work on the application object's thread and hands back its result. The caller is
// blocked until the work is done, which is why it may capture locals by reference. Calling this
// from the UI thread itself would deadlock, so the benchmarks have to run on another thread.
double OnUIThread(const std::function<double()>& work)
{
    double ms = 0;
    QMetaObject::invokeMethod(qApp, [&] { ms = work(); }, Qt::BlockingQueuedConnection);
    return ms;
}

// The order of the members is the reverse of their destruction: the layers go before the context
// and the window they were made with. The watches hold this object's address, so it lives on the
// heap and is not moved.
struct Overlays
{
    std::unique_ptr<QQuickWindow> window;
    std::unique_ptr<QObject> context;
    std::vector<std::unique_ptr<QQuickItem>> layers;
    std::shared_ptr<NoteAnnotationToolTipViewModel> toolTip;
    int geometryChanges = 0;
    std::vector<QMetaObject::Connection> watches;

    // Each signal counts by itself, so a resize that changes both width and height adds 2. Moving
    // an item through a transform leaves these four properties alone and adds nothing.
    void Watch(QQuickItem* item)
    {
        for (auto signal : {&QQuickItem::xChanged, &QQuickItem::yChanged, &QQuickItem::widthChanged,
                            &QQuickItem::heightChanged})
            watches.push_back(QObject::connect(item, signal, [this] { ++geometryChanges; }));
    }
};

std::unique_ptr<Overlays> MakeOverlays()
{
    // A static initialiser runs once per process, however often the benchmark function is started.
    // The graphics API has to be chosen before the first window sets up its scene graph.
    static const bool software = [] {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        return true;
    }();
    static_cast<void>(software);
    auto o = std::make_unique<Overlays>();
    o->window = std::make_unique<QQuickWindow>();
    o->window->resize(800, 600);
    o->window->show();
    // Created on the UI thread and so belongs to it. The service receives only a raw pointer,
    // which is why Overlays keeps the object alive.
    o->context = std::make_unique<QObject>();
    auto uiThread = std::make_shared<Kestrova::Services::UIThreadService>(o->context.get());
    auto facade = std::make_shared<BenchWindowFacade>(o->window->contentItem());

    // Each layer is a child of the content item and has the size of the window, so together they
    // cover every point the pointer visits.
    auto* icon = new VisualToolIconView(o->window->contentItem());
    icon->setSize({800, 600});
    icon->SetViewModel(std::make_shared<VisualToolIconViewModel>(uiThread, facade,
                                                                 std::make_shared<ShownToolIconService>()));
    auto* debugging = new VisualDebuggingToolView(o->window->contentItem());
    debugging->setSize({800, 600});
    debugging->ApplyTemplate();
    debugging->SetViewModel(std::make_shared<VisualDebuggingToolViewModel>(
        std::make_shared<Kestrova::Shared::Canvas::Services::VisualDebugging::VisualDebuggingToolService>(), facade,
        uiThread));
    auto* toolTip = new NoteAnnotationToolTipView(o->window->contentItem());
    toolTip->setSize({800, 600});
    toolTip->ApplyTemplate();
    o->toolTip = std::make_shared<NoteAnnotationToolTipViewModel>(facade, uiThread);
    toolTip->SetViewModel(o->toolTip);
    auto note = std::make_shared<Kestrova::Testing::Document::MemoryNote>();
    note->SetAuthor(QStringLiteral("Ada Brook"));
    note->SetContents(QStringLiteral("Check the totals"));
    // Shown before the warm-up move, so that its first layout is also over before the watching
    // starts.
    o->toolTip->ShowNoteAnnotationTooltip(note);
    // Several rounds, because handling one event may post another.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    // The first move fills the read-out's empty texts; from then on the
    // padded coordinates keep its size.
    const QPointF first(90, 70);
    QMouseEvent warm(QEvent::MouseMove, first, first, o->window->mapToGlobal(first), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(o->window.get(), &warm);
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    // A frame: the polish that lays out the filled texts runs here.
    static_cast<void>(o->window->grabWindow());
    // Ownership passes to Overlays here, and watching starts only now, so the geometry set during
    // the warm-up is not counted.
    for (QQuickItem* layer : {static_cast<QQuickItem*>(icon), static_cast<QQuickItem*>(debugging),
                              static_cast<QQuickItem*>(toolTip)}) {
        o->layers.emplace_back(layer);
        o->Watch(layer);
    }
    o->Watch(icon->IconTracker());
    // The box and the tooltip's tracker are watched only if they exist; a null one would leave its
    // part out of the count.
    if (debugging->TrackerBox())
        o->Watch(debugging->TrackerBox());
    if (toolTip->ToolTipTracker())
        o->Watch(toolTip->ToolTipTracker());
    return o;
}

void BM_PointerMoveWithThreeOverlays(benchmark::State& state)
{
    std::unique_ptr<Overlays> overlays;
    // The window and its items must be created on the UI thread. The returned 0.0 only satisfies
    // the signature of the work.
    OnUIThread([&] {
        overlays = MakeOverlays();
        return 0.0;
    });
    int step = 0;
    for (auto _ : state) {
        const double ms = OnUIThread([&] {
            ++step;
            // x runs from 100 to 499 and y from 80 to 379, inside the 800 by 600 window. Step 1 is
            // at 101, 81, and step 400 is at 100, 180. Two moves in a row never share a position,
            // so each has something to update; the path repeats after 1,200 steps.
            const QPointF at(100 + (step % 400), 80 + (step % 300));
            QMouseEvent move(QEvent::MouseMove, at, at, overlays->window->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                             Qt::NoModifier);
            // Started on the UI thread after the event is built, so neither that nor the hop
            // between the threads is measured.
            QElapsedTimer timer;
            timer.start();
            QCoreApplication::sendEvent(overlays->window.get(), &move);
            // Delivers what the move has posted while the timer still runs; otherwise queued
            // overlay work would go unmeasured.
            QCoreApplication::sendPostedEvents();
            return timer.nsecsElapsed() / 1e6;
        });
        // The library expects seconds: 0.15 ms is passed as 0.00015.
        state.SetIterationTime(ms / 1000);
    }
    // The total over all passes of this run, not a figure per move.
    state.counters["geometry changes"] = overlays->geometryChanges;
    // The window and its items must also be destroyed on the UI thread, so they are released there
    // and not when the local pointer goes out of scope.
    OnUIThread([&] {
        overlays.reset();
        return 0.0;
    });
}
// Manual time makes the library use the values from SetIterationTime in place of its own clock,
// which would include the blocking call.
BENCHMARK(BM_PointerMoveWithThreeOverlays)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

} // namespace pointer_overlays_benchmark
