// The home screen's list layout over 1,000 files, scrolled end to end a row
// at a time: each step's UI-thread work up to its drawn frame, the software
// scene graph's drawing included (goal: every frame under 8 ms); and one
// search keystroke that takes nine rows in ten out of the list and back,
// the list's own bookkeeping of each row change included.
#include "Views/Dashboard/v2/DashboardHomeFakes.h"

#include "Kv.App/Themes/ThemeTypes.h"
#include "Kv.App/Views/Dashboard/v2/DashboardBindings.h"
#include "Kv.App/Views/Dashboard/v2/DashboardDocumentListView.h"
#include "Kv.App/Views/Dashboard/v2/DashboardPartTypes.h"

#include "Kv.Shared.Foundation/Qml/ViewModelBridge.h"

#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace dashboard_list_scroll_benchmark {

namespace {

using namespace Kestrova::Testing::DashboardHome;
using Kestrova::Views::Dashboard::v2::DashboardDocumentListView;

constexpr int Files = 1000;
// The goal is reported and used for counting only; a slower frame does not fail the run.
constexpr double FrameGoalMs = 8;

// Returns the first item of that name below the given one, depth first, or null. The given item is
// not compared.
QQuickItem* FindNamed(QQuickItem* under, const QString& name)
{
    for (auto* child : under->childItems()) {
        if (child->objectName() == name)
            return child;
        if (auto* found = FindNamed(child, name))
            return found;
    }
    return nullptr;
}

// Sorts its own copy, so the frames stay in the order they were drawn.
double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// A shown window with the list layout over 1,000 fake files. If the QML does not load, view stays
// null, and each benchmark checks that before it uses the list.
struct Rig
{
    Rig()
    {
        // The renderer is chosen before the window exists, as it cannot change once the scene
        // graph is running.
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        Kestrova::Themes::RegisterThemeTypes();
        Kestrova::Views::Dashboard::v2::RegisterDashboardPartTypes();
        window = std::make_unique<QQuickWindow>();
        window->resize(1000, 800);
        window->show();
        // The remainders mix the rows: file 6 has the flag set and two users, file 3 the flag and
        // no users, file 4 an upload available, file 5 none of these. Names are padded to four
        // digits, "Report 0006.pdf", which the search benchmark relies on.
        for (int i = 0; i < Files; ++i) {
            auto file = home.AddFile(QStringLiteral("Report %1.pdf").arg(i, 4, 10, QLatin1Char('0')), i % 3 == 0);
            file->Folder = QStringLiteral("/home/ada/Reports");
            file->UploadAvailable = i % 3 == 1;
            file->Users = i % 6 == 0 ? 2 : 0;
        }
        viewModel = home.MakeLoaded();
        viewModel->SetIsListViewShown(true);
        bridge = new Kestrova::Shared::Foundation::Qml::ViewModelBridge(
            Kestrova::Views::Dashboard::v2::DashboardBindings::Bind(viewModel), window->contentItem());
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport Kestrova.DashboardHome\nDashboardDocumentListView {}\n",
                          QUrl(QStringLiteral("qrc:/bench.qml")));
        // Initial properties are set before the object is completed, so the view's bindings find
        // the view model and the size from the start.
        view = qobject_cast<DashboardDocumentListView*>(
            component.createWithInitialProperties({{"viewModel", QVariant::fromValue<QObject*>(bridge)},
                                                   {"width", 1000},
                                                   {"height", 800}}));
        if (view) {
            view->setParentItem(window->contentItem());
            Frame();
        }
    }
    // The view is deleted here, ahead of the members, so it goes while its view model, window and
    // engine still live.
    ~Rig() { delete view; }
    // A step's work up to its frame, with the rows it let go deleted as the
    // event loop deletes them after the frame.
    void Frame()
    {
        // Pending events run first, so the grab draws the state they leave behind.
        QCoreApplication::processEvents();
        window->grabWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    HomeFixture home;
    // Declared before the window, so it is destroyed after it.
    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window;
    std::shared_ptr<DashboardViewModel> viewModel;
    QObject* bridge = nullptr;
    DashboardDocumentListView* view = nullptr;
};

void ListScroll(benchmark::State& state)
{
    Rig rig;
    QQuickItem* list = rig.view && rig.view->TemplateRoot()
                           ? FindNamed(rig.view->TemplateRoot(), QStringLiteral("DocumentListView"))
                           : nullptr;
    if (!list) {
        state.SkipWithError("no list");
        return;
    }
    std::vector<double> frames;
    for (auto _ : state) {
        // A list shorter than its view would give a negative end; the floor of 0 still yields one
        // frame. A content height of 56,000 in a view of 800, for example, ends at 55,200 and
        // takes 986 steps of 56.
        const double end = std::max(0.0, list->property("contentHeight").toDouble() - list->height());
        for (double y = 0; y <= end; y += 56) {
            QElapsedTimer timer;
            timer.start();
            list->setProperty("contentY", y);
            rig.Frame();
            frames.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        }
        // Going back to the top is not among the recorded frames, though the library's own real
        // time for the pass includes it.
        list->setProperty("contentY", 0);
        rig.Frame();
    }
    state.counters["worst_frame_ms"] = frames.empty() ? 0 : *std::max_element(frames.begin(), frames.end());
    state.counters["goal_frame_ms"] = FrameGoalMs;
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["frame_median_ms"] = Median(frames);
    // A frame of exactly 8 ms counts as over.
    state.counters["frames_over_8ms"] = static_cast<double>(
        std::count_if(frames.begin(), frames.end(), [](double f) { return f >= FrameGoalMs; }));
}
BENCHMARK(ListScroll)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// Alternates between narrowing the list and restoring it, so the average covers both directions.
void ListSearchKeystroke(benchmark::State& state)
{
    Rig rig;
    if (!rig.view) {
        state.SkipWithError("no list");
        return;
    }
    bool narrow = true;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        // "Report 01" fits the names 0100 to 0199, 100 of the 1,000, so 900 rows leave and the
        // next pass brings them back.
        rig.viewModel->SetSearchText(narrow ? QStringLiteral("Report 01") : QString());
        // The sample ends when the setter returns. It covers what the change does on the spot; the
        // frame below is drawn outside it.
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
        narrow = !narrow;
        rig.Frame();
    }
}
// Ten passes make five narrowings and five restorations; an odd number would tilt the average
// towards narrowing.
BENCHMARK(ListSearchKeystroke)->Iterations(10)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace

} // namespace dashboard_list_scroll_benchmark
