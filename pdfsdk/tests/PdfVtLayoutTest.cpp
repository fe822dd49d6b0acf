// Variable text: the font map and provider with their fallback fonts, and
// the layout over them.
#include "PdfContentTestFiles.h"
#include "PdfEngineTestSupport.h"

#include "content/pdf_font.h"
#include "content/pdf_font_map.h"
#include "document/pdf_doc.h"
#include "fonts/pdf_fallback_fonts.h"
#include "fonts/pdf_vt_font_map.h"
#include "fonts/pdf_vt_layout.h"
#include "sdk/ps_fz_context.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace pdf_vt_layout_test {

namespace {

using namespace kv_test;

// Becomes object 5 of the test page. WinAnsiEncoding has no Cyrillic letters, which is what forces
// a fallback font in the tests below.
const std::string kHelvetica = "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>";

// Returns what a shell command writes to standard output, or an empty text when it can't be
// started. The exit status is not looked at, so a failing tool shows up as missing text.
std::string run(const std::string& command)
{
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

// A page with one Helvetica resource and the font map and provider over it. The members are
// initialised in the order they are declared and each uses the ones before it, from the opened
// file down to the provider, so they must not be reordered.
struct Box {
    OpenedPdf pdf{content_pdf("", "/Font << /Helv 5 0 R >>", {kHelvetica}, "/MediaBox [0 0 300 200]")};
    CPdfDoc& doc = *static_cast<CPdfDoc*>(pdf.doc());
    pdf_obj* resources = pdf_dict_get(doc.ctx(), doc.lookup_page(0), PDF_NAME(Resources));
    pdf_obj* helv_dict = pdf_dict_gets(doc.ctx(), pdf_dict_get(doc.ctx(), resources, PDF_NAME(Font)), "Helv");
    CPdfFont& helv = doc.font_map().get_or_load(helv_dict, resources);
    CPdfVtFontMap map{doc, resources, &helv, "Helv"};
    CPdfFontProvider provider{map};
};

// Joins a line's pieces, since one line may be divided among several fonts.
std::u32string line_text(const PdfVtLine& line)
{
    std::u32string text;
    for (const auto& piece : line.pieces)
        text += piece.text;
    return text;
}

TEST(PdfVtLayoutTest, WrapsBetweenWordsAndAtHardBreaks)
{
    Box box;
    PdfVtParams params;
    params.width = 80;
    params.height = 100;
    params.font_size = 12;
    params.multiline = true;
    // At 12 points "Hello " takes about 30.7 and "wonderful" about 52.0, together 82.7, more than
    // the 80 available, so the line breaks between them. The space stays at the end of the line it
    // closes.
    const PdfVtLayout wrapped = layout_variable_text(U"Hello wonderful world", box.provider, params);
    ASSERT_EQ(wrapped.lines.size(), 3u);
    EXPECT_EQ(line_text(wrapped.lines[0]), U"Hello ");
    EXPECT_EQ(line_text(wrapped.lines[1]), U"wonderful ");
    EXPECT_EQ(line_text(wrapped.lines[2]), U"world");
    for (const auto& line : wrapped.lines)
        EXPECT_LE(line.width, params.width);
    // Baselines are measured upwards, so an earlier line has the larger value.
    EXPECT_GT(wrapped.lines[0].baseline, wrapped.lines[1].baseline);

    // LF, CR LF and a lone CR are each one break. Counting CR LF twice would give five lines
    // instead of four.
    const PdfVtLayout hard = layout_variable_text(U"a\nb\r\nc\rd", box.provider, params);
    ASSERT_EQ(hard.lines.size(), 4u);
    EXPECT_EQ(line_text(hard.lines[3]), U"d");

    // A word alone wider than the box is the only thing cut inside.
    params.width = 20;
    const PdfVtLayout cut = layout_variable_text(U"abcdefgh", box.provider, params);
    EXPECT_GT(cut.lines.size(), 1u);
    for (const auto& line : cut.lines)
        EXPECT_LE(line.width, params.width);

    // With multiline off the same text stays on one line, whatever the width.
    params.multiline = false;
    params.width = 80;
    EXPECT_EQ(layout_variable_text(U"Hello wonderful world", box.provider, params).lines.size(), 1u);
}

TEST(PdfVtLayoutTest, AlignsAndSizesToFit)
{
    Box box;
    PdfVtParams params;
    params.width = 200;
    params.height = 20;
    struct Case {
        int alignment;
        // The expected start of the line: 0 for left, half of the free width for centred, all of
        // it for right.
        float expected(float width, float line) const
        {
            return alignment == 0 ? 0 : alignment == 1 ? (width - line) / 2 : width - line;
        }
    };
    for (const Case c : {Case{0}, Case{1}, Case{2}}) {
        params.alignment = c.alignment;
        const PdfVtLayout layout = layout_variable_text(U"Centre", box.provider, params);
        ASSERT_EQ(layout.lines.size(), 1u);
        EXPECT_NEAR(layout.lines[0].x, c.expected(params.width, layout.lines[0].width), 0.01) << c.alignment;
    }
    params.alignment = 0;
    // Size 0 asks the layout to find the size itself. For a single line the width is the limit
    // here: the text must fill 60 while its size stays below the height of 20.
    params.font_size = 0;
    params.width = 60;
    const PdfVtLayout single = layout_variable_text(U"Auto sized", box.provider, params);
    EXPECT_NEAR(single.lines[0].width, 60, 0.5) << "as wide as the box";
    EXPECT_LT(single.font_size, 20);
    params.multiline = true;
    params.height = 40;
    const PdfVtLayout multi =
        layout_variable_text(U"Auto sized text over several lines of a box", box.provider, params);
    // Several lines have to share a height of 40, so the size is chosen between 4 and 12 and each
    // line must still fit the width.
    EXPECT_LT(multi.font_size, 12);
    EXPECT_GE(multi.font_size, 4);
    for (const auto& line : multi.lines)
        EXPECT_LE(line.width, params.width);
}

TEST(PdfVtLayoutTest, TextTheFontHasAddsNoFallback)
{
    Box box;
    PdfVtParams params;
    params.width = 200;
    params.height = 20;
    layout_variable_text(U"Plain text", box.provider, params);
    // Layout alone only notes which characters are needed; this call turns them into fonts and
    // resources. Here nothing is missing, so Helv stays the only entry in the map and in the
    // page's Font dictionary.
    box.map.add_used_chars(box.provider);
    EXPECT_EQ(box.map.size(), 1);
    EXPECT_EQ(pdf_dict_len(box.doc.ctx(), pdf_dict_get(box.doc.ctx(), box.resources, PDF_NAME(Font))), 1);
}

TEST(PdfVtLayoutTest, CyrillicInAHelveticaBoxGetsAFallbackThatDrawsAndExtracts)
{
    if (!std::filesystem::exists("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"))
        GTEST_SKIP() << "fonts-dejavu-core is needed";
    TempDir dir;
    Box box;
    PdfVtParams params;
    params.width = 260;
    params.height = 40;
    params.font_size = 18;
    const PdfVtLayout layout = layout_variable_text(U"Hello Привет", box.provider, params);
    ASSERT_EQ(box.provider.fallbacks().size(), 1u);
    // Index 0 is the field's own font, so the first fallback is 1.
    EXPECT_EQ(box.provider.font_index_for(U'р'), 1);
    box.map.add_used_chars(box.provider);
    ASSERT_EQ(box.map.size(), 2);
    EXPECT_EQ(box.map.alias(1).substr(0, 4), "ZiTi");
    fz_context* ctx = box.doc.ctx();
    // The name used in the content must be found in the page's resources, otherwise the written
    // text would have no font.
    EXPECT_NE(pdf_dict_gets(ctx, pdf_dict_get(ctx, box.resources, PDF_NAME(Font)), box.map.alias(1).c_str()), nullptr);

    const std::string content = write_variable_text(layout, box.map, 20, 80, 0);
    pdf_obj* stream = pdf_dict_get(ctx, box.doc.lookup_page(0), PDF_NAME(Contents));
    // MuPDF raises errors by longjmp, which skips C++ destructors, so the guarded body holds only
    // plain pointers.
    fz_guard(ctx, "test", kPdfErrorUnknown, [&]() noexcept {
        fz_buffer* buffer =
            fz_new_buffer_from_copied_data(ctx, reinterpret_cast<const unsigned char*>(content.data()), content.size());
        pdf_update_stream(ctx, box.doc.doc(), stream, buffer, 0);
        // The document keeps its own reference to the buffer, so the one made here is dropped.
        fz_drop_buffer(ctx, buffer);
    });
    const std::string target = dir.file("fallback.pdf");
    ASSERT_TRUE(PdfDocSave(box.pdf.doc(), wide(target).c_str(), kSaveFull));
    EXPECT_TRUE(qpdf_check(target));
    // The comparison is in UTF-8 bytes: 6 for "Hello " and 2 for each of the 6 Cyrillic letters,
    // 18 in all.
    EXPECT_EQ(run("pdftotext '" + target + "' - 2>/dev/null").substr(0, 18), "Hello Привет");
    if (const auto drawn = mutool_draw(dir, target)) {
        // The Cyrillic word's half of the line has ink.
        int dark = 0;
        // Starts at column 80 to leave "Hello" out of the count. Text that extracts properly but
        // is drawn with empty glyphs would pass the check above and fail this one.
        for (int y = 0; y < drawn->height; ++y)
            for (int x = 80; x < drawn->width; ++x)
                dark += drawn->at(x, y)[0] < 128;
        EXPECT_GT(dark, 50);
    }
}

// Fallback fonts belong to the document: a later generation that needs new
// characters of a known system font uses the same entry and remakes its
// font over the same dictionary with every character so far.
TEST(PdfVtLayoutTest, TwoGenerationsShareOneFallbackAndRemakeItsFont)
{
    if (!std::filesystem::exists("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"))
        GTEST_SKIP() << "fonts-dejavu-core is needed";
    Box box;
    PdfVtParams params;
    params.width = 260;
    params.height = 40;
    // The first text has no capital М, so the font made for it can't encode that letter, as
    // checked below.
    layout_variable_text(U"Привет", box.provider, params);
    box.map.add_used_chars(box.provider);
    ASSERT_EQ(box.provider.fallbacks().size(), 1u);
    CPdfFallbackFont* entry = box.provider.fallbacks().front();
    ASSERT_NE(entry->font, nullptr);
    pdf_obj* first_dict = entry->font->dict();
    EXPECT_FALSE(entry->pending);
    unsigned code = 0;
    EXPECT_FALSE(entry->font->encode(U'М', code));

    // A fresh map and provider over the same document stand for a later generation; only the
    // document's fallback entry connects the two.
    CPdfVtFontMap map{box.doc, box.resources, &box.helv, "Helv"};
    CPdfFontProvider provider{map};
    layout_variable_text(U"Мир", provider, params);
    ASSERT_EQ(provider.fallbacks().size(), 1u);
    EXPECT_EQ(provider.fallbacks().front(), entry);
    // М isn't in the font yet, so the entry waits until add_used_chars remakes it.
    EXPECT_TRUE(entry->pending);
    map.add_used_chars(provider);
    ASSERT_EQ(map.size(), 2);
    // The dictionary must be the same object, because content written by the first generation
    // already refers to it.
    EXPECT_EQ(map.font(1)->dict(), first_dict);
    EXPECT_TRUE(map.font(1)->encode(U'М', code));
    // П came from the first text, so remaking the font must add to the old characters and not
    // replace them.
    EXPECT_TRUE(map.font(1)->encode(U'П', code));
    EXPECT_FALSE(entry->pending);
}

TEST(PdfVtLayoutTest, ResourcesWithoutAFontDictionaryGetNoNames)
{
    if (!std::filesystem::exists("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"))
        GTEST_SKIP() << "fonts-dejavu-core is needed";
    Box box;
    fz_context* ctx = box.doc.ctx();
    // An empty dictionary with no Font entry to put names into. PdfObjPtr holds the new object
    // until the test ends.
    PdfObjPtr bare(fz_guard(ctx, "test", kPdfErrorUnknown, [&]() noexcept { return pdf_new_dict(ctx, box.doc.doc(), 1); }));
    CPdfVtFontMap map{box.doc, bare.get(), &box.helv, "Helv"};
    CPdfFontProvider provider{map};
    PdfVtParams params;
    params.width = 260;
    params.height = 40;
    layout_variable_text(U"Hello Привет", provider, params);
    map.add_used_chars(provider);
    // The fallback is still made and usable through the map, but the resources are left as they
    // were.
    EXPECT_EQ(map.size(), 2);
    EXPECT_NE(map.font(1), nullptr);
    EXPECT_EQ(pdf_dict_len(ctx, bare.get()), 0);
}

} // namespace

} // namespace pdf_vt_layout_test
