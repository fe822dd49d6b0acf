// Opening, counting and fully saving a 500-page document through the
// engine, beside MuPDF's own open and save of the same file; the full
// saves also on a tagged 500-page document. MuPDF's save does not sync;
// MuPdfFullSaveSynced adds the fdatasync the engine's save does before it
// reports success, so the two compare at the same durability. The
// InMemory pair writes into memory on both sides: the writers alone, with
// neither a file system nor a sync.
#include "PdfTestFiles.h"

#include "sdk/pdf_pdfsdk.h"
#include "sdk/pdf_text.h"
#include "sdk/ps_fz_context.h"

#include <benchmark/benchmark.h>
#include <mupdf/pdf.h>

#include <fcntl.h>
#include <unistd.h>

#include <string>

namespace pdf_doc_benchmark {

namespace {

using namespace kv_test;

struct Fixture {
    TempDir dir;
    std::string source = dir.file("pages.pdf");
    std::string tagged = dir.file("tagged.pdf");
    std::string target = dir.file("saved.pdf");
    Fixture()
    {
        write_file(source, n_page_pdf(500));
        write_file(tagged, tagged_pages_pdf(500, 10));
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

void EngineOpenAndCount(benchmark::State& state)
{
    const std::u16string path = utf8_to_utf16(fixture().source);
    for (auto _ : state) {
        PdfDoc* doc = PdfSDKOpenDoc(GetPdfSDK(), path.c_str(), nullptr);
        benchmark::DoNotOptimize(PdfDocGetNumPages(doc));
        PdfDocClose(doc);
    }
}
BENCHMARK(EngineOpenAndCount);

// Argument 0: the plain file; 1: the tagged one, whose 5000 structure
// elements the engine's writer packs into object streams.
const std::string& source_for(const benchmark::State& state)
{
    return state.range(0) == 0 ? fixture().source : fixture().tagged;
}

void EngineFullSave(benchmark::State& state)
{
    const std::u16string path = utf8_to_utf16(source_for(state));
    const std::u16string target = utf8_to_utf16(fixture().target);
    PdfDoc* doc = PdfSDKOpenDoc(GetPdfSDK(), path.c_str(), nullptr);
    for (auto _ : state)
        benchmark::DoNotOptimize(PdfDocSave(doc, target.c_str(), kSaveFull));
    PdfDocClose(doc);
}
BENCHMARK(EngineFullSave)->Arg(0)->Arg(1);

void EngineFullSaveInMemory(benchmark::State& state)
{
    const std::u16string path = utf8_to_utf16(source_for(state));
    PdfDoc* doc = PdfSDKOpenDoc(GetPdfSDK(), path.c_str(), nullptr);
    PsMemoryStream* out = PdfSDKCreateMemStream(GetPdfSDK());
    for (auto _ : state)
        benchmark::DoNotOptimize(PdfDocSaveToStream(doc, out, kSaveFull));
    PsStreamDestroy(out);
    PdfDocClose(doc);
}
BENCHMARK(EngineFullSaveInMemory)->Arg(0)->Arg(1);

void MuPdfOpenAndCount(benchmark::State& state)
{
    fz_context* ctx = CPsFzContext::base();
    const std::string path = fixture().source;
    for (auto _ : state) {
        fz_try(ctx)
        {
            pdf_document* doc = pdf_open_document(ctx, path.c_str());
            benchmark::DoNotOptimize(pdf_count_pages(ctx, doc));
            pdf_drop_document(ctx, doc);
        }
        fz_catch(ctx) state.SkipWithError("MuPDF could not open the file");
    }
}
BENCHMARK(MuPdfOpenAndCount);

// The saved file's data made durable, as the engine's save does.
bool sync_file(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fdatasync(fd) == 0;
    ::close(fd);
    return synced;
}

void mupdf_full_save(benchmark::State& state, bool sync)
{
    fz_context* ctx = CPsFzContext::base();
    const std::string path = source_for(state);
    const std::string target = fixture().target;
    pdf_document* doc = nullptr;
    fz_var(doc);
    fz_try(ctx) doc = pdf_open_document(ctx, path.c_str());
    fz_catch(ctx) doc = nullptr;
    if (!doc) {
        state.SkipWithError("MuPDF could not open the file");
        return;
    }
    pdf_write_options options = pdf_default_write_options;
    options.do_garbage = 1;
    options.do_compress = 1;
    for (auto _ : state) {
        fz_try(ctx) pdf_save_document(ctx, doc, target.c_str(), &options);
        fz_catch(ctx) state.SkipWithError("MuPDF could not save");
        if (sync && !sync_file(target))
            state.SkipWithError("the saved file could not be synced");
    }
    pdf_drop_document(ctx, doc);
}

void MuPdfFullSaveInMemory(benchmark::State& state)
{
    fz_context* ctx = CPsFzContext::base();
    pdf_document* doc = nullptr;
    fz_var(doc);
    fz_try(ctx) doc = pdf_open_document(ctx, source_for(state).c_str());
    fz_catch(ctx) doc = nullptr;
    if (!doc) {
        state.SkipWithError("MuPDF could not open the file");
        return;
    }
    pdf_write_options options = pdf_default_write_options;
    options.do_garbage = 1;
    options.do_compress = 1;
    for (auto _ : state) {
        fz_buffer* buffer = nullptr;
        fz_output* out = nullptr;
        fz_var(buffer);
        fz_var(out);
        fz_try(ctx)
        {
            buffer = fz_new_buffer(ctx, 1 << 16);
            out = fz_new_output_with_buffer(ctx, buffer);
            pdf_write_document(ctx, doc, out, &options);
            fz_close_output(ctx, out);
        }
        fz_always(ctx)
        {
            fz_drop_output(ctx, out);
            fz_drop_buffer(ctx, buffer);
        }
        fz_catch(ctx) state.SkipWithError("MuPDF could not save");
    }
    pdf_drop_document(ctx, doc);
}
BENCHMARK(MuPdfFullSaveInMemory)->Arg(0)->Arg(1);

void MuPdfFullSave(benchmark::State& state)
{
    mupdf_full_save(state, false);
}
BENCHMARK(MuPdfFullSave)->Arg(0)->Arg(1);

void MuPdfFullSaveSynced(benchmark::State& state)
{
    mupdf_full_save(state, true);
}
BENCHMARK(MuPdfFullSaveSynced)->Arg(0)->Arg(1);

} // namespace

} // namespace pdf_doc_benchmark
