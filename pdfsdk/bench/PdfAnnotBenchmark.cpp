// Regenerating the appearances of 1,000 Line and 1,000 Square annotations,
// beside MuPDF's own synthesis of the same annotations on a page of a
// scratch document (goal: the engine at most 1.5 times MuPDF's time; MuPDF
// takes seconds for a page this full, so it runs once), and
// counting the hits on a page of 1,000 annotations.
#include "PdfDocTestSupport.h"

#include <benchmark/benchmark.h>
#include <mupdf/pdf.h>

#include <string>
#include <vector>

namespace pdf_annot_benchmark {

namespace {

using namespace kv_test;

// Times appearance generation for the same grid of annotations in two engines and, separately, hit
// counting. annots_page writes the annotations as PDF text for EngineRefresh and HitCounts, while
// scratch_page builds matching rectangles, colours and line endings through MuPDF's object calls,
// so the two must be changed together. EngineRefresh and MuPdfSynthesis set up and tear down under
// PauseTiming, which leaves the per-annotation calls on the clock. Argument 1 picks Line, 0 picks
// Square.
constexpr int kAnnots = 1000;

// Shown (MuPDF synthesises no hidden annotation); the engine's look-up
// makes a first appearance outside the timing.
std::string annot_dict(bool line, int i)
{
    // Lays the annotations out in 40 columns and 25 rows without overlap: boxes of 12 by 24 on a
    // pitch of 14 by 30. The last, i = 999, is column 39, row 24, so it runs from (556, 730) to
    // (568, 754), still inside the 612 by 792 page.
    const int x = 10 + (i % 40) * 14, y = 10 + (i / 40) * 30;
    const std::string rect = "/Rect [" + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(x + 12) +
                             " " + std::to_string(y + 24) + "]";
    if (line)
        return "<< /Type /Annot /Subtype /Line " + rect + " /L [" + std::to_string(x) + " " + std::to_string(y) +
               " " + std::to_string(x + 12) + " " + std::to_string(y + 24) + "] /C [1 0 0] /LE [/OpenArrow /None] >>";
    return "<< /Type /Annot /Subtype /Square " + rect + " /C [0 0 1] /IC [1 1 0] >>";
}

std::string annots_page(bool line)
{
    // Object 3, the page, needs the number of every annotation, so its place is held by an empty
    // string and filled in after the loop. Annotation i becomes object 4 + i, which holds as long
    // as exactly three entries come before the annotations.
    std::string refs;
    std::vector<std::string> objects = {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                        ""};
    for (int i = 0; i < kAnnots; ++i) {
        refs += std::to_string(4 + i) + " 0 R ";
        objects.push_back(annot_dict(line, i));
    }
    objects[2] = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Annots [" + refs + "] >>";
    return make_pdf(objects);
}

void EngineRefresh(benchmark::State& state)
{
    const bool line = state.range(0) == 1;
    const std::string bytes = annots_page(line);
    for (auto _ : state) {
        // Every iteration starts from a freshly opened document, and the annotations are collected
        // first so that looking them up stays off the clock.
        state.PauseTiming();
        PdfDoc* doc = open_bytes(bytes);
        PdfPage* page = PdfDocAcquirePage(doc, 0);
        std::vector<PdfAnnot*> annots;
        for (int i = 0; i < PdfPageGetNumAnnots(page); ++i)
            annots.push_back(PdfPageGetAnnot(page, i));
        state.ResumeTiming();
        int made = 0;
        for (PdfAnnot* annot : annots)
            made += PdfAnnotRefreshAppearance(annot);
        benchmark::DoNotOptimize(made);
        state.PauseTiming();
        PdfPageRelease(page);
        PdfDocClose(doc);
        state.ResumeTiming();
    }
    state.SetLabel(line ? "Line" : "Square");
}
BENCHMARK(EngineRefresh)->Arg(1)->Arg(0)->Iterations(5)->Unit(benchmark::kMillisecond);

// The same annotations on a page of a document made by MuPDF, which is
// where MuPDF synthesises appearances.
pdf_page* scratch_page(fz_context* ctx, pdf_document* doc, bool line)
{
    pdf_obj* page_obj = pdf_add_page(ctx, doc, fz_make_rect(0, 0, 612, 792), 0, nullptr, nullptr);
    pdf_insert_page(ctx, doc, -1, page_obj);
    pdf_obj* annots = pdf_dict_put_array(ctx, page_obj, PDF_NAME(Annots), kAnnots);
    for (int i = 0; i < kAnnots; ++i) {
        // The same grid as in annot_dict; i / 40 must stay an integer division before the cast, or
        // the rows would slope.
        const float x = 10.0f + static_cast<float>(i % 40) * 14, y = 10.0f + static_cast<float>(i / 40) * 30;
        pdf_obj* dict = pdf_new_dict(ctx, doc, 8);
        pdf_dict_put(ctx, dict, PDF_NAME(Type), PDF_NAME(Annot));
        pdf_dict_put(ctx, dict, PDF_NAME(Subtype), line ? PDF_NAME(Line) : PDF_NAME(Square));
        pdf_dict_put_rect(ctx, dict, PDF_NAME(Rect), fz_make_rect(x, y, x + 12, y + 24));
        pdf_dict_put(ctx, dict, PDF_NAME(P), page_obj);
        pdf_obj* c = pdf_dict_put_array(ctx, dict, PDF_NAME(C), 3);
        for (float v : {line ? 1.0f : 0.0f, 0.0f, line ? 0.0f : 1.0f})
            pdf_array_push_real(ctx, c, v);
        if (line) {
            pdf_obj* l = pdf_dict_put_array(ctx, dict, PDF_NAME(L), 4);
            for (float v : {x, y, x + 12, y + 24})
                pdf_array_push_real(ctx, l, v);
            pdf_obj* le = pdf_dict_put_array(ctx, dict, PDF_NAME(LE), 2);
            pdf_array_push(ctx, le, PDF_NAME(OpenArrow));
            pdf_array_push(ctx, le, PDF_NAME(None));
        } else {
            pdf_obj* ic = pdf_dict_put_array(ctx, dict, PDF_NAME(IC), 3);
            for (float v : {1.0f, 1.0f, 0.0f})
                pdf_array_push_real(ctx, ic, v);
        }
        // The _drop variants take over the references: dict passes to the document and the new
        // indirect reference to the array, so neither is dropped again here.
        pdf_array_push_drop(ctx, annots, pdf_add_object_drop(ctx, doc, dict));
    }
    pdf_drop_obj(ctx, page_obj);
    // Loaded last, because loading the page is what collects the annotations from its Annots
    // array.
    return pdf_load_page(ctx, doc, 0);
}

void MuPdfSynthesis(benchmark::State& state)
{
    const bool line = state.range(0) == 1;
    fz_context* ctx = fz_new_context(nullptr, nullptr, FZ_STORE_DEFAULT);
    for (auto _ : state) {
        state.PauseTiming();
        pdf_document* doc = pdf_create_document(ctx);
        pdf_page* page = scratch_page(ctx, doc, line);
        state.ResumeTiming();
        int made = 0;
        for (pdf_annot* annot = pdf_first_annot(ctx, page); annot; annot = pdf_next_annot(ctx, annot)) {
            // The request marks the annotation as needing a new appearance; pdf_update_annot then
            // builds it and returns non-zero on a change, which is what made counts.
            pdf_annot_request_resynthesis(ctx, annot);
            made += pdf_update_annot(ctx, annot);
        }
        // A smaller count would give a time for less work than was asked for.
        if (made != kAnnots)
            state.SkipWithError("MuPDF made fewer appearances than asked");
        state.PauseTiming();
        fz_drop_page(ctx, reinterpret_cast<fz_page*>(page));
        pdf_drop_document(ctx, doc);
        state.ResumeTiming();
    }
    fz_drop_context(ctx);
    state.SetLabel(line ? "Line" : "Square");
}
BENCHMARK(MuPdfSynthesis)->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond);

void HitCounts(benchmark::State& state)
{
    PdfDoc* doc = open_bytes(annots_page(false));
    PdfPage* page = PdfDocAcquirePage(doc, 0);
    const PdfRect box{100, 400, 300, 100};
    for (auto _ : state) {
        int hits = 0;
        // Point i climbs one grid row per step and lies 10 above that row's lower edge. Point 1,
        // (70, 50), falls in the square from (66, 40) to (78, 64).
        for (int i = 0; i < 10; ++i) {
            const PdfPoint point{20.0f + 50.0f * static_cast<float>(i), 20.0f + 30.0f * static_cast<float>(i)};
            hits += PdfPageGetNumAnnotsAtPoint(page, &point);
        }
        hits += PdfPageGetNumAnnotsAtRect(page, &box);
        benchmark::DoNotOptimize(hits);
    }
    PdfPageRelease(page);
    PdfDocClose(doc);
}
BENCHMARK(HitCounts)->Unit(benchmark::kMicrosecond);

} // namespace

} // namespace pdf_annot_benchmark
