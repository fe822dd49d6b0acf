/*
 * Times deleting, reordering and duplicating pages in a model of 5000 pages while a second thread
 * keeps taking snapshots of it. RunStructureBench gives each iteration a fresh model and reader
 * with the timer paused, then times the raising of one structure event. The reader copies the page
 * states under the model's lock, and IsTorn looks for a mix of old and new values. One torn
 * snapshot fails the whole benchmark.
 */
#include "Kv.DataModel/Concepts/DocumentManagement/DocumentModelBase.h"
#include "Kv.DataModel/Concepts/DocumentManagement/DocumentPage.h"

#include "Kv.Shared.Canvas.Model/Data/ContextDoc/ITestableContextDoc.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Document/StructureChangedArgs.h"
#include "Kv.Shared.Types/Async/BlockingWait.h"
#include "KvTesting/Document/MemoryDocument.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <mutex>
#include <thread>

namespace Kestrova::DocumentManagement {

struct DocumentModelBaseTestAccess
{
    // The pages' values as one state, read under the model's lock, as a
    // structure change on another thread leaves them whole or not at all.
    static QList<DocumentPageState> PageStates(const DocumentModelBase& model)
    {
        // Held for the whole copy: released between pages, it would let a change in and mix states
        // from before and after it.
        std::lock_guard lock(model._pagesLock);
        QList<DocumentPageState> states;
        states.reserve(model._pages.size());
        for (const auto& page : model._pages)
            states.append(page->State());
        return states;
    }
};

} // namespace Kestrova::DocumentManagement

namespace document_model_bench {

using namespace Kestrova::DocumentManagement;
namespace Doc = Kestrova::Shared::Document;

constexpr int kBenchPages = 5000;

// Raise only announces a change and leaves Memory as it is, so one document can serve all
// iterations and each new model starts from the same 5000 pages.
class BenchDoc final : public Kestrova::Shared::Canvas::Model::Data::ContextDoc::ITestableContextDoc
{
public:
    BenchDoc()
    {
        QList<Kestrova::Shared::Types::Geometry::Rectangle2D> bounds;
        // Each page has its own width, from 100 for page 1 to 5099 for page 5000, so a size taken
        // from the wrong page cannot go unnoticed.
        for (int i = 0; i < kBenchPages; ++i)
            bounds.append(Kestrova::Shared::Types::Geometry::Rectangle2D(0, 0, 100 + i, 1000));
        Memory = Kestrova::Testing::Document::MemoryDocument::Create(bounds);
    }
    std::optional<QList<std::shared_ptr<Doc::IPage>>> GetPages() override { return Memory->GetPages(); }
    bool IsCorrupt() const override { return false; }
    bool IsPasswordProtected() const override { return false; }
    bool HasAccess() const override { return true; }
    void SetHasAccess(bool) override {}
    QList<Doc::DocumentPageDetails> GetScratchPageDetails() override { return {}; }
    void Raise(const Doc::StructureChangedArgs& args) { DocStructureChanged.Raise(nullptr, args); }

    std::shared_ptr<Kestrova::Testing::Document::MemoryDocument> Memory;
};

class BenchModel final : public DocumentModelBase
{
public:
    BenchModel() : DocumentModelBase(StorageMediaType::Disk, DocumentFormatType::Pdf) {}
    QString DisplayName() const override { return QStringLiteral("Bench"); }
};

// A snapshot is torn when its numbers are not 1 to n or a page's size and
// crop size come from different pages.
bool IsTorn(const QList<DocumentPageState>& states)
{
    for (qsizetype i = 0; i < states.size(); ++i) {
        // With page 10 deleted, index 9 must hold the former page 11, now numbered 10, with 110 as
        // the width of both its size and its crop size.
        if (states[i].PageNumber != i + 1 || !(states[i].Size == states[i].CropSize))
            return true;
    }
    return false;
}

void RunStructureBench(benchmark::State& state, const std::function<Doc::StructureChangedArgs()>& change)
{
    auto doc = std::make_shared<BenchDoc>();
    std::atomic<bool> stop = false;
    std::atomic<int> torn = 0;
    std::atomic<int> reads = 0;
    std::shared_ptr<BenchModel> model;
    std::thread reader;
    for (auto _ : state) {
        state.PauseTiming();
        // The old reader must end before reader is assigned again, since assigning to a joinable
        // std::thread terminates the program. Its end also gives up its share of the old model.
        stop = true;
        if (reader.joinable())
            reader.join();
        model = std::make_shared<BenchModel>();
        Kestrova::Shared::Types::Async::BlockingWait(model->SetContextDoc(doc));
        // Built while the timer is paused, so the cost of making the page lists stays out of the
        // result.
        const auto args = change();
        // Cleared before the thread starts; otherwise the reader could leave at once and the wait
        // for its next read would never end.
        stop = false;
        // Holds its own share of the model, but refers to the counters and the stop flag in this
        // function, so it must be joined before they go.
        reader = std::thread([&, model] {
            while (!stop) {
                if (IsTorn(DocumentModelBaseTestAccess::PageStates(*model)))
                    ++torn;
                ++reads;
            }
        });
        // The reader is reading before the change starts.
        const int readsBefore = reads;
        while (reads == readsBefore)
            std::this_thread::yield();
        state.ResumeTiming();
        // The one timed step; it includes the time spent waiting for the lock while the reader
        // copies.
        doc->Raise(args);
    }
    // The last iteration leaves its reader running, and destroying a joinable thread would end the
    // program.
    stop = true;
    if (reader.joinable())
        reader.join();
    state.counters["torn"] = torn.load();
    state.counters["reads"] = reads.load();
    if (torn > 0)
        state.SkipWithError("a snapshot was torn");
}

void BM_DeleteThreePagesOf5000(benchmark::State& state)
{
    RunStructureBench(state, [] { return Doc::StructureChangedArgs::Create(Doc::PagesDeleteArgs({10, 2500, 4990})); });
}
BENCHMARK(BM_DeleteThreePagesOf5000)->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_ReorderABlockOf1000Of5000(benchmark::State& state)
{
    // Reverses the block: 2000, 2001 up to 2999 becomes 2999, 2998 down to 2000.
    RunStructureBench(state, [] {
        QList<std::uint32_t> before, after;
        for (std::uint32_t i = 0; i < 1000; ++i) {
            before.append(2000 + i);
            after.append(2999 - i);
        }
        return Doc::StructureChangedArgs::Create(Doc::PagesReorderArgs(before, after));
    });
}
BENCHMARK(BM_ReorderABlockOf1000Of5000)->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_DuplicatePage2Of5000(benchmark::State& state)
{
    RunStructureBench(state, [] { return Doc::StructureChangedArgs::Create(Doc::PagesDuplicateArgs({2}, 3)); });
}
BENCHMARK(BM_DuplicatePage2Of5000)->Unit(benchmark::kMillisecond)->Iterations(30);

} // namespace document_model_bench
