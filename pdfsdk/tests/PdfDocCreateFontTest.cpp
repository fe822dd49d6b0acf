// Fonts made from system fonts: composite fonts that draw and extract text
// the standard fonts cannot show.
#include "PdfContentTestFiles.h"
#include "PdfEngineTestSupport.h"

#include "content/pdf_font.h"
#include "document/pdf_doc.h"
#include "fonts/ps_sys_font.h"
#include "sdk/ps_fz_context.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace pdf_doc_create_font_test {

namespace {

using namespace kv_test;

// Both tests look up this family by name and rely on its glyphs, so they are skipped where the
// font file is not installed.
bool have_dejavu()
{
    return std::filesystem::exists("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
}

// Returns what the command prints. The exit status is dropped and a command that cannot start
// gives an empty string, so a missing tool shows up as a failed comparison in the caller.
std::string run(const std::string& command)
{
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        // The loop ends at the first read of zero bytes. Appending by count keeps zero bytes in
        // the output and needs no terminator in the buffer.
        for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

TEST(PdfDocCreateFontTest, CyrillicTextInASystemFontDrawsAndExtracts)
{
    if (!have_dejavu())
        GTEST_SKIP() << "fonts-dejavu-core is needed";
    TempDir dir;
    const std::string source = dir.file("blank.pdf");
    write_file(source, content_pdf("", "", {}, "/MediaBox [0 0 300 100]"));
    PdfDoc* doc = PdfSDKOpenDoc(GetPdfSDK(), wide(source).c_str(), nullptr);
    ASSERT_NE(doc, nullptr);
    PsSysFont* sys = PdfSDKFindSysFont(GetPdfSDK(), u"DejaVu Sans", 0, 1251);
    ASSERT_NE(sys, nullptr);
    EXPECT_EQ(PdfDocCreateFont(doc, sys, kFontRussianCharset, 4), nullptr);
    EXPECT_EQ(error_code(), kPdfErrorNotImplemented);
    PdfFont* font = PdfDocCreateFont(doc, sys, kFontRussianCharset, 0);
    ASSERT_NE(font, nullptr);
    // A second request with the same arguments must return the same pointer, so the refused call
    // before it must not have left anything behind that changes the answer.
    EXPECT_EQ(PdfDocCreateFont(doc, sys, kFontRussianCharset, 0), font) << "one font per system font and charset";
    EXPECT_TRUE(PdfFontGetEmbedded(font));
    PdfFontState state{};
    PdfFontGetFontState(font, &state);
    EXPECT_EQ(state.type, kFontCIDFont);

    PdfPage* page = PdfDocAcquirePage(doc, 0);
    const PdfMatrix place{1, 0, 0, 1, 20, 40};
    PdsText* text = PdsContentAddNewText(PdfPageGetContent(page), -1, font, &place);
    ASSERT_NE(text, nullptr);
    PdsTextSetText(text, u"Привет мир");
    // The edited content is set on the page while the page is still held, ahead of the save that
    // has to write it.
    ASSERT_TRUE(PdfPageSetContent(page));
    PdfPageRelease(page);
    const std::string target = dir.file("cyrillic.pdf");
    ASSERT_TRUE(PdfDocSave(doc, wide(target).c_str(), kSaveFull));
    PdfDocClose(doc);
    PsSysFontDestroy(sys);

    EXPECT_TRUE(qpdf_check(target));
    EXPECT_NE(run("pdffonts '" + target + "' 2>/dev/null").find("CID TrueType"), std::string::npos);
    // The count is in UTF-8 bytes: nine Cyrillic letters of two bytes each and one space make 19.
    // Cutting there leaves out the line and page breaks that pdftotext adds.
    EXPECT_EQ(run("pdftotext '" + target + "' - 2>/dev/null").substr(0, 19), "Привет мир");
    if (const auto drawn = mutool_draw(dir, target)) {
        int dark = 0;
        // This counts colour components, not pixels. A black pixel adds three, so 34 black pixels
        // are enough to pass the limit of 100.
        for (const std::uint8_t v : drawn->rgb)
            dark += v < 128;
        EXPECT_GT(dark, 100) << "the glyphs draw";
    }
}

TEST(PdfDocCreateFontTest, UnicodeSubsetMovesIntoTheGivenDictionary)
{
    if (!have_dejavu())
        GTEST_SKIP() << "fonts-dejavu-core is needed";
    OpenedPdf pdf(content_pdf("BT /F1 10 Tf (a) Tj ET", "/Font << /F1 5 0 R >>",
                              {"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"}));
    PsSysFont* sys = PdfSDKFindSysFont(GetPdfSDK(), u"DejaVu Sans", 0, 0);
    ASSERT_NE(sys, nullptr);
    auto& doc = *static_cast<CPdfDoc*>(pdf.doc());
    // The loaded object is a counted reference held by the test, so it is dropped once the font
    // has been made from it.
    pdf_obj* target = pdf_load_object(doc.ctx(), doc.doc(), 5);
    CPdfFont& font = doc.add_font_with_unicode(*static_cast<CPsSysFont*>(sys), target, {U'Ж', U'й'});
    pdf_drop_obj(doc.ctx(), target);
    // The system font goes away before the new font is examined and asked to encode, so the new
    // font has to work without it.
    PsSysFontDestroy(sys);
    // The font keeps object number 5, the one the page's /F1 entry points to, so the existing
    // reference now leads to the new font without a change to the page.
    EXPECT_EQ(PdsObjectGetId(reinterpret_cast<PdsObject*>(PdfFontGetObject(&font))), 5);
    EXPECT_EQ(font.font_type(), kFontCIDFont);
    // A subset name is six letters, a plus sign and the font's name: 7 + 10 = 17 characters, with
    // the plus sign at index 6.
    EXPECT_EQ(font.base_font().size(), 7 + std::string("DejaVuSans").size());
    EXPECT_EQ(font.base_font()[6], '+');
    unsigned code = 0;
    EXPECT_TRUE(font.encode(U'Ж', code));
    EXPECT_TRUE(font.encode(U'й', code));
    EXPECT_FALSE(font.encode(U'Q', code)) << "only the characters asked for";
}

} // namespace

} // namespace pdf_doc_create_font_test
