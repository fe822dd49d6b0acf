// The documents side menu over 50 open documents in a real window: the
// splitter dragged from 160 to 700 in steps of 4, each step's UI-thread work
// until its frame (goal: every step under 8 ms) with the change
// notifications the items raise while their sizes stay (goal: none), and
// the grid of 50 scrolled through, every frame's UI-thread work (goal: under
// 8 ms). The UI runs on the main thread.
#include "Views/Workspace/Chrome/Menus/MenuFakes.h"

#include "Kv.App/Views/Workspace/Chrome/Menus/DocumentsMenuView.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace documents_menu_benchmark {

namespace {

using namespace Kestrova;
using namespace Kestrova::Views::Workspace::Chrome::Menus;
using namespace Kestrova::Views::Workspace::Chrome::Menus::Testing;

QQuickItem* FindNamed(QQuickItem* under, const QString& name)
{
    if (!under)
        return nullptr;
    if (under->objectName() == name)
        return under;
    for (auto* child : under->childItems()) {
        if (auto* found = FindNamed(child, name))
            return found;
    }
    return nullptr;
}

struct Rig
{
    explicit Rig(int documents)
    {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        window = std::make_unique<QQuickWindow>();
        window->resize(800, 1000);
        window->show();
        for (int i = 0; i < documents; ++i)
            w.AddHost(QStringLiteral("Document %1.pdf").arg(i));
        menu = w.MakeMenu();
        w.UIThread->RunPosted();
        view = std::make_unique<DocumentsMenuView>(w.Settings, menu);
        view->Item()->setParentItem(window->contentItem());
        view->Item()->setHeight(1000);
        view->SetCurrentMenuWidth(160);
        view->OnResizeCompleted();
        for (const auto& item : menu->ViewItems())
            counting.push_back(item->PropertyChanged.Subscribe([this](const QString&) { ++notifications; }));
        Frame();
    }
    // A step's work up to its frame, with the rows it let go deleted as the
    // event loop deletes them after the frame.
    void Frame()
    {
        QCoreApplication::processEvents();
        window->grabWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    MenuWindow w;
    std::unique_ptr<QQuickWindow> window;
    std::shared_ptr<DocumentsMenuViewModel> menu;
    std::unique_ptr<DocumentsMenuView> view;
    std::vector<Shared::Types::Framework::EventConnection> counting;
    int notifications = 0;
};

void SplitterDrag(benchmark::State& state)
{
    Rig rig(50);
    double worst = 0;
    int silent = 0;
    int steps = 0;
    for (auto _ : state) {
        rig.view->SetCurrentMenuWidth(160);
        rig.view->OnResizeCompleted();
        rig.Frame();
        for (double width = 164; width <= 700; width += 4) {
            rig.notifications = 0;
            QElapsedTimer timer;
            timer.start();
            rig.view->SetCurrentMenuWidth(width);
            rig.Frame();
            worst = std::max(worst, timer.nsecsElapsed() / 1e6);
            silent += rig.notifications;
            ++steps;
        }
        rig.view->OnResizeCompleted();
        rig.Frame();
    }
    state.counters["worst_step_ms"] = worst;
    state.counters["item_notifications_during_drag"] = silent;
    state.counters["steps"] = steps;
}
BENCHMARK(SplitterDrag)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

void GridScroll(benchmark::State& state)
{
    Rig rig(50);
    auto* grid = FindNamed(rig.view->Item(), QStringLiteral("gridViewItems"));
    if (!grid) {
        state.SkipWithError("no grid");
        return;
    }
    double worst = 0;
    int frames = 0;
    for (auto _ : state) {
        const double end = std::max(0.0, grid->property("contentHeight").toDouble() - grid->height());
        for (double y = 0; y <= end; y += 24) {
            QElapsedTimer timer;
            timer.start();
            grid->setProperty("contentY", y);
            rig.Frame();
            worst = std::max(worst, timer.nsecsElapsed() / 1e6);
            ++frames;
        }
        grid->setProperty("contentY", 0);
        rig.Frame();
    }
    state.counters["worst_frame_ms"] = worst;
    state.counters["frames"] = frames;
}
BENCHMARK(GridScroll)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

} // namespace documents_menu_benchmark
