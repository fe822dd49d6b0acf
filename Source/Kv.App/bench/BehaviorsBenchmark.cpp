// Behaviours under load: a 1,000-item bound selection reset (goal: under
// 16 ms), 100 visual states queued in one turn (goal: done, in order,
// within about 100 UI turns) and a 10,000-row list scrolled a frame at a
// time with and without the scroll reporter (goal: the difference under
// 50 us per frame), and one frame of a fling bouncing a floating panel
// between its limits (goal: under 50 us).
#include "Kv.App/Behaviors/BehaviorTypes.h"
#include "Kv.App/Behaviors/BindingHelper.h"
#include "Kv.App/Behaviors/FlickAndBounce.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

namespace behaviors_benchmark {

namespace {

using namespace Kestrova;

// Runs work on the application's thread and waits for its result, so the references captured by
// the lambdas stay valid. The caller must be on another thread, since a blocking queued call to
// one's own thread deadlocks. The hop between threads isn't part of the result, because the
// lambdas measure inside.
double BehaviorsOnUIThread(const std::function<double()>& work)
{
    double ms = 0;
    QMetaObject::invokeMethod(qApp, [&] { ms = work(); }, Qt::BlockingQueuedConnection);
    return ms;
}

// A shown window with one QML root item in it, to be built and destroyed on the UI thread. Members
// go in reverse order, so the root is deleted before its window and the engine last.
struct BehaviorsScene
{
    std::unique_ptr<QQmlEngine> Engine;
    std::unique_ptr<QQuickWindow> Window;
    std::unique_ptr<QQuickItem> Root;

    explicit BehaviorsScene(const QByteArray& body)
    {
        // The body's import of Kestrova.Behaviors needs the types registered before the component
        // is compiled.
        Behaviors::RegisterBehaviorTypes();
        Engine = std::make_unique<QQmlEngine>();
        Window = std::make_unique<QQuickWindow>();
        Window->resize(400, 400);
        Window->show();
        QQmlComponent component(Engine.get());
        component.setData("import QtQuick\nimport QtQml.Models\nimport Kestrova.Behaviors\n" + body, QUrl());
        Root.reset(qobject_cast<QQuickItem*>(component.create()));
        if (!Root)
            qFatal("%s", qPrintable(component.errorString()));
        Root->setParentItem(Window->contentItem());
        // Serves the events that showing and loading have queued, so they don't fall into the
        // first measured turn.
        QCoreApplication::processEvents();
    }
};

// Times ResetSource with the model that is already bound, with 1,000 rows both in it and in the
// list's own model.
void BM_BindingHelperResetSource(benchmark::State& state)
{
    std::unique_ptr<BehaviorsScene> scene;
    BehaviorsOnUIThread([&] {
        scene = std::make_unique<BehaviorsScene>(R"(
            ListView { width: 200; height: 400
                model: ListModel { id: rows }
                ListModel { id: chosen }
                property alias chosen: chosen
                property ItemSelectionModel selectionModel: ItemSelectionModel { model: rows }
                delegate: Text { text: name; height: 20 }
                Component.onCompleted: { for (var i = 0; i < 1000; ++i) { rows.append({ "name": "row " + i }); chosen.append({ "name": "row " + i }) } }
                BindingHelper.selectedItems: chosen })");
        return 0.0;
    });
    auto* helper = Behaviors::BindingHelper::HelperOf(scene->Root.get());
    auto* chosen = scene->Root->property("chosen").value<QAbstractItemModel*>();
    for (auto _ : state) {
        const double ms = BehaviorsOnUIThread([&] {
            QElapsedTimer timer;
            timer.start();
            helper->ResetSource(chosen);
            return timer.nsecsElapsed() / 1e6;
        });
        // Google Benchmark takes manual time in seconds, so 12 ms is passed as 0.012.
        state.SetIterationTime(ms / 1000.0);
    }
    BehaviorsOnUIThread([&] {
        // The window and QML objects belong to the UI thread, so they are destroyed there rather
        // than at the end of this function.
        scene.reset();
        return 0.0;
    });
}
BENCHMARK(BM_BindingHelperResetSource)->UseManualTime()->Unit(benchmark::kMillisecond);

// Writes 100 alternating values in one call, "0" first, and pumps the event loop until 100 state
// changes are counted. The QML handler expects S0 at an even count and S1 at an odd one, so a
// skipped or swapped state clears ordered.
void BM_VisualStateQueue(benchmark::State& state)
{
    std::unique_ptr<BehaviorsScene> scene;
    BehaviorsOnUIThread([&] {
        scene = std::make_unique<BehaviorsScene>(R"(
            Item { id: control; width: 100; height: 100
                property string value: "1"
                property int applied: 0
                property bool ordered: true
                states: [ State { name: "S0" }, State { name: "S1" } ]
                onStateChanged: { if (state !== "S" + (applied % 2)) ordered = false; applied++ }
                Item { Interaction.behaviors: [ VisualStateBinding { state: control.value; prefix: "S" } ] }
                function queue(n) { for (var i = 0; i < n; ++i) value = String(i % 2) } })");
        return 0.0;
    });
    int turns = 0;
    for (auto _ : state) {
        const double ms = BehaviorsOnUIThread([&] {
            QQuickItem* root = scene->Root.get();
            // Reset before the two properties: leaving S1 for the empty state runs onStateChanged
            // too, which would take applied from 0 to 1 and clear ordered.
            root->setState(QString());
            root->setProperty("applied", 0);
            root->setProperty("ordered", true);
            QElapsedTimer timer;
            timer.start();
            QMetaObject::invokeMethod(root, "queue", Q_ARG(QVariant, 100));
            turns = 0;
            // The cap of 1,000 turns ends the loop if changes are lost.
            while (root->property("applied").toInt() < 100 && turns < 1000) {
                QCoreApplication::processEvents();
                ++turns;
            }
            return timer.nsecsElapsed() / 1e6;
        });
        state.SetIterationTime(ms / 1000.0);
    }
    // Both counters describe the last iteration only, since each one resets them.
    state.counters["ui_turns"] = turns;
    state.counters["in_order"] = scene->Root->property("ordered").toBool() ? 1 : 0;
    BehaviorsOnUIThread([&] {
        scene.reset();
        return 0.0;
    });
}
BENCHMARK(BM_VisualStateQueue)->UseManualTime()->Unit(benchmark::kMillisecond);

// Argument 0 runs the plain list and 1 the list with the behavior; the difference between the two
// times is the cost of reporting.
void BM_ScrollReportingFrame(benchmark::State& state)
{
    const bool reporting = state.range(0) != 0;
    std::unique_ptr<BehaviorsScene> scene;
    BehaviorsOnUIThread([&] {
        QByteArray body = R"(
            ListView { id: list; width: 200; height: 400; model: 10000
                property int reports: 0
                delegate: Text { text: "Row " + index; height: 20 }
                BEHAVIOR })";
        body.replace("BEHAVIOR", reporting ? "Interaction.behaviors: [ ListViewScrollPositionBehavior { "
                                             "scrolledCommand: function(i) { list.reports++ } } ]"
                                           : "");
        scene = std::make_unique<BehaviorsScene>(body);
        QCoreApplication::processEvents();
        return 0.0;
    });
    double y = 0;
    for (auto _ : state) {
        const double ms = BehaviorsOnUIThread([&] {
            // 10,000 rows of 20 are 200,000 high, so going back to 0 at 150,000 keeps clear of the
            // end of the list. A step of 17 is shorter than a row, so some frames stay on the same
            // top row.
            y = y >= 150000 ? 0 : y + 17;
            QElapsedTimer timer;
            timer.start();
            // Only what runs inside the property write is timed, not the drawing that follows.
            scene->Root->setProperty("contentY", y);
            return timer.nsecsElapsed() / 1e6;
        });
        state.SetIterationTime(ms / 1000.0);
    }
    state.counters["reports"] = scene->Root->property("reports").toInt();
    BehaviorsOnUIThread([&] {
        scene.reset();
        return 0.0;
    });
}
BENCHMARK(BM_ScrollReportingFrame)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_FlingFrame(benchmark::State& state)
{
    std::unique_ptr<BehaviorsScene> scene;
    Behaviors::FlickAndBounce* flick = nullptr;
    BehaviorsOnUIThread([&] {
        scene = std::make_unique<BehaviorsScene>(R"(
            Item { id: box; width: 400; height: 400
                Rectangle { width: 100; height: 100; color: "teal"
                    Interaction.behaviors: [ FlickAndBounce { objectName: "flick"; container: box; padding: [0, 0, 300, 300] } ] } })");
        flick = scene->Root->findChild<Behaviors::FlickAndBounce*>("flick");
        flick->OnPointerPressed(scene->Root->childItems().first());
        return 0.0;
    });
    double frames = 0;
    double totalMs = 0;
    for (auto _ : state) {
        const double ms = BehaviorsOnUIThread([&] {
            // Fresh fast flings of 50 frames, so that frames keep bouncing.
            QElapsedTimer timer;
            timer.start();
            for (int i = 0; i < 1000; ++i) {
                // Starts 20 flings in the 1,000 frames.
                if (i % 50 == 0)
                    flick->OnManipulationStarting();
                flick->OnManipulationDelta(QPointF(180, 130), true);
            }
            return timer.nsecsElapsed() / 1e6;
        });
        frames += 1000;
        totalMs += ms;
        state.SetIterationTime(ms / 1000.0);
    }
    // An iteration is 1,000 frames, so 5 ms in it come to 5 * 1000 / 1000 = 5 us per frame.
    state.counters["us_per_frame"] = frames > 0 ? totalMs * 1000 / frames : 0;
    BehaviorsOnUIThread([&] {
        scene.reset();
        return 0.0;
    });
}
BENCHMARK(BM_FlingFrame)->Iterations(50)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

} // namespace behaviors_benchmark
