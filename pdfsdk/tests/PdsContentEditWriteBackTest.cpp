// Content edits that reach the written page: new objects at a position,
// removal, and text replaced through the font's codes.
#include "PdfContentTestFiles.h"
#include "PdfDocTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pds_content_edit_write_back_test {

using namespace kv_test;

namespace {

// At most 63 units are returned, so the string never runs past the 64-unit buffer even if the
// reported length is larger. Zero or a negative count gives an empty string.
std::u16string text_of(PdsPageObject* object)
{
    auto* text = reinterpret_cast<PdsText*>(object);
    char16_t buffer[64] = {};
    const int n = PdsTextGetText(text, buffer, 64);
    return std::u16string(buffer, static_cast<std::size_t>(n > 0 ? std::min(n, 63) : 0));
}

const PdfMatrix kIdentity{1, 0, 0, 1, 0, 0};

TEST(PdsContentEditWriteBackTest, SetTextUsesTheFontsCodesAndRefusesWhatItCannotEncode)
{
    // WinAnsiEncoding fixes which characters the font can show and under which codes. The test
    // needs both sides of that: an accented letter that has a code and Japanese characters that
    // have none.
    OpenedPdf pdf(content_pdf("BT /F1 12 Tf 10 10 Td (old) Tj ET", "/Font << /F1 5 0 R >>",
                              {"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>"}));
    auto* text = reinterpret_cast<PdsText*>(pdf.object(0));
    PdsTextSetText(text, u"caf\u00e9");
    EXPECT_EQ(error_code(), kPdfErrorNone);
    EXPECT_EQ(text_of(pdf.object(0)), u"caf\u00e9");
    // Index 3 is the accented letter of the four. Its WinAnsi code is E9, which here equals its
    // Unicode value.
    EXPECT_EQ(PdsTextGetCharCode(text, 3), 0xE9);

    PdsTextSetText(text, u"\u65e5\u672c");
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
    // A refused text leaves the old one in place. Characters without a code are neither dropped
    // nor replaced by a substitute.
    EXPECT_EQ(text_of(pdf.object(0)), u"caf\u00e9");
    PdsTextSetText(text, nullptr);
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);

    ASSERT_TRUE(PdfPageSetContent(pdf.page()));
    // The object is fetched from the page again after writing, and the earlier text pointer is no
    // longer used. Checking text and code shows that the written bytes still decode to the same
    // character.
    EXPECT_EQ(text_of(pdf.object(0)), u"caf\u00e9");
    EXPECT_EQ(PdsTextGetCharCode(reinterpret_cast<PdsText*>(pdf.object(0)), 3), 0xE9);
}

TEST(PdsContentEditWriteBackTest, NewObjectsGoWhereTheIndexSaysAndAreWrittenBack)
{
    OpenedPdf pdf(content_pdf("1 0 0 rg 10 10 10 10 re f", "/XObject << /Im1 5 0 R /Fm1 6 0 R >>",
                              {stream_object("/Type /XObject /Subtype /Image /Width 1 /Height 1 /BitsPerComponent 8 "
                                             "/ColorSpace /DeviceGray",
                                             std::string(1, '\x80')),
                               stream_object("/Type /XObject /Subtype /Form /BBox [0 0 10 10]", "0 0 5 5 re f")}));
    PdsContent* content = pdf.content();
    // With a single object on the page, 0 and 1 are the valid positions for insertion, so 3 is out
    // of range.
    EXPECT_EQ(PdsContentAddNewPath(content, 3, &kIdentity), nullptr);
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
    EXPECT_EQ(PdsContentAddNewPath(content, 0, nullptr), nullptr);
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);

    PdsPath* path = PdsContentAddNewPath(content, 0, &kIdentity);
    ASSERT_NE(path, nullptr);
    const PdfPoint a{100, 100};
    const PdfPoint b{200, 150};
    // A line needs a current point, so the move has to come first. The stroke setting matters too:
    // a path that is neither stroked nor filled paints nothing.
    ASSERT_TRUE(PdsPathMoveTo(path, &a));
    ASSERT_TRUE(PdsPathLineTo(path, &b));
    ASSERT_TRUE(PdsPathSetStroke(path, true));

    PdsText* text = PdsContentAddNewText(content, -1, nullptr, &kIdentity);
    ASSERT_NE(text, nullptr);
    PdsTextSetText(text, u"Hi");
    EXPECT_EQ(error_code(), kPdfErrorNone);

    PdsDictionary* xobjects = PdfPageGetResources(pdf.page(), u"XObject", false);
    // Used for both the image and the form, but with different results, because an image is one
    // unit wide and this form's box is ten units wide.
    const PdfMatrix placed{20, 0, 0, 20, 300, 300};
    ASSERT_NE(PdsDictionaryGetStream(xobjects, u"Im1"), nullptr);
    ASSERT_NE(PdsContentAddNewImage(content, -1, PdsDictionaryGetStream(xobjects, u"Im1"), &placed), nullptr)
        << error_code();
    ASSERT_NE(PdsContentAddNewForm(content, -1, PdsDictionaryGetStream(xobjects, u"Fm1"), &placed), nullptr);
    EXPECT_EQ(PdsContentAddNewImage(content, -1, nullptr, &placed), nullptr);
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
    // One original rectangle plus a path, a text, an image and a form; the refused calls add
    // nothing.
    ASSERT_EQ(PdsContentGetNumObjects(content), 5);
    EXPECT_TRUE(PdfPageGetFlags(pdf.page()) & 0x1);

    ASSERT_TRUE(PdfPageSetContent(pdf.page())) << error_code();
    ASSERT_EQ(PdsContentGetNumObjects(pdf.content()), 5);
    // The new path was inserted at 0 and so precedes the original rectangle. The others were added
    // with -1 and follow in the order of the calls, which the written content has to keep because
    // it is also the painting order.
    const std::vector<PdfPageObjectType> kinds = {kPdsPagePath, kPdsPagePath, kPdsPageText, kPdsPageImage, kPdsPageForm};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(PdsPageObjectGetObjectType(pdf.object(i)), kinds[static_cast<std::size_t>(i)]) << i;
    EXPECT_EQ(text_of(pdf.object(2)), u"Hi");
    PdfRect box{};
    PdsPageObjectGetBBox(pdf.object(3), &box);
    // The unit square scaled by 20 from 300 gives 300 to 320.
    EXPECT_FLOAT_EQ(box.left, 300);
    EXPECT_FLOAT_EQ(box.top, 320);
    PdsPageObjectGetBBox(pdf.object(4), &box);
    // The form's box runs to 10, so its right edge is 10 * 20 + 300 = 500. The square drawn inside
    // reaches only 5 and would give 400, so the value shows that the box comes from /BBox.
    EXPECT_FLOAT_EQ(box.right, 500);
}

TEST(PdsContentEditWriteBackTest, ARemovedObjectKeepsItsHandleAndLeavesThePage)
{
    OpenedPdf pdf(content_pdf("1 0 0 rg 10 10 10 10 re f 0 0 1 rg 30 30 10 10 re f"));
    PdsPageObject* first = pdf.object(0);
    ASSERT_TRUE(PdsContentRemoveObject(pdf.content(), first));
    EXPECT_EQ(PdsContentGetNumObjects(pdf.content()), 1);
    EXPECT_EQ(PdsPageObjectGetObjectType(first), kPdsPagePath);
    EXPECT_EQ(PdsPageObjectGetParentContent(first), nullptr);
    // Null leaves the list as it is.
    EXPECT_TRUE(PdsContentRemoveObject(pdf.content(), nullptr));
    // The count was already one after the first removal, and the null call neither fails nor takes
    // the remaining object.
    EXPECT_EQ(PdsContentGetNumObjects(pdf.content()), 1);
    ASSERT_TRUE(PdfPageSetContent(pdf.page()));
    ASSERT_EQ(PdsContentGetNumObjects(pdf.content()), 1);
    PdfRect box{};
    PdsPageObjectGetBBox(pdf.object(0), &box);
    // The rectangle starting at 30 was second and is now the only one, so the written page has
    // lost the right object.
    EXPECT_FLOAT_EQ(box.left, 30);
}

TEST(PdsContentEditWriteBackTest, MovesAndCopiesBetweenContentsReachBothWrittenContents)
{
    OpenedPdf pdf(content_pdf("1 0 0 rg 10 10 10 10 re f /Fm1 Do", "/XObject << /Fm1 5 0 R >>",
                              {stream_object("/Type /XObject /Subtype /Form /BBox [0 0 100 100]", "0 0 1 rg 50 50 5 5 re f")}));
    PdsPageObject* square = pdf.object(0);
    auto* form = reinterpret_cast<PdsForm*>(pdf.object(1));
    PdsContent* inner = PdsFormGetContent(form);
    ASSERT_EQ(PdsContentGetNumObjects(inner), 1);

    // A copy at -5 goes first; the original moves into the form.
    PdsPageObject* copy = PdsPageObjectCopyToContent(square, pdf.content(), -5);
    // The copy is made while the original is still on the page. It then stays there as the page's
    // square after the original has gone into the form.
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(pdf.object(0), copy);
    ASSERT_TRUE(PdsPageObjectMoveToContent(square, inner, 99));
    // The page keeps the copy and the form, while the form's own square and the moved one make two
    // inside.
    EXPECT_EQ(PdsContentGetNumObjects(pdf.content()), 2);
    EXPECT_EQ(PdsContentGetNumObjects(inner), 2);
    // A form cannot go into its own content.
    EXPECT_FALSE(PdsPageObjectMoveToContent(pdf.object(1), inner, 0));
    // Index 1 still names the form: the copy in front pushed it to 2, and moving the original
    // square out brought it back.
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
    EXPECT_FALSE(PdsPageObjectCopyToContent(square, nullptr, 0));
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);

    ASSERT_TRUE(PdfPageSetContent(pdf.page())) << error_code();
    ASSERT_EQ(PdsContentGetNumObjects(pdf.content()), 2);
    EXPECT_EQ(PdsPageObjectGetObjectType(pdf.object(0)), kPdsPagePath);
    // The form content is looked up again through the rewritten page, so the checks see what was
    // written and not the lists edited before.
    inner = PdsFormGetContent(reinterpret_cast<PdsForm*>(pdf.object(1)));
    ASSERT_EQ(PdsContentGetNumObjects(inner), 2);
    PdfRect box{};
    PdsPageObjectGetBBox(PdsContentGetObject(inner, 1), &box);
    // The moved square was appended, hence index 1. The form is drawn without a matrix of its own,
    // so the left edge is still at 10.
    EXPECT_FLOAT_EQ(box.left, 10);
}

TEST(PdsContentEditWriteBackTest, ToObjectWritesTheObjectsIntoANewStream)
{
    OpenedPdf pdf(content_pdf("1 0 0 rg 10 10 10 10 re f"));
    PdsContentParams params{};
    // Zeroed parameters ask for nothing beyond the content, so the resulting stream has only its
    // length entry.
    PdsStream* plain = PdsContentToObject(pdf.content(), pdf.doc(), &params);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(PdsDictionaryGetNumKeys(PdsStreamGetStreamDict(plain)), 1); // /Length
    std::vector<uint8_t> data(static_cast<std::size_t>(PdsStreamGetSize(plain)));
    ASSERT_TRUE(PdsStreamRead(plain, 0, data.data(), static_cast<int>(data.size())));
    // The comparison is exact: one operator to a line with its operands before it, and a newline
    // after the last. A change in how numbers or spaces are written fails here.
    EXPECT_EQ(std::string(data.begin(), data.end()), "1 0 0 rg\n10 10 10 10 re\nf\n");

    params.flags = 0x2;
    params.form_type = kContentToForm;
    params.bbox = PdfRect{0, 100, 100, 0};
    params.matrix = PdfMatrix{1, 0, 0, 1, 0, 0};
    PdsStream* form = PdsContentToObject(pdf.content(), pdf.doc(), &params);
    ASSERT_NE(form, nullptr);
    PdsDictionary* dict = PdsStreamGetStreamDict(form);
    // Only the presence of the keys is checked, not their values. They are what lets the stream be
    // drawn as a form XObject, in contrast to the plain stream above.
    for (const char16_t* key : {u"Type", u"Subtype", u"FormType", u"BBox", u"Matrix", u"Resources"})
        EXPECT_TRUE(PdsDictionaryKnown(dict, key));
    params.flags = 0x1;
    EXPECT_EQ(PdsContentToObject(pdf.content(), pdf.doc(), &params), nullptr);
    EXPECT_EQ(error_code(), kPdfErrorNotImplemented);
    // The flags are still those that were just refused as not implemented, yet the error is now
    // malformed input, so the missing document is noticed before the flags are judged.
    EXPECT_EQ(PdsContentToObject(pdf.content(), nullptr, &params), nullptr);
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
}

} // namespace

} // namespace pds_content_edit_write_back_test
