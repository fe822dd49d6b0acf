// A file without a cross-reference section whose page content gives a
// /Length that ends on the endstream of a later stream: the content keeps
// its own data and the objects it ran over are read again. Data that only
// holds such words, or runs into an object the file lists, stays as read.
#include "PdfDocTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace stream_overrun_test {

using namespace kv_test;

namespace {

const std::string kContent = "q 0 0 1 rg 10 10 50 50 re f Q BT /F1 12 Tf 10 100 Td (Hi) Tj ET /Fm1 Do";

std::string obj(int num, const std::string& body)
{
    return number_text(num) + " 0 obj\n" + body + "\nendobj\n";
}

std::string form_object(int num)
{
    const std::string data = "0 1 0 rg 0 0 20 20 re f";
    return number_text(num) + " 0 obj\n<< /Type /XObject /Subtype /Form /BBox [0 0 20 20] /Length " +
           number_text(static_cast<long long>(data.size())) + " >>\nstream\n" + data + "\nendstream\nendobj\n";
}

// Catalog (1), pages (2), the page (3) drawing its content (4) with the
// font F1 (5) and the form Fm1 (6). The content's /Length runs over what
// follows it up to the endstream that after ends with, or is given.
std::string overrun_pdf(const std::string& after, long long length = -1)
{
    std::string pdf = "%PDF-1.4\n" + obj(1, "<< /Type /Catalog /Pages 2 0 R >>") +
                      obj(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>") +
                      obj(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Resources << /Font << /F1 5 0 R >> "
                             "/XObject << /Fm1 6 0 R >> >> /Contents 4 0 R >>");
    const std::string data = kContent + "\nendstream\nendobj\n" + after;
    // Ends where the last endstream begins.
    const std::size_t last = data.rfind("endstream");
    pdf += "4 0 obj\n<< /Length " + number_text(length >= 0 ? length : static_cast<long long>(last)) +
           " >>\nstream\n" + data.substr(0, last) + data.substr(last);
    return pdf + "trailer\n<< /Root 1 0 R >>\n%%EOF\n";
}

const std::string kFont = obj(5, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");

int raw_size(PdfDoc* doc, int num)
{
    return PdsStreamGetRawDataSize(reinterpret_cast<PdsStream*>(PdfDocGetObjectById(doc, num)));
}

// The kinds of the page's objects, in order.
std::vector<int> kinds(PdfDoc* doc)
{
    std::vector<int> out;
    PdfPage* page = PdfDocAcquirePage(doc, 0);
    if (!page)
        return out;
    PdsContent* content = PdfPageGetContent(page);
    for (int i = 0; content && i < PdsContentGetNumObjects(content); ++i)
        out.push_back(PdsPageObjectGetObjectType(PdsContentGetObject(content, i)));
    PdfPageRelease(page);
    return out;
}

TEST(StreamOverrunTest, AContentWhoseLengthRunsOverTheObjectsAfterItKeepsItsDataAndTheObjects)
{
    struct Case {
        const char* name;
        std::string after;
    };
    const Case cases[] = {
        {"a form after it", kFont + form_object(6)},
        {"a font and a form after it, the form first", form_object(6) + kFont + form_object(7)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PdfDoc* doc = open_bytes(overrun_pdf(c.after));
        ASSERT_NE(doc, nullptr);
        EXPECT_EQ(raw_size(doc, 4), static_cast<int>(kContent.size()));
        EXPECT_EQ(kinds(doc), (std::vector<int>{kPdsPagePath, kPdsPageText, kPdsPageForm}));
        PdsDictionary* font = reinterpret_cast<PdsDictionary*>(PdfDocGetObjectById(doc, 5));
        char16_t base[16] = {};
        ASSERT_NE(font, nullptr);
        EXPECT_EQ(PdsDictionaryGetText(font, u"BaseFont", base, 15), 9);
        EXPECT_EQ(raw_size(doc, 6), 23);
        PdfDocClose(doc);
    }
}

TEST(StreamOverrunTest, DataThatOnlyReadsLikeObjectsOrRunsIntoAListedObjectStaysAsRead)
{
    struct Case {
        const char* name;
        std::string after;
    };
    const Case cases[] = {
        // An object the file lists already (the page) is no object this
        // stream swallowed.
        {"a listed object after it", obj(3, "<< /Type /Page /Parent 2 0 R >>") + kFont + form_object(6)},
        // Objects that end in a file's end, not in a stream ending where
        // the /Length does: the data of an embedded file, say.
        {"a file's text after it", kFont + obj(9, "<< >>") + "%%EOF\nendstream\nendobj\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PdfDoc* doc = open_bytes(overrun_pdf(c.after));
        ASSERT_NE(doc, nullptr);
        EXPECT_GT(raw_size(doc, 4), static_cast<int>(kContent.size()));
        PdfDocClose(doc);
    }
}

TEST(StreamOverrunTest, ALengthPastTheEndOfTheFileOpens)
{
    for (const long long length : {100000LL, 0LL, 2147483647LL}) {
        SCOPED_TRACE(length);
        PdfDoc* doc = open_bytes(overrun_pdf(kFont + form_object(6), length));
        ASSERT_NE(doc, nullptr);
        EXPECT_EQ(PdfDocGetNumPages(doc), 1);
        kinds(doc);
        PdfDocClose(doc);
    }
}

} // namespace

} // namespace stream_overrun_test
