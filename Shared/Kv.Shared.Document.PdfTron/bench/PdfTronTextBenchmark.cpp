// Text of a 100-page text document: ExtractText of every page beside
// `mutool convert -F text` of the file, and SearchText (the first page's
// hit, and the whole run) beside MuPDF building the same pages' text and
// searching it with fz_search_stext_page, in the same run. Each of ours
// should stay within 1.5 times of its MuPDF counterpart.
#include "Kv.Shared.Document.PdfTron/PdfTronDocument.h"
#include "Kv.Shared.Document.PdfTron/PdfTronPage.h"
#include "Kv.Shared.Document.PdfTron/Text/PdfTronTextSearch.h"

#include "KvTesting/Pdf/PdfTestFiles.h"

#include "kit_text.h"

#include <benchmark/benchmark.h>

#include <mupdf/fitz.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace pdf_tron_text_benchmark {

namespace {

using Kestrova::Shared::Document::PdfTron::PdfTronDocument;
using Kestrova::Shared::Document::PdfTron::PdfTronPage;
namespace Text = Kestrova::Shared::Document::PdfTron::Text;

// Also the number of hits the full searches must find, since each page holds the pattern once.
// Changing the text in TextFile means checking that this still holds.
constexpr int kPages = 100;
constexpr const char* kPattern = "quartz";

// 100 pages of 60 lines; "quartz" once per page, on its last line.
const std::filesystem::path& TextFile()
{
    // Written on first use and then shared by the benchmarks in this process, so all of them read
    // the same file.
    static const std::filesystem::path path = [] {
        // Objects are numbered by position from 1: catalog, page tree, font. The empty second
        // entry keeps number 2 for the page tree, which is filled in after the loop, when the list
        // of pages is complete.
        std::vector<std::string> objects{"<< /Type /Catalog /Pages 2 0 R >>", "",
                                         "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"};
        std::string kids;
        for (int p = 0; p < kPages; ++p) {
            // Each page is followed directly by its content stream, which is why the contents
            // reference is this number plus one: page 1 is object 4 with its text in 5, page 2 is
            // 6 and 7.
            const int page = static_cast<int>(objects.size()) + 1;
            kids += std::to_string(page) + " 0 R ";
            objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 3 0 R "
                              ">> >> /Contents " + std::to_string(page + 1) + " 0 R >>");
            // The ' operator moves down by the leading of 12 before it shows its string, so the 60
            // lines run from y 748 down to 40 and all stay on the page.
            std::string text = "BT /F1 10 Tf 40 760 Td 12 TL";
            for (int line = 0; line < 60; ++line)
                text += " (Line " + std::to_string(line) + " of page " + std::to_string(p + 1) +
                        (line == 59 ? std::string(", with a quartz word.") : std::string(", with some plain words.")) +
                        ") '";
            text += " ET";
            objects.push_back(kit_test::stream_object("", text));
        }
        objects[1] = "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(kPages) + " >>";
        const auto file = std::filesystem::temp_directory_path() / "text-bench-100.pdf";
        kit_test::write_file(file, kit_test::pdf_of_objects(objects));
        return file;
    }();
    return path;
}

void BM_ExtractText100Pages(benchmark::State& state)
{
    auto document = std::make_shared<PdfTronDocument>(kit::Document::open(TextFile().string()));
    std::vector<std::shared_ptr<PdfTronPage>> pages;
    // GetPage counts from 1. The pages are fetched before the loop, so the time holds only the
    // extraction and the raising of the event.
    for (std::uint32_t p = 1; p <= kPages; ++p)
        pages.push_back(std::dynamic_pointer_cast<PdfTronPage>(document->GetPage(p)));
    for (auto _ : state) {
        // Every iteration extracts anew.
        document->TextCacheInvalidated.Raise();
        for (const auto& page : pages)
            benchmark::DoNotOptimize(page->ExtractText());
    }
}
BENCHMARK(BM_ExtractText100Pages)->Unit(benchmark::kMillisecond);

void BM_MutoolConvertText100Pages(benchmark::State& state)
{
    if (std::system("command -v mutool >/dev/null 2>&1") != 0) {
        state.SkipWithError("mutool missing");
        return;
    }
    // The text goes to /dev/null, which leaves out the cost of writing a file to disk.
    const std::string command = "mutool convert -F text -o /dev/null '" + TextFile().string() + "'";
    for (auto _ : state)
        if (std::system(command.c_str()) != 0)
            state.SkipWithError("mutool failed");
}
BENCHMARK(BM_MutoolConvertText100Pages)->Unit(benchmark::kMillisecond);

// Our search of one page: its text read under the scope, then matched.
void BM_SearchTextFirstHit(benchmark::State& state)
{
    auto document = std::make_shared<PdfTronDocument>(kit::Document::open(TextFile().string()));
    for (auto _ : state) {
        // Taken before the page is read and held to the end of the iteration, so matching also
        // runs under it and the locking is part of the measured time.
        auto scope = document->GetReadLock();
        // The kit counts pages from 0, unlike GetPage, so this is the document's first page. It is
        // read anew in every iteration.
        const auto lines = Text::ToTronLines(kit::TextPage::read(*document->TronDocument(), 0));
        const auto hits = Text::FindText(Text::PageText::From(lines), QString::fromLatin1(kPattern), false, false);
        if (hits.isEmpty())
            state.SkipWithError("no hit");
        benchmark::DoNotOptimize(Text::ToPageRegion(hits.front().Highlights));
    }
}
BENCHMARK(BM_SearchTextFirstHit)->Unit(benchmark::kMillisecond);

void BM_SearchText100Pages(benchmark::State& state)
{
    auto document = std::make_shared<PdfTronDocument>(kit::Document::open(TextFile().string()));
    for (auto _ : state) {
        // ToVector gathers the results of the whole document, so the time covers all pages and the
        // count can be checked against one hit per page.
        const auto results = document->SearchText(QString::fromLatin1(kPattern), false, false).ToVector();
        if (std::ssize(results) != kPages)
            state.SkipWithError("wrong hit count");
    }
}
BENCHMARK(BM_SearchText100Pages)->Unit(benchmark::kMillisecond);

// MuPDF: the pages' structured text with the same options, then its search.
int MupdfSearch(fz_context* ctx, fz_document* doc, int pages)
{
    int found = 0;
    fz_stext_options options{FZ_STEXT_PRESERVE_LIGATURES | FZ_STEXT_PRESERVE_WHITESPACE, 0};
    for (int i = 0; i < pages; ++i) {
        fz_page* page = fz_load_page(ctx, doc, i);
        fz_stext_page* text = fz_new_stext_page_from_page(ctx, page, &options);
        // Room for 16 quads is ample, as the pattern stands once on a page and within a single
        // line.
        fz_quad quads[16];
        found += fz_search_stext_page(ctx, text, kPattern, nullptr, quads, 16);
        fz_drop_stext_page(ctx, text);
        fz_drop_page(ctx, page);
    }
    return found;
}

// Pages is both the number of pages searched and the number of hits expected, which works because
// each page has exactly one.
template <int Pages>
void BM_MupdfSearch(benchmark::State& state)
{
    fz_context* ctx = fz_new_context(nullptr, nullptr, FZ_STORE_DEFAULT);
    // Must come before the document is opened: without registered handlers MuPDF does not
    // recognise the file type.
    fz_register_document_handlers(ctx);
    fz_document* doc = fz_open_document(ctx, TextFile().c_str());
    for (auto _ : state)
        if (MupdfSearch(ctx, doc, Pages) != Pages)
            state.SkipWithError("wrong hit count");
    fz_drop_document(ctx, doc);
    fz_drop_context(ctx);
}
// The counterpart of BM_SearchTextFirstHit; the registration below is that of
// BM_SearchText100Pages.
BENCHMARK(BM_MupdfSearch<1>)->Name("BM_MupdfSearchFirstPage")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MupdfSearch<kPages>)->Name("BM_MupdfSearch100Pages")->Unit(benchmark::kMillisecond);

} // namespace

} // namespace pdf_tron_text_benchmark
