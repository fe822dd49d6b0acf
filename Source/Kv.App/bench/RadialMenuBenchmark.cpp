// The radial tool menu opened over the default radial tools: the buttons
// repainted from the tools and the first frame of the opening animation
// drawn (goal: under 16 ms of UI-thread work); the menu dragged around its
// window a move and a drawn frame at a time (goal: every frame under 8 ms).
#include "Kv.App/Behaviors/BehaviorTypes.h"
#include "Kv.App/Behaviors/FlickAndBounce.h"
#include "Kv.App/Controls/ControlTypes.h"
#include "Kv.App/Controls/RadialMenu/KvPdfRadialMenu.h"

#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/Services/Tools/DefaultTools.h"
#include "Kv.DataModel/Services/Tools/ToolsState.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace radial_menu_benchmark {

namespace {

using Kestrova::Controls::RadialMenu::KvPdfRadialMenu;

// Runs a radial menu in a real window and times it from inside the GUI thread. This helper posts a
// closure to the thread of qApp and blocks until its result is back, so it must be called from a
// different thread or it deadlocks. Both benchmarks use it in the same order: a setup that fills
// the tools state, builds the menu and draws once untimed, then one closure per iteration that
// returns its own milliseconds, then a teardown that destroys the window where it was made.
double OnUIThread(const std::function<double()>& work)
{
    double ms = 0;
    QMetaObject::invokeMethod(qApp, [&] { ms = work(); }, Qt::BlockingQueuedConnection);
    return ms;
}

void BM_RadialMenuOpened(benchmark::State& state)
{
    // Declared before the window, so the folder with the settings files is removed after the
    // window is gone.
    QTemporaryDir dir;
    std::unique_ptr<QQuickWindow> window;
    KvPdfRadialMenu* menu = nullptr;
    OnUIThread([&] {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        Kestrova::Controls::RegisterControlTypes();
        auto settings = std::make_shared<Kestrova::AppData::Settings::AppSettings>(
            dir.filePath(QStringLiteral("local.json")), dir.filePath(QStringLiteral("roaming.json")));
        auto tools = std::make_shared<Kestrova::Services::Tools::ToolsState>(settings);
        // The tools are set before the menu is built on this state, so the menu has buttons to
        // show from the start.
        tools->SetRadialTools(std::make_shared<Kestrova::AppData::IToolsState::ToolList>(
            Kestrova::Services::Tools::DefaultTools::DefaultRadial()));
        window = std::make_unique<QQuickWindow>();
        window->resize(320, 320);
        window->show();
        menu = new KvPdfRadialMenu(KvPdfRadialMenu::Services{tools, settings}, window->contentItem());
        menu->setSize({300, 300});
        menu->ApplyTemplate();
        QCoreApplication::processEvents();
        // One frame is drawn and thrown away, so the window's first-time drawing costs stay out of
        // the first iteration.
        static_cast<void>(window->grabWindow());
        return 0.0;
    });
    for (auto _ : state) {
        const double ms = OnUIThread([&] {
            QElapsedTimer timer;
            timer.start();
            menu->Open();
            // The animation is stopped and put at 16 ms, about one frame at 60 Hz, so the picture
            // drawn does not depend on how long Open took. Without a storyboard the frame is drawn
            // as it stands.
            if (auto* storyboard = menu->AnimationStoryboard()) {
                storyboard->pause();
                storyboard->setCurrentTime(16);
            }
            const QImage frame = window->grabWindow();
            benchmark::DoNotOptimize(frame.constBits());
            // Taken before Close, which only readies the menu for the next Open and is not part of
            // the measured work.
            const double elapsed = timer.nsecsElapsed() / 1e6;
            menu->Close(0);
            return elapsed;
        });
        state.SetIterationTime(ms / 1000);
    }
    OnUIThread([&] {
        // The menu pointer must not be used after this point.
        window.reset();
        return 0.0;
    });
}
BENCHMARK(BM_RadialMenuOpened)->UseManualTime()->Unit(benchmark::kMillisecond);

// The whole run is one drag: the button is pressed in the setup, each iteration moves the pointer
// once, and the teardown releases it.
void BM_RadialMenuDragFrame(benchmark::State& state)
{
    QTemporaryDir dir;
    std::unique_ptr<QQuickWindow> window;
    KvPdfRadialMenu* menu = nullptr;
    Kestrova::Behaviors::FlickAndBounce* flick = nullptr;
    // The pointer's position, shared by all the events sent. It starts at the middle of the 800 by
    // 600 window.
    QPointF at(400, 300);
    // Reads the position at the moment of the call and delivers the event before returning, so its
    // handling is finished when the frame is grabbed. Must run on the GUI thread while the window
    // exists.
    auto send = [&](QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, at, window->mapToGlobal(at), button, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(window.get(), &event);
    };
    OnUIThread([&] {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        Kestrova::Controls::RegisterControlTypes();
        Kestrova::Behaviors::RegisterBehaviorTypes();
        auto settings = std::make_shared<Kestrova::AppData::Settings::AppSettings>(
            dir.filePath(QStringLiteral("local.json")), dir.filePath(QStringLiteral("roaming.json")));
        auto tools = std::make_shared<Kestrova::Services::Tools::ToolsState>(settings);
        tools->SetRadialTools(std::make_shared<Kestrova::AppData::IToolsState::ToolList>(
            Kestrova::Services::Tools::DefaultTools::DefaultRadial()));
        window = std::make_unique<QQuickWindow>();
        window->resize(800, 600);
        window->show();
        // The workspace's holder: a point the menu is centred on.
        auto* holder = new QQuickItem(window->contentItem());
        menu = new KvPdfRadialMenu(KvPdfRadialMenu::Services{tools, settings}, holder);
        menu->setSize({300, 300});
        // Minus half of the 300 pixel size, which puts the menu's centre on the holder's origin.
        menu->setPosition({-150, -150});
        menu->ApplyTemplate();
        flick = new Kestrova::Behaviors::FlickAndBounce(holder);
        flick->Attach(holder);
        flick->SetThumb(menu);
        flick->SetPadding(21);
        // Moves to the same point at which the press is sent below.
        flick->MoveTo(400, 300);
        QCoreApplication::processEvents();
        static_cast<void>(window->grabWindow());
        // Sent after the first frame, when the menu is laid out and in place.
        send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
        return 0.0;
    });
    double worst = 0;
    // Picks the direction in runs of 40: steps 0 to 39 go right by 4, from x 400 to 560, and steps
    // 40 to 79 go back to 400. The 200 steps make five runs, so the pointer ends at 560.
    int step = 0;
    for (auto _ : state) {
        const double ms = OnUIThread([&] {
            QElapsedTimer timer;
            timer.start();
            // Back and forth across the middle of the window.
            at += QPointF((step++ / 40) % 2 ? -4 : 4, 0);
            // A move names no button as its cause, but the left one must be in the held buttons
            // for the drag to go on.
            send(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton);
            const QImage frame = window->grabWindow();
            benchmark::DoNotOptimize(frame.constBits());
            return timer.nsecsElapsed() / 1e6;
        });
        // Kept apart because the library's average would hide a single slow frame.
        worst = std::max(worst, ms);
        state.SetIterationTime(ms / 1000);
    }
    state.counters["worst_frame_ms"] = worst;
    // Read before the release and before the window goes. It shows whether the drag took hold: 160
    // if the menu followed the pointer exactly, 0 if it did not move.
    state.counters["moved_x"] = flick->TranslateX() - 400;
    OnUIThread([&] {
        // The release goes through the window, so it has to come before the reset.
        send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
        window.reset();
        return 0.0;
    });
}
// The fixed count keeps the path of the drag, and so the moved_x counter, the same from run to
// run.
BENCHMARK(BM_RadialMenuDragFrame)->Iterations(200)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

} // namespace radial_menu_benchmark
