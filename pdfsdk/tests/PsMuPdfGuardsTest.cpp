// The guards in front of MuPDF's drawing, through MuPDF itself: a Type3
// glyph that draws itself and a tiling pattern squeezed into slivers are
// left out with a warning, and the rest of the page is drawn.
#include "PdfTestFiles.h"
#include "ps_pattern_squeeze.h"

#include <mupdf/fitz.h>
#include <mupdf/pdf.h>

#include <gtest/gtest.h>

#include <malloc.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

namespace ps_mupdf_guards_test {

namespace {

using kv_test::make_pdf;
using kv_test::number_text;

std::string stream(const std::string& dictionary, const std::string& data)
{
    return "<< " + dictionary + " /Length " + number_text(static_cast<long long>(data.size())) + " >>\nstream\n" +
           data + "\nendstream";
}

struct Drawn {
    std::vector<std::string> warnings;
    bool drawn = false;
    // The pixel at (x, y) from the top left, as "r g b".
    std::vector<std::string> pixels;
};

std::string ReadFile(const char* path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// What a drawing may take in all: past it MuPDF fails the page, where
// without the guards it would take gigabytes.
constexpr std::size_t kDrawingMemory = std::size_t{256} << 20;

struct CappedMemory {
    std::size_t used = 0;
    static void* Malloc(void* user, std::size_t size)
    {
        auto* self = static_cast<CappedMemory*>(user);
        if (self->used + size > kDrawingMemory)
            return nullptr;
        void* block = std::malloc(size);
        if (block)
            self->used += malloc_usable_size(block);
        return block;
    }
    static void* Realloc(void* user, void* old, std::size_t size)
    {
        auto* self = static_cast<CappedMemory*>(user);
        const std::size_t before = old ? malloc_usable_size(old) : 0;
        if (self->used - before + size > kDrawingMemory)
            return nullptr;
        void* block = std::realloc(old, size);
        if (block)
            self->used = self->used - before + malloc_usable_size(block);
        return block;
    }
    static void Free(void* user, void* block)
    {
        if (block)
            static_cast<CappedMemory*>(user)->used -= malloc_usable_size(block);
        std::free(block);
    }
};

void Collect(void* user, const char* message)
{
    static_cast<Drawn*>(user)->warnings.emplace_back(message);
}

// Page 1 of pdf drawn at 72 dpi; the pixels asked for are read back.
Drawn Draw(const std::string& pdf, const std::vector<std::pair<int, int>>& at)
{
    Drawn result;
    CappedMemory memory;
    fz_alloc_context allocator{&memory, &CappedMemory::Malloc, &CappedMemory::Realloc, &CappedMemory::Free};
    fz_context* ctx = fz_new_context(&allocator, nullptr, FZ_STORE_DEFAULT);
    EXPECT_NE(ctx, nullptr);
    if (!ctx)
        return result;
    fz_set_warning_callback(ctx, Collect, &result);
    fz_stream* volatile file = nullptr;
    fz_document* volatile doc = nullptr;
    fz_pixmap* volatile pixmap = nullptr;
    fz_try(ctx)
    {
        fz_register_document_handlers(ctx);
        file = fz_open_memory(ctx, reinterpret_cast<const unsigned char*>(pdf.data()), pdf.size());
        doc = fz_open_document_with_stream(ctx, "application/pdf", file);
        pixmap = fz_new_pixmap_from_page_number(ctx, doc, 0, fz_identity, fz_device_rgb(ctx), 0);
        for (const auto& [x, y] : at) {
            const unsigned char* p = fz_pixmap_samples(ctx, pixmap) + y * fz_pixmap_stride(ctx, pixmap) + x * 3;
            result.pixels.push_back(std::to_string(p[0]) + " " + std::to_string(p[1]) + " " + std::to_string(p[2]));
        }
        result.drawn = true;
    }
    fz_always(ctx)
    {
        fz_flush_warnings(ctx);
        fz_drop_pixmap(ctx, pixmap);
        fz_drop_document(ctx, doc);
        fz_drop_stream(ctx, file);
    }
    fz_catch(ctx) {}
    fz_drop_context(ctx);
    return result;
}

bool Warned(const Drawn& drawn, const std::string& text)
{
    for (const std::string& warning : drawn.warnings)
        if (warning.find(text) != std::string::npos)
            return true;
    return false;
}

// Found by the kit's fuzzer: glyph a of font A shows font B, whose glyph
// fills with a pattern that shows A's glyph a again. Followed to MuPDF's
// nesting limit, it took gigabytes.
TEST(PsMuPdfGuardsTest, AType3GlyphThatDrawsItselfIsLeftOutInsideItself)
{
    const Drawn drawn =
        Draw(ReadFile(KV_SOURCE_DIR "/pdfsdk/kit/fuzz/regressions/type3-font-drawing-itself-through-a-pattern.pdf"), {});
    EXPECT_TRUE(drawn.drawn) << "out of memory: the glyph was followed into itself";
    EXPECT_TRUE(Warned(drawn, "a Type3 glyph that draws itself"));
}

// A blue pattern whose cells are slivers fills the left half; a red square
// follows on the right.
TEST(PsMuPdfGuardsTest, ATilingPatternSqueezedIntoSliversIsLeftOut)
{
    const std::string pdf = make_pdf({
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] /Contents 4 0 R /Resources << /Pattern << /P 5 0 R >> >> >>",
        stream("", "/Pattern cs /P scn 0 0 100 100 re f 1 0 0 rg 150 30 40 40 re f"),
        stream("/Type /Pattern /PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 1 1] /XStep 1 /YStep 1 "
               "/Matrix [0.01 5 0 0.01 0 0] /Resources << >>",
               "0 0 1 rg 0 0 1 1 re f"),
    });
    const Drawn drawn = Draw(pdf, {{170, 50}});
    ASSERT_TRUE(drawn.drawn);
    EXPECT_TRUE(Warned(drawn, "squeezed into slivers")) << "the pattern was tiled";
    ASSERT_EQ(drawn.pixels.size(), 1u);
    EXPECT_EQ(drawn.pixels[0], "255 0 0") << "the square after the pattern";
}

TEST(PsMuPdfGuardsTest, ASqueezeIsTheRatioOfTheLongestStretchToTheShortest)
{
    struct Case {
        double a, b, c, d, squeeze;
    };
    const Case cases[] = {
        {1, 0, 0, 1, 1}, {0.9, 0, 0, 0.9, 1}, {0, 2, -2, 0, 1}, {10, 0, 0, 1, 10}, {1, 0, 0, -0.001, 1000},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(ps_pattern::squeeze(c.a, c.b, c.c, c.d), c.squeeze, c.squeeze * 1e-6) << c.a << " " << c.d;
    EXPECT_GT(ps_pattern::squeeze(0.0027, -4.8, 0, -0.0027), ps_pattern::kMaxPatternSqueeze);
    EXPECT_EQ(ps_pattern::squeeze(1, 2, 2, 4), std::numeric_limits<double>::infinity()) << "singular";
}

} // namespace

} // namespace ps_mupdf_guards_test
