// Tagged text split into runs drawn like their templates.
#include "Kv.App/Controls/MultiMatchTextBlock.h"

#include "KvTesting/QuickWindow.h"

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

namespace Kestrova::Controls {
namespace multi_match_text_block_test {

namespace {

using Kestrova::Testing::QuickWindow;

// Splits with the default tags. With two templates the indices 0 and 1 are usable; a run of index
// -1 is plain text.
QList<TextRun> Split(const QString& text, int templates = 2)
{
    return MultiMatchTextBlock::Split(text, MultiMatchTextBlock::DefaultPrefix, MultiMatchTextBlock::DefaultSuffix,
                                      templates);
}

// Text between a matching pair becomes a run with the pair's index, and the tags themselves
// vanish. Unusable tags are not cut into runs of their own: they stay in the plain run around
// them, so "x {:7:}y{:/7:}" comes back as one run. The twenty-digit index is past what 64 bits
// hold and must be treated the same way, not wrapped to a valid template.
TEST(MultiMatchTextBlockTest, SplitsAtTaggedSpans)
{
    const struct
    {
        const char* text;
        QList<TextRun> expected;
    } cases[] = {
        {"plain", {{"plain", -1}}},
        {"Find {:0:}this{:/0:} here", {{"Find ", -1}, {"this", 0}, {" here", -1}}},
        {"{:1:}a{:/1:}{:0:}b{:/0:}", {{"a", 1}, {"b", 0}}},
        // Tags without a template, unclosed spans and broken tags stay text,
        // tags and all (a template-less tag once lost its tags).
        {"x {:7:}y{:/7:}", {{"x {:7:}y{:/7:}", -1}}},
        {"{:99999999999999999999:}y{:/99999999999999999999:}", {{"{:99999999999999999999:}y{:/99999999999999999999:}", -1}}},
        {"open {:0:}never closed", {{"open {:0:}never closed", -1}}},
        {"{:x:}odd{:/x:}", {{"{:x:}odd{:/x:}", -1}}},
        {"", {}},
        // Backslashes are text like any other (they once hid tags and went missing).
        {"C:\\\\dir\\{:0:}a{:/0:} \\\\", {{"C:\\\\dir\\", -1}, {"a", 0}, {" \\\\", -1}}},
        {"{:0:}b\\{:/0:}", {{"b\\", 0}}},
    };
    for (const auto& row : cases)
        EXPECT_EQ(Split(QString::fromLatin1(row.text)), row.expected) << row.text;
}

TEST(MultiMatchTextBlockTest, OtherTagsWorkLikeTheDefaults)
{
    // With "xx" and "yy" as tag ends, "xx1yy" opens and "xx/1yy" closes template 1, which leaves
    // "a " plain and "b " as the match.
    EXPECT_EQ(MultiMatchTextBlock::Split(QStringLiteral("a xx1yyb xx/1yy"), QStringLiteral("xx"), QStringLiteral("yy"), 2),
              (QList<TextRun>{{"a ", -1}, {"b ", 1}}));
}

// The window's picture, with the pixels of a colour counted by column.
struct Drawn
{
    QImage Image;
    // Image pixels per logical unit: an 800 pixel wide picture of a 400 wide window gives 2.
    double Scale = 1;

    explicit Drawn(QuickWindow& window, double logicalWidth)
    {
        // Lets pending layout and paint work run first, or the picture could show the state before
        // the last change.
        QuickWindow::ProcessEvents();
        Image = window.Window->grabWindow().convertToFormat(QImage::Format_RGB32);
        Scale = Image.width() / logicalWidth;
    }
    // Leftmost and rightmost logical x where the colour is drawn (-1, -1 when nowhere).
    std::pair<double, double> Extent(bool (*is)(QColor)) const
    {
        int first = -1;
        int last = -1;
        // Goes column by column; one hit settles a column, so the inner loop stops there. That
        // makes `first` the leftmost and `last` the rightmost column hit.
        for (int x = 0; x < Image.width(); ++x)
            for (int y = 0; y < Image.height(); ++y)
                if (is(Image.pixelColor(x, y))) {
                    if (first < 0)
                        first = x;
                    last = x;
                    break;
                }
        // The right edge is exclusive, hence the + 1: at scale 2, columns 20 to 59 give 10 to 30.
        return first < 0 ? std::pair{-1.0, -1.0} : std::pair{first / Scale, (last + 1) / Scale};
    }
    // How many rows hold the colour in at least `share` of the columns of its extent.
    int FullRows(bool (*is)(QColor), double share) const
    {
        // Back in pixels, the extent sets how many hits a row needs: from 10 to 110 at scale 1 and
        // a share of 0.9, that is 90. Letters have gaps between their strokes, so such a row means
        // a line drawn across the word.
        const auto [from, to] = Extent(is);
        int rows = 0;
        for (int y = 0; y < Image.height(); ++y) {
            int hits = 0;
            for (int x = int(from * Scale); x < int(to * Scale); ++x)
                hits += is(Image.pixelColor(x, y)) ? 1 : 0;
            rows += hits >= share * (to - from) * Scale ? 1 : 0;
        }
        return rows;
    }
};

// The margins take in edge pixels that are slightly blended with the background. No colour passes
// both this and IsDark, since one needs red above 180 and the other below 110.
bool IsRed(QColor c)
{
    return c.red() > 180 && c.green() < 90 && c.blue() < 90;
}

bool IsDark(QColor c)
{
    return c.red() < 110 && c.green() < 110 && c.blue() < 110;
}

class MultiMatchTextBlockDrawTest : public ::testing::Test
{
protected:
    // Adds the template before setting the text, so index 0 exists when the text arrives. The
    // template is appended, not replaced; a test that wants another look sets index 0 itself.
    MultiMatchTextBlock& Block(const QString& text, const TextRunStyle& match)
    {
        block.setParentItem(window.Root());
        block.setPosition({0, 0});
        block.setSize(QSizeF(400, 60));
        block.MatchTemplates().Add(match);
        block.SetText(text);
        QuickWindow::ProcessEvents();
        return block;
    }
    void Save(const char* name)
    {
        const QString shot = QDir(QString::fromStdString(::testing::TempDir())).filePath(QString::fromLatin1(name));
        EXPECT_TRUE(window.Window->grabWindow().save(shot));
    }

    // Declared before the block, which is parented into its root, so the block is destroyed first.
    QuickWindow window{400, 60};
    MultiMatchTextBlock block;
};

TEST_F(MultiMatchTextBlockDrawTest, TheMatchIsDrawnInItsTemplatesColourAndTheRestPlain)
{
    TextRunStyle red;
    red.Foreground = QColor(Qt::red);
    red.FontWeight = 700;
    // Markup in the text is text: it shows as written.
    Block(QStringLiteral("<b>plain</b> and {:0:}HIT{:/0:}"), red);
    ASSERT_NE(block.TextBlock(), nullptr);
    EXPECT_EQ(block.TextBlock()->ShownText(), QStringLiteral("<b>plain</b> and HIT"));
    EXPECT_EQ(block.PlainText(), QStringLiteral("<b>plain</b> and HIT"));
    const Drawn drawn(window, 400);
    Save("MultiMatchTextBlock.png");
    const auto [redFrom, redTo] = drawn.Extent(IsRed);
    const auto [darkFrom, darkTo] = drawn.Extent(IsDark);
    ASSERT_GE(redFrom, 0) << "the match is drawn red";
    ASSERT_GE(darkFrom, 0) << "the plain text is drawn in the block's colour";
    EXPECT_LT(darkFrom, 5);
    EXPECT_GT(redFrom, darkTo - 1) << "only the match, after the plain text, is red";
    EXPECT_GT(redTo - redFrom, 15);
}

TEST_F(MultiMatchTextBlockDrawTest, StretchAndDecorationsOfTheRunStyleAreDrawn)
{
    TextRunStyle normal;
    normal.Foreground = QColor(Qt::red);
    normal.FontSize = 24;
    Block(QStringLiteral("{:0:}WWWW{:/0:}"), normal);
    const Drawn plain(window, 400);
    const double plainWidth = plain.Extent(IsRed).second - plain.Extent(IsRed).first;
    EXPECT_EQ(plain.FullRows(IsRed, 0.9), 0) << "no line across the word";

    TextRunStyle wide = normal;
    wide.FontStretch = 200;
    // Replacing the template in the list has to redraw the text without another SetText.
    block.MatchTemplates().Set(0, wide);
    const Drawn stretched(window, 400);
    EXPECT_GT(stretched.Extent(IsRed).second - stretched.Extent(IsRed).first, plainWidth * 1.5);

    // Starts from `normal` again, so the stretch is gone and the lines are measured on the
    // original word.
    TextRunStyle lined = normal;
    lined.Decorations = TextRunStyle::Underline | TextRunStyle::Strikethrough;
    block.MatchTemplates().Set(0, lined);
    const Drawn decorated(window, 400);
    Save("MultiMatchTextBlockDecorated.png");
    EXPECT_GE(decorated.FullRows(IsRed, 0.9), 2) << "an underline and a line through";
}

TEST_F(MultiMatchTextBlockDrawTest, LayoutPassesThroughToTheTextBlock)
{
    TextRunStyle red;
    red.Foreground = QColor(Qt::red);
    Block(QStringLiteral("{:0:}end{:/0:}"), red);
    block.SetTextAlignment(TextAlignment::Right);
    const Drawn right(window, 400);
    EXPECT_GT(right.Extent(IsRed).second, 390) << "right aligned";

    block.SetTextAlignment(TextAlignment::Left);
    const QString longText = QStringLiteral("{:0:}one two three four five six seven eight nine ten eleven twelve{:/0:}");
    block.SetText(longText);
    // The text is far wider than 120, but without wrapping or trimming it simply runs past the
    // edge: one line, not trimmed.
    block.setWidth(120);
    RunTextBlock* text = block.TextBlock();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->LineCount(), 1) << "no wrap by default";
    EXPECT_FALSE(block.IsTextTrimmed());

    block.SetTextTrimming(TextTrimming::CharacterEllipsis);
    EXPECT_TRUE(block.IsTextTrimmed());
    EXPECT_TRUE(text->ShownText().endsWith(QStringLiteral("\u2026")));
    EXPECT_LE(text->implicitWidth(), 400);
    block.SetTextTrimming(TextTrimming::WordEllipsis);
    EXPECT_TRUE(text->ShownText().endsWith(QStringLiteral("\u2026")));
    // Without the ellipsis and with a space added, the rest must still begin the full text. A cut
    // inside a word fails here: "one tw" becomes "one tw ", which is no prefix.
    const QString words = text->ShownText().chopped(1);
    EXPECT_TRUE(QStringLiteral("one two three four five six seven eight nine ten eleven twelve").startsWith(words + u' '))
        << words.toStdString();

    block.SetTextTrimming(TextTrimming::None);
    EXPECT_FALSE(block.IsTextTrimmed());
    block.SetTextWrapping(TextWrapping::Wrap);
    const int wrapped = text->LineCount();
    EXPECT_GT(wrapped, 2);
    const double autoHeight = text->implicitHeight();
    block.SetLineHeight(40);
    block.SetLineStackingStrategy(LineStackingStrategy::BlockLineHeight);
    EXPECT_NEAR(text->implicitHeight(), 40.0 * wrapped, 2);
    // Zero means no fixed line height: the natural height returns even though the stacking
    // strategy stays BlockLineHeight.
    block.SetLineHeight(0);
    EXPECT_NEAR(text->implicitHeight(), autoHeight, 0.5);

    block.SetMaxLines(2);
    EXPECT_EQ(text->LineCount(), 2);
    block.SetTextTrimming(TextTrimming::CharacterEllipsis);
    EXPECT_TRUE(block.IsTextTrimmed()) << "more lines than allowed";
    EXPECT_EQ(text->LineCount(), 2);

    const double full = text->implicitHeight();
    block.SetTextLineBounds(TextLineBounds::Tight);
    EXPECT_LT(text->implicitHeight(), full);
}

TEST_F(MultiMatchTextBlockDrawTest, WithoutTemplatesTheTextBlockKeepsWhatItShows)
{
    TextRunStyle red;
    red.Foreground = QColor(Qt::red);
    Block(QStringLiteral("first {:0:}x{:/0:}"), red);
    ASSERT_NE(block.TextBlock(), nullptr);
    block.MatchTemplates().Clear();
    block.SetText(QStringLiteral("second"));
    // With no templates the new text is not passed on; the inner block still shows the split of
    // the first text.
    EXPECT_EQ(block.TextBlock()->ShownText(), QStringLiteral("first x"));
}

} // namespace

} // namespace multi_match_text_block_test
} // namespace Kestrova::Controls
