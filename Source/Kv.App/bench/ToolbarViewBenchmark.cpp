// The toolbar view in a window: the first opening of the catalogue and of
// the style panel in a new view (goal: under 100 ms each), and a dock
// change between the top and the right edge, from the state set to its
// frame drawn (goal: every frame under 8 ms of UI-thread work; the slowest
// is reported as "max_ms").
#include "AppStrings.h"
#include "Views/Toolbar/ToolbarAppModel.h"

#include "Kv.App/Controls/Toolbar/ToolIcon.h"
#include "Kv.App/Controls/Toolbar/ToolbarScrollChevron.h"
#include "Kv.App/Controls/Toolbar/Toolbar.h"
#include "Kv.App/Services/AppLaunch/NullServices.h"
#include "Kv.App/Services/ToolbarOperationService.h"
#include "Kv.App/Services/UIThreadService.h"
#include "Kv.App/Controls/Toolbar/ToolViewModel.h"
#include "Kv.App/Views/Toolbar/Edit/ToolEditorViewModel.h"
#include "Kv.App/Views/Toolbar/ToolbarEditViewModel.h"
#include "Kv.App/Views/Toolbar/ToolbarView.h"
#include "Kv.App/Views/Toolbar/ToolbarViewModel.h"

#include "Kv.DataModel/AppData/App/AppModelApp.h"
#include "Kv.DataModel/AppData/App/AppModelFeatureFlags.h"
#include "Kv.DataModel/AppData/App/Chrome/AppChromeState.h"
#include "Kv.DataModel/AppData/App/Configuration/AppConfiguration.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/AppModel.h"
#include "Kv.DataModel/AppData/UI/AppModelUI.h"
#include "Kv.DataModel/AppData/User/AppUserState.h"
#include "Kv.DataModel/AppData/Window/AppModelWindows.h"
#include "Kv.DataModel/Services/Tools/ToolbarState.h"
#include "Kv.DataModel/Services/Tools/ToolsState.h"

#include "Kv.Shared.Canvas.Model/UI/Pointer/CanvasPointerState.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace toolbar_view_benchmark {

namespace {

using namespace Kestrova;
using Enumerations::ToolbarDockState;

// Measures toolbar changes up to a grabbed frame, with all view work sent to the UI thread through
// this helper, which blocks the benchmark thread and hands back a number. BenchToolbarView
// assembles the settings, state, view model, window and QML view that both benchmarks drive. The
// opening benchmark builds a new one for each iteration, while the dock benchmark keeps one and
// flips its state. In both, the timed part sets the state or runs a command, drains the event
// queue and grabs the window.
double OnToolbarViewUIThread(const std::function<double()>& work)
{
    double ms = 0;
    QMetaObject::invokeMethod(qApp, [&] { ms = work(); }, Qt::BlockingQueuedConnection);
    return ms;
}

// A fixed number of passes lets work queued by one pass run in the next, yet does not wait for
// events that come later. Called on the UI thread; inside a timed part its cost counts.
void Settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

// A window with a toolbar view over the real view model and tools.
struct BenchToolbarView
{
    // Declared first and so destroyed last: the settings files live in this folder, and it must
    // outlast the objects that use them.
    QTemporaryDir dir;
    std::shared_ptr<AppData::Settings::AppSettings> settings;
    std::shared_ptr<AppData::UI::AppModelUI> ui;
    std::shared_ptr<Services::Tools::ToolsState> tools;
    std::shared_ptr<AppData::AppModelInstance> appModel;
    std::shared_ptr<Services::UIThreadService> uiThread;
    std::shared_ptr<Views::Toolbar::ToolbarViewModel> toolbar;
    // Stands before the window and the view so that it outlives both; the view is built with a
    // reference to it.
    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window;
    // Owned here: the component hands its object to the caller, and setParentItem sets just the
    // visual parent, which does not delete it.
    QQuickItem* item = nullptr;
    // Stays null when the QML gives no item; both benchmarks test it before they measure.
    std::unique_ptr<Views::Toolbar::ToolbarView> view;

    BenchToolbarView()
    {
        // A static initialiser, so this runs once per process however many views are made. The
        // graphics API has to be chosen before the first window draws, and the QML types
        // registered before the component loads.
        static const bool software = [] {
            QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
            Controls::Toolbar::Toolbar::Register();
            Controls::Toolbar::ToolIcon::Register();
            return true;
        }();
        static_cast<void>(software);
        settings = std::make_shared<AppData::Settings::AppSettings>(dir.filePath(QStringLiteral("local.json")),
                                                                    dir.filePath(QStringLiteral("roaming.json")));
        auto display = std::make_shared<AppData::UI::DocumentHostDisplay>();
        auto toolbarState = std::make_shared<Services::Tools::ToolbarState>();
        ui = std::make_shared<AppData::UI::AppModelUI>(
            settings, display, std::make_shared<AppData::UI::ActiveScreenState>(),
            std::make_shared<AppData::Chrome::AppChromeState>(settings),
            std::make_shared<Shared::Canvas::Model::UI::Pointer::CanvasPointerState>(), toolbarState);
        ui->SetIsToolbarEnabled(true);
        tools = std::make_shared<Services::Tools::ToolsState>(settings);
        // Favourites as a user has them: the highlighter and the rectangle.
        for (const auto& tool : tools->AllTools()) {
            const auto type = tool->Type();
            if (type == Shared::Canvas::Tools::Model::KvPdfToolType::HighlightPen ||
                type == Shared::Canvas::Tools::Model::KvPdfToolType::ShapeRectangle)
                tools->AddFavouriteTool(tool->Duplicate(false));
        }
        uiThread = std::make_shared<Services::UIThreadService>(qApp);
        Views::Toolbar::ToolEditorFactories factories;
        // A stub that gives no editor view model; the Text kind below gets a copy of it.
        factories[Views::Toolbar::ToolEditorKind::InkToLine] = [](std::shared_ptr<Shared::Canvas::Tools::Model::KvPdfTool>) {
            return std::shared_ptr<Views::Toolbar::Edit::ToolEditorViewModel>();
        };
        factories[Views::Toolbar::ToolEditorKind::Text] = factories[Views::Toolbar::ToolEditorKind::InkToLine];
        auto edit = std::make_shared<Views::Toolbar::ToolbarEditViewModel>(uiThread, ui, tools, std::move(factories));
        appModel = Views::Toolbar::Testing::ToolbarAppModel(settings, tools);
        // The tool factory captures this and reads the members when it is called, so ui, tools,
        // settings and uiThread must be set by now and the view model must not outlive this
        // struct. The last factory returns the same edit view model on each call.
        toolbar = std::make_shared<Views::Toolbar::ToolbarViewModel>(
            std::make_shared<Services::ToolbarOperationService>(), uiThread,
            std::make_shared<Services::AppLaunch::NullServices::UIBannerStackService>(), appModel, tools, toolbarState, ui,
            settings, ui, display,
            [this, display](std::shared_ptr<Shared::Canvas::Tools::Model::KvPdfTool> tool) {
                return std::make_shared<Views::Toolbar::ToolViewModel>(std::move(tool), ui, display, tools, settings,
                                                                       uiThread);
            },
            [edit] { return edit; });
        window = std::make_unique<QQuickWindow>();
        window->resize(900, 640);
        window->show();
        QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/Kestrova/App/Views/Toolbar/ToolbarView.qml")));
        // A failed load makes create() return null; item and view then stay null, and the caller
        // reports the error.
        item = qobject_cast<QQuickItem*>(component.create());
        if (item) {
            item->setParentItem(window->contentItem());
            view = std::make_unique<Views::Toolbar::ToolbarView>(toolbar, item, engine);
        }
        // Work queued by the start-up runs here, so it does not fall into the caller's first
        // timing.
        Settle();
    }
    // The view goes first because it was built on both the item and the view model, then the item,
    // and the view model is disposed last. The members follow in reverse order.
    ~BenchToolbarView()
    {
        view.reset();
        delete item;
        toolbar->Dispose();
    }
};

// Argument 1 opens the style panel, 0 the catalogue. A new view in each iteration keeps every
// opening a first one; building it, selecting a tool and tearing it down stay outside the time.
void BM_FirstOpening(benchmark::State& state)
{
    const bool editPanel = state.range(0) == 1;
    OnToolbarViewUIThread([] {
        Kestrova::Testing::UseAppStrings();
        return 0.0;
    });
    for (auto _ : state) {
        std::unique_ptr<BenchToolbarView> bench;
        OnToolbarViewUIThread([&] {
            bench = std::make_unique<BenchToolbarView>();
            return 0.0;
        });
        if (!bench->view) {
            state.SkipWithError("the view did not load");
            return;
        }
        // The style panel opens for a favourite.
        OnToolbarViewUIThread([&] {
            // Tools() is expected to hold the favourites that the constructor added; the count
            // check keeps the index valid if it is empty.
            if (editPanel && bench->toolbar->Tools().Count() > 0)
                bench->toolbar->SetSelectedTool(bench->toolbar->Tools()[0]);
            // Lets the selection's own updates finish before the clock starts.
            Settle();
            return 0.0;
        });
        const double ms = OnToolbarViewUIThread([&] {
            QElapsedTimer timer;
            timer.start();
            (editPanel ? bench->toolbar->EditToolCommand : bench->toolbar->AddToolsCommand).Execute(QVariant());
            Settle();
            // Grabbing renders the window before it returns, so the time includes drawing the open
            // panel and not just changing state.
            const QImage frame = bench->window->grabWindow();
            benchmark::DoNotOptimize(frame.constBits());
            return timer.nsecsElapsed() / 1e6;
        });
        // The helper carries a double, so the answer travels as 1 or 0. The style panel needs both
        // its open state and its view, the catalogue its open state. Without this check a panel
        // that stayed shut would count as a very quick opening.
        const bool opened = OnToolbarViewUIThread([&] {
            return (editPanel ? bench->toolbar->IsEditToolOpen() && bench->view->EditView() != nullptr
                              : bench->toolbar->IsAddToolOpen()) ? 1.0 : 0.0;
        }) > 0;
        if (!opened) {
            state.SkipWithError("the panel did not open");
            OnToolbarViewUIThread([&] {
                bench.reset();
                return 0.0;
            });
            return;
        }
        state.SetIterationTime(ms / 1000.0);
        // Teardown goes to the thread that made the window, after the time is recorded.
        OnToolbarViewUIThread([&] {
            bench.reset();
            return 0.0;
        });
    }
}
// The count is fixed because the library would otherwise pick it from the short manual times,
// while each iteration also pays for a whole untimed view.
BENCHMARK(BM_FirstOpening)->ArgName("edit")->Arg(0)->Arg(1)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

// One view serves all iterations, so this measures a change in a view already shown, not its first
// layout.
void BM_DockChangeFrame(benchmark::State& state)
{
    std::unique_ptr<BenchToolbarView> bench;
    OnToolbarViewUIThread([&] {
        Kestrova::Testing::UseAppStrings();
        bench = std::make_unique<BenchToolbarView>();
        return 0.0;
    });
    if (!bench->view) {
        state.SkipWithError("the view did not load");
        return;
    }
    bool top = false;
    double slowest = 0;
    for (auto _ : state) {
        // Flips before use: the first iteration docks at the top, the second floats at the right.
        // Each write after the first therefore differs from the one before, and 60 iterations give
        // 30 of each.
        top = !top;
        const double ms = OnToolbarViewUIThread([&] {
            QElapsedTimer timer;
            timer.start();
            bench->ui->SetToolbarDockState(top ? ToolbarDockState::DockedTop : ToolbarDockState::FloatingRight);
            Settle();
            const QImage frame = bench->window->grabWindow();
            benchmark::DoNotOptimize(frame.constBits());
            return timer.nsecsElapsed() / 1e6;
        });
        // Kept apart from the library's mean, in which one slow frame among 60 would hardly show.
        slowest = std::max(slowest, ms);
        state.SetIterationTime(ms / 1000.0);
    }
    state.counters["max_ms"] = slowest;
    OnToolbarViewUIThread([&] {
        bench.reset();
        return 0.0;
    });
}
BENCHMARK(BM_DockChangeFrame)->UseManualTime()->Iterations(60)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace toolbar_view_benchmark
