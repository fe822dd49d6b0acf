// Pages: boxes, inherited attributes, rotation and the default matrix.
#include "PdfDocTestSupport.h"

#include "sdk/pdf_pdfsdk.h"

#include <gtest/gtest.h>

#include <string>

namespace pdf_page_test {

namespace {

using namespace kv_test;

// Builds documents from short dictionary entries and checks what the page calls report and write
// for boxes, rotation, the default matrix and resources. Each test goes through page_with, which
// puts one text on the page and another on the tree above it, keeps the document in the fixture
// and returns page 0. TearDown closes that document, so a test needs one page_with call and must
// not use the page after it ends.
class PdfPageTest : public testing::Test {
protected:
    PdfPage* page_with(const std::string& entries, const std::string& tree_entries = "")
    {
        const std::string pdf = pages_pdf({entries}, tree_entries);
        doc = open_bytes(pdf);
        // A failed open gives null here, so tests assert on the page before any other call.
        return doc ? PdfDocAcquirePage(doc, 0) : nullptr;
    }
    void TearDown() override
    {
        if (doc)
            PdfDocClose(doc);
    }
    PdfDoc* doc = nullptr;
};

struct RotateCase {
    int stored;
    int rotate;
};

class PdfPageRotateTest : public PdfPageTest, public testing::WithParamInterface<RotateCase> {};

TEST_P(PdfPageRotateTest, NormalisesTheStoredRotation)
{
    PdfPage* page = page_with("/MediaBox [0 0 10 10] /Rotate " + number_text(GetParam().stored));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(PdfPageGetRotate(page), GetParam().rotate);
}

// Whole turns are taken off first: 450 - 360 is 90 and -90 + 360 is 270. What is left must be a
// quarter turn or it reads as 0: 45 does, and so does 2147483647, which leaves 127.
INSTANTIATE_TEST_SUITE_P(Values, PdfPageRotateTest,
                         testing::Values(RotateCase{0, 0}, RotateCase{90, 90}, RotateCase{45, 0}, RotateCase{-90, 270},
                                         RotateCase{450, 90}, RotateCase{-720, 0}, RotateCase{2147483647, 0}));

TEST_F(PdfPageTest, BoxesComeFromThePageOrItsTree)
{
    // The page has no entries of its own, so both values are inherited. The box names its corners
    // in reverse, and the reader has to sort them.
    PdfPage* page = page_with("", "/MediaBox [300 400 0 0] /Rotate 270");
    ASSERT_NE(page, nullptr);
    PdfRect media{};
    PdfPageGetMediaBox(page, &media);
    EXPECT_EQ(media.left, 0);
    EXPECT_EQ(media.bottom, 0);
    EXPECT_EQ(media.right, 300);
    EXPECT_EQ(media.top, 400);
    PdfRect crop{};
    PdfPageGetCropBox(page, &crop);
    // Neither the page nor the tree has a /CropBox, so the media box stands in.
    EXPECT_EQ(crop.right, 300);
    EXPECT_EQ(PdfPageGetRotate(page), 270);
    PdfPageGetMediaBox(page, nullptr);
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
}

TEST_F(PdfPageTest, WithoutAMediaBoxThePageIsLetterSized)
{
    PdfPage* page = page_with("/CropBox [-10 -10 1000 1000]");
    ASSERT_NE(page, nullptr);
    PdfRect media{};
    PdfPageGetMediaBox(page, &media);
    EXPECT_EQ(media.right, 612);
    EXPECT_EQ(media.top, 792);
    PdfRect crop{};
    PdfPageGetCropBox(page, &crop); // larger than the media box, as stored
    EXPECT_EQ(crop.left, -10);
    EXPECT_EQ(crop.top, 1000);
}

TEST_F(PdfPageTest, ABoxOfTheWrongKindFails)
{
    PdfPage* page = page_with("/MediaBox 12");
    ASSERT_NE(page, nullptr);
    PdfRect media{};
    PdfPageGetMediaBox(page, &media);
    // A number where an array belongs does not stop the page from loading; the error comes when
    // the box is read.
    EXPECT_EQ(error_code(), kPdfErrorInvalidPageObject);
}

TEST_F(PdfPageTest, TheDefaultMatrixFollowsRotationAndCropBox)
{
    PdfPage* page = page_with("/MediaBox [0 0 612 792] /Rotate 90");
    ASSERT_NE(page, nullptr);
    PdfMatrix m{};
    PdfPageGetDefaultMatrix(page, &m);
    // The cosine of a quarter turn computed in float is not quite zero, so this entry is compared
    // as a float and not with 0.
    EXPECT_FLOAT_EQ(m.a, -4.371139e-8f);
    EXPECT_EQ(m.b, 1);
    EXPECT_EQ(m.c, -1);
    EXPECT_EQ(m.e, 612);
    EXPECT_EQ(m.f, 0);
    EXPECT_TRUE(PdfPageSetRotate(page, kRotate0));
    PdfPageGetDefaultMatrix(page, &m);
    EXPECT_EQ(m.a, 1);
    EXPECT_EQ(m.d, 1);
    EXPECT_EQ(m.e, 0);
}

TEST_F(PdfPageTest, SetRotateWritesQuarterTurnsOnly)
{
    PdfPage* page = page_with("/MediaBox [0 0 10 10] /Rotate 450");
    ASSERT_NE(page, nullptr);
    // Cleared so that the flags below show only what the rotation calls did.
    EXPECT_TRUE(PdfDocClearFlags(doc));
    EXPECT_TRUE(PdfPageSetRotate(page, kRotate90)); // already 90: nothing written
    EXPECT_EQ(PdfDocGetFlags(doc), 0);
    EXPECT_FALSE(PdfPageSetRotate(page, 45));
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
    EXPECT_TRUE(PdfPageSetRotate(page, -90));
    EXPECT_EQ(PdfPageGetRotate(page), 270);
    EXPECT_TRUE(PdfDocGetFlags(doc) & kDocNeedsSave);
}

TEST_F(PdfPageTest, ResourcesAreFoundOrMadeOnRequest)
{
    PdfPage* page = page_with("/MediaBox [0 0 10 10]");
    ASSERT_NE(page, nullptr);
    // With the last argument false a missing dictionary is a plain null without an error, unlike
    // the null name below.
    EXPECT_EQ(PdfPageGetResources(page, u"", false), nullptr);
    EXPECT_EQ(error_code(), kPdfErrorNone);
    EXPECT_EQ(PdfPageGetResources(page, nullptr, false), nullptr);
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
    PdsDictionary* fonts = PdfPageGetResources(page, u"Font", true);
    ASSERT_NE(fonts, nullptr);
    PdsDictionary* resources = PdfPageGetResources(page, u"", false);
    ASSERT_NE(resources, nullptr);
    // The lookup gives back the dictionary made above, not a second one.
    EXPECT_EQ(PdfPageGetResources(page, u"Font", false), fonts);
    EXPECT_EQ(PdsDictionaryGetDictionary(PdfPageGetObject(page), u"Resources"), resources);
    EXPECT_TRUE(PdfDocGetFlags(doc) & kDocNeedsSave);
}

TEST_F(PdfPageTest, InheritedResourcesOfTheWrongKindFail)
{
    PdfPage* page = page_with("/MediaBox [0 0 10 10]", "/Resources 5");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(PdfPageGetResources(page, u"", false), nullptr);
    EXPECT_EQ(error_code(), kPdfErrorInvalidPageObject);
}

} // namespace

} // namespace pdf_page_test
