// 1,000 exports in one operation list view, each reporting its progress ten
// times a second: one frame's worth of reports (1,000 x 10 / 60) posted from a
// worker, then the UI thread's work for that frame, the posted row refreshes
// and the drawing (goal: every frame under 8 ms).
#include "Kv.App/Services/DocumentOperationManager.h"
#include "Kv.App/Services/TypedDocumentOperationManagerList.h"
#include "Kv.App/Services/UIThreadService.h"
#include "Kv.App/Views/DocumentOperations/TypedDocumentOperationManagerListView.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <thread>
#include <vector>

namespace operation_list_benchmark {

namespace {

using namespace Kestrova;
using Services::DocumentOperationManager;
using Services::DocumentOperationType;
using Services::TypedDocumentOperationManagerList;

constexpr int Managers = 1000;
// Integer division: 10,000 reports a second over 60 frames gives 166, the fraction dropped.
constexpr int ReportsPerFrame = Managers * 10 / 60;

// The list view and its 1,000 managers in a shown window. The managers are kept in a vector as
// well as in the list, so a report can reach one by its index.
struct Rig
{
    Rig()
    {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        window = std::make_unique<QQuickWindow>();
        window->resize(420, 800);
        window->show();
        ui = std::make_shared<Services::UIThreadService>(QCoreApplication::instance());
        list = std::make_shared<TypedDocumentOperationManagerList>(ui, DocumentOperationType::Exporting);
        for (int i = 0; i < Managers; ++i) {
            managers.push_back(std::make_shared<DocumentOperationManager>(ui, DocumentOperationType::Exporting,
                                                                          QStringLiteral("Export %1.pdf").arg(i)));
            list->AddItem(managers.back());
        }
        view = std::make_unique<Views::DocumentOperations::TypedDocumentOperationManagerListView>(engine, ui,
                                                                                                   window->contentItem());
        view->Item()->setWidth(396);
        view->SetDataModel(list);
        // Builds and draws the first screen here, so the first measured frame holds only the
        // progress updates.
        QCoreApplication::processEvents();
        window->grabWindow();
    }
    // The view goes first, and the deletions it put off are sent while the engine and the window
    // still exist.
    ~Rig()
    {
        view.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    std::unique_ptr<QQuickWindow> window;
    QQmlEngine engine;
    std::shared_ptr<Services::UIThreadService> ui;
    std::shared_ptr<TypedDocumentOperationManagerList> list;
    std::vector<std::shared_ptr<DocumentOperationManager>> managers;
    std::unique_ptr<Views::DocumentOperations::TypedDocumentOperationManagerListView> view;
};

void ProgressFrame(benchmark::State& state)
{
    Rig rig;
    int next = 0;
    int step = 0;
    double worst = 0;
    for (auto _ : state) {
        // The reports come from a worker: the managers post them to the UI thread.
        std::thread reporter([&] {
            // The position carries over between frames: the first covers managers 0 to 165, the
            // second 166 to 331, and the seventh wraps round after 999. The step rises once per
            // full round, so each manager's next report differs from its last and is a real
            // change.
            for (int i = 0; i < ReportsPerFrame; ++i) {
                rig.managers[static_cast<size_t>(next)]->SetProgress(step % 100);
                next = (next + 1) % Managers;
                step += next == 0 ? 1 : 0;
            }
        });
        // Joining before the clock starts leaves the cost of posting out and has every report
        // queued for this frame. It also lets the next worker use the shared position and step
        // without a lock.
        reporter.join();
        QElapsedTimer timer;
        timer.start();
        // Handles the queued reports first, then draws, so the grabbed frame contains their
        // effect.
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        rig.window->grabWindow();
        const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
        // The reported time is an average, which could hide a slow frame, so the slowest is kept
        // for a goal that applies to each frame.
        worst = std::max(worst, ms);
        state.SetIterationTime(ms / 1000);
    }
    state.counters["worst_ms"] = worst;
    state.counters["rows"] = Managers;
}

} // namespace

// 120 frames stand for two seconds at 60 frames a second, about 20 reports from each manager.
BENCHMARK(ProgressFrame)->Iterations(120)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace operation_list_benchmark
