// XFDF export and import of 2,000 square annotations, and printing one
// text page at 300 dpi into a PDF file beside `mutool draw -r 300` of the
// same page in the same run (printing should stay within 1.5 times of it,
// in time and in peak memory: see the peak_rss_mb counters; the print's is
// the whole process's, the benchmarks before it included).
#include "Kv.Shared.Document.PdfTron/PdfTronDocument.h"
#include "Kv.Shared.Document.PdfTron/PdfTronPrinting.h"

#include "KvTesting/Pdf/PdfTestFiles.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QPrinter>

#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace pdf_tron_xfdf_benchmark {

namespace {

using Kestrova::Shared::Document::PdfTron::PdfTronDocument;
using Kestrova::Shared::Document::PdfTron::PdfTronPrintOptions;
using Kestrova::Shared::Document::PdfTron::PrintPages;

// Writes generated PDFs to the temp directory and times XFDF export, XFDF import and printing on
// them. Page makes the one-page document, with or without the marks, and File puts it on disk
// under a fixed name. The XFDF benchmarks come in two pairs, one on plain marks and one on marks
// that went through an import and so carry appearances. The last two benchmarks render the same
// unmarked page, one in this process and one in a child process, and both report a peak_rss_mb
// counter to compare.
constexpr int kMarks = 2000;

// Objects are numbered by their place in the list, from 1. The page is object 3, but it must name
// the content stream and the marks, so its slot stays empty until their numbers are known.
std::string Page(bool withMarks)
{
    std::vector<std::string> objects = {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                        ""};
    std::string annots;
    for (int i = 0; withMarks && i < kMarks; ++i) {
        // Rows of 40 squares, 10 points wide and 15 apart: mark 41 lies at x = 15, y = 15. The
        // last row starts at y = 735, so all 2,000 fit on the page.
        const int x = (i % 40) * 15, y = (i / 40) * 15;
        objects.push_back("<< /Type /Annot /Subtype /Square /NM (sq" + std::to_string(i) + ") /T (Ana) /Rect [" +
                          std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(x + 10) + " " +
                          std::to_string(y + 10) + "] /C [1 0 0] /BS << /W 1 >> /M (D:20260101000000Z) >>");
        // Taken after the push, the size is the new object's own number; the first mark is object
        // 4.
        annots += std::to_string(objects.size()) + " 0 R ";
    }
    std::string text = "BT /F1 10 Tf 40 760 Td 12 TL";
    // The ' operator moves down one line of 12 points and then shows its string. From y = 760 the
    // first line lands on 748 and the sixtieth on 40, still on the page.
    for (int line = 0; line < 60; ++line)
        text += " (Line " + std::to_string(line) + " of a page printed for the benchmark, with some words.) '";
    text += " ET 0 0 1 rg 100 100 200 200 re f";
    // The number the next object will get: 4 without marks and 2004 with them. The font follows at
    // one more, so the stream must be pushed before the font.
    const std::size_t content = objects.size() + 1;
    objects.push_back(kit_test::stream_object("", text));
    objects.push_back("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
    objects[2] = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents " + std::to_string(content) +
                 " 0 R /Resources << /Font << /F1 " + std::to_string(content + 1) + " 0 R >> >> /Annots [" + annots +
                 "] >>";
    return kit_test::pdf_of_objects(objects);
}

std::filesystem::path File(const char* name, const std::string& bytes)
{
    const auto path = std::filesystem::temp_directory_path() / name;
    kit_test::write_file(path, bytes);
    return path;
}

void PeakCounter(benchmark::State& state)
{
    // ru_maxrss is the highest resident size the process has reached and does not fall again.
    // Linux gives it in kilobytes, hence the division by 1024.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_ExportXfdf2000(benchmark::State& state)
{
    const auto path = File("xfdf-bench-marks.pdf", Page(true));
    PdfTronDocument document(kit::Document::open(path.string()));
    for (auto _ : state)
        benchmark::DoNotOptimize(document.ExportXfdf());
}
BENCHMARK(BM_ExportXfdf2000)->Unit(benchmark::kMillisecond);

void BM_ImportXfdf2000(benchmark::State& state)
{
    const auto marks = File("xfdf-bench-marks.pdf", Page(true));
    // The text is made once, ahead of the loop; the document that exported it is gone after this
    // statement.
    const QString xfdf = PdfTronDocument(kit::Document::open(marks.string())).ExportXfdf();
    const auto empty = File("xfdf-bench-empty.pdf", Page(false));
    for (auto _ : state) {
        state.PauseTiming();
        // Each pass imports into a newly opened empty document. With one shared document, later
        // passes would meet the marks of the earlier ones.
        auto document = std::make_shared<PdfTronDocument>(kit::Document::open(empty.string()));
        state.ResumeTiming();
        document->ImportXfdf(xfdf);
    }
}
BENCHMARK(BM_ImportXfdf2000)->Unit(benchmark::kMillisecond);

// The same marks with appearances (built by a first import), so the text
// carries each one's object XML.
QString XfdfWithAppearances()
{
    const auto marks = File("xfdf-bench-marks.pdf", Page(true));
    const QString plain = PdfTronDocument(kit::Document::open(marks.string())).ExportXfdf();
    const auto empty = File("xfdf-bench-empty.pdf", Page(false));
    PdfTronDocument drawn(kit::Document::open(empty.string()));
    drawn.ImportXfdf(plain);
    return drawn.ExportXfdf();
}

void BM_ExportXfdf2000WithAppearances(benchmark::State& state)
{
    const QString xfdf = XfdfWithAppearances();
    const auto empty = File("xfdf-bench-empty.pdf", Page(false));
    PdfTronDocument document(kit::Document::open(empty.string()));
    // The document under test gets its marks by import, so the loop exports marks that already
    // have appearances.
    document.ImportXfdf(xfdf);
    for (auto _ : state)
        benchmark::DoNotOptimize(document.ExportXfdf());
    // Size of the imported text in units of 1,048,576 UTF-16 characters, as QString counts them.
    state.counters["text_mb"] = static_cast<double>(xfdf.size()) / (1 << 20);
}
BENCHMARK(BM_ExportXfdf2000WithAppearances)->Unit(benchmark::kMillisecond);

void BM_ImportXfdf2000WithAppearances(benchmark::State& state)
{
    const QString xfdf = XfdfWithAppearances();
    const auto empty = File("xfdf-bench-empty.pdf", Page(false));
    for (auto _ : state) {
        state.PauseTiming();
        auto document = std::make_shared<PdfTronDocument>(kit::Document::open(empty.string()));
        state.ResumeTiming();
        document->ImportXfdf(xfdf);
    }
}
BENCHMARK(BM_ImportXfdf2000WithAppearances)->Unit(benchmark::kMillisecond);

// Returns the one application object of the process, built on the first call. QGuiApplication
// keeps references to argc and argv, so these are static and live as long as it does.
QGuiApplication& App()
{
    // Must come before the constructor, which picks the platform plugin; offscreen lets the
    // benchmark run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
    return app;
}

void BM_PrintPageAt300Dpi(benchmark::State& state)
{
    // QPrinter needs a living QGuiApplication, so this comes before the loop creates one.
    App();
    const auto path = File("print-bench.pdf", Page(false));
    const auto out = std::filesystem::temp_directory_path() / "print-bench-out.pdf";
    PdfTronDocument document(kit::Document::open(path.string()));
    for (auto _ : state) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(out.string()));
        printer.setFullPage(true);
        // The same 300 dpi as the mutool command below, or the two times could not be compared.
        printer.setResolution(300);
        benchmark::DoNotOptimize(PrintPages(document, printer, PdfTronPrintOptions{}, nullptr));
    }
    PeakCounter(state);
}
BENCHMARK(BM_PrintPageAt300Dpi)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MutoolDrawPageAt300Dpi(benchmark::State& state)
{
    // The shell answers with a non-zero status when the command is not found. The benchmark is
    // then marked as skipped before any file is written.
    if (std::system("command -v mutool >/dev/null 2>&1") != 0) {
        state.SkipWithError("mutool is not installed");
        return;
    }
    const auto path = File("print-bench.pdf", Page(false));
    const auto out = std::filesystem::temp_directory_path() / "print-bench-mutool.png";
    // The time command writes its figure here, replacing that of the pass before, so the counter
    // shows the last pass.
    const auto peak = std::filesystem::temp_directory_path() / "print-bench-mutool.peak";
    // The child's own peak: a fork of this process would count its pages.
    const std::string command = "/usr/bin/time -f %M -o " + peak.string() + " mutool draw -q -r 300 -o " +
                                out.string() + " " + path.string() + " 1";
    for (auto _ : state)
        benchmark::DoNotOptimize(std::system(command.c_str()));
    // The %M format gives the child's peak in kilobytes; atof reads the number and ignores the
    // line end.
    state.counters["peak_rss_mb"] = std::atof(kit_test::read_file(peak).c_str()) / 1024.0;
}
// Wall-clock time is needed because the work happens in a child process, whose CPU time is not
// part of this thread's.
BENCHMARK(BM_MutoolDrawPageAt300Dpi)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

} // namespace pdf_tron_xfdf_benchmark
