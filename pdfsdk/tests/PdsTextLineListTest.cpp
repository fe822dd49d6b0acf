// Text lines of pages written by the tests: columns kept apart by their
// guide rules, boxes in user space on rotated and offset pages, and the
// list's acquisition.
#include "PdsWordTestSupport.h"
#include "text/pds_word.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace pds_text_line_list_test {

namespace {

using namespace kv_test;
using Texts = std::vector<std::u16string>;

// Lines at y 700, 688, ...: each line of the left column at x 72 is drawn
// in one text object with the right column's line at x right_x.
std::string two_columns(int rows, float right_x)
{
    // Tm replaces the whole text matrix, so a string's place does not depend on the widths drawn
    // before it. Row i stands at y 700 - 12 x i: row 0 at 700, row 5 at 640. From row 59 on, y
    // would be below zero.
    std::string content = "BT /F1 10 Tf\n";
    for (int i = 0; i < rows; ++i) {
        const std::string y = std::to_string(700 - 12 * i);
        content += "1 0 0 1 72 " + y + " Tm (left" + std::to_string(i) + " side) Tj\n";
        // std::to_string writes the float with six decimals, 150 as "150.000000", which is a valid
        // PDF real. Drawing left and right of a row one after the other puts them next to each
        // other in content order.
        content += "1 0 0 1 " + std::to_string(right_x) + " " + y + " Tm (right" + std::to_string(i) + ") Tj\n";
    }
    return content + "ET";
}

// Owns an open document with the word list and line list of its page. Acquisition failures are not
// reported here: the pointers stay null, and a test that needs a list has to check it first.
struct Lists {
    explicit Lists(const std::string& pdf) : opened(pdf)
    {
        words = PdfPageAcquireWordList(opened.page(), kWordExtractionAlgBasic);
        // The line list is built from the word list, so without words the call is not made and
        // lines stays null.
        lines = words ? PdfPageAcquireTextLineList(opened.page(), words, kTextLineExtractionAlgBasic) : nullptr;
    }
    // The destructor body runs before the members are destroyed, so both lists are released while
    // opened still holds the document. The lines go first because they were built from the words
    // and hold a reference to them.
    ~Lists()
    {
        if (lines)
            PdsTextLineListRelease(lines);
        if (words)
            PdsWordListRelease(words);
    }
    OpenedPdf opened;
    PdsWordList* words = nullptr;
    PdsTextLineList* lines = nullptr;
};

TEST(PdsTextLineListTest, GuideRuleKeepsColumnsApart)
{
    // The columns stand 30 apart; without guides the gap limit (10 x the
    // character width, 50) would join each row across them.
    Lists lists(narrow_space_pdf(two_columns(6, 150)));
    // Being an ASSERT, this ends the test before a null list reaches line_texts.
    ASSERT_NE(lists.lines, nullptr);
    const Texts texts = line_texts(lists.lines);
    // Six rows of two columns give 12 lines if no row is joined; a single joined row would already
    // make it 11.
    ASSERT_EQ(texts.size(), 12u);
    // A joined row would read like "left0 side right0" and fail the first branch, as it starts
    // with "left" but contains "right". A line that starts with neither word fails the second
    // branch. The message narrows the text to plain char, which is enough for these ASCII strings.
    for (const std::u16string& text : texts)
        EXPECT_TRUE(text.starts_with(u"left") ? text.find(u"right") == std::u16string::npos : text.starts_with(u"right"))
            << std::string(text.begin(), text.end());
}

TEST(PdsTextLineListTest, LinesSplitAtGapsWiderThanACharacter)
{
    // A gap of 28 is wider than the 5 of a character; one of 3 is not.
    Lists wide(narrow_space_pdf(two_columns(2, 150)));
    // The expected order is row by row with the left column first, the order in which the strings
    // are drawn, and not one column after the other.
    EXPECT_EQ(line_texts(wide.lines), (Texts{u"left0 side", u"right0", u"left1 side", u"right1"}));
    // "ab" is two characters of 5 from x 100, so it ends at 110 and "cd" at 113 leaves the gap of
    // 3. That still separates two words, hence the space in the expected text, but not two lines.
    Lists narrow(narrow_space_pdf("BT /F1 10 Tf 1 0 0 1 100 700 Tm (ab) Tj 1 0 0 1 113 700 Tm (cd) Tj ET"));
    EXPECT_EQ(line_texts(narrow.lines), (Texts{u"ab cd"}));
}

TEST(PdsTextLineListTest, LineTextStateAndWords)
{
    Lists lists(narrow_space_pdf("BT /F1 10 Tf 100 700 Td (Hello world) Tj ET"));
    ASSERT_EQ(PdsTextLineListGetNumTextLines(lists.lines), 1);
    PdsTextLine* line = PdsTextLineListGetTextLine(lists.lines, 0);
    EXPECT_EQ(line_text(line), u"Hello world");
    // The buffer holds exactly the five units asked for, with no place for a terminator. The
    // getter cuts "Hello world" to fit and returns the units written, so the result has to be read
    // by length.
    char16_t five[5];
    EXPECT_EQ(PdsTextLineGetText(line, five, 5), 5);
    EXPECT_EQ(std::u16string(five, 5), u"Hello");
    ASSERT_EQ(PdsTextLineGetNumWords(line), 2);
    // The line refers to the word list's own objects: the same pointer comes back, not a copy of
    // the word.
    EXPECT_EQ(PdsTextLineGetWord(line, 1), PdsWordListGetWord(lists.words, 1));
    EXPECT_TRUE(PdsTextLineHasTextState(line));
    PdfTextState state{};
    PdsTextLineGetTextState(line, &state);
    EXPECT_FLOAT_EQ(state.font_size, 10.0f);
    EXPECT_EQ(PdsTextLineGetTextLineFlags(line) & (kTextLineFlagHyphen | kTextLineFlagNewLine | kTextLineFlagAllCaps), 0);
    EXPECT_EQ(PdsTextLineGetTextLineFlags(line), 0);

    // The line has words 0 and 1, so -1 and 2 are the nearest indexes outside the range on either
    // side.
    for (int index : {-1, 2}) {
        EXPECT_EQ(PdsTextLineGetWord(line, index), nullptr);
        EXPECT_EQ(error_code(), kPdfErrorIndexOutOfBounds);
    }
    // A successful lookup leaves the last error as it was.
    EXPECT_NE(PdsTextLineGetWord(line, 0), nullptr);
    EXPECT_EQ(error_code(), kPdfErrorIndexOutOfBounds);
    PdsTextLineGetTextState(line, nullptr);
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
    // An index past the end of the line list reports malformed input, whereas a word index past
    // the end of a line reports index out of bounds. Callers that tell errors apart depend on this
    // difference.
    EXPECT_EQ(PdsTextLineListGetTextLine(lists.lines, 1), nullptr);
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
}

// Spacing set only where a word needs it leaves the line one text state:
// a spacing is compared only when both sides have one.
TEST(PdsTextLineListTest, ALineWhoseSecondWordIsSpacedStillHasOneTextState)
{
    // The operator stands after the first Tj, so "Hello " is drawn without spacing and "world"
    // with it. Only one side then has a value to compare, and the two words still share a text
    // state.
    for (const char* spacing : {"2 Tc", "3 Tw"}) {
        Lists lists(narrow_space_pdf(std::string("BT /F1 10 Tf 100 700 Td (Hello ) Tj ") + spacing + " (world) Tj ET"));
        ASSERT_EQ(PdsTextLineListGetNumTextLines(lists.lines), 1) << spacing;
        EXPECT_TRUE(PdsTextLineHasTextState(PdsTextLineListGetTextLine(lists.lines, 0))) << spacing;
    }
    // Both words have a font size, 10 and 11, so here the values do get compared. The line stays
    // whole but has no common state.
    Lists sized(narrow_space_pdf("BT /F1 10 Tf 100 700 Td (Hello ) Tj /F1 11 Tf (world) Tj ET"));
    ASSERT_EQ(PdsTextLineListGetNumTextLines(sized.lines), 1);
    EXPECT_FALSE(PdsTextLineHasTextState(PdsTextLineListGetTextLine(sized.lines, 0))) << "the sizes differ";
}

TEST(PdsTextLineListTest, TextStatesCompareByTheBitsOfTheMask)
{
    PdfTextState spaced{};
    spaced.font_size = 10;
    PdfTextState plain = spaced;
    // One comparison: change edits a, b or both, mask selects the properties to compare, and equal
    // is the expected answer. As the cases show, 0x02 covers the size, 0x04 word spacing, 0x08
    // character spacing, 0x10 the fill colour and 0x20 the flags.
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*change)(PdfTextState& a, PdfTextState& b);
        int mask;
        bool equal;
    };
    // The first two cases compare under 255, which includes both spacing bits, and still expect
    // equality, since a spacing of 0 counts as absent. Most later cases come in pairs: one mask
    // has the bit that sees the difference, the other lacks it.
    const Case cases[] = {
        {"no character spacing on one side", [](PdfTextState&, PdfTextState& b) { b.char_spacing = 2; }, 255, true},
        {"no word spacing on one side", [](PdfTextState& a, PdfTextState&) { a.word_spacing = 2; }, 255, true},
        {"two word spacings under 0x04", [](PdfTextState& a, PdfTextState& b) { a.word_spacing = 1; b.word_spacing = 3; }, 0x04, false},
        {"two word spacings under 0x08", [](PdfTextState& a, PdfTextState& b) { a.word_spacing = 1; b.word_spacing = 3; }, 0x08, true},
        {"two character spacings under 0x08", [](PdfTextState& a, PdfTextState& b) { a.char_spacing = 1; b.char_spacing = 3; }, 0x08, false},
        {"sizes under 0x02", [](PdfTextState&, PdfTextState& b) { b.font_size = 12; }, 0x02, false},
        {"sizes outside the mask", [](PdfTextState&, PdfTextState& b) { b.font_size = 12; }, 0x01 | 0x04 | 0x08, true},
        {"flags under 0x20", [](PdfTextState&, PdfTextState& b) { b.flags = kTextFlagWhiteSpace; }, 0x20, false},
        {"flags under 0x10", [](PdfTextState&, PdfTextState& b) { b.flags = kTextFlagWhiteSpace; }, 0x10, true},
        {"fill colour under 0x10", [](PdfTextState&, PdfTextState& b) { b.color_state.fill_opacity = 128; }, 0x10, false},
    };
    for (const Case& c : cases) {
        // Fresh copies keep one case's change from reaching the next. Both start out equal with
        // size 10, so a difference can come only from change.
        PdfTextState a = spaced;
        PdfTextState b = plain;
        c.change(a, b);
        EXPECT_EQ(equal_text_state(a, b, c.mask), c.equal) << c.name;
    }
}

TEST(PdsTextLineListTest, AcquisitionIsCachedAndCounted)
{
    OpenedPdf pdf(narrow_space_pdf("BT /F1 10 Tf 100 700 Td (Hello world) Tj ET"));
    PdsWordList* words = PdfPageAcquireWordList(pdf.page(), kWordExtractionAlgBasic);
    EXPECT_EQ(PdfPageAcquireTextLineList(pdf.page(), nullptr, kTextLineExtractionAlgBasic), nullptr);
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
    // Algorithm numbers the engine does not know give a separate error from a null word list, and
    // no list that would need releasing.
    for (int alg : {1, -2}) {
        EXPECT_EQ(PdfPageAcquireTextLineList(pdf.page(), words, alg), nullptr);
        EXPECT_EQ(error_code(), kPdfErrorNotImplemented);
    }
    PdsTextLineList* first = PdfPageAcquireTextLineList(pdf.page(), words, kTextLineExtractionAlgBasic);
    // Asking for the latest algorithm finds the list made for the basic one. The second call
    // returns the same pointer but counts as a reference, so two releases are needed.
    PdsTextLineList* again = PdfPageAcquireTextLineList(pdf.page(), words, kTextLineExtractionAlgLatest);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, again);
    // The lines keep the words alive after the caller's word list goes.
    EXPECT_EQ(PdsWordListRelease(words), 1);
    EXPECT_EQ(line_texts(first), (Texts{u"Hello world"}));
    EXPECT_EQ(PdsTextLineListRelease(again), 1);
    EXPECT_EQ(PdsTextLineListRelease(first), 0);
}

TEST(PdsTextLineListTest, EmptyPageHasNoLines)
{
    Lists lists(narrow_space_pdf(""));
    EXPECT_EQ(PdsWordListGetNumWords(lists.words), 0);
    EXPECT_EQ(PdsTextLineListGetNumTextLines(lists.lines), 0);
}

// Parameters of one run. page_entries goes into the page dictionary; name becomes the end of the
// test's name, so it must be unique and made of letters, digits or underscores.
struct PageCase {
    const char* name;
    std::string page_entries;
};

class PdsTextUserSpaceTest : public testing::TestWithParam<PageCase> {};

// Word, line and character boxes agree in user space: the text stands at
// x 300, y 500 of the page's own coordinates however the page is shown.
TEST_P(PdsTextUserSpaceTest, BoxesShareUserSpace)
{
    // The content is the same in all runs, and (300, 500) lies inside the smallest crop box used,
    // [100 200 600 780]. Any difference in the boxes would therefore come from how rotation or
    // offset is undone.
    Lists lists(narrow_space_pdf("BT /F1 10 Tf 300 500 Td (Hello) Tj ET", {}, GetParam().page_entries));
    ASSERT_EQ(PdsWordListGetNumWords(lists.words), 1);
    PdsWord* word = PdsWordListGetWord(lists.words, 0);
    PdfRect word_box{};
    PdsElementGetBBox(reinterpret_cast<PdsElement*>(word), &word_box);
    EXPECT_NEAR(word_box.left, 300.0f, 1.0f);
    // Five characters of width 5 end at 300 + 25 = 325.
    EXPECT_NEAR(word_box.right, 325.0f, 2.0f);
    EXPECT_LT(word_box.bottom, 500.5f);
    EXPECT_GT(word_box.top, 506.0f);

    PdfRect first{};
    PdfRect last{};
    // Indexes 0 and 4 are the "H" and the "o", the two ends of the word. Their boxes must lie
    // within the word box, give or take 0.01 for rounding.
    PdsWordGetCharBBox(word, 0, &first);
    PdsWordGetCharBBox(word, 4, &last);
    for (const PdfRect& c : {first, last}) {
        EXPECT_GE(c.left, word_box.left - 0.01f);
        EXPECT_LE(c.right, word_box.right + 0.01f);
        EXPECT_GE(c.bottom, word_box.bottom - 0.01f);
        EXPECT_LE(c.top, word_box.top + 0.01f);
    }
    // The text runs towards larger x in user space even on pages shown turned by 90 or 270
    // degrees.
    EXPECT_LT(first.left, last.left);

    ASSERT_EQ(PdsTextLineListGetNumTextLines(lists.lines), 1);
    PdfRect line_box{};
    PdsElementGetBBox(reinterpret_cast<PdsElement*>(PdsTextLineListGetTextLine(lists.lines, 0)), &line_box);
    EXPECT_NEAR(line_box.left, word_box.left, 1e-3);
    EXPECT_NEAR(line_box.top, word_box.top, 1e-3);
    EXPECT_NEAR(line_box.right, word_box.right, 1e-3);
    EXPECT_NEAR(line_box.bottom, word_box.bottom, 1e-3);

    // The quad describes the same area as the box.
    PdfQuad quad{};
    PdsElementGetQuad(reinterpret_cast<PdsElement*>(word), &quad);
    // Taking the smallest and largest x of the four corners makes the check independent of which
    // corner is leftmost.
    const float xs[] = {quad.tl.x, quad.tr.x, quad.bl.x, quad.br.x};
    EXPECT_NEAR(*std::min_element(std::begin(xs), std::end(xs)), word_box.left, 1e-3);
    EXPECT_NEAR(*std::max_element(std::begin(xs), std::end(xs)), word_box.right, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Pages, PdsTextUserSpaceTest,
                         testing::Values(PageCase{"Plain", "/MediaBox [0 0 612 792]"},
                                         PageCase{"Rotated90", "/MediaBox [0 0 612 792] /Rotate 90"},
                                         PageCase{"Rotated270", "/MediaBox [0 0 612 792] /Rotate 270"},
                                         PageCase{"OffsetCropBox", "/MediaBox [0 0 612 792] /CropBox [100 200 600 780]"},
                                         PageCase{"RotatedOffset",
                                                  "/MediaBox [0 0 612 792] /CropBox [100 200 600 780] /Rotate 90"}),
                         [](const testing::TestParamInfo<PageCase>& info) { return std::string(info.param.name); });

} // namespace

} // namespace pds_text_line_list_test
