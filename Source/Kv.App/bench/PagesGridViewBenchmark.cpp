// The builder's pages grid in a window. ScrollThousandTiles: a 1,000-tile
// build scrolled top to bottom a third of a row a frame: the UI thread's
// work per frame (goal: every frame under 8 ms). DragOverFiveThousandTiles:
// one drag-over of the first tile across a 5,000-tile build, which resets
// every tile and pushes those in between (goal: under 2 ms).
// ThumbnailColdFromTheCache: a tile's thumbnail of a text page of a PDF
// when the cache has none of its size (goal: under 50 ms).
#include "Views/Parts/Document/ViewedDocuments.h"

#include "Kv.App/Services/Modal/IModalService.h"
#include "Kv.App/Views/Screens/NewDocumentBuilder/PagesGridView.h"
#include "Kv.App/Views/Screens/NewDocumentBuilder/Data/DocBuilderIds.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel.Win10/Services/FileSystemService/NullFileSystemService.h"
#include "Kv.Shared.Diagnostics/UIThreadRegistry.h"
#include "Kv.Shared.Document.PdfTron/Services/PdfFileService.h"
#include "Kv.Shared.Document/IDocument.h"
#include "Kv.Shared.Services.UI/Storage/DirectoryWrapper.h"
#include "Kv.Shared.Services.UI/Storage/FileWrapper.h"

#include "KvTesting/Document/MemoryDocument.h"
#include "KvTesting/QuickWindow.h"
#include "KvTesting/SharedTaskWait.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace pages_grid_view_benchmark {

namespace {

using namespace Kestrova;
using DocumentBuilder::Data::DocBuilderBuildModel;
using DocumentBuilder::Data::DocBuilderDocumentModel;
using DocumentBuilder::Views::PagesViewBuild;
using Kestrova::Testing::QuickWindow;
using Shared::Services::Storage::DirectoryWrapper;
using Shared::Services::Storage::StorageType;
using Views::Screens::NewDocumentBuilder::PagesGridView;

// Fills the modal service argument of the view's constructor. ShowModal shows nothing and has
// nothing to wait for, so code that awaits a dialog is not held up by a person who is not there.
class NoGridDialog final : public Services::Modal::IModalService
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

// A PDF of text pages, as the builder's sources mostly are.
std::string TextPdf(int pages)
{
    std::vector<std::string> contents;
    for (int p = 0; p < pages; ++p) {
        std::string content = "BT /F1 10 Tf 12 TL 50 760 Td\n";
        for (int line = 0; line < 60; ++line)
            content += "(Page " + std::to_string(p + 1) + ", line " + std::to_string(line + 1) +
                       ": the quick brown fox jumps over the lazy dog.) '\n";
        // ET closes the text object that BT opened. The page number in the text makes the content
        // of each page different.
        contents.push_back(content + "ET");
    }
    return Views::Parts::Document::Testing::PdfOfPages(contents);
}

// The file opened through the PDF kit, which renders on its own threads.
std::shared_ptr<Shared::Document::IDocument> OpenText(const std::shared_ptr<Services::PdfTron::PdfFileService>& kit,
                                                      const QString& path, int pages)
{
    {
        // The inner block ends the life of the QFile, which flushes and closes it. Without that
        // the kit could open a file whose last bytes are still in the write buffer.
        const std::string bytes = TextPdf(pages);
        QFile out(path);
        out.open(QIODevice::WriteOnly);
        out.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
    auto document = Testing::WaitFor(
        kit->Open(std::make_shared<Shared::Services::Storage::FileWrapper>(path, StorageType::External), true));
    document->Initialize();
    return document;
}

// A build of runs of 100 Letter pages (of one PDF, or in memory), every
// group expanded, in a grid of its own window.
struct GridFixture
{
    // The order matters: the UI thread and the QML type are registered first, then the build is
    // filled, the view made over it and its groups expanded, and only then does the grid get the
    // view. The constructor returns once the grid has as many tiles as the view has pages.
    GridFixture(int runs, bool fromPdf)
        : settings(std::make_shared<AppData::Settings::AppSettings>(dir.filePath(QStringLiteral("local.json")),
                                                                    dir.filePath(QStringLiteral("roaming.json"))))
    {
        Shared::Diagnostics::UIThreadRegistry::Register();
        PagesGridView::Register();
        QList<Shared::Types::Geometry::Rectangle2D> bounds;
        for (int i = 0; i < 100; ++i)
            bounds.push_back(Shared::Types::Geometry::Rectangle2D(0, 0, 612, 792));
        // Opened once and shared by the runs, so ten runs show the same 100 pages ten times. A
        // null here makes the loop below create an in-memory document for each run instead.
        const auto pdf = fromPdf ? OpenText(kit, dir.filePath(QStringLiteral("text.pdf")), 100) : nullptr;
        build = std::make_shared<DocBuilderBuildModel>();
        QList<std::shared_ptr<DocBuilderDocumentModel>> documents;
        for (int i = 0; i < runs; ++i) {
            // Each run has an id and a folder of its own, even when the runs share one PDF. The
            // folder is made before the wrapper is put over it.
            const QString id = DocumentBuilder::Data::DocBuilderIds::NewId();
            QDir().mkpath(dir.filePath(id));
            documents.push_back(std::make_shared<DocBuilderDocumentModel>(
                pdf ? pdf : Testing::Document::MemoryDocument::Create(bounds), DocBuilderDocumentModel::DocBuilderColors(), id,
                std::make_shared<DirectoryWrapper>(dir.filePath(id), StorageType::LocalState),
                QStringLiteral("file%1.pdf").arg(i), QString(), std::nullopt, 0));
        }
        build->AddDocuments(documents);
        build->ClearUndoRedoStack();
        view = std::make_shared<PagesViewBuild>(std::make_shared<Services::NullFileSystemService>(), kit,
                                                std::make_shared<NoGridDialog>(), settings, build);
        view->SetZoom(100);
        // A collapsed group keeps its pages out of the view's rows, and the tile counts of the
        // benchmarks rely on all of them: 10 runs give 1,000 tiles, 50 give 5,000.
        for (const auto& group : view->Documents())
            group->SetIsGroupCollapsed(false);
        grid = qobject_cast<PagesGridView*>(
            window.Load(QByteArrayLiteral("import Kestrova.DocumentBuilder\nPagesGridView { width: 700; height: 800 }")));
        grid->SetBuild(view);
        // Grid() is tested first because the inner grid may not be there yet, and the count would
        // then be read through a null pointer.
        QuickWindow::WaitUntil([this] { return Grid() && Grid()->property("count").toInt() == view->Pages().Count(); });
        // The condition is never true, so the wait lasts its full 500. That lets work still under
        // way settle before a benchmark starts its timing.
        QuickWindow::WaitUntil([] { return false; }, 500);
    }
    // The grid goes first, while the view, the build and the window it uses are still alive, since
    // members are destroyed only after this body. Events are then processed before the UI thread
    // is unregistered.
    ~GridFixture()
    {
        delete grid;
        QuickWindow::ProcessEvents();
        Shared::Diagnostics::UIThreadRegistry::Unregister();
    }

    // Searches the whole tree below the view by objectName, so renaming that item in the QML makes
    // this return null.
    QQuickItem* Grid() const { return grid->findChild<QQuickItem*>(QStringLiteral("RHSDocuments")); }

    // Declared first and so destroyed last: the settings, the run folders and the PDF all have
    // paths inside it. The settings are also built from it in the initialiser list, which runs in
    // the order of declaration.
    QTemporaryDir dir;
    std::shared_ptr<Services::PdfTron::PdfFileService> kit = std::make_shared<Services::PdfTron::PdfFileService>();
    std::shared_ptr<AppData::Settings::AppSettings> settings;
    std::shared_ptr<DocBuilderBuildModel> build;
    std::shared_ptr<PagesViewBuild> view;
    QuickWindow window{700, 800};
    // Deleted by hand in the destructor. A QObject that is deleted leaves its parent, so the
    // window does not delete it a second time.
    PagesGridView* grid = nullptr;
};

// Takes a copy, so the sort leaves the caller's order alone. With an even count it gives the upper
// of the two middle values: 1, 2, 3, 4 gives 3. An empty list gives 0.
double MedianOf(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void ScrollThousandTiles(benchmark::State& state)
{
    GridFixture fixture(10, true);
    QQuickItem* grid = fixture.Grid();
    std::vector<double> frames;
    for (auto _ : state) {
        grid->setProperty("contentY", 0.0);
        // The furthest scroll position is the content's height less the visible height: 10,000 of
        // content in an 800 high grid ends at 9,200. If everything fits, the loop below does not
        // run and no frame is recorded.
        const double end = grid->property("contentHeight").toDouble() - grid->height();
        for (double y = 0; y < end; y += fixture.grid->CellHeight() / 3) {
            // The timer covers one step only: the new position, the events it causes and the
            // deletions that follow. The jump back to the top stays outside it.
            QElapsedTimer timer;
            timer.start();
            grid->setProperty("contentY", y);
            QCoreApplication::processEvents();
            // processEvents leaves DeferredDelete events waiting, so they are sent here. Otherwise
            // items released with deleteLater would pile up and their cost would be missing from
            // the frame.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            frames.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        }
    }
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["frame_median_ms"] = MedianOf(frames);
    state.counters["frame_max_ms"] = frames.empty() ? 0 : *std::max_element(frames.begin(), frames.end());
    // A frame of exactly 8 ms counts as over, since the goal is to stay under it.
    state.counters["frames_over_8ms"] =
        static_cast<double>(std::count_if(frames.begin(), frames.end(), [](double f) { return f >= 8; }));
}
// One pass is enough because it yields many frames; the counters carry the result, while the
// reported time is that of the whole scroll.
BENCHMARK(ScrollThousandTiles)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void DragOverFiveThousandTiles(benchmark::State& state)
{
    GridFixture fixture(50, false);
    // Starts the drag of the tile at index 0 once, outside the timing. OnPageDropCompleted ends it
    // after the loop, before the fixture is torn down.
    fixture.grid->OnPageDragStart(0);
    const QStringList keys{PagesGridView::DraggingItemKey};
    // Two places in turn, so that every call moves tiles.
    const double cw = fixture.grid->CellWidth();
    const double ch = fixture.grid->CellHeight();
    bool far = false;
    for (auto _ : state) {
        // The first call drops to 5.8 cells across and 6.5 down, the second returns to 1.2 across
        // and 0.5 down, and so on. A repeated position would leave the tiles where they are and
        // time almost nothing.
        far = !far;
        benchmark::DoNotOptimize(fixture.grid->OnGridDragOver(keys, far ? 5.8 * cw : 1.2 * cw, far ? 6.5 * ch : 0.5 * ch));
    }
    fixture.grid->OnPageDropCompleted();
}
BENCHMARK(DragOverFiveThousandTiles)->Unit(benchmark::kMicrosecond);

void ThumbnailColdFromTheCache(benchmark::State& state)
{
    Shared::Diagnostics::UIThreadRegistry::Register();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("text.pdf"));
    auto kit = std::make_shared<Services::PdfTron::PdfFileService>();
    const auto document = OpenText(kit, path, 1);
    QDir().mkpath(dir.filePath(QStringLiteral("thumbs")));
    auto build = std::make_shared<DocBuilderBuildModel>();
    build->AddDocument(std::make_shared<DocBuilderDocumentModel>(
        document, DocBuilderDocumentModel::DocBuilderColors(), DocumentBuilder::Data::DocBuilderIds::NewId(),
        std::make_shared<DirectoryWrapper>(dir.filePath(QStringLiteral("thumbs")), StorageType::LocalState),
        QStringLiteral("text.pdf"), path, std::nullopt, 0));
    auto settings = std::make_shared<AppData::Settings::AppSettings>(dir.filePath(QStringLiteral("local.json")),
                                                                     dir.filePath(QStringLiteral("roaming.json")));
    auto view = std::make_shared<PagesViewBuild>(std::make_shared<Services::NullFileSystemService>(), kit,
                                                 std::make_shared<NoGridDialog>(), settings, build);
    const auto tile = view->Pages().At(0);
    // A size the cache has not seen on every pass: always cold.
    int pass = 0;
    for (auto _ : state) {
        // The widths run 57, 58, 59 and so on and repeat only after 500 passes, so the iteration
        // count set below must not exceed 500. The height keeps a 3 to 4 shape: 57 wide gives 76
        // high.
        const double width = 57 + (pass++ % 500);
        const auto stream = Testing::WaitFor(
            tile->PageImageStream(Shared::Types::Geometry::Dimensions(Shared::Types::Numerics::UDouble(width),
                                                                      Shared::Types::Numerics::UDouble(width * 4 / 3)),
                                  {}));
        benchmark::DoNotOptimize(stream);
    }
    Shared::Diagnostics::UIThreadRegistry::Unregister();
}
// Real time is used because the kit renders on its own threads, and the processor time of the
// waiting thread would leave that work out.
BENCHMARK(ThumbnailColdFromTheCache)->Iterations(40)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

} // namespace pages_grid_view_benchmark
