// A pen sample's latency on the ink surface: a synthetic tablet event sent
// to a window, routed to the surface as the pen router does, until the
// window has swapped a frame showing it, late in a 2,000-sample stroke.

#include "Kv.Shared.Canvas/KestrovaCanvas/Helpers/PageInkSurface.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPointingDevice>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTabletEvent>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace ink_surface_latency_benchmark {

namespace {

using Kestrova::Shared::Canvas::KestrovaCanvas::Helpers::InkDrawingAttributes;
using Kestrova::Shared::Canvas::KestrovaCanvas::Helpers::InkInputDeviceTypes;
using Kestrova::Shared::Canvas::KestrovaCanvas::Helpers::PageInkSurface;
using Kestrova::Shared::Canvas::Model::UI::Pointer::PointerInput;
using Kestrova::Shared::Canvas::Model::UI::Pointer::PointerType;

// Samples 0 to 1998: one press and 1,998 moves. The first timed move is sample 1999, the 2,000th
// of the stroke.
constexpr int WarmSamples = 1999;

// One device shared by all events and never deleted, so the pointer they carry stays valid.
const QPointingDevice* Pen()
{
    static const auto* device = new QPointingDevice(
        QStringLiteral("bench pen"), 52, QInputDevice::DeviceType::Stylus, QPointingDevice::PointerType::Pen,
        QInputDevice::Capability::Position | QInputDevice::Capability::Pressure, 1, 3);
    return device;
}

// The stroke runs right in steps of 0.45 and wraps after 2,000 samples, where the integer division
// also drops it by 40. Sample 1999 has x 949.55; sample 2000 is back at x 50, one row lower.
QPointF SampleAt(int i)
{
    return QPointF(50 + std::fmod(i * 0.45, 900), 100 + (i / 2000) * 40 + 30 * std::sin(i / 15.0));
}

// Tablet events to the surface, as the pen router hands them on.
class Router final : public QObject
{
public:
    explicit Router(PageInkSurface* surface) : _surface(surface) {}
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::TabletPress && event->type() != QEvent::TabletMove &&
            event->type() != QEvent::TabletRelease)
            return false;
        const auto* tablet = static_cast<QTabletEvent*>(event);
        // The position is relative to the window and is passed on as it is, which fits because the
        // surface is sized to the window and not moved from its origin.
        const PointerInput input(1, PointerType::Pen,
                                 Kestrova::Shared::Types::Geometry::Point2D(tablet->position().x(), tablet->position().y()),
                                 Kestrova::Shared::Types::Numerics::ProportionF(static_cast<float>(tablet->pressure())));
        if (event->type() == QEvent::TabletPress)
            _surface->Press(input);
        else if (event->type() == QEvent::TabletMove)
            _surface->Move({input});
        else
            _surface->Release(input);
        // Consumes the event, so the window does not handle the same sample again.
        return true;
    }

private:
    // Borrowed, not owned: the surface has to outlive the filter's use.
    PageInkSurface* _surface;
};

void Send(QQuickWindow& window, QEvent::Type type, QPointF position, double pressure)
{
    QTabletEvent event(type, Pen(), position, window.mapToGlobal(position), pressure, 0, 0, 0, 0, 0, Qt::NoModifier,
                       Qt::LeftButton, type == QEvent::TabletRelease ? Qt::NoButton : Qt::LeftButton);
    // sendEvent is synchronous: the router has passed the sample to the surface by the time this
    // returns, so the event can live on the stack.
    QCoreApplication::sendEvent(&window, &event);
}

// Nearest-rank percentile for p above 0 and up to 1. Taking the values by copy leaves the caller's
// order intact. For 300 values and p 0.95 the rank is 285, so index 284 is returned.
double Percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t index = std::min(values.size() - 1, static_cast<size_t>(std::ceil(p * values.size())) - 1);
    return values[index];
}

void InkSurfaceLatency(benchmark::State& state)
{
    // Has to be chosen before the window sets up its scene graph.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QQuickWindow window;
    window.resize(1000, 800);
    auto* surface = new PageInkSurface(window.contentItem());
    surface->setSize(QSizeF(1000, 800));
    InkDrawingAttributes attributes;
    attributes.Color = Kestrova::Shared::Types::Color::ColorComponents(0xFF2040C0u);
    attributes.Size = QSizeF(4, 4);
    surface->SetDefaultDrawingAttributes(attributes);
    surface->SetInputDeviceTypes(InkInputDeviceTypes::Pen);
    window.show();
    QCoreApplication::processEvents();
    Router router(surface);
    window.installEventFilter(&router);
    int frames = 0;
    QObject::connect(&window, &QQuickWindow::frameSwapped, [&] { ++frames; });
    // The caller passes the count read before its event, so a frame swapped while sending still
    // counts. Polling without sleeping adds no timer delay to the latency. After a second without
    // a frame it gives up, and that wait is recorded like any other latency.
    const auto waitForFrame = [&](int before) {
        QElapsedTimer guard;
        guard.start();
        while (frames == before && guard.elapsed() < 1000)
            QCoreApplication::processEvents();
    };

    int sample = 0;
    Send(window, QEvent::TabletPress, SampleAt(sample++), 0.5);
    // Pressure cycles through ten steps from 0.3 to 0.75, so the stroke's width input keeps
    // changing.
    for (; sample < WarmSamples; ++sample)
        Send(window, QEvent::TabletMove, SampleAt(sample), 0.3 + 0.5 * ((sample % 10) / 10.0));
    // Lets the frame owed to the warm-up moves pass first; otherwise the first timed move could be
    // credited with it.
    waitForFrame(frames);

    std::vector<double> latencies;
    for (auto _ : state) {
        // Read before the clock starts and the event is sent, so the wait ends only on a later
        // swap.
        const int before = frames;
        const auto start = std::chrono::steady_clock::now();
        Send(window, QEvent::TabletMove, SampleAt(sample), 0.3 + 0.5 * ((sample % 10) / 10.0));
        waitForFrame(before);
        latencies.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        ++sample;
    }
    Send(window, QEvent::TabletRelease, SampleAt(sample), 0.5);
    window.removeEventFilter(&router);
    state.counters["p50_us"] = Percentile(latencies, 0.50);
    state.counters["p95_us"] = Percentile(latencies, 0.95);
}
// The count is fixed: samples 1999 to 2298 are timed and 2299 is the release. Real time is used so
// that time spent waiting for a frame counts too.
BENCHMARK(InkSurfaceLatency)->Iterations(300)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

} // namespace ink_surface_latency_benchmark

int main(int argc, char** argv)
{
    // Qt reads these variables while starting up, so they must be set before the application
    // object exists. A value already in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Removes the platform's pause before it starts a requested frame, which would otherwise be
    // part of each latency.
    if (qEnvironmentVariableIsEmpty("QT_QPA_UPDATE_IDLE_TIME"))
        qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
