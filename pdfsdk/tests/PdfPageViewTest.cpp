// Page views: raster sizes, the cache by zoom and rotation, reference
// counts and the conversions between page and device space.
#include "PdfDocTestSupport.h"

#include "sdk/pdf_pdfsdk.h"

#include <gtest/gtest.h>

#include <string>

namespace pdf_page_view_test {

namespace {

using namespace kv_test;

// One document per test, held in the fixture so that TearDown closes it even when an ASSERT leaves
// the test body early.
class PdfPageViewTest : public testing::Test {
protected:
    // Writes a one-page file whose page dictionary has the given entries, then opens it into doc.
    // A failed open gives null like a failed acquire, so the caller's one check covers both. Call
    // it once per test: a second call would overwrite doc and the first document would stay open.
    PdfPage* page_with(const std::string& entries)
    {
        const std::string pdf = pages_pdf({entries});
        doc = open_bytes(pdf);
        return doc ? PdfDocAcquirePage(doc, 0) : nullptr;
    }
    void TearDown() override
    {
        if (doc)
            PdfDocClose(doc);
    }
    PdfDoc* doc = nullptr;
};

// The expected size in pixels for a page dictionary, a zoom and a view rotation. The page's own
// /Rotate is part of entries and adds to rotate.
struct SizeCase {
    const char* entries;
    float zoom;
    PdfRotate rotate;
    int width, height;
};

class PdfPageViewSizeTest : public PdfPageViewTest, public testing::WithParamInterface<SizeCase> {};

// Width and height are the crop box, or the media box without one, times the zoom, with the sides
// swapped on an odd number of quarter turns. 612 x 792 at 1.5 gives 918 x 1188, and /Rotate 90
// with a view at 270 makes a full turn, so the sides stay 612 x 792.
TEST_P(PdfPageViewSizeTest, RasterSizeFollowsZoomAndBothRotations)
{
    const SizeCase& c = GetParam();
    PdfPage* page = page_with(c.entries);
    ASSERT_NE(page, nullptr);
    PdfPageView* view = PdfPageAcquirePageView(page, c.zoom, c.rotate);
    ASSERT_NE(view, nullptr) << error_code();
    EXPECT_EQ(PdfPageViewGetDeviceWidth(view), c.width);
    EXPECT_EQ(PdfPageViewGetDeviceHeight(view), c.height);
    PdfPageViewRelease(view);
}

INSTANTIATE_TEST_SUITE_P(
    Values, PdfPageViewSizeTest,
    testing::Values(SizeCase{"/MediaBox [0 0 612 792]", 1.5f, 0, 918, 1188},
                    SizeCase{"/MediaBox [0 0 612 792]", 1.5f, 90, 1188, 918},
                    SizeCase{"/MediaBox [0 0 612 792] /Rotate 90", 1, 0, 792, 612},
                    SizeCase{"/MediaBox [0 0 612 792] /Rotate 90", 1, 270, 612, 792},
                    SizeCase{"/MediaBox [0 0 612 792] /CropBox [100 100 300 400]", 2, 180, 400, 600},
                    SizeCase{"/MediaBox [0 0 200 100]", 0.5f, 360, 100, 50},
                    // 150 dpi over 3 inches is 449.99997 in single precision.
                    SizeCase{"/MediaBox [0 0 216 216]", 150.0f / 72.0f, 0, 450, 450}));

TEST_F(PdfPageViewTest, ViewsAreCachedByZoomAndRotation)
{
    PdfPage* page = page_with("/MediaBox [0 0 612 792]");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(PdfPageGetRefNum(page), 1);
    PdfPageView* view = PdfPageAcquirePageView(page, 1.0f, kRotate0);
    ASSERT_NE(view, nullptr);
    // The view holds its own reference to the page: one from the test, one from the view.
    EXPECT_EQ(PdfPageGetRefNum(page), 2);
    EXPECT_EQ(PdfPageAcquirePageView(page, 1.0f, kRotate0), view);
    // 1.000001f is a different float from 1.0f, so this hit shows that zooms are compared with a
    // tolerance. With the acquires above it the view now has three references.
    EXPECT_EQ(PdfPageAcquirePageView(page, 1.000001f, kRotate0), view);
    PdfPageView* turned = PdfPageAcquirePageView(page, 1.0f, kRotate90);
    // A full turn draws the same raster as no turn, yet it is a separate cache entry: the rotation
    // is compared as passed, not reduced modulo 360.
    PdfPageView* full_turn = PdfPageAcquirePageView(page, 1.0f, 360);
    EXPECT_NE(turned, view);
    EXPECT_NE(full_turn, view);
    EXPECT_NE(PdfPageAcquirePageView(page, 1.1f, kRotate0), view);

    EXPECT_EQ(PdfPageViewRelease(view), 2);
    EXPECT_EQ(PdfPageViewRelease(view), 1);
    EXPECT_EQ(PdfPageViewRelease(view), 0); // destroyed, page reference back
    // Five references before the release: the test's own and one from each of four views.
    // Destroying the first view leaves four.
    EXPECT_EQ(PdfPageGetRefNum(page), 4);
    // The destroyed view must have left the cache. The page count rises to 5 and a single release
    // ends at 0, so this is a new view; comparing addresses would prove nothing, as memory can be
    // reused.
    PdfPageView* again = PdfPageAcquirePageView(page, 1.0f, kRotate0);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(PdfPageGetRefNum(page), 5);
    EXPECT_EQ(PdfPageViewRelease(again), 0);
}

TEST_F(PdfPageViewTest, BadZoomAndEmptyRastersFail)
{
    PdfPage* page = page_with("/MediaBox [0 0 612 792]");
    ASSERT_NE(page, nullptr);
    // 0.001 is positive but leaves 0.612 x 0.792 of a pixel, which counts as an empty raster and
    // is not rounded up to 1 x 1.
    for (const float zoom : {0.0f, -1.0f, 0.001f}) {
        EXPECT_EQ(PdfPageAcquirePageView(page, zoom, kRotate0), nullptr);
        EXPECT_EQ(error_code(), kPdfErrorMalformedInput) << zoom;
    }
    EXPECT_EQ(PdfPageGetRefNum(page), 1); // a failed view holds nothing
    PdfPageView* view = PdfPageAcquirePageView(page, 1, kRotate0);
    ASSERT_NE(view, nullptr);
    PdfPageViewGetDeviceMatrix(view, nullptr);
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
    // Preset to 7 so that a write to the output on the failing call would show.
    PdfDevPoint point{7, 7};
    PdfPageViewPointToDevice(view, nullptr, &point);
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
    EXPECT_EQ(point.x, 7);
    PdfPageViewRelease(view);
}

TEST_F(PdfPageViewTest, PointsRoundHalvesAwayFromZero)
{
    PdfPage* page = page_with("/MediaBox [0 0 100 100]");
    ASSERT_NE(page, nullptr);
    PdfPageView* view = PdfPageAcquirePageView(page, 1, kRotate0);
    ASSERT_NE(view, nullptr);
    PdfMatrix m{};
    // The matrix flips y, since page space grows upwards and device space downwards: on this page
    // device y = 100 - page y.
    PdfPageViewGetDeviceMatrix(view, &m);
    EXPECT_FLOAT_EQ(m.a, 1);
    EXPECT_FLOAT_EQ(m.d, -1);
    EXPECT_FLOAT_EQ(m.f, 100);
    struct Case {
        PdfPoint page;
        PdfDevPoint device;
    };
    // 89.5 becomes 100 - 89.5 = 10.5 and rounds to 11; 110.5 becomes -10.5 and rounds to -11,
    // where rounding halves up would give -10. These values are exact in a float, so the halves
    // are true halves.
    for (const Case& c : {Case{{10.5f, 89.5f}, {11, 11}}, Case{{-10.5f, 110.5f}, {-11, -11}},
                          Case{{10.4f, 50}, {10, 50}}}) {
        PdfDevPoint device{};
        PdfPageViewPointToDevice(view, &c.page, &device);
        EXPECT_EQ(device.x, c.device.x);
        EXPECT_EQ(device.y, c.device.y);
    }
    PdfPageViewRelease(view);
}

// The page point that is at the top left once the page is turned. With /Rotate 90 and a view at
// 270 the turns cancel and it is (0, 100) again; a media box starting at 50 50 shows that the
// box's origin is subtracted.
struct TurnCase {
    const char* entries;
    PdfRotate rotate;
    PdfPoint page_top_left; // lands on device (0, 0)
};

class PdfPageViewTurnTest : public PdfPageViewTest, public testing::WithParamInterface<TurnCase> {};

TEST_P(PdfPageViewTurnTest, TheUprightTopLeftCornerLandsOnTheOrigin)
{
    PdfPage* page = page_with(GetParam().entries);
    ASSERT_NE(page, nullptr);
    PdfPageView* view = PdfPageAcquirePageView(page, 2, GetParam().rotate);
    ASSERT_NE(view, nullptr);
    // Starts off the origin, so a conversion that wrote nothing would fail the test.
    PdfDevPoint device{-1, -1};
    PdfPageViewPointToDevice(view, &GetParam().page_top_left, &device);
    EXPECT_EQ(device.x, 0);
    EXPECT_EQ(device.y, 0);
    PdfPageViewRelease(view);
}

// A page 0 0 200 100; a clockwise quarter turn brings its bottom-left
// corner to the top.
INSTANTIATE_TEST_SUITE_P(Values, PdfPageViewTurnTest,
                         testing::Values(TurnCase{"/MediaBox [0 0 200 100]", 0, {0, 100}},
                                         TurnCase{"/MediaBox [0 0 200 100]", 90, {0, 0}},
                                         TurnCase{"/MediaBox [0 0 200 100]", 180, {200, 0}},
                                         TurnCase{"/MediaBox [0 0 200 100]", 270, {200, 100}},
                                         TurnCase{"/MediaBox [0 0 200 100] /Rotate 90", 0, {0, 0}},
                                         TurnCase{"/MediaBox [0 0 200 100] /Rotate 90", 270, {0, 100}},
                                         TurnCase{"/MediaBox [0 0 200 100] /Rotate 180", 180, {0, 100}},
                                         TurnCase{"/MediaBox [50 50 250 150]", 0, {50, 150}}));

TEST_F(PdfPageViewTest, ConversionsRoundTrip)
{
    // Crop offset, page rotation and an uneven zoom together, so that a step missing from one
    // direction of the conversion shows up.
    PdfPage* page = page_with("/MediaBox [0 0 612 792] /CropBox [10 20 600 780] /Rotate 90");
    ASSERT_NE(page, nullptr);
    for (const PdfRotate rotate : {0, 90, 180, 270}) {
        SCOPED_TRACE(rotate);
        PdfPageView* view = PdfPageAcquirePageView(page, 1.37f, rotate);
        ASSERT_NE(view, nullptr);
        // Left, top, right, bottom in page space, where top is the larger y. In device space the
        // order turns round, hence top <= bottom below.
        const PdfRect rect{100.25f, 500.5f, 300.75f, 200.1f};
        PdfDevRect device{};
        PdfPageViewRectToDevice(view, &rect, &device);
        EXPECT_LE(device.left, device.right);
        EXPECT_LE(device.top, device.bottom);
        PdfRect back{};
        // The device rectangle has grown outwards to whole pixels, so converting it back must
        // enclose the original.
        PdfPageViewRectToPage(view, &device, &back);
        EXPECT_LE(back.left, rect.left);
        EXPECT_GE(back.right, rect.right);
        EXPECT_LE(back.bottom, rect.bottom);
        EXPECT_GE(back.top, rect.top);
        // Within one pixel of the original, all round.
        EXPECT_LE(rect.left - back.left, 1 / 1.37f + 0.01f);
        EXPECT_LE(back.top - rect.top, 1 / 1.37f + 0.01f);

        // Whole pixels must come back exactly, because the float error stays far below the half
        // pixel that would change the rounding. The point (-5, 900) is outside the raster:
        // conversions do not clamp.
        for (const PdfDevPoint point : {PdfDevPoint{0, 0}, PdfDevPoint{123, 456}, PdfDevPoint{-5, 900}}) {
            PdfPoint on_page{};
            PdfPageViewPointToPage(view, &point, &on_page);
            PdfDevPoint again{};
            PdfPageViewPointToDevice(view, &on_page, &again);
            EXPECT_EQ(again.x, point.x);
            EXPECT_EQ(again.y, point.y);
        }
        PdfPageViewRelease(view);
    }
}

TEST_F(PdfPageViewTest, DeviceRectanglesCoverEveryTouchedPixel)
{
    PdfPage* page = page_with("/MediaBox [0 0 100 100]");
    ASSERT_NE(page, nullptr);
    PdfPageView* view = PdfPageAcquirePageView(page, 1, kRotate0);
    ASSERT_NE(view, nullptr);
    // Edges go outwards, not to the nearest pixel: 20.1 ends at 21, the top 100 - 80.9 = 19.1
    // starts at 19 and the bottom 100 - 70.5 = 29.5 ends at 30. Rounding to nearest would put the
    // right edge at 20 and lose a touched column.
    const PdfRect rect{10.2f, 80.9f, 20.1f, 70.5f};
    PdfDevRect device{};
    PdfPageViewRectToDevice(view, &rect, &device);
    EXPECT_EQ(device.left, 10);
    EXPECT_EQ(device.right, 21);
    EXPECT_EQ(device.top, 19);
    EXPECT_EQ(device.bottom, 30);
    PdfPageViewRelease(view);
}

} // namespace

} // namespace pdf_page_view_test
