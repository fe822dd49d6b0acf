// The add-tool flyout's search: one keystroke of "rectangle" typed and then
// erased over the whole catalogue, each a FilterTools over every kind's
// localised name and keywords (goal: under 1 ms per keystroke).
#include "AppStrings.h"
#include "Views/Toolbar/ToolbarAppModel.h"

#include "Kv.App/Services/AppLaunch/NullServices.h"
#include "Kv.App/Services/ToolbarOperationService.h"
#include "Kv.App/Services/UIThreadService.h"
#include "Kv.App/Controls/Toolbar/ToolViewModel.h"
#include "Kv.App/Views/Toolbar/ToolbarEditViewModel.h"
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
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace filter_tools_benchmark {

namespace {

using namespace Kestrova;

// Runs work on the thread that owns qApp and sleeps until it is done, which is why capturing
// locals by reference is fine here. That thread must be running its event loop, and the caller
// must be on another one: a blocking queued call to one's own thread deadlocks.
double OnToolbarUIThread(const std::function<double()>& work)
{
    double ms = 0;
    QMetaObject::invokeMethod(qApp, [&] { ms = work(); }, Qt::BlockingQueuedConnection);
    return ms;
}

// The toolbar's view model with the state it needs. It is built and destroyed inside
// OnToolbarUIThread, on the thread its UIThreadService is given.
struct BenchToolbar
{
    // First member, so it is destroyed last and the two settings files keep their folder for as
    // long as the settings live.
    QTemporaryDir dir;
    std::shared_ptr<AppData::Settings::AppSettings> settings;
    std::shared_ptr<AppData::UI::AppModelUI> ui;
    std::shared_ptr<Services::Tools::ToolsState> tools;
    std::shared_ptr<AppData::AppModelInstance> appModel;
    std::shared_ptr<Services::UIThreadService> uiThread;
    std::shared_ptr<Views::Toolbar::ToolbarViewModel> toolbar;

    BenchToolbar()
    {
        settings = std::make_shared<AppData::Settings::AppSettings>(dir.filePath(QStringLiteral("local.json")),
                                                                    dir.filePath(QStringLiteral("roaming.json")));
        // One display and one toolbarState are shared by the UI model and the toolbar, so both see
        // the same state.
        auto display = std::make_shared<AppData::UI::DocumentHostDisplay>();
        auto toolbarState = std::make_shared<Services::Tools::ToolbarState>();
        ui = std::make_shared<AppData::UI::AppModelUI>(
            settings, display, std::make_shared<AppData::UI::ActiveScreenState>(),
            std::make_shared<AppData::Chrome::AppChromeState>(settings),
            std::make_shared<Shared::Canvas::Model::UI::Pointer::CanvasPointerState>(), toolbarState);
        tools = std::make_shared<Services::Tools::ToolsState>(settings);
        uiThread = std::make_shared<Services::UIThreadService>(qApp);
        appModel = Views::Toolbar::Testing::ToolbarAppModel(settings, tools);
        // The toolbar comes last because the factory passed to it reads ui, tools, settings and
        // uiThread through this whenever it is called; they must be set by then. The bare this
        // also means that the toolbar must not make tools once BenchToolbar is gone.
        toolbar = std::make_shared<Views::Toolbar::ToolbarViewModel>(
            std::make_shared<Services::ToolbarOperationService>(), uiThread,
            std::make_shared<Services::AppLaunch::NullServices::UIBannerStackService>(), appModel, tools, toolbarState, ui,
            settings, ui, display,
            [this, display](std::shared_ptr<Shared::Canvas::Tools::Model::KvPdfTool> tool) {
                return std::make_shared<Views::Toolbar::ToolViewModel>(std::move(tool), ui, display, tools, settings,
                                                                       uiThread);
            },
            nullptr);
    }
    // Disposed while the other members are still alive, since the destructor body runs before any
    // of them is released.
    ~BenchToolbar() { toolbar->Dispose(); }
};

void BM_FilterToolsPerKeystroke(benchmark::State& state)
{
    // Held by pointer so that both construction and destruction can happen in a lambda on the UI
    // thread, while the benchmark loop stays on its own thread.
    std::unique_ptr<BenchToolbar> bench;
    OnToolbarUIThread([&] {
        // The strings go in before the view model is built, as the search runs over localised
        // names.
        Kestrova::Testing::UseAppStrings();
        bench = std::make_unique<BenchToolbar>();
        return 0.0;
    });
    const QString word = QStringLiteral("rectangle");
    int keystrokes = 0;
    for (auto _ : state) {
        // One hop to the UI thread covers the whole word. The timer starts and stops inside the
        // lambda, so the wait for that thread is not counted.
        const double ms = OnToolbarUIThread([&] {
            QElapsedTimer timer;
            timer.start();
            // Typing gives the prefixes of length 1 to 9, from "r" to "rectangle".
            for (int length = 1; length <= word.size(); ++length)
                bench->toolbar->SetSearchResults(word.left(length));
            // Erasing gives lengths 8 down to 0. The last search is for the empty text, so the
            // next iteration starts from an empty search box.
            for (int length = word.size() - 1; length >= 0; --length)
                bench->toolbar->SetSearchResults(word.left(length));
            return timer.nsecsElapsed() / 1e6;
        });
        // Nine letters typed and nine erased make 18 searches. A pass of 9 ms is thus reported as
        // 0.5 ms per keystroke, handed over in seconds as 0.0005.
        keystrokes = 2 * static_cast<int>(word.size());
        state.SetIterationTime(ms / 1000.0 / keystrokes);
    }
    // The number of tools searched, so that a change in the time can be told from a change in the
    // catalogue's size.
    state.counters["catalogue"] = static_cast<double>(bench->toolbar->AllTools().size());
    OnToolbarUIThread([&] {
        bench.reset();
        return 0.0;
    });
}
BENCHMARK(BM_FilterToolsPerKeystroke)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

} // namespace filter_tools_benchmark
