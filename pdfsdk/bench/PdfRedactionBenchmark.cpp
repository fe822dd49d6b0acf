// Applying redactions: a page of 5,000 glyphs under 1, 10 and 100 boxes
// and a 12-megapixel image half covered (with and without a soft mask),
// each beside MuPDF's pdf_redact_page on the same bytes in the same run
// (goal: the engine at most twice MuPDF's time); and a page of 10,000
// paths under 10 boxes, which has no peer (MuPDF does not cut line art).
#include "PdfDocTestSupport.h"

#include <benchmark/benchmark.h>
#include <mupdf/fitz.h>
#include <mupdf/pdf.h>

#include <algorithm>
#include <string>
#include <vector>

namespace pdf_redaction_benchmark {

namespace {

using namespace kv_test;

// These two sizes feed both the image dictionaries and the sample buffers, so the /Width and
// /Height written to the PDF match the data: 4000 x 3000 is 12,000,000 pixels, or 36,000,000 bytes
// of RGB before compression.
constexpr int kImageWidth = 4000;
constexpr int kImageHeight = 3000;

std::string stream_object(const std::string& dict, const std::string& data)
{
    // /Length counts data alone. The newline before endstream is outside it, as PDF expects. An
    // empty dict is fine and gives a plain stream such as the page content.
    return "<< " + dict + " /Length " + std::to_string(data.size()) + " >>\nstream\n" + data + "\nendstream";
}

std::string deflated(const std::string& data)
{
    fz_context* ctx = fz_new_context(nullptr, nullptr, FZ_STORE_DEFAULT);
    std::string out(fz_deflate_bound(ctx, data.size()), '\0');
    // length goes in as the capacity of out and comes back as the number of bytes written. The
    // bound is a worst case, so the string is then cut to length; leftover zeros would otherwise
    // be counted in the stream's /Length.
    size_t length = out.size();
    fz_deflate(ctx, reinterpret_cast<unsigned char*>(out.data()), &length,
               reinterpret_cast<const unsigned char*>(data.data()), data.size(), FZ_DEFLATE_DEFAULT);
    out.resize(length);
    fz_drop_context(ctx);
    return out;
}

// One page 612 x 792 with content, Helvetica as /F1, an image as /Im1
// (when given) and boxes Redact annotations laid out in a grid over the
// area 0..600 x 0..792.
std::string redaction_page(const std::string& content, int boxes, const std::string& image = "",
                           const std::string& mask = "", const std::string& one_rect = "")
{
    std::string annots;
    // Object numbers are positions in this vector plus one: 1 catalog, 2 page tree, 3 page, 4
    // content, 5 font. The page's slot stays empty until the end, because its dictionary needs the
    // image and annotation references gathered below. Inserting an object before these would break
    // the literal references.
    std::vector<std::string> objects = {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                        "", stream_object("", content),
                                        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"};
    std::string xobjects;
    if (!image.empty()) {
        // The number the next pushed object will get: 6 with the five fixed objects. The image
        // refers to its mask as im + 1, so the mask has to be pushed directly after the image.
        const int im = static_cast<int>(objects.size()) + 1;
        xobjects = "/XObject << /Im1 " + std::to_string(im) + " 0 R >>";
        std::string dict = "/Type /XObject /Subtype /Image /Width " + std::to_string(kImageWidth) + " /Height " +
                           std::to_string(kImageHeight) + " /ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter /FlateDecode";
        if (!mask.empty())
            dict += " /SMask " + std::to_string(im + 1) + " 0 R";
        objects.push_back(stream_object(dict, image));
        if (!mask.empty())
            objects.push_back(stream_object("/Type /XObject /Subtype /Image /Width " + std::to_string(kImageWidth) +
                                                " /Height " + std::to_string(kImageHeight) +
                                                " /ColorSpace /DeviceGray /BitsPerComponent 8 /Filter /FlateDecode",
                                            mask));
    }
    // one_rect adds a single box with exact coordinates, apart from the grid. The image pages use
    // it with boxes at 0.
    if (!one_rect.empty()) {
        annots += std::to_string(static_cast<int>(objects.size()) + 1) + " 0 R ";
        objects.push_back("<< /Type /Annot /Subtype /Redact /Rect [" + one_rect + "] /IC [0 0 0] /P 3 0 R >>");
    }
    // Up to nine boxes share one row and from ten on there are ten columns: 1 gives 1 x 1, 10
    // gives 10 x 1, 100 gives 10 x 10. With 0 boxes rows is 0, but the loop that divides by it
    // does not run.
    const int columns = boxes >= 10 ? 10 : std::max(boxes, 1);
    const int rows = (boxes + columns - 1) / columns;
    for (int i = 0; i < boxes; ++i) {
        // Each box spans a quarter to a half of its cell both ways, a sixteenth of the cell's
        // area. For 100 boxes a cell is 60 x 79.2 and the first box is 15..30 x 19.8..39.6. The
        // total covered area is therefore the same for 1, 10 and 100 boxes, about 29,700 square
        // points, and only the number of boxes changes.
        const float w = 600.0f / static_cast<float>(columns), h = 792.0f / static_cast<float>(rows);
        const float x = static_cast<float>(i % columns) * w, y = static_cast<float>(i / columns) * h;
        annots += std::to_string(static_cast<int>(objects.size()) + 1) + " 0 R ";
        objects.push_back("<< /Type /Annot /Subtype /Redact /Rect [" + real_text(x + w * 0.25f) + " " +
                          real_text(y + h * 0.25f) + " " + real_text(x + w * 0.5f) + " " + real_text(y + h * 0.5f) +
                          "] /IC [0 0 0] /P 3 0 R >>");
    }
    objects[2] = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> " +
                 xobjects + " >> /Annots [" + annots + "] >>";
    return make_pdf(objects);
}

// 50 lines of 100 glyphs.
std::string glyph_content()
{
    std::string content;
    for (int line = 0; line < 50; ++line) {
        // Every line has its own BT/ET pair, which resets the text position, so Td gives page
        // coordinates: baselines run from 20 to 755.
        content += "BT /F1 9 Tf 10 " + std::to_string(20 + line * 15) + " Td (";
        // The alphabet starts one letter later on each line. Capitals need no escaping inside a
        // PDF string, unlike parentheses or backslashes.
        for (int i = 0; i < 100; ++i)
            content += static_cast<char>('A' + (line + i) % 26);
        content += ") Tj ET\n";
    }
    return content;
}

std::string path_content()
{
    std::string content;
    for (int i = 0; i < 10000; ++i) {
        // A grid of 100 x 100 cells, x from 0 to 594 and y from 20 to 713. Odd i fills a 5 x 5
        // rectangle and even i strokes a short diagonal, so both painting kinds occur 5,000 times.
        const int x = (i % 100) * 6, y = (i / 100) * 7 + 20;
        content += i % 2 ? std::to_string(x) + " " + std::to_string(y) + " 5 5 re f\n"
                         : std::to_string(x) + " " + std::to_string(y) + " m " + std::to_string(x + 5) + " " +
                               std::to_string(y + 6) + " l S\n";
    }
    return content;
}

const std::string& image_data()
{
    // Built and compressed on first use, then shared by later calls. The benchmarks reach it
    // through page_for before their loops, so this cost stays out of the timings.
    static const std::string data = [] {
        std::string raw(static_cast<std::size_t>(kImageWidth) * kImageHeight * 3, '\0');
        // 12000 is the bytes in one row, 4000 pixels of 3, and must follow kImageWidth. Each row
        // adds one more to the pattern: byte 0 is 0, while byte 12000, the first of row 1, is
        // (84000 + 1) & 0xFF = 33.
        for (std::size_t i = 0; i < raw.size(); ++i)
            raw[i] = static_cast<char>((i * 7 + i / 12000) & 0xFF);
        return deflated(raw);
    }();
    return data;
}

const std::string& mask_data()
{
    // One gray byte per pixel, the same partly transparent value throughout, at the image's own
    // size.
    static const std::string data = deflated(std::string(static_cast<std::size_t>(kImageWidth) * kImageHeight, '\xC0'));
    return data;
}

std::string page_for(int kind, int boxes)
{
    // The kind numbers are shared with label_of and the registrations at the end. Kinds 1 and 2
    // ignore boxes; any kind not listed gets the path page.
    switch (kind) {
    case 0:
        return redaction_page(glyph_content(), boxes);
    case 1:
    case 2: {
        // One box over the left half of the page-filling image.
        return redaction_page("q 612 0 0 792 0 0 cm /Im1 Do Q\n", 0, image_data(), kind == 2 ? mask_data() : "",
                              "0 0 306 792");
    }
    default:
        return redaction_page(path_content(), boxes);
    }
}

const char* label_of(int kind)
{
    // Indexed by kind without a range check, so kind must be 0 to 3 and the order must match
    // page_for.
    static const char* labels[] = {"5,000 glyphs", "12 MP image", "12 MP image with soft mask", "10,000 paths"};
    return labels[kind];
}

void EngineApply(benchmark::State& state)
{
    const int kind = static_cast<int>(state.range(0));
    const int boxes = static_cast<int>(state.range(1));
    const std::string bytes = page_for(kind, boxes);
    for (auto _ : state) {
        state.PauseTiming();
        // Applying changes the document, so every round starts from a freshly opened one. Opening
        // and closing are kept outside the timer, leaving only the apply call measured.
        PdfDoc* doc = open_bytes(bytes);
        state.ResumeTiming();
        if (!PdfRedactorApply(PdfDocGetRedactor(doc), false, nullptr, nullptr))
            state.SkipWithError("Apply failed");
        state.PauseTiming();
        PdfDocClose(doc);
        state.ResumeTiming();
    }
    state.SetLabel(std::string(label_of(kind)) + (kind == 1 || kind == 2 ? ", half covered" : ", " + std::to_string(boxes) + " boxes"));
}

// MuPDF's redaction of the page, pixels of images cut; 0 when it failed.
int redact_once(fz_context* ctx, pdf_document* doc, pdf_page* page)
{
    pdf_redact_options options{0, PDF_REDACT_IMAGE_PIXELS};
    // MuPDF's fz_try is built on setjmp, and a local changed inside it is only dependable after a
    // jump if it is volatile. The return stands after the catch because leaving from inside fz_try
    // would skip MuPDF's unwinding of its exception stack.
    volatile int done = 0;
    fz_try(ctx) { done = pdf_redact_page(ctx, doc, page, &options); }
    fz_catch(ctx) { done = 0; }
    return done;
}

void MuPdfRedactPage(benchmark::State& state)
{
    const int kind = static_cast<int>(state.range(0));
    const int boxes = static_cast<int>(state.range(1));
    const std::string bytes = page_for(kind, boxes);
    fz_context* ctx = fz_new_context(nullptr, nullptr, FZ_STORE_DEFAULT);
    fz_register_document_handlers(ctx);
    for (auto _ : state) {
        state.PauseTiming();
        // The round gets its own copy of the bytes, document and page, since redaction edits the
        // document. As in EngineApply, only the redaction is timed.
        fz_buffer* buffer = fz_new_buffer_from_copied_data(ctx, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
        fz_stream* stream = fz_open_buffer(ctx, buffer);
        pdf_document* doc = pdf_open_document_with_stream(ctx, stream);
        pdf_page* page = pdf_load_page(ctx, doc, 0);
        state.ResumeTiming();
        if (!redact_once(ctx, doc, page))
            state.SkipWithError("pdf_redact_page failed");
        state.PauseTiming();
        // fz_page is the first member of pdf_page, which makes this cast valid. The objects are
        // reference counted, and the context goes last, after the loop, because each drop needs
        // it.
        fz_drop_page(ctx, reinterpret_cast<fz_page*>(page));
        pdf_drop_document(ctx, doc);
        fz_drop_stream(ctx, stream);
        fz_drop_buffer(ctx, buffer);
        state.ResumeTiming();
    }
    fz_drop_context(ctx);
    state.SetLabel(std::string(label_of(kind)) + (kind == 1 || kind == 2 ? ", half covered" : ", " + std::to_string(boxes) + " boxes"));
}

// Each pair is {kind, boxes}, read back as range(0) and range(1). The image kinds pass 0 boxes
// because page_for gives them their fixed box.
void Pairs(benchmark::internal::Benchmark* b)
{
    for (int boxes : {1, 10, 100})
        b->Args({0, boxes});
    b->Args({1, 0});
    b->Args({2, 0});
}

// Three fixed rounds: otherwise the library repeats until enough timed work has gathered, and the
// untimed opening would be repeated with it.
BENCHMARK(EngineApply)->Apply(Pairs)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(MuPdfRedactPage)->Apply(Pairs)->Iterations(3)->Unit(benchmark::kMillisecond);
// Kind 3 is registered for the engine alone and so is not part of Pairs.
BENCHMARK(EngineApply)->Args({3, 10})->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace pdf_redaction_benchmark
