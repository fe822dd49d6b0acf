/*
 * Checks how a build's progress record rounds and limits reported percentages, hands reports from
 * a worker to the UI thread, and takes its title, page count and first page from a build. The
 * fixture makes a view of a build with a chosen number of pages, and each record is created over
 * that view and a real UI thread service. Reports from another thread need the test thread to
 * process events before they show.
 */
#include "Views/Screens/NewDocumentBuilder/PagesViewFixture.h"

#include "Kv.App/Services/UIThreadService.h"
#include "Kv.App/Views/Screens/NewDocumentBuilder/BuildProgress/BuildProgressViewModel.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <thread>

namespace Kestrova::Services::FileRoad::DocBuilderTesting {
namespace build_progress_view_model_test {

namespace {

using Kestrova::Views::Screens::NewDocumentBuilder::BuildProgress::BuildProgressViewModel;

class BuildProgressViewModelTest : public PagesViewFixture
{
public:
    // Zero pages gives a named build with no document in it, which is the case without a first
    // page.
    std::shared_ptr<PagesViewBuild> View(int pages)
    {
        auto build = std::make_shared<DocBuilderBuildModel>();
        build->SetName(QStringLiteral("Quarterly"));
        if (pages > 0)
            build->AddDocument(CachedRun(MemorySource(pages), "a.pdf", 1, pages));
        return MakeView(build);
    }

    QObject context;
    std::shared_ptr<UIThreadService> uiThread = std::make_shared<UIThreadService>(&context);
};

TEST_F(BuildProgressViewModelTest, AReportShowsTheNearestWholePercentTiesToEven)
{
    struct Case
    {
        double reported;
        double shown;
    };
    const auto progress = std::make_shared<BuildProgressViewModel>(uiThread, View(2));
    // The halves show the ties: 42.5 goes down to 42 and 43.5 up to 44, the even neighbour each
    // time. Values outside the range are held to it, so 250 shows 100 and -3 shows 0.
    for (const Case c : {Case{99.6, 100}, Case{0.4, 0}, Case{42.5, 42}, Case{43.5, 44}, Case{250, 100}, Case{-3, 0}}) {
        progress->UpdateProgress(c.reported);
        EXPECT_EQ(progress->BuildProgressPercent(), c.shown) << c.reported;
    }
    // The last case left 0 showing, and that value has to stay.
    progress->UpdateProgress(std::nan(""));
    EXPECT_EQ(progress->BuildProgressPercent(), 0) << "not a number changes nothing";
}

TEST_F(BuildProgressViewModelTest, AReportFromAWorkerArrivesOnTheUIThread)
{
    const auto progress = std::make_shared<BuildProgressViewModel>(uiThread, View(1));
    QThread* raisedOn = nullptr;
    auto watching = progress->PropertyChanged.Subscribe([&raisedOn](const QString& name) {
        if (name == u"BuildProgressPercent")
            raisedOn = QThread::currentThread();
    });
    std::thread worker([progress] { progress->UpdateProgress(57.2); });
    worker.join();
    QElapsedTimer waited;
    waited.start();
    // Joining the worker does not deliver its report. The report waits for this thread's event
    // loop, so events are processed until the property change is seen or ten seconds pass.
    while (!raisedOn && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(raisedOn, QThread::currentThread());
    EXPECT_EQ(progress->BuildProgressPercent(), 57);
}

TEST_F(BuildProgressViewModelTest, TheRecordKeepsTheBuildsNameCountAndFirstPage)
{
    const auto view = View(3);
    const auto progress = std::make_shared<BuildProgressViewModel>(uiThread, view);
    EXPECT_EQ(progress->Title(), "Quarterly");
    EXPECT_EQ(progress->TotalPageCount(), 3);
    EXPECT_EQ(progress->BuildProgressPercent(), 0);
    ASSERT_TRUE(progress->CreateFirstImageHandler());
    EXPECT_TRUE(WaitFor(progress->CreateFirstImageHandler()(Size(20, 30), {})));

    const auto empty = std::make_shared<BuildProgressViewModel>(uiThread, View(0));
    EXPECT_EQ(empty->TotalPageCount(), 0);
    EXPECT_FALSE(empty->CreateFirstImageHandler()) << "a build without pages has no first page to show";
    EXPECT_THROW(BuildProgressViewModel(nullptr, View(1)), Shared::Diagnostics::ArgumentNullException);
}

} // namespace

} // namespace build_progress_view_model_test
} // namespace Kestrova::Services::FileRoad::DocBuilderTesting
