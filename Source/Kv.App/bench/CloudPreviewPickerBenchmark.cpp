// A border-style picker of 100 rows, each a cloudy-line preview through the
// key views bind, in five sizes, scrolled a step a frame: the UI thread's
// work per frame (goal: every frame under 8 ms; the software renderer draws
// the frame, so this bounds the UI thread's share) and the clouds drawn
// (the cache keeps them by their numbers: five, however far it scrolls).
#include "Kv.App/Converters/ConverterRegistry.h"
#include "Kv.App/Converters/GeometryPreviewConverters.h"
#include "Kv.App/Themes/ThemeTypes.h"
#include "Kv.Shared.Services.UI/Controls/TemplateEngine.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace cloud_preview_picker_benchmark {

namespace {

using namespace Kestrova;

// Hands the work to the application object's thread and waits there until it has run, which is why
// the lambda may hold ms and work by reference. A blocking queued call deadlocks if it is made
// from the thread it targets, so the benchmark itself must run on another one.
double OnPickerUIThread(const std::function<double()>& work)
{
    double ms = 0;
    QMetaObject::invokeMethod(qApp, [&] { ms = work(); }, Qt::BlockingQueuedConnection);
    return ms;
}

// A hundred rows of 40 in a view of 400 leave 100 * 40 - 400 = 3600 to scroll. The QML below
// repeats these numbers as literals, so both must change together.
constexpr int PickerRows = 100;
constexpr int PickerRowHeight = 40;
constexpr int PickerHeight = 400;

// index % 5 makes rows 0, 5, 10 and so on ask for the same thickness and the same parameter,
// "120,1,2,6", while row 4 asks for "120,5,2,6". Ten visible rows thus hold each of the five sizes
// twice.
constexpr auto PickerQml = R"(
    import QtQuick
    import Kestrova.Themes
    import Kestrova.Converters
    ListView {
        width: 300; height: 400
        model: 100
        delegate: Item {
            required property int index
            width: 300; height: 40
            GeometryShape {
                x: 8; y: 6; width: 200; height: 28
                stroke: "black"
                strokeThickness: 1 + index % 5
                geometry: Converters.convert("Converters.SStoPG", 1, "120," + (1 + index % 5) + ",2,6")
            }
            Text { x: 220; y: 12; text: "Cloud " + (1 + index % 5) }
        }
    })";

void BM_CloudPreviewPickerScrolled(benchmark::State& state)
{
    std::unique_ptr<QQuickWindow> window;
    std::unique_ptr<QQmlComponent> component;
    QQuickItem* list = nullptr;
    // The cast leaves null when the key finds no converter of this type; the counter at the end
    // then reports -1 instead of a number.
    const auto clouds = std::dynamic_pointer_cast<Converters::BorderStyleToPathGeometryConverter>(
        Converters::ConverterRegistry::Instance().Find(QStringLiteral("Converters.SStoPG")));
    int drawnBefore = 0;
    OnPickerUIThread([&] {
        // The graphics API has to be chosen before the first window sets up its scene graph.
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        Themes::RegisterThemeTypes();
        window = std::make_unique<QQuickWindow>();
        window->resize(300, PickerHeight);
        window->show();
        QCoreApplication::processEvents();
        component = std::make_unique<QQmlComponent>(Shared::Services::Controls::TemplateEngine::For(nullptr));
        component->setData(PickerQml, QUrl());
        list = qobject_cast<QQuickItem*>(component->create());
        if (!list)
            qFatal("%s", qPrintable(component->errorString()));
        // This sets only the visual parent. The item that create() returned is still the
        // benchmark's to delete.
        list->setParentItem(window->contentItem());
        // The first frame is drawn before the count is read, so clouds_drawn holds only what the
        // scrolling adds.
        static_cast<void>(window->grabWindow());
        drawnBefore = clouds ? clouds->CloudsDrawn() : 0;
        return 0.0;
    });
    double worst = 0;
    qreal y = 0;
    const qreal end = PickerRows * PickerRowHeight - PickerHeight;
    for (auto _ : state) {
        const double ms = OnPickerUIThread([&] {
            // Steps of 37 do not divide the row height, so rows meet the view's edge at changing
            // offsets. From 3589 the next step would be 3626, past 3600, and the scroll starts
            // again at 0.
            y = y + 37 > end ? 0 : y + 37;
            QElapsedTimer timer;
            timer.start();
            list->setProperty("contentY", y);
            // grabWindow renders before it returns, so the timer covers the row changes and the
            // drawing.
            const QImage frame = window->grabWindow();
            benchmark::DoNotOptimize(frame.constBits());
            return timer.nsecsElapsed() / 1e6;
        });
        worst = std::max(worst, ms);
        state.SetIterationTime(ms / 1000);
    }
    state.counters["worst_frame_ms"] = worst;
    state.counters["clouds_drawn"] = clouds ? clouds->CloudsDrawn() - drawnBefore : -1;
    // The objects go on the thread that made them, the list first, while its component and window
    // still stand.
    OnPickerUIThread([&] {
        delete list;
        component.reset();
        window.reset();
        return 0.0;
    });
}
BENCHMARK(BM_CloudPreviewPickerScrolled)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

} // namespace cloud_preview_picker_benchmark
