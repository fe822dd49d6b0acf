// A 1,000-row ListViewEx whose rows each carry a ButtonEx with its own
// faux tool tip, scrolled a frame at a time (goal: every frame under 8 ms
// of UI-thread work). The frame is drawn by the software renderer on the UI
// thread, so worst_frame_ms bounds the UI thread's share from above;
// worst_layout_ms is the scroll and the list's layout alone, where rows are
// made and recycled.
#include "Kv.App/Themes/ThemeTypes.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace themed_list_benchmark {

namespace {

using namespace Kestrova;

constexpr int ThemedListRows = 1000;
constexpr int ThemedListRowHeight = 36;
constexpr int ThemedListHeight = 600;

double OnUIThreadFor(const std::function<double()>& work)
{
    double ms = 0;
    QMetaObject::invokeMethod(qApp, [&] { ms = work(); }, Qt::BlockingQueuedConnection);
    return ms;
}

// Each row as the dashboard's rows are written: a label and a button whose
// tool tip opens on hover through the view's own storyboards.
constexpr auto ThemedListQml = R"(
    import QtQuick
    import QtQuick.Controls
    import Kestrova.Themes
    import Kestrova.Behaviors
    ListViewEx {
        width: 400; height: 600
        model: 1000
        itemDelegate: Item {
            id: row
            width: 400; height: 36
            Text { x: 8; anchors.verticalCenter: parent.verticalCenter; text: "Document " + index }
            ButtonEx {
                x: 280; y: 4; width: 100; height: 28
                content: "Open"
                Interaction.behaviors: [ FauxToolTipBehaviour {
                    groupName: "rows"; popup: tip; offsetY: 32
                    openStoryboard: openTip; closeStoryboard: closeTip } ]
            }
            Popup {
                id: tip; closePolicy: Popup.NoAutoClose; padding: 6
                Label { text: "Open document " + index }
            }
            NumberAnimation { id: openTip; target: tip; property: "opacity"; from: 0; to: 1; duration: 150 }
            NumberAnimation { id: closeTip; target: tip; property: "opacity"; to: 0; duration: 150 }
        }
    })";

struct ThemedListScene
{
    QQmlEngine Engine;
    std::unique_ptr<QQmlComponent> Component;
    std::unique_ptr<QQuickWindow> Window;
    QQuickItem* List = nullptr;

    ThemedListScene()
    {
        static const bool software = [] {
            QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
            return true;
        }();
        static_cast<void>(software);
        Themes::RegisterThemeTypes();
        Window = std::make_unique<QQuickWindow>();
        Window->resize(400, ThemedListHeight);
        Window->show();
        Component = std::make_unique<QQmlComponent>(&Engine);
        Component->setData(ThemedListQml, QUrl());
        List = qobject_cast<QQuickItem*>(Component->create());
        if (!List)
            qFatal("%s", qPrintable(Component->errorString()));
        List->setParentItem(Window->contentItem());
        QCoreApplication::processEvents();
        static_cast<void>(Window->grabWindow());
    }

    ~ThemedListScene() { delete List; }
};

void BM_ThemedListScrolled(benchmark::State& state)
{
    std::unique_ptr<ThemedListScene> scene;
    OnUIThreadFor([&] {
        scene = std::make_unique<ThemedListScene>();
        return 0.0;
    });
    double worstFrame = 0;
    double worstLayout = 0;
    qreal y = 0;
    const qreal end = ThemedListRows * ThemedListRowHeight - ThemedListHeight;
    for (auto _ : state) {
        double layout = 0;
        const double ms = OnUIThreadFor([&] {
            y = y + 37 > end ? 0 : y + 37;
            QElapsedTimer timer;
            timer.start();
            scene->List->setProperty("contentY", y);
            scene->List->ensurePolished();
            layout = timer.nsecsElapsed() / 1e6;
            const QImage frame = scene->Window->grabWindow();
            benchmark::DoNotOptimize(frame.constBits());
            return timer.nsecsElapsed() / 1e6;
        });
        worstFrame = std::max(worstFrame, ms);
        worstLayout = std::max(worstLayout, layout);
        state.SetIterationTime(ms / 1000);
    }
    state.counters["worst_frame_ms"] = worstFrame;
    state.counters["worst_layout_ms"] = worstLayout;
    OnUIThreadFor([&] {
        scene.reset();
        return 0.0;
    });
}
BENCHMARK(BM_ThemedListScrolled)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

} // namespace themed_list_benchmark
