// The render and print device over cairo: what the driver hands cairo (read
// back from cairo's script surface), and whole pages drawn into image and
// PDF surfaces against MuPDF's own drawing.
#include "PdfCorpus.h"
#include "PdfEngineTestSupport.h"
#include "PdfTestFiles.h"
#include "PdfToolRender.h"

#include "render/pdf_win_printing.h"
#include "render/ps_image.h"
#include "sdk/pdf_text.h"

#include <cairo-pdf.h>
#include <cairo-script.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace pdf_win_printing_test {

namespace {

using namespace kv_test;

// The value the driver reports for a size or an edge that has no limit.
constexpr int kMax = INT_MAX;

bool same_rect(const PsDevRect& a, const PsDevRect& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// A driver over a script surface of the given size; the script's text is
// complete once finish() ran.
class ScriptTarget {
public:
    // Opens the script file and stacks the script device, a surface on it and a drawing context.
    // The TempDir has to outlive this object, because finish() still writes to and reads from the
    // file.
    ScriptTarget(const TempDir& dir, double width, double height)
        : _path(dir.file("ops.cs"))
    {
        _device = cairo_script_create(_path.c_str());
        _surface = cairo_script_surface_create(_device, CAIRO_CONTENT_COLOR_ALPHA, width, height);
        _cr = cairo_create(_surface);
    }
    ~ScriptTarget() { finish(); }
    cairo_t* cr() const { return _cr; }
    // Closes the context, the surface and the device in that order, so that pending output reaches
    // the file before it is read. The null _cr marks this as done: a second call, as from the
    // destructor, only reads the file again. A driver that still uses the context must be gone
    // before this runs.
    std::string finish()
    {
        if (_cr) {
            cairo_destroy(_cr);
            cairo_surface_finish(_surface);
            cairo_surface_destroy(_surface);
            cairo_device_finish(_device);
            cairo_device_destroy(_device);
            _cr = nullptr;
        }
        return read_file(_path);
    }

private:
    std::string _path;
    cairo_device_t* _device;
    cairo_surface_t* _surface;
    cairo_t* _cr;
};

// Builds a path with a move to the first point and lines to the others. Closing adds no point but
// sets a flag on the last one, so a closed path needs at least one point.
std::vector<PsPathPoint> polyline(std::initializer_list<fz_point> points, bool closed = false)
{
    std::vector<PsPathPoint> path;
    for (const fz_point& p : points)
        path.push_back(PsPathPoint{p.x, p.y, path.empty() ? PsPathPoint::kMove : PsPathPoint::kLine, false});
    if (closed)
        path.back().close = true;
    return path;
}

TEST(PdfWinPrintingTest, AZeroSizeTargetHasNoLimits)
{
    TempDir dir;
    // A surface of 0 by 0 is taken as unbounded, so the pixel sizes and the clip box report the
    // largest int and not 0.
    ScriptTarget target(dir, 0, 0);
    CPdfWinRenderDevice driver(target.cr(), false);
    EXPECT_EQ(driver.GetDeviceType(), 1);
    EXPECT_EQ(driver.GetDeviceCaps(kCapPixelWidth), kMax);
    EXPECT_EQ(driver.GetDeviceCaps(kCapPixelHeight), kMax);
    EXPECT_EQ(driver.GetDeviceCaps(kCapBitsPerPixel), 0);
    EXPECT_EQ(driver.GetDeviceCaps(kCapRender), 2);
    // A capability the driver doesn't know is answered with 0.
    EXPECT_EQ(driver.GetDeviceCaps(99), 0);
    PsDevRect box{};
    ASSERT_TRUE(driver.GetClipBox(&box));
    EXPECT_TRUE(same_rect(box, PsDevRect{0, 0, kMax, kMax}));
}

TEST(PdfWinPrintingTest, OperationsReachCairoInOrder)
{
    TempDir dir;
    // The driver lives in an inner block so that it is destroyed before finish() takes the cairo
    // context away.
    ScriptTarget target(dir, 100, 100);
    {
        // With true the driver paints the target white before anything else; the script is
        // searched for that paint below.
        CPdfWinRenderDevice driver(target.cr(), true);
        // The width of 2 shows that the one-pixel line for the stroke without width doesn't take
        // its width from the state.
        PsGraphState state;
        state.line_width = 2;
        // A stroke without width becomes a one-pixel line in the stroke's
        // colour; coincident points inside a path still draw a segment
        // one unit long.
        EXPECT_TRUE(driver.DrawPath(polyline({{5, 7}, {5, 7}}), nullptr, &state, 0, 0xFF0000FFu,
                                    PsFillMode::kNone, FZ_BLEND_NORMAL));
        // Three points, the first two equal: the second is moved one unit in x, so (5, 7) to (5,
        // 7) becomes (5, 7) to (6, 7), and the path then goes on to (20, 20).
        EXPECT_TRUE(driver.DrawPath(polyline({{5, 7}, {5, 7}, {20, 20}}), nullptr, &state, 0, 0xFF0000FFu,
                                    PsFillMode::kNone, FZ_BLEND_NORMAL));
        // A rectangle clip is one aligned rectangle of whole pixels.
        driver.SaveState();
        // Edges are rounded outwards: 10.5 goes down to 10 and 30.2 up to 31. In the script this
        // is a rectangle at 10 10 of width 40 - 10 = 30 and height 31 - 10 = 21.
        EXPECT_TRUE(driver.SetClip_PathFill(polyline({{10.5f, 10}, {40, 10}, {40, 30.2f}, {10.5f, 30.2f}}, true),
                                            nullptr, PsFillMode::kWinding));
        PsDevRect box{};
        driver.GetClipBox(&box);
        EXPECT_TRUE(same_rect(box, PsDevRect{10, 10, 40, 31}));
        EXPECT_TRUE(driver.DrawPath(polyline({{0, 0}, {90, 0}, {90, 90}, {0, 90}}, true), nullptr, nullptr,
                                    0xFF00FF00u, 0, PsFillMode::kWinding, FZ_BLEND_NORMAL));
        driver.RestoreState(false);
    }
    const std::string script = target.finish();
    const std::size_t white = script.find("1 g set-source\npaint");
    // 0xFF0000FF is opaque blue, written by cairo as 0 0 1 rgb. The single segment runs from (5,
    // 7) to (5, 8) with line width 1.
    const std::size_t line = script.find("n 5 7 m 5 8 l\n0 0 1 rgb set-source\n1 set-line-width");
    // The search starts at the first line's position, so a match can only come from a later
    // operation.
    const std::size_t nudge = script.find("5 7 m 6 7 l 20 20 l", line);
    const std::size_t clip = script.find("10 10 30 21 rectangle");
    // The filled square may appear in the script as a path or as a rectangle operator, and either
    // is accepted.
    const std::size_t fill = script.find("0 0 m 90 0 l 90 90 l 0 90 l h", clip);
    const std::size_t rect = script.find("0 0 90 90 rectangle", clip);
    EXPECT_NE(white, std::string::npos) << script;
    EXPECT_NE(line, std::string::npos) << script;
    EXPECT_NE(nudge, std::string::npos) << script;
    EXPECT_NE(clip, std::string::npos) << script;
    EXPECT_TRUE(fill != std::string::npos || rect != std::string::npos) << script;
    EXPECT_LT(white, line);
    EXPECT_LT(nudge, clip);
}

TEST(PdfWinPrintingTest, KeepSavedRestoreLeavesTheStateAndItsClipBox)
{
    TempDir dir;
    ScriptTarget target(dir, 100, 100);
    CPdfWinRenderDevice driver(target.cr(), false);
    driver.SaveState();
    // The clip is set after SaveState, so restoring has to undo it.
    driver.SetClip_PathFill(polyline({{10, 10}, {20, 10}, {20, 20}, {10, 20}}, true), nullptr, PsFillMode::kWinding);
    // With true the state goes back to the saved one but stays on the stack: the depth is still 1
    // and the clip box is the whole 100 by 100 target again.
    driver.RestoreState(true);
    EXPECT_EQ(driver.depth(), 1);
    PsDevRect box{};
    driver.GetClipBox(&box);
    EXPECT_TRUE(same_rect(box, PsDevRect{0, 0, 100, 100}));
    // Clipping again after the restore starts from the saved box.
    driver.SetClip_PathFill(polyline({{50, 50}, {60, 50}, {60, 60}, {50, 60}}, true), nullptr, PsFillMode::kWinding);
    driver.GetClipBox(&box);
    EXPECT_TRUE(same_rect(box, PsDevRect{50, 50, 60, 60}));
    // With false the saved state is also taken off the stack, which brings the depth to 0.
    driver.RestoreState(false);
    EXPECT_EQ(driver.depth(), 0);
    // Restoring with nothing saved only forgets the clip box.
    driver.RestoreState(false);
    EXPECT_EQ(driver.depth(), 0);
}

TEST(PdfWinPrintingTest, WhatTheDriverDeclines)
{
    TempDir dir;
    ScriptTarget target(dir, 100, 100);
    CPdfWinRenderDevice driver(target.cr(), false);
    const auto square = polyline({{1, 1}, {9, 1}, {9, 9}, {1, 9}}, true);
    // False tells the caller that the driver didn't draw and another way is needed; blend modes
    // such as multiply and screen are answered like this.
    EXPECT_FALSE(driver.DrawPath(square, nullptr, nullptr, 0xFF000000u, 0, PsFillMode::kWinding, FZ_BLEND_MULTIPLY));
    EXPECT_FALSE(driver.DrawCosmeticLine({0, 0}, {5, 5}, 0xFF000000u, FZ_BLEND_SCREEN));
    // A line with alpha 0 has nothing to show, so it counts as done and not as declined.
    EXPECT_TRUE(driver.DrawCosmeticLine({0, 0}, {5, 5}, 0x00000000u, FZ_BLEND_NORMAL));
    EXPECT_FALSE(driver.DrawDeviceText());
    EXPECT_FALSE(driver.DrawShading());
    EXPECT_FALSE(driver.FillRectWithBlend());
    EXPECT_FALSE(driver.GetDIBits());
    const std::uint8_t coverage[4] = {255, 0, 0, 255};
    // The two bitmaps share the same bytes and differ only in the last field, 1 against 8.
    const PsBitmap one_bit{coverage, 2, 2, 2, true, false, 1};
    const PsBitmap eight_bit{coverage, 2, 2, 2, true, false, 8};
    // The one-bit bitmap is declined with colour alpha 0x80 and accepted below with alpha 0xFF;
    // the eight-bit one is declined even with an opaque colour.
    EXPECT_FALSE(driver.StretchDIBits(one_bit, 0x80000000u, 0, 0, 10, 10, nullptr, false, FZ_BLEND_NORMAL));
    EXPECT_FALSE(driver.StretchDIBits(eight_bit, 0xFF000000u, 0, 0, 10, 10, nullptr, false, FZ_BLEND_NORMAL));
    EXPECT_TRUE(driver.StretchDIBits(one_bit, 0xFF000000u, 0, 0, 10, 10, nullptr, false, FZ_BLEND_NORMAL));
    const std::uint8_t rgba[16] = {};
    const PsBitmap with_alpha{rgba, 2, 2, 8, false, true, 0};
    EXPECT_FALSE(driver.StartDIBits(with_alpha, 255, 0, fz_scale(10, 10), false, FZ_BLEND_NORMAL));
    // This bitmap is fine when opaque, but an overall alpha of 200 instead of 255 makes the driver
    // decline it.
    EXPECT_FALSE(driver.StartDIBits(one_bit, 200, 0xFF000000u, fz_scale(10, 10), false, FZ_BLEND_NORMAL));
}

// A page of fills, a stroke, text, a shading and a multiply blend.
std::string mixed_page_pdf(int rotate = 0)
{
    // The last rectangle covers x 40 to 100 and y 20 to 70 and overlaps the red one in x 40 to 60
    // and y 20 to 40. Green multiplied with red gives black there, so a device that ignored the
    // blend mode would leave green. The rectangle also crosses part of the text.
    const std::string content = "1 0 0 rg 10 10 50 30 re f\n"
                                "0 0 1 RG 4 w 70 10 m 120 40 l S\n"
                                "0 g BT /F1 28 Tf 10 62 Td (Hi there) Tj ET\n"
                                "q 130 10 60 40 re W n /Sh1 sh Q\n"
                                "q /GS1 gs 0 1 0 rg 40 20 60 50 re f Q\n";
    // /Length is computed from the content, so the operators above can be changed without touching
    // the objects.
    return make_pdf({"<< /Type /Catalog /Pages 2 0 R >>",
                     "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                     "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] /Rotate " + std::to_string(rotate) +
                         " /Contents 4 0 R /Resources << /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont "
                         "/Helvetica >> >> /Shading << /Sh1 << /ShadingType 2 /ColorSpace /DeviceRGB /Coords [130 0 "
                         "190 0] /Function << /FunctionType 2 /Domain [0 1] /C0 [1 0 0] /C1 [0 0 1] /N 1 >> >> >> "
                         "/ExtGState << /GS1 << /BM /Multiply >> >> >> >>",
                     "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "endstream"});
}

// Pixels within this many steps on every channel count as equal: cairo and
// MuPDF antialias edges differently.
constexpr int kEdgeTolerance = 48;

// Returns the share of pixels, from 0 to 1, that agree on three channels within the tolerance. The
// steps are bytes per pixel, and both buffers are walked as one run, so their rows must have no
// padding. The pixel count must be above zero, since 0 / 0 would give NaN.
double share_alike(const std::uint8_t* a, const std::uint8_t* b, std::size_t pixels, int step_a, int step_b,
                   bool b_is_rgb)
{
    std::size_t same = 0;
    for (std::size_t i = 0; i < pixels; ++i) {
        const std::uint8_t* p = a + i * step_a;
        const std::uint8_t* q = b + i * step_b;
        bool ok = true;
        for (int c = 0; c < 3; ++c) {
            // With b_is_rgb the second buffer's channels are read backwards, so blue at index 0 in
            // one meets blue at index 2 in the other.
            const int qc = b_is_rgb ? q[2 - c] : q[c];
            ok = ok && std::abs(p[c] - qc) <= kEdgeTolerance;
        }
        same += ok;
    }
    return static_cast<double>(same) / static_cast<double>(pixels);
}

// A page drawn by the engine into its image and through the device into a
// cairo image surface of the same size and matrix; the surface is saved as
// shot. Null, with the failure reported, when either drawing failed.
struct BothDrawings {
    // Owns both drawings and frees them in the destructor. Copying is deleted because two copies
    // would free the same surface and image.
    int w = 0, h = 0;
    PsImage* engine = nullptr;
    cairo_surface_t* surface = nullptr;
    BothDrawings() = default;
    BothDrawings(const BothDrawings&) = delete;
    BothDrawings& operator=(const BothDrawings&) = delete;
    ~BothDrawings()
    {
        if (surface)
            cairo_surface_destroy(surface);
        if (engine)
            PsImageDestroy(engine);
    }
    // Points into the surface's own memory: it is valid as long as this struct lives, and the
    // surface must have been flushed after the last drawing.
    const std::uint8_t* ours() const { return cairo_image_surface_get_data(surface); }
    const std::uint8_t* theirs() const { return static_cast<CPsImage*>(engine)->get_buffer(); }
};

// Draws the page twice with one matrix, first into an engine image and then through a cairo
// device, so that differences come from the device and not from the placement. A failure is
// already recorded when null is returned, so callers only need to skip their comparison.
std::unique_ptr<BothDrawings> draw_both(PdfPage* page, float zoom, PdfRotate rotate, const std::string& shot)
{
    PdfPageView* view = PdfPageAcquirePageView(page, zoom, rotate);
    if (!view) {
        ADD_FAILURE() << "no page view: " << error_code();
        return nullptr;
    }
    auto both = std::make_unique<BothDrawings>();
    both->w = PdfPageViewGetDeviceWidth(view);
    both->h = PdfPageViewGetDeviceHeight(view);
    PdfPageRenderParams params{};
    PdfPageViewGetDeviceMatrix(view, &params.matrix);
    // The sizes and the matrix have been copied out by now, so the view isn't needed for drawing.
    PdfPageViewRelease(view);
    both->engine = PdfSDKCreateImage(GetPdfSDK(), both->w, both->h, kImageDIBFormatArgb);
    params.image = both->engine;
    if (!PdfPageDrawContent(page, &params, nullptr, nullptr)) {
        ADD_FAILURE() << "engine drawing: " << error_code();
        return nullptr;
    }
    both->surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, both->w, both->h);
    cairo_t* cr = cairo_create(both->surface);
    // Clears the image so that the second call has the device as its only target.
    params.image = nullptr;
    params.device = PdfSDKCreateRenderDeviceContext(GetPdfSDK(), cr, kRenderDeviceTypeDirectX);
    const bool drawn = PdfPageDrawContent(page, &params, nullptr, nullptr);
    // Read before the context is destroyed; cairo keeps the first error in the context, so one
    // look at the end covers the whole drawing.
    const cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    // Cairo may hold back drawing; the flush completes it before the pixels are read directly.
    cairo_surface_flush(both->surface);
    // Written before the checks, so the picture is there to look at even when one of them fails.
    cairo_surface_write_to_png(both->surface, shot.c_str());
    // Equal strides are required because the comparisons step through both buffers with a single
    // index.
    if (!drawn || status != CAIRO_STATUS_SUCCESS ||
        cairo_image_surface_get_stride(both->surface) != static_cast<CPsImage*>(both->engine)->get_stride()) {
        ADD_FAILURE() << "device drawing: " << error_code() << " " << cairo_status_to_string(status);
        return nullptr;
    }
    return both;
}

// The parameter is the rotation to test; each TEST_P on this class runs once for every value
// listed in the instantiation.
class PdfWinPrintingPageTest : public ::testing::TestWithParam<PdfRotate> {};

TEST_P(PdfWinPrintingPageTest, PagesDrawIntoAnImageLikeMuPdf)
{
    TempDir dir;
    const std::string path = dir.file("mixed.pdf");
    // The two kinds of rotation are tested in different places: 90 degrees comes from the page's
    // own /Rotate entry, 180 degrees from the rotation passed to the view.
    write_file(path, mixed_page_pdf(GetParam() == kRotate90 ? 90 : 0));
    PdfDoc* doc = PdfSDKOpenDoc(GetPdfSDK(), wide(path).c_str(), nullptr);
    ASSERT_NE(doc, nullptr);
    PdfPage* page = PdfDocAcquirePage(doc, 0);
    const std::string shot = ::testing::TempDir() + "cairo-page-" + std::to_string(GetParam()) + ".png";
    const auto both = draw_both(page, 2, GetParam() == kRotate180 ? kRotate180 : kRotate0, shot);
    // When a drawing failed the comparison is skipped, but the document is still closed below.
    if (both) {
        const double same =
            share_alike(both->ours(), both->theirs(), static_cast<std::size_t>(both->w) * both->h, 4, 4, false);
        EXPECT_GT(same, 0.98) << shot;
    }
    PdfDocClose(doc);
}

INSTANTIATE_TEST_SUITE_P(Rotations, PdfWinPrintingPageTest, ::testing::Values(kRotate0, kRotate90, kRotate180));

// Text at several sizes, half transparent and clipped: on raster targets
// the device paints it from glyph masks, which must land where MuPDF's
// glyphs land.
std::string text_page_pdf(int rotate)
{
    // The clip rectangle runs from x 120 to 160 while "Clip" starts at 110, so its first letter is
    // cut. "Large" is drawn with fill alpha 0.5 from GS1.
    std::string content = "0 g BT /F1 6 Tf 5 88 Td (Small text, 0123456789 and more small text) Tj ET\n"
                          "0 0 0.6 rg BT /F1 11 Tf 5 72 Td (Body text at eleven points: jumps) Tj ET\n"
                          "q /GS1 gs 0.7 0 0 rg BT /F1 40 Tf 5 30 Td (Large) Tj ET Q\n"
                          "q 120 0 40 60 re W n 0 g BT /F1 30 Tf 110 20 Td (Clip) Tj ET Q\n"
                          "BT /F1 8 Tf 0.3 Tz 1 0 0.2 1 130 80 Tm (slanted) Tj ET\n";
    return make_pdf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                     "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] /Rotate " + std::to_string(rotate) +
                         " /Contents 4 0 R /Resources << /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont "
                         "/Helvetica >> >> /ExtGState << /GS1 << /ca 0.5 >> >> >> >>",
                     "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "endstream"});
}

TEST_P(PdfWinPrintingPageTest, TextOnARasterTargetLandsWhereMuPdfDrawsIt)
{
    TempDir dir;
    const std::string path = dir.file("text.pdf");
    write_file(path, text_page_pdf(GetParam() == kRotate90 ? 90 : 0));
    PdfDoc* doc = PdfSDKOpenDoc(GetPdfSDK(), wide(path).c_str(), nullptr);
    ASSERT_NE(doc, nullptr);
    PdfPage* page = PdfDocAcquirePage(doc, 0);
    // Zoom 1.7 puts glyphs between whole pixels, where a rounding error in their placement would
    // show.
    for (const float zoom : {1.0f, 1.7f}) {
        SCOPED_TRACE(zoom);
        // The zoom goes into the file name times ten, 10 or 17, so the two pictures don't
        // overwrite each other.
        const std::string shot = ::testing::TempDir() + "cairo-text-" + std::to_string(GetParam()) + "-" +
                                 std::to_string(static_cast<int>(zoom * 10)) + ".png";
        const auto both = draw_both(page, zoom, GetParam() == kRotate180 ? kRotate180 : kRotate0, shot);
        if (!both)
            continue;
        // Only pixels either drawing inked count, and their mean difference.
        std::size_t inked = 0, alike = 0;
        double difference = 0;
        for (std::size_t i = 0; i < static_cast<std::size_t>(both->w) * both->h; ++i) {
            const std::uint8_t* p = both->ours() + i * 4;
            const std::uint8_t* q = both->theirs() + i * 4;
            // Skips a pixel when its six colour bytes are all above 250, which means nearly white
            // in both drawings. Counting the empty page would hide misplaced text behind a high
            // share of equal pixels.
            if (std::min({p[0], p[1], p[2], q[0], q[1], q[2]}) > 250)
                continue;
            ++inked;
            int worst = 0;
            for (int c = 0; c < 3; ++c) {
                // The worst channel decides whether a pixel is alike, while the average over the
                // three channels goes into the sum.
                worst = std::max(worst, std::abs(p[c] - q[c]));
                difference += std::abs(p[c] - q[c]) / 3.0;
            }
            alike += worst <= kEdgeTolerance;
        }
        // Guards against passing on two blank drawings, which would agree perfectly.
        EXPECT_GT(inked, 500u);
        // EXPECT doesn't stop the test, so this keeps the divisions below from dividing by zero.
        if (inked == 0)
            continue;
        EXPECT_GT(static_cast<double>(alike) / static_cast<double>(inked), 0.97) << shot;
        // The share of alike pixels accepts steps up to 48; a mean below 8 also catches a small
        // difference spread over the whole text.
        EXPECT_LT(difference / static_cast<double>(inked), 8) << shot;
    }
    PdfDocClose(doc);
}

TEST(PdfWinPrintingTest, APagePrintedToPdfReadsBackLikeItsSource)
{
    TempDir dir;
    const std::string source = dir.file("source.pdf");
    write_file(source, mixed_page_pdf());
    const std::u16string wpath = wide(source);
    PdfDoc* doc = PdfSDKOpenDoc(GetPdfSDK(), wpath.c_str(), nullptr);
    ASSERT_NE(doc, nullptr);
    PdfPage* page = PdfDocAcquirePage(doc, 0);
    PdfPageView* view = PdfPageAcquirePageView(page, 1, kRotate0);
    ASSERT_NE(view, nullptr);

    const std::string printed = dir.file("printed.pdf");
    // A PDF surface is measured in points, so 200 by 100 matches the page's MediaBox at zoom 1.
    cairo_surface_t* surface = cairo_pdf_surface_create(printed.c_str(), 200, 100);
    cairo_t* cr = cairo_create(surface);
    PdfPageRenderParams params{};
    PdfPageViewGetDeviceMatrix(view, &params.matrix);
    params.device = PdfSDKCreateRenderDeviceContext(GetPdfSDK(), cr, kRenderDeviceTypeDirectX);
    ASSERT_TRUE(PdfPageDrawContent(page, &params, nullptr, nullptr)) << error_code();
    // Ends the page. The file is complete only after cairo_surface_finish, and write errors can
    // appear that late, so the status is read after it.
    cairo_show_page(cr);
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    EXPECT_EQ(cairo_surface_status(surface), CAIRO_STATUS_SUCCESS);
    cairo_surface_destroy(surface);
    PdfPageViewRelease(view);
    PdfDocClose(doc);

    EXPECT_TRUE(qpdf_check(printed));
    // Copies the result under a fixed name into the test framework's temporary directory, so it
    // can be looked at separately from the working files.
    write_file(::testing::TempDir() + "cairo-printed.pdf", read_file(printed));
    // Both files are drawn by the same renderer, so only the printing can make them differ. The
    // two calls write the same output name, which works because the first picture is already in
    // memory when the second is drawn.
    const auto want = poppler_render(source, dir);
    const auto got = poppler_render(printed, dir);
    if (!want || !got)
        GTEST_SKIP() << "no pdftoppm";
    // The sizes must agree first, since share_alike uses one pixel count for both buffers.
    ASSERT_EQ(want->w, got->w);
    ASSERT_EQ(want->h, got->h);
    EXPECT_GT(share_alike(got->rgb.data(), want->rgb.data(), static_cast<std::size_t>(want->w) * want->h, 3, 3, false),
              0.97);
}

TEST(PdfWinPrintingTest, OnlyCairoContextsCanBeDrawnTo)
{
    TempDir dir;
    const std::string path = dir.file("mixed.pdf");
    write_file(path, mixed_page_pdf());
    const std::u16string wpath = wide(path);
    PdfDoc* doc = PdfSDKOpenDoc(GetPdfSDK(), wpath.c_str(), nullptr);
    ASSERT_NE(doc, nullptr);
    PdfPage* page = PdfDocAcquirePage(doc, 0);
    PdfPageRenderParams params{};
    // Turns PDF's upward y into the device's downward y: y' = 100 - y, so the top edge at 100
    // lands on row 0.
    params.matrix = PdfMatrix{1, 0, 0, -1, 0, 100};
    // A device context without a cairo context must make drawing fail with malformed input.
    params.device = PdfSDKCreateRenderDeviceContext(GetPdfSDK(), nullptr, kRenderDeviceTypeDirectX);
    EXPECT_FALSE(PdfPageDrawContent(page, &params, nullptr, nullptr));
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 10, 10);
    cairo_t* cr = cairo_create(surface);
    // The cairo context is valid this time and only the device type is wrong, which gives a
    // different error: not implemented.
    params.device = PdfSDKCreateRenderDeviceContext(GetPdfSDK(), cr, kRenderDeviceTypeGDI);
    EXPECT_FALSE(PdfPageDrawContent(page, &params, nullptr, nullptr));
    EXPECT_EQ(error_code(), kPdfErrorNotImplemented);
    // Cancelling before the first operation draws nothing and says so.
    params.device = PdfSDKCreateRenderDeviceContext(GetPdfSDK(), cr, kRenderDeviceTypeDirectX);
    // The callback returns nonzero on its first call, which asks for the drawing to stop.
    EXPECT_FALSE(PdfPageDrawContent(
        page, &params, [](void*) -> int { return 1; }, nullptr));
    EXPECT_EQ(error_code(), kPdfErrorCancelled);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    PdfDocClose(doc);
}

// The first page of every corpus file MuPDF renders comes out of the device
// much as out of the engine's image drawing.
TEST(PdfWinPrintingTest, CorpusFirstPagesDrawLikeTheImageDrawing)
{
    const std::filesystem::path corpus = corpus_dir();
    if (corpus.empty())
        GTEST_SKIP() << "no corpus";
    for (const std::vector<std::string>& f : fact_rows(corpus)) {
        // The size test comes first because field 14 is read in the same condition. Field 0 is the
        // file name, field 10 the password, and field 14 must start with "ok" for the file to be
        // used.
        if (f.size() < 15 || !f[0].ends_with(".pdf") || !f[14].starts_with("ok"))
            continue;
        SCOPED_TRACE(f[0]);
        const std::u16string path = utf8_to_utf16((corpus / f[0]).string());
        const std::u16string password = utf8_to_utf16(f[10]);
        // An empty password field is passed as null, meaning no password, and not as an empty
        // text.
        PdfDoc* doc = PdfSDKOpenDoc(GetPdfSDK(), path.c_str(), f[10].empty() ? nullptr : password.c_str());
        if (!doc)
            continue;
        PdfPage* page = PdfDocAcquirePage(doc, 0);
        // A page or view that can't be had leaves width and height at 0, so the drawing is skipped
        // but the document is still closed.
        PdfPageView* view = page ? PdfPageAcquirePageView(page, 1, kRotate0) : nullptr;
        const int w = view ? PdfPageViewGetDeviceWidth(view) : 0;
        const int h = view ? PdfPageViewGetDeviceHeight(view) : 0;
        // The limit bounds the memory: 4000 by 4000 pixels of 4 bytes are 64 million bytes for
        // each of the two drawings.
        if (w > 0 && h > 0 && w <= 4000 && h <= 4000) {
            PdfPageRenderParams params{};
            PdfPageViewGetDeviceMatrix(view, &params.matrix);
            params.render_flags = kRenderAnnot;
            params.image = PdfSDKCreateImage(GetPdfSDK(), w, h, kImageDIBFormatArgb);
            EXPECT_TRUE(PdfPageDrawContent(page, &params, nullptr, nullptr)) << error_code();
            cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
            cairo_t* cr = cairo_create(surface);
            // The copy takes over the matrix and the annotation flag, so both drawings show the
            // same things. Only the target is exchanged, and params keeps the image for the
            // comparison and for freeing it.
            PdfPageRenderParams device_params = params;
            device_params.image = nullptr;
            device_params.device = PdfSDKCreateRenderDeviceContext(GetPdfSDK(), cr, kRenderDeviceTypeDirectX);
            EXPECT_TRUE(PdfPageDrawContent(page, &device_params, nullptr, nullptr)) << error_code();
            // Needed before the surface's bytes are read in the comparison.
            cairo_surface_flush(surface);
            const double same = share_alike(cairo_image_surface_get_data(surface),
                                            static_cast<CPsImage*>(params.image)->get_buffer(),
                                            static_cast<std::size_t>(w) * h, 4, 4, false);
            // The limit is looser than the 0.98 asked of the mixed test page, since these pages
            // hold arbitrary content.
            EXPECT_GT(same, 0.95);
            cairo_destroy(cr);
            cairo_surface_destroy(surface);
            PsImageDestroy(params.image);
        }
        if (view)
            PdfPageViewRelease(view);
        PdfDocClose(doc);
    }
}

} // namespace

} // namespace pdf_win_printing_test
