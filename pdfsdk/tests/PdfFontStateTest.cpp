// What a font says of itself: substitute records, state, face name, the
// stored program, and Unicode set code by code.
#include "PdfContentTestFiles.h"
#include "PdfEngineTestSupport.h"

#include "content/pdf_font.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace pdf_font_state_test {

namespace {

using namespace kv_test;

// Builds small PDFs in memory whose single page shows "a" once per font dictionary, then asks the
// engine about the font behind each text object. fonts_pdf numbers the dictionaries from 5 and
// puts other objects after them, so the references written by hand inside the tests depend on how
// many fonts come first. font_of and system_name are the readers the tests share. The expected
// values come partly from the machine: fc-match names the substitutes, and tests that embed a font
// file skip when it is not installed.
const char* const kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const kNimbusBold = "/usr/share/fonts/opentype/urw-base35/NimbusSans-Bold.otf";

// Works for text objects only, because the cast does not check the kind. The state starts zeroed,
// so a call that fills nothing in yields a null font.
PdfFont* font_of(PdsPageObject* object)
{
    PdfTextState state{};
    PdsTextGetTextState(reinterpret_cast<PdsText*>(object), &state);
    return state.font;
}

std::u16string system_name(PdfFont* font)
{
    // The first call, with no buffer, returns the length and the second fills a buffer of that
    // size. Callers compare the whole string, so a length that counted a terminator would make
    // them fail.
    std::u16string out(static_cast<size_t>(PdfFontGetSystemFontName(font, nullptr, 0)), u'\0');
    PdfFontGetSystemFontName(font, out.data(), static_cast<int>(out.size()));
    return out;
}

// One page showing "a" in each font dictionary given (objects 5 on).
std::string fonts_pdf(const std::vector<std::string>& fonts, const std::vector<std::string>& more = {})
{
    std::string resources = "/Font <<";
    std::string content = "BT ";
    // Font i becomes resource /Fi and object 5 + i, so i = 2 adds " /F2 7 0 R". Each font gets its
    // own Tj, which is why the tests expect page object i to carry font i.
    for (std::size_t i = 0; i < fonts.size(); ++i) {
        resources += " /F" + number_text(static_cast<long long>(i)) + " " + number_text(static_cast<long long>(5 + i)) + " 0 R";
        content += "/F" + number_text(static_cast<long long>(i)) + " 10 Tf (a) Tj ";
    }
    resources += " >>";
    std::vector<std::string> extra = fonts;
    // The additional objects start at 5 + fonts.size(): 7 after two fonts, 8 after three. Adding a
    // font to a test therefore shifts every reference to them.
    extra.insert(extra.end(), more.begin(), more.end());
    return content_pdf(content + "ET", resources, extra);
}

// Not embedded, each is drawn with the installed family fontconfig picks
// for its name and style.
TEST(PdfFontStateTest, StandardFourteenSubstitutes)
{
    // base goes into the dictionary as BaseFont, query is the fontconfig pattern for the same
    // face, and the two flags are the style the engine must report.
    struct Case {
        const char* base;
        const char* query;
        bool bold;
        bool italic;
    };
    // The order counts: the charset check below takes rows 12 and 13 for the symbol fonts, and the
    // loop runs over exactly 14 rows.
    const Case cases[] = {
        {"Courier", "Courier", false, false},
        {"Courier-Bold", "Courier:bold", true, false},
        {"Courier-BoldOblique", "Courier:bold:italic", true, true},
        {"Courier-Oblique", "Courier:italic", false, true},
        {"Helvetica", "Helvetica", false, false},
        {"Helvetica-Bold", "Helvetica:bold", true, false},
        {"Helvetica-BoldOblique", "Helvetica:bold:italic", true, true},
        {"Helvetica-Oblique", "Helvetica:italic", false, true},
        {"Times-Roman", "Times", false, false},
        {"Times-Bold", "Times:bold", true, false},
        {"Times-BoldItalic", "Times:bold:italic", true, true},
        {"Times-Italic", "Times:italic", false, true},
        {"Symbol", "Symbol", false, false},
        {"ZapfDingbats", "ZapfDingbats", false, false},
    };
    std::vector<std::string> fonts;
    for (const Case& c : cases)
        fonts.push_back(std::string("<< /Type /Font /Subtype /Type1 /BaseFont /") + c.base + " >>");
    OpenedPdf pdf(fonts_pdf(fonts));
    // Stops here on a wrong count, before the loop fetches objects by index.
    ASSERT_EQ(PdsContentGetNumObjects(pdf.content()), 14);
    for (int i = 0; i < 14; ++i) {
        PdfFont* font = font_of(pdf.object(i));
        // Asks fontconfig at run time, so the expectation follows whatever fonts are installed.
        // Only the first family name is printed, and the single quotes keep the shell from
        // touching the braces and brackets.
        const std::string family = command_output(std::string("fc-match -f '%{family[0]}' '") + cases[i].query + "'");
        // The family is widened byte by byte, which gives the right text for ASCII names only.
        EXPECT_EQ(system_name(font), std::u16string(family.begin(), family.end())) << cases[i].base;
        EXPECT_EQ(PdfFontGetSystemFontBold(font), cases[i].bold) << cases[i].base;
        EXPECT_EQ(PdfFontGetSystemFontItalic(font), cases[i].italic) << cases[i].base;
        // The symbol fonts are symbolic, the others not.
        EXPECT_EQ(PdfFontGetSystemFontCharset(font), i >= 12 ? kFontSymbolCharset : kFontAnsiCharset) << cases[i].base;
        PdfFontState state{};
        PdfFontGetFontState(font, &state);
        EXPECT_EQ(state.type, kFontType1);
        // The dictionaries have no descriptor and so no font program.
        EXPECT_EQ(state.embedded, 0);
    }
}

TEST(PdfFontStateTest, EmbeddedFontsNamesAndState)
{
    if (!std::filesystem::exists(kDejaVu) || !std::filesystem::exists(kNimbusBold))
        GTEST_SKIP() << "fonts-dejavu-core and fonts-urw-base35 are needed";
    const std::string dejavu = read_file(kDejaVu);
    const std::string nimbus = read_file(kNimbusBold);
    // Three fonts take objects 5 to 7. The rest follow in list order: descriptors 8 and 9, the
    // OpenType program 10, the TrueType program 11 and the Type 3 glyph procedure 12.
    OpenedPdf pdf(fonts_pdf(
        {
            "<< /Type /Font /Subtype /Type1 /BaseFont /ABCDEF+Helvetica-Bold /FontDescriptor 8 0 R >>",
            "<< /Type /Font /Subtype /TrueType /BaseFont /Sample-BOLD /FirstChar 97 /LastChar 97 /Widths [600] "
            "/FontDescriptor 9 0 R >>",
            "<< /Type /Font /Subtype /Type3 /FontBBox [0 0 1000 1000] /FontMatrix [0.001 0 0 0.001 0 0] "
            "/CharProcs << /a 12 0 R >> /Encoding << /Differences [97 /a] >> /FirstChar 97 /LastChar 97 "
            "/Widths [1000] >>",
        },
        {
            "<< /Type /FontDescriptor /FontName /ABCDEF+Helvetica-Bold /Flags 32 /FontBBox [0 0 1000 1000] "
            "/ItalicAngle 0 /Ascent 700 /Descent -200 /CapHeight 700 /StemV 80 /FontFile3 10 0 R >>",
            "<< /Type /FontDescriptor /FontName /Sample-BOLD /Flags 32 /FontBBox [0 0 1000 1000] "
            "/ItalicAngle 0 /Ascent 700 /Descent -200 /CapHeight 700 /StemV 80 /FontFile2 11 0 R >>",
            stream_object("/Subtype /OpenType", nimbus),
            stream_object("/Length1 " + number_text(static_cast<long long>(dejavu.size())), dejavu),
            stream_object("", "1000 0 0 0 1000 1000 d1 0 0 1000 1000 re f"),
        }));
    ASSERT_EQ(PdsContentGetNumObjects(pdf.content()), 3);
    PdfFont* prefixed = font_of(pdf.object(0));
    PdfFont* sample = font_of(pdf.object(1));
    PdfFont* type3 = font_of(pdf.object(2));

    EXPECT_TRUE(PdfFontGetEmbedded(prefixed));
    // The subset prefix is dropped and Helvetica-Bold is reported under its Arial name, although
    // the font is embedded. The three names of this font all differ: this one, the BaseFont with
    // its prefix, and the name inside the program.
    EXPECT_EQ(system_name(prefixed), u"Arial,Bold");
    EXPECT_TRUE(PdfFontGetSystemFontBold(prefixed));
    char16_t name[64]{};
    PdfFontGetFontName(prefixed, name, 64);
    EXPECT_EQ(std::u16string(name), u"ABCDEF+Helvetica-Bold");
    PdfFontGetFaceName(prefixed, name, 64);
    // Twelve characters cover "Nimbus Sans " with its last space; the style that follows is not
    // compared.
    EXPECT_EQ(std::u16string(name).substr(0, 12), u"Nimbus Sans ") << "the face's family and style";

    PdfFontState state{};
    PdfFontGetFontState(sample, &state);
    EXPECT_EQ(state.type, kFontTrueType);
    EXPECT_EQ(state.bold, 1) << "-BOLD in the name, a face that is not bold";
    EXPECT_EQ(state.embedded, 1);
    EXPECT_EQ(state.fixed_width, 0);
    // 2384 x 1000 / 2048 = 1164.06, cut to 1164. The descriptor's 700 and -200 would give 900, so
    // this shows that the height comes from the font program.
    EXPECT_EQ(state.height, 1164); // DejaVu Sans: 2384 of 2048 units
    // Matches the descriptor's Flags 32, the nonsymbolic bit.
    EXPECT_EQ(state.flags, kFontNotSymbolic);

    // The same struct is used again, so the height of 0 below also proves that the call overwrites
    // the 1164 left by the previous font. A Type 3 font counts as embedded because its glyphs are
    // procedures in the document.
    PdfFontGetFontState(type3, &state);
    EXPECT_EQ(state.type, kFontType3);
    EXPECT_EQ(state.embedded, 1);
    EXPECT_EQ(state.height, 0);
    EXPECT_EQ(PdfFontGetSystemFontCharset(type3), kFontUnknownCharset);

    PdfFontGetFontState(sample, nullptr);
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
}

TEST(PdfFontStateTest, SaveToStreamWritesOnlyStoredTrueTypePrograms)
{
    if (!std::filesystem::exists(kDejaVu))
        GTEST_SKIP() << "fonts-dejavu-core is needed";
    const std::string dejavu = read_file(kDejaVu);
    // Objects 5 and 6 are the fonts, 7 the descriptor and 8 the program. Only the first font has a
    // program to save.
    OpenedPdf pdf(fonts_pdf(
        {"<< /Type /Font /Subtype /TrueType /BaseFont /DejaVuSans /FontDescriptor 7 0 R >>",
         "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"},
        {"<< /Type /FontDescriptor /FontName /DejaVuSans /Flags 32 /FontBBox [0 0 1000 1000] /ItalicAngle 0 "
         "/Ascent 700 /Descent -200 /CapHeight 700 /StemV 80 /FontFile2 8 0 R >>",
         stream_object("/Length1 " + number_text(static_cast<long long>(dejavu.size())), dejavu)}));
    PdfFont* embedded = font_of(pdf.object(0));
    PdfFont* standard = font_of(pdf.object(1));
    PsMemoryStream* stream = PdfSDKCreateMemStream(GetPdfSDK());
    auto* out = reinterpret_cast<PsStream*>(stream);
    ASSERT_TRUE(PdfFontSaveToStream(embedded, out, kFontFormatTtf));
    // Must hold before the read below, which asks for exactly this many bytes.
    ASSERT_EQ(PsStreamGetSize(out), static_cast<int>(dejavu.size()));
    std::string back(dejavu.size(), '\0');
    PsStreamRead(out, 0, reinterpret_cast<uint8_t*>(back.data()), static_cast<int>(back.size()));
    EXPECT_EQ(back, dejavu);

    // Goes to the stream that already holds the program, so an unchanged size shows that the
    // refused format appended nothing.
    EXPECT_FALSE(PdfFontSaveToStream(embedded, out, kFontFormatWoff));
    EXPECT_EQ(error_code(), kPdfErrorNotImplemented);
    EXPECT_EQ(PsStreamGetSize(out), static_cast<int>(dejavu.size())) << "nothing written under the other name";
    // Helvetica has no stored program here, and the substitute face it is drawn with is not
    // written in its place.
    EXPECT_FALSE(PdfFontSaveToStream(standard, out, kFontFormatTtf));
    EXPECT_EQ(error_code(), kPdfErrorInvalidFont);
    EXPECT_FALSE(PdfFontSaveToStream(embedded, nullptr, kFontFormatTtf));
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
    PsStreamDestroy(out);
}

// Reads the stream from the font's dictionary at the time of the call, so after a change it shows
// the rewritten map. A font without ToUnicode gives an empty string.
std::string to_unicode_text(PdfDoc* doc, PdfFont* font)
{
    (void)doc;
    PdsStream* stream = PdsDictionaryGetStream(PdfFontGetObject(font), u"ToUnicode");
    if (!stream)
        return {};
    std::string data(static_cast<size_t>(PdsStreamGetSize(stream)), '\0');
    PdsStreamRead(stream, 0, reinterpret_cast<uint8_t*>(data.data()), static_cast<int>(data.size()));
    return data;
}

TEST(PdfFontStateTest, SetUnicodeForCharcodeRewritesTheMap)
{
    // Code 61 maps to "b" rather than to its own letter "a", so finding the entry later proves it
    // was kept from this map and not derived from the font's encoding.
    const std::string cmap = "/CIDInit /ProcSet findresource begin 12 dict begin begincmap 1 begincodespacerange "
                             "<00> <FF> endcodespacerange 1 beginbfchar <61> <0062> endbfchar endcmap "
                             "CMapName currentdict /CMap defineresource pop end end";
    OpenedPdf pdf(fonts_pdf({"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /ToUnicode 7 0 R >>",
                             "<< /Type /Font /Subtype /Type1 /BaseFont /Courier >>"},
                            {stream_object("", cmap)}));
    PdfFont* mapped = font_of(pdf.object(0));
    // 0x1F lies inside the code space but has no entry yet. Its three letters become one target of
    // three UTF-16 units: f is 0066 and i is 0069, hence <006600660069>.
    ASSERT_TRUE(PdfFontSetUnicodeForCharcode(mapped, 0x1F, u"ffi"));
    const std::string written = to_unicode_text(pdf.doc(), mapped);
    EXPECT_NE(written.find("<1F> <006600660069>\r\n"), std::string::npos) << written;
    EXPECT_NE(written.find("<61> <0062>\r\n"), std::string::npos) << written;
    EXPECT_NE(written.find("<00> <FF>"), std::string::npos);
    char16_t text[8]{};
    // The count is 3, without a terminator. The zeroed buffer of 8 leaves room for one, which the
    // string conversion below relies on.
    EXPECT_EQ(PdfFontGetUnicodeFromCharcode(mapped, 0x1F, text, 8), 3);
    EXPECT_EQ(std::u16string(text), u"ffi");

    EXPECT_FALSE(PdfFontSetUnicodeForCharcode(mapped, 0x20, nullptr));
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
    // Courier has no ToUnicode stream. The call fails rather than creating one.
    EXPECT_FALSE(PdfFontSetUnicodeForCharcode(font_of(pdf.object(1)), 0x41, u"A"));
    EXPECT_EQ(error_code(), kPdfErrorInvalidFont);
}

} // namespace

} // namespace pdf_font_state_test
