// The page-grid dialog over a three-page build of a PDF the test writes: its
// arguments, its title and tiles in a real window, Save with the progress
// panel in place of the grid, the grid's order in the written build, a
// failed and a stopped build. The picture goes to
// build/test-artifacts/extract-pages.png.
#include "Views/Screens/NewDocumentBuilder/PagesViewFixture.h"

#include "AppStrings.h"

#include "Kv.App/Services/UIThreadService.h"
#include "Kv.App/Views/Screens/NewDocumentBuilder/BuildProgress/BuildProgressViewModel.h"
#include "Kv.App/Views/Screens/NewDocumentBuilder/Contracts/IDocBuilderService.h"
#include "Kv.App/Views/Screens/NewDocumentBuilder/ExtractPages/ExtractPagesView.h"
#include "Kv.App/Views/Screens/NewDocumentBuilder/ExtractPages/ExtractPagesViewModel.h"
#include "Kv.App/Views/Screens/NewDocumentBuilder/PagesGridView.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/IOException.h"
#include "Kv.Shared.Types/Async/OperationCanceledException.h"
#include "Kv.Shared.Types/Async/TaskCompletionSource.h"
#include "KvTesting/Artifacts.h"
#include "KvTesting/QuickWindow.h"
#include "Services/RecordingDialogs.h"

#include <QTemporaryDir>

namespace Kestrova::Services::FileRoad::DocBuilderTesting {
namespace extract_pages_view_model_test {

namespace {

using Kestrova::Testing::QuickWindow;
using Kestrova::Views::Screens::NewDocumentBuilder::Contracts::IDocBuilderService;
using Kestrova::Views::Screens::NewDocumentBuilder::ExtractPages::ExtractPagesView;
using Kestrova::Views::Screens::NewDocumentBuilder::ExtractPages::ExtractPagesViewModel;
using Shared::Canvas::Model::Services::Settings::CampaignUseCountType;

// Records the runs of each build it is asked for; a build waits on Hold
// when one is set and ends as Failure says.
class Builder final : public IDocBuilderService
{
public:
    SharedTask<void> BuildDocument(std::shared_ptr<DocBuilderBuildModel> model, std::function<void(double)> progress,
                                   std::stop_token stop) override
    {
        // Recorded before any waiting, so a test can count a build that is still held open.
        Builds.push_back(DocumentBuilder::Data::Testing::Runs(*model));
        // Reported ahead of the wait on Hold, which lets a held build show 40 percent for as long
        // as a test needs.
        if (progress)
            progress(40);
        if (Hold) {
            auto waiting = Hold->Task();
            co_await std::move(waiting);
        }
        // Looked at only after Hold is released: a stop requested during the wait takes effect
        // once the test completes Hold. It also comes before Failure, so a stopped build never
        // ends with that error.
        if (stop.stop_requested())
            throw Shared::Types::Async::OperationCanceledException();
        // With no text set the build simply succeeds.
        if (!Failure.isEmpty())
            throw Shared::Diagnostics::IOException(Failure);
    }

    QStringList Builds;
    // Null lets a build run straight through. When set, the test must complete it, or the build
    // never ends.
    std::shared_ptr<Shared::Types::Async::TaskCompletionSource<void>> Hold;
    QString Failure;
};

// Shows nothing and counts the calls to Close(), which is how the tests see that the dialog has
// finished.
class Modals final : public Modal::IModalService
{
public:
    SharedTask<void> ShowModal(std::shared_ptr<Modal::IModalContent>, bool) override { co_return; }
    void Close() override { ++Closes; }
    void GoBack() override {}
    int Closes = 0;

protected:
    std::shared_ptr<Modal::IModalContent> VisibleContent() const override { return nullptr; }
};

// Keeps a count for each type, starting from 0 at its first increment, in place of stored
// settings.
class UseCounts final : public Shared::Canvas::Model::Services::Settings::ICanvasSettings
{
public:
    QString CurrentAuthor() const override { return QStringLiteral("Ada"); }
    void IncrementUseCountByType(CampaignUseCountType type) override { ++Counts[type]; }
    std::map<CampaignUseCountType, int> Counts;
};

using Messages = ::Kestrova::Testing::RecordingDialogs;

class ExtractPagesViewModelTest : public PagesViewFixture
{
public:
    void SetUp() override
    {
        PagesViewFixture::SetUp();
        Testing::UseAppStrings();
        auto build = std::make_shared<DocBuilderBuildModel>();
        build->AddDocument(CachedRun(OpenSource("alpha", 3), "alpha.pdf"));
        // The run added above is the starting state, not a step to be undone.
        build->ClearUndoRedoStack();
        pages = MakeView(build);
        // As the dialog's service opens it: every page shown.
        for (const auto& group : pages->Documents())
            group->SetIsGroupCollapsed(false);
        vm = Make(modals, builder, ui, counts, pages);
    }
    void TearDown() override
    {
        // The view model holds the pages, so it is let go before they are disposed of; the base
        // fixture is taken down last.
        vm.reset();
        pages->Dispose();
        pages.reset();
        PagesViewFixture::TearDown();
    }

    // Takes each service as a parameter so that a test can pass null for it. The message dialogs
    // are the same in every call.
    std::shared_ptr<ExtractPagesViewModel> Make(std::shared_ptr<Modal::IModalService> m, std::shared_ptr<IDocBuilderService> b,
                                                std::shared_ptr<IUIThreadService> u, std::shared_ptr<UseCounts> c,
                                                std::shared_ptr<PagesViewBuild> p)
    {
        return std::make_shared<ExtractPagesViewModel>(std::move(m), std::move(b), std::move(u), std::move(c), std::move(p),
                                                       messages);
    }

    // True means that the build has ended within 15 seconds, not that it succeeded: a failed build
    // gives true as well. It relies on IsBuilding() being set by the time Execute() returns,
    // otherwise the wait would end at once.
    bool Save()
    {
        static_cast<Shared::Foundation::ICommand&>(vm->SaveAsCommand).Execute(QVariant());
        return QuickWindow::WaitUntil([this] { return !vm->IsBuilding(); }, 15000);
    }
    int Extracted() const
    {
        // Looked up with find, because the index operator would add an entry to the map merely by
        // reading it.
        const auto found = counts->Counts.find(CampaignUseCountType::DocBuilderExtractPages);
        return found == counts->Counts.end() ? 0 : found->second;
    }

    // Declared ahead of ui, which is given its address: it is constructed earlier and destroyed
    // later.
    QObject context;
    std::shared_ptr<UIThreadService> ui = std::make_shared<UIThreadService>(&context);
    std::shared_ptr<Modals> modals = std::make_shared<Modals>();
    std::shared_ptr<Builder> builder = std::make_shared<Builder>();
    std::shared_ptr<UseCounts> counts = std::make_shared<UseCounts>();
    std::shared_ptr<Messages> messages = std::make_shared<Messages>();
    std::shared_ptr<PagesViewBuild> pages;
    std::shared_ptr<ExtractPagesViewModel> vm;
};

TEST_F(ExtractPagesViewModelTest, EveryMissingArgumentIsNamedInOrder)
{
    struct Case
    {
        const char* name;
        bool modal, build, thread, settings, grid;
    };
    // Each row supplies one argument more than the row above and expects the first one still
    // missing. In the first row all five are null, yet modalService must be named, which fixes the
    // order of the checks.
    const Case cases[] = {
        {"modalService", false, false, false, false, false},
        {"docBuilderService", true, false, false, false, false},
        {"uiThreadService", true, true, false, false, false},
        {"appSettings", true, true, true, false, false},
        {"buildPages", true, true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            Make(c.modal ? modals : nullptr, c.build ? builder : nullptr, c.thread ? ui : nullptr,
                 c.settings ? counts : nullptr, c.grid ? pages : nullptr);
            // Reached only when the constructor accepted a null; without it such a case would pass
            // silently.
            ADD_FAILURE() << "no error";
        } catch (const Shared::Diagnostics::ArgumentNullException& e) {
            EXPECT_EQ(e.ParamName(), QString::fromLatin1(c.name));
        }
    }
    EXPECT_EQ(vm->BuildModel(), pages->Model());
    EXPECT_EQ(vm->PagesCount(), 3);
}

TEST_F(ExtractPagesViewModelTest, TheDialogShowsItsPagesThenOnlyTheProgressWhileSaving)
{
    QuickWindow window(760, 560);
    ExtractPagesView view(vm);
    ASSERT_NE(view.Item(), nullptr);
    view.Item()->setParentItem(window.Root());
    const auto find = [&](const char* name) { return view.Item()->findChild<QQuickItem*>(QString::fromLatin1(name)); };
    ASSERT_NE(find("TitleText"), nullptr);
    EXPECT_EQ(find("TitleText")->property("text").toString(), QStringLiteral("Extract 3 pages"));
    auto* grid = qobject_cast<Kestrova::Views::Screens::NewDocumentBuilder::PagesGridView*>(find("ExtractPagesGrid"));
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->Build(), pages);
    auto* tiles = grid->findChild<QQuickItem*>(QStringLiteral("RHSDocuments"));
    ASSERT_NE(tiles, nullptr);
    // Three tiles appear because SetUp() left every group expanded.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return tiles->property("count").toInt() == 3; }, 15000));
    EXPECT_TRUE(find("ContentGrid")->isVisible());
    EXPECT_FALSE(find("ProgressPanel")->isVisible());
    // The condition is never true, so this is a plain pause of 300 ms before the picture is taken;
    // its result is ignored on purpose.
    QuickWindow::WaitUntil([] { return false; }, 300);

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString shot = folder.filePath(QStringLiteral("extract.png"));
    ASSERT_TRUE(window.Window->grabWindow().save(shot));
    EXPECT_TRUE(Testing::KeepArtifact(shot, QString::fromLatin1(KV_TEST_ARTIFACTS), QStringLiteral("extract-pages.png")));

    // A build held open: the panel shows, Save cannot start a second one.
    builder->Hold = std::make_shared<Shared::Types::Async::TaskCompletionSource<void>>();
    auto* save = find("SaveButton");
    ASSERT_TRUE(save->isEnabled());
    // A real click at the button's middle, so the path from the button to the command is tested as
    // well as the command.
    QTest::mouseClick(window.Window.get(), Qt::LeftButton, Qt::NoModifier,
                      save->mapToScene(QPointF(save->width() / 2, save->height() / 2)).toPoint());
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return find("ProgressPanel")->isVisible(); }, 15000));
    EXPECT_FALSE(find("ContentGrid")->isVisible());
    EXPECT_FALSE(static_cast<Shared::Foundation::ICommand&>(vm->SaveAsCommand).CanExecute(QVariant()));
    // Calls the method directly, past the disabled command. It must return without a second build
    // even though the first is still held.
    Kestrova::Testing::WaitFor(vm->DoSaveAs());
    EXPECT_EQ(builder->Builds.size(), 1);
    // The 40 is what the builder reported before it began to wait on Hold.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return vm->BuildProgressViewModel()->BuildProgressPercent() == 40; }, 15000));
    auto* percent = view.Item()->findChild<QQuickItem*>(QStringLiteral("BuildPercentage"));
    ASSERT_NE(percent, nullptr);
    EXPECT_EQ(percent->property("text").toString(), QStringLiteral("40% complete"));

    // Lets the held build run to its successful end, which closes the dialog once and counts one
    // use.
    builder->Hold->TrySetResult();
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return modals->Closes == 1; }, 15000));
    EXPECT_FALSE(vm->IsBuilding());
    EXPECT_EQ(Extracted(), 1);
    EXPECT_EQ(builder->Builds, QStringList{QStringLiteral("alpha.pdf:1,2,3")});
    EXPECT_TRUE(find("ContentGrid")->isVisible());
    // Taken out of the window before the view and the window, both locals, are destroyed at the
    // end of the test.
    view.Item()->setParentItem(nullptr);
}

TEST_F(ExtractPagesViewModelTest, AReorderInTheGridIsTheOrderWritten)
{
    // Tiles count from 0, so this puts page 3 in front of page 1.
    pages->MovePages({Tile(*pages, 2)}, Tile(*pages, 0));
    ASSERT_TRUE(Save());
    ASSERT_EQ(builder->Builds.size(), 1);
    // Order 3, 1, 2 is no longer one rising stretch, so the single run is written as two: page 3,
    // then pages 1 and 2.
    EXPECT_EQ(builder->Builds.first(), QStringLiteral("alpha.pdf:3 | alpha.pdf:1,2"));
    EXPECT_EQ(modals->Closes, 1);
}

TEST_F(ExtractPagesViewModelTest, AFailedOrStoppedBuildKeepsTheDialog)
{
    // A failure is told with its reason, then the grid is back.
    builder->Failure = QStringLiteral("The disk is full.");
    // Save() is true here too, since the build has ended; the failure shows in what follows: no
    // close, no counted use and one message.
    ASSERT_TRUE(Save());
    EXPECT_EQ(modals->Closes, 0);
    EXPECT_EQ(Extracted(), 0);
    ASSERT_EQ(messages->Shown.size(), 1);
    EXPECT_TRUE(messages->Shown.first().endsWith(QStringLiteral(" / The disk is full."))) << messages->Shown.first().toStdString();
    EXPECT_TRUE(static_cast<Shared::Foundation::ICommand&>(vm->SaveAsCommand).CanExecute(QVariant()));

    // Cancel stops the build: no message, the grid again.
    builder->Failure.clear();
    builder->Hold = std::make_shared<Shared::Types::Async::TaskCompletionSource<void>>();
    static_cast<Shared::Foundation::ICommand&>(vm->SaveAsCommand).Execute(QVariant());
    // Makes sure that the build is under way and held, so that Cancel has something to stop.
    ASSERT_TRUE(vm->IsBuilding());
    EXPECT_TRUE(static_cast<Shared::Foundation::ICommand&>(vm->CancelCommand).CanExecute(QVariant()));
    static_cast<Shared::Foundation::ICommand&>(vm->CancelCommand).Execute(QVariant());
    // Cancel has only requested the stop. The builder is still waiting on Hold and notices the
    // request once it is released.
    builder->Hold->TrySetResult();
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return !vm->IsBuilding(); }, 15000));
    EXPECT_EQ(modals->Closes, 0);
    // Still the one message from the failed build; the stopped build added none.
    EXPECT_EQ(messages->Shown.size(), 1);
    EXPECT_EQ(Extracted(), 0);
    // One failed build and one stopped build: both were really started.
    EXPECT_EQ(builder->Builds.size(), 2);
}

} // namespace

} // namespace extract_pages_view_model_test
} // namespace Kestrova::Services::FileRoad::DocBuilderTesting
