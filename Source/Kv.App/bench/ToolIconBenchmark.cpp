// Tool icons as the tool strip shows them: 60 icons made and drawn in one
// frame of a window with the path cache warm (goal: under 30 ms), and one
// icon's fill changed and that icon drawn again (goal: under 0.3 ms).
#include "Kv.App/Controls/Toolbar/ToolIcon.h"
#include "Kv.App/Controls/Toolbar/ToolIconPresentation.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include <benchmark/benchmark.h>

#include <memory>

namespace tool_icon_benchmark {

namespace {

using Kestrova::Controls::Toolbar::ToolIcon;
using Kestrova::Controls::Toolbar::ToolIconPresentation;
using Kestrova::Shared::Canvas::Tools::Model::KvPdfToolType;

// Runs on the UI thread (the main thread serves its queue) and answers the
// milliseconds the work took.
double OnUIThread(const std::function<double()>& work)
{
    // Written by the main thread through the reference. The blocking call returns after the work
    // has finished, so the value is complete when it is read.
    double ms = 0;
    QMetaObject::invokeMethod(qApp, [&] { ms = work(); }, Qt::BlockingQueuedConnection);
    return ms;
}

std::unique_ptr<QQuickWindow> MakeWindow(int width, int height)
{
    // Runs once per process, ahead of the first window made here, because Qt fixes the renderer
    // with the first window.
    static const bool software = [] {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        return true;
    }();
    static_cast<void>(software);
    auto window = std::make_unique<QQuickWindow>();
    window->resize(width, height);
    window->show();
    // Handles the events that showing the window causes, so they don't fall into the first
    // measurement.
    QCoreApplication::processEvents();
    return window;
}

// Times a whole batch: creating the icons, setting them up and drawing them together in one frame.
void BM_SixtyToolIconsMadeAndDrawn(benchmark::State& state)
{
    std::unique_ptr<QQuickWindow> window;
    QList<KvPdfToolType> types;
    OnUIThread([&] {
        window = MakeWindow(600, 300);
        types = ToolIconPresentation::ToolTable().keys();
        // Asks every builder in the catalogue for its polygons and drops the results. This is done
        // before the loop so that the first iteration doesn't pay for building the paths.
        for (const auto& entry : ToolIconPresentation::Catalogue())
            for (const auto& builder : entry.Presentation.Builders())
                static_cast<void>(builder.Polygons());  // the cache warm
        return 0.0;
    });
    for (auto _ : state) {
        const double ms = OnUIThread([&] {
            QElapsedTimer timer;
            timer.start();
            QList<ToolIcon*> icons;
            for (int i = 0; i < 60; ++i) {
                auto* icon = new ToolIcon(window->contentItem());
                // Lays the icons out in 15 columns and 4 rows, 40 apart: icon 37 goes to column 7,
                // row 2, at (280, 80). The grid takes 600 by 160, so all 60 fit in the window and
                // get drawn.
                icon->setPosition(QPointF((i % 15) * 40, (i / 15) * 40));
                icon->setSize({36, 36});
                icon->SetStroke(Qt::red);
                // Odd icons are filled yellow and even ones transparent, so the frame has both
                // kinds.
                icon->SetFill(i % 2 ? QColor(Qt::yellow) : QColor(Qt::transparent));
                // The index wraps, so a table with fewer than 60 tools repeats from its start.
                icon->SetTool(types[i % types.size()]);
                icon->ApplyTemplate();
                icons.append(icon);
            }
            const QImage frame = window->grabWindow();
            benchmark::DoNotOptimize(frame.constBits());
            // Read before the icons are deleted, so removal isn't timed. They must go, or the next
            // frame would draw 120.
            const double elapsed = timer.nsecsElapsed() / 1e6;
            qDeleteAll(icons);
            return elapsed;
        });
        state.SetIterationTime(ms / 1000);
    }
    // The window is released on the UI thread, where it was created.
    OnUIThread([&] { window.reset(); return 0.0; });
}
BENCHMARK(BM_SixtyToolIconsMadeAndDrawn)->UseManualTime()->Unit(benchmark::kMillisecond);

// Keeps one icon alive for the whole run, so an iteration contains no creation, just the new fill
// and the redraw.
void BM_OneToolIconsFillChanged(benchmark::State& state)
{
    std::unique_ptr<QQuickWindow> window;
    ToolIcon* icon = nullptr;
    OnUIThread([&] {
        window = MakeWindow(40, 40);
        icon = new ToolIcon(window->contentItem());
        icon->setSize({36, 36});
        icon->SetStroke(Qt::red);
        icon->SetTool(KvPdfToolType::ShapeRectangle);
        icon->ApplyTemplate();
        // Draws the icon once in advance, so the first iteration measures a redraw and not a first
        // paint.
        static_cast<void>(window->grabWindow());
        return 0.0;
    });
    int round = 0;
    for (auto _ : state) {
        const double ms = OnUIThread([&] {
            QElapsedTimer timer;
            timer.start();
            // Yellow on odd rounds, blue on even ones: 1 is yellow, 2 blue, 3 yellow. The colour
            // differs from the previous one each time, so there is a change to draw.
            icon->SetFill(++round % 2 ? QColor(Qt::yellow) : QColor(Qt::blue));
            const QImage frame = window->grabWindow();
            benchmark::DoNotOptimize(frame.constBits());
            return timer.nsecsElapsed() / 1e6;
        });
        state.SetIterationTime(ms / 1000);
    }
    OnUIThread([&] { window.reset(); return 0.0; });
}
// Reported in microseconds because the goal lies below one millisecond: 0.3 ms reads as 300.
BENCHMARK(BM_OneToolIconsFillChanged)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

} // namespace tool_icon_benchmark
