// Zoom changes reaching the workspace view through the generic bridge,
// against the same changes through a plain Qt property, in one run.
// Goal: the bridge at most twice the plain property's time, and one
// notification per real change on both.
#include "Views/Workspace/WorkspaceFakes.h"

#include "Kv.App/Views/Workspace/WorkspaceView.h"

#include "Kv.Shared.Types/Async/BlockingWait.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMetaObject>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include <benchmark/benchmark.h>

#include <memory>

namespace viewer_scale_benchmark {

namespace {

using namespace Kestrova::Views::Workspace;

// Sends the same series of scale writes to the workspace view model and to a plain QObject, and
// compares their time, notification counts and displayed text. A single Scene, made on the UI
// thread at first use, holds both paths in one window and counts notifications from each for as
// long as it lives. Each iteration runs both write loops in one blocking call to the UI thread, so
// the benchmark thread touches the shared counters only while no such call is running.
constexpr int Writes = 1000;

// The plain form: one Q_PROPERTY with its own signal.
class PlainScale : public QObject
{
    Q_OBJECT
    Q_PROPERTY(double ViewerScale READ ViewerScale NOTIFY viewerScaleChanged)

public:
    double ViewerScale() const { return _scale; }
    void SetViewerScale(double value)
    {
        // Uses the view model's tolerance so that both sides drop the same writes. A dropped write
        // leaves _scale alone, so the next one is compared with the last accepted value.
        if (qAbs(value - _scale) <= WorkspaceViewModel::ViewerScaleTolerance)
            return;
        _scale = value;
        Q_EMIT viewerScaleChanged();
    }

Q_SIGNALS:
    void viewerScaleChanged();

private:
    // Starts at 1.0, so the first write of a series, 2.0, is a real change.
    double _scale = 1.0;
};

// Pairs of writes: a real change, then one inside the tolerance.
double ScaleAt(int i)
{
    // For i = 0 to 3 this gives 2.0, 2.0005, 1.0 and 1.0005, then repeats. A series of 1000 holds
    // 500 real changes and ends with 1.0 accepted, so the next series again opens with a change.
    return ((i / 2) % 2 == 0 ? 2.0 : 1.0) + (i % 2) * 0.0005;
}

// Lives on the UI (main) thread; the benchmark thread only asks it to run.
struct Scene
{
    Scene()
    {
        // The graphics API must be set before the first window draws.
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        window = std::make_unique<QQuickWindow>();
        window->resize(800, 500);
        window->show();
        viewModel = w.MakeViewModel();
        Kestrova::Shared::Types::Async::BlockingWait(viewModel->Activate());
        view = std::make_unique<WorkspaceView>(viewModel, engine);
        view->Root()->setParentItem(window->contentItem());
        view->Root()->setSize(QSizeF(800, 500));
        w.hosts->CreateWithDocument(w.docs.Make(QStringLiteral("Bench.pdf")));
        w.workspace->SetDocumentHostById(w.window->DocumentHosts()->At(0)->DocId());
        // Lets queued work from choosing the document run before the children are searched.
        QCoreApplication::processEvents();
        // Stays null if no child has this name; the benchmark then reads an empty text and
        // same_text comes out 0.
        for (auto* child : view->Root()->findChildren<QQuickItem*>()) {
            if (child->objectName() == QStringLiteral("ZoomLevel"))
                bridgedText = child;
        }

        QQmlComponent component(&engine);
        // The binding follows the property's notify signal. Rounding hides the small writes:
        // 2.0005 shows as 200%, like 2.0. A required property has to be supplied at creation,
        // hence the initial properties below.
        component.setData("import QtQuick\nText { required property QtObject source; "
                          "text: Math.round(source.ViewerScale * 100) + \"%\" }",
                          QUrl(QStringLiteral("qrc:/PlainScale.qml")));
        plainText.reset(qobject_cast<QQuickItem*>(
            component.createWithInitialProperties({{"source", QVariant::fromValue<QObject*>(&plain)}})));
        plainText->setParentItem(window->contentItem());

        // The event reports property names, so other changes of the view model are filtered out of
        // the count.
        modelConnection = viewModel->PropertyChanged.Subscribe([this](const QString& name) {
            if (name == u"ViewerScale")
                ++bridgedNotifications;
        });
        QObject::connect(&plain, &PlainScale::viewerScaleChanged, [this] { ++plainNotifications; });
    }

    Kestrova::Views::Workspace::Testing::WorkspaceWindow w;
    std::unique_ptr<QQuickWindow> window;
    QQmlEngine engine;
    std::shared_ptr<WorkspaceViewModel> viewModel;
    std::unique_ptr<WorkspaceView> view;
    QQuickItem* bridgedText = nullptr;
    PlainScale plain;
    std::unique_ptr<QQuickItem> plainText;
    Kestrova::Shared::Types::Framework::EventConnection modelConnection;
    std::int64_t bridgedNotifications = 0;
    std::int64_t plainNotifications = 0;
};

// Initialised once and never deleted, so no window is torn down by static destruction after the
// application has gone. The first call must come from outside the UI thread, because it blocks on
// it.
Scene& TheScene()
{
    static Scene* scene = [] {
        Scene* made = nullptr;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [&made] { made = new Scene(); }, Qt::BlockingQueuedConnection);
        return made;
    }();
    return *scene;
}

void ViewerScaleThroughBridgeAndPlainProperty(benchmark::State& state)
{
    Scene& scene = TheScene();
    // The scene outlives the runs of different iteration counts.
    const std::int64_t bridgedBefore = scene.bridgedNotifications;
    const std::int64_t plainBefore = scene.plainNotifications;
    std::int64_t bridgedNs = 0;
    std::int64_t plainNs = 0;
    std::int64_t realChanges = 0;
    QString bridgedShown;
    QString plainShown;
    for (auto _ : state) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [&] {
                QElapsedTimer timer;
                timer.start();
                for (int i = 0; i < Writes; ++i)
                    scene.viewModel->SetViewerScale(ScaleAt(i));
                bridgedNs += timer.nsecsElapsed();
                timer.restart();
                for (int i = 0; i < Writes; ++i)
                    scene.plain.SetViewerScale(ScaleAt(i));
                plainNs += timer.nsecsElapsed();
                // Read on the UI thread straight after the writes, so an update of the text that
                // came later would not be seen.
                bridgedShown = scene.bridgedText ? scene.bridgedText->property("text").toString() : QString();
                plainShown = scene.plainText->property("text").toString();
            },
            Qt::BlockingQueuedConnection);
        // Half the writes are real changes by the pattern in ScaleAt; the two notification ratios
        // depend on this and are 1 when each change notifies once.
        realChanges += Writes / 2;
    }
    state.counters["bridge_to_plain_time"] = plainNs > 0 ? static_cast<double>(bridgedNs) / plainNs : 0;
    state.counters["bridge_notifications_per_change"] =
        realChanges > 0 ? static_cast<double>(scene.bridgedNotifications - bridgedBefore) / realChanges : 0;
    state.counters["plain_notifications_per_change"] =
        realChanges > 0 ? static_cast<double>(scene.plainNotifications - plainBefore) / realChanges : 0;
    // Compares the texts left by the last iteration; after a full series the plain one reads 100%.
    state.counters["same_text"] = bridgedShown == plainShown ? 1 : 0;
    state.SetItemsProcessed(state.iterations() * Writes);
}
// Real time, because the work runs on the UI thread and this thread's CPU time would hold little
// but the wait.
BENCHMARK(ViewerScaleThroughBridgeAndPlainProperty)->UseRealTime();

} // namespace

} // namespace viewer_scale_benchmark

#include "ViewerScaleBenchmark.moc"
