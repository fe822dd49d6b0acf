/*
 * Checks the view that turns page coordinates into device pixels, on one 612 by 792 page held by
 * the fixture. Views asked for with the same zoom and rotation share one engine object with its
 * own count, and a view in turn holds a reference on its page. Device y runs down from the top
 * edge while page y runs up, which accounts for the numbers expected in the mapping tests.
 */
#include "BindingFixture.h"

#include "Kestrova.PDF.SDK.UWP/InvalidObjectException.h"
#include "Kestrova.PDF.SDK.UWP/PdfDoc.h"

#include <memory>

namespace Kestrova::Sdk::Testing {
namespace pdf_page_view_test {

namespace {

class PdfPageViewTest : public BindingTest
{
protected:
    PdfDoc doc = OpenPages({"/MediaBox [0 0 612 792]"});
    // Declared after doc because its initialiser uses it, and destroyed before doc for the same
    // reason. The page is moved out of the temporary result, so the fixture holds exactly one
    // reference.
    PdfPage page = std::move(*doc.AcquirePage(0));
};

struct ViewCase
{
    float zoom;
    PdfRotate rotate;
    int32_t width, height;
    PdfMatrix matrix;
};

TEST_F(PdfPageViewTest, DeviceSizeAndMatrixFollowZoomAndRotation)
{
    // A point maps to x' = a*x + c*y + e and y' = b*x + d*y + f. In the first row (0, 792) gives
    // y' = -792 + 792 = 0, the top row. In the quarter turn x and y change places, so the far
    // corner (612, 792) lands on (792, 612).
    const ViewCase cases[] = {
        {1.0F, kRotate0, 612, 792, {1, 0, 0, -1, 0, 792}},
        {0.5F, kRotate0, 306, 396, {0.5F, 0, 0, -0.5F, 0, 396}},
        {1.0F, kRotate90, 792, 612, {0, 1, 1, 0, 0, 0}},
    };
    for (const ViewCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "zoom " << c.zoom << " rotate " << c.rotate);
        auto view = page.AcquirePageView(c.zoom, c.rotate);
        ASSERT_TRUE(view.has_value());
        EXPECT_EQ(view->GetDeviceWidth(), c.width);
        EXPECT_EQ(view->GetDeviceHeight(), c.height);
        const PdfMatrix m = view->GetDeviceMatrix();
        EXPECT_NEAR(m.a, c.matrix.a, 1e-5);
        EXPECT_NEAR(m.b, c.matrix.b, 1e-5);
        EXPECT_NEAR(m.c, c.matrix.c, 1e-5);
        EXPECT_NEAR(m.d, c.matrix.d, 1e-5);
        // The offsets get a wider tolerance because floats near 792 lie about 6e-5 apart, which is
        // already more than 1e-5.
        EXPECT_NEAR(m.e, c.matrix.e, 1e-3);
        EXPECT_NEAR(m.f, c.matrix.f, 1e-3);
    }
}

TEST_F(PdfPageViewTest, ZoomsNotAboveZeroAreRefused)
{
    for (const float zoom : {0.0F, -1.0F}) {
        EXPECT_FALSE(page.AcquirePageView(zoom, kRotate0).has_value());
        EXPECT_EQ(sdk.GetErrorType(), kPdfErrorMalformedInput);
    }
}

TEST_F(PdfPageViewTest, TheSharedViewIsReleasedOncePerWrapper)
{
    auto first = page.AcquirePageView(1.0F, kRotate0);
    auto second = page.AcquirePageView(1.0F, kRotate0);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->_obj(), second->_obj());
    EXPECT_EQ(first->Release(), 1);
    EXPECT_THROW(first->GetDeviceWidth(), InvalidObjectException);
    EXPECT_EQ(second->GetDeviceWidth(), 612);
    {
        // After the move only this wrapper holds the last reference, so leaving the block releases
        // it once.
        PdfPageView moved = std::move(*second);
        EXPECT_EQ(second->_obj(), nullptr);
    }  // gives back the last reference
    auto again = page.AcquirePageView(1.0F, kRotate0);
    ASSERT_TRUE(again.has_value());
    // A result of 0 shows that the block above did give its reference back; one still held would
    // leave 1 here.
    EXPECT_EQ(again->Release(), 0);
}

TEST_F(PdfPageViewTest, AViewOutlivesTheCallersPageReference)
{
    auto view = page.AcquirePageView(1.0F, kRotate0);
    ASSERT_TRUE(view.has_value());
    EXPECT_EQ(page.GetRefNum(), 2);
    // The remaining reference is the view's own, and it keeps the page loaded for the height read
    // next.
    EXPECT_EQ(page.Release(), 1);
    EXPECT_EQ(view->GetDeviceHeight(), 792);
}

TEST_F(PdfPageViewTest, TheTopLeftCornerMapsBothWays)
{
    auto view = page.AcquirePageView(1.0F, kRotate0);
    ASSERT_TRUE(view.has_value());
    const PdfDevPoint corner = view->PointToDevice(PdfPoint(0, 792));
    EXPECT_EQ(corner.x, 0);
    EXPECT_EQ(corner.y, 0);
    const PdfPoint back = view->PointToPage(PdfDevPoint(0, 0));
    EXPECT_FLOAT_EQ(back.x, 0);
    EXPECT_FLOAT_EQ(back.y, 792);
}

TEST_F(PdfPageViewTest, RectanglesRoundOutwardsToWholePixels)
{
    auto view = page.AcquirePageView(1.0F, kRotate0);
    ASSERT_TRUE(view.has_value());
    // Page y 781.8 and 771.3 fall on device rows 10.2 and 20.7.
    const PdfDevRect dev = view->RectToDevice(PdfRect(10.2F, 781.8F, 20.7F, 771.3F));
    EXPECT_EQ(dev.left, 10);
    EXPECT_EQ(dev.top, 10);
    EXPECT_EQ(dev.right, 21);
    EXPECT_EQ(dev.bottom, 21);
    // Mapping back gives the pixel edges, not the original values: 792 - 10 = 782 for top and 792
    // - 21 = 771 for bottom.
    const PdfRect back = view->RectToPage(PdfDevRect(10, 10, 21, 21));
    EXPECT_NEAR(back.left, 10, 1e-3);
    EXPECT_NEAR(back.right, 21, 1e-3);
    EXPECT_NEAR(back.top, 782, 1e-3);
    EXPECT_NEAR(back.bottom, 771, 1e-3);
}

} // namespace

} // namespace pdf_page_view_test
} // namespace Kestrova::Sdk::Testing
