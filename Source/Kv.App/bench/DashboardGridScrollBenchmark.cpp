// The home screen's grid over 1,000 entries scrolled top to bottom, one
// step a frame, while the thumbnails arrive a few a frame: the UI thread's
// work per frame (goal: every frame under 8 ms).
#include "Views/Dashboard/v2/DashboardHomeFakes.h"

#include "Kv.App/Views/Dashboard/v2/DashboardView.h"

#include "KvTesting/QuickWindow.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQuickItem>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace dashboard_grid_scroll_benchmark {

namespace {

using namespace Kestrova::Testing::DashboardHome;
using Kestrova::Testing::QuickWindow;

constexpr int GridEntries = 1000;
// At four a frame the 1,000 thumbnails need 250 frames, so they arrive during the scroll and not
// ahead of it.
constexpr int ArrivalsPerFrame = 4;

// Searches depth first, each child before its own subtree and that before the next sibling. The
// starting item itself is not tested, and null means no match.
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

// Takes a copy, so sorting leaves the caller's frames in their order. An even count gives the
// upper of the two middle values: 1, 2, 3, 4 gives 3.
double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void ScrollThousandTiles(benchmark::State& state)
{
    HomeFixture fixture;
    std::vector<std::shared_ptr<FakeFile>> files;
    for (int i = 0; i < GridEntries; ++i) {
        auto file = std::make_shared<FakeFile>(QStringLiteral("Report %1.pdf").arg(i), i % 5 == 0);
        // Each file was opened a minute before the one added ahead of it, so newest first is also
        // the order of the indexes.
        file->Accessed = QDateTime(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC).addSecs(-60 * i);
        fixture.Data->List.Add(file);
        files.push_back(file);
    }
    auto viewModel = fixture.MakeLoaded();
    QuickWindow window(1280, 820);
    Kestrova::Views::Dashboard::v2::DashboardView view(window.Engine, viewModel, window.Root());
    view.Item()->setSize(window.Root()->size());
    QuickWindow::WaitUntil([&] { return viewModel->IsInitialized(); }, 15000);
    auto* grid = FindNamed(view.Item(), QStringLiteral("DocumentGridView"));
    // One picture serves every entry; QImage shares its pixels, so handing it out copies none.
    QImage picture(120, 160, QImage::Format_ARGB32_Premultiplied);
    picture.fill(QColor(200, 210, 230));
    std::vector<double> frames;
    // Counted across passes: a second pass would scroll over thumbnails that are all there
    // already.
    std::size_t arrived = 0;
    for (auto _ : state) {
        grid->setProperty("contentY", 0.0);
        QCoreApplication::processEvents();
        // The end is read each step: the grid's columns follow the view's
        // width, which may still settle once the scroll has begun.
        const auto end = [grid] { return grid->property("contentHeight").toDouble() - grid->height(); };
        for (double y = 0; y < end(); y += 60) {
            QElapsedTimer timer;
            timer.start();
            // The arrivals lie inside the timed part, so the bindings they wake count towards the
            // frame.
            for (int n = 0; n < ArrivalsPerFrame && arrived < files.size(); ++n, ++arrived) {
                files[arrived]->Thumbnail = picture;
                files[arrived]->RaisePropertyChanged("GridThumbnail");
            }
            grid->setProperty("contentY", y);
            // The grab draws the frame before it returns, and the events it leaves behind are
            // handled next.
            window.Window->grabWindow();
            QCoreApplication::processEvents();
            // processEvents does not carry out deferred deletes. Sending them here charges the
            // frame for tiles it let go and keeps them from piling up over the run.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            frames.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        }
    }
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["frame_median_ms"] = Median(frames);
    // With no frames max_element would return the end, which must not be read.
    state.counters["frame_max_ms"] = frames.empty() ? 0 : *std::max_element(frames.begin(), frames.end());
    state.counters["frames_over_8ms"] =
        static_cast<double>(std::count_if(frames.begin(), frames.end(), [](double f) { return f >= 8; }));
    viewModel->Dispose();
}

} // namespace

BENCHMARK(ScrollThousandTiles)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace dashboard_grid_scroll_benchmark
