// The content parser over hostile content, and what the page computes
// over the parsed objects.
#include "PdfContentTestFiles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace pds_content_parser_test {

namespace {

using namespace kv_test;

// Builds small PDFs in memory from a content string, opens each through OpenedPdf and queries what
// the parser made of it. Damaged, deeply nested or randomly edited content only has to end with a
// content object, while the later tests pin exact flags, rotations, tag counts and boxes.
// Resources refer to the extra objects by number, the first being object 5 and the second object
// 6, so the resource strings and the object lists must be changed together.
const std::string kFont = "/Font << /F1 5 0 R >>";
const std::string kFontDict = "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>";

class MalformedContentTest : public testing::TestWithParam<std::string> {};

TEST_P(MalformedContentTest, ParsesWithoutFailing)
{
    // /Self is object 6, a form whose own content draws /Self again, so any input that invokes it
    // tests that the recursion ends.
    OpenedPdf pdf(content_pdf(GetParam(), kFont + " /XObject << /Self 6 0 R >>",
                              {kFontDict, stream_object("/Subtype /Form /BBox [0 0 1 1]", "/Self Do")}));
    ASSERT_NE(pdf.page(), nullptr);
    PdsContent* content = pdf.content();
    ASSERT_NE(content, nullptr);
    // The answers are not compared: computing a box for whatever objects survived, then the flags
    // and the rotation, must simply work on odd values. Zero objects is a valid result.
    for (int i = 0; i < PdsContentGetNumObjects(content); ++i) {
        PdfRect box{};
        PdsPageObjectGetBBox(PdsContentGetObject(content, i), &box);
    }
    PdfPageGetContentFlags(pdf.page());
    PdfPageGetLogicalRotate(pdf.page());
}

// The inputs cover unbalanced operators, names absent from the resources (/F9, /X9), missing
// operands, a singular text matrix and huge numbers. The inline image claims 100000 x 100000 bytes
// of gray but supplies three. The garbage string passes its length because it starts with a zero
// byte, where a plain C string would end.
INSTANTIATE_TEST_SUITE_P(
    Contents, MalformedContentTest,
    testing::Values("q q q Q Q Q Q Q Q 0 0 1 1 re f", "EMC EMC /P BMC", "(unterminated", "BT /F9 12 Tf (x) Tj ET",
                    "/X9 Do /Sh9 sh /GS9 gs", "1 2 3 4 5 6 7 8 9 cm 0 0 m 1 1 l S", "[[[[[[[[ ] TJ",
                    "BI /W 100000 /H 100000 /BPC 8 /CS /G ID abc EI", "BT (no font) Tj ' \" ET",
                    "0 0 m 1e38 1e38 l -1e38 3 l S", "<< /a /b >> BDC", "/Self Do /Self Do",
                    "BT /F1 12 Tf 0 0 0 0 0 0 Tm (degenerate) Tj ET", std::string("\x00\xff\x01 garbage \x7f", 14),
                    "W n W* n h f S", "0 0 m c v y l re", "/P <</MCID (x)>> BDC 0 0 1 1 re f EMC",
                    "10 Tz -5 TL 1e30 Ts BT /F1 1e30 Tf [(a) 1e30 (b)] TJ ET"));

TEST(PdsContentParserTest, DeepAndWideContentEnds)
{
    std::string deep;
    for (int i = 0; i < 100000; ++i)
        deep += "q ";
    deep += "0 0 1 1 re f";
    OpenedPdf pdf(content_pdf(deep));
    ASSERT_NE(pdf.content(), nullptr);
    // Both outcomes pass: the rectangle kept, or dropped because of the depth.
    EXPECT_LE(PdsContentGetNumObjects(pdf.content()), 1);
}

TEST(PdsContentParserTest, MutatedContentNeverFails)
{
    const std::string seed = "q 1 0 0 1 10 10 cm /P <</MCID 1>> BDC BT /F1 12 Tf 1 0 0 1 5 5 Tm [(Hello) -250 (World)] TJ "
                             "ET EMC 0 0 m 10 10 l 5 5 20 20 re B* /Self Do BI /W 1 /H 1 /CS /G /BPC 8 ID x EI Q";
    // A fixed start value makes every run produce the same 150 inputs, so a failure can be
    // repeated. The state carries over between rounds, which is why the rounds differ.
    std::uint32_t state = 12345;
    for (int round = 0; round < 150; ++round) {
        std::string content = seed;
        for (int edit = 0; edit < 6; ++edit) {
            state = state * 1664525u + 1013904223u;
            // The position and the new byte come from different bits of the state. Two edits may
            // hit the same place, so a round changes at most six bytes and never the length.
            const size_t at = (state >> 8) % content.size();
            content[at] = static_cast<char>(state >> 24);
        }
        OpenedPdf pdf(content_pdf(content, kFont + " /XObject << /Self 6 0 R >>",
                                  {kFontDict, stream_object("/Subtype /Form /BBox [0 0 1 1]", "/Self Do")}));
        ASSERT_NE(pdf.content(), nullptr) << content;
    }
}

TEST(PdsContentParserTest, ContentFlagsNameTheKindsAndTextPaint)
{
    struct Case {
        const char* content;
        int flags;
    };
    // The rows isolate the bits: text painted with Tr 1 expects 0x100, Tr 2 expects 0x80 and 0x100
    // together, and Tr 3 neither of them but 0x40. Only the row with a rectangle expects 0x04.
    const Case cases[] = {
        {"BT /F1 10 Tf (a) Tj ET 0 0 1 1 re f", 0x02 | 0x04 | 0x80},
        {"BT /F1 10 Tf 1 Tr (a) Tj ET", 0x02 | 0x100},
        {"BT /F1 10 Tf 2 Tr (a) Tj ET", 0x02 | 0x80 | 0x100},
        {"BT /F1 10 Tf 3 Tr (a) Tj ET", 0x02 | 0x40},
        {"", 0},
    };
    for (const Case& c : cases) {
        OpenedPdf pdf(content_pdf(c.content, kFont, {kFontDict}));
        EXPECT_EQ(PdfPageGetContentFlags(pdf.page()), c.flags) << c.content;
    }
}

TEST(PdsContentParserTest, LogicalRotationFollowsTheMostText)
{
    struct Case {
        const char* content;
        int rotation;
    };
    // In the first row four characters run upwards and one runs level, so 90 wins by four to one.
    // The last row is text at 45 degrees, which belongs to no quarter turn and counts as 0.
    const Case cases[] = {
        {"BT /F1 10 Tf 0 1 -1 0 100 100 Tm (ABCD) Tj 1 0 0 1 10 10 Tm (A) Tj ET", 90},
        {"BT /F1 10 Tf -1 0 0 -1 100 100 Tm (AB) Tj ET", 180},
        {"BT /F1 10 Tf 0 -1 1 0 100 100 Tm (AB) Tj ET", 270},
        {"BT /F1 10 Tf (AB) Tj ET", 0},
        {"BT /F1 10 Tf 0.7 0.7 -0.7 0.7 0 0 Tm (AB) Tj ET", 0},
    };
    for (const Case& c : cases) {
        OpenedPdf pdf(content_pdf(c.content, kFont, {kFontDict}));
        EXPECT_EQ(PdfPageGetLogicalRotate(pdf.page()), c.rotation) << c.content;
    }
}

// Each level of marked content copies the tags around it, so hostile
// content nested a hundred thousand levels deep took minutes to read. Past
// 256 levels the inner tags are left out and the content, not read whole,
// refuses its write-back; the sequences still close where they did.
TEST(PdsContentParserTest, MarkedContentNestedPastTheLimitKeepsItsOuterTagsAndRefusesItsWriteBack)
{
    // 256 levels is the last depth that keeps every tag and can still be written; 300 and 20000
    // both stop at 256 tags.
    const struct {
        int levels;
        int tags;
        bool writes_back;
    } cases[] = {{256, 256, true}, {300, 256, false}, {20000, 256, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.levels);
        std::string content;
        for (int i = 0; i < c.levels; ++i)
            content += "/P BMC ";
        content += "0 0 1 1 re f ";
        for (int i = 0; i < c.levels; ++i)
            content += "EMC ";
        content += "0 0 2 2 re f";
        OpenedPdf pdf(content_pdf(content));
        ASSERT_NE(pdf.content(), nullptr);
        ASSERT_EQ(PdsContentGetNumObjects(pdf.content()), 2);
        EXPECT_EQ(PdsContentMarkGetNumTags(PdsPageObjectGetContentMark(pdf.object(0))), c.tags);
        // This rectangle follows the last EMC, so no tag may be left open on it.
        EXPECT_EQ(PdsContentMarkGetNumTags(PdsPageObjectGetContentMark(pdf.object(1))), 0);
        EXPECT_EQ(PdfPageSetContent(pdf.page()), c.writes_back);
        if (!c.writes_back) {
            EXPECT_EQ(error_code(), kPdfErrorNotImplemented);
        }
    }
}

TEST(PdsContentParserTest, ObjectsOfTheContentAreIndexed)
{
    OpenedPdf pdf(content_pdf("0 0 1 1 re f"));
    // With one object, index 1 is the first one past the end.
    EXPECT_EQ(PdsContentGetObject(pdf.content(), 1), nullptr);
    EXPECT_EQ(PdfSDKGetErrorType(GetPdfSDK()), kPdfErrorIndexOutOfBounds);
    EXPECT_EQ(PdsContentGetObject(pdf.content(), -1), nullptr);
    EXPECT_EQ(PdfPageGetContent(pdf.page()), pdf.content()); // parsed once
}

TEST(PdsContentParserTest, CharacterBoxesFollowThePageRotation)
{
    OpenedPdf pdf(content_pdf("BT /F1 10 Tf 100 200 Td (A) Tj ET", kFont, {kFontDict},
                              "/MediaBox [0 0 612 792] /Rotate 90"));
    auto* text = reinterpret_cast<PdsText*>(pdf.object(0));
    PdfRect box{};
    ASSERT_TRUE(PdsTextGetCharBBox(text, 0, &box));
    // The page matrix of a quarter turn: (x, y) -> (y, 612 - x).
    EXPECT_NEAR(box.left, 200, 0.5);
    // The glyph starts near x = 100, and 612 - 100 = 512; its baseline at y = 200 becomes the left
    // edge.
    EXPECT_NEAR(box.top, 512, 0.5);
    PdfRect object{};
    PdsPageObjectGetBBox(pdf.object(0), &object);
    // The object's box stays in unrotated page space, unlike the character box above.
    EXPECT_NEAR(object.left, 100, 0.5);
}

} // namespace

} // namespace pds_content_parser_test
