/*
 * Checks page wrappers against small documents that the fixture helpers open. The wrappers share
 * one counted engine page: each AcquirePage adds a reference, and Release, Dispose, scope exit or
 * a page view or word list gives one back. The first tests follow that count down to zero, where
 * the content, objects and forms reached through the page must start to throw. The later ones read
 * boxes, rotation, resources and annotations, and look at the error type kept by the fixture's sdk
 * after a refused call.
 */
#include "BindingFixture.h"

#include "Kestrova.PDF.SDK.UWP/InvalidObjectException.h"
#include "Kestrova.PDF.SDK.UWP/PdfDoc.h"
#include "Kestrova.PDF.SDK.UWP/PdfPageView.h"
#include "Kestrova.PDF.SDK.UWP/PdsContent.h"
#include "Kestrova.PDF.SDK.UWP/PdsPageObject.h"
#include "Kestrova.PDF.SDK.UWP/PdsWordList.h"

#include <cmath>

namespace Kestrova::Sdk::Testing {
namespace pdf_page_test {

namespace {

using PdfPageTest = BindingTest;

// Takes the sides as left, top, right, bottom, which is not the order of a PDF box array. Top is
// the larger y, so /MediaBox [0 0 200 100] is expected as 0, 100, 200, 0.
void ExpectRect(const PdfRect& rect, float left, float top, float right, float bottom)
{
    EXPECT_FLOAT_EQ(rect.left, left);
    EXPECT_FLOAT_EQ(rect.top, top);
    EXPECT_FLOAT_EQ(rect.right, right);
    EXPECT_FLOAT_EQ(rect.bottom, bottom);
}

// Both wrappers show the same handle and a count of 2, so the count belongs to the engine's page
// and not to a wrapper.
TEST_F(PdfPageTest, EachAcquisitionHoldsAndGivesBackItsOwnReference)
{
    PdfDoc doc = OpenSimple(1);
    auto first = doc.AcquirePage(0);
    auto second = doc.AcquirePage(0);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->_obj(), second->_obj());
    EXPECT_EQ(first->GetRefNum(), 2);
    EXPECT_EQ(second->GetRefNum(), 2);
    // Release returns the references that are left, here 2 - 1 = 1. It also empties this wrapper,
    // which is why the next calls throw although the page itself lives on through second.
    EXPECT_EQ(first->Release(), 1);
    EXPECT_EQ(first->_obj(), nullptr);
    EXPECT_THROW(first->GetRefNum(), InvalidObjectException);
    EXPECT_THROW(first->Release(), InvalidObjectException);
    first->Dispose();  // nothing left to give back
    EXPECT_EQ(second->GetRefNum(), 1);
    EXPECT_EQ(second->Release(), 0);
}

// The engine frees a page's content and objects with its last reference,
// whether a page wrapper or a view or word list gave it back; wrappers of
// them must refuse from then on, not reach freed memory.
TEST_F(PdfPageTest, WhatThePageOwnsEndsWithItsLastReference)
{
    // The two passes differ only in which holder goes last, the word list or the second page
    // wrapper. Each pass opens its own document, so the counts start afresh.
    for (const bool wordsLast : {false, true}) {
        SCOPED_TRACE(wordsLast ? "a word list gives back the last reference" : "a page gives it back");
        // With one page the extra objects are numbered from 4, so /Contents 4 0 R names the stream
        // given here. Its single filled rectangle is the one object counted below.
        PdfDoc doc = OpenPages({"/Contents 4 0 R"}, {StreamObject("0 0 10 10 re f")});
        auto first = doc.AcquirePage(0);
        auto second = doc.AcquirePage(0);
        ASSERT_TRUE(first && second);
        auto content = first->GetContent();
        ASSERT_TRUE(content.has_value()) << LastError();
        ASSERT_EQ(content->GetNumObjects(), 1);
        auto object = content->GetObject(0);
        ASSERT_TRUE(object);
        // The view is taken through first and the word list through second, but both hold the same
        // engine page.
        auto view = first->AcquirePageView(1.0f, kRotate0);
        auto words = second->AcquireWordList(kWordExtractionAlgBasic);
        ASSERT_TRUE(view && words) << LastError();

        // The 0 is the view's own count. The page is still held by second and the word list after
        // the next line.
        EXPECT_EQ(view->Release(), 0);
        first->Release();
        EXPECT_EQ(content->GetNumObjects(), 1) << "the other holders keep the page";
        EXPECT_NO_THROW(object->GetObjectType());
        if (wordsLast) {
            second->Release();
            EXPECT_NO_THROW(content->GetNumObjects());
            // The 0 is the word list's own count, yet giving it back also drops the page reference
            // it held, and that was the last one.
            EXPECT_EQ(words->Release(), 0);
        } else {
            EXPECT_EQ(words->Release(), 0);
            EXPECT_NO_THROW(content->GetNumObjects());
            EXPECT_EQ(second->Release(), 0);
        }
        EXPECT_THROW(content->GetNumObjects(), InvalidObjectException);
        EXPECT_THROW(object->GetObjectType(), InvalidObjectException);

        // Loading the page again must give working content without bringing the old wrapper back
        // to life, even if the new page were to reuse the old one's memory.
        auto again = doc.AcquirePage(0);
        ASSERT_TRUE(again.has_value());
        auto fresh = again->GetContent();
        ASSERT_TRUE(fresh.has_value());
        EXPECT_EQ(fresh->GetNumObjects(), 1);
        EXPECT_THROW(content->GetNumObjects(), InvalidObjectException);
    }
}

// The form object a page finds for a stream is one of the page's own
// objects: it goes with the page's last reference, as the page's content
// does, while the stream stays the document's.
TEST_F(PdfPageTest, AFormFoundOnThePageEndsWithThePagesLastReference)
{
    // Kept in a variable because the dictionary below needs its exact byte count for /Length.
    const std::string form = "0 0 10 10 re f";
    // Object 4 is the page content that draws /Fm0, and object 5 is the form stream that /Fm0
    // refers to.
    PdfDoc doc = OpenPages({"/Contents 4 0 R /Resources << /XObject << /Fm0 5 0 R >> >>"},
                           {StreamObject("q /Fm0 Do Q"),
                            "<< /Type /XObject /Subtype /Form /BBox [0 0 10 10] /Length " +
                                std::to_string(form.size()) + " >>\nstream\n" + form + "\nendstream"});
    auto page = doc.AcquirePage(0);
    ASSERT_TRUE(page.has_value());
    auto stream = doc.GetObjectById(5);
    // The lookup by number gives a general object, so it must be narrowed to a stream before it
    // can be passed on. A null result would mean that object 5 was not read as a stream.
    auto xobject = std::dynamic_pointer_cast<PdsStream>(stream);
    ASSERT_TRUE(xobject);
    auto found = page->CreateFormFromObject(xobject.get());
    ASSERT_TRUE(found.has_value()) << LastError();
    EXPECT_EQ(found->GetObjectType(), kPdsPageForm);

    // The page wrapper held the only reference. Creating the form added none, otherwise this would
    // return 1.
    EXPECT_EQ(page->Release(), 0);
    EXPECT_THROW(found->GetObjectType(), InvalidObjectException);
    EXPECT_THROW(found->GetContent(), InvalidObjectException);
    EXPECT_GT(xobject->GetSize(), 0) << "the stream is the document's";
}

TEST_F(PdfPageTest, ScopeExitAndMoveGiveBackOneReferenceEach)
{
    PdfDoc doc = OpenSimple(1);
    auto kept = doc.AcquirePage(0);
    ASSERT_TRUE(kept.has_value());
    {
        auto scoped = doc.AcquirePage(0);
        ASSERT_TRUE(scoped.has_value());
        // The move hands the reference over without adding one. The count is therefore 2 and not
        // 3, and the emptied wrapper has nothing to give back when the block ends.
        PdfPage moved = std::move(*scoped);
        EXPECT_EQ(scoped->_obj(), nullptr);
        EXPECT_EQ(kept->GetRefNum(), 2);
    }
    EXPECT_EQ(kept->GetRefNum(), 1);
}

TEST_F(PdfPageTest, PageWrappersOfAClosedDocumentRaiseAndReleaseNothing)
{
    PdfDoc doc = OpenSimple(1);
    auto page = doc.AcquirePage(0);
    ASSERT_TRUE(page.has_value());
    doc.Close();
    EXPECT_THROW(page->GetNumber(), InvalidObjectException);
    // Unlike the call above, Dispose must not throw here. It only clears the handle, since the
    // page went with its document.
    page->Dispose();
    EXPECT_EQ(page->_obj(), nullptr);
}

// The wrapper from GetDoc goes out of scope inside the test. If it owned the document, the page
// count read afterwards would fail.
TEST_F(PdfPageTest, TheDocumentReachedBackIsBorrowed)
{
    PdfDoc doc = OpenSimple(2);
    auto page = doc.AcquirePage(1);
    ASSERT_TRUE(page.has_value());
    EXPECT_EQ(page->GetNumber(), 1);
    {
        auto back = page->GetDoc();
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(back->_obj(), doc._obj());
    }
    EXPECT_EQ(doc.GetNumPages(), 2);
    EXPECT_EQ(page->GetRefNum(), 1);
}

// Letter is 8.5 by 11 inches, which at 72 units an inch is 612 by 792. The crop box in turn falls
// back to the media box.
TEST_F(PdfPageTest, APageWithoutMediaBoxIsLetterSize)
{
    PdfDoc doc = OpenPages({""});
    auto page = doc.AcquirePage(0);
    ASSERT_TRUE(page.has_value());
    ExpectRect(page->GetMediaBox(), 0, 792, 612, 0);
    ExpectRect(page->GetCropBox(), 0, 792, 612, 0);
}

// The crop array gives two corners, (10, 20) and (110, 90), so its second number becomes bottom
// and its fourth becomes top.
TEST_F(PdfPageTest, BoxesAreReadAsTheyStand)
{
    PdfDoc doc = OpenPages({"/MediaBox [0 0 200 100] /CropBox [10 20 110 90]"});
    auto page = doc.AcquirePage(0);
    ASSERT_TRUE(page.has_value());
    ExpectRect(page->GetMediaBox(), 0, 100, 200, 0);
    ExpectRect(page->GetCropBox(), 10, 90, 110, 20);
}

TEST_F(PdfPageTest, SetRotateTurnsTheDefaultMatrix)
{
    PdfDoc doc = OpenPages({"/MediaBox [0 0 612 792]"});
    auto page = doc.AcquirePage(0);
    ASSERT_TRUE(page.has_value());
    EXPECT_EQ(page->GetRotate(), kRotate0);
    const PdfMatrix upright = page->GetDefaultMatrix();
    // Setting the rotation the page already has counts as success.
    EXPECT_TRUE(page->SetRotate(kRotate0));
    ASSERT_TRUE(page->SetRotate(kRotate90));
    EXPECT_EQ(page->GetRotate(), kRotate90);
    const PdfMatrix turned = page->GetDefaultMatrix();
    EXPECT_FLOAT_EQ(upright.b, 0);
    EXPECT_FLOAT_EQ(upright.c, 0);
    // A quarter turn moves the scale into the off-diagonal.
    EXPECT_NEAR(turned.a, 0, 1e-5);
    EXPECT_NEAR(turned.d, 0, 1e-5);
    EXPECT_NEAR(std::abs(turned.b), 1, 1e-5);
    EXPECT_NEAR(std::abs(turned.c), 1, 1e-5);
    // Only quarter turns are valid page rotations, so 45 is refused and the reason is left on the
    // root.
    EXPECT_FALSE(page->SetRotate(45));
    EXPECT_EQ(sdk.GetErrorType(), kPdfErrorMalformedInput);
}

TEST_F(PdfPageTest, ResourcesAreMadeOnlyWhenAskedFor)
{
    PdfDoc doc = OpenPages({"/MediaBox [0 0 612 792]"});
    auto page = doc.AcquirePage(0);
    ASSERT_TRUE(page.has_value());
    // With false as the second argument a missing category is reported as no value and is not
    // added. The call with true then adds an empty dictionary, and later lookups return that same
    // object.
    EXPECT_FALSE(page->GetResources(QStringLiteral("Font"), false).has_value());
    auto made = page->GetResources(QStringLiteral("Font"), true);
    ASSERT_TRUE(made.has_value());
    EXPECT_EQ(made->GetNumKeys(), 0);
    auto again = page->GetResources(QStringLiteral("Font"), false);
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->_obj(), made->_obj());
    auto all = page->GetResources(QStringLiteral(""), false);
    ASSERT_TRUE(all.has_value());
    EXPECT_EQ(all->GetNumKeys(), 1);
    EXPECT_FALSE(page->GetResources(QString(), false).has_value());
    EXPECT_EQ(sdk.GetErrorType(), kPdfErrorMalformedInput);
    auto dict = page->GetObject();
    ASSERT_TRUE(dict.has_value());
    EXPECT_GT(dict->GetNumKeys(), 0);
}

// Valid indexes run from 0 to count - 1. With no annotations even index 0, passed here as count,
// lies outside.
TEST_F(PdfPageTest, AnnotationsOutsideTheListAreNull)
{
    PdfDoc doc = OpenSimple(1);
    auto page = doc.AcquirePage(0);
    ASSERT_TRUE(page.has_value());
    const int32_t count = page->GetNumAnnots();
    ASSERT_EQ(count, 0) << LastError();
    EXPECT_EQ(page->GetAnnot(-1), nullptr);
    EXPECT_EQ(page->GetAnnot(count), nullptr);
}

TEST_F(PdfPageTest, FlagsClearToZero)
{
    PdfDoc doc = OpenSimple(1);
    auto page = doc.AcquirePage(0);
    ASSERT_TRUE(page.has_value());
    EXPECT_TRUE(page->ClearFlags());
    EXPECT_EQ(page->GetFlags(), 0);
    EXPECT_TRUE(page->GetContent().has_value());
}

// The null pointer passes through the wrapper, and the engine answers with no value and an error
// rather than a crash.
TEST_F(PdfPageTest, ANullWrapperArgumentIsRefusedByTheEngine)
{
    PdfDoc doc = OpenSimple(1);
    auto page = doc.AcquirePage(0);
    ASSERT_TRUE(page.has_value());
    EXPECT_FALSE(page->CreateFormFromObject(nullptr).has_value());
    EXPECT_EQ(sdk.GetErrorType(), kPdfErrorMalformedInput);
}

// The steps build on each other: the searches need both annotations in place, flattening then
// takes away the first, and the removal at the end relies on the index that is left.
TEST_F(PdfPageTest, AnnotationsAreFoundByPointAndRectangleThenFlattenedOrRemoved)
{
    // A square with an appearance, and a highlight of two quadrilaterals
    // over it; edges count for a point.
    PdfDoc doc = OpenPages({"/MediaBox [0 0 200 200] /Annots [4 0 R 6 0 R]"},
                           {"<< /Type /Annot /Subtype /Square /Rect [10 10 50 50] /AP << /N 5 0 R >> >>",
                            "<< /Type /XObject /Subtype /Form /BBox [0 0 40 40] /Length 12 >>\nstream\n0 0 40 40 re f\nendstream",
                            "<< /Type /Annot /Subtype /Highlight /Rect [0 0 100 100] "
                            "/QuadPoints [0 50 40 50 0 40 40 40 60 50 100 50 60 40 100 40] >>"});
    auto page = doc.AcquirePage(0);
    ASSERT_TRUE(page.has_value());
    ASSERT_EQ(page->GetNumAnnots(), 2);

    // The point lies in the square (10 to 50 both ways) and in the left quadrilateral (x 0 to 40,
    // y 40 to 50). Hits are numbered in the order of /Annots.
    EXPECT_EQ(page->GetNumAnnotsAtPoint(PdfPoint(20, 45)), 2);
    auto first = page->GetAnnotAtPoint(PdfPoint(20, 45), 0);
    auto second = page->GetAnnotAtPoint(PdfPoint(20, 45), 1);
    ASSERT_TRUE(first && second) << LastError();
    EXPECT_EQ(first->GetSubtype(), kAnnotSquare);
    EXPECT_EQ(second->GetSubtype(), kAnnotHighlight);
    // Past the hits is no annotation; past the page's annotations a bad index.
    EXPECT_EQ(page->GetNumAnnotsAtPoint(PdfPoint(50, 50)), 1);
    // Only the square's corner is hit, as x 50 falls in the gap between the quadrilaterals. Index
    // 1 is past that one hit but still below the page's two annotations, so the answer is null
    // without an error.
    EXPECT_EQ(page->GetAnnotAtPoint(PdfPoint(50, 50), 1), nullptr);
    EXPECT_EQ(sdk.GetErrorType(), kPdfErrorNone);
    EXPECT_EQ(page->GetAnnotAtPoint(PdfPoint(20, 45), 2), nullptr);
    EXPECT_EQ(sdk.GetErrorType(), kPdfErrorIndexOutOfBounds);
    EXPECT_EQ(page->GetNumAnnotsAtPoint(PdfPoint(150, 150)), 0);

    // Each quadrilateral is an area of its own.
    EXPECT_EQ(page->GetNumAnnotsAtRect(PdfRect(0, 48, 100, 42)), 3);
    auto hit = page->GetAnnotAtRect(PdfRect(70, 48, 90, 42), 0);
    ASSERT_TRUE(hit) << LastError();
    EXPECT_EQ(hit->GetSubtype(), kAnnotHighlight);
    // A rectangle that only touches an edge overlaps nothing.
    EXPECT_EQ(page->GetNumAnnotsAtRect(PdfRect(100, 60, 120, 30)), 0);

    auto content = page->GetContent();
    ASSERT_TRUE(content.has_value());
    // The old count doubles as the index of the object that flattening appends at the end. The
    // same content wrapper sees the change without being fetched again.
    const int before = content->GetNumObjects();
    ASSERT_TRUE(page->FlattenAnnot(first.get())) << LastError();
    EXPECT_EQ(page->GetNumAnnots(), 1);
    EXPECT_EQ(content->GetNumObjects(), before + 1);
    EXPECT_EQ(content->GetObject(before)->GetObjectType(), kPdsPageForm);
    EXPECT_FALSE(page->FlattenAnnot(nullptr));
    EXPECT_EQ(sdk.GetErrorType(), kPdfErrorMalformedInput);

    // Flattening removed the square, so the highlight has moved from index 1 to 0.
    ASSERT_TRUE(page->RemoveAnnot(0, PdfSDK::kRemoveAnnotSingle)) << LastError();
    EXPECT_EQ(page->GetNumAnnots(), 0);
    EXPECT_EQ(page->GetNumAnnotsAtPoint(PdfPoint(20, 45)), 0);
}

} // namespace

} // namespace pdf_page_test
} // namespace Kestrova::Sdk::Testing
