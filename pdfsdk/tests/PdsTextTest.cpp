// Text objects of simple, composite (CID) and Type 3 fonts.
#include "PdfContentTestFiles.h"
#include "PdfEngineTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace pds_text_test {

namespace {

using namespace kv_test;

// Names object 5 as /F1, whatever font that is. The objects passed to content_pdf are numbered
// from 5 in list order, so a font must come first and the objects it refers to follow as 6, 7 and
// 8.
const std::string kHelvetica = "/Font << /F1 5 0 R >>";
const std::string kHelveticaDict = "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>";

TEST(PdsTextTest, SimpleFontRunsFoldScalingAndRise)
{
    OpenedPdf pdf(content_pdf("BT /F1 10 Tf 1 0 0 1 100 700 Tm 50 Tz 2 Ts (AB) Tj [(C) -500 (D)] TJ ET", kHelvetica,
                              {kHelveticaDict}));
    // The Tj and the TJ make one object each; the TJ's two strings stay together, and its
    // adjustment shows in the character positions.
    ASSERT_EQ(PdsContentGetNumObjects(pdf.content()), 2);
    auto* first = reinterpret_cast<PdsText*>(pdf.object(0));
    auto* second = reinterpret_cast<PdsText*>(pdf.object(1));
    EXPECT_EQ(PdsPageObjectGetObjectType(pdf.object(0)), kPdsPageText);
    EXPECT_EQ(text_of(first), u"AB");
    EXPECT_EQ(text_of(second), u"CD");
    EXPECT_EQ(PdsTextGetNumChars(second), 2);
    EXPECT_EQ(PdsTextGetCharCode(second, 1), 'D');
    // The index one past the end gives -1 and sets the error instead of returning a code.
    EXPECT_EQ(PdsTextGetCharCode(second, 2), -1);
    EXPECT_EQ(error_code(), kPdfErrorIndexOutOfBounds);

    PdfMatrix m{};
    ASSERT_TRUE(PdsTextGetTextMatrix(first, &m));
    // The 50% scaling goes into a and the rise into f, 700 + 2 = 702. The font size is not folded
    // in: it is still read as 10 from the text state below.
    EXPECT_FLOAT_EQ(m.a, 0.5f);
    EXPECT_FLOAT_EQ(m.d, 1.0f);
    EXPECT_FLOAT_EQ(m.e, 100.0f);
    EXPECT_FLOAT_EQ(m.f, 702.0f);
    // The second run starts after "AB": 2 x 667 / 1000 x 10 x 0.5.
    PdsTextGetTextMatrix(second, &m);
    EXPECT_NEAR(m.e, 100.0f + 6.67f, 1e-3);

    PdfRect box{};
    ASSERT_TRUE(PdsTextGetCharBBox(first, 0, &box));
    EXPECT_GE(box.left, 99.9f);
    // The outline of "A" lies within its horizontal advance, 667 / 1000 x 10 x 0.5 = 3.335.
    EXPECT_LE(box.right, 100.0f + 3.34f);
    EXPECT_NEAR(box.bottom, 702.0f, 0.2f);
    EXPECT_GT(box.top, 708.0f);
    // "D" sits after "C" and the adjustment of 500: (722 + 500) / 100 x 0.5.
    PdfRect d{};
    PdsTextGetCharBBox(second, 1, &d);
    PdfRect c{};
    PdsTextGetCharBBox(second, 0, &c);
    EXPECT_NEAR(d.left - c.left, 6.11f, 0.5f); // origins 6.11 apart, side bearings differ
    // The expected 5.0025 lies between the unscaled advance of 6.67 and the horizontal one of
    // 3.335. Under Tz this value is therefore not the distance to the next character's origin.
    EXPECT_NEAR(PdsTextGetCharAdvanceWidth(first, 0), 6.67f * 0.75f, 1e-3);

    PdfTextState state{};
    ASSERT_TRUE(PdsTextGetTextState(first, &state));
    EXPECT_NE(state.font, nullptr);
    EXPECT_FLOAT_EQ(state.font_size, 10.0f);
    // The default render mode fills without stroking.
    EXPECT_EQ(state.color_state.fill_type, kFillTypeSolid);
    EXPECT_EQ(state.color_state.stroke_type, kFillTypeNone);
    EXPECT_EQ(state.flags, 0);
    char16_t name[32]{};
    EXPECT_EQ(PdfFontGetFontName(state.font, name, 32), 9);
    EXPECT_EQ(std::u16string(name, 9), u"Helvetica");

    PdfRect object_box{};
    PdsPageObjectGetBBox(pdf.object(0), &object_box);
    EXPECT_NEAR(object_box.left, box.left, 0.01f);
}

TEST(PdsTextTest, CompositeFontCodesComeFromTheCMap)
{
    // Identity-H reads two bytes per code, so <004100420043> is the three codes 0x41, 0x42 and
    // 0x43. The font refers to the objects after it: 6 is the descendant font, 7 the ToUnicode map
    // and 8 the descriptor.
    const std::string font = "<< /Type /Font /Subtype /Type0 /BaseFont /Test /Encoding /Identity-H "
                             "/DescendantFonts [6 0 R] /ToUnicode 7 0 R >>";
    // The /W array starts at CID 65, giving 500 to 0x41 and 600 to 0x42. Code 0x43 is not listed
    // and takes the default of 1000. At size 20 the advances are 10, 12 and 20.
    const std::string cid = "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /Test /CIDSystemInfo << /Registry "
                            "(Adobe) /Ordering (Identity) /Supplement 0 >> /FontDescriptor 8 0 R /W [65 [500 600]] "
                            "/DW 1000 >>";
    // The map turns 0x41 into "X" and not "A", so a reader that took codes for characters would
    // fail. It leaves 0x43 out on purpose to give a character without text.
    const std::string cmap = stream_object(
        "", "/CIDInit /ProcSet findresource begin 12 dict begin begincmap /CMapName /T def 1 begincodespacerange "
            "<0000> <FFFF> endcodespacerange 2 beginbfchar <0041> <0058> <0042> <00E9> endbfchar endcmap CMapName "
            "currentdict /CMap defineresource pop end end");
    const std::string descriptor = "<< /Type /FontDescriptor /FontName /Test /Flags 32 /FontBBox [0 -200 1000 900] "
                                   "/ItalicAngle 0 /Ascent 900 /Descent -200 /CapHeight 700 /StemV 80 >>";
    OpenedPdf pdf(content_pdf("BT /F1 20 Tf 10 20 Td <004100420043> Tj ET", kHelvetica, {font, cid, cmap, descriptor}));
    ASSERT_EQ(PdsContentGetNumObjects(pdf.content()), 1);
    auto* text = reinterpret_cast<PdsText*>(pdf.object(0));
    ASSERT_EQ(PdsTextGetNumChars(text), 3);
    EXPECT_EQ(PdsTextGetCharCode(text, 0), 0x41);
    EXPECT_EQ(PdsTextGetCharCode(text, 1), 0x42);
    // Two letters for three characters: the unmapped one adds nothing, so positions in the text
    // need not match character indexes.
    EXPECT_EQ(text_of(text), u"X\u00e9");
    char16_t unit = 0;
    EXPECT_EQ(PdsTextGetCharText(text, 2, &unit, 1), 0); // unmapped: empty
    EXPECT_FLOAT_EQ(PdsTextGetCharAdvanceWidth(text, 0), 10.0f);
    EXPECT_FLOAT_EQ(PdsTextGetCharAdvanceWidth(text, 1), 12.0f);
    EXPECT_FLOAT_EQ(PdsTextGetCharAdvanceWidth(text, 2), 20.0f); // /DW
    PdfQuad a{};
    PdfQuad b{};
    ASSERT_TRUE(PdsTextGetCharQuad(text, 0, &a));
    ASSERT_TRUE(PdsTextGetCharQuad(text, 1, &b));
    EXPECT_NEAR(b.bl.x - a.bl.x, 10.0f, 1.0f); // origins 10 apart, side bearings differ
    PdfTextState state{};
    PdsTextGetTextState(text, &state);
    // One character without text does not flag the run.
    EXPECT_EQ(state.flags, 0);
}

TEST(PdsTextTest, TypeThreeGlyphsUseTheFontBox)
{
    // The font matrix scales glyph units by 0.001, so at size 10 the font box of 800 by 900
    // becomes 8 by 9.
    const std::string font = "<< /Type /Font /Subtype /Type3 /FontBBox [0 0 800 900] /FontMatrix [0.001 0 0 0.001 0 0] "
                             "/CharProcs << /a 6 0 R >> /Encoding << /Type /Encoding /Differences [97 /a] >> "
                             "/FirstChar 97 /LastChar 97 /Widths [800] /Resources << >> >>";
    const std::string proc = stream_object("", "800 0 0 0 800 900 d1 0 0 800 900 re f");
    OpenedPdf pdf(content_pdf("BT /F1 10 Tf 50 60 Td (aa) Tj ET", kHelvetica, {font, proc}));
    ASSERT_EQ(PdsContentGetNumObjects(pdf.content()), 1);
    auto* text = reinterpret_cast<PdsText*>(pdf.object(0));
    ASSERT_EQ(PdsTextGetNumChars(text), 2);
    EXPECT_FLOAT_EQ(PdsTextGetCharAdvanceWidth(text, 0), 8.0f);
    PdfRect box{};
    ASSERT_TRUE(PdsTextGetCharBBox(text, 1, &box));
    // The second "a" starts one advance after x 50, at 58, and its box reaches 58 + 8 = 66 and 60
    // + 9 = 69.
    EXPECT_NEAR(box.left, 58.0f, 1e-3);
    EXPECT_NEAR(box.right, 66.0f, 1e-3);
    EXPECT_NEAR(box.bottom, 60.0f, 1e-3);
    EXPECT_NEAR(box.top, 69.0f, 1e-3);
    PdfTextState state{};
    PdsTextGetTextState(text, &state);
    EXPECT_EQ(state.flags, kTextFlagNoUnicode);
    // Without glyph outlines a stroke-only mode reports the fill.
    EXPECT_EQ(state.color_state.fill_type, kFillTypeSolid);
}

TEST(PdsTextTest, AdjustmentsAloneMakeNoCharacters)
{
    // The first TJ holds numbers and no string. It still makes an object, with no characters, and
    // moves the pen right by (100 + 200) / 1000 x 10 = 3, where the second run starts. The 50
    // after "a" comes too late to affect that start.
    OpenedPdf pdf(content_pdf("BT /F1 10 Tf [-100 -200] TJ [(a) 50] TJ ET", kHelvetica, {kHelveticaDict}));
    ASSERT_EQ(PdsContentGetNumObjects(pdf.content()), 2);
    EXPECT_EQ(PdsTextGetNumChars(reinterpret_cast<PdsText*>(pdf.object(0))), 0);
    EXPECT_EQ(PdsTextGetCharCode(reinterpret_cast<PdsText*>(pdf.object(0)), 0), -1);
    EXPECT_EQ(error_code(), kPdfErrorIndexOutOfBounds);
    auto* second = reinterpret_cast<PdsText*>(pdf.object(1));
    ASSERT_EQ(PdsTextGetNumChars(second), 1);
    EXPECT_EQ(PdsTextGetCharCode(second, 0), 'a');
    // The run started 30 units (of 1/1000 em at size 10) to the right.
    PdfMatrix m{};
    PdsTextGetTextMatrix(second, &m);
    EXPECT_FLOAT_EQ(m.e, 3.0f);
}

TEST(PdsTextTest, TextWithoutAFontHasNoBoxes)
{
    OpenedPdf pdf(content_pdf("BT 0 0 Td (xy) Tj ET"));
    ASSERT_EQ(PdsContentGetNumObjects(pdf.content()), 1);
    auto* text = reinterpret_cast<PdsText*>(pdf.object(0));
    // Filled with ones so that the zeros below prove the failing call cleared the box and did not
    // leave it alone.
    PdfRect box{1, 1, 1, 1};
    EXPECT_FALSE(PdsTextGetCharBBox(text, 0, &box));
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.top, 0);
    PdfTextState state{};
    ASSERT_TRUE(PdsTextGetTextState(text, &state));
    EXPECT_NE(state.font, nullptr); // the document's Helvetica stands in
    // Flags belong to one character: setting them on index 1 leaves index 0 at 0.
    EXPECT_TRUE(PdsTextSetCharStateFlags(text, 1, 5));
    EXPECT_EQ(PdsTextGetCharStateFlags(text, 1), 5);
    EXPECT_EQ(PdsTextGetCharStateFlags(text, 0), 0);
}

TEST(PdsTextTest, SpacingBelowAThousandthReadsAsZero)
{
    // Render mode 2 fills and strokes, so both colour types are solid. The character spacing of 2
    // is kept, while the word spacing of 0.0005 reads as 0.
    OpenedPdf pdf(content_pdf("BT /F1 12 Tf 2 Tc 0.0005 Tw 2 Tr (a) Tj ET", kHelvetica, {kHelveticaDict}));
    auto* text = reinterpret_cast<PdsText*>(pdf.object(0));
    PdfTextState state{};
    ASSERT_TRUE(PdsTextGetTextState(text, &state));
    EXPECT_FLOAT_EQ(state.char_spacing, 2.0f);
    EXPECT_FLOAT_EQ(state.word_spacing, 0.0f);
    EXPECT_EQ(state.color_state.fill_type, kFillTypeSolid);
    EXPECT_EQ(state.color_state.stroke_type, kFillTypeSolid);
}

} // namespace

} // namespace pds_text_test
