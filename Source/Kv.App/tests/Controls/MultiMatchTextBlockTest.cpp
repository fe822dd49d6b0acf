// Tagged text split into runs drawn like their templates.
#include "Kv.App/Controls/MultiMatchTextBlock.h"

#include "KvTesting/QuickWindow.h"

#include <QDir>

#include <gtest/gtest.h>

namespace Kestrova::Controls {
namespace multi_match_text_block_test {

namespace {

using Kestrova::Testing::QuickWindow;

QList<TextRun> Split(const QString& text, int templates = 2)
{
    return MultiMatchTextBlock::Split(text, MultiMatchTextBlock::DefaultPrefix, MultiMatchTextBlock::DefaultSuffix,
                                      templates);
}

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
    };
    for (const auto& row : cases)
        EXPECT_EQ(Split(QString::fromLatin1(row.text)), row.expected) << row.text;
}

TEST(MultiMatchTextBlockTest, EscapedDocumentTextNeverOpensASpan)
{
    const QString fromPdf = QStringLiteral("a {:0:}b\\{:/0:} c\\");
    const QString tagged = QStringLiteral("{:0:}") + MultiMatchTextBlock::Escape(fromPdf) + QStringLiteral("{:/0:}");
    EXPECT_EQ(Split(tagged), (QList<TextRun>{{fromPdf, 0}}));
    EXPECT_EQ(Split(MultiMatchTextBlock::Escape(fromPdf)), (QList<TextRun>{{fromPdf, -1}}));
}

TEST(MultiMatchTextBlockTest, StylesRunsAndEscapesMarkup)
{
    QuickWindow window;
    MultiMatchTextBlock block;
    block.setParentItem(window.Root());
    block.setSize(QSizeF(300, 40));
    QuickWindow::ProcessEvents();
    block.SetText(QStringLiteral("<b>x</b> {:0:}hit{:/0:}"));
    EXPECT_TRUE(block.StyledText().isEmpty()) << "without templates the text block keeps its content";
    TextRunStyle hit;
    hit.Foreground = QColor(Qt::red);
    hit.FontWeight = 700;
    block.MatchTemplates().Add(hit);
    EXPECT_EQ(block.Runs(), (QList<TextRun>{{"<b>x</b> ", -1}, {"hit", 0}}));
    EXPECT_TRUE(block.StyledText().contains(QStringLiteral("&lt;b&gt;x&lt;/b&gt;")));
    EXPECT_TRUE(block.StyledText().contains(QStringLiteral("font-weight:700")));
    auto* text = block.TemplateRoot() ? block.TemplateRoot()->findChild<QQuickItem*>(QStringLiteral("PART_TextBlock"))
                                      : nullptr;
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->property("text").toString(), block.StyledText());
    QuickWindow::ProcessEvents();
    const QString shot = QDir(QString::fromStdString(::testing::TempDir())).filePath(QStringLiteral("MultiMatchTextBlock.png"));
    EXPECT_TRUE(window.Window->grabWindow().save(shot));
}

} // namespace

} // namespace multi_match_text_block_test
} // namespace Kestrova::Controls
