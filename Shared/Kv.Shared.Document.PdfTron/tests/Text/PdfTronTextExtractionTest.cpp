// A page's text tree from the kit's glyphs.
#include "PdfTronTestSupport.h"

#include "Kv.Shared.Document.PdfTron/PdfTronPage.h"
#include "Kv.Shared.Document.PdfTron/Text/PdfTronTextExtraction.h"

#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Document/Elements/ITextElement.h"
#include "Kv.Shared.Document/Text/TextElement.h"

#include <gtest/gtest.h>

namespace pdf_tron_text_extraction_test {

namespace {

using namespace PdfTronTest;
using Kestrova::Shared::Diagnostics::InvalidOperationException;
using Kestrova::Shared::Diagnostics::Logging::SeverityLevel;
using Kestrova::Shared::Document::TextElementType;
using Kestrova::Shared::Document::PdfTron::PdfTronPage;
using Kestrova::Shared::Document::PdfTron::Text::BuildText;
using Kestrova::Shared::Document::PdfTron::Text::TronTextLine;
using Kestrova::Shared::Document::PdfTron::Text::TronTextWord;
using Kestrova::Shared::Document::Text::TextElement;
using Kestrova::Shared::Document::Text::TextExtractBuilder;

std::shared_ptr<PdfTronDocument> FromBytes(const std::string& pdf)
{
    return std::make_shared<PdfTronDocument>(kit::Document::open_bytes(kit_test::to_bytes(pdf)));
}

std::string TextPdf(const std::string& contents)
{
    return kit_test::pdf_of_objects({
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Rotate 90 /Resources << /Font << /F1 5 0 R >> >> "
        "/Contents 4 0 R >>",
        kit_test::stream_object("", contents),
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
    });
}

// Words of the tree (the builder's space words left out), line by line.
void CollectWords(const TextElement& element, QStringList& out)
{
    if (element.Type() == TextElementType::Word) {
        const QString text = element.ToString();
        if (!text.trimmed().isEmpty())
            out.append(text);
        return;
    }
    for (const auto& child : element.Children())
        CollectWords(*child, out);
}

QStringList WordsOf(const std::shared_ptr<Kestrova::Shared::Document::Elements::ITextElement>& root)
{
    QStringList words;
    if (auto text = std::dynamic_pointer_cast<TextElement>(root))
        CollectWords(*text, words);
    return words;
}

std::array<double, 8> Box(double x)
{
    return {x, 0, x + 5, 0, x + 5, 10, x, 10};
}

TronTextWord Word(const QString& text, int glyphs)
{
    TronTextWord word{text, {}};
    for (int i = 0; i < glyphs; ++i)
        word.GlyphQuads.push_back(Box(i * 5.0));
    return word;
}

TEST(PdfTronTextExtractionTest, ReadsAPageIntoTheTreeAndCachesIt)
{
    auto document = FromBytes(TextPdf("BT /F1 12 Tf 50 700 Td (Hello World) Tj 0 -16 Td (next line) Tj ET\n"
                                      "BT /F1 12 Tf 50 300 Td (far below) Tj ET"));
    auto page = std::dynamic_pointer_cast<PdfTronPage>(document->GetPage(1));
    ASSERT_TRUE(page);
    const auto root = page->ExtractText();
    ASSERT_TRUE(root);
    EXPECT_EQ(root->Type(), TextElementType::Page);
    EXPECT_EQ(WordsOf(root), (QStringList{"Hello", "World", "next", "line", "far", "below"}));
    // The glyphs stay in user space: the page's rotation is not applied.
    const auto text = std::dynamic_pointer_cast<TextElement>(root);
    EXPECT_NEAR(text->Bounds().MinX(), 50, 0.5);
    EXPECT_GT(text->Bounds().MaxY(), 700);
    EXPECT_EQ(page->RootTextCacheLastUpdatedTimestamp(), root->CreationTimestamp());

    EXPECT_EQ(page->ExtractText(), root) << "cached";
    document->TextCacheInvalidated.Raise();
    const auto again = page->ExtractText();
    ASSERT_TRUE(again);
    EXPECT_NE(again, root) << "read afresh once the document invalidated text";
    EXPECT_EQ(WordsOf(again), WordsOf(root));
}

void ExpectSameTree(const TextElement& a, const TextElement& b)
{
    ASSERT_EQ(a.Type(), b.Type());
    EXPECT_EQ(a.Value(), b.Value());
    const auto qa = a.Quad();
    const auto qb = b.Quad();
    EXPECT_EQ(qa.Point1(), qb.Point1());
    EXPECT_EQ(qa.Point2(), qb.Point2());
    EXPECT_EQ(qa.Point3(), qb.Point3());
    EXPECT_EQ(qa.Point4(), qb.Point4());
    ASSERT_EQ(a.Children().size(), b.Children().size());
    for (qsizetype i = 0; i < a.Children().size(); ++i)
        ExpectSameTree(*a.Children()[i], *b.Children()[i]);
}

TEST(PdfTronTextExtractionTest, TheKitPageBuildsTheTreeItsWordsBuild)
{
    auto document = FromBytes(TextPdf("BT /F1 12 Tf 50 700 Td (Hello  World) Tj 0 -16 Td (next line) Tj ET\n"
                                      "BT /F1 12 Tf 50 300 Td (far below) Tj 0 -100 Td (and further) Tj ET\n"
                                      "BT /F1 9 Tf 0.7 0.7 -0.7 0.7 300 200 Tm (turned text) Tj ET"));
    const auto page = document->GetPage(1);
    const kit::TextPage text = kit::TextPage::read(*document->TronDocument(), 0);
    TextExtractBuilder direct(page);
    BuildText(direct, text);
    TextExtractBuilder viaWords(page);
    BuildText(viaWords, Kestrova::Shared::Document::PdfTron::Text::ToTronLines(text));
    const auto a = std::dynamic_pointer_cast<TextElement>(direct.ExtractRoot());
    const auto b = std::dynamic_pointer_cast<TextElement>(viaWords.ExtractRoot());
    ASSERT_TRUE(a && b);
    EXPECT_EQ(WordsOf(a).size(), 10);
    ExpectSameTree(*a, *b);
}

TEST(PdfTronTextExtractionTest, APageWithoutTextGivesAnEmptyTree)
{
    auto document = FromBytes(kit_test::simple_pdf(1));
    const auto root = document->GetPage(1)->ExtractText();
    ASSERT_TRUE(root);
    EXPECT_TRUE(WordsOf(root).isEmpty());
}

TEST(PdfTronTextExtractionTest, CharactersBeyondTheBmpKeepOneQuadPerUnit)
{
    TronTextWord word = Word(QString::fromUcs4(U"a\U0001F600"), 3);
    auto document = FromBytes(kit_test::simple_pdf(1));
    TextExtractBuilder builder(document->GetPage(1));
    ScopedLog log;
    BuildText(builder, {TronTextLine{0, 0, {word}}});
    EXPECT_FALSE(log->Has("GlyphCount does not match text length"));
    EXPECT_EQ(WordsOf(builder.ExtractRoot()), QStringList{QString::fromUcs4(U"a\U0001F600")});
}

struct GlyphCase {
    const char* name;
    int glyphs;
    QString text;
    bool warns;
    QString error; // empty when the word builds
    int characters;
};

class PdfTronGlyphCountTest : public ::testing::TestWithParam<GlyphCase> {};

TEST_P(PdfTronGlyphCountTest, MismatchIsLoggedAndAMissingQuadFails)
{
    const GlyphCase& c = GetParam();
    auto document = FromBytes(kit_test::simple_pdf(1));
    TextExtractBuilder builder(document->GetPage(1));
    ScopedLog log;
    QString error;
    try {
        BuildText(builder, {TronTextLine{0, 0, {Word(c.text, c.glyphs)}}});
    } catch (const InvalidOperationException& e) {
        error = e.Message();
        EXPECT_TRUE(e.InnerException());
    }
    EXPECT_EQ(error, c.error);
    int warnings = 0;
    for (const LogRecorder::Entry& entry : log->Entries()) {
        if (entry.message != "GlyphCount does not match text length")
            continue;
        ++warnings;
        EXPECT_EQ(entry.level, SeverityLevel::Warning);
        ASSERT_TRUE(entry.properties);
        EXPECT_EQ(entry.properties->Value("GlyphCount"), QString::number(c.glyphs));
        EXPECT_EQ(entry.properties->Value("TextLength"), QString::number(c.text.size()));
        EXPECT_EQ(entry.properties->Value("Text"), c.text);
    }
    EXPECT_EQ(warnings, c.warns ? 1 : 0);
    if (c.error.isEmpty()) {
        const auto root = std::dynamic_pointer_cast<TextElement>(builder.ExtractRoot());
        ASSERT_TRUE(root);
        EXPECT_EQ(root->ToString().size(), c.characters);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PdfTronGlyphCountTest,
    ::testing::Values(GlyphCase{"Matching", 4, "word", false, "", 4},
                      GlyphCase{"MoreGlyphsThanText", 5, "word", true, "", 4},
                      GlyphCase{"FewerGlyphsThanText", 3, "word", true,
                                "Unable to retrieve quad points, index=3, GlyphCount=4, Text=word", 0}),
    [](const ::testing::TestParamInfo<GlyphCase>& info) { return std::string(info.param.name); });

} // namespace

} // namespace pdf_tron_text_extraction_test
