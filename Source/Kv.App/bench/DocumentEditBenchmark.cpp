// Pasting 100 copied annotations, from the paste to the pasted selection and
// the refreshed clipboard, against the bare editor calls that add and move
// the same records (goal: at most 1.5 times the bare calls); and applying 50
// annotations to 500 pages against one bare add of the 25,000 copies (goal:
// at most 1.2 times). Both sides run in the same iteration over the same
// in-memory document; each side's edits are undone outside the timing.
#include "Views/Parts/Document/DocumentEditFakes.h"
#include "Views/Parts/Document/DocumentViewFakes.h"

#include "Kv.App/Views/Parts/Document/ApplyAnnotationsToPagesViewModel.h"
#include "Kv.App/Views/Parts/Document/DocumentEditActions.h"

#include "Kv.Shared.Canvas.Model/Data/ContextDoc/MultiCommandOperation.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/Helpers/GroupHelper.h"
#include "Kv.Shared.Diagnostics/UIThreadRegistry.h"
#include "Kv.Shared.Document/Data/DataPageElementBase.h"
#include "Kv.Shared.Types/Async/BlockingWait.h"
#include "Kv.Shared.Types/Async/ResumeOnThreadPool.h"
#include "Kv.Shared.Types/Geometry/Matrix2D.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <benchmark/benchmark.h>

#include <chrono>

namespace document_edit_benchmark {

namespace {

using namespace Kestrova;
using Views::Parts::Document::ApplyAnnotationsToPagesViewModel;
using Views::Parts::Document::DocumentEditActions;
using Views::Parts::Document::DocumentEditServices;
using Views::Parts::Document::DuplicateToPagesArgs;
using Views::Parts::Document::Testing::FakeCanvas;
using Views::Parts::Document::Testing::FakeClipboard;
using Views::Parts::Document::Testing::MemoryContext;
using Shared::Types::Geometry::Rectangle2D;
using Clock = std::chrono::steady_clock;

template <typename F>
void OnUi(F&& work)
{
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::forward<F>(work), Qt::BlockingQueuedConnection);
}

void RegisterUiThreadOnce()
{
    static const bool registered = [] {
        OnUi([] { Shared::Diagnostics::UIThreadRegistry::Register(); });
        return true;
    }();
    (void)registered;
}

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

Shared::Types::Async::SharedTask<void> NothingOnThePool()
{
    co_await Shared::Types::Async::ResumeOnThreadPool();
}

// The paste's thread changes with no work: onto the pool and back; notes
// when it is back on the UI thread.
Shared::Types::Async::SharedTask<void> PoolRoundTrip(Clock::time_point* end)
{
    auto nothing = NothingOnThePool();
    co_await std::move(nothing);
    *end = Clock::now();
}

// A paste started on the UI thread, noting when its selection and clipboard
// are set there: the bench thread's own hand-overs to the UI thread and its
// wake-up afterwards are not the paste's.
Shared::Types::Async::SharedTask<void> TimedPaste(std::shared_ptr<DocumentEditActions> actions, Clock::time_point* end)
{
    auto paste = actions->PasteClipboardContents(std::nullopt, nullptr);
    co_await std::move(paste);
    *end = Clock::now();
}

void BM_Paste100Annotations(benchmark::State& state)
{
    RegisterUiThreadOnce();
    auto context = std::make_shared<MemoryContext>(QList<Rectangle2D>{{0, 0, 612, 792}});
    DocumentEditActions::ElementList originals;
    for (int i = 0; i < 100; ++i)
        originals.append(context->AddRectangle(1, Rectangle2D(10 + (i % 10) * 50, 10 + (i / 10) * 70, 50 + (i % 10) * 50,
                                                              60 + (i / 10) * 70)));
    const auto records = DocumentEditActions::CopyElements(originals);
    auto clipboard = std::make_shared<FakeClipboard>();
    auto canvas = std::make_shared<FakeCanvas>();
    DocumentEditServices services;
    services.ContextDoc = context;
    services.CanvasModelUI = canvas;
    services.Clipboard = clipboard;
    auto actions = std::make_shared<DocumentEditActions>(std::move(services));
    auto& editor = context->DataEditor();
    double pasteTotal = 0;
    double bareTotal = 0;
    double refreshTotal = 0;
    double hopTotal = 0;
    for (auto _ : state) {
        clipboard->ClearAndSetElements(records);
        Shared::Types::Async::SharedTask<void> paste;
        Clock::time_point start;
        Clock::time_point end;
        OnUi([&] {
            start = Clock::now();
            paste = TimedPaste(actions, &end);
        });
        Shared::Types::Async::BlockingWait(paste);
        const auto pasted = end - start;
        if (canvas->SelectedAnnotations().Count() != 100 || clipboard->List->CopyElements().size() != 100)
            state.SkipWithError("the paste did not select and refresh 100 annotations");
        {
            DocumentEditActions::ElementList pastedElements;
            for (const auto& e : canvas->SelectedAnnotations())
                pastedElements.append(e);
            const auto refreshStart = Clock::now();
            benchmark::DoNotOptimize(DocumentEditActions::CopyElements(pastedElements));
            refreshTotal += Seconds(Clock::now() - refreshStart);
        }
        editor.Undo();

        QList<DocumentEditActions::Record> copies;
        for (const auto& record : records)
            copies.append(record->Clone());
        const auto bareStart = Clock::now();
        {
            Shared::Canvas::Model::Data::ContextDoc::MultiCommandOperation step(editor);
            const auto added = editor.AddElements(copies);
            editor.TransformElements(added, Shared::Types::Geometry::Matrix2D::CreateTranslation(10, -10));
        }
        const auto bare = Clock::now() - bareStart;
        editor.Undo();

        // The same hand-overs as the paste's, empty: from the UI thread
        // onto the pool and back.
        Shared::Types::Async::SharedTask<void> trip;
        Clock::time_point hopStart;
        Clock::time_point hopEnd;
        OnUi([&] {
            hopStart = Clock::now();
            trip = PoolRoundTrip(&hopEnd);
        });
        Shared::Types::Async::BlockingWait(trip);
        hopTotal += Seconds(hopEnd - hopStart);

        state.SetIterationTime(Seconds(pasted));
        pasteTotal += Seconds(pasted);
        bareTotal += Seconds(bare);
    }
    state.counters["paste_ms"] = benchmark::Counter(pasteTotal * 1000 / static_cast<double>(state.iterations()));
    state.counters["bare_ms"] = benchmark::Counter(bareTotal * 1000 / static_cast<double>(state.iterations()));
    state.counters["ratio"] = benchmark::Counter(bareTotal > 0 ? pasteTotal / bareTotal : 0);
    // What copying the pasted annotations back onto the clipboard costs.
    state.counters["refresh_ms"] = benchmark::Counter(refreshTotal * 1000 / static_cast<double>(state.iterations()));
    // The hand-overs alone, and the paste's ratio without them: on a loaded
    // machine the thread wake-ups, not the paste's work, make most of the gap.
    state.counters["hops_ms"] = benchmark::Counter(hopTotal * 1000 / static_cast<double>(state.iterations()));
    state.counters["ratio_without_hops"] =
        benchmark::Counter(bareTotal > 0 ? (pasteTotal - hopTotal) / bareTotal : 0);
    OnUi([&] { actions.reset(); });
}
BENCHMARK(BM_Paste100Annotations)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_Apply50AnnotationsTo500Pages(benchmark::State& state)
{
    RegisterUiThreadOnce();
    QList<Rectangle2D> pages;
    for (int i = 0; i < 500; ++i)
        pages.append({0, 0, 612, 792});
    auto context = std::make_shared<MemoryContext>(pages);
    DocumentEditActions::ElementList originals;
    for (int i = 0; i < 50; ++i)
        originals.append(context->AddRectangle(1, Rectangle2D(10 + (i % 10) * 50, 10 + (i / 10) * 70, 50 + (i % 10) * 50,
                                                              60 + (i / 10) * 70)));
    auto& editor = context->DataEditor();
    double applyTotal = 0;
    double bareTotal = 0;
    for (auto _ : state) {
        std::shared_ptr<ApplyAnnotationsToPagesViewModel> vm;
        OnUi([&] { vm = std::make_shared<ApplyAnnotationsToPagesViewModel>([] {}, DuplicateToPagesArgs(context, originals)); });
        Shared::Types::Async::SharedTask<void> apply;
        const auto start = Clock::now();
        OnUi([&] { apply = vm->DoApplyElements(); });
        Shared::Types::Async::BlockingWait(apply);
        const auto applied = Clock::now() - start;
        if (context->Annotations(500).size() != 50)
            state.SkipWithError("the copies did not reach every page");
        editor.Undo();
        OnUi([&] { vm.reset(); });

        QList<DocumentEditActions::Record> copies;
        for (std::uint32_t page = 2; page <= 500; ++page) {
            QList<DocumentEditActions::Record> forPage = DocumentEditActions::CopyElements(originals);
            for (const auto& copy : forPage) {
                copy->SetIndex(-1);
                copy->SetPage(context->GetPage(page));
            }
            copies.append(forPage);
        }
        const auto bareStart = Clock::now();
        editor.AddElements(copies);
        const auto bare = Clock::now() - bareStart;
        editor.Undo();

        state.SetIterationTime(Seconds(applied));
        applyTotal += Seconds(applied);
        bareTotal += Seconds(bare);
    }
    state.counters["apply_ms"] = benchmark::Counter(applyTotal * 1000 / static_cast<double>(state.iterations()));
    state.counters["bare_ms"] = benchmark::Counter(bareTotal * 1000 / static_cast<double>(state.iterations()));
    state.counters["ratio"] = benchmark::Counter(bareTotal > 0 ? applyTotal / bareTotal : 0);
}
BENCHMARK(BM_Apply50AnnotationsTo500Pages)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

} // namespace document_edit_benchmark
