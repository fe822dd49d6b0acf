// The page annotation cache against MuPDF's own page loading in the same
// run (the cache should stay within three times of it), and writing one
// appearance stream of a 500-point ink path.
#include "Kv.Shared.Document.PdfTron/Extensions/TronExtensions.h"
#include "Kv.Shared.Document.PdfTron/PdfTronDocument.h"
#include "Kv.Shared.Document.PdfTron/PdfTronPage.h"

#include "Kv.Shared.Document/Data/DataAppearance.h"
#include "Kv.Shared.Document/Geometry/Elements/Path2D.h"
#include "Kv.Shared.Types/Geometry/PathFigure2D.h"
#include "Kv.Shared.Types/Geometry/PathGeometry2D.h"

#include "KvTesting/Pdf/PdfTestFiles.h"

#include <benchmark/benchmark.h>

#include <mupdf/pdf.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

namespace pdf_tron_annotation_benchmark {

namespace {

using Kestrova::Shared::Document::PdfTron::PdfTronDocument;
using Kestrova::Shared::Document::PdfTron::PdfTronPage;
using Clock = std::chrono::steady_clock;

// Also the count CacheSeconds insists on. Laid out 40 to a row, the marks fill 50 rows 15 units
// apart, so the last one ends at y 745, inside the 792-unit page.
constexpr int kInkMarks = 2000;

// One page of 2,000 ink annotations, each with a 20-point stroke as its
// appearance.
const std::string& InkPage()
{
    // Built once and kept for the whole run: both sides read the same bytes, and the memory stream
    // in MuPdfLoadSeconds, which does not copy them, can rely on them staying alive.
    static const std::string pdf = [] {
        // An object's number is its position in this vector plus one. The empty third entry holds
        // number 3 for the page, whose text can be written only once the annotation numbers are
        // known.
        std::vector<std::string> objects = {"<< /Type /Catalog /Pages 2 0 R >>",
                                            "<< /Type /Pages /Kids [3 0 R] /Count 1 >>", ""};
        std::string annots;
        for (int i = 0; i < kInkMarks; ++i) {
            const int x = (i % 40) * 15;
            const int y = (i / 40) * 15;
            std::string content = "q 1 0 0 RG 1 w 0 0 m";
            std::string ink = "[";
            // The appearance is drawn in the form's own space, from 0 to 9 on both axes and so
            // inside its 10 by 10 box, while the ink list holds page coordinates. For mark 41 (x
            // 15, y 15), p = 13 gives "3 6 l" in the stream and "18 21" in the list.
            for (int p = 1; p < 20; ++p) {
                content += " " + std::to_string(p % 10) + " " + std::to_string(p / 2) + " l";
                ink += std::to_string(x + p % 10) + " " + std::to_string(y + p / 2) + " ";
            }
            content += " S Q";
            ink += "]";
            // Has to be taken before the two pushes below: the annotation gets this number and its
            // appearance stream the next. The first mark is object 4 with its appearance in object
            // 5, the second 6 and 7.
            const int annotNumber = static_cast<int>(objects.size()) + 1;
            objects.push_back("<< /Type /Annot /Subtype /Ink /Rect [" + std::to_string(x) + " " + std::to_string(y) + " " +
                              std::to_string(x + 10) + " " + std::to_string(y + 10) + "] /NM (ink" + std::to_string(i) +
                              ") /InkList [" + ink + "] /C [1 0 0] /AP << /N " + std::to_string(annotNumber + 1) +
                              " 0 R >> >>");
            objects.push_back(kit_test::stream_object(
                "/Type /XObject /Subtype /Form /BBox [0 0 10 10] /Matrix [1 0 0 1 0 0]", content));
            annots += std::to_string(annotNumber) + " 0 R ";
        }
        objects[2] = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Annots [" + annots + "] >>";
        return kit_test::pdf_of_objects(objects);
    }();
    return pdf;
}

// Times loading the page and walking its annotations; opening the document happens before the
// clock starts and the drops come after it stops.
double MuPdfLoadSeconds(fz_context* ctx)
{
    const std::string& pdf = InkPage();
    fz_stream* stream = fz_open_memory(ctx, reinterpret_cast<const unsigned char*>(pdf.data()), pdf.size());
    pdf_document* doc = pdf_open_document_with_stream(ctx, stream);
    const auto start = Clock::now();
    pdf_page* page = pdf_load_page(ctx, doc, 0);
    int count = 0;
    for (pdf_annot* a = pdf_first_annot(ctx, page); a; a = pdf_next_annot(ctx, a))
        ++count;
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    benchmark::DoNotOptimize(count);
    fz_drop_page(ctx, &page->super);
    pdf_drop_document(ctx, doc);
    fz_drop_stream(ctx, stream);
    return seconds;
}

// Opens a new document for every call, so no annotations gathered by an earlier call can shorten
// this one. Opening it and getting the page stay outside the measured time.
double CacheSeconds()
{
    const std::string& pdf = InkPage();
    auto document = std::make_shared<PdfTronDocument>(kit::Document::open_bytes(kit_test::to_bytes(pdf)));
    auto page = std::dynamic_pointer_cast<PdfTronPage>(document->GetPage(1));
    const auto start = Clock::now();
    const auto all = page->GetAllAnnotations();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    // A short or overlong list would make the comparison with MuPDF meaningless, so the run stops
    // instead of reporting a figure.
    if (all.size() != kInkMarks)
        std::abort();
    return seconds;
}

void BM_PageAnnotationCacheAgainstMuPdf(benchmark::State& state)
{
    fz_context* ctx = fz_new_context(nullptr, nullptr, FZ_STORE_DEFAULT);
    double cache = 0;
    double mupdf = 0;
    // Both sides run in turn within each iteration, so a change in machine load affects them
    // alike. Only the cache's seconds become the benchmark's own time; MuPDF's go into the
    // counters.
    for (auto _ : state) {
        const double c = CacheSeconds();
        const double m = MuPdfLoadSeconds(ctx);
        cache += c;
        mupdf += m;
        state.SetIterationTime(c);
    }
    fz_drop_context(ctx);
    state.counters["mupdf_load_page_ms"] = mupdf * 1000 / static_cast<double>(state.iterations());
    // Both sums cover the same iterations, so the count cancels out: 0.030 s against 0.015 s gives
    // 2. A zero sum gives 0 instead of a division by zero.
    state.counters["ratio_to_mupdf"] = mupdf > 0 ? cache / mupdf : 0;
}
// The fixed count bounds the untimed work too, since each iteration also opens a document and runs
// the MuPDF side.
BENCHMARK(BM_PageAnnotationCacheAgainstMuPdf)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_CreateAppearanceOfA500PointInkPath(benchmark::State& state)
{
    using namespace Kestrova::Shared::Types::Geometry;
    auto figure = std::make_shared<PathFigure2D>(Point2D(0, 0));
    // The start point and 499 lines make the 500 points. The wave reaches at most 20 up or down,
    // and half of the stroke's thickness of 2 adds 1, hence the -21 and 21 in the bounds below.
    for (int i = 1; i < 500; ++i)
        figure->AppendLine(Point2D(i * 0.5, 20 * std::sin(i * 0.1)));
    auto path = std::make_shared<Kestrova::Shared::Document::Geometry::Elements::Path2D>();
    path->SetData(std::make_shared<PathGeometry2D>(figure));
    path->SetStroke(Kestrova::Shared::Types::Color::ColorComponents(0, 0, 255, 200));
    path->SetStrokeThickness(Kestrova::Shared::Types::Numerics::UFloat(2));
    const Kestrova::Shared::Document::Data::DataAppearance appearance(Rectangle2D(0, -21, 250, 21), path);
    // Opened once, outside the loop, so the time holds only the CreateAppearance calls, all made
    // on this one document.
    kit::Document document = kit::Document::open_bytes(kit_test::to_bytes(kit_test::simple_pdf(1)));
    for (auto _ : state) {
        auto stream = Kestrova::Shared::Document::PdfTron::Extensions::TronExtensions::CreateAppearance(document, &appearance);
        benchmark::DoNotOptimize(stream);
    }
}
BENCHMARK(BM_CreateAppearanceOfA500PointInkPath)->Unit(benchmark::kMicrosecond);

} // namespace

} // namespace pdf_tron_annotation_benchmark
