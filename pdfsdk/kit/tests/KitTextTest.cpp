/*
 * Checks the words, boxes and lines kit::TextPage reads from a page, for the most part against
 * poppler's pdftotext. One path takes the kit's glyph quads through the page's default matrix, the
 * other runs pdftotext and parses its HTML; both end in lists of WordBox that are compared index
 * by index, so both must be in content order. The comparisons are skipped where pdftotext is not
 * installed. The remaining tests need no outside program and look at user-space quads, line
 * grouping, ligatures and page indexes directly.
 */
#include "KvTesting/Pdf/PdfTestFiles.h"

#include "kit_document.h"
#include "kit_error.h"
#include "kit_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <cstring>

namespace kit_text_test {

namespace {

// Only kit_words works out vertical; boxes from pdftotext keep the default, so a comparison has to
// ask the kit's box for the direction.
struct WordBox {
    std::string text;
    double x0, y0, x1, y1; // device space of the rotated crop box, y down
    bool vertical = false;  // the text runs along y there
};

// pdftotext writes UTF-8, so the kit's code points are encoded the same way before texts are
// compared. U+FB01, for example, falls in the three-byte range and becomes EF AC 81.
std::string utf8(const std::u32string& text)
{
    std::string out;
    for (char32_t c : text) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

// The ampersand comes last on purpose: "&amp;lt;" stands for the text "&lt;", and replacing &amp;
// first would turn it into "<". Each search resumes behind the inserted text, so a replacement is
// not read again.
std::string unescape(std::string s)
{
    for (auto [from, to] : {std::pair<std::string, std::string>{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""},
                            {"&apos;", "'"}, {"&amp;", "&"}}) {
        for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
            s.replace(at, from.size(), to);
    }
    return s;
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
    // Two more characters are skipped for the equals sign and the quote. The slice may run past
    // the value, since stod stops at the closing quote.
    return at == std::string::npos ? 0 : std::stod(html.substr(at + std::strlen(name) + 2, 32));
}

std::vector<BboxWord> bbox_words(const std::string& html)
{
    std::vector<BboxWord> words;
    for (std::size_t at = html.find("<word "); at != std::string::npos; at = html.find("<word ", at + 1)) {
        const std::size_t open = html.find('>', at);
        const std::size_t close = html.find("</word>", at);
        // An element without its end stops the parse but keeps the words found so far; the
        // comparison of counts then shows the loss.
        if (open == std::string::npos || close == std::string::npos || close < open)
            break;
        words.push_back(BboxWord{attribute(html, at, "xMin"), attribute(html, at, "yMin"), attribute(html, at, "xMax"),
                                 attribute(html, at, "yMax"), html.substr(open + 1, close - open - 1)});
    }
    return words;
}

// pdftotext's words of one page (1-based) in content order, as MuPDF reads them.
std::vector<WordBox> poppler_words(const std::filesystem::path& pdf, int page, const kit_test::ScratchDir& dir)
{
    // Each call writes to the same name in the scratch directory, so the result is read before the
    // next page is asked for.
    const std::filesystem::path out = dir.file("words.html");
    const std::string command = "pdftotext -q -raw -bbox -f " + std::to_string(page) + " -l " + std::to_string(page) + " '" +
                                pdf.string() + "' '" + out.string() + "'";
    // A failed run gives no words, which fails the comparison of counts on a page where the kit
    // did find text.
    if (std::system(command.c_str()) != 0)
        return {};
    const std::string html = kit_test::read_file(out);
    std::vector<WordBox> words;
    for (const BboxWord& w : bbox_words(html))
        words.push_back(WordBox{unescape(w.text), w.x0, w.y0, w.x1, w.y1});
    return words;
}

// Our words through the page's default matrix into pdftotext's space.
std::vector<WordBox> kit_words(const kit::Document& doc, int index)
{
    const kit::Matrix m = doc.page(index).default_matrix();
    std::vector<WordBox> words;
    const kit::TextPage text = kit::TextPage::read(doc, index);
    for (const kit::TextLine& line : text.lines()) {
        for (const kit::TextWord& word : line.words) {
            // The box starts inside out, with huge minimums and tiny maximums, so the first corner
            // sets all four sides.
            WordBox box{utf8(word.text()), 1e9, 1e9, -1e9, -1e9};
            const kit::GlyphQuad& first = word.chars.front().quad;
            // The first glyph's baseline runs from corner 1 to corner 2. Only the matrix's linear
            // part is applied, as the translation cancels out of a difference. With /Rotate 90 a
            // baseline along x comes out along y, so the y part is the larger and the word counts
            // as vertical.
            box.vertical = std::abs(m.b * (first.x2 - first.x1) + m.d * (first.y2 - first.y1)) >
                           std::abs(m.a * (first.x2 - first.x1) + m.c * (first.y2 - first.y1));
            for (const kit::TextChar& c : word.chars) {
                const kit::GlyphQuad& q = c.quad;
                // All four corners are mapped, because after a rotation a different corner becomes
                // the smallest or largest in x or y.
                for (auto [x, y] : {std::pair{q.x1, q.y1}, {q.x2, q.y2}, {q.x3, q.y3}, {q.x4, q.y4}}) {
                    const double dx = m.a * x + m.c * y + m.e, dy = m.b * x + m.d * y + m.f;
                    box.x0 = std::min(box.x0, dx);
                    box.x1 = std::max(box.x1, dx);
                    box.y0 = std::min(box.y0, dy);
                    box.y1 = std::max(box.y1, dy);
                }
            }
            words.push_back(box);
        }
    }
    return words;
}

bool have_pdftotext()
{
    return std::system("pdftotext -v >/dev/null 2>&1") == 0;
}

void expect_same_words(const std::vector<WordBox>& ours, const std::vector<WordBox>& theirs)
{
    // Fatal, so the loop below does not index past the end of the shorter list. It leaves only
    // this function, and the caller carries on.
    ASSERT_EQ(ours.size(), theirs.size());
    for (std::size_t i = 0; i < ours.size(); ++i) {
        SCOPED_TRACE("word " + std::to_string(i) + " " + theirs[i].text);
        EXPECT_EQ(ours[i].text, theirs[i].text);
        // Along the text within a point; across it the font metrics differ,
        // so the boxes only overlap.
        const WordBox& a = ours[i];
        const WordBox& b = theirs[i];
        if (a.vertical) {
            EXPECT_NEAR(a.y0, b.y0, 1.0);
            EXPECT_NEAR(a.y1, b.y1, 1.0);
            // Two ranges overlap when the later start lies before the earlier end: 10 to 20 and 18
            // to 30 pass as 18 < 20. Ranges that merely touch fail.
            EXPECT_LT(std::max(a.x0, b.x0), std::min(a.x1, b.x1)) << "overlap across the text";
        } else {
            EXPECT_NEAR(a.x0, b.x0, 1.0);
            EXPECT_NEAR(a.x1, b.x1, 1.0);
            EXPECT_LT(std::max(a.y0, b.y0), std::min(a.y1, b.y1)) << "overlap across the text";
        }
    }
}

// A page of two text blocks in Helvetica, with a /Rotate.
std::string text_pdf(int rotate)
{
    // The first block sets two lines at y 700 and 684, with a double space inside the first. The
    // second block sets "Far" and "below" on one baseline at y 300, 40 units apart, so the page
    // has three lines in all.
    const std::string contents = "BT /F1 12 Tf 50 700 Td (Hello  World,) Tj 0 -16 Td (second line) Tj ET\n"
                                 "BT /F1 20 Tf 72 300 Td (Far) Tj 40 0 Td (below) Tj ET";
    // The strings' places in the list are their object numbers, which the references inside them
    // rely on: the content is object 4 and the font object 5.
    return kit_test::pdf_of_objects({
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Rotate " + std::to_string(rotate) +
            " /Resources << /Font << /F1 5 0 R >> >> /Contents 4 0 R >>",
        kit_test::stream_object("", contents),
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
    });
}

class KitTextRotationTest : public ::testing::TestWithParam<int> {};

TEST_P(KitTextRotationTest, WordsMatchPdftotext)
{
    if (!have_pdftotext())
        GTEST_SKIP() << "no pdftotext";
    kit_test::ScratchDir dir;
    const std::filesystem::path pdf = dir.file("text.pdf");
    kit_test::write_file(pdf, text_pdf(GetParam()));
    const kit::Document doc = kit::Document::open(pdf.string());
    expect_same_words(kit_words(doc, 0), poppler_words(pdf, 1, dir));
}

// A page's /Rotate must be a multiple of 90, so these four values cover each orientation, both
// with text along x and with text along y.
INSTANTIATE_TEST_SUITE_P(Rotations, KitTextRotationTest, ::testing::Values(0, 90, 180, 270));

TEST(KitTextTest, LinesCarryTheBlockAndQuadsAreInUserSpace)
{
    // The page is rotated by 90 on purpose: if the kit applied the rotation to its quads, the
    // positions checked below would not come out.
    const kit::Document doc = kit::Document::open_bytes(kit_test::to_bytes(text_pdf(90)));
    const kit::TextPage text = kit::TextPage::read(doc, 0);
    const std::vector<kit::TextLine>& lines = text.lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].flow, lines[1].flow);
    EXPECT_EQ(lines[0].paragraph, lines[0].flow);
    EXPECT_NE(lines[2].flow, lines[0].flow);
    ASSERT_EQ(lines[0].words.size(), 2u) << "the double space separates, it makes no word";
    EXPECT_EQ(lines[0].words[0].text(), U"Hello");
    // The rotation is not applied: the first glyph starts at the text origin
    // with its baseline along +x and its height along +y.
    const kit::GlyphQuad& h = lines[0].words[0].chars[0].quad;
    EXPECT_NEAR(h.x1, 50, 0.01);
    // Corner 1 is the lower left of the glyph, so it may lie below the baseline at 700 but not
    // above it. Corner 4 is the upper left, and for 12-point text it must reach past 705.
    EXPECT_LT(h.y1, 700.01);
    EXPECT_GT(h.x2, h.x1);
    EXPECT_NEAR(h.y2, h.y1, 0.01);
    EXPECT_GT(h.y4, 705);
    EXPECT_NEAR(h.x4, h.x1, 0.01);
}

TEST(KitTextTest, LigaturesStayOneCharacter)
{
    // 0xFB01 through a ToUnicode map: one glyph, one character.
    const std::string cmap = "/CIDInit /ProcSet findresource begin 12 dict begin begincmap\n"
                             "1 begincodespacerange <00> <FF> endcodespacerange\n"
                             "2 beginbfchar <41> <FB01> <42> <0042> endbfchar\n"
                             "endcmap CMapName currentdict /CMap defineresource pop end end";
    // The content shows the two bytes 41 and 42. The map in object 6 turns the first into U+FB01
    // and the second into B.
    const std::string pdf = kit_test::pdf_of_objects({
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] /Resources << /Font << /F1 5 0 R >> >> "
        "/Contents 4 0 R >>",
        kit_test::stream_object("", "BT /F1 12 Tf 10 50 Td (AB) Tj ET"),
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /ToUnicode 6 0 R >>",
        kit_test::stream_object("", cmap),
    });
    const kit::Document doc = kit::Document::open_bytes(kit_test::to_bytes(pdf));
    const kit::TextPage text = kit::TextPage::read(doc, 0);
    const std::vector<kit::TextLine>& lines = text.lines();
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines[0].words.size(), 1u);
    // The escape takes exactly four hex digits, so the last B is a letter of its own and the
    // string has two characters. A ligature split into f and i would give three.
    EXPECT_EQ(lines[0].words[0].text(), std::u32string(U"\uFB01B"));
}

// A page without text is no error and has no lines. Indexes start at 0, so on a one-page document
// 1 is already past the end and must raise, as must -1.
TEST(KitTextTest, EmptyPageAndBadIndex)
{
    const kit::Document doc = kit::Document::open_bytes(kit_test::to_bytes(kit_test::simple_pdf(1)));
    EXPECT_TRUE(kit::TextPage::read(doc, 0).lines().empty());
    EXPECT_THROW(kit::TextPage::read(doc, 1), kit::Error);
    EXPECT_THROW(kit::TextPage::read(doc, -1), kit::Error);
}

TEST(KitTextTest, CorpusTextFilesMatchPdftotext)
{
    const std::filesystem::path corpus = kit_test::corpus_dir();
    if (corpus.empty() || !have_pdftotext())
        GTEST_SKIP() << "no corpus or pdftotext";
    kit_test::ScratchDir dir;
    // Counts the files really compared, so a corpus that holds none of the names ends as skipped
    // and not as passed.
    int checked = 0;
    for (const char* name : {"basic/pdfium__hello_world_2_pages.pdf", "basic/pdfjs__hello_world_rotated.pdf",
                             "basic/pdfcpu__SimplePDF2.0.pdf"}) {
        const std::filesystem::path pdf = corpus / name;
        if (!std::filesystem::exists(pdf))
            continue;
        SCOPED_TRACE(name);
        const kit::Document doc = kit::Document::open(pdf.string());
        for (int i = 0; i < doc.page_count(); ++i) {
            SCOPED_TRACE("page " + std::to_string(i + 1));
            // The kit counts pages from 0 and pdftotext from 1, hence the index for one and i + 1
            // for the other.
            expect_same_words(kit_words(doc, i), poppler_words(pdf, i + 1, dir));
        }
        ++checked;
    }
    if (checked == 0)
        GTEST_SKIP() << "no text files in the corpus";
}

} // namespace

} // namespace kit_text_test
