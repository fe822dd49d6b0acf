// The fakes first: the page fakes name Services::Threading from inside the
// canvas namespace.
#include "KestrovaCanvas/DocumentViewerFakes.h"

#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewer.h"

#include "Kv.Shared.Diagnostics/UIThreadRegistry.h"
#include "Kv.Shared.Document.PdfTron/PdfTronDocument.h"
#include "Kv.Shared.Services.UI/Storage/FileWrapper.h"

#include "KvTesting/Pdf/PdfTestFiles.h"
#include "KvTesting/QuickWindow.h"
#include "KvTesting/SharedTaskWait.h"

#include <QElapsedTimer>
#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace viewer_scroll_benchmark {

// A scripted scroll through a 100-page text PDF in a viewer of 800 x 1000:
// each step moves the scroll offset by 300 pixels and lets the window sync
// and draw its scene graph on the UI thread. Reports the step time (p50,
// p95; goal: p95 under 16 ms) and, after the scroll, the live tiles and the
// bytes of their bitmaps.
namespace {

using namespace Kestrova::Shared::Canvas::KestrovaCanvas;
using namespace Kestrova::Shared::Canvas::KestrovaCanvas::Testing;
using Kestrova::Shared::Types::Geometry::Point2D;
using Kestrova::Testing::QuickWindow;

// Builds the PDF as a list of object bodies in which the object number is the index plus one:
// catalog 1, page tree 2, font 3. The page tree is left blank at first because its Kids list is
// known only after all pages have been added.
std::string TextPdf(int pages)
{
    std::vector<std::string> objects = {"<< /Type /Catalog /Pages 2 0 R >>", "",
                                        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"};
    std::string kids;
    for (int p = 0; p < pages; ++p) {
        std::string content = "BT /F1 10 Tf 12 TL 50 760 Td\n";
        // The ' operator moves down one line of 12 units before showing its text, so 60 lines run
        // from y = 748 to y = 40 and fit the page height of 792.
        for (int line = 0; line < 60; ++line)
            content += "(Page " + std::to_string(p + 1) + ", line " + std::to_string(line + 1) +
                       ": the quick brown fox jumps over the lazy dog, again and again.) '\n";
        content += "ET";
        // The number the next object will get. Page index 0 becomes object 4 with its content in
        // 5, page index 1 becomes 6 and 7. The content stream must therefore be appended directly
        // after its page.
        const int page = static_cast<int>(objects.size()) + 1;
        objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 3 0 R >> "
                          ">> /Contents " +
                          std::to_string(page + 1) + " 0 R >>");
        objects.push_back(kit_test::stream_object("", content));
        kids += std::to_string(page) + " 0 R ";
    }
    objects[1] = "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages) + " >>";
    return kit_test::pdf_of_objects(objects);
}

// The engine-backed pages of an open document, as the viewer sees them.
class PdfContextDoc final : public Kestrova::Shared::Canvas::Model::Data::ContextDoc::IContextDocForView
{
public:
    // Fetches all pages up front, numbered from 1. The caller must pass the document's real page
    // count, since the same number is also published as PageCount. The loading state is Ready from
    // the start, so there is no transition to observe.
    explicit PdfContextDoc(std::shared_ptr<Kestrova::Shared::Document::IDocument> document, std::uint32_t pages)
        : _document(std::move(document)), _pageCountView(nullptr, _pageCountSource, pages),
          _loadingStateView(nullptr, _loadingStateSource, DocLoadingState::Ready)
    {
        for (std::uint32_t i = 1; i <= pages; ++i)
            _pages.append(_document->GetPage(i));
    }

    // The return type is a reference, so without an editor there is nothing to return and the call
    // throws instead.
    Kestrova::Shared::Canvas::Model::Data::ContextDoc::IGatedDataEditor& DataEditor() override
    {
        throw std::logic_error("no editor in the benchmark");
    }
    std::shared_ptr<Kestrova::Shared::Document::IDocument> Document() const override { return _document; }
    bool IsReadOnly() const override { return true; }
    // Ignored on purpose by the empty body: IsReadOnly stays true whatever is passed.
    void SetIsReadOnly(bool) override {}
    const View<std::uint32_t>& PageCount() const override { return _pageCountView; }
    const View<DocLoadingState>& LoadingState() const override { return _loadingStateView; }
    bool IsPasswordProtected() const override { return false; }
    QUuid DocId() const override { return {}; }
    QUuid UniqueDocId() const override { return {}; }
    // Page numbers start at 1, so n = 1 reads index 0. Zero and numbers past the last page give
    // null rather than an index out of range.
    std::shared_ptr<Kestrova::Shared::Document::IPage> GetPage(std::uint32_t n) override
    {
        return n >= 1 && n <= static_cast<std::uint32_t>(_pages.size()) ? _pages[n - 1] : nullptr;
    }
    std::optional<QList<std::shared_ptr<Kestrova::Shared::Document::IPage>>> GetPages() override { return _pages; }
    QList<std::shared_ptr<Kestrova::Shared::Document::Annotations::IDocumentAnnotation>>
    GetAllAnnotationsForPage(std::int32_t) override
    {
        return {};
    }

private:
    std::shared_ptr<Kestrova::Shared::Document::IDocument> _document;
    QList<std::shared_ptr<Kestrova::Shared::Document::IPage>> _pages;
    // Each source is declared before its view because members are constructed in declaration order
    // and the view takes the source in its constructor. The sources stay null, so the values are
    // fixed for the object's life.
    std::shared_ptr<Kestrova::Shared::Foundation::Observable<Kestrova::Shared::Canvas::Model::Data::ContextDoc::ContextDoc*,
                                                             std::uint32_t>>
        _pageCountSource;
    View<std::uint32_t> _pageCountView;
    std::shared_ptr<Kestrova::Shared::Foundation::Observable<Kestrova::Shared::Canvas::Model::Data::ContextDoc::ContextDoc*,
                                                             DocLoadingState>>
        _loadingStateSource;
    View<DocLoadingState> _loadingStateView;
};

// Takes the value at the nearest rank, sorting its own copy so the caller's order survives. For
// 200 values, 0.95 gives 0.95 * 199 + 0.5 = 189.55, hence index 189, and 0.5 gives index 100. The
// early return for an empty list also keeps size() - 1 from wrapping around.
double Percentile(std::vector<double> values, double fraction)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

void ScriptedScroll(benchmark::State& state)
{
    Kestrova::Shared::Diagnostics::UIThreadRegistry::Register();
    // Declared before the file and the document, so the directory object is destroyed after both.
    kit_test::ScratchDir scratch;
    const auto path = scratch.file("text-100.pdf");
    // The 100 here must match the page count given to PdfContextDoc below.
    kit_test::write_file(path, TextPdf(100));
    auto file = std::make_shared<Kestrova::Shared::Services::Storage::FileWrapper>(
        QString::fromStdString(path.string()), Kestrova::Shared::Services::Storage::StorageType::LocalState);
    auto document = Kestrova::Testing::WaitFor(Kestrova::Shared::Document::PdfTron::PdfTronDocument::Open(file, true, true));

    QuickWindow window(800, 1000);
    ViewerServices services;
    auto viewer = std::make_unique<DocumentViewer>();
    viewer->SetViewModel(services.ViewModel());
    viewer->setSize(QSizeF(800, 1000));
    viewer->setAcceptHoverEvents(false);
    viewer->SetDocument(std::make_shared<PdfContextDoc>(document, 100));
    viewer->setParentItem(window.Root());
    QuickWindow::WaitUntil([&] { return viewer->Layout() != nullptr; }, 10000);
    // One grab outside the loop keeps the cost of the window's first draw out of the samples.
    window.Window->grabWindow();

    std::vector<double> steps;
    for (auto _ : state) {
        // The offset is read back from the viewer instead of being counted here, so after a jump
        // to the top the next step goes to 300 without extra bookkeeping.
        const double y = viewer->ScrollOffset().Y() + 300;
        // The benchmark library reports an average over the iterations; percentiles need each
        // step's own time, hence the separate clock.
        QElapsedTimer clock;
        clock.start();
        viewer->SetScrollOffset(Point2D(0, y));
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        // Software scene graph: sync and draw happen here, on this thread.
        benchmark::DoNotOptimize(window.Window->grabWindow());
        steps.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
        // At the bottom the scroll returns to the top so that every iteration has room to move.
        // The step's sample is already stored and the library's timer is paused, so the jump
        // enters neither figure.
        if (viewer->IsAtBottomExtent()) {
            state.PauseTiming();
            viewer->SetScrollOffset(Point2D(0, 0));
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            state.ResumeTiming();
        }
    }

    // Let the tiles the scroll asked for arrive, then count what stays.
    QuickWindow::WaitUntil([] { return false; }, 500);
    double tiles = 0;
    double bytes = 0;
    for (std::uint32_t n = 1; n <= viewer->PageCount(); ++n) {
        const auto page = viewer->GetPage(n);
        // Pages that hold no segment cache add nothing to either total.
        if (!page || !page->SegmentCache())
            continue;
        for (const auto& segment : page->SegmentCache()->Segments()) {
            ++tiles;
            bytes += static_cast<double>(segment->Bitmap().sizeInBytes());
        }
    }
    state.counters["step_p50_ms"] = benchmark::Counter(Percentile(steps, 0.5));
    state.counters["step_p95_ms"] = benchmark::Counter(Percentile(steps, 0.95));
    state.counters["live_tiles"] = benchmark::Counter(tiles);
    state.counters["texture_bytes"] = benchmark::Counter(bytes);
    // Destroys the viewer explicitly while the window, the services and the document are still
    // alive.
    viewer.reset();
}
// The fixed count yields 200 samples for the percentiles and spares the library's trial runs, each
// of which would repeat the whole setup.
BENCHMARK(ScriptedScroll)->Iterations(200)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

} // namespace viewer_scroll_benchmark

int main(int argc, char** argv)
{
    // A platform already named in the environment wins; offscreen is used only when the variable
    // is unset or empty. This has to happen before QGuiApplication is constructed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // With compression off, Qt delivers high-frequency pointer and tablet moves one by one instead
    // of merging them.
    QCoreApplication::setAttribute(Qt::AA_CompressHighFrequencyEvents, false);
    QCoreApplication::setAttribute(Qt::AA_CompressTabletEvents, false);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
