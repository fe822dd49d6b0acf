// The document's text search and its matcher.
#include "PdfTronTestSupport.h"

#include "Kv.Shared.Document.PdfTron/Text/PdfTronTextSearch.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Document/PageSearchQuery.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <cstring>

namespace pdf_tron_text_search_test {

namespace {

using namespace PdfTronTest;
using Kestrova::Shared::Diagnostics::ArgumentException;
using Kestrova::Shared::Document::DocumentSearchResult;
using Kestrova::Shared::Document::PdfTron::Text::ToPageRegion;
using Kestrova::Shared::Types::Geometry::Rectangle2D;
using Kestrova::Shared::Types::Geometry::TextQuad2D;

std::string Page(int contents)
{
    const std::string n = std::to_string(contents);
    return "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 3 0 R >> >> /Contents " +
           n + " 0 R >>";
}

// Two pages of Helvetica text; page objects 4 and 6, contents 5 and 7.
std::string SearchPdf()
{
    return kit_test::pdf_of_objects({
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [4 0 R 6 0 R] /Count 2 >>",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
        Page(5),
        kit_test::stream_object("", "BT /F1 12 Tf 50 700 Td (Hello World, hello again) Tj 0 -16 Td "
                                    "(Wordsmith words world) Tj ET"),
        Page(7),
        kit_test::stream_object("", "BT /F1 12 Tf 72 500 Td (The second page says HELLO) Tj ET"),
    });
}

// The <word> elements of pdftotext's -bbox output: xMin, yMin, xMax, yMax and
// the text as written (entities left in).
struct BboxWord {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    std::string text;
};

double attribute(const std::string& html, std::size_t from, const char* name)
{
    const std::size_t at = html.find(std::string(name) + "=\"", from);
    return at == std::string::npos ? 0 : std::stod(html.substr(at + std::strlen(name) + 2, 32));
}

std::vector<BboxWord> bbox_words(const std::string& html)
{
    std::vector<BboxWord> words;
    for (std::size_t at = html.find("<word "); at != std::string::npos; at = html.find("<word ", at + 1)) {
        const std::size_t open = html.find('>', at);
        const std::size_t close = html.find("</word>", at);
        if (open == std::string::npos || close == std::string::npos || close < open)
            break;
        words.push_back(BboxWord{attribute(html, at, "xMin"), attribute(html, at, "yMin"), attribute(html, at, "xMax"),
                                 attribute(html, at, "yMax"), html.substr(open + 1, close - open - 1)});
    }
    return words;
}

std::shared_ptr<PdfTronDocument> Open(const std::string& pdf)
{
    return std::make_shared<PdfTronDocument>(kit::Document::open_bytes(kit_test::to_bytes(pdf)));
}

struct SearchCase {
    const char* name;
    const char* pattern;
    bool caseSensitive;
    bool matchWord;
    std::vector<std::pair<std::uint32_t, QString>> hits; // page, result
};

class PdfTronTextSearchTest : public ::testing::TestWithParam<SearchCase> {};

TEST_P(PdfTronTextSearchTest, FindsWhatTheFlagsAllow)
{
    const SearchCase& c = GetParam();
    auto document = Open(SearchPdf());
    std::vector<std::pair<std::uint32_t, QString>> hits;
    for (const DocumentSearchResult& result :
         document->SearchText(QString::fromUtf8(c.pattern), c.caseSensitive, c.matchWord).Enumerate()) {
        hits.emplace_back(result.Page, result.Result);
        EXPECT_TRUE(result.AmbientContent.contains(result.Result));
        EXPECT_FALSE(result.Region.IsEmpty());
    }
    EXPECT_EQ(hits, c.hits);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PdfTronTextSearchTest,
    ::testing::Values(
        SearchCase{"IgnoringCase", "hello", false, false, {{1, "Hello"}, {1, "hello"}, {2, "HELLO"}}},
        SearchCase{"CaseSensitive", "hello", true, false, {{1, "hello"}}},
        SearchCase{"CaseSensitiveCapitalised", "Hello", true, true, {{1, "Hello"}}},
        SearchCase{"InsideLongerWords", "word", false, false, {{1, "Word"}, {1, "word"}}},
        SearchCase{"WholeWordOnlyInsideLongerWords", "word", false, true, {}},
        SearchCase{"WholeWordBesidePunctuation", "world", false, true, {{1, "World"}, {1, "world"}}},
        SearchCase{"AcrossWordsAndLines", "again wordsmith", false, false, {{1, "again Wordsmith"}}},
        SearchCase{"OnTheLastPageOnly", "says", false, true, {{2, "says"}}},
        SearchCase{"NoMatchAnywhere", "absent", false, false, {}}),
    [](const ::testing::TestParamInfo<SearchCase>& info) { return std::string(info.param.name); });

TEST(PdfTronTextSearchMatcherTest, HitsInsideWordsWithTheirPositionsAndHighlights)
{
    using namespace Kestrova::Shared::Document::PdfTron::Text;
    TronTextLine line{0, 0, {}};
    for (const QString& word : {QStringLiteral("sword"), QStringLiteral("Words")}) {
        TronTextWord w{word, {}};
        for (qsizetype i = 0; i < word.size(); ++i)
            w.GlyphQuads.push_back({i * 5.0, 0, i * 5.0 + 5, 0, i * 5.0 + 5, 10, i * 5.0, 10});
        line.Words.push_back(w);
    }
    const PageText page = PageText::From({line});
    EXPECT_EQ(page.Text, "sword Words");
    const QList<TextHit> hits = FindText(page, QStringLiteral("WORD"), false, false);
    ASSERT_EQ(hits.size(), 2);
    EXPECT_EQ(hits[0].Start, 1);
    EXPECT_EQ(hits[1].Start, 6);
    EXPECT_EQ(hits[1].Result, "Word");
    ASSERT_EQ(hits[0].Highlights.size(), 1);
    EXPECT_EQ(ToPageRegion(hits[0].Highlights), Rectangle2D(5, 0, 25, 10));
}

TEST(PdfTronTextSearchTest, AnEmptyPatternIsAnArgumentError)
{
    auto document = Open(SearchPdf());
    // Asking for the search does nothing yet; the walk refuses the pattern.
    const auto search = document->SearchText(QString(""), false, false);
    try {
        search.ToVector();
        FAIL() << "no error";
    } catch (const ArgumentException& error) {
        EXPECT_EQ(error.Message(), "Must be a valid non-empty string.");
        EXPECT_EQ(error.ParamName(), "pattern");
    }
}

TEST(PdfTronTextSearchTest, AmbientTextSurroundsTheHit)
{
    auto document = Open(SearchPdf());
    const auto results = document->SearchText(QStringLiteral("again"), false, true).ToVector();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].AmbientContent, "Hello World, hello again Wordsmith words world");
    const auto parts = results[0].ExtractResultSet();
    EXPECT_EQ(parts[0], "Hello World, hello ");
    EXPECT_EQ(parts[2], " Wordsmith words world");
}

TEST(PdfTronTextSearchTest, RegionsMatchPdftotextPositions)
{
    if (std::system("pdftotext -v >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "no pdftotext";
    kit_test::ScratchDir dir;
    const auto pdf = dir.file("search.pdf");
    kit_test::write_file(pdf, SearchPdf());
    const auto html = dir.file("words.html");
    ASSERT_EQ(std::system(("pdftotext -q -raw -bbox '" + pdf.string() + "' '" + html.string() + "'").c_str()), 0);
    const std::string text = kit_test::read_file(html);
    std::map<std::string, Rectangle2D> boxes; // y down from the page's top
    for (const BboxWord& w : bbox_words(text))
        boxes.emplace(w.text, Rectangle2D(w.x0, w.y0, w.x1, w.y1));
    auto document = Open(SearchPdf());
    for (const char* pattern : {"again", "Wordsmith", "says"}) {
        SCOPED_TRACE(pattern);
        const auto results = document->SearchText(QString::fromUtf8(pattern), true, true).ToVector();
        ASSERT_EQ(results.size(), 1u);
        ASSERT_TRUE(boxes.contains(pattern));
        const Rectangle2D& expected = boxes[pattern];
        const Rectangle2D& region = results[0].Region;
        EXPECT_NEAR(region.MinX(), expected.MinX(), 1.0);
        EXPECT_NEAR(region.MaxX(), expected.MaxX(), 1.0);
        const double top = 792 - region.MaxY(), bottom = 792 - region.MinY();
        EXPECT_LT(std::max(top, expected.MinY()), std::min(bottom, expected.MaxY())) << "overlap vertically";
    }
}

TEST(PdfTronTextSearchTest, ThreeHighlightsGiveTheThirdsRegion)
{
    const QList<TextQuad2D> highlights{TextQuad2D({0, 0}, {10, 0}, {10, 5}, {0, 5}),
                                       TextQuad2D({0, 10}, {20, 10}, {20, 15}, {0, 15}),
                                       TextQuad2D({30, 40}, {5, 40}, {5, 20}, {30, 20})};
    EXPECT_EQ(ToPageRegion(highlights), Rectangle2D(5, 20, 30, 40));
    EXPECT_EQ(ToPageRegion({}), Rectangle2D());
}

TEST(PdfTronPageSearchTest, RunsTheQueryOverEveryPage)
{
    auto document = Open(SearchPdf());
    document->TronDocument()->page(1).set_rotation(90);
    Kestrova::Shared::Document::PageSearchQuery query;
    query.Rotation(Kestrova::Shared::Document::PageRotation::None);
    const auto pages = document->SearchPages(query);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(pages[0]->PageNumber(), 1u);
    EXPECT_EQ(document->SearchPages(Kestrova::Shared::Document::PageSearchQuery()).size(), 2);
}

} // namespace

} // namespace pdf_tron_text_search_test
