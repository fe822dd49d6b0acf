// Page drawing into images: the pixels MuPDF's own renderer gives at the
// same resolution and rotation, the clip and matrix rules, the render flags,
// annotations, cancelling and the failures.
#include "PdfEngineTestSupport.h"
#include "PdfTestFiles.h"
#include "PsImageDecoders.h"

#include "document/pdf_page.h"
#include "sdk/pdf_pdfsdk.h"
#include "sdk/ps_fz_context.h"
#include "render/ps_image.h"
#include "render/ps_render_device_context.h"

#include <gtest/gtest.h>

#include <utility>

#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

namespace pdf_page_draw_test {

namespace {

using namespace kv_test;

std::string stream_object(const std::string& entries, const std::string& data)
{
    // /Length counts the data only, not the line break that precedes endstream.
    return "<< " + entries + " /Length " + number_text(static_cast<long long>(data.size())) + " >>\nstream\n" + data +
           "\nendstream";
}

// One page of text, paths, a stroke, transparency, a shading under a clip,
// a form and an inline image, with a square annotation over its top left.
std::string content_pdf(const std::string& page_entries = "", int annot_flags = 4, bool shading = true)
{
    // The order of the shapes matters to the tests: red is painted first and the half transparent
    // green later, and the cancel test stops between the two. Shapes are placed so that single
    // pixels can be probed, such as page point 40, 36, which is red alone.
    const std::string content = std::string("q 1 0 0 rg 20 20 100 60 re f Q\n"
                                            "q 0 0 1 RG 3 w 20 150 m 80 200 140 100 200 180 c S Q\n"
                                            "q /GS1 gs 0 0.6 0 rg 60 40 120 80 re f Q\n"
                                            "BT /F1 24 Tf 30 120 Td (Kestrova) Tj ET\n") +
                                (shading ? "q 150 20 m 270 20 l 270 90 l h W n /Sh1 sh Q\n" : "") +
                                "q 1 0 0 1 200 120 cm /Fm1 Do Q\n"
                                "q 40 0 0 30 220 160 cm BI /W 2 /H 2 /CS /RGB /BPC 8 /F /AHx ID "
                                "FF000000FF000000FFFFFF00> EI Q\n";
    // The tests rely on the numbering: 3 is the page, 4 its resources, 5 its content, 6 the form,
    // 7 the annotation and 8 its appearance. Object 9 is a content stream that nothing refers to
    // until the edit test puts it into the page.
    return make_pdf({
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 288 216] /Resources 4 0 R /Contents 5 0 R /Annots [7 0 R] " +
            page_entries + " >>",
        "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> "
        "/ExtGState << /GS1 << /ca 0.5 >> >> "
        "/Shading << /Sh1 << /ShadingType 2 /ColorSpace /DeviceRGB /Coords [150 0 270 0] "
        "/Function << /FunctionType 2 /Domain [0 1] /C0 [1 0 0] /C1 [0 0 1] /N 1 >> /Extend [true true] >> >> "
        "/XObject << /Fm1 6 0 R >> >>",
        stream_object("", content),
        stream_object("/Type /XObject /Subtype /Form /BBox [0 0 50 50]", "0.5 0 0.5 rg 0 0 50 50 re f"),
        "<< /Type /Annot /Subtype /Square /Rect [10 170 60 210] /F " + number_text(annot_flags) +
            " /AP << /N 8 0 R >> >>",
        stream_object("/Type /XObject /Subtype /Form /BBox [0 0 50 40]", "1 0 1 rg 0 0 50 40 re f"),
        stream_object("", "0 0 1 rg 0 0 288 216 re f"),
    });
}

// A packed copy of an image, four bytes a pixel in the order blue, green, red, alpha, with row 0
// at the top. It stays valid after the image is destroyed.
struct Rendering {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> bgra;

    // No bounds are checked, so x and y must lie inside the image. For a width of 288, pixel 40,
    // 180 starts at byte (180 * 288 + 40) * 4 = 207520.
    const std::uint8_t* at(int x, int y) const { return bgra.data() + (static_cast<std::size_t>(y) * width + x) * 4; }
};

class PdfPageDrawTest : public testing::Test {
protected:
    // Writes the bytes to a file and opens that, so the same path can also be given to mutool.
    // Only the latest document is remembered: a test that opens several must close doc and set it
    // to null before the next call.
    PdfPage* open(const std::string& pdf)
    {
        path = dir.file("page.pdf");
        write_file(path, pdf);
        doc = PdfSDKOpenDoc(GetPdfSDK(), wide(path).c_str(), nullptr);
        return doc ? PdfDocAcquirePage(doc, 0) : nullptr;
    }
    void TearDown() override
    {
        for (PsImage* image : images)
            PsImageDestroy(image);
        // Null when nothing was opened or the test closed the document itself.
        if (doc)
            PdfDocClose(doc);
    }
    PsImage* image(int width, int height, PsImageDIBFormat format = kImageDIBFormatArgb)
    {
        PsImage* made = PdfSDKCreateImage(GetPdfSDK(), width, height, format);
        // The fixture owns the images it makes and destroys them in TearDown, so tests must not do
        // so themselves.
        if (made)
            images.push_back(made);
        return made;
    }
    static Rendering pixels_of(PsImage* image)
    {
        auto* engine = static_cast<CPsImage*>(image);
        Rendering r;
        r.width = engine->width();
        r.height = engine->height();
        // Reads the buffer as one run without row padding, which fits the 32-bit formats used
        // here. A format with another pixel size must not be passed in.
        r.bgra.assign(engine->get_buffer(), engine->get_buffer() + static_cast<std::size_t>(r.width) * r.height * 4);
        return r;
    }
    // Draws through a page view of that zoom and rotation.
    std::optional<Rendering> render(PdfPage* page, float zoom, PdfRotate rotate, int flags)
    {
        PdfPageView* view = PdfPageAcquirePageView(page, zoom, rotate);
        // An empty result covers a missing view, a missing image and a failed drawing alike;
        // error_code() tells the tests more.
        if (!view)
            return std::nullopt;
        PdfPageRenderParams params{};
        params.image = image(PdfPageViewGetDeviceWidth(view), PdfPageViewGetDeviceHeight(view));
        PdfPageViewGetDeviceMatrix(view, &params.matrix);
        params.render_flags = flags;
        // Size and matrix have been copied into params, so the view can go before the drawing
        // starts.
        PdfPageViewRelease(view);
        if (!params.image || !PdfPageDrawContent(page, &params, nullptr, nullptr))
            return std::nullopt;
        return pixels_of(params.image);
    }

    TempDir dir;
    std::string path;
    PdfDoc* doc = nullptr;
    std::vector<PsImage*> images;
};

// Counts the pixels that do not agree with MuPDF's, or are not opaque.
int differing_pixels(const Rendering& engine, const RgbPixels& mupdf)
{
    // Loops over the engine's size and reads MuPDF's pixels at the same places, so the caller must
    // have checked that both sizes match. Alpha is tested separately because the RGB reference has
    // none.
    int differing = 0;
    for (int y = 0; y < engine.height; ++y)
        for (int x = 0; x < engine.width; ++x) {
            const std::uint8_t* e = engine.at(x, y);
            if (!bgra_agrees_with_rgb(e, mupdf.at(x, y)) || e[3] != 255)
                ++differing;
        }
    return differing;
}

// A turned view puts the page at other device coordinates than mutool's
// (which keep MuPDF's, negative), and MuPDF's shadings differ there by a
// step or two: turned views are compared without the shading.
struct MatchCase {
    // Added as they stand to the page dictionary, for example a /Rotate or a /CropBox.
    const char* page_entries;
    int dpi;
    // The turn of the view in degrees, which comes on top of any /Rotate in the page entries.
    PdfRotate rotate;
};

class PdfPageDrawMatchTest : public PdfPageDrawTest, public testing::WithParamInterface<MatchCase> {
protected:
    void expect_same_pixels(const std::optional<Rendering>& engine)
    {
        // The ASSERT macros return from this helper only, not from the test, so a test should call
        // it as its last step. The size checks must come before the pixel count, which relies on
        // them.
        ASSERT_TRUE(engine) << error_code();
        // Draws the file that open() wrote, so the page must have been opened through the fixture.
        const auto mupdf = mutool_draw(dir, path, GetParam().dpi, GetParam().rotate);
        ASSERT_TRUE(mupdf);
        ASSERT_EQ(engine->width, mupdf->width);
        ASSERT_EQ(engine->height, mupdf->height);
        EXPECT_EQ(differing_pixels(*engine, *mupdf), 0);
    }
    // mutool's own page matrix, in MuPDF's arithmetic: its page transform,
    // then zoom and turn, then the rounded bounds' corner moved to 0, 0.
    std::optional<Rendering> render_like_mutool(PdfPage* page, int flags)
    {
        fz_context* ctx = CPsFzContext::base();
        pdf_obj* dict = static_cast<CPdfPage*>(page)->dict();
        // Both are filled by the transform call: box with the visible page area, page_ctm with the
        // matrix that puts its top left corner at 0, 0 and applies the page's own /Rotate.
        fz_rect box{};
        fz_matrix page_ctm{};
        fz_guard(ctx, "test", 1, [&]() noexcept { pdf_page_obj_transform(ctx, dict, &box, &page_ctm); });
        const float zoom = static_cast<float>(GetParam().dpi) / 72.0f;
        // The scaling is applied before the turn. At 150 dpi the zoom is about 2.083, which makes
        // a 288 x 216 page 600 x 450 pixels.
        const fz_matrix ctm = fz_pre_scale(fz_rotate(static_cast<float>(GetParam().rotate)), zoom, zoom);
        // Edges are rounded outwards: the crop box of 252 x 164 points at 150 dpi is 525 x 341.67
        // pixels and becomes 525 x 342.
        const fz_irect pixels = fz_round_rect(fz_transform_rect(fz_transform_rect(box, page_ctm), ctm));
        // fz_concat applies its left matrix first, so the translation must come last. A view
        // turned by 90 at 150 dpi spans x from -450 to 0, and the shift by 450 brings it back into
        // the image.
        const fz_matrix m = fz_concat(fz_concat(page_ctm, ctm), fz_translate(static_cast<float>(-pixels.x0),
                                                                             static_cast<float>(-pixels.y0)));
        PdfPageRenderParams params{};
        params.image = image(pixels.x1 - pixels.x0, pixels.y1 - pixels.y0);
        params.matrix = PdfMatrix{m.a, m.b, m.c, m.d, m.e, m.f};
        params.render_flags = flags;
        if (!params.image || !PdfPageDrawContent(page, &params, nullptr, nullptr))
            return std::nullopt;
        return pixels_of(params.image);
    }
};

// Through a page view, at resolutions whose zoom a float holds exactly: the
// view's matrix is then MuPDF's.
class PdfPageDrawViewMatchTest : public PdfPageDrawMatchTest {};

TEST_P(PdfPageDrawViewMatchTest, SamePixelsAsMuPdfsRenderer)
{
    if (!have_mutool())
        GTEST_SKIP() << "mutool is not installed";
    // The shading is left out for turned views, where it may differ slightly from MuPDF's.
    PdfPage* page = open(content_pdf(GetParam().page_entries, 4, GetParam().rotate == 0));
    ASSERT_NE(page, nullptr);
    expect_same_pixels(render(page, static_cast<float>(GetParam().dpi) / 72.0f, GetParam().rotate, kRenderAnnot));
}

// 72, 144 and 288 dpi give the zooms 1, 2 and 4. The crop box case comes to 504 x 328 whole
// pixels, so the view and mutool agree on the size as well.
INSTANTIATE_TEST_SUITE_P(Values, PdfPageDrawViewMatchTest,
                         testing::Values(MatchCase{"", 72, 0}, MatchCase{"", 144, 0}, MatchCase{"", 288, 0},
                                         MatchCase{"/Rotate 90", 72, 0}, MatchCase{"/Rotate 180", 144, 0},
                                         MatchCase{"/Rotate 270", 72, 0}, MatchCase{"", 72, 90},
                                         MatchCase{"", 72, 180}, MatchCase{"", 144, 270},
                                         MatchCase{"/Rotate 90", 72, 90},
                                         MatchCase{"/CropBox [18 36 270 200]", 144, 0}));

// Any resolution, with the matrix mutool uses: the drawing itself matches.
// (Views turned by 180 or 270 degrees at such zooms move the page by a
// fraction that float rounding of mutool's negative origin does not share.)
TEST_P(PdfPageDrawMatchTest, SamePixelsAsMuPdfsRenderer)
{
    if (!have_mutool())
        GTEST_SKIP() << "mutool is not installed";
    PdfPage* page = open(content_pdf(GetParam().page_entries, 4, GetParam().rotate == 0));
    ASSERT_NE(page, nullptr);
    expect_same_pixels(render_like_mutool(page, kRenderAnnot));
}

// 150 and 300 dpi give zooms such as 2.0833 that a float can only approximate. The two suites have
// separate classes so that each can have its own list of values.
INSTANTIATE_TEST_SUITE_P(Values, PdfPageDrawMatchTest,
                         testing::Values(MatchCase{"", 150, 0}, MatchCase{"", 300, 0}, MatchCase{"/Rotate 90", 150, 0},
                                         MatchCase{"/Rotate 180", 300, 0}, MatchCase{"/Rotate 270", 150, 0},
                                         MatchCase{"", 150, 90}, MatchCase{"/CropBox [18 36 270 200]", 150, 0}));

TEST_F(PdfPageDrawTest, RotatedPagesPutTheRedRectangleInTheRightCorner)
{
    // The red rectangle sits at the page's lower left (20..120, 20..80 of
    // 288 x 216); each clockwise turn carries it one corner further.
    struct Case {
        const char* entries;
        int x, y; // a pixel inside it, 72 dpi
    };
    // Each pixel leads back into the red rectangle. Unturned, 40, 180 is page point 40, 36. With
    // /Rotate 90 the page is 216 wide and x and y change places, so 30, 40 is page point 40, 30.
    // With 270, pixel 180, 240 is page point 48, 36.
    for (const Case& c : {Case{"", 40, 180}, Case{"/Rotate 90", 30, 40}, Case{"/Rotate 180", 240, 50},
                          Case{"/Rotate 270", 180, 240}}) {
        SCOPED_TRACE(c.entries);
        PdfPage* page = open(content_pdf(c.entries));
        ASSERT_NE(page, nullptr);
        const auto r = render(page, 1, 0, 0);
        ASSERT_TRUE(r);
        const std::uint8_t* p = r->at(c.x, c.y);
        // Bytes are blue, green, red, so index 2 is the red channel.
        EXPECT_EQ(p[2], 255);
        EXPECT_EQ(p[1], 0);
        EXPECT_EQ(p[0], 0);
        PdfDocClose(doc);
        // Keeps TearDown from closing the same document a second time.
        doc = nullptr;
    }
}

TEST_F(PdfPageDrawTest, AnAnnotationIsDrawnOnlyWhenAskedAndAsItsFlagsSay)
{
    struct Case {
        int annot_flags;
        int render_flags;
        bool drawn;
    };
    const int print = kRenderAnnot | kRenderPrinting;
    // In the PDF standard's annotation flags, 2 is hidden, 4 is print and 32 is no view. So 0
    // shows on screen but not in print, 32 is left out on screen, 36 still prints, and 6 stays
    // hidden in spite of its print flag.
    for (const Case& c : {Case{4, 0, false}, Case{4, kRenderAnnot, true}, Case{0, kRenderAnnot, true},
                          Case{0, print, false}, Case{4, print, true}, Case{32, kRenderAnnot, false},
                          Case{36, print, true}, Case{6, kRenderAnnot, false}}) {
        SCOPED_TRACE(testing::Message() << c.annot_flags << " " << c.render_flags);
        PdfPage* page = open(content_pdf("", c.annot_flags));
        ASSERT_NE(page, nullptr);
        const auto r = render(page, 1, 0, c.render_flags);
        ASSERT_TRUE(r);
        // Pixel 30, 30 is page point 30, 186, within the annotation's /Rect. Without the
        // annotation it is white, so the green channel is what tells the two apart.
        const std::uint8_t* p = r->at(30, 30); // inside the square, above the stroke's reach
        EXPECT_EQ(p[0] == 255 && p[1] == 0 && p[2] == 255, c.drawn);
        PdfDocClose(doc);
        doc = nullptr;
    }
}

TEST_F(PdfPageDrawTest, AGivenClipMovesThePageToPixelZero)
{
    const std::string pdf = make_pdf({
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 300] /Contents 4 0 R >>",
        stream_object("", "1 0 0 rg 120 120 20 20 re f 180 180 10 10 re f 20 20 10 10 re f 215 215 10 10 re f"),
    });
    PdfPage* page = open(pdf);
    ASSERT_NE(page, nullptr);
    PsImage* target = image(300, 300);
    static_cast<CPsImage*>(target)->fill_rect(0, 0, 300, 300, 0xFF0000FFu); // blue
    // The clip is given in page units and its corner 100, 100 goes to pixel 0, 0, so a pixel is
    // (page - 100) * 2: page point 130 lands on 60 and 185 on 170. The clip is 100 units wide and
    // covers 200 of the 300 pixels.
    PdfPageRenderParams params{nullptr, target, {2, 0, 0, 2, 0, 0}, {100, 200, 200, 100}, kRenderNoBackground};
    ASSERT_TRUE(PdfPageDrawContent(page, &params, nullptr, nullptr)) << error_code();
    const Rendering r = pixels_of(target);
    auto is_red = [&](int x, int y) { return r.at(x, y)[2] == 255 && r.at(x, y)[0] == 0; };
    EXPECT_TRUE(is_red(60, 60));   // page 130, 130
    EXPECT_TRUE(is_red(170, 170)); // page 185, 185
    EXPECT_FALSE(is_red(10, 10));  // nothing drawn, the old blue stays
    EXPECT_EQ(r.at(10, 10)[0], 255);
    // The rectangle at 215 would reach this pixel if the drawing were not cut off at the clip's
    // edge, which is pixel 200.
    EXPECT_FALSE(is_red(240, 240)); // page 220, 220 lies outside the clip
    EXPECT_EQ(r.at(240, 240)[0], 255);
}

TEST_F(PdfPageDrawTest, AZeroClipFillsTheImageWhiteAndFramesOnRequest)
{
    PdfPage* page = open(content_pdf());
    ASSERT_NE(page, nullptr);
    PsImage* target = image(100, 100);
    // With all four clip values zero, the drawing covers the whole image and the page is not
    // shifted.
    PdfPageRenderParams params{nullptr, target, {1, 0, 0, 1, 0, 0}, {0, 0, 0, 0}, kRenderBorder};
    ASSERT_TRUE(PdfPageDrawContent(page, &params, nullptr, nullptr)) << error_code();
    const Rendering r = pixels_of(target);
    // Corners and edges of the frame. The sum of the three colour bytes is 0 only for black.
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{99, 0}, std::pair{0, 99}, std::pair{99, 10}, std::pair{50, 0}})
        EXPECT_EQ(r.at(x, y)[0] + r.at(x, y)[1] + r.at(x, y)[2], 0) << x << "," << y;
    // The identity matrix shows the page upside down from its origin: the
    // red rectangle at 20..120, 20..80, nothing but white above row 90.
    EXPECT_EQ(r.at(50, 50)[2], 255);
    EXPECT_EQ(r.at(50, 50)[0], 0);
    // A new image is not filled by the test, so white here comes from the drawing's own
    // background.
    EXPECT_EQ(r.at(50, 95)[0], 255);
}

TEST_F(PdfPageDrawTest, NoBackgroundKeepsUntouchedPixelsOfEitherFormat)
{
    PdfPage* page = open(content_pdf());
    ASSERT_NE(page, nullptr);
    // The two formats differ in what becomes of the alpha byte, which is the point of running
    // both.
    for (const PsImageDIBFormat format : {kImageDIBFormatArgb, kImageDIBFormatRgb32}) {
        PsImage* target = image(288, 216, format);
        // Half transparent red, so that kept colour and kept alpha can both be recognised later.
        static_cast<CPsImage*>(target)->fill_rect(0, 0, 288, 216, 0x80FF0000u);
        // Flips the page upright: page y = 36 becomes pixel row 216 - 36 = 180.
        PdfPageRenderParams params{nullptr, target, {1, 0, 0, -1, 0, 216}, {}, kRenderNoBackground};
        ASSERT_TRUE(PdfPageDrawContent(page, &params, nullptr, nullptr)) << error_code();
        const Rendering r = pixels_of(target);
        const std::uint8_t* untouched = r.at(5, 5);
        EXPECT_EQ(untouched[2], 255);
        EXPECT_EQ(untouched[0], 0);
        EXPECT_EQ(untouched[3], format == kImageDIBFormatArgb ? 128 : 255);
        // The old fill is red too, so in the Argb format the alpha rising from 128 to 255 is the
        // sign that the rectangle was painted.
        const std::uint8_t* red = r.at(40, 180);
        EXPECT_EQ(red[2], 255);
        EXPECT_EQ(red[3], 255);
    }
}

TEST_F(PdfPageDrawTest, GrayscaleAndRgbOrderFlags)
{
    PdfPage* page = open(content_pdf());
    ASSERT_NE(page, nullptr);
    const auto gray = render(page, 1, 0, kRenderGrayscale);
    ASSERT_TRUE(gray);
    // Checks the whole image, so a single coloured pixel from the text, the shading or the inline
    // image is enough to fail.
    for (int i = 0; i < gray->width * gray->height; ++i) {
        const std::uint8_t* p = gray->bgra.data() + static_cast<std::size_t>(i) * 4;
        ASSERT_TRUE(p[0] == p[1] && p[1] == p[2]) << i;
    }
    // Equal channels would also be found in an all white image; this rules that out.
    EXPECT_LT(gray->at(40, 180)[0], 200); // the red rectangle became a gray
    // Despite its name, the flag is expected to swap the byte order: red moves from index 2 to
    // index 0.
    const auto rgb = render(page, 1, 0, kRenderLimitedCache);
    ASSERT_TRUE(rgb);
    EXPECT_EQ(rgb->at(40, 180)[0], 255); // red first
    EXPECT_EQ(rgb->at(40, 180)[2], 0);
}

TEST_F(PdfPageDrawTest, AnEditThroughTheObjectLayerIsDrawn)
{
    PdfPage* page = open(content_pdf());
    ASSERT_NE(page, nullptr);
    // Drawing once before the edit matters: the second drawing has to notice the change and not
    // repeat what it prepared for the first.
    const auto before = render(page, 1, 0, 0);
    ASSERT_TRUE(before);
    EXPECT_EQ(before->at(5, 5)[0], 255); // white corner
    // Object 9 paints the whole page blue.
    PdsDictionary* dict = PdfPageGetObject(page);
    ASSERT_TRUE(PdsDictionaryPut(dict, u"Contents", PdfDocGetObjectById(doc, 9))) << error_code();
    const auto after = render(page, 1, 0, 0);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->at(5, 5)[0], 255);
    // White and blue share a blue byte of 255, so the red byte dropping to 0 is what proves the
    // new content was drawn.
    EXPECT_EQ(after->at(5, 5)[2], 0);
}

int cancel_at_third_call(void* data)
{
    // Counts its calls through data, which must point to an int. The first two calls return 0 and
    // let the drawing go on; the third and later ones return 1.
    return ++*static_cast<int*>(data) >= 3;
}

int cancel_at_once(void*)
{
    return 1;
}

TEST_F(PdfPageDrawTest, TheCancelProcedureStopsTheDrawing)
{
    PdfPage* page = open(content_pdf());
    ASSERT_NE(page, nullptr);
    PsImage* target = image(288, 216);
    static_cast<CPsImage*>(target)->fill_rect(0, 0, 288, 216, 0xFF0000FFu);
    PdfPageRenderParams params{nullptr, target, {1, 0, 0, -1, 0, 216}, {}, 0};
    // Cancelled on the first call, before the white background is painted: the red byte at 5, 5
    // would be 255 otherwise.
    EXPECT_FALSE(PdfPageDrawContent(page, &params, cancel_at_once, nullptr));
    EXPECT_EQ(error_code(), kPdfErrorCancelled);
    EXPECT_EQ(pixels_of(target).at(5, 5)[0], 255); // untouched: still blue
    EXPECT_EQ(pixels_of(target).at(5, 5)[2], 0);

    int calls = 0;
    // Uses the same image again. By the third call the background and the red rectangle have been
    // painted, and what was drawn stays in the image although the call reports failure.
    EXPECT_FALSE(PdfPageDrawContent(page, &params, cancel_at_third_call, &calls));
    EXPECT_EQ(error_code(), kPdfErrorCancelled);
    const Rendering r = pixels_of(target);
    EXPECT_EQ(r.at(40, 180)[2], 255); // the first shape is there
    EXPECT_EQ(r.at(40, 180)[1], 0);
    // Pixel 150, 116 is page point 150, 100, inside the green rectangle and outside the red one.
    EXPECT_EQ(r.at(150, 116)[0], 255); // white where the green one was not drawn
    EXPECT_EQ(r.at(150, 116)[2], 255);
}

TEST_F(PdfPageDrawTest, WildMatricesAndClipsDrawNothingHarmful)
{
    PdfPage* page = open(content_pdf());
    ASSERT_NE(page, nullptr);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float huge = 3e38f;
    PsImage* target = image(64, 64);
    // In turn: a scale that is not a number, values close to the largest float, a clip whose width
    // of 6e38 overflows a float, a matrix that maps everything to one point, and a scale near zero
    // with a border. Only success is checked, not the pixels.
    for (const PdfPageRenderParams& params :
         {PdfPageRenderParams{nullptr, target, {nan, 0, 0, nan, 0, 0}, {}, kRenderAnnot},
          PdfPageRenderParams{nullptr, target, {huge, 0, 0, -huge, huge, huge}, {}, kRenderAnnot},
          PdfPageRenderParams{nullptr, target, {1, 0, 0, 1, 0, 0}, {-huge, huge, huge, -huge}, 0},
          PdfPageRenderParams{nullptr, target, {0, 0, 0, 0, 0, 0}, {0, 10, 10, 0}, 0},
          PdfPageRenderParams{nullptr, target, {1e-30f, 0, 0, 1e-30f, 0, 0}, {}, kRenderBorder}})
        EXPECT_TRUE(PdfPageDrawContent(page, &params, nullptr, nullptr)) << error_code();
}

TEST_F(PdfPageDrawTest, FailuresReportTheirCodes)
{
    PdfPage* page = open(content_pdf());
    ASSERT_NE(page, nullptr);
    // The cases build on one another: no parameters, then neither image nor device, then a pointer
    // to something that is not an image. All of them count as malformed input.
    EXPECT_FALSE(PdfPageDrawContent(page, nullptr, nullptr, nullptr));
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
    PdfPageRenderParams params{};
    EXPECT_FALSE(PdfPageDrawContent(page, &params, nullptr, nullptr));
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
    int not_an_image = 0;
    params.image = reinterpret_cast<PsImage*>(&not_an_image);
    EXPECT_FALSE(PdfPageDrawContent(page, &params, nullptr, nullptr));
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
    // No device of type 0; type 1 needs a cairo context.
    for (const auto& [type, code] : {std::pair{kRenderDeviceTypeGDI, kPdfErrorNotImplemented},
                                     std::pair{kRenderDeviceTypeDirectX, kPdfErrorMalformedInput}}) {
        // Creating a device context succeeds even with a null native handle; the error appears
        // only when something is drawn to it.
        params.device = PdfSDKCreateRenderDeviceContext(GetPdfSDK(), nullptr, type);
        ASSERT_NE(params.device, nullptr);
        EXPECT_EQ(PsRenderDeviceContextGetType(params.device), type);
        EXPECT_FALSE(PdfPageDrawContent(page, &params, nullptr, nullptr));
        EXPECT_EQ(error_code(), code);
    }
}

} // namespace

} // namespace pdf_page_draw_test
