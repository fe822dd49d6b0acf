// The document builder: ten 100-page files combined by the build service
// (written, opened as a tab, scratch removed) beside `qpdf --empty --pages`
// of the same files in the same run (goal: median at most 1.5 times qpdf);
// pages 1-100 of a 1,000-page file written through the page-grid dialog's
// Save beside `qpdf in.pdf --pages in.pdf 1-100 --` (goal: at most 1.5
// times qpdf); one edit and its undo on builds of 1,000 and 5,000 pages (goal: under
// 16 ms at 5,000), with the history's memory after 500 edits.
#include "Services/DocumentHosts/DocumentHostFakes.h"

#include "Kv.App/Services/IWorkspaceService.h"
#include "Kv.App/Services/DocumentHostQueryService.h"
#include "Kv.App/Views/Screens/NewDocumentBuilder/Contracts/DocBuilderService.h"
#include "Kv.App/Views/Screens/NewDocumentBuilder/Data/DocBuilderBuildModel.h"
#include "Kv.App/Views/Screens/NewDocumentBuilder/Data/DocBuilderIds.h"
#include "Kv.App/Views/Screens/NewDocumentBuilder/ExtractPages/ExtractPagesViewModel.h"
#include "Kv.App/Views/Screens/NewDocumentBuilder/PagesViewBuild.h"
#include "Kv.App/Services/Modal/IModalService.h"
#include "Kv.App/Services/UIThreadService.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/Window/AppModelWindows.h"
#include "Kv.DataModel/Controllers/DocumentsController.h"
#include "Kv.DataModel/Services/Tabs/IDocumentHostService.h"
#include "Kv.DataModel.Win10/Services/FileSystemService/ICommonFolders.h"
#include "Kv.DataModel.Win10/Services/FileSystemService/NullFileSystemService.h"
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/DataEditor.h"
#include "Kv.Shared.Canvas.Model/Data/Scratch/DocumentScratch.h"
#include "Kv.Shared.Document.PdfTron/Services/PdfFileService.h"
#include "Kv.Shared.Document/IDocument.h"
#include "Kv.Shared.Services.UI/Storage/DirectoryWrapper.h"
#include "Kv.Shared.Services.UI/Storage/FileWrapper.h"

#include "KvTesting/Document/MemoryDocument.h"
#include "KvTesting/Pdf/PdfTestFiles.h"
#include "KvTesting/SharedTaskWait.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <malloc.h>

namespace doc_builder_benchmark {

namespace {

using namespace Kestrova;
using DocumentBuilder::Data::DocBuilderBuildModel;
using DocumentBuilder::Data::DocBuilderDocumentModel;
using DocumentBuilder::Data::DocBuilderIds;
using Kestrova::Testing::WaitFor;
using Shared::Services::Storage::DirectoryWrapper;
using Shared::Services::Storage::FileWrapper;
using Shared::Services::Storage::StorageType;
using ContextDoc = Shared::Canvas::Model::Data::ContextDoc::ContextDoc;

// Both the service benchmark and its qpdf counterpart take their input from these two numbers, 10
// files of 100 pages or 1,000 pages together, so changing one changes both sides of the comparison
// alike.
constexpr int kBenchFiles = 10;
constexpr int kBenchPages = 100;

// Answers each folder request with the same directory, so local, roaming, temporary and scratch
// files all land together under the path given to the constructor. The benchmarks pass a folder
// inside their QTemporaryDir, which keeps what is written out of the user's own application data.
class BenchFolders final : public Services::ICommonFolders
{
public:
    explicit BenchFolders(const QString& path) : _folder(std::make_shared<DirectoryWrapper>(path, StorageType::LocalState)) {}
    uint32_t CurrentVersionVFolder() const override { return 2; }
    std::shared_ptr<Shared::Services::Storage::IDirectory> LocalState() const override { return _folder; }
    std::shared_ptr<Shared::Services::Storage::IDirectory> RoamingState() const override { return _folder; }
    std::shared_ptr<Shared::Services::Storage::IDirectory> TempState() const override { return _folder; }
    std::shared_ptr<Shared::Services::Storage::IDirectory> LocalVFolder() const override { return _folder; }
    std::shared_ptr<Shared::Services::Storage::IDirectory> RoamingVFolder() const override { return _folder; }
    std::shared_ptr<Shared::Services::Storage::IDirectory> ScratchFolder() const override { return _folder; }

private:
    std::shared_ptr<DirectoryWrapper> _folder;
};

// Supplies only the application folders; the rest of the file system's behaviour is inherited from
// NullFileSystemService. Folders starts out null and is handed on as it is, so it has to be set
// before the object goes to the controller or the service.
class BenchFiles final : public Services::NullFileSystemService
{
public:
    std::shared_ptr<Services::ICommonFolders> AppData() const override { return Folders; }
    std::shared_ptr<Services::ICommonFolders> Folders;
};

// Stands in for the tab list. A document that arrives is wrapped in a host and noted in Made, but
// no list of open hosts is kept: GetLoadedDocuments stays empty, and removing or moving a host
// does nothing. Closing the documents is therefore left to the benchmark loops.
class BenchHosts final : public Services::IDocumentHostService
{
public:
    HostPtr CreateWithoutDocument(QString, QString, std::shared_ptr<Services::DocumentOperationManager>) override { return {}; }
    HostPtr CreateWithDocument(std::shared_ptr<Services::IDocumentHost::ContextDoc> doc) override
    {
        // Made shares ownership, so the document stays alive after the host returned here is gone,
        // until the benchmark disposes it and clears the list.
        Made.push_back(doc);
        return ::Kestrova::Services::MakeHost(nullptr, doc->DisplayName(), QString(),
                                                        doc);
    }
    // The load callback is not called and an empty host comes back, so a document opened by this
    // route would not show up in Made.
    HostPtr CreateWithDeferredDocumentLoad(QString, QString, QString, QUuid, LoadContextDocCallback,
                                           std::optional<Services::IDocumentHost::ContextDocStub>) override
    {
        return {};
    }
    void Remove(const HostPtr&) override {}
    void RemoveByDocumentId(QUuid) override {}
    void Move(int32_t, int32_t) override {}
    void AddDocumentHostIfUnique(const HostPtr&) override {}
    QList<HostPtr> GetLoadedDocuments() const override { return {}; }
    Shared::Types::Async::SharedTask<void> PersistLoadedDocumentDetails() override { co_return; }
    std::vector<std::shared_ptr<ContextDoc>> Made;
};

// A workspace without a screen: the builder counts as active, saving is allowed at once, and
// requests to show, hide or select something have no effect. Selecting a host by id reports -1.
class BenchWorkspace final : public Services::IWorkspaceService
{
public:
    bool IsDashboardActive() const override { return false; }
    void RegisterIsDocumentSaveAllowedHandler(SaveAllowedHandler, const void*) override {}
    bool IsDocBuilderActive() const override { return true; }
    void ShowDashboard() override {}
    void HideDashboard() override {}
    Shared::Types::Async::SharedTask<void> ShowDocBuilder() override { co_return; }
    void HideDocBuilder() override {}
    void SetDocumentHost(const std::shared_ptr<Services::IDocumentHost>&) override {}
    int32_t SetDocumentHostById(std::optional<QUuid>) override { return -1; }
    void SelectNextDocumentHostWithWrap() override {}
    void SelectPreviousDocumentHostWithWrap() override {}
    void SelectDocumentHostBeforeRemoveOf(const std::shared_ptr<Services::IDocumentHost>&) override {}
    Shared::Types::Async::SharedTask<bool> IsDocumentSaveAllowed() override { co_return true; }
};

// Writes the source PDFs in its constructor, so making one before the benchmark loop keeps the
// file generation out of the measured time. The files last as long as the object does, since
// QTemporaryDir removes its folder when it is destroyed.
struct BenchSources
{
    QTemporaryDir root;
    QStringList paths;

    BenchSources()
    {
        for (int i = 0; i < kBenchFiles; ++i) {
            // The names run from source-0.pdf to source-9.pdf, and paths keeps that order, which
            // is also the order in which both benchmarks combine the files.
            const QString path = root.filePath(QStringLiteral("source-%1.pdf").arg(i));
            kit_test::write_file(path.toStdString(), kit_test::text_pdf(kBenchPages));
            paths.push_back(path);
        }
        QDir().mkpath(root.filePath("app"));
        QDir().mkpath(root.filePath("scratch"));
    }
};

// Times DocBuilderService::BuildDocument on one build that is set up beforehand and used again in
// each iteration. The controller is a real one over the fakes above; the documents it opens come
// back through BenchHosts::Made and are disposed between the timed parts.
void BM_DocBuilderServiceTen100PageFiles(benchmark::State& state)
{
    // Declared first so that it is destroyed last: locals go in reverse order, so the folder is
    // removed only after the build, the service and the controller have let go of their files.
    BenchSources sources;
    auto kit = std::make_shared<Services::PdfTron::PdfFileService>();
    auto files = std::make_shared<BenchFiles>();
    files->Folders = std::make_shared<BenchFolders>(sources.root.filePath("app"));
    auto hosts = std::make_shared<BenchHosts>();
    auto author = std::make_shared<Services::AuthorSettings>();
    const QString scratchRoot = sources.root.filePath("scratch");
    // The last argument is the factory for documents. It captures kit and author as shared
    // pointers by value, so the nested factories for scratch and editor can still use them
    // whenever they are called, not just during this setup.
    auto controller = std::make_shared<Controllers::DocumentsController>(
        hosts, std::make_shared<Services::DocumentHostQueryService>(std::make_shared<AppData::Window::AppModelWindows>()),
        std::make_shared<Services::CountingTabPersistence>(), files, kit, author,
        [kit, author](std::shared_ptr<Shared::Canvas::Model::Data::Storage::UserPdfFile> source,
                      const Services::IDocumentHost::ContextDocStub& stub) {
            return std::make_shared<ContextDoc>(
                stub, std::move(source), std::make_shared<Services::NoOnlineDocuments>(),
                [kit](std::shared_ptr<Shared::Services::Storage::IDirectory> directory) {
                    return std::make_shared<Shared::Canvas::Model::Data::Scratch::DocumentScratch>(directory, kit);
                },
                [author](Shared::Canvas::Model::Data::ContextDoc::IDataEditorDelegate& editorDelegate, bool unsaved) {
                    return std::make_unique<Shared::Canvas::Model::Data::ContextDoc::DataEditor>(editorDelegate,
                                                                                                 unsaved, *author);
                });
        });
    Views::Screens::NewDocumentBuilder::Contracts::DocBuilderService service(author, files, kit, controller, hosts,
                                                                             std::make_shared<BenchWorkspace>());
    auto build = std::make_shared<DocBuilderBuildModel>();
    QList<std::shared_ptr<DocBuilderDocumentModel>> runs;
    for (const QString& path : sources.paths) {
        // The sources are opened and initialized once, ahead of the loop, so this step is not part
        // of the reported time. The qpdf benchmark, in contrast, starts a process that reads its
        // inputs again in each iteration.
        auto document = WaitFor(kit->Open(std::make_shared<FileWrapper>(path, StorageType::External), true));
        document->Initialize();
        runs.push_back(std::make_shared<DocBuilderDocumentModel>(
            document, DocBuilderDocumentModel::DocBuilderColors(), DocBuilderIds::NewId(), nullptr, path, path,
            std::nullopt, 0));
    }
    build->AddDocuments(runs);
    for (auto _ : state) {
        // The wait is inside the timed part, so the figure covers the whole task up to its
        // completion and not merely the call that starts it.
        WaitFor(service.BuildDocument(build, {}));
        // Disposing the result is cleanup, so the clock is stopped for it. The list must be
        // emptied as well, or the next iteration would dispose the same documents again and memory
        // would grow with the iteration count.
        state.PauseTiming();
        for (const auto& doc : hosts->Made)
            doc->Dispose();
        hosts->Made.clear();
        state.ResumeTiming();
    }
    // Reports the size of the build beside the time; with ten files of 100 pages it reads 1000,
    // which shows that the whole input was there.
    state.counters["pages"] = benchmark::Counter(build->AllPages().size());
}
// Wall-clock time is used because CPU time of this thread would miss work done while it waits. The
// five repetitions are reduced to aggregates, among them the median that the goal is stated in.
// The qpdf benchmark is registered with the same settings so that the two medians can be compared.
BENCHMARK(BM_DocBuilderServiceTen100PageFiles)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

// The yardstick for the service benchmark: the same ten files combined by one qpdf command. The
// time includes starting the shell and the process.
void BM_QpdfTen100PageFiles(benchmark::State& state)
{
    // The shell's lookup returns a nonzero status when qpdf is not on the path. The check comes
    // before the sources are made, so a machine without qpdf reports a skipped benchmark without
    // generating 1,000 pages first.
    if (std::system("command -v qpdf >/dev/null 2>&1") != 0) {
        state.SkipWithError("qpdf is not installed");
        return;
    }
    BenchSources sources;
    // The finished command has the form: qpdf --empty --pages "source-0.pdf" ... "source-9.pdf" --
    // "out.pdf", with full paths. The quotes keep a temporary path with spaces in one piece, and
    // the -- ends the page list so that the last name is taken as the output.
    std::string command = "qpdf --empty --pages";
    for (const QString& path : sources.paths)
        command += " \"" + path.toStdString() + '"';
    command += " -- \"" + sources.root.filePath("out.pdf").toStdString() + '"';
    for (auto _ : state) {
        // Any nonzero status ends the run, including the one qpdf gives when it succeeds with
        // warnings. The return is needed after SkipWithError, which does not leave the function by
        // itself.
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("qpdf failed");
            return;
        }
    }
}
BENCHMARK(BM_QpdfTen100PageFiles)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

// Lets the dialog run without a visible modal: showing one finishes without displaying anything,
// and closing is merely counted. The count adds up over all iterations of a run and is reported as
// "closes".
class BenchModals final : public Services::Modal::IModalService
{
public:
    Shared::Types::Async::SharedTask<void> ShowModal(std::shared_ptr<Services::Modal::IModalContent>, bool) override
    {
        co_return;
    }
    void Close() override { ++Closes; }
    void GoBack() override {}
    int Closes = 0;

protected:
    std::shared_ptr<Services::Modal::IModalContent> VisibleContent() const override { return nullptr; }
};

// The length of the long file and the number of pages taken from it, shared by the dialog
// benchmark and its qpdf counterpart so that both extract pages 1 to 100 of 1,000.
constexpr int kLongPages = 1000;
constexpr int kExtracted = 100;

// Times DoSaveAs of the page-grid dialog's model. The long file is opened, its pages selected and
// the dialog made once before the loop, so each iteration saves the same 100-page selection again.
// The services are wired as in the ten-file benchmark.
void BM_ExtractPagesDialogFirst100Of1000(benchmark::State& state)
{
    QTemporaryDir root;
    const QString path = root.filePath(QStringLiteral("long.pdf"));
    kit_test::write_file(path.toStdString(), kit_test::text_pdf(kLongPages));
    QDir().mkpath(root.filePath("app"));
    auto kit = std::make_shared<Services::PdfTron::PdfFileService>();
    auto files = std::make_shared<BenchFiles>();
    files->Folders = std::make_shared<BenchFolders>(root.filePath("app"));
    auto hosts = std::make_shared<BenchHosts>();
    auto author = std::make_shared<Services::AuthorSettings>();
    auto controller = std::make_shared<Controllers::DocumentsController>(
        hosts, std::make_shared<Services::DocumentHostQueryService>(std::make_shared<AppData::Window::AppModelWindows>()),
        std::make_shared<Services::CountingTabPersistence>(), files, kit, author,
        [kit, author](std::shared_ptr<Shared::Canvas::Model::Data::Storage::UserPdfFile> source,
                      const Services::IDocumentHost::ContextDocStub& stub) {
            return std::make_shared<ContextDoc>(
                stub, std::move(source), std::make_shared<Services::NoOnlineDocuments>(),
                [kit](std::shared_ptr<Shared::Services::Storage::IDirectory> directory) {
                    return std::make_shared<Shared::Canvas::Model::Data::Scratch::DocumentScratch>(directory, kit);
                },
                [author](Shared::Canvas::Model::Data::ContextDoc::IDataEditorDelegate& editorDelegate, bool unsaved) {
                    return std::make_unique<Shared::Canvas::Model::Data::ContextDoc::DataEditor>(editorDelegate,
                                                                                                 unsaved, *author);
                });
        });
    // Held by a shared pointer here, unlike in the ten-file benchmark, because the dialog's model
    // is given the service as one.
    auto service = std::make_shared<Views::Screens::NewDocumentBuilder::Contracts::DocBuilderService>(
        author, files, kit, controller, hosts, std::make_shared<BenchWorkspace>());
    auto document = WaitFor(kit->Open(std::make_shared<FileWrapper>(path, StorageType::External), true));
    document->Initialize();
    auto build = std::make_shared<DocBuilderBuildModel>();
    build->AddDocument(std::make_shared<DocBuilderDocumentModel>(document, DocBuilderDocumentModel::DocBuilderColors(),
                                                                 DocBuilderIds::NewId(), nullptr, path, path,
                                                                 std::nullopt, 0));
    auto modals = std::make_shared<BenchModals>();
    auto settings = std::make_shared<AppData::Settings::AppSettings>(root.filePath("local.json"), root.filePath("roaming.json"));
    auto whole = std::make_shared<DocumentBuilder::Views::PagesViewBuild>(files, kit, modals, settings, build);
    QSet<std::uint32_t> first;
    // Page numbers count from 1 and the end is included, so the set holds 1 to 100, the same range
    // as the 1-100 in the qpdf command. Starting at 0 would no longer match it.
    for (std::uint32_t n = 1; n <= kExtracted; ++n)
        first.insert(n);
    auto pages = whole->ExtractPages(first);
    // The UI thread service holds a plain pointer to this object, so it is declared before the
    // dialog: the dialog is then destroyed first, while the context still exists.
    QObject context;
    auto dialog = std::make_shared<Views::Screens::NewDocumentBuilder::ExtractPages::ExtractPagesViewModel>(
        modals, service, std::make_shared<Services::UIThreadService>(&context), author, pages);
    for (auto _ : state) {
        WaitFor(dialog->DoSaveAs());
        // As with the service benchmark, the documents that the save handed to the hosts are
        // disposed and forgotten off the clock, so each iteration starts with an empty list.
        state.PauseTiming();
        for (const auto& doc : hosts->Made)
            doc->Dispose();
        hosts->Made.clear();
        state.ResumeTiming();
    }
    // Counts the pages of the extracted selection, not of the long file, so a reader can see from
    // the result that 100 pages were being saved.
    state.counters["pages"] = benchmark::Counter(pages->TotalPageCount());
    state.counters["closes"] = benchmark::Counter(modals->Closes);
    // The extracted pages are disposed before the view build they were taken from, and both only
    // after the loop, since the dialog works on them in each iteration.
    pages->Dispose();
    whole->Dispose();
}
BENCHMARK(BM_ExtractPagesDialogFirst100Of1000)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

// The yardstick for the dialog benchmark, with the same page count and range. As before, a missing
// qpdf skips the run before the long file is written.
void BM_QpdfFirst100Of1000(benchmark::State& state)
{
    if (std::system("command -v qpdf >/dev/null 2>&1") != 0) {
        state.SkipWithError("qpdf is not installed");
        return;
    }
    QTemporaryDir root;
    const std::string in = root.filePath(QStringLiteral("long.pdf")).toStdString();
    kit_test::write_file(in, kit_test::text_pdf(kLongPages));
    // The input is named twice because the first mention is the document qpdf starts from and the
    // second is where the pages come from. The result reads: qpdf "long.pdf" --pages "long.pdf"
    // 1-100 -- "out.pdf", with full paths.
    const std::string command = "qpdf \"" + in + "\" --pages \"" + in + "\" 1-" + std::to_string(kExtracted) + " -- \"" +
                                root.filePath(QStringLiteral("out.pdf")).toStdString() + '"';
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("qpdf failed");
            return;
        }
    }
}
BENCHMARK(BM_QpdfFirst100Of1000)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

// Makes a build from in-memory documents of 100 equal pages each, so the edit benchmark needs no
// PDF files. The division drops a remainder: 1,000 gives 10 documents and 5,000 gives 50, but 250
// would give 2 documents and only 200 pages.
std::shared_ptr<DocBuilderBuildModel> MakeLargeBuild(int pages)
{
    QList<Shared::Types::Geometry::Rectangle2D> bounds;
    for (int i = 0; i < 100; ++i)
        bounds.push_back(Shared::Types::Geometry::Rectangle2D(0, 0, 612, 792));
    auto build = std::make_shared<DocBuilderBuildModel>();
    QList<std::shared_ptr<DocBuilderDocumentModel>> runs;
    for (int i = 0; i < pages / 100; ++i)
        runs.push_back(std::make_shared<DocBuilderDocumentModel>(
            Kestrova::Testing::Document::MemoryDocument::Create(bounds), DocBuilderDocumentModel::DocBuilderColors(),
            DocBuilderIds::NewId(), nullptr, QStringLiteral("file%1.pdf").arg(i), QString(), std::nullopt, 0));
    build->AddDocuments(runs);
    // Adding the documents must not count as history, or the memory figure and the first undo
    // steps would include the filling of the build.
    build->ClearUndoRedoStack();
    return build;
}

// Bytes currently allocated from the heap as glibc counts them, for the whole process. Large
// blocks that glibc maps separately are reported in another field and are not included, so the
// value serves for differences rather than as total memory use.
std::size_t HeapInUse() { return mallinfo2().uordblks; }

// One move of the first page behind the last and its undo.
void BM_DocBuilderEditAndUndo(benchmark::State& state)
{
    // The argument is the page count, given as 1000 or 5000 in the registration below.
    auto build = MakeLargeBuild(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // The page list is fetched inside the timed loop, so its cost is part of the result along
        // with the move, the undo and the clearing of the history.
        const auto pages = build->AllPages();
        build->MovePage(pages.first(), pages.last());
        // The undo puts the pages back in order, and clearing the stacks then drops the step left
        // for redo. Each iteration thus starts from the same order with an empty history, however
        // many iterations are run.
        build->Undo();
        build->ClearUndoRedoStack();
    }
    // Taken after the timed loop, when the history has just been cleared, so the difference below
    // comes from the 500 edits that follow.
    const std::size_t before = HeapInUse();
    for (int i = 0; i < 500; ++i) {
        // These moves are not undone, so the order turns by one page each time: A B C becomes B C
        // A, then C A B. The list has to be fetched again in each round to find the page that is
        // first now.
        const auto pages = build->AllPages();
        build->MovePage(pages.first(), pages.last());
    }
    // The subtraction is unsigned, so the smaller of the two readings is taken off. Growth from 10
    // MB to 12 MB gives 2, while a heap that shrank from 10 MB to 9 MB gives 9 - 9 = 0 instead of
    // wrapping round to a huge number. The divisor turns bytes into units of 1024 * 1024.
    state.counters["history_mb_after_500_edits"] =
        benchmark::Counter(static_cast<double>(HeapInUse() - std::min(before, HeapInUse())) / (1024.0 * 1024.0));
}
// Each Arg registers a separate run, so the cost at 1,000 and at 5,000 pages is listed side by
// side and shows how an edit scales with the size of the build.
BENCHMARK(BM_DocBuilderEditAndUndo)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace doc_builder_benchmark
