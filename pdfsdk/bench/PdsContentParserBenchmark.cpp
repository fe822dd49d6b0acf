// Parsing a text-dense page (10 000 words) and a vector-heavy page (50 000
// path operators) into page objects, beside MuPDF running the same pages
// into a device that draws nothing.
#include "PdfContentTestFiles.h"

#include "sdk/pdf_pdfsdk.h"
#include "sdk/pdf_text.h"
#include "sdk/ps_fz_context.h"

#include <benchmark/benchmark.h>
#include <mupdf/pdf.h>

#include <string>

namespace pds_content_parser_benchmark {

namespace {

using namespace kv_test;

std::string text_page()
{
    std::string content = "BT /F1 8 Tf 12 TL 20 780 Td ";
    for (int word = 0; word < 10000; ++word) {
        // Td moves relative to the start of the current line, so words step 30 units right. After
        // 18 of them, 18 x 30 = 540 is taken back and the row drops by 12.
        content += "(word" + number_text(word % 997) + ") Tj 30 0 Td ";
        if (word % 18 == 17)
            content += "-540 -12 Td ";
    }
    content += "ET";
    // The first extra object has to become object 5, the number /F1 refers to.
    return content_pdf(content, "/Font << /F1 5 0 R >>",
                       {"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>"});
}

std::string vector_page()
{
    std::string content = "0.5 w 1 0 0 RG ";
    // Each path is one m, eight l and one S, ten operators, so 5,000 paths make the 50,000. Path 1
    // starts at 1 7 and goes on to 2 8, 3 9, 4 7: x grows by one per segment while y cycles
    // through three offsets.
    for (int path = 0; path < 5000; ++path) {
        const std::string x = number_text(path % 600);
        const std::string y = number_text((path * 7) % 780);
        content += x + " " + y + " m";
        for (int segment = 1; segment <= 8; ++segment)
            content += " " + number_text(path % 600 + segment) + " " + number_text((path * 7) % 780 + segment % 3) + " l";
        content += " S\n";
    }
    return content_pdf(content);
}

struct Fixture {
    TempDir dir;
    std::string text = dir.file("text.pdf");
    std::string vector = dir.file("vector.pdf");
    Fixture()
    {
        // Both files are written at the first call to fixture(), whichever benchmark makes it.
        // That call is an argument evaluated before the timed loop.
        write_file(text, text_page());
        write_file(vector, vector_page());
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

void EngineParse(benchmark::State& state, const std::string& path)
{
    const std::u16string wide_path = utf8_to_utf16(path);
    // The document is opened once, outside the loop, so a round measures only acquiring the page,
    // reading its content and releasing it.
    PdfDoc* doc = PdfSDKOpenDoc(GetPdfSDK(), wide_path.c_str(), nullptr);
    int objects = 0;
    for (auto _ : state) {
        PdfPage* page = PdfDocAcquirePage(doc, 0);
        objects = PdsContentGetNumObjects(PdfPageGetContent(page));
        PdfPageRelease(page); // the last reference: the next round parses again
    }
    state.counters["objects"] = objects;
    PdfDocClose(doc);
}

void MuPdfRun(benchmark::State& state, const std::string& path)
{
    // The context is borrowed from CPsFzContext and is not dropped here. fz_var keeps doc and dev
    // dependable after a jump out of fz_try: if creating the device fails, the catch must still
    // see the opened document to drop it.
    fz_context* ctx = CPsFzContext::base();
    pdf_document* doc = nullptr;
    fz_device* dev = nullptr;
    fz_var(doc);
    fz_var(dev);
    fz_try(ctx)
    {
        doc = pdf_open_document(ctx, path.c_str());
        // A bare device with no callbacks filled in. MuPDF skips the missing ones, so the page is
        // interpreted but nothing is drawn.
        dev = fz_new_device_of_size(ctx, sizeof(fz_device));
    }
    fz_catch(ctx)
    {
        state.SkipWithError("MuPDF could not open the file");
        pdf_drop_document(ctx, doc);
        return;
    }
    for (auto _ : state) {
        fz_try(ctx)
        {
            pdf_page* page = pdf_load_page(ctx, doc, 0);
            pdf_run_page(ctx, page, dev, fz_identity, nullptr);
            fz_drop_page(ctx, &page->super);
        }
        fz_catch(ctx) state.SkipWithError("MuPDF could not run the page");
    }
    // The device serves all rounds and is closed once, after the last, since a closed device takes
    // no more calls. Closing comes before dropping, as MuPDF expects.
    fz_close_device(ctx, dev);
    fz_drop_device(ctx, dev);
    pdf_drop_document(ctx, doc);
}

void EngineParseText(benchmark::State& state)
{
    EngineParse(state, fixture().text);
}
// A registered function takes only the state, so thin wrappers choose the file. Engine and MuPDF
// are registered in pairs on the same file.
BENCHMARK(EngineParseText)->Unit(benchmark::kMillisecond);

void MuPdfRunText(benchmark::State& state)
{
    MuPdfRun(state, fixture().text);
}
BENCHMARK(MuPdfRunText)->Unit(benchmark::kMillisecond);

void EngineParseVector(benchmark::State& state)
{
    EngineParse(state, fixture().vector);
}
BENCHMARK(EngineParseVector)->Unit(benchmark::kMillisecond);

void MuPdfRunVector(benchmark::State& state)
{
    MuPdfRun(state, fixture().vector);
}
BENCHMARK(MuPdfRunVector)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace pds_content_parser_benchmark
