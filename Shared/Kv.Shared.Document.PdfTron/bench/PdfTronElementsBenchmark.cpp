// Placing 1,000 ink records on one page in one call and removing them
// again, against MuPDF creating the same 1,000 ink annotations in the same
// run (both should stay within twice MuPDF's time).
#include "Kv.Shared.Document.PdfTron/PdfTronDocument.h"
#include "Kv.Shared.Document.PdfTron/PdfTronPage.h"

#include "Kv.Shared.Document/Data/DataPath.h"
#include "Kv.Shared.Types/Geometry/PathGeometry2D.h"

#include "KvTesting/Pdf/PdfTestFiles.h"

#include <benchmark/benchmark.h>

#include <mupdf/pdf.h>

#include <chrono>
#include <string>

namespace pdf_tron_elements_benchmark {

namespace {

using namespace Kestrova::Shared::Document;
using Kestrova::Shared::Document::PdfTron::PdfTronDocument;
using Clock = std::chrono::steady_clock;

// Used by both sides, so they place the same number of strokes. At 40 to a row they fill 25 rows,
// the last starting at y 360.
constexpr int kStrokes = 1000;

std::string BlankPage()
{
    return kit_test::pdf_of_objects({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                     "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>"});
}

// Twenty points per stroke, laid out on a grid.
std::vector<fz_point> StrokePoints(int i)
{
    // Stroke 41 starts at (15, 15), and its point 13 is (18, 21). Offsets reach at most 9 on
    // either axis while the grid step is 15, so neighbouring strokes do not overlap.
    std::vector<fz_point> points;
    const float x = static_cast<float>((i % 40) * 15);
    const float y = static_cast<float>((i / 40) * 15);
    for (int p = 0; p < 20; ++p)
        points.push_back({x + static_cast<float>(p % 10), y + static_cast<float>(p / 2)});
    return points;
}

// Makes its own context, document and page on each call, so every measurement starts from a blank
// page. Only the loop that creates the annotations is timed.
double MuPdfSeconds()
{
    fz_context* ctx = fz_new_context(nullptr, nullptr, FZ_STORE_DEFAULT);
    const std::string pdf = BlankPage();
    fz_stream* stream = fz_open_memory(ctx, reinterpret_cast<const unsigned char*>(pdf.data()), pdf.size());
    pdf_document* doc = pdf_open_document_with_stream(ctx, stream);
    pdf_page* page = pdf_load_page(ctx, doc, 0);
    const auto start = Clock::now();
    for (int i = 0; i < kStrokes; ++i) {
        pdf_annot* annot = pdf_create_annot(ctx, page, PDF_ANNOT_INK);
        std::vector<fz_point> points = StrokePoints(i);
        int count = static_cast<int>(points.size());
        // MuPDF takes the number of strokes, an array of point counts and all points in one flat
        // array; here that is one stroke of 20 points.
        pdf_set_annot_ink_list(ctx, annot, 1, &count, points.data());
        // Brings the annotation's appearance up to date, so the measured time covers more than
        // writing the ink list.
        pdf_update_annot(ctx, annot);
        // The created annotation comes with a reference owned by the caller; the page keeps its
        // own, so dropping this one does not remove the annotation.
        pdf_drop_annot(ctx, annot);
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    fz_drop_page(ctx, &page->super);
    pdf_drop_document(ctx, doc);
    fz_drop_stream(ctx, stream);
    fz_drop_context(ctx);
    return seconds;
}

// Turns the points used on the MuPDF side into records for the given page, each with an id of its
// own, ink0 to ink999.
QList<std::shared_ptr<Data::DataPageElementBase>> Records(const std::shared_ptr<IPage>& page)
{
    QList<std::shared_ptr<Data::DataPageElementBase>> records;
    for (int i = 0; i < kStrokes; ++i) {
        auto ink = std::make_shared<Data::DataPath>();
        ink->SetPage(page);
        ink->SetId(QStringLiteral("ink%1").arg(i));
        const std::vector<fz_point> points = StrokePoints(i);
        // The stroke becomes path text, one move and 19 lines: stroke 41 begins "M 15 15 L 16 15 L
        // 17 16".
        QString path = QStringLiteral("M %1 %2").arg(points[0].x).arg(points[0].y);
        for (std::size_t p = 1; p < points.size(); ++p)
            path += QStringLiteral(" L %1 %2").arg(points[p].x).arg(points[p].y);
        ink->SetInkPaths(std::make_shared<Kestrova::Shared::Types::Geometry::PathGeometry2D>(path));
        // Points lie at most 9 from the first one on each axis, so a box of 10 encloses the
        // stroke.
        ink->SetBounds(Kestrova::Shared::Types::Geometry::Rectangle2D(points[0].x, points[0].y, points[0].x + 10,
                                                                      points[0].y + 10));
        records.append(ink);
    }
    return records;
}

void BM_AddAndRemoveElementsAgainstMuPdf(benchmark::State& state)
{
    double mupdf = 0, added = 0, removed = 0;
    for (auto _ : state) {
        // A new document per iteration keeps every add starting from a blank page. It and the
        // records are made before the clock starts.
        auto document = std::make_shared<PdfTronDocument>(kit::Document::open_bytes(kit_test::to_bytes(BlankPage())));
        const auto records = Records(document->GetPage(1));
        const auto start = Clock::now();
        const auto elements = document->AddElements(records);
        const auto middle = Clock::now();
        // Removal needs the elements AddElements has just returned, so the two steps are timed in
        // this order, with the middle reading splitting them.
        benchmark::DoNotOptimize(document->RemoveElements(elements));
        const auto end = Clock::now();
        added += std::chrono::duration<double>(middle - start).count();
        removed += std::chrono::duration<double>(end - middle).count();
        mupdf += MuPdfSeconds();
        // The reported time is add and remove together, without the MuPDF run above. With 8 ms to
        // add and 4 ms to remove it is 12 ms, and the counters show the parts.
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["add_ms"] = added * 1000 / n;
    state.counters["remove_ms"] = removed * 1000 / n;
    state.counters["mupdf_create_ms"] = mupdf * 1000 / n;
}
BENCHMARK(BM_AddAndRemoveElementsAgainstMuPdf)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

} // namespace pdf_tron_elements_benchmark
