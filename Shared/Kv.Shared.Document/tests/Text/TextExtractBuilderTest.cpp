/*
 * Feeds glyph boxes through TextExtractBuilder and checks the resulting tree of flows, paragraphs,
 * lines, words and characters. Levels are opened from the outside in and committed from the inside
 * out, after which ExtractRoot hands over the tree. The first group shows that a call out of this
 * order is refused with a message naming the missing step. Later groups check the spaces put
 * between words, the separators in the joined text, the splitting of paragraphs at wide gaps, and
 * how long a tree stays valid for its page. Most of them lay out text with AddLine from the
 * fixture, which picks flow and paragraph by id.
 */
#include "TextFixture.h"

#include "Kv.Shared.Document/DocumentExtensions.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"

#include "KvTesting/Document/MemoryDocument.h"
#include "KvTesting/Document/MemoryPage.h"

#include <gtest/gtest.h>

#include <functional>

namespace Kestrova::Shared::Document::Text {
namespace text_extract_builder_test {

namespace {

using namespace Testing;
using Diagnostics::InvalidOperationException;
using Types::Geometry::Rectangle2D;

std::shared_ptr<IPage> OnePage()
{
    // The document is static so that the page's owner lives until the program ends and repeated
    // calls refer to the same page. One test compares a root's page with a second call of this
    // function and depends on that.
    static const auto document = Kestrova::Testing::Document::MemoryDocument::Create({Rectangle2D(0, 0, 612, 792)});
    return document->GetPage(1);
}

struct OrderCase
{
    // Also used as the suffix of the generated test name, so it must be unique within the suite
    // and hold only letters, digits or underscores.
    const char* name;
    std::function<void(TextExtractBuilder&)> calls;
    const char* message;
};

class TextExtractBuilderOrderTest : public ::testing::TestWithParam<OrderCase>
{
};

TEST_P(TextExtractBuilderOrderTest, RefusesCallsOutOfOrder)
{
    TextExtractBuilder builder(OnePage());
    try {
        // The calls run as one block, so an earlier call that fails unexpectedly is caught as
        // well. The comparison of the exact message tells the intended refusal from such a
        // failure.
        GetParam().calls(builder);
        FAIL() << "no failure";
    } catch (const InvalidOperationException& e) {
        EXPECT_EQ(e.Message(), QString::fromLatin1(GetParam().message));
    }
}

// Leaves all four levels open, so a case can go on from the deepest state by adding just the call
// that must fail.
void OpenWord(TextExtractBuilder& b)
{
    b.BeginFlow();
    b.BeginParagraph();
    b.BeginLine();
    b.BeginWord();
}

// The rows cover opening a level twice, closing a level whose child is still open, and using a
// level that was never opened. ExtractRoot counts as closing the outermost level, so an open flow
// blocks it. ParagraphWithOpenLine commits its word first, which leaves the line as the innermost
// open level. On a fresh builder CommitWord asks for BeginWord and not for BeginFlow: the message
// names the nearest missing level.
INSTANTIATE_TEST_SUITE_P(
    Messages, TextExtractBuilderOrderTest,
    ::testing::Values(
        OrderCase{"FlowTwice", [](auto& b) { b.BeginFlow(); b.BeginFlow(); },
                  "A flow is already active. You must call CommitFlow() first."},
        OrderCase{"ParagraphTwice", [](auto& b) { b.BeginFlow(); b.BeginParagraph(); b.BeginParagraph(); },
                  "A paragraph is already active. You must call CommitParagraph() first."},
        OrderCase{"LineTwice", [](auto& b) { b.BeginFlow(); b.BeginParagraph(); b.BeginLine(); b.BeginLine(); },
                  "A line is already active. You must call CommitLine() first."},
        OrderCase{"WordTwice", [](auto& b) { OpenWord(b); b.BeginWord(); },
                  "A word is already active. You must call CommitWord() first."},
        OrderCase{"LineWithOpenWord", [](auto& b) { OpenWord(b); b.CommitLine(); },
                  "A word is currently active. You must call CommitWord() first."},
        OrderCase{"ParagraphWithOpenLine", [](auto& b) { OpenWord(b); b.CommitWord(); b.CommitParagraph(); },
                  "A line is currently active. You must call CommitLine() first."},
        OrderCase{"FlowWithOpenParagraph", [](auto& b) { b.BeginFlow(); b.BeginParagraph(); b.CommitFlow(); },
                  "A paragraph is currently active. You must call CommitParagraph() first."},
        OrderCase{"RootWithOpenFlow", [](auto& b) { b.BeginFlow(); b.ExtractRoot(); },
                  "A flow is currently active. You must call CommitFlow() first."},
        // Committing what was never opened fails instead of touching nothing.
        OrderCase{"CharacterWithoutWord", [](auto& b) { b.CommitCharacter(Box(0, 0, 1, 1), u'a'); },
                  "No word is active. You must call BeginWord() first."},
        OrderCase{"WordWithoutWord", [](auto& b) { b.CommitWord(); },
                  "No word is active. You must call BeginWord() first."},
        OrderCase{"FlowWithoutFlow", [](auto& b) { b.CommitFlow(); },
                  "No flow is active. You must call BeginFlow() first."},
        OrderCase{"ParagraphWithoutFlow", [](auto& b) { b.BeginParagraph(); },
                  "No flow is active. You must call BeginFlow() first."},
        OrderCase{"LineWithoutLine", [](auto& b) { b.CommitLine(); },
                  "No line is active. You must call BeginLine() first."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextExtractBuilderTest, TwoWordsGiveWordSpaceWord)
{
    TextExtractBuilder builder(OnePage());
    // Glyphs are 5 wide and words 5 apart, so "ab" covers 100 to 110 and "cde" 115 to 130.
    AddLine(builder, 1, 1, 100, 700, 10, {"ab", "cde"});
    const auto root = AsElement(builder.ExtractRoot());
    ASSERT_EQ(root->Children().size(), 1);
    // Steps down from the root through flow and paragraph to the line. Both outer levels exist
    // because AddLine opened the line by ids.
    const auto line = root->Children()[0]->Children()[0]->Children()[0];
    ASSERT_EQ(line->Type(), TextElementType::Line);
    // Two words were committed but three children are expected, since the builder puts the space
    // in as a word of its own with one character. Code that counts a line's children must allow
    // for these.
    ASSERT_EQ(line->Children().size(), 3);
    EXPECT_EQ(line->ToString(), QStringLiteral("ab cde"));
    const auto& space = line->Children()[1];
    EXPECT_EQ(space->Type(), TextElementType::Word);
    ASSERT_EQ(space->Children().size(), 1);
    EXPECT_EQ(space->Children()[0]->Value(), QChar(u' '));
    // The space fills the gap: from the end of "ab" to the start of "cde".
    EXPECT_EQ(space->Bounds(), Rectangle2D(110, 700, 115, 710));
    EXPECT_EQ(line->Bounds(), Rectangle2D(100, 700, 130, 710));
    EXPECT_EQ(root->Bounds(), line->Bounds());
    // The last word comes after the inserted space, so its parent link shows that the insertion
    // left the tree connected.
    EXPECT_EQ(line->Children()[2]->Parent(), line);
    EXPECT_EQ(root->Page(), OnePage());
}

struct TextCase
{
    const char* name;
    std::function<void(TextExtractBuilder&)> lines;
    const char* text;
};

class TextOutputTest : public ::testing::TestWithParam<TextCase>
{
};

TEST_P(TextOutputTest, JoinsLevelsWithTheirSeparators)
{
    TextExtractBuilder builder(OnePage());
    GetParam().lines(builder);
    EXPECT_EQ(AsElement(builder.ExtractRoot())->ToString(), QString::fromUtf8(GetParam().text));
}

// Repeating both ids continues the same paragraph, a new paragraph id starts another, and a new
// flow id starts another flow. The second line sits at 688 with height 10, which leaves a gap of 2
// to the line above, far too small to cause a split of its own. A hyphen at the end of a line
// vanishes together with the joining space. The NoText case adds nothing and still needs a root
// that can be turned into text.
INSTANTIATE_TEST_SUITE_P(
    Pad, TextOutputTest,
    ::testing::Values(
        TextCase{"HyphenJoinsLines",
                 [](auto& b) { AddLine(b, 1, 1, 0, 700, 10, {"con-"}); AddLine(b, 1, 1, 0, 688, 10, {"tinue"}); },
                 "continue"},
        TextCase{"LinesJoinWithASpace",
                 [](auto& b) { AddLine(b, 1, 1, 0, 700, 10, {"one"}); AddLine(b, 1, 1, 0, 688, 10, {"two"}); },
                 "one two"},
        TextCase{"ParagraphsBreakOnce",
                 [](auto& b) { AddLine(b, 1, 1, 0, 700, 10, {"one"}); AddLine(b, 1, 2, 0, 688, 10, {"two"}); },
                 "one\ntwo"},
        TextCase{"FlowsBreakTwice",
                 [](auto& b) { AddLine(b, 1, 1, 0, 700, 10, {"one"}); AddLine(b, 2, 1, 0, 688, 10, {"two"}); },
                 "one\n\ntwo"},
        TextCase{"LigaturesAreSpelledOut", [](auto& b) { AddLine(b, 1, 1, 0, 700, 10, {"\uFB01ne"}); }, "fine"},
        TextCase{"NoText", [](auto&) {}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The gaps are the empty distances between one line and the next, so there is one fewer than there
// are lines. The pieces give the number of lines in each resulting paragraph, from top to bottom.
struct SplitCase
{
    const char* name;
    std::vector<double> gaps;
    double height;
    std::vector<qsizetype> pieces;
};

class ParagraphSplitTest : public ::testing::TestWithParam<SplitCase>
{
};

TEST_P(ParagraphSplitTest, CutsWhereAGapExceedsTwiceTheTallestLine)
{
    const auto& c = GetParam();
    TextExtractBuilder builder(OnePage());
    double bottom = 700;
    AddLine(builder, 1, 1, 0, bottom, c.height, {"first"});
    for (const double gap : c.gaps) {
        // With y pointing up, the next bottom lies one gap and one line height lower. From 700
        // with gap 30 and height 10 it becomes 660, so the new line's top is at 670 and exactly 30
        // stays free.
        bottom -= gap + c.height;
        AddLine(builder, 1, 1, 0, bottom, c.height, {"next"});
    }
    // Every line was added with the same flow and paragraph id, so more than one paragraph here
    // can come only from the split by gaps.
    const auto flow = AsElement(builder.ExtractRoot())->Children().at(0);
    std::vector<qsizetype> pieces;
    for (const auto& paragraph : flow->Children()) {
        pieces.push_back(paragraph->Children().size());
        // Splitting moves lines into other paragraphs, and the links upwards have to move with
        // them. A line still pointing to its former paragraph would fail here.
        EXPECT_EQ(paragraph->Parent(), flow);
        for (const auto& line : paragraph->Children())
            EXPECT_EQ(line->Parent(), paragraph);
    }
    EXPECT_EQ(pieces, c.pieces);
}

// At height 10 the limit is 20: gaps of 30 cut and the gap of 1 does not, giving 1, 2 and 1 lines.
// At height 20 the limit is 40, so the same gaps keep all four lines together. A gap of exactly 20
// does not cut, because the comparison is strict.
INSTANTIATE_TEST_SUITE_P(Gaps, ParagraphSplitTest,
                         ::testing::Values(SplitCase{"ThreeParagraphs", {30, 1, 30}, 10, {1, 2, 1}},
                                           SplitCase{"TallLinesStayTogether", {30, 1, 30}, 20, {4}},
                                           SplitCase{"EveryLineAlone", {30, 30}, 10, {1, 1, 1}},
                                           SplitCase{"GapOfExactlyTheThreshold", {20}, 10, {2}},
                                           SplitCase{"OneLine", {}, 10, {1}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TextElementTest, IsValidOnlyOnItsPageUntilTheCacheIsDropped)
{
    const auto document = Kestrova::Testing::Document::MemoryDocument::Create(
        {Rectangle2D(0, 0, 612, 792), Rectangle2D(0, 0, 612, 792)});
    // Its page also has number 1 and the same size, so validity cannot rest on the page number
    // alone.
    const auto other = Kestrova::Testing::Document::MemoryDocument::Create({Rectangle2D(0, 0, 612, 792)});
    const auto page = document->GetPage(1);
    auto* memoryPage = dynamic_cast<Kestrova::Testing::Document::MemoryPage*>(page.get());
    ASSERT_NE(memoryPage, nullptr);
    // The page's text is dated one second back so that the tree built next is certainly newer.
    // With the current time both stamps could fall on the same millisecond.
    memoryPage->SetTextTimestamp(QDateTime::currentDateTime().addSecs(-1));

    TextExtractBuilder builder(page);
    AddLine(builder, 1, 1, 0, 700, 10, {"text"});
    const auto root = builder.ExtractRoot();
    EXPECT_TRUE(root->IsValidOn(page));
    EXPECT_FALSE(root->IsValidOn(document->GetPage(2)));
    EXPECT_FALSE(root->IsValidOn(other->GetPage(1)));
    EXPECT_FALSE(root->IsValidOn(nullptr));
    // One millisecond after the tree's creation is enough to make the page's text newer, and the
    // tree then stops being valid on its own page.
    memoryPage->SetTextTimestamp(root->CreationTimestamp().addMSecs(1));
    EXPECT_FALSE(root->IsValidOn(page));
}

TEST(TextElementTest, SelectionLineOfALeafRunsAcrossItsQuad)
{
    const auto word = TextElement::CreateWord(nullptr);
    word->AddChild(TextElement::CreateCharacter(word, Box(0, 0, 10, 20), u'a'));
    word->AddChild(TextElement::CreateCharacter(word, Box(10, 0, 10, 20), u'b'));
    // The children were attached by hand without the builder, so the word's box is brought up to
    // date here before it is read, and again after the removals below.
    word->UpdateBounds();
    // The line runs from the top left to the bottom right, moved in by a tenth of the glyph's
    // width at either end: 0 + 1 and 10 - 1. The word takes its start from the first glyph and its
    // end from the last, 20 - 1 = 19, so the inset does not grow with the word.
    EXPECT_EQ(word->Children()[0]->QuadSelectionLineStart(), Types::Geometry::Point2D(1, 20));
    EXPECT_EQ(word->Children()[0]->QuadSelectionLineEnd(), Types::Geometry::Point2D(9, 0));
    EXPECT_EQ(word->QuadSelectionLineStart(), Types::Geometry::Point2D(1, 20));
    EXPECT_EQ(word->QuadSelectionLineEnd(), Types::Geometry::Point2D(19, 0));

    word->RemoveChild(word->Children()[0]);
    // Removing the first child moves the second into its place, so index 0 is right both times.
    word->RemoveChild(word->Children()[0]);
    word->UpdateBounds();
    EXPECT_TRUE(word->Quad().IsEmpty());
    EXPECT_EQ(word->ToString(), QString());
}

TEST(TextElementTest, PadAppendsTheSeparatorAfterEachLevel)
{
    // A line normally gets a space, with three exceptions: a trailing hyphen is removed and
    // nothing added, an existing space is not doubled, and empty text stays empty. Word, Character
    // and None leave the text as it is.
    const struct
    {
        const char* before;
        TextElementType type;
        const char* after;
    } cases[] = {
        {"a", TextElementType::Flow, "a\n\n"},        {"a", TextElementType::Paragraph, "a\n"},
        {"a", TextElementType::Line, "a "},           {"a-", TextElementType::Line, "a"},
        {"a ", TextElementType::Line, "a "},          {"", TextElementType::Line, ""},
        {"a", TextElementType::Word, "a"},            {"a", TextElementType::Character, "a"},
        {"a", TextElementType::None, "a"},
    };
    for (const auto& c : cases) {
        QString builder = QString::fromLatin1(c.before);
        DocumentExtensions::Pad(builder, c.type);
        EXPECT_EQ(builder, QString::fromLatin1(c.after)) << c.before << " " << static_cast<int>(c.type);
    }
    QString builder;
    // Page has no separator and is refused instead of being passed through like None. The same
    // goes for the number 9 cast to the type.
    EXPECT_THROW(DocumentExtensions::Pad(builder, TextElementType::Page), Diagnostics::ArgumentOutOfRangeException);
    EXPECT_THROW(DocumentExtensions::Pad(builder, static_cast<TextElementType>(9)),
                 Diagnostics::ArgumentOutOfRangeException);
}

} // namespace

} // namespace text_extract_builder_test
} // namespace Kestrova::Shared::Document::Text
