// Text edits: new text through the font's Unicode map, a new text state,
// splitting at a character.
#include "PdfContentTestFiles.h"
#include "PdfEngineTestSupport.h"
#include "PdfMuPdfRender.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pds_text_edit_test {

namespace {

using namespace kv_test;

std::vector<int> codes_of(PdsText* text)
{
    std::vector<int> codes;
    for (int i = 0; i < PdsTextGetNumChars(text); ++i)
        codes.push_back(PdsTextGetCharCode(text, i));
    return codes;
}

// The cast checks no type, so index must name a text object.
PdsText* text_at(const OpenedPdf& pdf, int index)
{
    return reinterpret_cast<PdsText*>(pdf.object(index));
}

// The address of an Events travels as the callback's data, so it must be alive whenever an event
// is raised. Two registrations that share one Events also show the order of their events.
struct Events {
    std::vector<int> seen;
    static void record(PdsPageObject*, PdfEventType type, void* data) { static_cast<Events*>(data)->seen.push_back(type); }
};

// F1 points at object 5, so the first entry of the object list given to content_pdf has to become
// object 5 in the file.
const std::string kHelvetica = "/Font << /F1 5 0 R >>";
const std::string kHelveticaDict = "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>";

// A composite font: codes 0x41 and 0x42 show "X" and "é".
std::vector<std::string> composite_font()
{
    // The order of the list fixes the numbers used between the entries: 5 is the Type0 font, 6 its
    // descendant, 7 the ToUnicode map and 8 the descriptor. Identity-H reads two bytes per code,
    // so <0041> is one character.
    return {
        "<< /Type /Font /Subtype /Type0 /BaseFont /Test /Encoding /Identity-H /DescendantFonts [6 0 R] "
        "/ToUnicode 7 0 R >>",
        "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /Test /CIDSystemInfo << /Registry (Adobe) /Ordering "
        "(Identity) /Supplement 0 >> /FontDescriptor 8 0 R /W [65 [500 600]] /DW 1000 >>",
        stream_object("", "/CIDInit /ProcSet findresource begin 12 dict begin begincmap /CMapName /T def 1 "
                          "begincodespacerange <0000> <FFFF> endcodespacerange 2 beginbfchar <0041> <0058> <0042> "
                          "<00E9> endbfchar endcmap CMapName currentdict /CMap defineresource pop end end"),
        "<< /Type /FontDescriptor /FontName /Test /Flags 32 /FontBBox [0 -200 1000 900] /ItalicAngle 0 /Ascent 900 "
        "/Descent -200 /CapHeight 700 /StemV 80 >>",
    };
}

// The new text is read back both as codes and as Unicode, so the mapping is checked in both
// directions.
TEST(PdsTextEditTest, SetTextEncodesThroughTheFontsUnicodeMap)
{
    struct Case {
        const char* name;
        std::vector<std::string> objects;
        std::u16string text;
        std::vector<int> codes;
    };
    // WinAnsi has é at 0xE9 and the euro sign at 0x80. For the composite font the ToUnicode map is
    // followed backwards: é comes from 0x42 and X from 0x41.
    const std::vector<Case> cases = {
        {"simple", {kHelveticaDict}, u"\u00e9\u20ac A", {0xE9, 0x80, 0x20, 0x41}},
        {"composite", composite_font(), u"\u00e9X", {0x42, 0x41}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenedPdf pdf(content_pdf("BT /F1 10 Tf 100 700 Td <0041> Tj ET", kHelvetica, c.objects));
        PdsText* text = text_at(pdf, 0);
        ASSERT_NE(text, nullptr);
        // Cleared first, so that the bit tested below can only come from the calls that follow.
        PdfPageClearFlags(pdf.page());
        PdsTextSetText(text, c.text.c_str());
        EXPECT_EQ(error_code(), kPdfErrorNone);
        EXPECT_EQ(codes_of(text), c.codes);
        EXPECT_EQ(text_of(text), c.text);
        EXPECT_EQ(PdfPageGetFlags(pdf.page()) & 1, 1);
        // The characters are placed one after the other.
        PdfRect first{};
        PdfRect last{};
        ASSERT_TRUE(PdsTextGetCharBBox(text, 0, &first));
        ASSERT_TRUE(PdsTextGetCharBBox(text, static_cast<int>(c.codes.size()) - 1, &last));
        EXPECT_GT(last.left, first.left);
    }
}

// A refused text must leave the object as it was: the codes, the did-change event and the page
// flags are all checked after the error.
TEST(PdsTextEditTest, SetTextFailsOnCharactersTheFontCannotShow)
{
    struct Case {
        const char* name;
        std::vector<std::string> objects;
        std::u16string text;
    };
    // The first two texts begin with a character the font can show, a and X, so the failure comes
    // only at the second one. The last is half of a surrogate pair and names no character.
    const std::vector<Case> cases = {
        {"simple, CJK", {kHelveticaDict}, u"a\u4e2d"},
        {"composite, unmapped", composite_font(), u"XY"},
        {"unpaired surrogate", {kHelveticaDict}, std::u16string(1, u'\xD800')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenedPdf pdf(content_pdf("BT /F1 10 Tf 100 700 Td <0041> Tj ET", kHelvetica, c.objects));
        PdsText* text = text_at(pdf, 0);
        const std::vector<int> before = codes_of(text);
        PdfPageClearFlags(pdf.page());
        Events events;
        PdsPageObjectRegisterEvent(pdf.object(0), kEventDidChange, &Events::record, &events);
        PdsTextSetText(text, c.text.c_str());
        EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
        EXPECT_EQ(codes_of(text), before);
        EXPECT_TRUE(events.seen.empty());
        EXPECT_EQ(PdfPageGetFlags(pdf.page()), 0);
    }
    OpenedPdf pdf(content_pdf("BT /F1 10 Tf (a) Tj ET", kHelvetica, {kHelveticaDict}));
    PdsTextSetText(text_at(pdf, 0), nullptr);
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
}

// Flags stay with the index, not with the letter: index 1 changes from b to y and keeps 7, while
// index 2 is new and starts at 0. The -200 is an adjustment and does not count as a character.
TEST(PdsTextEditTest, SetTextRaisesTheObjectsEventsAndKeepsCharFlags)
{
    OpenedPdf pdf(content_pdf("BT /F1 10 Tf [(a) -200 (b)] TJ ET", kHelvetica, {kHelveticaDict}));
    PdsText* text = text_at(pdf, 0);
    PdsTextSetCharStateFlags(text, 1, 7);
    Events events;
    PdsPageObjectRegisterEvent(pdf.object(0), kEventWillChange, &Events::record, &events);
    PdsPageObjectRegisterEvent(pdf.object(0), kEventDidChange, &Events::record, &events);
    PdsTextSetText(text, u"xyz");
    EXPECT_EQ(events.seen, (std::vector<int>{kEventWillChange, kEventDidChange}));
    EXPECT_EQ(PdsTextGetNumChars(text), 3);
    EXPECT_EQ(PdsTextGetCharStateFlags(text, 1), 7);
    EXPECT_EQ(PdsTextGetCharStateFlags(text, 2), 0);
}

TEST(PdsTextEditTest, SetTextWithoutAFontUsesTheStandardFont)
{
    // The content selects no font with Tf, so the codes must come from a fallback encoding, in
    // which ü is 0xFC.
    OpenedPdf pdf(content_pdf("BT 0 0 Td (xy) Tj ET"));
    PdsText* text = text_at(pdf, 0);
    PdsTextSetText(text, u"\u00fc");
    EXPECT_EQ(error_code(), kPdfErrorNone);
    EXPECT_EQ(codes_of(text), std::vector<int>{0xFC});
    PdfRect box{};
    EXPECT_TRUE(PdsTextGetCharBBox(text, 0, &box));
}

TEST(PdsTextEditTest, SetTextStateSizesSpacingModesAndColours)
{
    // The text matrix doubles the height but not the width, which matters for the spacing below.
    // Render mode 4 fills and adds to the clip without stroking, so the state reads a solid fill
    // and no stroke.
    OpenedPdf pdf(content_pdf("BT /F1 10 Tf 1 0 0 2 50 60 Tm 4 Tr [(a) -500 (b)] TJ ET", kHelvetica, {kHelveticaDict}));
    PdsText* text = text_at(pdf, 0);
    PdfTextState state{};
    ASSERT_TRUE(PdsTextGetTextState(text, &state));
    state.font_size = 12;
    state.char_spacing = 1.5f;
    PdsTextSetTextState(text, &state);
    EXPECT_EQ(error_code(), kPdfErrorNone);
    PdfTextState read{};
    PdsTextGetTextState(text, &read);
    EXPECT_FLOAT_EQ(read.font_size, 12.0f);
    EXPECT_FLOAT_EQ(read.char_spacing, 1.5f);
    EXPECT_EQ(read.color_state.fill_type, kFillTypeSolid);
    EXPECT_EQ(read.color_state.stroke_type, kFillTypeNone);
    // "b" follows the adjustment, which keeps its thousandths of the size.
    PdfRect a{};
    PdfRect b{};
    PdsTextGetCharBBox(text, 0, &a);
    PdsTextGetCharBBox(text, 1, &b);
    // The reported size of 12 includes the vertical scale of 2, so along the line the size is 6.
    // Helvetica's a is 556 wide and -500 moves b right by 500, which gives 1.056 * 6 + 1.5 =
    // 7.836.
    EXPECT_NEAR(b.left - a.left, (556.0f + 500.0f) / 1000.0f * 6.0f + 1.5f, 0.5f);

    // Neither fill nor stroke keeps the text invisible.
    state.color_state.fill_type = kFillTypeNone;
    state.color_state.stroke_type = kFillTypeNone;
    PdsTextSetTextState(text, &state);
    PdsTextGetTextState(text, &read);
    EXPECT_EQ(read.color_state.fill_type, kFillTypeNone);
    EXPECT_EQ(read.color_state.stroke_type, kFillTypeNone);

    // A null font clears the object's font: the state reports Helvetica.
    state.font = nullptr;
    state.color_state.fill_type = kFillTypeSolid;
    PdsTextSetTextState(text, &state);
    PdsTextGetTextState(text, &read);
    EXPECT_NE(read.font, nullptr);
    PdsTextSetTextState(text, nullptr);
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
}

// Both documents have the same content and page box and differ only in the font, so after the copy
// their renders must agree. Courier refers to a descriptor in a second object, so the copy has
// more than one object to bring along.
TEST(PdsTextEditTest, AFontOfAnotherDocumentIsCopiedIntoThisOne)
{
    const std::string courier = "<< /Type /Font /Subtype /Type1 /BaseFont /Courier /FontDescriptor 6 0 R >>";
    const std::string descriptor = "<< /Type /FontDescriptor /FontName /Courier /Flags 33 /FontBBox [-23 -250 715 805] "
                                   "/ItalicAngle 0 /Ascent 629 /Descent -157 /CapHeight 562 /StemV 51 >>";
    const std::string content = "BT /F1 30 Tf 50 50 Td (Mix) Tj ET";
    OpenedPdf pdf(content_pdf(content, kHelvetica, {kHelveticaDict}, "/MediaBox [0 0 200 100]"));
    OpenedPdf other(content_pdf(content, kHelvetica, {courier, descriptor}, "/MediaBox [0 0 200 100]"));
    PdfTextState foreign{};
    PdsTextGetTextState(text_at(other, 0), &foreign);
    PdsTextSetTextState(text_at(pdf, 0), &foreign);
    EXPECT_EQ(error_code(), kPdfErrorNone);
    PdfTextState read{};
    PdsTextGetTextState(text_at(pdf, 0), &read);
    ASSERT_NE(read.font, nullptr);
    // A different handle shows that the text did not simply keep the other document's font.
    EXPECT_NE(read.font, foreign.font);
    ASSERT_TRUE(PdfPageSetContent(pdf.page()));

    TempDir dir;
    const std::string path = dir.file("copied-font.pdf");
    const std::u16string wide_path = wide(path);
    ASSERT_TRUE(PdfDocSave(pdf.doc(), wide_path.c_str(), kSaveFull));
    EXPECT_TRUE(qpdf_check(path));
    const std::string other_path = dir.file("other.pdf");
    const std::u16string other_wide = wide(other_path);
    ASSERT_TRUE(PdfDocSave(other.doc(), other_wide.c_str(), kSaveFull));
    // The text now draws in the other document's font, from this file alone.
    const auto mine = mupdf_render(read_file(path));
    const auto theirs = mupdf_render(read_file(other_path));
    ASSERT_TRUE(mine && theirs);
    ASSERT_EQ(mine->rgb.size(), theirs->rgb.size());
    EXPECT_EQ(differing_channels(mine->rgb, theirs->rgb), 0);
}

TEST(PdsTextEditTest, SplitAtCharKeepsEveryCharacterWhereItWas)
{
    // The -120 must survive the split as a position. With A 667 wide, B starts (667 + 120) / 1000
    // * 10 * 2 = 15.74 to the right of A, and the tail has to begin there.
    OpenedPdf pdf(content_pdf("BT /F1 10 Tf 2 0 0 2 100 700 Tm [(A) -120 (BC)] TJ ET", kHelvetica, {kHelveticaDict}));
    PdsText* text = text_at(pdf, 0);
    PdsTextSetCharStateFlags(text, 2, 9);
    // Measured before the split, because the tail counts from 0 again: old characters 1 and 2 are
    // compared with tail characters 0 and 1, and the flags set on 2 are looked up at 1.
    std::vector<PdfRect> boxes(3);
    for (int i = 0; i < 3; ++i)
        PdsTextGetCharBBox(text, i, &boxes[static_cast<size_t>(i)]);
    PdsText* tail = PdsTextSplitAtChar(text, 0);
    ASSERT_NE(tail, nullptr);
    EXPECT_EQ(PdsContentGetNumObjects(pdf.content()), 2);
    EXPECT_EQ(reinterpret_cast<PdsPageObject*>(tail), pdf.object(1));
    EXPECT_EQ(text_of(text), u"A");
    EXPECT_EQ(text_of(tail), u"BC");
    EXPECT_EQ(PdsTextGetCharStateFlags(tail, 1), 9);
    PdfRect box{};
    PdsTextGetCharBBox(text, 0, &box);
    EXPECT_NEAR(box.left, boxes[0].left, 1e-3);
    for (int i = 0; i < 2; ++i) {
        PdsTextGetCharBBox(tail, i, &box);
        EXPECT_NEAR(box.left, boxes[static_cast<size_t>(i) + 1].left, 1e-3);
        EXPECT_NEAR(box.bottom, boxes[static_cast<size_t>(i) + 1].bottom, 1e-3);
    }
    PdfTextState state{};
    PdsTextGetTextState(tail, &state);
    // The size of 10 times the matrix scale of 2 gives 20, so the tail has kept the scale too.
    EXPECT_FLOAT_EQ(state.font_size, 20.0f);
    EXPECT_EQ(PdsPageObjectGetPage(reinterpret_cast<PdsPageObject*>(tail)), pdf.page());
}

TEST(PdsTextEditTest, SplitAtCharRefusesTheLastCharacterAndFreeObjects)
{
    OpenedPdf pdf(content_pdf("BT /F1 10 Tf (AB) Tj ET", kHelvetica, {kHelveticaDict}));
    PdsText* text = text_at(pdf, 0);
    // With two characters, index 1 is the last and would leave an empty tail, while -1 and 2 lie
    // outside the text. Only 0 could split it.
    for (int index : {-1, 1, 2}) {
        EXPECT_EQ(PdsTextSplitAtChar(text, index), nullptr);
        EXPECT_EQ(error_code(), kPdfErrorIndexOutOfBounds);
    }
    EXPECT_EQ(PdsContentGetNumObjects(pdf.content()), 1);
    ASSERT_TRUE(PdsContentRemoveObject(pdf.content(), pdf.object(0)));
    // Index 0 is within the text, so the error here comes from the removal. The handle is still
    // used after it, so removing an object must not free it.
    EXPECT_EQ(PdsTextSplitAtChar(text, 0), nullptr);
    EXPECT_EQ(error_code(), kPdfErrorInvalidObject);
}

} // namespace

} // namespace pds_text_edit_test
