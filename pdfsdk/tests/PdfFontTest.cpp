// Engine fonts: one per font dictionary, their codes and what the page
// collects of them.
#include "PdfContentTestFiles.h"

#include "document/pdf_doc.h"
#include "content/pdf_font.h"
#include "document/pdf_page.h"
#include "content/pds_content.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pdf_font_test {

namespace {

using namespace kv_test;

// Checks the engine's font objects through small one-page documents: when two text objects share a
// font, how codes turn into bytes and Unicode, and which fonts and codes a page collects. The
// tests get a font from a text object's state and cast it to CPdfFont to look inside. F1 and F2
// both name object 5 while F3 names object 6, so sharing shows up as equal pointers, and codes
// shown under either of the first two names add up in one font.
const std::string kTwoFonts = "/Font << /F1 5 0 R /F2 5 0 R /F3 6 0 R >>";
const std::string kHelvetica = "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>";
const std::string kCourier = "<< /Type /Font /Subtype /Type1 /BaseFont /Courier >>";

PdfFont* font_of(PdsPageObject* object)
{
    PdfTextState state{};
    PdsTextGetTextState(reinterpret_cast<PdsText*>(object), &state);
    return state.font;
}

TEST(PdfFontTest, OneFontPerDictionary)
{
    OpenedPdf pdf(content_pdf("BT /F1 10 Tf (a) Tj /F2 12 Tf (b) Tj /F3 12 Tf (c) Tj ET", kTwoFonts,
                              {kHelvetica, kCourier}));
    ASSERT_EQ(PdsContentGetNumObjects(pdf.content()), 3);
    EXPECT_EQ(font_of(pdf.object(0)), font_of(pdf.object(1)));
    EXPECT_NE(font_of(pdf.object(0)), font_of(pdf.object(2)));
    PdsDictionary* dict = PdfFontGetObject(font_of(pdf.object(2)));
    ASSERT_NE(dict, nullptr);
    EXPECT_EQ(PdsObjectGetId(reinterpret_cast<PdsObject*>(dict)), 6);
    EXPECT_FALSE(PdfFontGetEmbedded(font_of(pdf.object(2))));
    char16_t text[4]{};
    // In WinAnsiEncoding 0xE9 is é, which is also U+00E9, so one UTF-16 unit comes back.
    EXPECT_EQ(PdfFontGetUnicodeFromCharcode(font_of(pdf.object(0)), 0xE9, text, 4), 1);
    EXPECT_EQ(text[0], u'\u00e9');

    auto* font = static_cast<CPdfFont*>(font_of(pdf.object(0)));
    EXPECT_EQ(font->font_type(), kFontType1);
    EXPECT_EQ(font->base_font(), "Helvetica");
    EXPECT_TRUE(font->has_outlines());
    EXPECT_FALSE(font->is_vertical());
    std::string bytes;
    // A simple font writes one byte for each code.
    font->append_code(bytes, 'a');
    EXPECT_EQ(bytes, "a");
}

TEST(PdfFontTest, CompositeCodesTakeTheirCodeSpaceLength)
{
    // Identity-V makes the font vertical and its codes two bytes long, each code being the CID
    // itself.
    const std::string font = "<< /Type /Font /Subtype /Type0 /BaseFont /Test /Encoding /Identity-V "
                             "/DescendantFonts [6 0 R] >>";
    // W2 gives CID 65 a vertical advance of -500 and a position vector of (250, 880).
    const std::string cid = "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /Test /CIDSystemInfo << /Registry "
                            "(Adobe) /Ordering (Identity) /Supplement 0 >> /FontDescriptor 7 0 R "
                            "/W2 [65 [-500 250 880]] >>";
    const std::string descriptor = "<< /Type /FontDescriptor /FontName /Test /Flags 32 /FontBBox [0 -200 1000 900] "
                                   "/ItalicAngle 0 /Ascent 900 /Descent -200 /CapHeight 700 /StemV 80 >>";
    // The string is two codes of two bytes, both 0x0041 = 65, the CID that W2 describes.
    OpenedPdf pdf(content_pdf("BT /F1 10 Tf 100 500 Td <00410041> Tj ET", "/Font << /F1 5 0 R >>",
                              {font, cid, descriptor}));
    ASSERT_EQ(PdsContentGetNumObjects(pdf.content()), 1);
    auto* f = static_cast<CPdfFont*>(font_of(pdf.object(0)));
    EXPECT_EQ(f->font_type(), kFontCIDFont);
    EXPECT_TRUE(f->is_vertical());
    std::string bytes;
    f->append_code(bytes, 0x41);
    // The length is given because the text begins with a zero byte, which would otherwise end it
    // at once.
    EXPECT_EQ(bytes, std::string("\0A", 2));
    auto* text = reinterpret_cast<PdsText*>(pdf.object(0));
    ASSERT_EQ(PdsTextGetNumChars(text), 2);
    // Vertical advance: -500 / 1000 x 10 each, magnitude reported.
    EXPECT_FLOAT_EQ(PdsTextGetCharAdvanceWidth(text, 0), -5.0f);
    PdfRect first{};
    PdfRect second{};
    PdsTextGetCharBBox(text, 0, &first);
    PdsTextGetCharBBox(text, 1, &second);
    // Both glyphs are the same, so their boxes differ by the advance alone: 500 / 1000 x 10 = 5.
    EXPECT_NEAR(first.bottom - second.bottom, 5.0f, 1e-3); // the second glyph sits below
}

TEST(PdfFontTest, CollectedFontsKeepTheirUsedCodes)
{
    // Three runs use two dictionaries, since F2 is F1's object again. "3 Tr" makes the last run
    // invisible, so "a" is shown visibly once and "d" never is.
    OpenedPdf pdf(content_pdf("BT /F1 10 Tf (ab) Tj /F3 10 Tf (c) Tj 3 Tr /F2 10 Tf (ad) Tj ET", kTwoFonts,
                              {kHelvetica, kCourier}));
    auto* page = static_cast<CPdfPage*>(pdf.page());
    std::vector<CPdfFont*> fonts;
    page->collect_text_fonts(*page->content(), fonts);
    ASSERT_EQ(fonts.size(), 2u);
    EXPECT_EQ(fonts[0]->base_font(), "Helvetica");
    // The invisible "d" still counts as used, and "a", shown twice, is listed once.
    EXPECT_EQ(fonts[0]->used_codes(), (std::vector<int>{'a', 'b', 'd'}));
    // Invisible text leaves no Unicode entry to repair.
    EXPECT_EQ(fonts[0]->code_to_unicode().count('d'), 0u);
    EXPECT_EQ(fonts[0]->code_to_unicode().count('a'), 1u);

    // Helvetica knows the Unicode of every code it was asked for.
    EXPECT_FALSE(fonts[0]->has_missing_unicode());
    // A code without a glyph name: MuPDF's replacement character is no text.
    EXPECT_TRUE(fonts[0]->unicode(1).empty());
    // Must come after the check that nothing is missing: code 1 has no Unicode, and its entry is
    // what turns the answer to true.
    fonts[0]->add_unicode_entry(1);
    EXPECT_TRUE(fonts[0]->has_missing_unicode());

    std::vector<CPdfFont*> only;
    // The third argument limits the collection to that one font, though the page uses two.
    page->collect_text_fonts(*page->content(), only, fonts[1]);
    ASSERT_EQ(only.size(), 1u);
    EXPECT_EQ(only[0], fonts[1]);
}

} // namespace

} // namespace pdf_font_test
