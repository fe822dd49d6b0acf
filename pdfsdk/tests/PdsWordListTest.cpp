// Words of pages written by the tests: runs and their gaps, baselines,
// visibility, forms and the list's acquisition.
#include "PdsWordTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace pds_word_list_test {

namespace {

using namespace kv_test;
using Words = std::vector<std::u16string>;

// The expected values of one generated test. The words come in list order, and the counts below
// them describe the first word alone.
struct RunCase {
    const char* name;
    std::string content;
    Words words;
    // Runs of the first word, and the first and end index of its last run.
    int runs;
    // Both indexes count within the run's own shown string and not within the word: in ObjectsJoin
    // the last run "cd" is 0 to 2, although it holds characters 2 and 3 of "abcd". The end index
    // is exclusive.
    int last_first;
    int last_end;
};

class PdsWordRunsTest : public testing::TestWithParam<RunCase> {};

// Checks the words first and then the last run of the first word, so a wrong split and a wrong run
// boundary fail on separate lines.
TEST_P(PdsWordRunsTest, WordsAndRuns)
{
    const RunCase& c = GetParam();
    OpenedPdf pdf(narrow_space_pdf(c.content));
    PdsWordList* list = PdfPageAcquireWordList(pdf.page(), kWordExtractionAlgBasic);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(word_texts(list), c.words);
    PdsWord* first = PdsWordListGetWord(list, 0);
    // This has to stop the test on a mismatch, because the run fetched next is addressed by the
    // expected count.
    ASSERT_EQ(PdsWordGetNumTextRuns(first), c.runs);
    PdsTextRun* run = PdsWordGetTextRun(first, c.runs - 1);
    EXPECT_EQ(PdsTextRunGetFirstCharIndex(run), c.last_first);
    EXPECT_EQ(PdsTextRunGetLastCharIndex(run), c.last_end);
    // The string size can stand for the character count because each character in these cases maps
    // to a single UTF-16 unit.
    EXPECT_EQ(PdsWordGetNumChars(first), static_cast<int>(c.words.front().size()));
    EXPECT_EQ(PdsWordListRelease(list), 0);
}

// Glyphs are 5 wide at size 10 and a space is 2.5. A TJ number is in thousandths of the font size
// and is subtracted, so a negative one opens a gap: -50 gives 0.5, -150 gives 1.5. In
// BaselinesApart "ab" ends at x 110, just where "cd" starts, so the baseline is the only thing
// that keeps them apart. The case names become test names and may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, PdsWordRunsTest,
    testing::Values(
        // The blank run (5..6) trails Hello and belongs to neither word.
        RunCase{"OneString", "BT /F1 10 Tf 100 700 Td (Hello world) Tj ET", {u"Hello", u"world"}, 1, 0, 5},
        // Kerning 250 at size 10: gap 2.5 against the threshold 1.25.
        RunCase{"KerningBreaks", "BT /F1 10 Tf 100 700 Td [(Hello) -250 (world)] TJ ET", {u"Hello", u"world"}, 1, 0, 5},
        RunCase{"SmallKerningJoins", "BT /F1 10 Tf 100 700 Td [(Hel) -50 (lo)] TJ ET", {u"Hello"}, 1, 0, 5},
        // Two runs (1.5 >= 1.25), and 1.5 is not below the word threshold 1.
        RunCase{"KerningSplitsWords", "BT /F1 10 Tf 100 700 Td [(Hel) -150 (lo)] TJ ET", {u"Hel", u"lo"}, 1, 0, 3},
        RunCase{"TinyCharSpacingIgnored", "BT /F1 10 Tf 0.0005 Tc 100 700 Td (abc) Tj ET", {u"abc"}, 1, 0, 3},
        // Spacing 2 puts a gap before every character: a run each, and 2 is
        // not below 0.6 x 2.5.
        RunCase{"CharSpacingSplits", "BT /F1 10 Tf 2 Tc 100 700 Td (abc) Tj ET", {u"a", u"b", u"c"}, 1, 0, 1},
        // Kerning in front of the first character breaks nothing.
        RunCase{"LeadingKerning", "BT /F1 10 Tf 100 700 Td [-900 (ab)] TJ ET", {u"ab"}, 1, 0, 2},
        // Two objects on one baseline, the right one first.
        RunCase{"RightObjectFirst", "BT /F1 10 Tf 1 0 0 1 200 700 Tm (world) Tj 1 0 0 1 100 700 Tm (Hello) Tj ET",
                {u"Hello", u"world"}, 1, 0, 5},
        // Touching objects on one baseline join into one word of two runs.
        RunCase{"ObjectsJoin", "BT /F1 10 Tf 1 0 0 1 100 700 Tm (ab) Tj (cd) Tj ET", {u"abcd"}, 2, 0, 2},
        // Baselines 2 apart at size 10 (tolerance 1) never join.
        RunCase{"BaselinesApart", "BT /F1 10 Tf 1 0 0 1 100 700 Tm (ab) Tj 1 0 0 1 110 702 Tm (cd) Tj ET",
                {u"ab", u"cd"}, 1, 0, 2}),
    [](const testing::TestParamInfo<RunCase>& info) { return std::string(info.param.name); });

// The second matrix turns the text direction by 90 degrees, so "cd" advances 10 units up the page
// from (120, 700). Its box must therefore be taller than wide and start near y 700.
TEST(PdsWordListTest, RotatedLineIsFlushedApart)
{
    OpenedPdf pdf(narrow_space_pdf("BT /F1 10 Tf 1 0 0 1 100 700 Tm (ab) Tj 0 1 -1 0 120 700 Tm (cd) Tj ET"));
    PdsWordList* list = PdfPageAcquireWordList(pdf.page(), kWordExtractionAlgBasic);
    ASSERT_EQ(word_texts(list), (Words{u"ab", u"cd"}));
    PdfRect box{};
    PdsElementGetBBox(reinterpret_cast<PdsElement*>(PdsWordListGetWord(list, 1)), &box);
    // The rotated word runs up the page from its origin.
    EXPECT_GT(box.top - box.bottom, box.right - box.left);
    EXPECT_NEAR(box.bottom, 700.0f, 1.0f);
    PdsWordListRelease(list);
}

// The three pieces touch: "ab" covers x 100 to 110, the form's "cd" 110 to 120 and "ef" 120 to
// 130. Going by gaps alone they would be a single word, so the break before "ef" comes from the
// end of the form.
TEST(PdsWordListTest, FormContentJoinsTextBeforeButNotAfter)
{
    // The form names the font in its own resources. It is the first extra object, which makes it
    // object 6, right after the font as object 5, and the page's /X1 entry relies on that number.
    const std::string form = stream_object("/Type /XObject /Subtype /Form /BBox [0 0 612 792] /Resources << " +
                                               kNarrowSpaceFont + " >>",
                                           "BT /F1 10 Tf 1 0 0 1 110 700 Tm (cd) Tj ET");
    const Words words = page_words(narrow_space_pdf(
        "BT /F1 10 Tf 1 0 0 1 100 700 Tm (ab) Tj ET /X1 Do BT /F1 10 Tf 1 0 0 1 120 700 Tm (ef) Tj ET", {form},
        "/MediaBox [0 0 612 792]", "/XObject << /X1 6 0 R >>"));
    EXPECT_EQ(words, (Words{u"abcd", u"ef"}));
}

TEST(PdsWordListTest, CharacterMostlyOutsideTheCropBoxIsLeftOut)
{
    // The crop box ends at x 101.5: "b" (100..105) is 30 % inside.
    const Words words = page_words(narrow_space_pdf("BT /F1 10 Tf 1 0 0 1 95 700 Tm (ab) Tj ET", {},
                                                    "/MediaBox [0 0 612 792] /CropBox [0 0 101.5 792]"));
    // "a" covers 95 to 100 and lies wholly inside. The media box reaches far beyond both
    // characters, so the crop box alone decides.
    EXPECT_EQ(words, (Words{u"a"}));
}

// Brackets the visible share at which a character counts: 40 percent is too little from either
// side, 55 percent is enough. The clip edges are computed from the measured box of "c", so the
// test does not depend on how the engine sizes a character box.
TEST(PdsWordListTest, CharacterFortyPercentInsideTheClipIsLeftOut)
{
    const std::string text = "BT /F1 10 Tf 1 0 0 1 100 700 Tm (abcde) Tj ET";
    // The middle character's box, read without a clip.
    PdfRect box{};
    {
        // The inner scope closes this document before the clipped ones are opened; only the copied
        // box outlives it.
        OpenedPdf pdf(narrow_space_pdf(text));
        PdsWordList* list = PdfPageAcquireWordList(pdf.page(), kWordExtractionAlgBasic);
        PdsWordGetCharBBox(PdsWordListGetWord(list, 0), 2, &box);
        PdsWordListRelease(list);
    }
    // With an empty box the clip edges below would coincide and the shares would mean nothing.
    ASSERT_GT(box.right - box.left, 1.0f);
    const float width = box.right - box.left;
    // For a box from 110 to 115 the three edges would be 112, 112.75 and 113. The first two clips
    // keep what is left of their edge, the third keeps what is right of it, so it too shows 40
    // percent of "c".
    const std::string forty = "q 0 0 " + real_text(box.left + width * 0.4f) + " 792 re W n " + text + " Q";
    const std::string half = "q 0 0 " + real_text(box.left + width * 0.55f) + " 792 re W n " + text + " Q";
    const std::string right = "q " + real_text(box.left + width * 0.6f) + " 0 300 792 re W n " + text + " Q";
    EXPECT_EQ(page_words(narrow_space_pdf(forty)), (Words{u"ab"}));
    EXPECT_EQ(page_words(narrow_space_pdf(right)), (Words{u"de"}));
    EXPECT_EQ(page_words(narrow_space_pdf(half)), (Words{u"abc"}));
}

// The odd character directly follows "b" without a gap, so the missing text is what starts the
// second word.
TEST(PdsWordListTest, CharacterWithoutUnicodeStartsItsOwnWord)
{
    // Code 1 has no glyph name and so no Unicode text.
    const std::string font = "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding << /Type /Encoding "
                             "/Differences [1 /kvnoname] >> /FirstChar 1 /LastChar 126 /Widths [" +
                             [] {
                                 std::string w;
                                 // Builds one width for each code from 1 to 126, since the array
                                 // has to match /FirstChar and /LastChar.
                                 for (int c = 1; c <= 126; ++c)
                                     w += c == 32 ? " 250" : " 500";
                                 return w;
                             }() + "] >>";
    // The doubled backslash reaches the PDF as the octal escape \001, that is, the single byte 1.
    // The file is built with content_pdf directly because narrow_space_pdf would put its own font
    // in as object 5.
    OpenedPdf pdf(content_pdf("BT /F1 10 Tf 100 700 Td (ab\\001) Tj ET", kNarrowSpaceFont, {font}));
    PdsWordList* list = PdfPageAcquireWordList(pdf.page(), kWordExtractionAlgBasic);
    ASSERT_EQ(PdsWordListGetNumWords(list), 2);
    EXPECT_EQ(word_text(PdsWordListGetWord(list, 0)), u"ab");
    PdsWord* odd = PdsWordListGetWord(list, 1);
    EXPECT_EQ(PdsWordGetNumChars(odd), 1);
    // The character code is still reported when there is no text to go with it.
    EXPECT_EQ(PdsWordGetCharCode(odd, 0), 1);
    PdfTextState state{};
    PdsWordGetCharTextState(odd, 0, &state);
    EXPECT_TRUE(state.flags & kTextFlagNoUnicode);
    PdsWordListRelease(list);
}

// Acquiring twice yields the same list even under the other algorithm constant, and each release
// returns the number of acquisitions still open: 1, then 0.
TEST(PdsWordListTest, AcquisitionIsCachedAndCounted)
{
    OpenedPdf pdf(narrow_space_pdf("BT /F1 10 Tf 100 700 Td (Hello world) Tj ET"));
    PdsWordList* first = PdfPageAcquireWordList(pdf.page(), kWordExtractionAlgBasic);
    PdsWordList* again = PdfPageAcquireWordList(pdf.page(), kWordExtractionAlgLatest);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, again);
    EXPECT_EQ(PdsWordListRelease(again), 1);
    EXPECT_EQ(PdsWordListRelease(first), 0);
    // A fresh acquisition extracts again.
    PdsWordList* later = PdfPageAcquireWordList(pdf.page(), kWordExtractionAlgBasic);
    // The new list is judged by its content and not by its address, since an allocator may hand
    // out a freed address again.
    EXPECT_EQ(PdsWordListGetNumWords(later), 2);
    EXPECT_EQ(PdsWordListRelease(later), 0);
}

TEST(PdsWordListTest, OtherAlgorithmsAreRefused)
{
    OpenedPdf pdf(narrow_space_pdf("BT /F1 10 Tf 100 700 Td (Hello) Tj ET"));
    for (int alg : {1, -2, 7}) {
        EXPECT_EQ(PdfPageAcquireWordList(pdf.page(), alg), nullptr);
        EXPECT_EQ(error_code(), kPdfErrorNotImplemented);
    }
    // A release that returns 0 here shows that the refused calls left no acquisition counted.
    PdsWordList* list = PdfPageAcquireWordList(pdf.page(), kWordExtractionAlgBasic);
    EXPECT_EQ(PdsWordListRelease(list), 0);
}

// The list holds two words and "Hello" five characters, so 2 and 5 are the first indexes past the
// end. The codes differ by call: a bad word index is malformed input, a bad run index is out of
// bounds.
TEST(PdsWordListTest, BadIndexesAndNullRecords)
{
    OpenedPdf pdf(narrow_space_pdf("BT /F1 10 Tf 100 700 Td (Hello world) Tj ET"));
    PdsWordList* list = PdfPageAcquireWordList(pdf.page(), kWordExtractionAlgBasic);
    for (int index : {-1, 2}) {
        EXPECT_EQ(PdsWordListGetWord(list, index), nullptr);
        EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
    }
    PdsWord* word = PdsWordListGetWord(list, 0);
    EXPECT_EQ(PdsWordGetTextRun(word, 1), nullptr);
    EXPECT_EQ(error_code(), kPdfErrorIndexOutOfBounds);
    // A character index past the end is answered with 0 and no error, and the code left by the
    // failed run lookup is gone.
    EXPECT_EQ(PdsWordGetCharCode(word, 5), 0);
    EXPECT_EQ(error_code(), kPdfErrorNone);
    EXPECT_EQ(PdsWordGetCharText(word, 9, nullptr, 0), 0);
    // Starts with ones so that the zero checked below must have been written by the call.
    PdfRect box{1, 1, 1, 1};
    PdsWordGetCharBBox(word, 9, &box);
    EXPECT_EQ(box.left, 0.0f);
    PdsWordGetCharBBox(word, 0, nullptr);
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
    PdsWordGetCharTextState(word, 0, nullptr);
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
    PdsElementGetBBox(reinterpret_cast<PdsElement*>(word), nullptr);
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
    PdsElementGetQuad(reinterpret_cast<PdsElement*>(word), nullptr);
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
    PdsWordListRelease(list);
}

} // namespace

} // namespace pds_word_list_test
