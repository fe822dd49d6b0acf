/*
 * Checks text extraction from a page down to its characters: the page gives a word list, words
 * give runs and text objects, and a line list is built from a word list. The pages are small and
 * written by hand, so word counts, texts and fonts are known in advance. Much of the checking
 * concerns ownership: wrappers share one native list, and releasing or disposing of them must
 * lower the counts by exactly one. Indexes out of range give empty results and do not throw.
 */
#include "BindingFixture.h"

#include "Kestrova.PDF.SDK.UWP/InvalidObjectException.h"
#include "Kestrova.PDF.SDK.UWP/PdfDoc.h"
#include "Kestrova.PDF.SDK.UWP/PdsLine.h"
#include "Kestrova.PDF.SDK.UWP/PdsText.h"

#include <QStringList>

#include <typeinfo>

namespace Kestrova::Sdk::Testing {
namespace text_extraction_test {

namespace {

// "Hello world" in one text object, "Hello" split over two text objects
// (a word of two runs) on a second line.
class TextExtractionTest : public BindingTest
{
protected:
    // The extra objects are numbered from 4, as the page's references expect: 4 is the content and
    // 5 the font. The document stands before the page because members are built in this order and
    // destroyed in reverse, so the page goes first.
    PdfDoc doc = OpenPages(
        {"/MediaBox [0 0 300 200] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >>"},
        {StreamObject("BT /F1 20 Tf 20 150 Td (Hello world) Tj ET "
                      "BT /F1 20 Tf 20 80 Td (Hel) Tj ET BT /F1 20 Tf 50 80 Td (lo) Tj ET"),
         "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"});
    PdfPage page = std::move(*doc.AcquirePage(0));
};

TEST_F(TextExtractionTest, TheWordListIsSharedAndCountedPerWrapper)
{
    auto first = page.AcquireWordList(kWordExtractionAlgBasic);
    ASSERT_TRUE(first.has_value()) << LastError();
    auto second = page.AcquireWordList(kWordExtractionAlgLatest);
    ASSERT_TRUE(second.has_value());
    // Both calls return the same native list although they name different algorithms. Two wrappers
    // count 2, so the first Release leaves 1 and the second 0.
    EXPECT_EQ(first->_obj(), second->_obj());
    EXPECT_EQ(first->Release(), 1);
    // Release empties the wrapper it is called on, even though the list lives on through the other
    // one.
    EXPECT_THROW(first->GetNumWords(), InvalidObjectException);
    EXPECT_GE(second->GetNumWords(), 3);
    EXPECT_EQ(second->Release(), 0);
    EXPECT_FALSE(page.AcquireWordList(1).has_value());
    EXPECT_EQ(sdk.GetErrorType(), kPdfErrorNotImplemented);
}

TEST_F(TextExtractionTest, WordsCarryTheirTextCharactersAndRuns)
{
    auto words = page.AcquireWordList(kWordExtractionAlgBasic);
    ASSERT_TRUE(words.has_value());
    // Three words: "Hello" and "world" from the first text object, and the "Hello" joined from two
    // objects.
    ASSERT_EQ(words->GetNumWords(), 3);
    auto hello = words->GetWord(0);
    ASSERT_TRUE(hello.has_value());
    EXPECT_EQ(hello->GetText(), QStringLiteral("Hello"));
    EXPECT_EQ(hello->GetNumChars(), 5);
    EXPECT_EQ(hello->GetCharCode(0), 'H');
    EXPECT_EQ(hello->GetCharText(4), QStringLiteral("o"));
    // Valid indexes are 0 to 4; 5 gives an empty text.
    EXPECT_EQ(hello->GetCharText(5), QStringLiteral(""));
    const PdfRect box = hello->GetBBox();
    EXPECT_LT(box.left, box.right);
    // In PDF coordinates y grows upwards, so the bottom is the smaller value.
    EXPECT_LT(box.bottom, box.top);
    EXPECT_GT(hello->GetCharBBox(1).left, hello->GetCharBBox(0).left);
    EXPECT_EQ(hello->GetNumTextRuns(), 1);
    EXPECT_FALSE(words->GetWord(3).has_value());

    auto split = words->GetWord(2);
    ASSERT_TRUE(split.has_value());
    EXPECT_EQ(split->GetText(), QStringLiteral("Hello"));
    ASSERT_EQ(split->GetNumTextRuns(), 2);
    auto run = split->GetTextRun(1);
    ASSERT_TRUE(run.has_value());
    // The indexes count within the run's own text object, not within the word, and the last one is
    // exclusive: "lo" runs from 0 to 2 although it stands at 3 in the word.
    EXPECT_EQ(run->GetFirstCharIndex(), 0);
    EXPECT_EQ(run->GetLastCharIndex(), 2);
    // Taken before the text object is fetched, to show that any hold it has on the page ends with
    // the block.
    const int refs = page.GetRefNum();
    {
        auto holder = run->GetTextObject();
        ASSERT_TRUE(holder.has_value());
        EXPECT_EQ(holder->GetObjectType(), kPdsPageText);
    }
    EXPECT_EQ(page.GetRefNum(), refs);
    EXPECT_FALSE(split->GetTextRun(2).has_value());
}

TEST_F(TextExtractionTest, AWordOfTwoRunsCountsTheCharactersOfBoth)
{
    auto words = page.AcquireWordList(kWordExtractionAlgBasic);
    ASSERT_TRUE(words.has_value());
    auto split = words->GetWord(2);
    ASSERT_TRUE(split.has_value());
    ASSERT_EQ(split->GetNumTextRuns(), 2);
    int sum = 0;
    for (int i = 0; i < 2; ++i) {
        auto run = split->GetTextRun(i);
        ASSERT_TRUE(run.has_value());
        // As the last index is exclusive, the difference is the length: 3 for "Hel" plus 2 for
        // "lo" gives the word's 5 characters.
        sum += run->GetLastCharIndex() - run->GetFirstCharIndex();
        auto text = run->GetTextObject();
        ASSERT_TRUE(text.has_value());
        EXPECT_EQ(typeid(*text), typeid(PdsText));
    }
    EXPECT_EQ(split->GetNumChars(), sum);
    auto first = split->GetTextRun(0);
    const int firstCount = first->GetLastCharIndex() - first->GetFirstCharIndex();
    // Character indexes of a word run on across its runs: index 3 is the first character of the
    // second run, the "l" of "lo".
    EXPECT_EQ(split->GetCharCode(firstCount), 'l');
    // An index below the range gives code 0, and one past the end gives an empty text.
    EXPECT_EQ(split->GetCharCode(-1), 0);
    EXPECT_EQ(split->GetCharText(split->GetNumChars()), QStringLiteral(""));

    // Asks for a character of the second run, so the lookup has to pass the first run to find size
    // and font.
    const PdfTextState state = split->GetCharTextState(firstCount);
    EXPECT_FLOAT_EQ(state.font_size, 20);
    ASSERT_TRUE(state.font) << LastError();
    EXPECT_EQ(state.font->GetFontName(), QStringLiteral("Helvetica"));
    EXPECT_EQ(split->GetCharTextState(99).font, nullptr);  // nothing written
}

TEST_F(TextExtractionTest, AWordWrapperGoesAndTheListReleasesOnce)
{
    auto words = page.AcquireWordList(kWordExtractionAlgBasic);
    ASSERT_TRUE(words.has_value());
    auto word = words->GetWord(0);
    ASSERT_TRUE(word.has_value());
    // A copy refers to the same word, and disposing of the first wrapper leaves the copy readable.
    PdsWord other = *word;
    word->Dispose();
    EXPECT_EQ(other.GetText(), QStringLiteral("Hello"));
    // Read while the list is still held, so that the drop by one can be put down to the list. The
    // second Dispose finds the wrapper empty and must not lower the count again.
    const int refs = page.GetRefNum();
    words->Dispose();
    EXPECT_EQ(words->_obj(), nullptr);
    words->Dispose();
    EXPECT_EQ(page.GetRefNum(), refs - 1);  // the list's hold on its page went with it
}

// "Plain" in Helvetica, "Bold" in Helvetica-Bold on one line.
TEST_F(TextExtractionTest, ALineOfMixedFontsHasNoOneStateAndReportsItsFirstWords)
{
    // Two lines, at y = 40 and y = 10. The first changes from F1 to F2 between its words, the
    // second uses F1 twice, so the mixed line can be compared with a uniform one.
    PdfDoc mixed = OpenPages(
        {"/MediaBox [0 0 300 100] /Contents 4 0 R /Resources << /Font << /F1 5 0 R /F2 6 0 R >> >>"},
        {StreamObject("BT /F1 20 Tf 20 40 Td (Plain) Tj ET BT /F2 20 Tf 71 40 Td (Bold) Tj ET "
                      "BT /F1 20 Tf 20 10 Td (Same) Tj ET BT /F1 20 Tf 78 10 Td (font) Tj ET"),
         "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
         "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica-Bold >>"});
    auto mixedPage = mixed.AcquirePage(0);
    ASSERT_TRUE(mixedPage.has_value());
    auto words = mixedPage->AcquireWordList(kWordExtractionAlgBasic);
    ASSERT_TRUE(words.has_value());
    auto lines = mixedPage->AcquireTextLineList(&*words, kTextLineExtractionAlgBasic);
    ASSERT_TRUE(lines.has_value()) << LastError();
    ASSERT_EQ(lines->GetNumTextLines(), 2);
    QStringList texts;
    for (int i = 0; i < 2; ++i) {
        auto line = lines->GetTextLine(i);
        ASSERT_TRUE(line.has_value());
        const PdfTextState state = line->GetTextState();
        ASSERT_TRUE(state.font) << LastError();
        // Both lines name Helvetica: the mixed one reports the font of its first word, "Plain",
        // even though HasTextState is false for it. A font in the result is therefore no sign that
        // the whole line uses it.
        EXPECT_EQ(state.font->GetFontName(), QStringLiteral("Helvetica")) << i;
        texts.append(line->GetText());
        // Chosen by the line's text and not by its index, because the test does not depend on the
        // order of the lines. The texts are sorted before the comparison for the same reason.
        EXPECT_EQ(line->HasTextState(), line->GetText() == QStringLiteral("Same font")) << i;
    }
    texts.sort();
    EXPECT_EQ(texts, QStringList({QStringLiteral("Plain Bold"), QStringLiteral("Same font")}));
}

TEST_F(TextExtractionTest, LinesJoinTheirWordsWithOneBlank)
{
    auto words = page.AcquireWordList(kWordExtractionAlgBasic);
    ASSERT_TRUE(words.has_value());
    auto lines = page.AcquireTextLineList(&*words, kTextLineExtractionAlgBasic);
    ASSERT_TRUE(lines.has_value()) << LastError();
    ASSERT_EQ(lines->GetNumTextLines(), 2);
    auto line = lines->GetTextLine(0);
    ASSERT_TRUE(line.has_value());
    EXPECT_EQ(line->GetText(), QStringLiteral("Hello world"));
    // 5 + 1 + 5 = 11: one blank between the words and nothing after the last.
    EXPECT_EQ(line->GetText().size(), 11);
    EXPECT_EQ(line->GetNumWords(), 2);
    // The line refers to the words of the list it was built from and makes no copies, so the
    // handles are the same.
    EXPECT_EQ(line->GetWord(1)->_obj(), words->GetWord(1)->_obj());
    EXPECT_TRUE(line->HasTextState());
    EXPECT_EQ(line->GetTextLineFlags(), 0);
    // Any element handle reads as an element of the line kind.
    const PdsLine asElement(line->_obj(), line->LifetimeToken());
    const PdfRect box = asElement.GetBBox();
    // The box read through the second wrapper must agree with the line's own, as both wrap one
    // handle.
    EXPECT_EQ(box.left, line->GetBBox().left);
    EXPECT_EQ(box.top, line->GetBBox().top);
    EXPECT_GT(box.right, box.left);
    // A line list needs a word list to work on; a null one gives no result and a malformed input
    // error.
    EXPECT_FALSE(page.AcquireTextLineList(nullptr, kTextLineExtractionAlgBasic).has_value());
    EXPECT_EQ(sdk.GetErrorType(), kPdfErrorMalformedInput);
    // One successful call means one count, so a single Release brings it to 0.
    EXPECT_EQ(lines->Release(), 0);
}

} // namespace

} // namespace text_extraction_test
} // namespace Kestrova::Sdk::Testing
