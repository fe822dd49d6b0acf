// FDF and XFDF export and import of documents with many annotations, each
// with a popup, over ten pages: time and bytes. Growth should stay close to
// linear in the number of annotations (XFDF replies find their target by
// name, not by a search over every object).
#include "PdfDocTestSupport.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace pdf_form_data_benchmark {

namespace {

using namespace kv_test;

// Times the export and import of annotations as FDF and XFDF, and reports the size of the exported
// data as the bytes counter. annotated_pdf generates the documents, with or without annotations,
// and saved turns exported form data into a string. The import benchmarks first export from a full
// document, then load that data and apply it to a copy with the same pages but no annotations. The
// XFDF pair uses the mixed document, the FDF pair plain text annotations.
constexpr int kPages = 10;

// Objects: catalog, page tree, the pages, then per annotation the text
// annotation and its popup; with_annots false leaves the pages empty.
// mixed: every third annotation a square, every third a reply to the one
// ten before it (on the same page).
std::string annotated_pdf(int annots, bool with_annots, bool mixed = false)
{
    std::vector<std::string> objects = {"<< /Type /Catalog /Pages 2 0 R >>", ""};
    std::string kids;
    // Objects 1 and 2 are the catalog and page tree, 3 to 12 the pages, and annotation i is object
    // 13 + 2i with its popup at 14 + 2i. This loop and the one that pushes the annotations compute
    // the same numbers and must stay in step.
    const int first_annot = 3 + kPages;
    std::vector<std::string> page_annots(kPages);
    for (int i = 0; i < annots && with_annots; ++i) {
        const int num = first_annot + 2 * i;
        page_annots[static_cast<std::size_t>(i % kPages)] += number_text(num) + " 0 R " + number_text(num + 1) + " 0 R ";
    }
    for (int p = 0; p < kPages; ++p) {
        kids += number_text(3 + p) + " 0 R ";
        objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 600 800] /Annots [" +
                          page_annots[static_cast<std::size_t>(p)] + "] >>");
    }
    objects[1] = "<< /Type /Pages /Kids [" + kids + "] /Count " + number_text(kPages) + " >>";
    for (int i = 0; i < annots && with_annots; ++i) {
        const int num = first_annot + 2 * i;
        const std::string page = number_text(3 + i % kPages);
        std::string annot = "<< /Type /Annot /Subtype /Text /Rect [10 10 30 30] /Contents (Note " + number_text(i) +
                            ") /NM (n" + number_text(i) + ") /P " + page + " 0 R /Popup " + number_text(num + 1) + " 0 R";
        // Of every three annotations the second becomes a square and the third a reply. A reply
        // steps back 20 object numbers, which is ten annotations: i = 11 is object 35 and answers
        // object 15, i = 1. Since 10 leaves 1 when divided by 3, the target is a square each time.
        // The test on i >= kPages leaves 2, 5 and 8 as plain notes, as they have nothing ten
        // places before them.
        if (mixed && i % 3 == 1)
            annot = "<< /Type /Annot /Subtype /Square /Rect [50 50 90 90] /C [1 0 0] /BS << /W 2 /S /D /D [3 1] >> "
                    "/NM (n" + number_text(i) + ") /T (Author) /M (D:20240101120000Z) /P " + page + " 0 R /Popup " +
                    number_text(num + 1) + " 0 R";
        else if (mixed && i % 3 == 2 && i >= kPages)
            annot += " /IRT " + number_text(num - 2 * kPages) + " 0 R /RT /R";
        // The dictionary is closed here and not above, so that the reply entries can still be
        // appended. The popup must follow at once to get the number num + 1.
        objects.push_back(annot + " >>");
        objects.push_back("<< /Type /Annot /Subtype /Popup /Rect [40 40 200 120] /Parent " + number_text(num) +
                          " 0 R /P " + page + " 0 R >>");
    }
    return make_pdf(objects, "/ID [<01AB> <CDEF>]");
}

std::string saved(PdfFormData* data)
{
    // Goes through a memory stream, sized after the save, and copies the bytes out so that the
    // result outlives both stream and form data. data stays with the caller. The int casts limit
    // the size to what an int can hold.
    PsMemoryStream* stream = PdfSDKCreateMemStream(GetPdfSDK());
    PdfFormDataSaveToStream(data, stream);
    std::string bytes(static_cast<std::size_t>(PsStreamGetSize(stream)), '\0');
    PsStreamRead(stream, 0, reinterpret_cast<uint8_t*>(bytes.data()), static_cast<int>(bytes.size()));
    PsStreamDestroy(stream);
    return bytes;
}

void FdfExport(benchmark::State& state)
{
    const int annots = static_cast<int>(state.range(0));
    PdfDoc* doc = open_bytes(annotated_pdf(annots, true));
    std::size_t bytes = 0;
    for (auto _ : state) {
        // Collecting the annotations and writing them out are both timed here, unlike in
        // XfdfExport.
        PdfFormData* data = PdfDocExportFormData(doc, nullptr, kFormDataFormatFDF);
        bytes = saved(data).size();
        PdfFormDataDestroy(data);
    }
    PdfDocClose(doc);
    state.counters["bytes"] = static_cast<double>(bytes);
    state.SetComplexityN(annots);
}
BENCHMARK(FdfExport)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

void FdfImport(benchmark::State& state)
{
    const int annots = static_cast<int>(state.range(0));
    PdfDoc* source = open_bytes(annotated_pdf(annots, true));
    PdfFormData* exported = PdfDocExportFormData(source, nullptr, kFormDataFormatFDF);
    const std::string fdf = saved(exported);
    PdfFormDataDestroy(exported);
    PdfDocClose(source);
    // The stream is filled once and loaded from again in every iteration. The source document can
    // be closed by now, because fdf holds its own copy of the bytes.
    PsMemoryStream* stream = PdfSDKCreateMemStream(GetPdfSDK());
    PsStreamWrite(stream, 0, reinterpret_cast<const uint8_t*>(fdf.data()), static_cast<int>(fdf.size()));
    const std::string clean = annotated_pdf(annots, false);
    for (auto _ : state) {
        PdfFormData* data = PdfSDKLoadFormDataFromStream(GetPdfSDK(), stream, kFormDataFormatFDF);
        // Loading the form data and importing it are timed; opening the empty document between
        // them is not. It has to be a new one each time, or annotations from the last import would
        // already be there.
        state.PauseTiming();
        PdfDoc* doc = open_bytes(clean);
        state.ResumeTiming();
        benchmark::DoNotOptimize(PdfDocImportFormData(doc, data));
        state.PauseTiming();
        PdfDocClose(doc);
        PdfFormDataDestroy(data);
        state.ResumeTiming();
    }
    PsStreamDestroy(stream);
    state.counters["bytes"] = static_cast<double>(fdf.size());
    state.SetComplexityN(annots);
}
BENCHMARK(FdfImport)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

void XfdfExport(benchmark::State& state)
{
    const int annots = static_cast<int>(state.range(0));
    PdfDoc* doc = open_bytes(annotated_pdf(annots, true, true));
    // The export runs once, outside the loop, so the time covers the writing of the XFDF and not
    // the collecting of annotations.
    PdfFormData* data = PdfDocExportFormData(doc, nullptr, kFormDataFormatXFDF);
    std::size_t bytes = 0;
    for (auto _ : state)
        bytes = saved(data).size();
    PdfFormDataDestroy(data);
    PdfDocClose(doc);
    state.counters["bytes"] = static_cast<double>(bytes);
    state.SetComplexityN(annots);
}
BENCHMARK(XfdfExport)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

void XfdfImport(benchmark::State& state)
{
    const int annots = static_cast<int>(state.range(0));
    // Mixed, so that the import meets squares and replies as well as notes; the replies are what
    // make it look up a target.
    PdfDoc* source = open_bytes(annotated_pdf(annots, true, true));
    PdfFormData* exported = PdfDocExportFormData(source, nullptr, kFormDataFormatXFDF);
    const std::string xfdf = saved(exported);
    PdfFormDataDestroy(exported);
    PdfDocClose(source);
    PsMemoryStream* stream = PdfSDKCreateMemStream(GetPdfSDK());
    PsStreamWrite(stream, 0, reinterpret_cast<const uint8_t*>(xfdf.data()), static_cast<int>(xfdf.size()));
    const std::string clean = annotated_pdf(annots, false);
    for (auto _ : state) {
        PdfFormData* data = PdfSDKLoadFormDataFromStream(GetPdfSDK(), stream, kFormDataFormatXFDF);
        state.PauseTiming();
        PdfDoc* doc = open_bytes(clean);
        state.ResumeTiming();
        benchmark::DoNotOptimize(PdfDocImportFormData(doc, data));
        state.PauseTiming();
        PdfDocClose(doc);
        PdfFormDataDestroy(data);
        state.ResumeTiming();
    }
    PsStreamDestroy(stream);
    state.counters["bytes"] = static_cast<double>(xfdf.size());
    state.SetComplexityN(annots);
}
BENCHMARK(XfdfImport)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

} // namespace

} // namespace pdf_form_data_benchmark
