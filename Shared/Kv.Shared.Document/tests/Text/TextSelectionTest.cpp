/*
 * Checks how a line dragged across a page turns into selected text. The fixture builds two lines
 * of words through TextExtractBuilder and keeps the root, from which CreateSelection,
 * SelectSingle, FindElementAt and SelectByQuads are called. CreateSelection returns an accumulator
 * that holds one element per touched line, the joined text, the bounds and a corrected version of
 * the drag. Further tests turn the text, leave the page empty or use broken glyph boxes, and the
 * last one asks for levels that do not fit.
 */
#include "TextFixture.h"

#include "Kv.Shared.Document/Text/TextSelectionAccumulator.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"

#include "KvTesting/Document/MemoryDocument.h"

#include <gtest/gtest.h>

#include <limits>

namespace Kestrova::Shared::Document::Text {
namespace text_selection_test {

namespace {

using namespace Testing;
using Types::Geometry::Line2D;
using Types::Geometry::Point2D;
using Types::Geometry::Rectangle2D;

// Line 1, y 700 to 710: "alpha" 100-125, space, "beta" 130-150, space,
// "gamma" 155-180. Line 2, y 680 to 690: "delta" 100-125, space,
// "epsilon" 130-165. One flow, one paragraph.
class TextSelectionTest : public ::testing::Test
{
protected:
    // Runs before each test, so a test gets a tree of its own. Two calls with the same ids put
    // both lines into one paragraph, and the 10 between them is below the gap that would split it.
    void SetUp() override
    {
        TextExtractBuilder builder(_document->GetPage(1));
        AddLine(builder, 1, 1, 100, 700, 10, {"alpha", "beta", "gamma"});
        AddLine(builder, 1, 1, 100, 680, 10, {"delta", "epsilon"});
        _root = AsElement(builder.ExtractRoot());
    }

    // Collects line elements and trims them to whole words. The order of the two points matters,
    // since it sets the direction of the selection.
    std::shared_ptr<TextSelectionAccumulator> ByWord(double x1, double y1, double x2, double y2) const
    {
        return _root->CreateSelection(Line2D(x1, y1, x2, y2), TextElementType::Line, TextElementType::Word);
    }

    // Lists the words below each selected line. Spaces are words too and appear as entries of
    // their own.
    static QStringList Texts(const TextSelectionAccumulator& selection)
    {
        QStringList texts;
        for (const auto& element : selection.Elements()) {
            for (const auto& child : element->Children())
                texts << child->ToString();
        }
        return texts;
    }

    // Declared before the root, so it is destroyed after it and the page's document outlives the
    // tree.
    std::shared_ptr<Kestrova::Testing::Document::MemoryDocument> _document =
        Kestrova::Testing::Document::MemoryDocument::Create({Rectangle2D(0, 0, 612, 792)});
    std::shared_ptr<TextElement> _root;
};

// "alpha" has its middle at 112.5 and "gamma" at 167.5. A drag starting at 105 takes in "alpha"
// and one starting at 120 leaves it out; an end at 175 takes in "gamma" and one at 160 does not.
// The spaces next to a dropped word stay selected.
TEST_F(TextSelectionTest, WordEndsCountOnlyPastTheirMiddle)
{
    const struct
    {
        double x1, x2;
        QStringList words;
    } cases[] = {
        {105, 175, {"alpha", " ", "beta", " ", "gamma"}},
        {120, 175, {" ", "beta", " ", "gamma"}},
        {105, 160, {"alpha", " ", "beta", " "}},
        {120, 160, {" ", "beta", " "}},
    };
    for (const auto& c : cases) {
        // Swapping the two ends must give the same words in reading order. Only the reported
        // direction may change.
        for (const bool backwards : {false, true}) {
            const auto selection = backwards ? ByWord(c.x2, 705, c.x1, 705) : ByWord(c.x1, 705, c.x2, 705);
            ASSERT_EQ(selection->Elements().size(), 1) << c.x1 << backwards;
            const auto& line = selection->Elements()[0];
            EXPECT_EQ(line->Type(), TextElementType::Line);
            // The selected line has no parent, so it stands apart from the page's tree and may
            // hold fewer words than the line it came from.
            EXPECT_EQ(line->Parent(), nullptr);
            EXPECT_EQ(Texts(*selection), c.words) << c.x1 << " " << c.x2 << " " << backwards;
            // The words are joined with nothing between them because the spaces are already among
            // them. No separator may follow the single line either.
            EXPECT_EQ(selection->ToString(), c.words.join(QString())) << c.x1 << backwards;
            // The corrected line keeps the direction of the drag.
            const Line2D corrected = selection->CorrectedLine();
            EXPECT_EQ(selection->IsLineInverted(), backwards);
            EXPECT_EQ(corrected.Point1().X() > corrected.Point2().X(), backwards) << c.x1;
        }
    }
}

TEST(TextSelectionTurnedTest, TurnedTextSelectsAsUpright)
{
    const auto document = Kestrova::Testing::Document::MemoryDocument::Create({Rectangle2D(0, 0, 612, 792)});
    // Coordinates are those of the upright layout. In the last two drags the lower end at 160 lies
    // past the middle of "epsilon", 147.5, so the word is included. Ending at 120 on the upper
    // line drops "alpha" but keeps the space after it.
    const struct
    {
        double x1, y1, x2, y2;
        const char* text;
    } drags[] = {
        {105, 705, 175, 705, "alpha beta gamma"},
        {120, 705, 160, 705, " beta "},
        {175, 705, 120, 705, " beta gamma"},
        {105, 705, 160, 685, "alpha beta gamma delta epsilon"},
        {160, 685, 120, 705, " beta gamma delta epsilon"},
    };
    for (const double degrees : {0.0, 30.0, 90.0, 180.0, 250.0}) {
        // Glyphs and drag are turned by the same matrix around the same point, so their relative
        // position is unchanged and the upright results must hold at any angle. Code that compared
        // plain x or y values would pass at 0 degrees and fail at 90.
        const auto turn = Types::Geometry::Matrix2D::CreateRotation(Types::Numerics::Angle::FromDegrees(degrees),
                                                                     Point2D(300, 400));
        TextExtractBuilder builder(document->GetPage(1));
        AddLine(builder, 1, 1, 100, 700, 10, {"alpha", "beta", "gamma"}, turn);
        AddLine(builder, 1, 1, 100, 680, 10, {"delta", "epsilon"}, turn);
        const auto root = builder.ExtractRoot();
        for (const auto& d : drags) {
            const Line2D drag = Line2D(d.x1, d.y1, d.x2, d.y2).Transform(turn);
            const auto selection = root->CreateSelection(drag, TextElementType::Line, TextElementType::Word);
            EXPECT_EQ(selection->ToString(), QString::fromLatin1(d.text)) << degrees << " " << d.x1 << "," << d.y1;
            // A drag is inverted if it starts on the lower line, since y points up, or further
            // right on the same line. This is worked out from the unturned numbers, because
            // direction is judged along the text and not along the page's axes.
            EXPECT_EQ(selection->IsLineInverted(), d.y1 < d.y2 || (d.y1 == d.y2 && d.x1 > d.x2)) << degrees;
        }
    }
}

TEST_F(TextSelectionTest, ADragAcrossLinesGivesOneElementPerLine)
{
    for (const bool backwards : {false, true}) {
        const auto selection = backwards ? ByWord(160, 685, 105, 705) : ByWord(105, 705, 160, 685);
        ASSERT_EQ(selection->Elements().size(), 2) << backwards;
        EXPECT_EQ(selection->ToString(), QStringLiteral("alpha beta gamma delta epsilon")) << backwards;
        // All words are selected, so the box joins both lines: the right edge 180 comes from
        // "gamma", the lower edge 680 from the second line.
        EXPECT_EQ(selection->Bounds(), Rectangle2D(100, 680, 180, 710));
        EXPECT_FALSE(selection->IsEmpty());
        const auto geometry = selection->CreateGeometry();
        EXPECT_EQ(geometry->FillRule(), Types::Geometry::Enumerations::FillRule2D::Nonzero);
        EXPECT_EQ(geometry->Figures().size(), 2u);
        // From the top of "alpha" to the foot of "epsilon", or back.
        const Line2D expected(Point2D(100.5, 710), Point2D(164.5, 680));
        // The drag's own ends at 105 and 160 are replaced by the outer glyphs of the selected
        // words, moved in by a tenth of a glyph 5 wide: 100 + 0.5 and 165 - 0.5. A backwards drag
        // gives the same line with its ends swapped.
        EXPECT_EQ(selection->CorrectedLine(), backwards ? expected.Reverse() : expected);
    }
}

TEST_F(TextSelectionTest, SelectSingleSkipsSpaceWords)
{
    // The drag starts at 127, in the space between 125 and 130, and runs on into "beta". The space
    // is passed over in favour of the real word.
    const auto word = _root->SelectSingle(Line2D(127, 705, 145, 705), TextElementType::Word);
    ASSERT_EQ(word->Elements().size(), 1);
    EXPECT_EQ(word->ToString(), QStringLiteral("beta"));
    EXPECT_EQ(word->Mode(), TextElementType::Word);

    // A line of no length touches nothing but the space, so the space itself is returned instead
    // of an empty selection.
    const auto space = _root->SelectSingle(Line2D(127, 705, 127, 705), TextElementType::Word);
    ASSERT_EQ(space->Elements().size(), 1);
    EXPECT_EQ(space->ToString(), QStringLiteral(" "));

    const auto tap = _root->SelectSingle(Line2D(140, 685, 140, 685), TextElementType::Word);
    EXPECT_EQ(tap->ToString(), QStringLiteral("epsilon"));
}

TEST_F(TextSelectionTest, FindElementAtNeedsThePointInsideABox)
{
    // The first point lies between the lines, 5 away from both, and the second far to the right of
    // "gamma", which ends at 180. Neither is moved to the nearest element; the result is null.
    EXPECT_EQ(_root->FindElementAt(Point2D(140, 695), TextElementType::Line, 0.5), nullptr);
    EXPECT_EQ(_root->FindElementAt(Point2D(300, 705), TextElementType::Word, 0.5), nullptr);
    const auto line = std::dynamic_pointer_cast<TextElement>(
        _root->FindElementAt(Point2D(112, 705), TextElementType::Line, 0.5));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->ToString(), QStringLiteral("alpha beta gamma"));
    const auto character = std::dynamic_pointer_cast<TextElement>(
        _root->FindElementAt(Point2D(112, 705), TextElementType::Character, 0));
    ASSERT_NE(character, nullptr);
    // The letters of "alpha" start at 100, 105 and 110, so 112 falls on the third one.
    EXPECT_EQ(character->Value(), QChar(u'p'));
    // Edges count.
    EXPECT_NE(_root->FindElementAt(Point2D(100, 710), TextElementType::Word, 0), nullptr);
}

TEST_F(TextSelectionTest, SelectByQuadsKeepsTheWordsUnderTheRectangles)
{
    const std::vector<Rectangle2D> nothing{Rectangle2D(300, 300, 310, 310)};
    // When no word is hit the result is null and not an empty copy, so callers have to check it
    // before use.
    EXPECT_EQ(_root->SelectByQuads(nothing, TextElementType::Word, nullptr), nullptr);

    const auto parent = TextElement::CreatePage(_document->GetPage(1));
    // The rectangles cover just a small part of "beta" and "epsilon", yet whole words are kept.
    // One rectangle lies on each line, so the copy must keep two lines.
    const QList<Rectangle2D> overBeta{Rectangle2D(135, 702, 140, 704), Rectangle2D(140, 682, 141, 683)};
    const auto copy = _root->SelectByQuads(overBeta, TextElementType::Word, parent);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Parent(), parent);
    EXPECT_EQ(copy->Type(), TextElementType::Page);
    // The replacement turns the expected text into "beta epsilon": both lines belong to one
    // paragraph and are joined by a space, not a line break.
    EXPECT_EQ(copy->ToString(), QStringLiteral("beta\nepsilon").replace(u'\n', u' '));
    const auto paragraph = copy->Children().at(0)->Children().at(0);
    ASSERT_EQ(paragraph->Children().size(), 2);
    // Bounds are those of the kept words, not of the source line, which ran from 100 to 180. The
    // paragraph then spans 130 to 165, the right edge coming from "epsilon".
    EXPECT_EQ(paragraph->Children()[0]->Bounds(), Rectangle2D(130, 700, 150, 710));
    EXPECT_EQ(paragraph->Bounds(), Rectangle2D(130, 680, 165, 710));
    // The copy leaves the page's tree alone.
    EXPECT_EQ(_root->ToString(), QStringLiteral("alpha beta gamma delta epsilon"));
}

TEST(TextSelectionEmptyTest, APageWithoutTextSelectsNothing)
{
    const auto document = Kestrova::Testing::Document::MemoryDocument::Create({Rectangle2D(0, 0, 612, 792)});
    TextExtractBuilder builder(document->GetPage(1));
    const auto root = builder.ExtractRoot();
    const auto selection = root->CreateSelection(Line2D(0, 0, 600, 700), TextElementType::Line, TextElementType::Word);
    EXPECT_TRUE(selection->IsEmpty());
    EXPECT_EQ(selection->ToString(), QString());
    EXPECT_TRUE(selection->CreateGeometry()->Figures().empty());
    // With no glyph to align to, the corrected line is the drag itself, unchanged.
    EXPECT_EQ(selection->CorrectedLine(), Line2D(0, 0, 600, 700));
    EXPECT_EQ(selection->Page(), document->GetPage(1));
    EXPECT_TRUE(root->SelectSingle(Line2D(1, 1, 1, 1), TextElementType::Word)->IsEmpty());
}

TEST(TextSelectionBrokenTest, GlyphsWithoutSizeOrNumbersSelectWithoutFailing)
{
    const auto document = Kestrova::Testing::Document::MemoryDocument::Create({Rectangle2D(0, 0, 612, 792)});
    const double nan = std::numeric_limits<double>::quiet_NaN();
    TextExtractBuilder builder(document->GetPage(1));
    builder.BeginLine(1, 1);
    // One glyph has no size, one has a left edge that is not a number, and one is normal. Each
    // becomes a word, so the broken boxes take part in spacing, bounds and hit tests. Comparisons
    // with NaN are false, which can upset code that relies on sorting or on one of two branches
    // being right.
    for (const auto& quad : {Box(100, 700, 0, 0), Box(nan, 700, 5, 10), Box(110, 700, 5, 10)}) {
        builder.BeginWord();
        builder.CommitCharacter(quad, u'x');
        builder.CommitWord();
    }
    builder.CommitLine();
    AddLine(builder, 1, 1, 100, 680, 10, {"ok"});
    const auto root = builder.ExtractRoot();
    // The drags run down across both lines, back up, from a point that is not a number, and with
    // no length right on the glyph without size. What gets selected is left open; the calls just
    // have to return without throwing.
    for (const Line2D& drag : {Line2D(100, 705, 112, 685), Line2D(112, 685, 100, 705), Line2D(nan, nan, 1, 1),
                               Line2D(100, 700, 100, 700)}) {
        EXPECT_NO_THROW(root->CreateSelection(drag, TextElementType::Line, TextElementType::Word)->ToString());
        EXPECT_NO_THROW(root->SelectSingle(drag, TextElementType::Word));
        EXPECT_NO_THROW(root->FindElementAt(drag.Point1(), TextElementType::Character, 0));
    }
}

TEST_F(TextSelectionTest, ElementsOfAnotherLevelAreRefused)
{
    // This accumulator takes line elements, so the word picked below, four levels under the root,
    // has to be refused.
    TextSelectionAccumulator lines(_root, TextElementType::Line, TextElementType::Word, Line2D());
    const auto word = _root->Children()[0]->Children()[0]->Children()[0]->Children()[0];
    try {
        lines.AddElement(word);
        FAIL() << "no failure";
    } catch (const Diagnostics::ArgumentException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Invalid mode."));
        EXPECT_EQ(e.ParamName(), QStringLiteral("element"));
    }
    const TextSelectionAccumulator pages(_root, TextElementType::Page, TextElementType::Word, Line2D());
    // Collected pages cannot be turned into a text element, so Create must throw even though the
    // accumulator itself could be built.
    EXPECT_THROW(TextElement::Create(pages), Diagnostics::ArgumentException);
    // Flows asked of a paragraph's lines.
    const auto paragraph = _root->Children()[0]->Children()[0];
    try {
        // Flows sit above paragraphs in the tree, so none can be collected from inside one. The
        // request is refused with an exception and does not end in an empty selection.
        paragraph->CreateSelection(Line2D(101, 705, 160, 685), TextElementType::Flow, TextElementType::Word);
        FAIL() << "no failure";
    } catch (const Diagnostics::ArgumentException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Mode cannot be larger than Character"));
    }
}

} // namespace

} // namespace text_selection_test
} // namespace Kestrova::Shared::Document::Text
