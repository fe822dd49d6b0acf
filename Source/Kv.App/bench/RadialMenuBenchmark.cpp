// The radial tool menu opened over the default radial tools: the buttons
// repainted from the tools and the first frame of the opening animation
// drawn (goal: under 16 ms of UI-thread work).
#include "Kv.App/Controls/ControlTypes.h"
#include "Kv.App/Controls/RadialMenu/KvPdfRadialMenu.h"

#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/Services/Tools/DefaultTools.h"
#include "Kv.DataModel/Services/Tools/ToolsState.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace radial_menu_benchmark {

namespace {

using Kestrova::Controls::RadialMenu::KvPdfRadialMenu;

double OnUIThread(const std::function<double()>& work)
{
    double ms = 0;
    QMetaObject::invokeMethod(qApp, [&] { ms = work(); }, Qt::BlockingQueuedConnection);
    return ms;
}

void BM_RadialMenuOpened(benchmark::State& state)
{
    QTemporaryDir dir;
    std::unique_ptr<QQuickWindow> window;
    KvPdfRadialMenu* menu = nullptr;
    OnUIThread([&] {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        Kestrova::Controls::RegisterControlTypes();
        auto settings = std::make_shared<Kestrova::AppData::Settings::AppSettings>(
            dir.filePath(QStringLiteral("local.json")), dir.filePath(QStringLiteral("roaming.json")));
        auto tools = std::make_shared<Kestrova::Services::Tools::ToolsState>(settings);
        tools->SetRadialTools(std::make_shared<Kestrova::AppData::IToolsState::ToolList>(
            Kestrova::Services::Tools::DefaultTools::DefaultRadial()));
        window = std::make_unique<QQuickWindow>();
        window->resize(320, 320);
        window->show();
        menu = new KvPdfRadialMenu(KvPdfRadialMenu::Services{tools, settings}, window->contentItem());
        menu->setSize({300, 300});
        menu->ApplyTemplate();
        QCoreApplication::processEvents();
        static_cast<void>(window->grabWindow());
        return 0.0;
    });
    for (auto _ : state) {
        const double ms = OnUIThread([&] {
            QElapsedTimer timer;
            timer.start();
            menu->Open();
            if (auto* storyboard = menu->AnimationStoryboard()) {
                storyboard->pause();
                storyboard->setCurrentTime(16);
            }
            const QImage frame = window->grabWindow();
            benchmark::DoNotOptimize(frame.constBits());
            const double elapsed = timer.nsecsElapsed() / 1e6;
            menu->Close(0);
            return elapsed;
        });
        state.SetIterationTime(ms / 1000);
    }
    OnUIThread([&] {
        window.reset();
        return 0.0;
    });
}
BENCHMARK(BM_RadialMenuOpened)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

} // namespace radial_menu_benchmark
