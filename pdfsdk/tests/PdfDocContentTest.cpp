// The document's own forms, contents and device colour spaces.
#include "PdfDocTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace pdf_doc_content_test {

namespace {

using namespace kv_test;

// The test compares pointers, not only family types: both documents must hand back the very same
// object for a device family, so a space taken from one document equals the one taken from the
// other.
TEST(PdfDocContentTest, DeviceSpacesAreSharedByEveryDocument)
{
    PdfDoc* a = open_bytes(n_page_pdf(1));
    PdfDoc* b = open_bytes(n_page_pdf(1));
    for (PdfColorSpaceFamily family : {PdfColorSpaceFamily{kColorSpaceDeviceGray}, PdfColorSpaceFamily{kColorSpaceDeviceRGB}, PdfColorSpaceFamily{kColorSpaceDeviceCMYK}}) {
        SCOPED_TRACE(family);
        PdfColorSpace* space = PdfDocCreateColorSpace(a, family);
        ASSERT_NE(space, nullptr);
        EXPECT_EQ(PdfColorSpaceGetFamilyType(space), family);
        EXPECT_EQ(PdfDocCreateColorSpace(b, family), space);
    }
    // A family number alone gives a space only for the three device families. Indexed is refused
    // in the same way as the unknown family and the out-of-range -1: a null result with a
    // malformed-input error.
    for (PdfColorSpaceFamily family : {PdfColorSpaceFamily{kColorSpaceUnknown}, PdfColorSpaceFamily{kColorSpaceIndexed}, PdfColorSpaceFamily{-1}}) {
        EXPECT_EQ(PdfDocCreateColorSpace(a, family), nullptr);
        EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
    }
    PdfDocClose(a);
    PdfDocClose(b);
}

TEST(PdfDocContentTest, FormsAreMadeFromStreamsOfTheDocument)
{
    PdfDoc* doc = open_bytes(make_pdf({
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] >>",
        "<< /Type /XObject /Subtype /Form /BBox [0 0 10 10] /Length 26 >>\nstream\n0 0 10 10 re f 5 5 m 9 9 l S\nendstream",
    }));
    PdfDoc* other = open_bytes(n_page_pdf(1));
    ASSERT_NE(doc, nullptr);
    // The lookup returns a plain object pointer and the cast checks nothing, so 4 has to stay the
    // position of the form stream in the list above.
    PdsStream* stream = reinterpret_cast<PdsStream*>(PdfDocGetObjectById(doc, 4));
    const PdfMatrix shift{1, 0, 0, 1, 20, 30};
    PdsForm* form = PdfDocCreateFormFromObject(doc, stream, &shift);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(PdsContentGetNumObjects(PdsFormGetContent(form)), 2);
    PdfMatrix m{};
    ASSERT_TRUE(PdsFormGetMatrix(form, &m));
    EXPECT_EQ(m.e, 20);
    // The matrix is optional, the stream is not: a null matrix still gives a form, while the null
    // stream in the next call is refused.
    EXPECT_NE(PdfDocCreateFormFromObject(doc, stream, nullptr), nullptr);
    EXPECT_EQ(PdfDocCreateFormFromObject(doc, nullptr, nullptr), nullptr);
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
    // A stream can only become a form in the document it came from. Here it is valid but belongs
    // to doc, so the other document refuses it with the same error as for null.
    EXPECT_EQ(PdfDocCreateFormFromObject(other, stream, nullptr), nullptr);
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);

    PdsContent* content = PdfDocCreateContent(doc);
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(PdsContentGetNumObjects(content), 0);
    const PdfMatrix identity{1, 0, 0, 1, 0, 0};
    // New content starts empty, so index 0 is the only position there is for the first path.
    ASSERT_NE(PdsContentAddNewPath(content, 0, &identity), nullptr);
    EXPECT_EQ(PdsContentGetNumObjects(content), 1);
    PdfDocClose(doc);
    PdfDocClose(other);
}

} // namespace

} // namespace pdf_doc_content_test
