// The outline as qpdf reads it: one the engine built and saved, and the
// corpus files with outlines (skipped without the corpus).
#include "PdfCorpus.h"
#include "PdfNavigationTestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

namespace pdf_bookmark_corpus_test {

namespace {

using namespace kv_test;

// Encodes each UTF-16 unit by itself in one to three bytes, to match the UTF-8 titles in qpdf's
// JSON. For example 0xE4 gives 0xC3 (0xC0 | 3) and 0xA4 (0x80 | 0x24).
std::string utf8_of(const std::u16string& text)
{
    std::string out;
    for (char16_t c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// Titles, nesting and target pages (from 1, 0 for none) as one line.
std::string engine_outline(PdfDoc* doc, PdfBookmark* item, int depth = 0)
{
    std::string out;
    const int n = PdfBookmarkGetNumChildren(item);
    // The depth limit ends the recursion if an outline nests into itself.
    for (int i = 0; i < n && depth < 32; ++i) {
        PdfBookmark* child = PdfBookmarkGetChild(item, i);
        int page = 0;
        if (PdfAction* action = PdfBookmarkGetAction(child)) {
            // Only a GoTo action yields a page; an item with another action, or with none, prints
            // 0.
            PdfViewDestination* dest = PdfActionGetSubtype(action) == kActionGoTo ? PdfActionGetViewDestination(action) : nullptr;
            // The engine counts pages from 0 and qpdf's field from 1, hence the + 1.
            page = dest ? PdfViewDestinationGetPageNum(dest, doc) + 1 : 0;
        }
        out += "(" + utf8_of(text_of(PdfBookmarkGetTitle, child)) + " " + number_text(page);
        if (PdfBookmarkGetNumChildren(child) > 0)
            out += " " + engine_outline(doc, child, depth + 1);
        out += ")";
    }
    return out;
}

// Has to build exactly the format of engine_outline, spaces and brackets included, because the
// tests compare the two strings.
std::string qpdf_outline(const nlohmann::json& items)
{
    std::string out;
    for (const auto& item : items) {
        // Not a number when the item has no target page; this becomes 0, as on the engine's side.
        const auto& page = item["destpageposfrom1"];
        out += "(" + item["title"].get<std::string>() + " " + number_text(page.is_number() ? page.get<int>() : 0);
        if (!item["kids"].empty())
            out += " " + qpdf_outline(item["kids"]);
        out += ")";
    }
    return out;
}

// Runs qpdf on the file and returns its outlines array, or nothing if the pipe can't be opened or
// no output comes. Output that is not JSON throws from parse. The path stands between single
// quotes in the command, so it must contain none.
std::optional<nlohmann::json> qpdf_outlines(const std::string& path)
{
    const std::string command = "qpdf --json=2 --json-key=outlines '" + path + "' 2>/dev/null";
    // pclose as the deleter closes the pipe on every way out, exceptions included.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe)
        return std::nullopt;
    std::string text;
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe.get())) > 0;)
        text.append(buffer, n);
    // popen succeeds once the shell starts, so a missing qpdf shows up only as empty output.
    if (text.empty())
        return std::nullopt;
    return nlohmann::json::parse(text)["outlines"];
}

TEST(PdfBookmarkCorpusTest, ASavedOutlineReadsTheSameInQpdf)
{
    TempDir dir;
    PdfDoc* doc = open_bytes(navigation_pdf(""));
    ASSERT_NE(doc, nullptr);
    PdfBookmark* root = PdfDocCreateBookmarkRoot(doc);
    const PdfRect rect{0, 200, 200, 0};
    const auto go_to = [&](int page) {
        return PdfDocGetActionFromViewDest(doc, PdfDocCreateViewDestination(doc, page, kDestFitXYZ, &rect, 0));
    };
    PdfBookmark* one = PdfBookmarkAddNewChild(root, -1, u"One");
    PdfBookmarkSetAction(one, go_to(0));
    PdfBookmark* two = PdfBookmarkAddNewChild(root, -1, u"Two \u00e4");
    PdfBookmarkSetAction(two, go_to(2));
    PdfBookmark* inner = PdfBookmarkAddNewChild(two, -1, u"Inner");
    PdfBookmarkSetAction(inner, go_to(1));
    PdfBookmarkAddNewChild(inner, 0, u"Deep");
    // Index 1 puts the item between One and Two, so the order in the file differs from the order
    // of creation.
    PdfBookmarkAddNewChild(root, 1, u"Between");
    // Closing an item must not change the text: engine_outline visits children whether or not
    // their parent is open.
    PdfBookmarkSetOpen(two, false);
    // Taken as a string now, since the document is closed before qpdf's reading is compared with
    // it.
    const std::string expected = engine_outline(doc, root);
    EXPECT_EQ(expected, "(One 1)(Between 0)(Two \xc3\xa4 3 (Inner 2 (Deep 0)))");
    ASSERT_TRUE(saves_clean(doc, dir, "outline.pdf"));
    PdfDocClose(doc);
    const auto outlines = qpdf_outlines(dir.file("outline.pdf"));
    ASSERT_TRUE(outlines);
    EXPECT_EQ(qpdf_outline(*outlines), expected);
}

TEST(PdfBookmarkCorpusTest, CorpusOutlinesReadAsQpdfReadsThem)
{
    const std::filesystem::path corpus = corpus_dir();
    if (corpus.empty() || !std::filesystem::is_directory(corpus / "outlines-links"))
        GTEST_SKIP() << "no corpus";
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(corpus / "outlines-links")) {
        if (entry.path().extension() != ".pdf")
            continue;
        SCOPED_TRACE(entry.path().filename().string());
        const auto outlines = qpdf_outlines(entry.path().string());
        ASSERT_TRUE(outlines);
        const std::u16string path = wide(entry.path().string());
        PdfDoc* doc = PdfSDKOpenDoc(GetPdfSDK(), path.c_str(), nullptr);
        ASSERT_NE(doc, nullptr);
        PdfBookmark* root = PdfDocGetBookmarkRoot(doc);
        // A document without an outline gives the empty string, which is also what qpdf_outline
        // makes of an empty list.
        EXPECT_EQ(root ? engine_outline(doc, root) : "", qpdf_outline(*outlines));
        PdfDocClose(doc);
        ++files;
    }
    // Without this, a folder with no PDF in it would pass with nothing compared.
    EXPECT_GT(files, 0);
}

} // namespace

} // namespace pdf_bookmark_corpus_test
