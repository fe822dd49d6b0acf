// Document JavaScript from the catalog's name tree, the number of
// alternates, and the refused name-tree removal.
#include "PdfDocTestSupport.h"

#include "sdk/pdf_pdfsdk.h"
#include "sdk/pdf_text.h"

#include <gtest/gtest.h>

#include <string>

namespace pdf_doc_lookups_test {

namespace {

using namespace kv_test;

// A catalog (1) with extra entries, its page tree (2) and page (3), then
// the given objects from 4 on.
std::string catalog_pdf(const std::string& catalog_entries, std::vector<std::string> more = {})
{
    std::vector<std::string> objects = {"<< /Type /Catalog /Pages 2 0 R " + catalog_entries + " >>",
                                        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 10 10] >>"};
    objects.insert(objects.end(), more.begin(), more.end());
    return make_pdf(objects);
}

// Serves the name getter and the script getter, which share one signature. The buffer starts
// zeroed, so a getter that writes nothing gives an empty string, and its 64 units leave room for
// 63 and the terminator.
std::u16string text_of(int (*get)(PdfDoc*, int, char16_t*, int), PdfDoc* doc, int index)
{
    char16_t buffer[64] = {};
    get(doc, index, buffer, 64);
    return buffer;
}

TEST(PdfDocLookupsTest, DocumentJavaScriptInNameTreeOrder)
{
    // The second script is kept in a stream, and its /Length is computed from this string so that
    // the two stay in step when the text changes.
    const std::string script = "app.alert('two');";
    PdfDoc* doc = open_bytes(catalog_pdf(
        "/Names << /JavaScript 4 0 R >>",
        {"<< /Kids [5 0 R 6 0 R 5 0 R] >>", // the repeated kid is not walked twice
         "<< /Names [(first) << /S /JavaScript /JS (app.alert\\('one'\\);) >> <FEFF00E4> 7 0 R] >>",
         "<< /Names [(third) << /S /JavaScript >>] >>",
         "<< /S /JavaScript /JS 8 0 R >>",
         "<< /Length " + number_text(static_cast<long long>(script.size())) + " >>\nstream\n" + script + "\nendstream"}));
    ASSERT_NE(doc, nullptr);
    // Node 5 holds two entries and node 6 holds one, which makes 3. Walking node 5 again for its
    // second mention would give 5.
    EXPECT_EQ(PdfDocGetNumDocumentJavaScripts(doc), 3);
    EXPECT_EQ(text_of(PdfDocGetDocumentJavaScriptName, doc, 0), u"first");
    EXPECT_EQ(text_of(PdfDocGetDocumentJavaScript, doc, 0), u"app.alert('one');");
    // The key is the hex string FEFF00E4: a UTF-16 byte order mark and the single unit 00E4. The
    // mark must be used up in decoding and not appear in the name.
    EXPECT_EQ(text_of(PdfDocGetDocumentJavaScriptName, doc, 1), u"ä");
    // Here /JS refers to a stream instead of holding a string, and the getter must return the
    // stream's data as text.
    EXPECT_EQ(text_of(PdfDocGetDocumentJavaScript, doc, 1), u"app.alert('two');");
    EXPECT_EQ(text_of(PdfDocGetDocumentJavaScriptName, doc, 2), u"third");
    EXPECT_EQ(text_of(PdfDocGetDocumentJavaScript, doc, 2), u""); // no /JS
    // These are the nearest indices outside the valid range 0 to 2. Both getters answer with
    // length 0 and leave no error, so a caller cannot tell a bad index from the error code.
    for (int index : {-1, 3}) {
        EXPECT_EQ(PdfDocGetDocumentJavaScript(doc, index, nullptr, 0), 0);
        EXPECT_EQ(PdfDocGetDocumentJavaScriptName(doc, index, nullptr, 0), 0);
        EXPECT_EQ(error_code(), kPdfErrorNone);
    }
    PdfDocClose(doc);

    doc = open_bytes(catalog_pdf(""));
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(PdfDocGetNumDocumentJavaScripts(doc), 0);
    EXPECT_EQ(PdfDocGetDocumentJavaScript(doc, 0, nullptr, 0), 0);
    PdfDocClose(doc);
}

TEST(PdfDocLookupsTest, TheNumberOfAlternates)
{
    // A /Kids array in /Alternates decides by its length alone: the entries here are the catalog,
    // the page tree and a page, and still count as 3, with the structure tree not added. When
    // /Kids is no array the answer falls back to the structure tree, which counts as 1. Without
    // either the result is 0.
    const struct {
        const char* catalog;
        int expected;
    } cases[] = {
        {"", 0},
        {"/StructTreeRoot << /Type /StructTreeRoot >>", 1},
        {"/Alternates << /Kids [1 0 R 2 0 R 3 0 R] >> /StructTreeRoot << >>", 3},
        {"/Alternates << /Kids 5 >> /StructTreeRoot << >>", 1},
        {"/Alternates [1 2]", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.catalog);
        PdfDoc* doc = open_bytes(catalog_pdf(c.catalog));
        ASSERT_NE(doc, nullptr);
        EXPECT_EQ(PdfDocGetNumAlternates(doc), c.expected);
        PdfDocClose(doc);
    }
}

TEST(PdfDocLookupsTest, RemovingANameTreeIsRefused)
{
    PdfDoc* doc = open_bytes(catalog_pdf("/Names << /Dests << /Names [] >> >>"));
    ASSERT_NE(doc, nullptr);
    // The argument is checked first: a null name is malformed input, while a proper name, even of
    // a tree that exists, is reported as not implemented.
    EXPECT_FALSE(PdfDocRemoveNameTree(doc, nullptr));
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
    EXPECT_FALSE(PdfDocRemoveNameTree(doc, u"Dests"));
    EXPECT_EQ(error_code(), kPdfErrorNotImplemented);
    // A refused removal must not mark the document as changed, so no flag is set afterwards.
    EXPECT_EQ(PdfDocGetFlags(doc), 0);
    PdfDocClose(doc);
}

} // namespace

} // namespace pdf_doc_lookups_test
