// A window's modals through the workspace's modal layer, fades at 0: a
// modal from ShowModal to the first frame that shows its content (goal:
// under 50 ms), and 200 modals opened and closed, after which the screen's
// handlers, the layer's items and the process's memory must stay where they
// were after 20.
#include "Kv.App/Services/LegacyModalService.h"
#include "Kv.App/Services/Modal/ClosableModalView.h"
#include "Kv.App/Services/Modal/ModalService.h"
#include "Kv.App/Views/Workspace/WorkspaceModalPresenter.h"

#include "Kv.DataModel/AppData/UI/Display/ActiveScreenState.h"
#include "Kv.Shared.Services/DependencyInjection/Container.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <memory>

namespace modal_benchmark {

namespace {

using namespace Kestrova;
using namespace Kestrova::Services::Modal;
using Shared::Services::DependencyInjection::Container;
using Shared::Services::DependencyInjection::ContainerScope;
using Shared::Services::DependencyInjection::Lifetime;
using Shared::Services::DependencyInjection::Resolver;

// Posts the work to the application's thread and blocks until it has run, so the work may capture
// the caller's locals by reference. Calling it from the application's own thread would deadlock,
// so the benchmark bodies must run on another one. Work with nothing to time returns 0.0.
double OnUIThread(const std::function<double()>& work)
{
    double ms = 0;
    QMetaObject::invokeMethod(qApp, [&] { ms = work(); }, Qt::BlockingQueuedConnection);
    return ms;
}

// Every override is empty: the presenter needs a shortcut manager, but keyboard handling is no
// part of what is measured.
class NoShortcuts final : public ModalViewManager::ShortcutManager
{
public:
    void SetCurrentContext(const Shared::Services::Keyboard::ShortcutCommandActionSet<Kestrova::Services::Keyboard::ShortcutKeyContext,
                                                                                      Kestrova::Services::Keyboard::ShortcutKeyCommand>&,
                           bool) override
    {
    }
    void RemoveContext(Kestrova::Services::Keyboard::ShortcutKeyContext) override {}
    void Disable() override {}
    void Enable() override {}
    void ShowDebugMessages() override {}
    void HideDebugMessages() override {}
    void SetDefaultFocusControl(QObject*) override {}
};

// A panel of the size a small modal has.
class Panel final : public IModalContent
{
public:
    explicit Panel(QQmlEngine& engine)
    {
        // The QML is compiled from the string for each new panel, so a modal's opening time
        // includes that. If it failed to compile, create() would give null and Item() would return
        // null. The name BenchPanel is what the first benchmark searches for.
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nRectangle { objectName: \"BenchPanel\"; implicitWidth: 420; "
                          "implicitHeight: 260; color: \"#fafafa\"; Text { anchors.centerIn: parent; text: \"Pages\" } }",
                          QUrl(QStringLiteral("qrc:/modal-benchmark-panel.qml")));
        _item.reset(qobject_cast<QQuickItem*>(component.create()));
    }
    QQuickItem* Item() const override { return _item.get(); }

private:
    std::unique_ptr<QQuickItem> _item;
};

// A workspace's regions in a window, its modal presenter and a modal service
// over the window's screen.
struct Layer
{
    // The members with initializers, the modal service among them, exist before this body runs.
    // The body adds what depends on the window and the QML tree, and registers the modal view
    // types before the first ShowModal can ask for them.
    Layer()
    {
        // The choice of renderer has to come before the first window is made. The software
        // renderer draws without a GPU.
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        ModalViewManager::SetDefaultFadeDuration(0);
        window = std::make_unique<QQuickWindow>();
        window->resize(1000, 800);
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nItem { anchors.fill: parent\n"
                          "  Item { objectName: \"DocumentArea\"; anchors.fill: parent }\n"
                          "  Item { objectName: \"_LegacyModalDialog\"; anchors.fill: parent; property bool active }\n"
                          "  Item { objectName: \"_ContextTipPlaceholder\"; anchors.fill: parent }\n"
                          "  Item { objectName: \"_ModalViewPlaceholder\"; anchors.fill: parent; property bool active; "
                          "visible: active } }",
                          QUrl(QStringLiteral("qrc:/modal-benchmark-workspace.qml")));
        root.reset(qobject_cast<QQuickItem*>(component.create()));
        // The parent item only places the root in the window's scene. Ownership stays with the
        // unique_ptr.
        root->setParentItem(window->contentItem());
        // The factory captures this layer to reach its screen, so the container must not resolve a
        // view model once the layer is gone.
        container->Register<ClosableModalViewModel>(Lifetime::Scoped(ContainerScope::Modal), [this](const Resolver&) {
            return std::make_shared<ClosableModalViewModel>(screen);
        });
        container->RegisterFactory<ClosableModalView, ClosableModalView, std::shared_ptr<IModalContent>>(
            Lifetime::PerRequest(), [](const Resolver& r, std::shared_ptr<IModalContent> content) {
                return std::make_shared<ClosableModalView>(r.Resolve<ClosableModalViewModel>(), std::move(content));
            });
        presenter = std::make_unique<Views::Workspace::WorkspaceModalPresenter>(
            *root, engine, screen, std::make_shared<Services::LegacyModalService>(), std::make_shared<NoShortcuts>());
        // Showing the window and running the pending events here keeps the window's own start-up
        // out of the first measured modal.
        window->show();
        Settle();
    }
    // Takes things down in reverse order of use: the service, the presenter that was given
    // references to the root and the engine, the root, then the window. The last Settle runs the
    // deletions these steps put off while the engine is still alive, since members are destroyed
    // after this body.
    ~Layer()
    {
        modals.reset();
        presenter.reset();
        root.reset();
        window.reset();
        Settle();
    }

    // Objects released with deleteLater may survive a plain processEvents call, so their deletion
    // events are sent explicitly first. Without this, closed modals could still be counted as
    // items and memory.
    static void Settle()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    // Searches depth first and gives the first match, or null. An item's isVisible is also false
    // when an ancestor is hidden, so a panel that exists under an inactive placeholder is not
    // found.
    QQuickItem* Find(QQuickItem* under, const QString& name) const
    {
        if (under->objectName() == name && under->isVisible())
            return under;
        for (auto* child : under->childItems()) {
            if (auto* found = Find(child, name))
                return found;
        }
        return nullptr;
    }

    void Open()
    {
        // A new panel is made for each modal, inside the time the callers measure. The result of
        // ShowModal is dropped on purpose, as Close ends the modal.
        auto shown = modals->ShowModal(std::make_shared<Panel>(engine), false);
        static_cast<void>(shown);
    }
    void Close()
    {
        modals->Close();
        Settle();
    }

    // Declaration order matters here: members are built from top to bottom, and the modal
    // service's initializer uses the screen and the window scope, which in turn needs the
    // container. The engine comes first so that it is destroyed last, after the items made with
    // it.
    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window;
    std::unique_ptr<QQuickItem> root;
    std::shared_ptr<AppData::UI::ActiveScreenState> screen = std::make_shared<AppData::UI::ActiveScreenState>();
    std::shared_ptr<Container> container = Container::Create();
    std::shared_ptr<Shared::Services::DependencyInjection::Scope> windowScope = container->OpenScope(ContainerScope::Window);
    std::unique_ptr<Views::Workspace::WorkspaceModalPresenter> presenter;
    std::unique_ptr<ModalService> modals = std::make_unique<ModalService>(screen, windowScope);
};

// Clears pending deletions and hands freed heap pages back to the system first, so the figure
// reflects memory in use and not what the allocator holds in reserve. The second field of statm is
// the resident size in pages: 25,600 pages of 4,096 bytes give 100 MB.
double ResidentMegabytes()
{
    Layer::Settle();
    malloc_trim(0);
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void BM_ShowModalToItsFirstFrame(benchmark::State& state)
{
    std::unique_ptr<Layer> layer;
    OnUIThread([&] {
        layer = std::make_unique<Layer>();
        return 0.0;
    });
    for (auto _ : state) {
        const double ms = OnUIThread([&] {
            QElapsedTimer timer;
            timer.start();
            // The measured span runs from here through event handling to grabWindow, which renders
            // the frame before it returns the image.
            layer->Open();
            QCoreApplication::processEvents();
            const QImage frame = layer->window->grabWindow();
            benchmark::DoNotOptimize(frame.constBits());
            // The time is taken before the search and the close, so neither counts. If the panel
            // is not visible, -1 is returned as a mark that no real time can equal.
            const double elapsed = timer.nsecsElapsed() / 1e6;
            if (!layer->Find(layer->root.get(), QStringLiteral("BenchPanel")))
                return -1.0;
            layer->Close();
            return elapsed;
        });
        if (ms < 0) {
            state.SkipWithError("the modal's content did not show");
            break;
        }
        // Manual time is given in seconds, hence the division of the milliseconds by 1,000.
        state.SetIterationTime(ms / 1000);
    }
    OnUIThread([&] {
        layer.reset();
        return 0.0;
    });
}
BENCHMARK(BM_ShowModalToItsFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_TwoHundredModalsOpenedAndClosed(benchmark::State& state)
{
    std::unique_ptr<Layer> layer;
    OnUIThread([&] {
        layer = std::make_unique<Layer>();
        return 0.0;
    });
    double handlersAt20 = 0;
    double itemsAt20 = 0;
    double memoryAt20 = 0;
    for (auto _ : state) {
        const double ms = OnUIThread([&] {
            QElapsedTimer timer;
            timer.start();
            for (int i = 1; i <= 200; ++i) {
                layer->Open();
                QCoreApplication::processEvents();
                layer->Close();
                // The first 20 modals serve as warm-up, so one-time allocations and caches do not
                // look like growth. The sample is taken after Close, with no modal open, so it can
                // be compared with the state after the 200th.
                if (i == 20) {
                    handlersAt20 = layer->screen->PropertyChanged.SubscriberCount();
                    itemsAt20 = layer->presenter->ModalLayer()->childItems().size();
                    memoryAt20 = ResidentMegabytes();
                }
            }
            return timer.nsecsElapsed() / 1e6;
        });
        state.SetIterationTime(ms / 1000);
    }
    // The closing figures are read on the UI thread while the layer still exists. Each pair of
    // counters should match closely; an item or handler left behind by each modal would show as a
    // difference of 180.
    OnUIThread([&] {
        state.counters["screen_handlers_at_20"] = benchmark::Counter(handlersAt20);
        state.counters["screen_handlers_at_end"] = benchmark::Counter(layer->screen->PropertyChanged.SubscriberCount());
        state.counters["layer_items_at_20"] = benchmark::Counter(itemsAt20);
        state.counters["layer_items_at_end"] =
            benchmark::Counter(static_cast<double>(layer->presenter->ModalLayer()->childItems().size()));
        state.counters["rss_mb_at_20"] = benchmark::Counter(memoryAt20);
        state.counters["rss_mb_at_end"] = benchmark::Counter(ResidentMegabytes());
        layer.reset();
        return 0.0;
    });
}
// One iteration keeps the counters meaningful: a second pass would overwrite the samples at 20
// with values taken after 220 modals.
BENCHMARK(BM_TwoHundredModalsOpenedAndClosed)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

} // namespace modal_benchmark
