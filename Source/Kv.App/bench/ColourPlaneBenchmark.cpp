// The colour pickers' saturation/value plane: the plane filled at 256,
// 512 and 1024 pixels a side (goal: 1024 by 1024 under 8 ms), and one step
// of a hue drag on a shown picker, the hue set and its plane filled again
// (goal: under 4 ms of UI-thread work per step, so a 60 Hz drag keeps up).
#include "Kv.App/_Kestrova.UI-CleanMe/Container/Tool/ToolSection/ColorPickerPopup.h"
#include "Kv.App/_Kestrova.UI-CleanMe/Container/Tool/ToolSection/SaturationValueControl.h"
#include "Kv.App/_Kestrova.UI-CleanMe/Container/Tool/ToolSection/SaturationValuePicker.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include <benchmark/benchmark.h>

#include <memory>

namespace colour_plane_benchmark {

namespace {

using Kestrova::ColorPickerPopup;
using Kestrova::Controls::SaturationValueControl;
using Kestrova::Controls::SaturationValuePicker;

// Since the caller blocks until the work is done, work may set the benchmark's local variables and
// the next line can read them. It must not be called from the application's own thread, where the
// wait would never end.
double OnPlaneUIThread(const std::function<double()>& work)
{
    double ms = 0;
    QMetaObject::invokeMethod(qApp, [&] { ms = work(); }, Qt::BlockingQueuedConnection);
    return ms;
}

void BM_PlaneFilled(benchmark::State& state)
{
    const int side = static_cast<int>(state.range(0));
    double hue = 0;
    for (auto _ : state) {
        // Each pass fills another hue: 1, 2 and so on to 359, then 0, so no two passes in a row
        // ask for the same plane.
        hue = hue >= 359 ? 0 : hue + 1;
        QImage plane = SaturationValueControl::RenderPlane(hue, side, side);
        benchmark::DoNotOptimize(plane.constBits());
    }
    // Items are pixels, 65,536 a pass at 256 a side, which lets the three sizes be compared by
    // rate.
    state.SetItemsProcessed(state.iterations() * side * side);
}
BENCHMARK(BM_PlaneFilled)->Arg(256)->Arg(512)->Arg(1024)->Unit(benchmark::kMillisecond);

void BM_HueDragStep(benchmark::State& state)
{
    std::unique_ptr<QQuickWindow> window;
    ColorPickerPopup* picker = nullptr;
    SaturationValueControl* plane = nullptr;
    OnPlaneUIThread([&] {
        // The library may call this function several times while it settles the iteration count;
        // the static makes the choice of renderer happen once, before the first window here.
        static const bool software = [] {
            QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
            return true;
        }();
        static_cast<void>(software);
        window = std::make_unique<QQuickWindow>();
        window->resize(400, 500);
        window->show();
        picker = new ColorPickerPopup(window->contentItem());
        picker->setSize({picker->implicitWidth(), picker->implicitHeight()});
        // The template is applied before its parts are looked up by name.
        picker->ApplyTemplate();
        QCoreApplication::processEvents();
        auto* spectrum = picker->GetTemplateChild<SaturationValuePicker>(QStringLiteral("SaturationValuePicker"));
        plane = spectrum ? spectrum->Plane() : nullptr;
        return 0.0;
    });
    // Without the plane there is nothing to time, so the benchmark reports an error before its
    // loop starts.
    if (!plane) {
        state.SkipWithError("the picker has no plane");
        return;
    }
    double hue = 0;
    for (auto _ : state) {
        const double ms = OnPlaneUIThread([&] {
            QElapsedTimer timer;
            timer.start();
            hue = hue >= 359 ? 0 : hue + 1;
            picker->SetH(hue);
            // Reading the plane inside the timed part counts the fill even where it is put off
            // until the picture is asked for.
            QImage image = plane->Plane();   // what the repaint draws
            benchmark::DoNotOptimize(image.constBits());
            return timer.nsecsElapsed() / 1e6;
        });
        state.SetIterationTime(ms / 1000);
    }
    // The picker was made under the window's content item, so it is deleted before the window
    // goes.
    OnPlaneUIThread([&] {
        delete picker;
        window.reset();
        return 0.0;
    });
}
BENCHMARK(BM_HueDragStep)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

} // namespace colour_plane_benchmark
