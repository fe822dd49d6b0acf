// Drawing ten different pages at 72, 150 and 300 dpi through
// PdfPageDrawContent, beside MuPDF's own fz_run_page into a draw device on
// the same pages, sizes and pixel format. Compare Engine/<page>/<dpi> with
// MuPdf/<page>/<dpi>; Cairo/<page>/<dpi> draws the same through the render
// device into a cairo image surface (goal: at most twice MuPdf's time).
// TiffConversion/<dpi> writes all ten pages to an uncompressed TIFF beside
// Pdftoppm/<dpi>, poppler's pdftoppm -tiff -tiffcompression none on the same
// file (goal: at most 1.2 times its time). EnginePng/<dpi> draws the ten
// pages and writes each as a PNG file, beside MutoolDrawPng/<dpi>, MuPDF's
// mutool draw -o page%d.png over the same pages; the bytes counter is the
// size of the ten files together.
#include "PdfTestFiles.h"

#include "sdk/pdf_pdfsdk.h"
#include "sdk/pdf_text.h"
#include "sdk/ps_fz_context.h"

#include <benchmark/benchmark.h>
#include <cairo.h>
#include <mupdf/pdf.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace kv_test;

// Times page drawing and page-to-image conversion on one generated document of ten pages.
// page_contents supplies the content streams, bench_pdf wraps them with shared resources through
// this helper, which derives /Length from the data, and the Fixture writes the file when a
// benchmark first asks for it. Engine, MuPdf and Cairo open the document before the loop and time
// drawing a single page; the TIFF and PNG benchmarks time whole runs over the document. The lambda
// at the end registers them with their page and dpi arguments.
std::string stream_object(const std::string& entries, const std::string& data)
{
    return "<< " + entries + " /Length " + number_text(static_cast<long long>(data.size())) + " >>\nstream\n" + data +
           "\nendstream";
}

std::string num(int value)
{
    return number_text(value);
}

// Page contents, each exercising another part of the renderer.
std::vector<std::string> page_contents()
{
    // The order matters: bench_pdf rotates page 7 and puts annotations on page 9, and the number
    // of entries must equal kPages. Names such as /Sh1 or /GS2 refer to the shared resources in
    // object 3.
    std::vector<std::string> pages;
    // ET is left off so that pages 0, 7 and 9 can reuse the text and add to it. The ' operator
    // moves down one leading of 11 before it shows a line, so the 64 baselines run from 745 to 52.
    std::string text = "BT /F1 9 Tf 11 TL 36 756 Td ";
    for (int line = 0; line < 64; ++line)
        text += "(The quick brown fox jumps over the lazy dog, line " + num(line) + ". 0123456789) '\n";
    pages.push_back(text + "ET");
    // 2,700 small fills, each with its own colour, so setting state weighs as much as filling. The
    // last one ends at (602, 737), within the page.
    std::string grid;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 45; ++x)
            grid += num(x % 3) + " " + num(y % 2) + " 0.5 rg " + num(20 + x * 13) + " " + num(20 + y * 12) +
                    " 10 9 re f\n";
    pages.push_back(grid);
    // Round caps and joins on dashed curves, with dashes of 1 to 7 and widths of 0 to 4. Width 0
    // is PDF's thinnest line the device can draw.
    std::string curves = "1 J 1 j ";
    for (int i = 0; i < 60; ++i)
        curves += "[" + num(1 + i % 7) + " 3] 0 d " + num(i % 5) + " w 0 0 " + num(i % 2) + " RG " + num(30 + i * 2) +
                  " 100 m " + num(100 + i) + " 700 " + num(500 - i) + " 50 " + num(580 - i) + " 740 c S\n";
    pages.push_back(curves);
    // One image at two sizes. At 72 dpi the smaller copy covers 120 pixels for 256 samples and is
    // scaled down, while the larger, 500 by 700, is scaled up.
    pages.push_back("q 500 0 0 700 56 46 cm /Im1 Do Q q 120 0 0 120 60 60 cm /Im1 Do Q");
    pages.push_back("q 36 36 540 360 re W n /Sh1 sh Q q 36 420 540 336 re W n /Sh2 sh Q");
    // GS2 sets Multiply once and GS1 sets just the opacity, so both stay in force for all 16
    // squares. With a side of 180 and steps of 12 and 15 they overlap heavily.
    std::string blend = "/GS2 gs ";
    for (int i = 0; i < 16; ++i)
        blend += "/GS1 gs " + num(i % 2) + " " + num((i / 2) % 2) + " 1 rg " + num(30 + i * 12) + " " +
                 num(40 + i * 15) + " 180 180 re f\n";
    pages.push_back(blend);
    // 48 uses of the same form, which gives a renderer something to gain from reusing it. The
    // pitch of 95 keeps the 90 by 90 forms apart.
    std::string forms;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 6; ++x)
            forms += "q 1 0 0 1 " + num(20 + x * 95) + " " + num(20 + y * 95) + " cm /Fm1 Do Q\n";
    pages.push_back(forms);
    pages.push_back(text + "ET 0 0 1 RG 4 w 50 50 500 690 re S");
    // Three kinds of clip, under paint that covers far more than the clip lets through: text as a
    // clip, an even-odd path with a triangular hole, and two nested rectangles. The nested pair
    // leaves the square from (100, 100) to (250, 250).
    const std::string clips = "q BT /F1 72 Tf 7 Tr 60 600 Td (CLIPPED) Tj ET /Sh1 sh Q\n"
            "q 100 100 m 500 120 l 300 500 l h 200 200 m 400 220 l 300 400 l h W* n 0.2 0.6 0.2 rg 0 0 612 792 re f Q\n"
            "q 50 50 200 200 re W n 100 100 300 300 re W n 1 0 0 rg 0 0 612 792 re f Q";
    pages.push_back(clips);
    pages.push_back(text + "ET");
    return pages;
}

std::string sample_image()
{
    // 256 * 256 * 3 = 196,608 raw bytes in row order, matching the width, height and 8 bits per
    // component declared in bench_pdf. Zero bytes among them are fine, since the string carries
    // its length.
    std::string rgb;
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            rgb += static_cast<char>(x);
            rgb += static_cast<char>(y);
            rgb += static_cast<char>((x ^ y) & 0xFF);
        }
    return rgb;
}

std::string bench_pdf()
{
    const std::vector<std::string> contents = page_contents();
    const int pages = static_cast<int>(contents.size());
    // 1 catalog, 2 tree, 3 resources, 4 image, 5 form, 6 annotation
    // appearance, then page i at 7 + 2i with its content at 8 + 2i.
    std::string kids;
    for (int i = 0; i < pages; ++i)
        kids += num(7 + 2 * i) + " 0 R ";
    // The position in this list is the object number less one, so a new entry would shift the
    // pages and break the references. The form borrows object 3, which also lists the form itself;
    // that does no harm as long as its content does not draw /Fm1.
    std::vector<std::string> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [" + kids + "] /Count " + num(pages) + " >>",
        "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> "
        "/ExtGState << /GS1 << /ca 0.6 /CA 0.6 >> /GS2 << /BM /Multiply >> >> "
        "/Shading << /Sh1 << /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 612 0] "
        "/Function << /FunctionType 2 /Domain [0 1] /C0 [1 0 0] /C1 [0 0 1] /N 1 >> /Extend [true true] >> "
        "/Sh2 << /ShadingType 3 /ColorSpace /DeviceRGB /Coords [306 588 0 306 588 200] "
        "/Function << /FunctionType 2 /Domain [0 1] /C0 [1 1 0] /C1 [0 0.5 0] /N 1 >> /Extend [true true] >> >> "
        "/XObject << /Im1 4 0 R /Fm1 5 0 R >> >>",
        stream_object("/Type /XObject /Subtype /Image /Width 256 /Height 256 /ColorSpace /DeviceRGB "
                      "/BitsPerComponent 8",
                      sample_image()),
        stream_object("/Type /XObject /Subtype /Form /BBox [0 0 90 90] /Resources 3 0 R",
                      "0.8 0.3 0.1 rg 5 5 80 80 re f 0 0 1 RG 2 w 45 45 40 0 360 re S "
                      "BT /F1 12 Tf 10 40 Td (Form) Tj ET"),
        stream_object("/Type /XObject /Subtype /Form /BBox [0 0 100 40]", "1 1 0 rg 0 0 100 40 re f"),
    };
    for (int i = 0; i < pages; ++i) {
        std::string extra;
        // Page 7 makes the renderers turn the page, so its width and height swap in the output.
        if (i == 7)
            extra = "/Rotate 90 ";
        // Twelve squares in four columns and three rows share the appearance in object 6. Each
        // rectangle is 100 by 40, the size of that form's /BBox, so it is drawn unscaled.
        if (i == 9) {
            extra = "/Annots [";
            for (int a = 0; a < 12; ++a)
                extra += "<< /Type /Annot /Subtype /Square /F 4 /Rect [" + num(40 + (a % 4) * 140) + " " +
                         num(60 + (a / 4) * 200) + " " + num(140 + (a % 4) * 140) + " " + num(100 + (a / 4) * 200) +
                         "] /AP << /N 6 0 R >> >> ";
            extra += "] ";
        }
        objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources 3 0 R /Contents " +
                          num(8 + 2 * i) + " 0 R " + extra + ">>");
        objects.push_back(stream_object("", contents[static_cast<std::size_t>(i)]));
    }
    return make_pdf(objects);
}

// dir comes first because path is initialised from it.
struct Fixture {
    TempDir dir;
    std::string path = dir.file("pages.pdf");
    Fixture() { write_file(path, bench_pdf()); }
};

Fixture& fixture()
{
    // Built on the first call, which happens inside a benchmark; registering the benchmarks does
    // not write the file.
    static Fixture f;
    return f;
}

// Must match the number of entries page_contents returns, since it bounds the page indices and the
// lists of PNG files.
constexpr int kPages = 10;

void Engine(benchmark::State& state)
{
    const int index = static_cast<int>(state.range(0));
    // PDF units are 1/72 inch, so 300 dpi is a zoom of about 4.17 and turns 612 by 792 into 2550
    // by 3300 pixels.
    const float zoom = static_cast<float>(state.range(1)) / 72.0f;
    PdfDoc* doc = PdfSDKOpenDoc(GetPdfSDK(), utf8_to_utf16(fixture().path).c_str(), nullptr);
    // A failure at any step carries on as null, so the one test on view covers document, page and
    // view.
    PdfPage* page = doc ? PdfDocAcquirePage(doc, index) : nullptr;
    PdfPageView* view = page ? PdfPageAcquirePageView(page, zoom, kRotate0) : nullptr;
    if (!view) {
        state.SkipWithError("the engine could not open the page");
        if (doc)
            PdfDocClose(doc);
        return;
    }
    // The braces zero the fields not set below; the image and the matrix both come from the same
    // view, so the drawing fits the bitmap.
    PdfPageRenderParams params{};
    params.image = PdfSDKCreateImage(GetPdfSDK(), PdfPageViewGetDeviceWidth(view), PdfPageViewGetDeviceHeight(view),
                                     kImageDIBFormatArgb);
    PdfPageViewGetDeviceMatrix(view, &params.matrix);
    params.render_flags = kRenderAnnot;
    for (auto _ : state) {
        if (!PdfPageDrawContent(page, &params, nullptr, nullptr))
            state.SkipWithError("drawing failed");
    }
    state.counters["pixels"] = static_cast<double>(PdfPageViewGetDeviceWidth(view)) * PdfPageViewGetDeviceHeight(view);
    PsImageDestroy(params.image);
    PdfPageViewRelease(view);
    PdfDocClose(doc);
}

void MuPdf(benchmark::State& state)
{
    fz_context* ctx = CPsFzContext::base();
    const int index = static_cast<int>(state.range(0));
    const float zoom = static_cast<float>(state.range(1)) / 72.0f;
    fz_document* doc = nullptr;
    fz_page* page = nullptr;
    fz_pixmap* pixmap = nullptr;
    // These variables change inside fz_try, which may be left by a longjmp; fz_var keeps their
    // values reliable for the drops at the end. They start as null, which MuPDF's drop functions
    // accept.
    fz_var(doc);
    fz_var(page);
    fz_var(pixmap);
    fz_matrix ctm = fz_scale(zoom, zoom);
    fz_try(ctx)
    {
        pdf_document* pdf = pdf_open_document(ctx, fixture().path.c_str());
        doc = &pdf->super;
        page = &pdf_load_page(ctx, pdf, index)->super;
        const fz_irect box = fz_round_rect(fz_transform_rect(fz_bound_page(ctx, page), ctm));
        // The engine's pixel format: blue, green, red, alpha.
        pixmap = fz_new_pixmap_with_bbox(ctx, fz_device_bgr(ctx), box, nullptr, 1);
    }
    fz_catch(ctx)
    {
        state.SkipWithError("MuPDF could not open the page");
    }
    // pixmap is the last thing made in the block above, so a non-null value means the document and
    // page are there too.
    if (pixmap) {
        for (auto _ : state) {
            fz_device* dev = nullptr;
            fz_var(dev);
            fz_try(ctx)
            {
                // White and opaque, as the alpha byte is set as well. Clearing and creating the
                // device are part of the timed work.
                fz_clear_pixmap_with_value(ctx, pixmap, 255);
                dev = fz_new_draw_device(ctx, fz_identity, pixmap);
                fz_run_page(ctx, page, dev, ctm, nullptr);
                // Closing completes the drawing and must come before the drop, which runs in
                // fz_always so that a failed page does not leak the device.
                fz_close_device(ctx, dev);
            }
            fz_always(ctx) fz_drop_device(ctx, dev);
            fz_catch(ctx) state.SkipWithError("MuPDF could not draw");
        }
        state.counters["pixels"] = static_cast<double>(pixmap->w) * pixmap->h;
    }
    fz_drop_pixmap(ctx, pixmap);
    fz_drop_page(ctx, page);
    fz_drop_document(ctx, doc);
}

void Cairo(benchmark::State& state)
{
    const int index = static_cast<int>(state.range(0));
    const float zoom = static_cast<float>(state.range(1)) / 72.0f;
    PdfDoc* doc = PdfSDKOpenDoc(GetPdfSDK(), utf8_to_utf16(fixture().path).c_str(), nullptr);
    PdfPage* page = doc ? PdfDocAcquirePage(doc, index) : nullptr;
    PdfPageView* view = page ? PdfPageAcquirePageView(page, zoom, kRotate0) : nullptr;
    if (!view) {
        state.SkipWithError("the engine could not open the page");
        if (doc)
            PdfDocClose(doc);
        return;
    }
    const int w = PdfPageViewGetDeviceWidth(view);
    const int h = PdfPageViewGetDeviceHeight(view);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surface);
    PdfPageRenderParams params{};
    // The drawing goes to the cairo context through params.device; params.image stays null, where
    // Engine sets it instead.
    params.device = PdfSDKCreateRenderDeviceContext(GetPdfSDK(), cr, kRenderDeviceTypeDirectX);
    PdfPageViewGetDeviceMatrix(view, &params.matrix);
    params.render_flags = kRenderAnnot;
    for (auto _ : state) {
        if (!PdfPageDrawContent(page, &params, nullptr, nullptr))
            state.SkipWithError("drawing failed");
        // Inside the loop, so that drawing cairo may still hold back is finished on the clock.
        cairo_surface_flush(surface);
    }
    state.counters["pixels"] = static_cast<double>(w) * h;
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    PdfPageViewRelease(view);
    PdfDocClose(doc);
}

void TiffConversion(benchmark::State& state)
{
    const int dpi = static_cast<int>(state.range(0));
    PdfDoc* doc = PdfSDKOpenDoc(GetPdfSDK(), utf8_to_utf16(fixture().path).c_str(), nullptr);
    // The conversion is made and set up once; the loop times the save alone, which writes the same
    // file again each time.
    PdfTiffConversion* tiff = doc ? PdfDocCreateTiffConversion(doc) : nullptr;
    const PdfTiffParams params{dpi, kRenderAnnot};
    if (!tiff || !PdfTiffConversionSetParams(tiff, &params)) {
        state.SkipWithError("no conversion");
        if (doc)
            PdfDocClose(doc);
        return;
    }
    const std::u16string out = utf8_to_utf16(fixture().dir.file("engine.tif"));
    for (auto _ : state) {
        if (!PdfConversionSave(reinterpret_cast<PdfConversion*>(tiff), out.c_str(), nullptr, nullptr))
            state.SkipWithError("conversion failed");
    }
    PdfDocClose(doc);
}

void Pdftoppm(benchmark::State& state)
{
    // The second path is a prefix, to which pdftoppm adds page number and extension. Starting the
    // process and reading the PDF count towards its time.
    const std::string command = "pdftoppm -tiff -tiffcompression none -r " + num(static_cast<int>(state.range(0))) +
                                " '" + fixture().path + "' '" + fixture().dir.file("poppler") + "' >/dev/null 2>&1";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("pdftoppm failed or is missing");
            break;
        }
    }
}

std::uintmax_t file_sizes(const std::vector<std::string>& paths)
{
    std::uintmax_t total = 0;
    // With an error_code the call does not throw, so an unreadable path does not end the whole
    // run.
    std::error_code ignored;
    for (const std::string& path : paths)
        total += std::filesystem::file_size(path, ignored);
    return total;
}

void EnginePng(benchmark::State& state)
{
    const float zoom = static_cast<float>(state.range(0)) / 72.0f;
    PdfDoc* doc = PdfSDKOpenDoc(GetPdfSDK(), utf8_to_utf16(fixture().path).c_str(), nullptr);
    if (!doc) {
        state.SkipWithError("the engine could not open the file");
        return;
    }
    std::vector<std::string> paths;
    // Counted from 1, as mutool numbers its pages. Later iterations overwrite the same ten files.
    for (int i = 0; i < kPages; ++i)
        paths.push_back(fixture().dir.file("engine" + num(i + 1) + ".png"));
    const PdfImageParams png{kImageFormatPng, 0};
    for (auto _ : state) {
        for (int i = 0; i < kPages; ++i) {
            // Unlike in Engine, getting the page, its view and a new image is timed as well,
            // because mutool's run includes the same steps. Just the opening of the document stays
            // outside.
            PdfPage* page = PdfDocAcquirePage(doc, i);
            PdfPageView* view = page ? PdfPageAcquirePageView(page, zoom, kRotate0) : nullptr;
            if (!view) {
                state.SkipWithError("the engine could not open a page");
                PdfPageRelease(page);
                // Leaves the loop over the pages, not the one over the iterations.
                break;
            }
            PdfPageRenderParams params{};
            params.image = PdfSDKCreateImage(GetPdfSDK(), PdfPageViewGetDeviceWidth(view),
                                             PdfPageViewGetDeviceHeight(view), kImageDIBFormatRgb32);
            PdfPageViewGetDeviceMatrix(view, &params.matrix);
            params.render_flags = kRenderAnnot;
            // The file is written just when the drawing succeeded; the image, view and page below
            // are released either way.
            if (!PdfPageDrawContent(page, &params, nullptr, nullptr) ||
                !PsImageSave(params.image, utf8_to_utf16(paths[static_cast<std::size_t>(i)]).c_str(), &png))
                state.SkipWithError("drawing or writing failed");
            PsImageDestroy(params.image);
            PdfPageViewRelease(view);
            PdfPageRelease(page);
        }
    }
    state.counters["bytes"] = static_cast<double>(file_sizes(paths));
    PdfDocClose(doc);
}

void MutoolDrawPng(benchmark::State& state)
{
    // mutool itself replaces %d with the page number, giving mutool1.png to mutool10.png, the
    // names rebuilt below for the bytes counter.
    const std::string pattern = fixture().dir.file("mutool%d.png");
    const std::string command = "mutool draw -q -r " + num(static_cast<int>(state.range(0))) + " -o '" + pattern +
                                "' '" + fixture().path + "' >/dev/null 2>&1";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("mutool failed or is missing");
            break;
        }
    }
    std::vector<std::string> paths;
    for (int i = 0; i < kPages; ++i)
        paths.push_back(fixture().dir.file("mutool" + num(i + 1) + ".png"));
    state.counters["bytes"] = static_cast<double>(file_sizes(paths));
}

// Each engine run right before MuPDF's on the same page and size, so that
// both see the same machine load.
const bool registered = [] {
    // Runs during static initialisation, ahead of main, so the benchmarks are known before the
    // library starts them. The library appends the arguments to the name, as in Engine/0/72; this
    // loop adds 3 * 10 * 3 = 90 entries.
    for (int dpi : {72, 150, 300})
        for (int page = 0; page < kPages; ++page) {
            benchmark::RegisterBenchmark("Engine", Engine)->Args({page, dpi})->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark("MuPdf", MuPdf)->Args({page, dpi})->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark("Cairo", Cairo)->Args({page, dpi})->Unit(benchmark::kMillisecond);
        }
    // These work on the whole document, so the dpi is their sole argument. Each engine entry is
    // followed directly by the tool it is measured against.
    for (int dpi : {150, 300}) {
        benchmark::RegisterBenchmark("TiffConversion", TiffConversion)->Arg(dpi)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("Pdftoppm", Pdftoppm)->Arg(dpi)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("EnginePng", EnginePng)->Arg(dpi)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("MutoolDrawPng", MutoolDrawPng)->Arg(dpi)->Unit(benchmark::kMillisecond);
    }
    return true;
}();

} // namespace
