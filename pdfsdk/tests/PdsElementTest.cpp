// The geometry every text element shares (orientation, size, overlap, the
// gap between boxes, guide rules), and the run, word and line steps the
// extraction builds on, run on runs, words and lines of real pages.
#include "PdsWordTestSupport.h"

#include "text/pds_element.h"
#include "text/pds_text_line.h"
#include "text/pds_text_run.h"
#include "text/pds_word.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace pds_element_test {

namespace {

using namespace kv_test;

constexpr float kPi = 3.1415927f;

CPdsElement element_at(float angle, const fz_rect& box = fz_rect{0, 0, 10, 10})
{
    CPdsElement element;
    element.set_angle(angle);
    element.set_box(box);
    return element;
}

TEST(PdsElementTest, OrientationFollowsTheAngleTolerance)
{
    struct Row {
        float angle;
        bool horizontal;
        bool vertical;
    };
    for (const Row& row : {Row{3.14f, true, false}, Row{1.5708f, false, true}, Row{0.02f, false, false},
                           Row{0.0f, true, false}, Row{-kPi, true, false}, Row{-1.5708f, false, true}}) {
        const CPdsElement e = element_at(row.angle);
        EXPECT_EQ(e.is_horizontal(), row.horizontal) << row.angle;
        EXPECT_EQ(e.is_vertical(), row.vertical) << row.angle;
    }
    EXPECT_TRUE(element_at(0.5f).is_parallel(element_at(0.51f)));
    EXPECT_FALSE(element_at(0.5f).is_parallel(element_at(0.6f)));
    EXPECT_TRUE(element_at(0.5f).is_perpendicular(element_at(2.07f)));
    EXPECT_FALSE(element_at(0.5f).is_perpendicular(element_at(0.51f)));
    // No wrapping: +pi and -pi are not parallel.
    EXPECT_FALSE(element_at(kPi).is_parallel(element_at(-kPi)));
}

TEST(PdsElementTest, SmallMeansBelowFortyEightBothWays)
{
    EXPECT_TRUE(element_at(0, fz_rect{0, 0, 47, 12}).is_small());
    EXPECT_FALSE(element_at(0, fz_rect{0, 0, 48, 12}).is_small());
    EXPECT_FALSE(element_at(0, fz_rect{0, 0, 12, 48}).is_small());
}

TEST(PdsElementTest, TouchingBoxesOverlapAndHaveNoGap)
{
    const CPdsElement left = element_at(0, fz_rect{0, 0, 10, 10});
    EXPECT_TRUE(left.overlaps(element_at(0, fz_rect{10, 0, 20, 10}), 0));
    EXPECT_FALSE(left.overlaps(element_at(0, fz_rect{10.5f, 0, 20, 10}), 0));
    EXPECT_TRUE(left.overlaps(element_at(0, fz_rect{10.5f, 0, 20, 10}), 0.25f));

    const fz_rect gap = gap_rect(fz_rect{0, 0, 10, 10}, fz_rect{20, 2, 30, 12});
    EXPECT_EQ((std::vector<float>{gap.x0, gap.y0, gap.x1, gap.y1}), (std::vector<float>{10, 2, 20, 10}));
    // The other way round gives the same free rectangle.
    const fz_rect back = gap_rect(fz_rect{20, 2, 30, 12}, fz_rect{0, 0, 10, 10});
    EXPECT_EQ((std::vector<float>{back.x0, back.y0, back.x1, back.y1}), (std::vector<float>{10, 2, 20, 10}));
    const fz_rect none = gap_rect(fz_rect{0, 0, 10, 10}, fz_rect{5, 5, 15, 15});
    EXPECT_EQ((std::vector<float>{none.x0, none.y0, none.x1, none.y1}), (std::vector<float>{0, 0, 0, 0}));
}

TEST(PdsElementTest, GuideRulesOrderTheirEndsAndStraightenNearlyLevelOnes)
{
    CPdsLine level;
    level.set_end_points(fz_point{110, 21}, fz_point{10, 21.0004f});
    EXPECT_FLOAT_EQ(level.start().x, 10);
    EXPECT_FLOAT_EQ(level.end().x, 110);
    EXPECT_NEAR(level.length(), 100, 1e-4);
    // Negated for the downward end, however small it comes out.
    EXPECT_TRUE(std::signbit(level.angle()));
    EXPECT_LE(std::fabs(level.angle()), level.params()[kParamAngleTolerance]);
    EXPECT_TRUE(level.is_horizontal());
    EXPECT_FLOAT_EQ(level.start().y, level.end().y);
    EXPECT_NEAR(level.start().y, 21.0002, 1e-4);

    CPdsLine upright;
    upright.set_end_points(fz_point{11, 20}, fz_point{11, 220});
    EXPECT_FLOAT_EQ(upright.start().y, 220);
    EXPECT_FLOAT_EQ(upright.end().y, 20);
    EXPECT_FLOAT_EQ(upright.length(), 200);
    EXPECT_NEAR(upright.angle(), -kPi / 2, 1e-6);
    EXPECT_TRUE(upright.is_vertical());
}

// The first run of the first word of a one-line page, and that word.
struct FirstWord {
    OpenedPdf pdf;
    PdsWordList* list = nullptr;

    explicit FirstWord(const std::string& content)
        : pdf(narrow_space_pdf(content))
    {
        list = PdfPageAcquireWordList(pdf.page(), kWordExtractionAlgBasic);
    }
    ~FirstWord()
    {
        if (list)
            PdsWordListRelease(list);
    }
    FirstWord(const FirstWord&) = delete;
    FirstWord& operator=(const FirstWord&) = delete;

    CPdsWord& word() const { return *static_cast<CPdsWord*>(PdsWordListGetWord(list, 0)); }
    CPdsTextRun& run() const { return *word().runs().front(); }
};

TEST(PdsTextRunStepsTest, SmallestGapBetweenNeighbouringCharacters)
{
    struct Row {
        const char* content;
        int chars;
        float gap;
    };
    // Characters are 5 units wide at size 10; a kerning of -30 moves the next
    // one 0.3 further, 10 pulls it 0.1 back.
    for (const Row& row : {Row{"BT /F1 10 Tf 100 700 Td (a) Tj ET", 1, -1.0f},
                           Row{"BT /F1 10 Tf 100 700 Td [(a) -30 (b)] TJ ET", 2, 0.3f},
                           Row{"BT /F1 10 Tf 100 700 Td [(a) -30 (b) 10 (c)] TJ ET", 3, 0.0f}}) {
        FirstWord first(row.content);
        ASSERT_NE(first.list, nullptr) << row.content;
        ASSERT_EQ(first.word().runs().size(), 1u) << row.content;
        EXPECT_EQ(first.run().num_chars(), row.chars) << row.content;
        EXPECT_NEAR(first.run().min_char_gap(), row.gap, 1e-4) << row.content;
    }
}

TEST(PdsTextRunStepsTest, SplitGivesTheTailAndBothKeepTheOrigin)
{
    FirstWord first("BT /F1 10 Tf 100 700 Td (Hello) Tj ET");
    ASSERT_NE(first.list, nullptr);
    CPdsTextRun& run = first.run();
    ASSERT_EQ(run.num_chars(), 5);
    const fz_point origin = run.origin();
    EXPECT_EQ(run.split(run.first()), nullptr);
    EXPECT_EQ(run.split(run.end()), nullptr);
    EXPECT_EQ(run.num_chars(), 5);

    std::unique_ptr<CPdsTextRun> tail = run.split(run.first() + 2);
    ASSERT_NE(tail, nullptr);
    EXPECT_EQ(run.text(), u"He");
    EXPECT_EQ(tail->text(), u"llo");
    EXPECT_EQ(tail->first(), 2);
    EXPECT_EQ(tail->end(), 5);
    EXPECT_FLOAT_EQ(tail->origin().x, origin.x);
    EXPECT_FLOAT_EQ(run.origin().x, origin.x);
    // Each part's box is the union of its own glyphs: the tail starts after
    // the head ends.
    EXPECT_LE(run.box().x1, tail->box().x0 + 0.01f);
    EXPECT_GT(tail->box().x1, tail->box().x0);
    // The head gave its tail back: the word owns only the head now.
    tail.reset();
}

TEST(PdsWordStepsTest, SplitAtAPositionInsideTheWordOnly)
{
    FirstWord first("BT /F1 10 Tf 100 700 Td (Hello) Tj ET");
    ASSERT_NE(first.list, nullptr);
    CPdsWord& word = first.word();
    // The extraction sets none of the element flags.
    constexpr int kAllElementFlags =
        kElemNoJoin | kElemNoSplit | kElemArtifact | kElemHeader | kElemFooter | kElemSplitter | kElemNoTable | kElemTable;
    EXPECT_EQ(word.element_flags() & kAllElementFlags, 0);
    EXPECT_EQ(first.run().element_flags() & kAllElementFlags, 0);
    EXPECT_EQ(word.split(0), nullptr);
    EXPECT_EQ(word.split(5), nullptr);
    EXPECT_EQ(word.text(), u"Hello");
    std::unique_ptr<CPdsWord> tail = word.split(2);
    ASSERT_NE(tail, nullptr);
    EXPECT_EQ(word.text(), u"He");
    EXPECT_EQ(tail->text(), u"llo");
}

TEST(PdsTextLineStepsTest, GapBeforeAWordIsTheFreeSpaceInFrontOfIt)
{
    OpenedPdf pdf(narrow_space_pdf("BT /F1 10 Tf 100 700 Td (Hello) Tj ET BT /F1 10 Tf 128 700 Td (world) Tj ET"));
    PdsWordList* words = PdfPageAcquireWordList(pdf.page(), kWordExtractionAlgBasic);
    ASSERT_NE(words, nullptr);
    PdsTextLineList* lines = PdfPageAcquireTextLineList(pdf.page(), words, kTextLineExtractionAlgBasic);
    ASSERT_NE(lines, nullptr);
    ASSERT_EQ(PdsTextLineListGetNumTextLines(lines), 1);
    const auto& line = *static_cast<CPdsTextLine*>(PdsTextLineListGetTextLine(lines, 0));
    ASSERT_EQ(line.words().size(), 2u);
    // Hello ends at 125 (five characters of 5 units): 3 units before world.
    EXPECT_NEAR(line.gap_before(1), 3.0f, 1e-3);
    EXPECT_EQ(line.gap_before(0), 0.0f);
    EXPECT_EQ(line.gap_before(2), 0.0f);
    PdsTextLineListRelease(lines);
    PdsWordListRelease(words);
}

TEST(PdsTextLineStepsTest, AnOverlapCountsAsAGapOfItsOwnSize)
{
    // Two words on lines of their own, put on one line here: world starts 4
    // units before Hello ends.
    OpenedPdf pdf(narrow_space_pdf("BT /F1 10 Tf 100 700 Td (Hello) Tj ET BT /F1 10 Tf 121 600 Td (world) Tj ET"));
    PdsWordList* words = PdfPageAcquireWordList(pdf.page(), kWordExtractionAlgBasic);
    ASSERT_NE(words, nullptr);
    ASSERT_EQ(PdsWordListGetNumWords(words), 2);
    auto* hello = static_cast<CPdsWord*>(PdsWordListGetWord(words, 0));
    auto* world = static_cast<CPdsWord*>(PdsWordListGetWord(words, 1));
    ASSERT_EQ(hello->text(), u"Hello");
    CPdsTextLine line(hello->page());
    line.add_word(hello, true);
    line.add_word(world, true);
    ASSERT_EQ(line.words().size(), 2u);
    ASSERT_EQ(line.words()[1], world);
    EXPECT_NEAR(line.gap_before(1), 4.0f, 1e-3);
    PdsWordListRelease(words);
}

} // namespace

} // namespace pds_element_test
