// The outline list over 5,460 bookmarks nested 6 deep (four children each):
// the rebuild from the document, expanding and collapsing everything (goal
// each under 100 ms on the UI thread) and selecting the bookmark of a page
// (goal under 2 ms).
#include "Views/Parts/MainMenu/Bookmarks/BookmarkFakes.h"
#include "Views/Parts/MainMenu/MainMenuFakes.h"

#include "Kv.App/Services/UIThreadService.h"
#include "Kv.App/Views/Parts/MainMenu/Navigation/Bookmarks/BookmarksViewModel.h"

#include "KvTesting/SharedTaskWait.h"

#include <benchmark/benchmark.h>

namespace bookmarks_benchmark {

using namespace Kestrova;
using namespace Kestrova::Views::Parts::MainMenu::Bookmarks;
using namespace Kestrova::Views::Parts::MainMenu::Bookmarks::Testing;

// 4 + 16 + 64 + 256 + 1,024 + 4,096 = 5,460 bookmarks; changing either number changes the load the
// goals are set for.
constexpr int Fanout = 4;
constexpr int Depth = 6;
constexpr int Pages = 500;

// Fills depth first, from level 1 with a null parent for the top row. The counter is shared by the
// whole recursion, so titles run from 1 without a repeat.
void Fill(FakeBookmarksAdapter& adapter, const std::shared_ptr<FakeBookmark>& parent, int level, int& counter)
{
    if (level > Depth)
        return;
    for (int i = 0; i < Fanout; ++i) {
        // Pages stay in 1 to 500: counter 0 gives page 1, 1 gives 8, and 72 gives 1 + 504 % 500 =
        // 5. As 7 and 500 share no factor, 500 bookmarks in a row cover all the pages. The counter
        // is raised here, so the title below is one ahead.
        const int page = 1 + (counter++ * 7) % Pages;
        const auto mark = adapter.Mark(QStringLiteral("Bookmark %1").arg(counter), page, parent);
        Fill(adapter, mark, level + 1, counter);
    }
}

struct Rig
{
    Rig()
    {
        ui = std::make_shared<Kestrova::Services::UIThreadService>(&context);
        BookmarksViewModel::Services services;
        services.Delegate = std::make_shared<FakeBookmarksOwner>();
        services.ModalService = std::make_shared<FakeBookmarkModals>();
        services.DialogService = std::make_shared<FakeBookmarkDialogs>();
        services.UIThreadService = ui;
        services.DocumentHostDisplay = std::make_shared<Kestrova::Views::Parts::MainMenu::Testing::FakeSearchDisplay>();
        services.FlyoutManager = std::make_shared<FakeFlyouts>();
        services.ChromeLightDismissService = std::make_shared<FakeLightDismiss>();
        services.CreateAdapter = [this](IBookmarksModelAdapterClient* client) {
            auto adapter = std::make_shared<FakeBookmarksAdapter>(client, ui, Pages);
            // Starts at 0 for each adapter, so they all hold the same titles and pages.
            int counter = 0;
            Fill(*adapter, nullptr, 1, counter);
            return adapter;
        };
        vm = std::make_shared<BookmarksViewModel>(std::move(services));
        Kestrova::Testing::WaitFor(vm->Load());
    }
    // Disposed while ui and context are alive, as the members go only after this body, vm first
    // and context last.
    ~Rig() { vm->Dispose(); }
    QObject context;
    std::shared_ptr<Kestrova::Services::UIThreadService> ui;
    std::shared_ptr<BookmarksViewModel> vm;
};

void Rebuild(benchmark::State& state)
{
    Rig rig;
    // A new id each time, so no pass selects the document that is already selected.
    for (auto _ : state)
        Kestrova::Testing::WaitFor(rig.vm->SetSelectedDoc(QUuid::createUuid()));
    state.counters["bookmarks"] = static_cast<double>(rig.vm->Bookmarks().GetExpandedFlattenedCollection().size());
}
BENCHMARK(Rebuild)->Unit(benchmark::kMillisecond);

void ExpandAll(benchmark::State& state)
{
    Rig rig;
    for (auto _ : state) {
        rig.vm->OnExpandAll();
        // Collapsing is left out of the time and gives the next pass closed rows to expand.
        state.PauseTiming();
        rig.vm->OnCollapseAll();
        state.ResumeTiming();
    }
    state.counters["rows"] = static_cast<double>(rig.vm->Bookmarks().GetExpandedFlattenedCollection().size());
}
BENCHMARK(ExpandAll)->Unit(benchmark::kMillisecond);

void CollapseAll(benchmark::State& state)
{
    Rig rig;
    for (auto _ : state) {
        state.PauseTiming();
        rig.vm->OnExpandAll();
        state.ResumeTiming();
        rig.vm->OnCollapseAll();
    }
}
BENCHMARK(CollapseAll)->Unit(benchmark::kMillisecond);

void SelectClosestBookmark(benchmark::State& state)
{
    Rig rig;
    std::uint32_t page = 1;
    for (auto _ : state) {
        rig.vm->SelectClosestBookmark(page);
        // Walks 1 to 500 and back to 1, as 500 % 500 + 1 = 1.
        page = page % Pages + 1;
    }
}
BENCHMARK(SelectClosestBookmark)->Unit(benchmark::kMicrosecond);

} // namespace bookmarks_benchmark
