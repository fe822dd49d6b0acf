/*
 * Checks fonts as seen through text on a page, the plain struct that carries a font's state, the
 * code page values and system fonts. The fixture builds a one-page PDF in memory with a TrueType
 * and a Type 3 font, and most tests reach a font through the text object that uses it. Tests that
 * need another base font name open a second document. Some tests depend on fonts installed on the
 * machine, and those that search for one directly skip when it is not found.
 */
#include "BindingFixture.h"

#include "Kestrova.PDF.SDK.UWP/InvalidObjectException.h"
#include "Kestrova.PDF.SDK.UWP/PdfDoc.h"
#include "Kestrova.PDF.SDK.UWP/PdsText.h"
#include "Kestrova.PDF.SDK.UWP/PsStream.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <utility>

namespace Kestrova::Sdk::Testing {
namespace pdf_font_test {

namespace {

// A page whose two text objects use a TrueType font with a ToUnicode map
// (F1) and a Type 3 font (F2).
class PdfFontTest : public BindingTest
{
protected:
    // Builds the map stream for F1. Its code space covers 00 to FF, but only code 41 hex (65) is
    // mapped, so every other code is valid and yet has no Unicode text.
    static std::string ToUnicode()
    {
        return StreamObject("/CIDInit /ProcSet findresource begin 12 dict begin begincmap /CMapName /T def "
                            "1 begincodespacerange <00> <FF> endcodespacerange 1 beginbfchar <41> <0041> "
                            "endbfchar endcmap CMapName currentdict /CMap defineresource pop end end");
    }

    // The page is object 3, so the streams follow as 4 for the content, 5 for the Unicode map and
    // 6 for the Type 3 glyph. The resources refer to them by number, so their order matters.
    PdfDoc doc = OpenPages(
        {"/MediaBox [0 0 200 200] /Contents 4 0 R /Resources << /Font << /F1 << /Type /Font /Subtype /TrueType "
         "/BaseFont /Arial /FirstChar 65 /LastChar 66 /Widths [600 600] /ToUnicode 5 0 R >> /F2 << /Type /Font "
         "/Subtype /Type3 /FontBBox [0 0 10 10] /FontMatrix [0.1 0 0 0.1 0 0] /CharProcs << /a 6 0 R >> "
         "/Encoding << /Type /Encoding /Differences [65 /a] >> /FirstChar 65 /LastChar 65 /Widths [10] >> >> >>"},
        {StreamObject("BT /F1 12 Tf 10 10 Td (AB) Tj ET BT /F2 12 Tf 10 50 Td (A) Tj ET"), ToUnicode(),
         StreamObject("10 0 d0 0 0 10 10 re f")});
    // Members are initialized in the order of declaration and destroyed in reverse. The page needs
    // doc and the content needs the page, so these three must stay in this order.
    PdfPage page = std::move(*doc.AcquirePage(0));
    PdsContent content = *page.GetContent();

    // Returns the font of the text object at this index in the page content: 0 uses F1 and 1 uses
    // F2. It throws because a gtest ASSERT needs a function that returns void; the exception fails
    // the running test. The font itself can still be null, so callers check it.
    std::shared_ptr<PdfFont> FontOf(int index) const
    {
        auto text = std::dynamic_pointer_cast<PdsText>(content.GetObject(index));
        if (!text)
            throw std::runtime_error("no text object: " + LastError());
        return text->GetTextState().font;
    }
};

TEST_F(PdfFontTest, ADefaultStateIsAllZeroBytes)
{
    const PdfFontStateInt raw = PdfFontState().GetIntStruct();
    // All bytes are compared, including any padding, so the struct has to be cleared as a whole
    // and not just field by field.
    const unsigned char zeros[sizeof raw] = {};
    EXPECT_EQ(std::memcmp(&raw, zeros, sizeof raw), 0);
}

TEST_F(PdfFontTest, TheElevenValueConstructorKeepsEachValueInTheTwinsOrder)
{
    // The values are chosen to expose swapped arguments where they can: the four sides of the
    // rectangle differ, and fixed width is the only flag set to 0.
    const PdfFontState state(kFontCIDFont, PdfSDKConstants::kFontSerif | PdfSDKConstants::kFontItalic,
                             PdfRect(-10, 900, 1000, -200), 800, -200, 1, 1, 0, 1, 1, 1150);
    const PdfFontStateInt raw = state.GetIntStruct();
    EXPECT_EQ(raw.type, kFontCIDFont);
    // Serif is 2 and italic is 64 in the PDF font flags, so together they give 66.
    EXPECT_EQ(raw.flags, 66);
    EXPECT_EQ(raw.bbox.left, -10);
    EXPECT_EQ(raw.bbox.top, 900);
    EXPECT_EQ(raw.bbox.right, 1000);
    EXPECT_EQ(raw.bbox.bottom, -200);
    const int32_t integers[] = {raw.ascent, raw.descent, raw.italic, raw.bold, raw.fixed_width, raw.vertical,
                                raw.embedded, raw.height};
    // Same order as the constructor arguments after the rectangle: ascent, descent, italic, bold,
    // fixed width, vertical, embedded, height.
    const int32_t expected[] = {800, -200, 1, 1, 0, 1, 1, 1150};
    EXPECT_TRUE(std::equal(std::begin(integers), std::end(integers), std::begin(expected)));

    PdfFontState back;
    // Taking the struct in and giving it out again must not change a single byte.
    back.SetIntStruct(raw);
    const PdfFontStateInt again = back.GetIntStruct();
    EXPECT_EQ(std::memcmp(&raw, &again, sizeof raw), 0);
}

TEST_F(PdfFontTest, EachCodePageIsItsWindowsCodePageNumber)
{
    // These numbers are passed on as they are, so an enumerator that shifts by one would select
    // another code page without any compile error.
    const std::pair<PdfFontCodepage, int32_t> pages[] = {
        {kFontDefANSICodepage, 0},
        {kFontSymbolCodepage, 42},
        {kFontMSDOSUSCodepage, 437},
        {kFontArabicASMO708Codepage, 708},
        {kFontMSDOSGreek1Codepage, 737},
        {kFontMSDOSBalticCodepage, 775},
        {kFontMSDOSWesternEuropeanCodepage, 850},
        {kFontMSDOSEasternEuropeanCodepage, 852},
        {kFontMSDOSCyrillicCodepage, 855},
        {kFontMSDOSTurkishCodepage, 857},
        {kFontMSDOSPortugueseCodepage, 860},
        {kFontMSDOSIcelandicCodepage, 861},
        {kFontMSDOSHebrewCodepage, 862},
        {kFontMSDOSFrenchCanadianCodepage, 863},
        {kFontMSDOSArabicCodepage, 864},
        {kFontMSDOSNorwegianCodepage, 865},
        {kFontMSDOSRussianCodepage, 866},
        {kFontMSDOSGreek2Codepage, 869},
        {kFontMSDOSThaiCodepage, 874},
        {kFontShiftJISCodepage, 932},
        {kFontChineseSimplifiedCodepage, 936},
        {kFontHangulCodepage, 949},
        {kFontChineseTraditionalCodepage, 950},
        {kFontUTF16LECodepage, 1200},
        {kFontUTF16BECodepage, 1201},
        {kFontMSWinEasternEuropeanCodepage, 1250},
        {kFontMSWinCyrillicCodepage, 1251},
        {kFontMSWinWesternEuropeanCodepage, 1252},
        {kFontMSWinGreekCodepage, 1253},
        {kFontMSWinTurkishCodepage, 1254},
        {kFontMSWinHebrewCodepage, 1255},
        {kFontMSWinArabicCodepage, 1256},
        {kFontMSWinBalticCodepage, 1257},
        {kFontMSWinVietnameseCodepage, 1258},
        {kFontJohabCodepage, 1361},
        {kFontMACRomanCodepage, 10000},
        {kFontMACShiftJISCodepage, 10001},
        {kFontMACChineseTraditionalCodepage, 10002},
        {kFontMACKoreanCodepage, 10003},
        {kFontMACArabicCodepage, 10004},
        {kFontMACHebrewCodepage, 10005},
        {kFontMACGreekCodepage, 10006},
        {kFontMACCyrillicCodepage, 10007},
        {kFontMACChineseSimplifiedCodepage, 10008},
        {kFontMACThaiCodepage, 10021},
        {kFontMACEasternEuropeanCodepage, 10029},
        {kFontMACTurkishCodepage, 10081},
        {kFontUTF8Codepage, 65001},
    };
    // Guards the table itself, so that a row cannot be dropped or added without this number being
    // changed too.
    EXPECT_EQ(std::size(pages), 48U);
    for (const auto& [page, number] : pages)
        EXPECT_EQ(page, number);
}

// The root takes a named code page as it stands.
TEST_F(PdfFontTest, ASystemFontIsFoundForANamedCodePage)
{
    auto found = sdk.FindSysFont(QStringLiteral("DejaVu Sans"), 0, kFontMSWinWesternEuropeanCodepage);
    if (!found)
        GTEST_SKIP() << "no system font: " << LastError();
    EXPECT_NE(found->_obj(), nullptr);
}

TEST_F(PdfFontTest, NewTextWithoutAFontReportsHelvetica)
{
    // No font is passed, yet the new text still reports one through its state.
    auto text = content.AddNewText(-1, nullptr, PdfMatrix());
    ASSERT_TRUE(text) << LastError();
    auto state = text->GetTextState();
    ASSERT_TRUE(state.font) << LastError();
    EXPECT_EQ(state.font->GetFontName(), QStringLiteral("Helvetica"));
}

TEST_F(PdfFontTest, StateReportsTheKindOfEachFont)
{
    auto trueType = FontOf(0);
    ASSERT_TRUE(trueType);
    const PdfFontState first = trueType->GetFontState();
    EXPECT_EQ(first.type, kFontTrueType);
    // F1 has no font program in the document, so it counts as not embedded.
    EXPECT_EQ(first.embedded, 0);
    EXPECT_EQ(trueType->GetFontName(), QStringLiteral("Arial"));
    EXPECT_FALSE(trueType->GetEmbedded());

    auto type3 = FontOf(1);
    ASSERT_TRUE(type3);
    const PdfFontState second = type3->GetFontState();
    EXPECT_EQ(second.type, kFontType3);
    // A Type 3 font counts as embedded, because its glyphs are content streams in the document
    // itself.
    EXPECT_EQ(second.embedded, 1);
}

TEST_F(PdfFontTest, TheUnicodeMapIsReadAndRewritten)
{
    auto font = FontOf(0);
    ASSERT_TRUE(font);
    const QString before = font->GetUnicodeFromCharcode(65);
    EXPECT_EQ(before, QStringLiteral("A"));
    // Code 1 lies in the map's code space but has no entry, so it reads as empty.
    EXPECT_TRUE(font->GetUnicodeFromCharcode(1).isEmpty());
    // One code may stand for several characters: 65 now gives the five letters of "Alpha".
    ASSERT_TRUE(font->SetUnicodeForCharcode(65, QStringLiteral("Alpha"))) << LastError();
    EXPECT_EQ(font->GetUnicodeFromCharcode(65), QStringLiteral("Alpha"));
    // Null is refused, so it cannot serve to remove a mapping.
    EXPECT_FALSE(font->SetUnicodeForCharcode(65, QString()));
}

TEST_F(PdfFontTest, ASubsetFontKeepsItsPrefixInItsName)
{
    // Needs a document of its own, since the fixture's fonts have no subset prefix. The six
    // letters and the plus sign are part of the name and must not be cut off.
    PdfDoc subset = OpenPages(
        {"/MediaBox [0 0 100 100] /Contents 4 0 R /Resources << /Font << /F1 << /Type /Font /Subtype /TrueType "
         "/BaseFont /ABCDEF+Arial /FirstChar 65 /LastChar 65 /Widths [600] >> >> >>"},
        {StreamObject("BT /F1 12 Tf 10 10 Td (A) Tj ET")});
    auto subsetPage = subset.AcquirePage(0);
    ASSERT_TRUE(subsetPage.has_value());
    auto text = std::dynamic_pointer_cast<PdsText>(subsetPage->GetContent()->GetObject(0));
    ASSERT_TRUE(text) << LastError();
    auto font = text->GetTextState().font;
    ASSERT_TRUE(font) << LastError();
    EXPECT_EQ(font->GetFontName(), QStringLiteral("ABCDEF+Arial"));
}

TEST_F(PdfFontTest, AFontNotEmbeddedIsNotSaved)
{
    auto font = FontOf(0);
    ASSERT_TRUE(font);
    auto stream = sdk.CreateMemStream();
    ASSERT_TRUE(stream) << LastError();
    // There is no embedded program to write, and no system font is saved in its place.
    EXPECT_FALSE(font->SaveToStream(&*stream, kFontFormatTtf));
}

TEST_F(PdfFontTest, DisposingAFontWrapperLeavesTheFont)
{
    auto font = FontOf(0);
    ASSERT_TRUE(font);
    // A copy of the wrapper for the same font. Disposing the first clears only that wrapper, and
    // the copy goes on working.
    PdfFont other = *font;
    font->Dispose();
    EXPECT_THROW(font->GetFontName(), InvalidObjectException);
    EXPECT_EQ(other.GetFontName(), QStringLiteral("Arial"));
}

TEST_F(PdfFontTest, ASystemFontIsDestroyedOnce)
{
    auto found = sdk.FindSysFont(QStringLiteral("DejaVu Sans"), 0, 0);
    if (!found)
        GTEST_SKIP() << "no system font: " << LastError();
    // Here Dispose destroys the font and clears the handle. A repeated Dispose does nothing, while
    // an explicit Destroy without a handle throws.
    found->Dispose();
    EXPECT_EQ(found->_obj(), nullptr);
    found->Dispose();  // nothing left to destroy
    EXPECT_THROW(found->Destroy(), InvalidObjectException);
}

TEST_F(PdfFontTest, AFontNotEmbeddedNamesTheSystemFontStandingInForIt)
{
    // The base font name carries family and style together. The binding must report them apart:
    // the family "DejaVu Sans", bold and italic. There is no skip here, so the test expects that
    // family to be installed.
    PdfDoc bold = OpenPages(
        {"/MediaBox [0 0 100 100] /Contents 4 0 R /Resources << /Font << /F1 << /Type /Font /Subtype /TrueType "
         "/BaseFont /DejaVuSans-BoldOblique /FirstChar 65 /LastChar 65 /Widths [600] >> >> >>"},
        {StreamObject("BT /F1 12 Tf 10 10 Td (A) Tj ET")});
    auto boldPage = bold.AcquirePage(0);
    ASSERT_TRUE(boldPage.has_value());
    auto text = std::dynamic_pointer_cast<PdsText>(boldPage->GetContent()->GetObject(0));
    ASSERT_TRUE(text) << LastError();
    auto font = text->GetTextState().font;
    ASSERT_TRUE(font) << LastError();
    EXPECT_FALSE(font->GetFaceName().isEmpty());
    EXPECT_EQ(font->GetSystemFontName(), QStringLiteral("DejaVu Sans"));
    EXPECT_TRUE(font->GetSystemFontBold());
    EXPECT_TRUE(font->GetSystemFontItalic());
    EXPECT_EQ(font->GetSystemFontCharset(), kFontAnsiCharset);

    auto arial = FontOf(0);
    ASSERT_TRUE(arial);
    EXPECT_FALSE(arial->GetFaceName().isEmpty());
    // Which font stands in for Arial depends on the machine, so only the presence of a name is
    // checked, along with the plain style.
    EXPECT_FALSE(arial->GetSystemFontName().isEmpty());
    EXPECT_FALSE(arial->GetSystemFontBold());
    EXPECT_FALSE(arial->GetSystemFontItalic());

    // A Type 3 font draws its own glyphs: no program, no system font.
    auto type3 = FontOf(1);
    ASSERT_TRUE(type3);
    EXPECT_TRUE(type3->GetFaceName().isEmpty());
    EXPECT_TRUE(type3->GetSystemFontName().isEmpty());
    EXPECT_FALSE(type3->GetSystemFontBold());
    // With no system font behind it, the charset is reported as unknown and not as a default such
    // as ANSI.
    EXPECT_EQ(type3->GetSystemFontCharset(), kFontUnknownCharset);
}

} // namespace

} // namespace pdf_font_test
} // namespace Kestrova::Sdk::Testing
