// 500 blank pages with the engineering grid inserted after page 500 of a
// 1,000-page PDF through the insert-pages menu: the time of the document
// step, which runs on the pool (goal: under 2 s), and the counter
// LongestUIStallMs, the longest gap between ticks of a 1 ms timer on the UI
// thread while it runs (goal: under 16 ms). The UI runs on the main thread.
#include "Services/DocumentHosts/DocumentHostFakes.h"

#include "Kv.App/Views/Parts/MainMenu/Options/InsertPageOptionsProxy.h"

#include "Kv.Shared.Canvas.Model/Data/ContextDoc/ContextDoc.h"
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/DataEditor.h"
#include "Kv.Shared.Canvas.Model/Data/Scratch/DocumentScratch.h"
#include "Kv.Shared.Canvas.Model/Data/Storage/UserPdfFile.h"
#include "Kv.Shared.Diagnostics/UIThreadRegistry.h"
#include "Kv.Shared.Document.PdfTron/Services/PdfFileService.h"
#include "Kv.Shared.Document/IDocument.h"
#include "Kv.Shared.Document/PageOptionsStatics.h"
#include "Kv.Shared.Services.UI/Storage/DirectoryWrapper.h"
#include "Kv.Shared.Services.UI/Storage/FileWrapper.h"

#include "KvTesting/Pdf/PdfTestFiles.h"
#include "KvTesting/SharedTaskWait.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace insert_pages_benchmark {

namespace {

using namespace Kestrova;
using ContextDoc = Shared::Canvas::Model::Data::ContextDoc::ContextDoc;
using Kestrova::Testing::WaitFor;
using Views::Parts::MainMenu::Options::InsertPageOptionsProxy;

// Answers the insert-pages menu's questions from one open document. Doc must be set before the
// proxy is created, as the methods use it without a null check, and the proxy holds this object by
// plain pointer.
class Owner final : public Views::Parts::MainMenu::Options::IInsertPageOptionsDelegate
{
public:
    std::uint32_t GetPageCount() override { return Doc->Document()->PageCount(); }
    // The new pages go in after this one, the middle of the 1000.
    std::shared_ptr<Shared::Document::IPage> GetActivePageObject() override { return Doc->Document()->GetPage(500); }
    std::shared_ptr<Shared::Canvas::Model::Data::ContextDoc::IDataEditor> GetDataEditor() override
    {
        // An aliasing pointer: it points at the document's editor but shares ownership of the
        // document, so whoever holds the editor keeps the document alive.
        return std::shared_ptr<Shared::Canvas::Model::Data::ContextDoc::IDataEditor>(Doc, &Doc->DataEditor());
    }
    std::optional<QList<Data::ColorOption>> GetColorOptions() override { return Data::PageOptionsStatics::ColorOptions(); }
    std::optional<QList<Shared::Document::PaperSize>> GetPaperSizes() override
    {
        return Data::PageOptionsStatics::PageSizes();
    }
    std::shared_ptr<ContextDoc> Doc;
};

// Writes a 1000-page PDF under root and opens it as a user's document, ready for editing on
// return. author is captured by reference and must outlive the document.
std::shared_ptr<ContextDoc> Open(const QString& root, Services::AuthorSettings& author)
{
    QDir().mkpath(root + QStringLiteral("/user"));
    // The scratch folder is kept apart from the user's file, so working copies don't land beside
    // it.
    QDir().mkpath(root + QStringLiteral("/scratch"));
    const QString path = root + QStringLiteral("/user/Thousand.pdf");
    kit_test::write_file(path.toStdString(), kit_test::simple_pdf(1000));
    auto stub = Services::ContextDocs::Stub(QStringLiteral("Thousand"));
    auto userFile = Shared::Canvas::Model::Data::Storage::UserPdfFile::Create(
        std::make_shared<Shared::Services::Storage::FileWrapper>(path, Shared::Services::Storage::StorageType::External),
        stub.SourceFileAccessToken);
    auto pdf = std::make_shared<Services::PdfTron::PdfFileService>();
    // The two lambdas are factories for the document's scratch store and editor. The PDF service
    // is captured by value, so it lives as long as the first of them does.
    auto doc = std::make_shared<ContextDoc>(
        stub, userFile, std::make_shared<Services::NoOnlineDocuments>(),
        [pdf](std::shared_ptr<Shared::Services::Storage::IDirectory> directory) {
            return std::make_shared<Shared::Canvas::Model::Data::Scratch::DocumentScratch>(directory, pdf);
        },
        [&author](Shared::Canvas::Model::Data::ContextDoc::IDataEditorDelegate& editorDelegate, bool unsaved) {
            return std::make_unique<Shared::Canvas::Model::Data::ContextDoc::DataEditor>(editorDelegate, unsaved, author);
        });
    // The document gets its scratch folder first; only then is it asked for its PDF.
    WaitFor(doc->InitializeScratchDirectoryAsync(std::make_shared<Shared::Services::Storage::DirectoryWrapper>(
        root + QStringLiteral("/scratch"), Shared::Services::Storage::StorageType::LocalState)));
    WaitFor(doc->EnsurePdfDocIsReady());
    return doc;
}

void InsertPatternedPages(benchmark::State& state)
{
    Shared::Diagnostics::UIThreadRegistry::Register();
    // Outside the loop, so it outlives each document opened with a reference to it.
    Services::AuthorSettings author;
    double longestStallMs = 0;
    for (auto _ : state) {
        // Declared before owner, so the document is released before its folder is deleted.
        QTemporaryDir folder;
        Owner owner;
        owner.Doc = Open(folder.path(), author);
        auto proxy = std::make_shared<InsertPageOptionsProxy>(&owner);
        // The reset comes before the choices below, which it would otherwise overwrite.
        proxy->OnCommandReset();
        // The colour is picked by key, not by position, so the order of the options doesn't
        // matter.
        for (const auto& option : proxy->ColorOptions().ToList())
            if (option.Key() == QLatin1String("GridPaper"))
                proxy->SetSelectedColor(option);
        proxy->SetSelectedBackgroundPattern(Shared::Document::Enumerations::PageOverlayMode::GridEngineering);
        proxy->SetPagesToAdd(500);

        QElapsedTimer clock;
        // Zero is also the moment the clock starts, so the first gap runs from the start to the
        // first tick and a stall at the very beginning is counted.
        qint64 lastTick = 0;
        qint64 longestGap = 0;
        QTimer tick;
        tick.setInterval(1);
        QObject::connect(&tick, &QTimer::timeout, [&] {
            const qint64 now = clock.nsecsElapsed();
            // Ticks at 1, 2, 14 and 15 ms give a longest gap of 12 ms: the timer can't fire while
            // the UI thread is busy.
            longestGap = std::max(longestGap, now - lastTick);
            lastTick = now;
        });
        clock.start();
        tick.start();
        // Both clocks are running before this call, so whatever it does on the UI thread before it
        // returns its task counts as well.
        auto inserting = proxy->OnCommandInsert();
        // The ticks arrive while this wait handles the thread's events; a wait that simply blocked
        // would itself look like one long stall.
        WaitFor(std::move(inserting));
        const qint64 elapsed = clock.nsecsElapsed();
        tick.stop();
        state.SetIterationTime(static_cast<double>(elapsed) / 1e9);
        // Keeps the worst gap of all iterations, turned from nanoseconds into milliseconds.
        longestStallMs = std::max(longestStallMs, static_cast<double>(longestGap) / 1e6);
        // The 1000 pages of the file and the 500 added; any other count makes the time
        // meaningless.
        if (owner.Doc->Document()->PageCount() != 1500)
            state.SkipWithError("the pages were not inserted");
        // Saves still running use files in folder, which is deleted at the end of this iteration.
        // The time is already recorded, so waiting here doesn't add to it.
        WaitFor(owner.Doc->WaitForOutstandingSaves());
    }
    state.counters["LongestUIStallMs"] = benchmark::Counter(longestStallMs);
}
BENCHMARK(InsertPatternedPages)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

} // namespace insert_pages_benchmark
