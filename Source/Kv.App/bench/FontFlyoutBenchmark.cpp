// The text editor's font flyout over the 218 fonts of the catalogue, in a
// window on the software renderer: from the button's press to the open
// list drawn (goal: under 150 ms), and a scroll through the whole list, one
// frame per step, with the longest frame's UI-thread work (goal: every
// frame under 8 ms).
#include "AppStrings.h"

#include "Kv.App/Controls/ControlTypes.h"
#include "Kv.App/Services/Fonts/FontService.h"
#include "Kv.App/Services/UIThreadService.h"
#include "Kv.App/TextBoxUIContainer.h"
#include "Kv.App/Views/Toolbar/Edit/ToolOptionEditors.h"

#include "Kv.DataModel/AppData/App/AppModelApp.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/UI/Display/DocumentHostDisplay.h"
#include "Kv.DataModel/Services/Tools/ToolsState.h"

#include "Kv.Shared.Document/TextStyle.h"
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

#include <algorithm>
#include <memory>

namespace font_flyout_benchmark {

namespace {

using namespace Kestrova;
using Shared::Canvas::Tools::Model::KvPdfTool;
using Shared::Canvas::Tools::Model::KvPdfToolType;

// Runs work on qApp's thread and blocks until its result is in ms. Callers measure inside work and
// return the milliseconds, so the time spent queued is left out; set-up and teardown return 0.
double OnFontFlyoutUIThread(const std::function<double()>& work)
{
    double ms = 0;
    QMetaObject::invokeMethod(qApp, [&] { ms = work(); }, Qt::BlockingQueuedConnection);
    return ms;
}

// Handling one event can post others, so a single pass may leave layout or bindings half done.
// Five passes are a fixed limit: a loop until nothing is pending might not end while an animation
// runs. Call it on the UI thread.
void SettleFontFlyout()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

// The text editor's view of a text tool, on screen, with its flyout closed.
struct BenchFontFlyout
{
    QTemporaryDir dir;
    std::shared_ptr<AppData::Settings::AppSettings> settings;
    std::shared_ptr<Services::Tools::ToolsState> tools;
    std::shared_ptr<Views::Toolbar::Edit::ToolEditorViewModel> editor;
    // The QML view gets this object as a plain pointer in its viewModel property, so it has to
    // outlive the view.
    std::unique_ptr<QObject> bridge;
    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window;
    // Owned here and deleted in the destructor, since setParentItem sets the visual parent and not
    // the owner. flyout and list point into this view's tree and are gone once it is deleted.
    QQuickItem* view = nullptr;
    QObject* flyout = nullptr;
    QQuickItem* list = nullptr;

    BenchFontFlyout()
    {
        // Both benchmarks build this fixture, but these settings belong to the process, so a
        // static initialiser runs them once. The graphics API has to be chosen before the first
        // QQuickWindow is made, which is why this comes ahead of everything else.
        static const bool once = [] {
            QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
            Controls::RegisterControlTypes();
            Shared::Document::TextStyle::SetDefaultTextStyles(QStringLiteral("Liberation Sans"), QStringLiteral("Arial"));
            return true;
        }();
        static_cast<void>(once);
        Kestrova::Testing::UseAppStrings();
        settings = std::make_shared<AppData::Settings::AppSettings>(dir.filePath(QStringLiteral("local.json")),
                                                                    dir.filePath(QStringLiteral("roaming.json")));
        tools = std::make_shared<Services::Tools::ToolsState>(settings);
        auto fonts = std::make_shared<Services::FontService>();
        Views::Toolbar::ToolEditorFactories factories;
        // Fills the factories that the Text editor is taken from below. The same FontService goes
        // to the text box container and to the editors, so there is one font catalogue.
        Views::Toolbar::Edit::AddToolOptionEditors(
            factories, Views::Toolbar::Edit::ToolOptionEditorServices{
                           tools, nullptr, std::make_shared<TextBoxUIContainer>(fonts),
                           std::make_shared<Services::UIThreadService>(qApp), fonts,
                           std::make_shared<AppData::UI::DocumentHostDisplay>()});
        std::shared_ptr<KvPdfTool> tool;
        // The loop has no break, so with several text tools the last one wins. The editor gets a
        // duplicate and leaves the tool held by ToolsState alone.
        for (const auto& candidate : tools->AllTools()) {
            if (candidate->Type() == KvPdfToolType::TextInsert)
                tool = candidate->Duplicate(false);
        }
        editor = factories[Views::Toolbar::ToolEditorKind::Text](tool);
        bridge = std::make_unique<Shared::Foundation::Qml::ViewModelBridge>(editor->Bound());
        window = std::make_unique<QQuickWindow>();
        window->resize(420, 720);
        window->show();
        QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/Kestrova/App/Views/Toolbar/Edit/ToolbarEditTextView.qml")));
        // The view model is passed as an initial property, so the view's bindings find it on their
        // first evaluation instead of starting from null.
        view = qobject_cast<QQuickItem*>(
            component.createWithInitialProperties({{QStringLiteral("viewModel"), QVariant::fromValue(bridge.get())}}));
        // A component that fails to load gives null. flyout and list then stay null as well, and
        // Loaded tells the benchmarks to skip.
        if (!view)
            return;
        view->setParentItem(window->contentItem());
        view->setWidth(400);
        // Both are found by objectName, so renaming either in the QML file makes Loaded return
        // false.
        flyout = view->findChild<QObject*>(QStringLiteral("_pageFlyout"));
        list = view->findChild<QQuickItem*>(QStringLiteral("fontList"));
        SettleFontFlyout();
        // The panel is already drawn when the user opens the flyout.
        window->grabWindow();
    }
    // The view goes first because its bindings read the bridge, then the bridge because it wraps
    // the editor, and the editor is disposed last. The pointers are null-safe here, so a fixture
    // that failed half way can be destroyed too.
    ~BenchFontFlyout()
    {
        delete view;
        bridge.reset();
        if (editor)
            editor->Dispose();
    }
    bool Loaded() const { return view && flyout && list; }
};

void BM_FontFlyoutOpening(benchmark::State& state)
{
    std::unique_ptr<BenchFontFlyout> bench;
    OnFontFlyoutUIThread([&] {
        bench = std::make_unique<BenchFontFlyout>();
        return 0.0;
    });
    // The skip doesn't return: the function goes on to the teardown at its end, which has to run
    // on the UI thread.
    if (!bench->Loaded()) {
        state.SkipWithError("the text editor's view did not load");
    } else {
        for (auto _ : state) {
            const double ms = OnFontFlyoutUIThread([&] {
                QElapsedTimer timer;
                timer.start();
                QMetaObject::invokeMethod(bench->flyout, "open");
                SettleFontFlyout();
                // grabWindow renders the scene and reads it back, so the time includes drawing the
                // open list and not just the request to open it.
                const QImage frame = bench->window->grabWindow();
                benchmark::DoNotOptimize(frame.constBits());
                // Read before the flyout is closed, so closing isn't counted. The close and the
                // settling after it put the next iteration back to a closed flyout.
                const double elapsed = timer.nsecsElapsed() / 1e6;
                QMetaObject::invokeMethod(bench->flyout, "close");
                SettleFontFlyout();
                return elapsed;
            });
            state.SetIterationTime(ms / 1000.0);
        }
        // The rows the list really shows, to check the result against the size of the catalogue.
        state.counters["fonts"] = bench->list->property("count").toDouble();
    }
    OnFontFlyoutUIThread([&] {
        bench.reset();
        return 0.0;
    });
}
BENCHMARK(BM_FontFlyoutOpening)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_FontFlyoutScrolling(benchmark::State& state)
{
    std::unique_ptr<BenchFontFlyout> bench;
    OnFontFlyoutUIThread([&] {
        bench = std::make_unique<BenchFontFlyout>();
        // Opened and drawn once before the loop, so the cost of opening doesn't show up as the
        // first scrolled frame.
        if (bench->Loaded()) {
            QMetaObject::invokeMethod(bench->flyout, "open");
            SettleFontFlyout();
            bench->window->grabWindow();
        }
        return 0.0;
    });
    // Both run on over all five iterations: worst is the longest frame of the whole run and frames
    // the total drawn. The lambda writes them on the UI thread, and the blocking call makes them
    // ready to read here.
    double worst = 0;
    int frames = 0;
    if (!bench->Loaded()) {
        state.SkipWithError("the text editor's view did not load");
    } else {
        for (auto _ : state) {
            const double ms = OnFontFlyoutUIThread([&] {
                QElapsedTimer whole;
                whole.start();
                // The furthest the list can scroll. With a content height of 1000 and a list
                // height of 360 the end is 640, and steps of 80 from 0 to 640 make 9 frames. A
                // list that fits its view without scrolling has a negative end and draws none.
                const double end = bench->list->property("contentHeight").toDouble() - bench->list->height();
                // Back to the top, where the previous pass left off at the bottom. This falls
                // within the pass's time but before any frame timer starts.
                bench->list->setProperty("contentY", 0.0);
                SettleFontFlyout();
                // Two rows and a half per frame, top to bottom.
                for (double y = 0; y <= end; y += 80) {
                    // A frame's time holds the move, the events it causes, such as making rows
                    // that come into view, and the drawing.
                    QElapsedTimer frame;
                    frame.start();
                    bench->list->setProperty("contentY", y);
                    QCoreApplication::processEvents();
                    const QImage drawn = bench->window->grabWindow();
                    benchmark::DoNotOptimize(drawn.constBits());
                    worst = std::max(worst, frame.nsecsElapsed() / 1e6);
                    ++frames;
                }
                return whole.nsecsElapsed() / 1e6;
            });
            state.SetIterationTime(ms / 1000.0);
        }
    }
    state.counters["frames"] = frames;
    state.counters["max_frame_ms"] = worst;
    OnFontFlyoutUIThread([&] {
        bench.reset();
        return 0.0;
    });
}
BENCHMARK(BM_FontFlyoutScrolling)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace font_flyout_benchmark
