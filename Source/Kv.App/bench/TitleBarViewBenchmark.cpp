// The title bar over fake window services: clicking through 20 tabs, one
// frame's UI-thread work per click (goal: every frame under 8 ms), and a
// strip of 50 tabs laid out again when the bar's width changes (goal: under
// 8 ms). The UI runs on the
// main thread.
#include "Views/Workspace/Chrome/ChromeItemFakes.h"

#include "Kv.App/Services/WindowManagement/IWindowTitleBarFacade.h"
#include "Kv.App/Themes/Rebrand/ThemeSystem/Services/UI/IThemeApplicatorService.h"
#include "Kv.App/Views/Workspace/Chrome/TabMoveDetails.h"
#include "Kv.App/Views/Workspace/Chrome/TitleBarView.h"

#include "Kv.DataModel/AppData/App/Chrome/AppChromeState.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace title_bar_view_benchmark {

namespace {

using namespace Kestrova;
using namespace Kestrova::Views::Workspace::Chrome;
using namespace Kestrova::Views::Workspace::Chrome::Testing;

// Stands in for the window's caption with fixed measures: 32 high, 138 kept free on the right, no
// system title bar. The setters do nothing, so no native window work enters the timings.
class CaptionArea final : public Services::WindowManagement::IWindowTitleBarFacade, public Shared::Foundation::NotifyBase2
{
public:
    double Height() const override { return 32; }
    double SystemOverlayRightInset() const override { return 138; }
    bool IsOperatingSystemTitleBarVisible() const override { return false; }
    void SetCustomTitleBar(bool) override {}
    void SetDragElement(QQuickItem*) override {}
    void SetCaptionButtonBackgroundColour(QColor, QColor, QColor, QColor, bool) override {}
    void SetCaptionButtonForegroundColour(QColor, QColor) override {}
    void SetBackgroundColour(QColor, QColor) override {}
    void SetForegroundColour(QColor, QColor) override {}
};

// Ignores registration and theme changes, so the view can be built without a theme system and no
// theming is timed.
class NoTheme final : public Themes::Rebrand::ThemeSystem::Services::UI::IThemeApplicatorService
{
public:
    void ApplyCurrentTheme() override {}
    void Register(QObject*, Themes::Rebrand::ThemeSystem::Services::UI::ThemeSystemElementThemePalette) override {}
};

// Holds a shown window with the title bar view in it, ready to be timed. Both benchmarks build one
// before their loop, so construction is not measured.
struct Rig
{
    explicit Rig(int tabs)
    {
        // Qt wants the graphics API chosen before the first window exists. The software renderer
        // keeps a graphics card and its driver out of the figures.
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        window = std::make_unique<QQuickWindow>();
        window->resize(1400, 60);
        window->show();
        for (int i = 0; i < tabs; ++i)
            hosts.push_back(w.AddHost(QStringLiteral("Document %1.pdf").arg(i)));
        // The first tab is the displayed one, which is why the click benchmark starts with tab 1.
        w.Display->SetDocumentHost(hosts.front());
        titleBar = w.MakeTitleBar();
        // Lets the model settle before the view binds to it, so the view is created over a
        // finished list of tabs.
        w.UIThread->RunPosted();
        QQmlComponent component(&engine, TitleBarView::ViewUrl());
        item = qobject_cast<QQuickItem*>(component.create());
        item->setParentItem(window->contentItem());
        item->setSize(QSizeF(1400, 40));
        // The pointer isn't kept here; later code reaches the view through the item's "view"
        // property, as View() does.
        new TitleBarView(*item, w.Facade, std::make_shared<CaptionArea>(), w.HostService, w.UIThread, w.Display,
                         [this](HostPtr host) {
                             // Builds the move details for whichever host the view passes in, from
                             // the rig's own services. It captures this, so the rig must outlive
                             // the view.
                             return std::make_shared<TabMoveDetails>(w.Workspace, w.HostService, w.Facade, std::move(host));
                         },
                         std::make_shared<NoTheme>(), std::make_shared<AppData::Chrome::AppChromeState>(w.Settings), w.Settings,
                         titleBar);
        // Handles the pending events and draws one frame here, so first layout and first paint
        // fall outside the loops.
        QCoreApplication::processEvents();
        window->grabWindow();
    }
    // The item goes first, while the engine, the window and the title bar's model still exist, and
    // the model is disposed after the view that shows it.
    ~Rig()
    {
        delete item;
        titleBar->Dispose();
    }
    QObject* View() const { return item->property("view").value<QObject*>(); }

    // Members are destroyed in reverse order, so the engine, declared first, outlives the window
    // and the models.
    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window;
    ChromeWindow w;
    std::vector<std::shared_ptr<ChromeHost>> hosts;
    std::shared_ptr<TitleBarViewModel> titleBar;
    QQuickItem* item = nullptr;
};

void ClickThroughTwentyTabs(benchmark::State& state)
{
    Rig rig(20);
    int next = 0;
    double worst = 0;
    for (auto _ : state) {
        // Steps 1, 2, ... 19, 0, so every click lands on a tab other than the current one. The 60
        // iterations make three full rounds.
        next = (next + 1) % 20;
        QElapsedTimer timer;
        timer.start();
        // Called by name through the meta-object, so the benchmark needs no more than a QObject
        // pointer to the view.
        QMetaObject::invokeMethod(rig.View(), "selectTab", Q_ARG(int, next));
        // The order follows the click: first the work posted to the fake UI thread, then Qt's own
        // events, then the frame. Drawing earlier would leave part of the click's work out of the
        // measured time.
        rig.w.UIThread->RunPosted();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        // Renders synchronously and reads the image back, so the drawing is finished when the
        // timer is read.
        rig.window->grabWindow();
        const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
        worst = std::max(worst, ms);
        // Manual time is given in seconds: 4 ms is passed as 0.004.
        state.SetIterationTime(ms / 1000);
    }
    state.counters["worst_ms"] = worst;
}

void LayOutFiftyTabs(benchmark::State& state)
{
    Rig rig(50);
    // Looked up once, outside the timing. It may be null, so the loop tests it before use.
    auto* strip = rig.item->findChild<QQuickItem*>(QStringLiteral("tabviewFiles"));
    double worst = 0;
    bool wide = true;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        // The bar narrowed and widened: the strip lays its 50 tabs out again.
        wide = !wide;
        // The flag starts true and the bar at 1400, so the first iteration narrows to 900 and each
        // later one changes the width again. Setting an equal width would cause no new layout.
        rig.item->setWidth(wide ? 1400 : 900);
        // polish() merely schedules the layout, which then runs before the frame is drawn, inside
        // the timed span.
        if (strip)
            strip->polish();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        rig.window->grabWindow();
        const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
        worst = std::max(worst, ms);
        state.SetIterationTime(ms / 1000);
    }
    state.counters["worst_ms"] = worst;
}

} // namespace

// Manual time makes the library use the values from SetIterationTime, and the fixed count keeps
// the run at whole rounds of the 20 tabs.
BENCHMARK(ClickThroughTwentyTabs)->Iterations(60)->Unit(benchmark::kMillisecond)->UseManualTime();
// 30 iterations give 15 narrowings and 15 widenings.
BENCHMARK(LayOutFiftyTabs)->Iterations(30)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace title_bar_view_benchmark
