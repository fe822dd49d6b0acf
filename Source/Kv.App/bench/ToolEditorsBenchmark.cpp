// The style panel's line-end editor in a window: each of its three flyouts
// (10, 10 and 23 previews) opened and drawn, with the pattern previews kept
// by the converter and without (goal: under 50 ms each with them); and a
// tool switch in the panel, from the new tool to the frame drawn with its
// editors (goal: under 8 ms of UI-thread work).
#include "AppStrings.h"

#include "Kv.App/Converters/ConverterRegistry.h"
#include "Kv.App/Converters/LinePatternPreviewConverters.h"
#include "Kv.App/Controls/ControlTypes.h"
#include "Kv.App/Services/UIThreadService.h"
#include "Kv.App/Views/Toolbar/Edit/ToolStyleEditors.h"
#include "Kv.App/Views/Toolbar/Edit/ToolbarEditLineEndViewModel.h"
#include "Kv.App/Views/Toolbar/ToolbarEditView.h"
#include "Kv.App/Views/Toolbar/ToolbarEditViewModel.h"

#include "Kv.DataModel/AppData/App/Chrome/AppChromeState.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/UI/AppModelUI.h"
#include "Kv.DataModel/Services/Tools/ToolbarState.h"
#include "Kv.DataModel/Services/Tools/ToolsState.h"

#include "Kv.Shared.Canvas.Model/UI/Pointer/CanvasPointerState.h"
#include "Kv.Shared.Foundation/Qml/ViewModelBridge.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace tool_editors_benchmark {

namespace {

using namespace Kestrova;
using Shared::Canvas::Tools::Model::KvPdfTool;
using Shared::Canvas::Tools::Model::KvPdfToolType;

// Runs the work on the main thread and returns its result. The blocking call lets the work capture
// the caller's locals by reference, and it must come from another thread, since the main thread
// would wait for itself.
double OnToolEditorsUIThread(const std::function<double()>& work)
{
    double ms = 0;
    QMetaObject::invokeMethod(qApp, [&] { ms = work(); }, Qt::BlockingQueuedConnection);
    return ms;
}

// One pass over the events may queue more, for example a layout that follows a property change.
// Several passes let such chains run out, and the fixed number keeps the call finite even while an
// animation goes on posting.
void SettleToolEditors()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

void SoftwareToolEditorWindows()
{
    // A static initialiser runs once per process, however many benchmarks ask. The graphics API
    // has to be set before the first window is created.
    static const bool software = [] {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        Controls::RegisterControlTypes();
        return true;
    }();
    // Uses the variable, so the compiler doesn't warn about it.
    static_cast<void>(software);
}

// What both benchmarks share: tools over temporary settings, the editor factories, an engine and a
// shown window. It has to be built and destroyed on the UI thread.
struct BenchToolEditors
{
    QTemporaryDir dir;
    std::shared_ptr<AppData::Settings::AppSettings> settings;
    std::shared_ptr<Services::Tools::ToolsState> tools;
    Views::Toolbar::ToolEditorFactories factories;
    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window;

    BenchToolEditors()
    {
        // Comes before the window below, as the renderer can't be chosen once a window exists, and
        // before any QML that needs the control types.
        SoftwareToolEditorWindows();
        settings = std::make_shared<AppData::Settings::AppSettings>(dir.filePath(QStringLiteral("local.json")),
                                                                    dir.filePath(QStringLiteral("roaming.json")));
        tools = std::make_shared<Services::Tools::ToolsState>(settings);
        // These kinds get a factory that yields no editor, so the map has a callable entry for
        // them.
        factories[Views::Toolbar::ToolEditorKind::InkToLine] = [](std::shared_ptr<KvPdfTool>) {
            return std::shared_ptr<Views::Toolbar::Edit::ToolEditorViewModel>();
        };
        factories[Views::Toolbar::ToolEditorKind::Text] = factories[Views::Toolbar::ToolEditorKind::InkToLine];
        // Adds the style editors' factories, among them the line-end one that the flyout benchmark
        // calls directly.
        Views::Toolbar::Edit::AddToolStyleEditors(factories, tools);
        window = std::make_unique<QQuickWindow>();
        window->resize(480, 640);
        window->show();
    }
    // Returns a duplicate of the first tool of that type, so changes made by an editor stay out of
    // the shared tools state. Null if the type isn't there.
    std::shared_ptr<KvPdfTool> Tool(KvPdfToolType type) const
    {
        for (const auto& tool : tools->AllTools()) {
            if (tool->Type() == type)
                return tool->Duplicate(false);
        }
        return nullptr;
    }
};

// The first argument picks the flyout, the second tells whether the converter keeps its previews.
// Setup, iterations and teardown are separate trips to the UI thread, with the pointers held here
// in between.
void BM_LineEndFlyoutOpening(benchmark::State& state)
{
    static const char* const flyouts[] = {"_startLineEndStyleFlyout", "_endLineEndStyleFlyout", "_linePatternFlyout"};
    const char* flyoutName = flyouts[state.range(0)];
    const bool cached = state.range(1) == 1;
    // The strings are put in place before the view is created, so its texts resolve from the first
    // binding on.
    OnToolEditorsUIThread([] {
        Kestrova::Testing::UseAppStrings();
        return 0.0;
    });
    std::unique_ptr<BenchToolEditors> bench;
    std::shared_ptr<Views::Toolbar::Edit::ToolEditorViewModel> editor;
    std::unique_ptr<QObject> bridge;
    QQuickItem* view = nullptr;
    QObject* flyout = nullptr;
    // The converter is looked up in the registry the application uses, to switch the very instance
    // that the QML asks for previews. The cast gives null if the entry has another type.
    auto* patterns = dynamic_cast<Converters::LinePatternToPathConverter*>(
        Converters::ConverterRegistry::Instance().Find(QStringLiteral("Converters.LinePatternToPath")).get());
    OnToolEditorsUIThread([&] {
        bench = std::make_unique<BenchToolEditors>();
        editor = bench->factories[Views::Toolbar::ToolEditorKind::LineEnd](bench->Tool(KvPdfToolType::ShapeLine));
        bridge = std::make_unique<Shared::Foundation::Qml::ViewModelBridge>(editor->Bound());
        QQmlComponent component(&bench->engine,
                                QUrl(QStringLiteral("qrc:/Kestrova/App/Views/Toolbar/Edit/ToolbarEditLineEndView.qml")));
        // The view model is passed as an initial property, so the bindings find it on their first
        // evaluation instead of running once against nothing.
        view = qobject_cast<QQuickItem*>(
            component.createWithInitialProperties({{QStringLiteral("viewModel"), QVariant::fromValue(bridge.get())}}));
        if (view) {
            // This sets the visual parent but hands over no ownership, which is why the teardown
            // deletes the view itself.
            view->setParentItem(bench->window->contentItem());
            view->setWidth(300);
            flyout = view->findChild<QObject*>(QString::fromLatin1(flyoutName));
        }
        SettleToolEditors();
        return 0.0;
    });
    // A missing view, flyout or converter is reported as an error in place of timings for
    // something that was never drawn.
    if (!view || !flyout || !patterns) {
        state.SkipWithError("the line-end view did not load");
    } else {
        for (auto _ : state) {
            const double ms = OnToolEditorsUIThread([&] {
                // Set on the UI thread, where the view uses the converter. The instance is shared,
                // so the teardown switches the cache on again for whatever runs next.
                patterns->UseCache = cached;
                QElapsedTimer timer;
                timer.start();
                QMetaObject::invokeMethod(flyout, "open");
                // Opening takes effect over several events, so they are handled before the frame
                // is drawn.
                SettleToolEditors();
                const QImage frame = bench->window->grabWindow();
                // Keeps the compiler from dropping the frame as an unused result.
                benchmark::DoNotOptimize(frame.constBits());
                // Read before the flyout closes, so closing isn't timed. It still has to happen,
                // or the next iteration would open a flyout that is already open.
                const double elapsed = timer.nsecsElapsed() / 1e6;
                QMetaObject::invokeMethod(flyout, "close");
                SettleToolEditors();
                return elapsed;
            });
            state.SetIterationTime(ms / 1000.0);
        }
    }
    OnToolEditorsUIThread([&] {
        patterns->UseCache = true;
        // Taken down from the outside in: the view before the bridge it is bound to, the bridge
        // before the editor behind it, and the window and engine last.
        delete view;
        bridge.reset();
        if (editor)
            editor->Dispose();
        editor.reset();
        bench.reset();
        return 0.0;
    });
}
// Three flyouts times two cache settings make six runs of ten iterations, with the cached runs
// listed as 1 and the others as 0.
BENCHMARK(BM_LineEndFlyoutOpening)
    ->ArgNames({"flyout", "cache"})
    ->ArgsProduct({{0, 1, 2}, {1, 0}})
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

// Switches one panel back and forth between two tools. The panel and its view model live through
// the whole run, so an iteration holds just the exchange of editors and the frame.
void BM_ToolSwitchRebuildsEditors(benchmark::State& state)
{
    std::unique_ptr<BenchToolEditors> bench;
    std::shared_ptr<Views::Toolbar::ToolbarEditViewModel> edit;
    std::unique_ptr<Views::Toolbar::ToolbarEditView> view;
    std::shared_ptr<KvPdfTool> shapes[2];
    std::shared_ptr<AppData::UI::AppModelUI> ui;
    std::shared_ptr<Services::UIThreadService> uiThread;
    OnToolEditorsUIThread([&] {
        Kestrova::Testing::UseAppStrings();
        bench = std::make_unique<BenchToolEditors>();
        auto display = std::make_shared<AppData::UI::DocumentHostDisplay>();
        ui = std::make_shared<AppData::UI::AppModelUI>(
            bench->settings, display, std::make_shared<AppData::UI::ActiveScreenState>(),
            std::make_shared<AppData::Chrome::AppChromeState>(bench->settings),
            std::make_shared<Shared::Canvas::Model::UI::Pointer::CanvasPointerState>(),
            std::make_shared<Services::Tools::ToolbarState>());
        uiThread = std::make_shared<Services::UIThreadService>(qApp);
        // The view model gets the same factories and tools as the flyout benchmark, so the editors
        // it builds are the real ones.
        edit = std::make_shared<Views::Toolbar::ToolbarEditViewModel>(uiThread, ui, bench->tools, bench->factories);
        view = std::make_unique<Views::Toolbar::ToolbarEditView>(bench->engine, bench->window->contentItem());
        view->SetViewModel(edit);
        // Duplicated once here, so copying a tool is not part of a switch.
        shapes[0] = bench->Tool(KvPdfToolType::ShapeRectangle);
        shapes[1] = bench->Tool(KvPdfToolType::ShapeLine);
        // Starts on the line tool, because the first timed switch goes to the rectangle at index
        // 0. Starting there would make the first iteration a switch to the same tool.
        edit->SetTool(shapes[1]);
        SettleToolEditors();
        return 0.0;
    });
    int next = 0;
    double slowest = 0;
    for (auto _ : state) {
        const double ms = OnToolEditorsUIThread([&] {
            QElapsedTimer timer;
            timer.start();
            // The timed span is the tool change, the events that follow from it, and the drawn
            // frame.
            edit->SetTool(shapes[next]);
            SettleToolEditors();
            const QImage frame = bench->window->grabWindow();
            benchmark::DoNotOptimize(frame.constBits());
            return timer.nsecsElapsed() / 1e6;
        });
        // Alternates 0, 1, 0, 1, so every iteration is a real change of tool.
        next = 1 - next;
        // Kept next to the library's average, which would hide one slow switch among 20.
        slowest = std::max(slowest, ms);
        state.SetIterationTime(ms / 1000.0);
    }
    state.counters["max_ms"] = slowest;
    OnToolEditorsUIThread([&] {
        // The view goes while its view model and the window are still there; then the view model
        // is disposed and released, and the engine and window follow.
        view.reset();
        edit->Dispose();
        edit.reset();
        bench.reset();
        return 0.0;
    });
}
BENCHMARK(BM_ToolSwitchRebuildsEditors)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tool_editors_benchmark
