// The kit's open and saves on a 1,000-page file against MuPDF doing the
// same work in the same run: the kit's incremental save beside MuPDF's own
// single incremental save, the full save beside `mutool clean -g`, the open
// beside pdf_open_document and a page count. Saves are measured in wall
// time with their fsync.
#include "kit_document.h"

#include <benchmark/benchmark.h>

#include <mupdf/pdf.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace kit_save_benchmark {

namespace {

// Sets the page count and thereby the object numbers and the cross-reference size. Both
// incremental benchmarks annotate the page at index 500, so it has to stay above that.
constexpr int kPages = 1000;

// Cross-reference entries have a fixed width, with the offset in ten digits: 1234 becomes
// 0000001234. The value must have at most ten digits, because the padding length is unsigned and
// would wrap below zero.
std::string pad10(std::size_t value)
{
    std::string digits = std::to_string(value);
    return std::string(10 - digits.size(), '0') + digits;
}

// 1,000 pages, each with its own content stream, sharing one font.
std::string thousand_pages()
{
    // An object's number is its index here plus one, so the order of the pushes fixes every
    // reference below: 1 catalog, 2 page tree, 3 info, 4 font, then page and content in turn. Page
    // i is object 5 + 2i and its content 6 + 2i; for i = 500 these are 1005 and 1006. An object
    // inserted before the pages shifts them all.
    std::vector<std::string> objects;
    objects.push_back("<< /Type /Catalog /Pages 2 0 R >>");
    std::string kids;
    for (int i = 0; i < kPages; ++i)
        kids += std::to_string(5 + 2 * i) + " 0 R ";
    objects.push_back("<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(kPages) + " >>");
    objects.push_back("<< /Title (Benchmark) /Producer (kit bench) >>");
    objects.push_back("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
    for (int i = 0; i < kPages; ++i) {
        objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 4 0 R >> >> "
                          "/Contents " + std::to_string(6 + 2 * i) + " 0 R >>");
        const std::string content = "BT /F1 24 Tf 72 700 Td (Page " + std::to_string(i + 1) + ") Tj ET";
        // Length counts the content alone, not the line break before endstream.
        objects.push_back("<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream");
    }
    std::string pdf = "%PDF-1.4\n";
    std::vector<std::size_t> offsets;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        // Taken before the object is appended, since a cross-reference entry points at the first
        // digit of the object's number.
        offsets.push_back(pdf.size());
        pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const std::size_t xref = pdf.size();
    // One more than the objects pushed, for entry 0, the head of the free list: 4 + 2 * 1000
    // objects give 2005 entries. Each entry is exactly 20 bytes, its two-byte line end included.
    pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f\r\n";
    for (std::size_t offset : offsets)
        pdf += pad10(offset) + " 00000 n\r\n";
    pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R /Info 3 0 R >>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
    return pdf;
}

// Owns a temporary directory that the benchmarks share, and keeps the generated PDF in memory so
// that fresh copies need no regeneration.
struct Files {
    std::filesystem::path dir;
    std::filesystem::path source;
    std::string bytes;

    Files()
    {
        // mkdtemp replaces the X characters in place, so the string must be writable and holds the
        // real directory name afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "kit-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        dir = pattern;
        source = dir / "source.pdf";
        bytes = thousand_pages();
        write(source);
    }
    ~Files() { std::filesystem::remove_all(dir); }

    // Truncates first, so a file changed by an earlier save is back to the source bytes.
    void write(const std::filesystem::path& path) const
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
};

// Built on the first call and destroyed at normal process exit, which removes the directory with
// all outputs.
const Files& files()
{
    static const Files instance;
    return instance;
}

// The annotation becomes an indirect object, and the page gets a direct array with a reference to
// it. The generated pages have no Annots entry, so the put replaces nothing.
void add_kit_annotation(kit::Document& doc)
{
    kit::Obj annot = doc.new_dict();
    annot.put("Type", doc.new_name("Annot"));
    annot.put("Subtype", doc.new_name("Square"));
    kit::Obj rect = doc.new_array();
    for (int v : {10, 10, 100, 100})
        rect.push(doc.new_int(v));
    annot.put("Rect", rect);
    kit::Obj annots = doc.new_array();
    annots.push(doc.add_object(annot));
    doc.page(500).object().put("Annots", annots);
}

void BM_KitIncrementalSave(benchmark::State& state)
{
    const auto path = files().dir / "kit-incremental.pdf";
    for (auto _ : state) {
        // Restoring the file, opening it and adding the annotation stay off the clock. Without the
        // rewrite, each round would start from the previous round's saved file.
        state.PauseTiming();
        files().write(path);
        kit::Document doc = kit::Document::open(path.string());
        add_kit_annotation(doc);
        state.ResumeTiming();
        doc.save_incremental();
    }
}
BENCHMARK(BM_KitIncrementalSave)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MuPdfIncrementalSave(benchmark::State& state)
{
    const auto path = files().dir / "mupdf-incremental.pdf";
    fz_context* ctx = fz_new_context(nullptr, nullptr, FZ_STORE_DEFAULT);
    for (auto _ : state) {
        state.PauseTiming();
        files().write(path);
        pdf_document* doc = pdf_open_document(ctx, path.c_str());
        pdf_obj* annot = pdf_new_dict(ctx, doc, 4);
        pdf_dict_put(ctx, annot, PDF_NAME(Type), PDF_NAME(Annot));
        pdf_dict_put(ctx, annot, PDF_NAME(Subtype), PDF_NAME(Square));
        pdf_dict_put_rect(ctx, annot, PDF_NAME(Rect), fz_make_rect(10, 10, 100, 100));
        // The drop variants take over the caller's reference: annot passes to the document, ref to
        // the array and annots to the page. None of them may be dropped again here.
        pdf_obj* ref = pdf_add_object_drop(ctx, doc, annot);
        pdf_obj* annots = pdf_new_array(ctx, doc, 1);
        pdf_array_push_drop(ctx, annots, ref);
        pdf_dict_put_drop(ctx, pdf_lookup_page_obj(ctx, doc, 500), PDF_NAME(Annots), annots);
        pdf_write_options options = pdf_default_write_options;
        options.do_incremental = 1;
        state.ResumeTiming();
        // An incremental save appends to the existing file, so the path must be the one the
        // document was opened from.
        pdf_save_document(ctx, doc, path.c_str(), &options);
        // The kit's save is durable: flush this one too, so both measure
        // the same disk work.
        const int fd = ::open(path.c_str(), O_WRONLY);
        ::fsync(fd);
        ::close(fd);
        state.PauseTiming();
        pdf_drop_document(ctx, doc);
        state.ResumeTiming();
    }
    fz_drop_context(ctx);
}
BENCHMARK(BM_MuPdfIncrementalSave)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_KitFullSave(benchmark::State& state)
{
    const auto path = files().dir / "kit-full.pdf";
    files().write(path);
    // Opened once, outside the loop. Each save goes to a different path, so the file the document
    // was opened from is not the one being written.
    kit::Document doc = kit::Document::open(path.string());
    for (auto _ : state)
        doc.save_full((files().dir / "kit-full-out.pdf").string());
}
BENCHMARK(BM_KitFullSave)->Unit(benchmark::kMillisecond)->UseRealTime();

// The whole program, as a user would run it.
void BM_MutoolCleanGarbage(benchmark::State& state)
{
    const std::string command =
        "mutool clean -g '" + files().source.string() + "' '" + (files().dir / "mutool-out.pdf").string() + "' >/dev/null 2>&1";
    if (std::system("command -v mutool >/dev/null 2>&1") != 0) {
        state.SkipWithError("no mutool");
        return;
    }
    // Each round times a shell and a new mutool process, including its own parse of the source,
    // whereas BM_KitFullSave repeats only the save.
    for (auto _ : state)
        benchmark::DoNotOptimize(std::system(command.c_str()));
}
BENCHMARK(BM_MutoolCleanGarbage)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_KitOpen(benchmark::State& state)
{
    for (auto _ : state) {
        kit::Document doc = kit::Document::open(files().source.string());
        benchmark::DoNotOptimize(doc.page_count());
    }
}
BENCHMARK(BM_KitOpen)->Unit(benchmark::kMillisecond);

void BM_MuPdfOpen(benchmark::State& state)
{
    fz_context* ctx = fz_new_context(nullptr, nullptr, FZ_STORE_DEFAULT);
    for (auto _ : state) {
        pdf_document* doc = pdf_open_document(ctx, files().source.c_str());
        benchmark::DoNotOptimize(pdf_count_pages(ctx, doc));
        // Dropped on the clock, as the kit's document in BM_KitOpen is also destroyed within the
        // timed loop body. The context is created once and stays out of the measurement.
        pdf_drop_document(ctx, doc);
    }
    fz_drop_context(ctx);
}
BENCHMARK(BM_MuPdfOpen)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace kit_save_benchmark
