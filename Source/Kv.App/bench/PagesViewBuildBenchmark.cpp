// The builder's pages view brought in line with a 5,000-page build (50
// groups of 100, all shown) after a move, after an undo (every run new)
// and the collapse of every group (goal: each under 16 ms; rows moved or
// removed, never reset).
#include "Kv.App/Services/Modal/IModalService.h"
#include "Kv.App/Views/Screens/NewDocumentBuilder/PagesViewBuild.h"
#include "Kv.App/Views/Screens/NewDocumentBuilder/Data/DocBuilderIds.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel.Win10/Services/FileSystemService/NullFileSystemService.h"
#include "Kv.Shared.Document.PdfTron/Services/PdfFileService.h"

#include "KvTesting/Document/MemoryDocument.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace pages_view_build_benchmark {

namespace {

using namespace Kestrova;
using DocumentBuilder::Data::DocBuilderBuildModel;
using DocumentBuilder::Data::DocBuilderDocumentModel;
using DocumentBuilder::Views::PagesViewBuild;
using Shared::Types::Collections::NotifyCollectionChangedAction;

// The view's constructor takes a modal service; this one ends every ShowModal without showing
// anything, so no call can stall on an open dialog.
class NoDialog final : public Services::Modal::IModalService
{
public:
    Shared::Types::Async::SharedTask<void> ShowModal(std::shared_ptr<Services::Modal::IModalContent>, bool) override
    {
        co_return;
    }
    void Close() override {}
    void GoBack() override {}

protected:
    std::shared_ptr<Services::Modal::IModalContent> VisibleContent() const override { return nullptr; }
};

// Holds 50 runs of 100 pages with their view. The view is disposed but kept, and the benchmarks
// call OnModelChanged themselves, which lets them choose which update falls inside the timing.
struct Fixture
{
    Fixture()
        : settings(std::make_shared<AppData::Settings::AppSettings>(dir.filePath(QStringLiteral("local.json")),
                                                                    dir.filePath(QStringLiteral("roaming.json"))))
    {
        QList<Shared::Types::Geometry::Rectangle2D> bounds;
        for (int i = 0; i < 100; ++i)
            bounds.push_back(Shared::Types::Geometry::Rectangle2D(0, 0, 612, 792));
        build = std::make_shared<DocBuilderBuildModel>();
        QList<std::shared_ptr<DocBuilderDocumentModel>> runs;
        // Each run has its own document object and id, though all have the same hundred page
        // sizes. No folder is passed, as the pages live in memory.
        for (int i = 0; i < 50; ++i)
            runs.push_back(std::make_shared<DocBuilderDocumentModel>(
                Testing::Document::MemoryDocument::Create(bounds), DocBuilderDocumentModel::DocBuilderColors(),
                DocumentBuilder::Data::DocBuilderIds::NewId(), nullptr, QStringLiteral("file%1.pdf").arg(i), QString(),
                std::nullopt, 0));
        build->AddDocuments(runs);
        build->ClearUndoRedoStack();
        view = std::make_shared<PagesViewBuild>(std::make_shared<Services::NullFileSystemService>(),
                                                std::make_shared<Services::PdfTron::PdfFileService>(), std::make_shared<NoDialog>(),
                                                settings, build);
        // Comes before the subscription below, so that rows shown during set-up cannot add to the
        // reset count.
        ExpandAll();
        // Timed calls only: the build's own notifications are not followed.
        view->Dispose();
        // Counts Reset notifications only; moves, additions and removals add 0. The handler holds
        // this fixture's address, so a fixture must stay where it was built.
        rows = view->Pages().CollectionChanged.Subscribe([this](const auto& e) {
            resets += e.Action() == NotifyCollectionChangedAction::Reset ? 1 : 0;
        });
    }

    void ExpandAll()
    {
        for (const auto& group : view->Documents())
            group->SetIsGroupCollapsed(false);
    }

    QTemporaryDir dir;
    std::shared_ptr<AppData::Settings::AppSettings> settings;
    std::shared_ptr<DocBuilderBuildModel> build;
    std::shared_ptr<PagesViewBuild> view;
    int resets = 0;
    // Declared last and so destroyed first, ahead of the view it listens to.
    Shared::Types::Framework::EventConnection rows;
};

// Both are plain totals, not averages: the rows are those left after the last pass, and the resets
// are summed over all passes, untimed steps included.
void Report(benchmark::State& state, const Fixture& fixture)
{
    state.counters["rows"] = benchmark::Counter(fixture.view->Pages().Count());
    state.counters["resets"] = benchmark::Counter(fixture.resets);
}

void BM_PagesViewAfterAMove(benchmark::State& state)
{
    Fixture fixture;
    for (auto _ : state) {
        state.PauseTiming();
        // Read again on every pass, because an undo replaces the runs and pages kept from an
        // earlier pass would no longer be those of the build.
        const auto pages = fixture.build->AllPages();
        // Naming the first and the last page makes the move span the whole build.
        fixture.build->MovePage(pages.first(), pages.last());
        state.ResumeTiming();
        fixture.view->OnModelChanged();
        state.PauseTiming();
        // Puts the build and then the view back, untimed, so each pass starts from the same order.
        // Clearing the history keeps it from growing with the number of passes.
        fixture.build->Undo();
        fixture.build->ClearUndoRedoStack();
        fixture.view->OnModelChanged();
        state.ResumeTiming();
    }
    Report(state, fixture);
}
BENCHMARK(BM_PagesViewAfterAMove)->Unit(benchmark::kMillisecond);

void BM_PagesViewAfterAnUndo(benchmark::State& state)
{
    Fixture fixture;
    for (auto _ : state) {
        state.PauseTiming();
        const auto pages = fixture.build->AllPages();
        fixture.build->MovePage(pages.first(), pages.last());
        // The view must take in the move before the undo. Without this call it would never have
        // seen the moved order, and the timed call would not measure the way back from it.
        fixture.view->OnModelChanged();
        fixture.build->Undo();
        fixture.build->ClearUndoRedoStack();
        state.ResumeTiming();
        fixture.view->OnModelChanged();
    }
    Report(state, fixture);
}
BENCHMARK(BM_PagesViewAfterAnUndo)->Unit(benchmark::kMillisecond);

void BM_PagesViewCollapseEveryGroup(benchmark::State& state)
{
    Fixture fixture;
    for (auto _ : state) {
        // Both parts are timed: setting the 50 groups to collapsed and the update that follows.
        for (const auto& group : fixture.view->Documents())
            group->SetIsGroupCollapsed(true);
        fixture.view->OnModelChanged();
        state.PauseTiming();
        // Brings the rows back outside the timing; otherwise the next pass would collapse groups
        // that are already collapsed. It also means that Report counts the expanded rows.
        fixture.ExpandAll();
        state.ResumeTiming();
    }
    Report(state, fixture);
}
BENCHMARK(BM_PagesViewCollapseEveryGroup)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace pages_view_build_benchmark
