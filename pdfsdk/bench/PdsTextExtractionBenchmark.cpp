// Word lists of every page of a 100-page text document (and of pages 1-100
// of a real one, when the corpus is present) beside pdftotext on the same
// pages; text-line lists of pages of 2,000 and 10,000 words with the
// process's peak memory.
#include "PdfContentTestFiles.h"
#include "PdfCorpus.h"

#include "sdk/pdf_text.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace pds_text_extraction_benchmark {

namespace {

using namespace kv_test;

// Both layouts share this font: many_pages_pdf places it as object 3, while content_pdf gets it as
// an extra object that the resources name as 5 0 R.
const char* const kFont = "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>";

// A page of words in three columns of 20 words a line: 8-point type for a
// page of 400, 2.5-point for dense ones (190 lines a column).
std::string words_content(int words, int seed)
{
    // 400 words at 7 a line fill 58 of the 60 lines, so the light page stays in its first column
    // and column_width can be 0. 10,000 dense words make 500 lines, or columns of 190, 190 and
    // 120; the last word of a full line there starts at x = 20 + 400 + 152 = 572, inside the
    // 612-wide page.
    const bool dense = words > 400;
    const std::string size = dense ? "2.5" : "8";
    const int step = dense ? 8 : 26;
    const int per_line = dense ? 20 : 7;
    const int leading = dense ? 4 : 12;
    const int lines_per_column = dense ? 190 : 60;
    const int column_width = dense ? 200 : 0;
    std::string content = "BT /F1 " + size + " Tf ";
    for (int w = 0; w < words; ++w) {
        const int line = w / per_line;
        const int x = 20 + (line / lines_per_column) * column_width + (w % per_line) * step;
        const int y = 770 - (line % lines_per_column) * leading;
        // Tm sets an absolute position, so no word depends on the width of the one before. The
        // seed shifts the numbers from page to page: word 2 with seed 1 is (62 + 1) % 997, drawn
        // as w63x.
        content += "1 0 0 1 " + number_text(x) + " " + number_text(y) + " Tm (w" + number_text((w * 31 + seed) % 997) +
                   "x) Tj ";
    }
    return content + "ET";
}

// Page p is object 4 + 2p and its content stream the object after it, so each pass must push
// exactly two objects, page first. For p = 1 those are objects 6 and 7.
std::string many_pages_pdf(int pages, int words)
{
    std::vector<std::string> objects = {"<< /Type /Catalog /Pages 2 0 R >>", "", kFont};
    std::string kids;
    for (int p = 0; p < pages; ++p) {
        const int page = 4 + 2 * p;
        kids += number_text(page) + " 0 R ";
        objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 3 0 R >> "
                          ">> /Contents " + number_text(page + 1) + " 0 R >>");
        objects.push_back(stream_object("", words_content(words, p)));
    }
    // Object 2 was left as an empty slot to hold its number, because the Kids list is known only
    // after the loop.
    objects[1] = "<< /Type /Pages /Kids [" + kids + "] /Count " + number_text(pages) + " >>";
    return make_pdf(objects);
}

// dir must stay the first member: members are initialised in declaration order, and the three
// paths are built from it.
struct Fixture {
    TempDir dir;
    std::string book = dir.file("book.pdf");
    std::string page2k = dir.file("page2k.pdf");
    std::string page10k = dir.file("page10k.pdf");
    Fixture()
    {
        write_file(book, many_pages_pdf(100, 400));
        write_file(page2k, content_pdf(words_content(2000, 0), "/Font << /F1 5 0 R >>", {kFont}));
        write_file(page10k, content_pdf(words_content(10000, 0), "/Font << /F1 5 0 R >>", {kFont}));
    }
};

// Built on the first call and then shared, so a run filtered to the corpus benchmarks never writes
// these files. Callers evaluate it as an argument, before the timed loop starts.
Fixture& fixture()
{
    static Fixture f;
    return f;
}

std::string corpus_book()
{
    const auto corpus = corpus_dir();
    return corpus.empty() ? std::string() : (corpus / "large-or-many-pages/pdfcpu__itu-t81.pdf").string();
}

// Opening and closing the document are inside the timed loop, to match pdftotext, which opens the
// file afresh on every run.
void EngineWords(benchmark::State& state, const std::string& path, int last_page)
{
    if (path.empty() || !std::filesystem::exists(path)) {
        state.SkipWithError("file absent");
        return;
    }
    const std::u16string wide_path = utf8_to_utf16(path);
    long words = 0;
    for (auto _ : state) {
        // Reset on each pass, so the counter reports the words of one pass and not a sum that
        // grows with the iteration count.
        words = 0;
        PdfDoc* doc = PdfSDKOpenDoc(GetPdfSDK(), wide_path.c_str(), nullptr);
        const int pages = std::min(PdfDocGetNumPages(doc), last_page);
        for (int i = 0; i < pages; ++i) {
            PdfPage* page = PdfDocAcquirePage(doc, i);
            PdsWordList* list = PdfPageAcquireWordList(page, kWordExtractionAlgBasic);
            words += PdsWordListGetNumWords(list);
            PdsWordListRelease(list);
            PdfPageRelease(page);
        }
        PdfDocClose(doc);
    }
    state.counters["words"] = static_cast<double>(words);
}

void Pdftotext(benchmark::State& state, const std::string& path, int last_page)
{
    // The order matters: the shell is asked for pdftotext only once the path is known to exist.
    if (path.empty() || !std::filesystem::exists(path) || std::system("command -v pdftotext >/dev/null") != 0) {
        state.SkipWithError("file or pdftotext absent");
        return;
    }
    // Output goes to /dev/null so that no result file is written, but the time still includes
    // starting a shell and the process.
    const std::string command = "pdftotext -q -f 1 -l " + number_text(last_page) + " '" + path + "' /dev/null";
    for (auto _ : state)
        if (std::system(command.c_str()) != 0)
            state.SkipWithError("pdftotext failed");
}

void EngineWordsBook(benchmark::State& state)
{
    EngineWords(state, fixture().book, 100);
}
BENCHMARK(EngineWordsBook)->Unit(benchmark::kMillisecond);

void PdftotextBook(benchmark::State& state)
{
    Pdftotext(state, fixture().book, 100);
}
BENCHMARK(PdftotextBook)->Unit(benchmark::kMillisecond);

void EngineWordsCorpusBook(benchmark::State& state)
{
    EngineWords(state, corpus_book(), 100);
}
BENCHMARK(EngineWordsCorpusBook)->Unit(benchmark::kMillisecond);

void PdftotextCorpusBook(benchmark::State& state)
{
    Pdftotext(state, corpus_book(), 100);
}
BENCHMARK(PdftotextCorpusBook)->Unit(benchmark::kMillisecond);

// Unlike EngineWords, this opens the document once outside the loop, so the time covers acquiring
// the page, its words and its lines. The line list is built from the word list and is released
// before it.
void EngineTextLines(benchmark::State& state, const std::string& path)
{
    const std::u16string wide_path = utf8_to_utf16(path);
    PdfDoc* doc = PdfSDKOpenDoc(GetPdfSDK(), wide_path.c_str(), nullptr);
    int lines = 0;
    for (auto _ : state) {
        PdfPage* page = PdfDocAcquirePage(doc, 0);
        PdsWordList* words = PdfPageAcquireWordList(page, kWordExtractionAlgBasic);
        PdsTextLineList* list = PdfPageAcquireTextLineList(page, words, kTextLineExtractionAlgBasic);
        lines = PdsTextLineListGetNumTextLines(list);
        PdsTextLineListRelease(list);
        PdsWordListRelease(words);
        PdfPageRelease(page);
    }
    PdfDocClose(doc);
    rusage usage{};
    // ru_maxrss is the high-water mark of the whole process and never falls, so an earlier
    // benchmark in the same run can set the figure; run one alone to attribute it. Linux reports
    // it in KiB, hence the division by 1024.
    getrusage(RUSAGE_SELF, &usage);
    state.counters["lines"] = lines;
    state.counters["peak_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void TextLines2k(benchmark::State& state)
{
    EngineTextLines(state, fixture().page2k);
}
BENCHMARK(TextLines2k)->Unit(benchmark::kMillisecond);

void TextLines10k(benchmark::State& state)
{
    EngineTextLines(state, fixture().page10k);
}
BENCHMARK(TextLines10k)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace pds_text_extraction_benchmark
