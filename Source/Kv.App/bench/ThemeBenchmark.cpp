// The theme as views use it: the setting's write to the next frame with 50
// registered roots (goal: under 50 ms), the same after 1,000 roots were
// opened and closed (goal: flat), and a 2,000-row list with five converter
// bindings a row scrolled (goal: every frame under 8 ms; the frame here is
// drawn by the software renderer, so it bounds the UI thread's share).
#include "Kv.App/Themes/Rebrand/ThemeSystem/Services/UI/ThemeApplicatorService.h"
#include "Kv.App/Themes/ThemeTypes.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.Shared.Foundation/NotifyBase2.h"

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
#include <vector>

namespace theme_benchmark {

namespace {

using namespace Kestrova;
using namespace Kestrova::Themes::Rebrand::ThemeSystem::Services::UI;

// Times theme switches and list scrolling on the UI thread while the benchmark library runs on
// another thread. Each benchmark builds a ThemeScene through OnUIThread, draws one untimed frame,
// then times its passes there and hands the milliseconds back as manual time. A pass ends with
// grabWindow, which draws at once, so the measured span runs from the change to the finished
// frame. The scene makes its theme service the current one before it creates any QML, and teardown
// goes back to the UI thread, where the items were made.
class SteadyDesktop : public IOperatingSystemUISettingsFacade, public Shared::Foundation::NotifyBase2
{
public:
    // The answers are fixed and the setters do nothing, so the desktop brings no theme change of
    // its own into a timed pass.
    QColor AccentColour() const override { return {}; }
    void SetAccentColour(QColor) override {}
    ApplicationTheme DefaultAppMode() const override { return ApplicationTheme::Light; }
    void SetDefaultAppMode(ApplicationTheme) override {}
    bool IsHighContrast() const override { return false; }
};

// Posts the work to the application's thread and blocks until it has run, which is why callers may
// capture their locals by reference. That thread must be running its event loop, and a call made
// from it would deadlock on itself. Work with nothing to time returns 0.0 to fit the signature.
double OnUIThread(const std::function<double()>& work)
{
    double ms = 0;
    QMetaObject::invokeMethod(qApp, [&] { ms = work(); }, Qt::BlockingQueuedConnection);
    return ms;
}

std::unique_ptr<QQuickWindow> ThemeWindow(int width, int height)
{
    // Qt takes the graphics API only before the first QQuickWindow is constructed, so the choice
    // is made once, ahead of the window below.
    static const bool software = [] {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        return true;
    }();
    static_cast<void>(software);
    auto window = std::make_unique<QQuickWindow>();
    window->resize(width, height);
    window->show();
    QCoreApplication::processEvents();
    return window;
}

// A view's root as views write it: registered, its chrome and text read
// from the palette.
constexpr auto RootQml = R"(
    import QtQuick
    import Kestrova.Themes
    Rectangle {
        width: 40; height: 30
        color: KvTheme.colour("Theme.Colour.Chrome")
        border.color: KvTheme.colour("Theme.Colour.Border")
        Component.onCompleted: KvTheme.registerRoot()
        Text { text: "Aa"; color: KvTheme.colour("Theme.Colour.ChromeForeground") }
        Text { y: 14; text: "Bb"; color: KvTheme.colour("Theme.Colour.SecondaryForeground") }
    })";

// One engine for the process: the converter registry is a singleton
// instance, which Qt lets only the first engine that reads it use, and the
// benchmark library runs each benchmark more than once.
QQmlEngine& SharedEngine()
{
    // Parented to the application, so it outlives each scene. The first call must come on the UI
    // thread, because a QObject and its parent have to share a thread.
    static auto* engine = new QQmlEngine(qApp);
    return *engine;
}

// Members are destroyed in reverse order: the window and component go before the service and
// settings, and the temporary folder goes last. Engine is borrowed from SharedEngine and not
// owned.
struct ThemeScene
{
    QTemporaryDir Dir;
    std::shared_ptr<AppData::Settings::AppSettings> Settings;
    std::shared_ptr<ThemeApplicatorService> Service;
    QQmlEngine* Engine = nullptr;
    std::unique_ptr<QQmlComponent> Root;
    std::unique_ptr<QQuickWindow> Window;

    ThemeScene()
    {
        // Has to precede setData below, which compiles QML that imports Kestrova.Themes.
        Themes::RegisterThemeTypes();
        Settings = std::make_shared<AppData::Settings::AppSettings>(Dir.filePath(QStringLiteral("local.json")),
                                                                    Dir.filePath(QStringLiteral("roaming.json")));
        Service = std::make_shared<ThemeApplicatorService>(std::make_shared<SteadyDesktop>(), Settings);
        ThemeApplicatorService::SetCurrent(Service);
        Engine = &SharedEngine();
        Root = std::make_unique<QQmlComponent>(Engine);
        Root->setData(RootQml, QUrl());
        Window = ThemeWindow(800, 300);
    }

    // Runs before the members are destroyed, so the current service is cleared while Service is
    // still held here.
    ~ThemeScene() { ThemeApplicatorService::SetCurrent(nullptr); }

    // The caller owns the item and must delete it: setParentItem sets only the visual parent, so
    // the window does not free it.
    QQuickItem* MakeRoot(int index)
    {
        auto* item = qobject_cast<QQuickItem*>(Root->create());
        item->setParentItem(Window->contentItem());
        // Twenty columns of 40 fill the 800-wide window. Index 45 gives column 5 and row 2, so x
        // is 200 and y is 60.
        item->setPosition(QPointF((index % 20) * 40, (index / 20) * 30));
        return item;
    }
};

void BM_ThemeSwitchToNextFrame(benchmark::State& state)
{
    std::unique_ptr<ThemeScene> scene;
    std::vector<QQuickItem*> roots;
    OnUIThread([&] {
        scene = std::make_unique<ThemeScene>();
        // Roots opened and closed before: their entries must not slow a switch.
        for (int i = 0; i < state.range(0); ++i)
            delete scene->MakeRoot(i);
        // Fifty roots take three rows, 90 of the window's 300 pixels, so all of them are drawn in
        // each frame.
        for (int i = 0; i < 50; ++i)
            roots.push_back(scene->MakeRoot(i));
        // Draws the first frame here, so that its one-time setup stays out of the first measured
        // pass.
        static_cast<void>(scene->Window->grabWindow());
        return 0.0;
    });
    bool dark = false;
    for (auto _ : state) {
        const double ms = OnUIThread([&] {
            // Flipping on each pass makes the written value differ from the previous pass's;
            // writing the same mode again would leave nothing to measure.
            dark = !dark;
            QElapsedTimer timer;
            timer.start();
            scene->Settings->Set(AppData::Settings::Keys::CurrentTheme,
                                 static_cast<int32_t>(dark ? ThemeSystemTheme::DarkMode : ThemeSystemTheme::LightMode));
            const QImage frame = scene->Window->grabWindow();
            benchmark::DoNotOptimize(frame.constBits());
            return timer.nsecsElapsed() / 1e6;
        });
        // Manual time is given in seconds. The timer ran inside the posted work, so the wait for
        // the UI thread is not counted.
        state.SetIterationTime(ms / 1000);
    }
    OnUIThread([&] {
        // Read before the roots are deleted, so the count is taken with the 50 still open.
        state.counters["live_entries"] = scene->Service->RegisteredCount();
        qDeleteAll(roots);
        scene.reset();
        return 0.0;
    });
}
// The two runs differ only in how many roots were closed beforehand, so comparing their times
// shows whether closed roots cost anything.
BENCHMARK(BM_ThemeSwitchToNextFrame)->ArgName("closed_roots")->Arg(0)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond);

// Five bindings a row, each through the registry by key.
constexpr auto ListQml = R"(
    import QtQuick
    import Kestrova.Themes
    import Kestrova.Converters
    ListView {
        width: 400; height: 600
        model: 2000
        Component.onCompleted: KvTheme.registerRoot()
        delegate: Rectangle {
            required property int index
            readonly property bool odd: index % 2 === 1
            width: 400; height: 24
            color: Converters.convert("Converters.Boolean.Invert", odd) ? KvTheme.colour("Theme.Colour.Surface")
                                                                       : KvTheme.colour("Theme.Colour.Background")
            Text {
                text: "Row " + index
                color: KvTheme.colour("Theme.Colour.Foreground")
                visible: Converters.convert("Converters.Visibility", true)
            }
            Rectangle {
                x: 100; width: 10; height: 10
                visible: Converters.convert("Converters.Visibility.Invert", odd)
            }
            Rectangle {
                x: 120; width: 10; height: 10
                visible: Converters.convert("Theme.Converter.TrueWhenFalse", odd)
            }
            Rectangle {
                x: 140; width: 10; height: 10
                visible: !Converters.convert("Theme.Converter.CollapsedWhenTrue", odd)
            }
        }
    })";

void BM_ConvertedListScrolled(benchmark::State& state)
{
    std::unique_ptr<ThemeScene> scene;
    std::unique_ptr<QQmlComponent> component;
    QQuickItem* list = nullptr;
    OnUIThread([&] {
        scene = std::make_unique<ThemeScene>();
        scene->Window->resize(400, 600);
        component = std::make_unique<QQmlComponent>(scene->Engine);
        component->setData(ListQml, QUrl());
        list = qobject_cast<QQuickItem*>(component->create());
        // A QML error leaves no item to scroll, so the process stops here with the component's
        // message.
        if (!list)
            qFatal("%s", qPrintable(component->errorString()));
        list->setParentItem(scene->Window->contentItem());
        static_cast<void>(scene->Window->grabWindow());
        return 0.0;
    });
    double worst = 0;
    qreal y = 0;
    // The largest contentY: 2000 rows of 24 less the 600 in view is 47400. It repeats numbers from
    // ListQml and must change with them.
    const qreal end = 2000 * 24 - 600;
    for (auto _ : state) {
        const double ms = OnUIThread([&] {
            // A step of 37 is no multiple of the 24-pixel row, so each step brings in one or two
            // new rows at a shifting offset. The last position is 47397; the next, 47434, would
            // pass the end and wraps to 0. That jump is timed too and replaces the whole view.
            y = y + 37 > end ? 0 : y + 37;
            QElapsedTimer timer;
            timer.start();
            list->setProperty("contentY", y);
            const QImage frame = scene->Window->grabWindow();
            benchmark::DoNotOptimize(frame.constBits());
            return timer.nsecsElapsed() / 1e6;
        });
        // Kept apart because the library reports an average, which would hide a single slow frame.
        worst = std::max(worst, ms);
        state.SetIterationTime(ms / 1000);
    }
    state.counters["worst_frame_ms"] = worst;
    OnUIThread([&] {
        // The list goes first, while its component, window and theme service still exist.
        delete list;
        component.reset();
        scene.reset();
        return 0.0;
    });
}
BENCHMARK(BM_ConvertedListScrolled)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

} // namespace theme_benchmark
