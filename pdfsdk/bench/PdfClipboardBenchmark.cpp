// Pages inserted from another document with their annotations, and a full
// save, beside qpdf copying the same pages in the same run; and a regular
// expression search over 10 MB of text.
#include "PdfTestFiles.h"

#include "api/pdf_interfaces.h"
#include "sdk/pdf_text.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace pdf_clipboard_benchmark {

namespace {

using namespace kv_test;

// Times copying annotated pages into an empty document and saving it, the same job done by the
// qpdf command, and one regular expression search. The two copying benchmarks read one source
// file, written by the shared Fixture on first use, and write to separate targets in the same
// directory. The search needs no file and builds its text in memory.
constexpr int kPages = 100;
constexpr int kAnnotsPerPage = 10;

// 100 pages carrying 10 squares each; every square has an appearance.
std::string annotated_pdf()
{
    std::vector<std::string> objects = {"<< /Type /Catalog /Pages 2 0 R >>", ""};
    std::string kids;
    // Numbers follow the order of the pushes: 1 catalog, 2 page tree, 3 to 102 pages, 103 to 1102
    // annotations, 1103 the one appearance they share. Annotation 3 of page 2, both counted from
    // 0, is 103 + 20 + 3 = 126.
    const int first_annot = 3 + kPages;
    for (int p = 0; p < kPages; ++p) {
        std::string annots;
        for (int a = 0; a < kAnnotsPerPage; ++a)
            annots += std::to_string(first_annot + p * kAnnotsPerPage + a) + " 0 R ";
        kids += std::to_string(3 + p) + " 0 R ";
        objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 600 800] /Annots [" + annots + "] >>");
    }
    objects[1] = "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(kPages) + " >>";
    const int appearance = first_annot + kPages * kAnnotsPerPage;
    for (int p = 0; p < kPages; ++p)
        for (int a = 0; a < kAnnotsPerPage; ++a) {
            const int x = 20 + a * 50;
            objects.push_back("<< /Type /Annot /Subtype /Square /Rect [" + std::to_string(x) + " 100 " +
                              std::to_string(x + 40) + " 140] /C [1 0 0] /F 4 /P " + std::to_string(3 + p) +
                              " 0 R /AP << /N " + std::to_string(appearance) + " 0 R >> >>");
        }
    objects.push_back("<< /Type /XObject /Subtype /Form /BBox [0 0 40 40] /Length 25 >>\nstream\n1 0 0 RG 1 1 38 38 re S\nendstream");
    return make_pdf(objects);
}

// dir has to stay the first member: members are initialised in declaration order, and the paths
// below are made by calling it.
struct Fixture {
    TempDir dir;
    std::string source = dir.file("annotated.pdf");
    std::string target = dir.file("inserted.pdf");
    std::string qpdf_target = dir.file("qpdf.pdf");
    Fixture() { write_file(source, annotated_pdf()); }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

void EngineInsertPagesWithAnnotsAndSave(benchmark::State& state)
{
    const std::u16string source_path = utf8_to_utf16(fixture().source);
    const std::u16string target_path = utf8_to_utf16(fixture().target);
    PdfDoc* source = PdfSDKOpenDoc(GetPdfSDK(), source_path.c_str(), nullptr);
    for (auto _ : state) {
        // A new target per iteration keeps pages from piling up, while the source stays open until
        // the loop is done. The save is tried just when the insert succeeded.
        PdfDoc* doc = PdfSDKCreateDoc(GetPdfSDK());
        if (!PdfDocInsertPages(doc, -1, source, 0, kPages - 1, kPageInsertAll, nullptr, nullptr) ||
            !PdfDocSave(doc, target_path.c_str(), kSaveFull))
            state.SkipWithError("insert or save failed");
        PdfDocClose(doc);
    }
    PdfDocClose(source);
}
BENCHMARK(EngineInsertPagesWithAnnotsAndSave)->Unit(benchmark::kMillisecond);

// The goal: the engine at most 1.5 times this.
void QpdfPagesCopy(benchmark::State& state)
{
    // Pages 1-100 here are indices 0 to 99 in the engine's insert call. The time includes starting
    // a shell and qpdf and reading the source again.
    const std::string command = "qpdf --empty --pages '" + fixture().source + "' 1-" + std::to_string(kPages) +
                                " -- '" + fixture().qpdf_target + "' 2>/dev/null";
    for (auto _ : state)
        if (std::system(command.c_str()) != 0)
            state.SkipWithError("qpdf failed or is missing");
}
BENCHMARK(QpdfPagesCopy)->Unit(benchmark::kMillisecond);

void RegexSearchTenMegabytes(benchmark::State& state)
{
    // 5,242,880 units of two bytes make 10 MB, and the match sits at the very end, so the search
    // has to pass over the whole text. The pattern is in capitals and the text is not: finding it
    // relies on the expression ignoring case without being told to.
    std::u16string text(10u * 1024 * 1024 / 2, u'x');
    text += u"needle";
    PsRegex* regex = PdfSDKCreateRegex(GetPdfSDK());
    PsRegexSetPattern(regex, u"NEE+DLE");
    for (auto _ : state)
        if (!PsRegexSearch(regex, text.c_str(), 0))
            state.SkipWithError("no match");
    PsRegexDestroy(regex);
}
BENCHMARK(RegexSearchTenMegabytes)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace pdf_clipboard_benchmark
