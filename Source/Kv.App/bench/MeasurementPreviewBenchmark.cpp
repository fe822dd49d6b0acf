// One drag update of a measured line and of a measured rectangle, as a
// 120 Hz drag sends them: the preview label found again in the overlay, its
// texts in the page's measure and its place refreshed, and the frame drawn;
// beside the shape guides' alignment lines of the same drag (the peer).
// Goal: under 1 ms of the UI thread an update.
#include "Kv.App/Controls/DocumentViewer/Tools/OnVisualLayerSystem/ShapeGuidesView.h"
#include "Kv.App/Views/Measurement/MeasurementPreviewHelper.h"

#include "Kv.Shared.Document/Data/DataMeasure.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMetaObject>
#include <QQuickItem>
#include <QQuickWindow>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

namespace measurement_preview_benchmark {

namespace {

using namespace Kestrova;
using Shared::Types::Geometry::Line2D;
using Shared::Types::Geometry::Point2D;
using Views::Measurement::MeasurementPreviewHelper;
using Views::Measurement::PageRotation;
using Controls::PreviewTool;

// Runs work on the UI thread (the main thread serves it) and gives its
// milliseconds.
double OnUI(const std::function<double()>& work)
{
    double ms = 0;
    QMetaObject::invokeMethod(qApp, [&] { ms = work(); }, Qt::BlockingQueuedConnection);
    return ms;
}

// A window with an overlay in page units, as a tool's layer has.
struct PreviewScene
{
    std::unique_ptr<QQuickWindow> Window;
    QQuickItem* Overlay = nullptr;

    PreviewScene()
    {
        static const bool software = [] {
            QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
            return true;
        }();
        static_cast<void>(software);
        Window = std::make_unique<QQuickWindow>();
        Window->resize(800, 800);
        Window->show();
        Overlay = new QQuickItem(Window->contentItem());
        Overlay->setSize(QSizeF(612, 792));
        QCoreApplication::processEvents();
    }
};

// One update: the drag's work and the frame it asks for, on the UI thread.
void Updates(benchmark::State& state, const std::function<void(PreviewScene&, int)>& update)
{
    std::unique_ptr<PreviewScene> scene;
    OnUI([&] {
        scene = std::make_unique<PreviewScene>();
        return 0.0;
    });
    int step = 0;
    for (auto _ : state) {
        const double ms = OnUI([&] {
            QElapsedTimer timer;
            timer.start();
            update(*scene, step++);
            QCoreApplication::sendPostedEvents();
            static_cast<void>(scene->Window->grabWindow());
            return timer.nsecsElapsed() / 1e6;
        });
        state.SetIterationTime(ms / 1000);
    }
    OnUI([&] {
        scene.reset();
        return 0.0;
    });
}

Line2D Dragged(int step)
{
    return Line2D(Point2D(100, 100), Point2D(200 + step % 300, 150 + step % 200));
}

const Shared::Document::Data::DataMeasure& Measure()
{
    static const auto measure = Shared::Document::Data::DataMeasure::CreateNew(
        1, Shared::Types::Numerics::LengthUnit::Millimeters, 100, Shared::Types::Numerics::LengthUnit::Millimeters, 2);
    return measure;
}

void BM_MeasurementPreview_Line(benchmark::State& state)
{
    Updates(state, [](PreviewScene& scene, int step) {
        MeasurementPreviewHelper::AttachMeasurementPreview(scene.Overlay, PreviewTool::Line, Dragged(step), 1.5,
                                                           PageRotation::None, Measure());
    });
}
BENCHMARK(BM_MeasurementPreview_Line)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_MeasurementPreview_Rectangle(benchmark::State& state)
{
    Updates(state, [](PreviewScene& scene, int step) {
        MeasurementPreviewHelper::AttachMeasurementPreview(scene.Overlay, PreviewTool::Rectangle, Dragged(step), 1.5,
                                                           PageRotation::None, Measure());
    });
}
BENCHMARK(BM_MeasurementPreview_Rectangle)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The peer: the guides' alignment lines of the same drag.
void BM_MeasurementPreview_GuidesPeer(benchmark::State& state)
{
    Controls::ShapeGuidesView* guides = nullptr;
    Updates(state, [&guides](PreviewScene& scene, int step) {
        if (!guides)
            guides = new Controls::ShapeGuidesView(scene.Overlay);
        const double x = Dragged(step).Point2().X();
        guides->ShowAlignmentLines({Shared::Canvas::Services::Snapping::SnapLine{x, 0, x, 792},
                                    Shared::Canvas::Services::Snapping::SnapLine{0, 150, 612, 150}},
                                   1.5);
    });
}
BENCHMARK(BM_MeasurementPreview_GuidesPeer)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

} // namespace measurement_preview_benchmark
