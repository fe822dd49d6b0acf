/*
 * Draws pages into images and onto device contexts and checks the resulting pixels. A page gives a
 * view, the view gives the pixel size and the matrix, and both go into a parameter record that is
 * handed to DrawContent together with a target. One test compares whole pages with the output of
 * mutool; the others look at single pixels, return values and error codes. Images are lent to the
 * record through shared pointers that delete nothing, so the real owner has to outlive the
 * drawing.
 */
#include "BindingFixture.h"

#include "Kestrova.PDF.SDK.UWP/PdfDoc.h"

#include <cairo.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>

namespace Kestrova::Sdk::Testing {
namespace pdf_page_draw_test {

namespace {

using PdfPageDrawTest = BindingTest;

// A red rectangle from (10, 10) to (70, 50), a blue diagonal line and a green rectangle from (120,
// 60) to (170, 90). The layout has no symmetry, so a page that is turned or mirrored wrongly gives
// different pixels.
const std::string kShapes = "1 0 0 rg 10 10 60 40 re f 0 0 1 RG 4 w 20 80 m 180 20 l S 0 0.5 0 rg 120 60 50 30 re f";

// Keeps the image together with its size in pixels, which the comparison needs for walking the
// rows.
struct Drawing
{
    PsImage image;
    int width = 0, height = 0;
};

// The page drawn at 72 dpi through its view, as the viewer draws it.
std::optional<Drawing> Draw(const PdfPage& page, const PdfSDK& sdk, PdfRenderFlags flags = kRenderAnnot)
{
    // A scale of 1.0 maps one PDF unit to one pixel, which is 72 dpi and matches the -r 72 given
    // to mutool.
    auto view = page.AcquirePageView(1.0F, kRotate0);
    if (!view)
        return std::nullopt;
    Drawing d{std::move(*sdk.CreateImage(view->GetDeviceWidth(), view->GetDeviceHeight(), kImageDIBFormatRgb32)),
              view->GetDeviceWidth(), view->GetDeviceHeight()};
    PdfPageRenderParams params;
    // The deleter does nothing because d owns the image; with an ordinary shared pointer the image
    // would be destroyed twice.
    params.image = std::shared_ptr<PsImage>(&d.image, [](PsImage*) {});
    *params.matrix = view->GetDeviceMatrix();
    params.render_flags = flags;
    if (!page.DrawContent(params))
        return std::nullopt;
    return d;
}

// mutool's drawing of page 1 as binary PPM rows, or nothing without mutool.
std::optional<std::string> MutoolRows(const kit_test::ScratchDir& dir, const QString& pdf, int& width, int& height)
{
    // The shell finds out whether the program exists. This, a failed run and unexpected output all
    // end in an empty result, and width and height mean something only when rows are returned.
    if (std::system("command -v mutool >/dev/null 2>&1") != 0)
        return std::nullopt;
    const std::string out = dir.file("mutool.ppm").string();
    const std::string command = "mutool draw -q -r 72 -o '" + out + "' '" + pdf.toStdString() + "' 1 >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0)
        return std::nullopt;
    const std::string ppm = kit_test::read_file(out);
    std::istringstream in(ppm);
    std::string magic;
    int maxval = 0;
    in >> magic >> width >> height >> maxval;
    // Exactly one whitespace byte separates the header from the pixels. Reading it with get()
    // matters, since skipping whitespace could also swallow pixel bytes that happen to have such a
    // value.
    in.get();
    if (magic != "P6" || maxval != 255 || width <= 0 || height <= 0)
        return std::nullopt;
    const auto offset = static_cast<std::size_t>(in.tellg());
    // Three bytes per pixel have to fill the rest of the file: a page of 200 by 100 needs 60000.
    // This also keeps the later pixel loop inside the data.
    if (ppm.size() - offset != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3U)
        return std::nullopt;
    return ppm.substr(offset);
}

TEST_F(PdfPageDrawTest, DrawingMatchesMuPdfOnUprightAndRotatedPages)
{
    for (const std::string rotate : {"0", "90", "180", "270"}) {
        SCOPED_TRACE("Rotate " + rotate);
        // The document is saved and its bytes are written to a second file, so that mutool and the
        // engine both read the same finished PDF. The document used for saving is gone when the
        // lambda returns.
        const QString path = WritePdf("draw" + rotate + ".pdf", [&] {
            auto doc = OpenPages({"/MediaBox [0 0 200 100] /Rotate " + rotate + " /Contents 4 0 R"}, {StreamObject(kShapes)});
            const QString saved = QString::fromStdString(dir.file("saved" + rotate + ".pdf").string());
            doc.Save(saved, 0);
            return kit_test::read_file(saved.toStdString());
        }());
        int width = 0, height = 0;
        const auto rows = MutoolRows(dir, path, width, height);
        if (!rows)
            GTEST_SKIP() << "mutool is not available";
        auto doc = sdk.OpenDoc(path);
        ASSERT_TRUE(doc.has_value());
        auto page = doc->AcquirePage(0);
        ASSERT_TRUE(page.has_value());
        auto drawn = Draw(*page, sdk);
        ASSERT_TRUE(drawn.has_value());
        // The loop below uses mutool's size for both pictures, so the sizes have to agree first.
        // At 90 and 270 degrees the page is 100 wide and 200 high.
        ASSERT_EQ(drawn->width, width);
        ASSERT_EQ(drawn->height, height);
        int differing = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const PdfRGB ours = drawn->image.GetPointColor(PdfDevPoint(x, y));
                // Rows follow each other without padding: at width 200 the pixel x = 5, y = 2
                // starts at byte (2 * 200 + 5) * 3 = 1215.
                const auto* theirs = reinterpret_cast<const unsigned char*>(rows->data()) + (y * width + x) * 3;
                // A pixel counts once if any channel is off by more than 1, which leaves room for
                // rounding, and not a single one may count.
                differing += std::abs(ours.r - theirs[0]) > 1 || std::abs(ours.g - theirs[1]) > 1 ||
                             std::abs(ours.b - theirs[2]) > 1;
            }
        EXPECT_EQ(differing, 0);
    }
}

TEST_F(PdfPageDrawTest, NoBackgroundKeepsTheFormerPixels)
{
    PdfDoc doc = OpenPages({"/MediaBox [0 0 200 100] /Contents 5 0 R", "/MediaBox [0 0 200 100]"},
                           {StreamObject("1 0 0 rg 0 0 200 100 re f")});
    auto red = doc.AcquirePage(0);
    auto empty = doc.AcquirePage(1);
    ASSERT_TRUE(red && empty);
    auto drawn = Draw(*red, sdk);
    ASSERT_TRUE(drawn.has_value());
    // Green tells the two states apart: it is 0 on the red page and 255 on a white background.
    EXPECT_EQ(drawn->image.GetPointColor(PdfDevPoint(5, 5)).g, 0);
    PdfPageRenderParams params;
    params.image = std::shared_ptr<PsImage>(&drawn->image, [](PsImage*) {});
    // The second page has no content, so only its background could change the picture. With this
    // flag the red has to stay; drawing again without it has to turn the same pixel white.
    params.render_flags = kRenderNoBackground;
    ASSERT_TRUE(empty->DrawContent(params));
    const PdfRGB kept = drawn->image.GetPointColor(PdfDevPoint(5, 5));
    EXPECT_EQ(kept.r, 255);
    EXPECT_EQ(kept.g, 0);
    params.render_flags = kRenderAnnot;
    ASSERT_TRUE(empty->DrawContent(params));
    EXPECT_EQ(drawn->image.GetPointColor(PdfDevPoint(5, 5)).g, 255);
}

// The engine asks the procedure while it draws; its answer to stop reaches
// the engine with the caller's data.
TEST_F(PdfPageDrawTest, TheCancelProcedureIsAskedWithTheCallersData)
{
    PdfDoc doc = OpenPages({"/MediaBox [0 0 200 100] /Contents 4 0 R"}, {StreamObject("1 0 0 rg 0 0 200 100 re f")});
    auto page = doc.AcquirePage(0);
    auto image = sdk.CreateImage(200, 100, kImageDIBFormatRgb32);
    ASSERT_TRUE(page && image);
    auto view = page->AcquirePageView(1.0F, kRotate0);
    ASSERT_TRUE(view.has_value());
    // The clip box is left at its default of zeros. The second drawing below still reaches the
    // middle of the page, so such a box does not cut anything away.
    PdfPageRenderParams params(nullptr, std::shared_ptr<PsImage>(&*image, [](PsImage*) {}),
                               std::make_shared<PdfMatrix>(view->GetDeviceMatrix()), std::make_shared<PdfRect>(), 0);
    int asked = 0;
    int seen = 0;
    const bool drawn = page->DrawContent(
        params,
        [&](const std::any& data) {
            ++asked;
            // The cast needs the exact type that was passed in, an int; with another type it would
            // throw in the middle of the drawing.
            seen = std::any_cast<int>(data);
            // A non-zero answer stops the drawing, which then fails with the cancelled error; the
            // lambda further down returns 0 and lets it finish.
            return 1;
        },
        std::any(7));
    EXPECT_FALSE(drawn);
    EXPECT_EQ(sdk.GetErrorType(), kPdfErrorCancelled);
    EXPECT_GT(asked, 0);
    EXPECT_EQ(seen, 7);
    asked = 0;
    EXPECT_TRUE(page->DrawContent(params, [&](const std::any&) { return ++asked, 0; }));
    EXPECT_EQ(image->GetPointColor(PdfDevPoint(100, 50)).r, 255);
    EXPECT_EQ(image->GetPointColor(PdfDevPoint(100, 50)).g, 0);
}

TEST_F(PdfPageDrawTest, NeitherDeviceNorImageIsRefused)
{
    PdfDoc doc = OpenSimple(1);
    auto page = doc.AcquirePage(0);
    ASSERT_TRUE(page.has_value());
    // A fresh record has neither a device nor an image set, and the refusal is reported as
    // malformed input.
    EXPECT_FALSE(page->DrawContent(PdfPageRenderParams()));
    EXPECT_EQ(sdk.GetErrorType(), kPdfErrorMalformedInput);
}

// A context of kind 1 is the engine's device over a cairo_t* the app makes;
// the binding hands the pointer through unchanged.
TEST_F(PdfPageDrawTest, ACairoContextIsDrawnOntoThroughItsDeviceContext)
{
    PdfDoc doc = OpenPages({"/MediaBox [0 0 200 100] /Contents 4 0 R"}, {StreamObject("1 0 0 rg 0 0 200 100 re f")});
    auto page = doc.AcquirePage(0);
    ASSERT_TRUE(page.has_value());
    auto view = page->AcquirePageView(1.0F, kRotate0);
    ASSERT_TRUE(view.has_value());
    // The surface is declared before the cairo context, so the context is destroyed first.
    std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 200, 100), &cairo_surface_destroy);
    std::unique_ptr<cairo_t, void (*)(cairo_t*)> cr(cairo_create(surface.get()), &cairo_destroy);
    auto context = sdk.CreateRenderDeviceContext(cr.get(), kRenderDeviceTypeDirectX);
    ASSERT_TRUE(context.has_value()) << LastError();
    EXPECT_EQ(context->GetType_(), kRenderDeviceTypeDirectX);
    {
        // Disposing of the copy must leave the original usable, which the second GetType_ check
        // shows.
        PsRenderDeviceContext other = *context;
        other.Dispose();
    }  // the root keeps the context: a wrapper going releases nothing
    EXPECT_EQ(context->GetType_(), kRenderDeviceTypeDirectX);

    PdfPageRenderParams params(std::make_shared<PsRenderDeviceContext>(*context), nullptr,
                               std::make_shared<PdfMatrix>(view->GetDeviceMatrix()), std::make_shared<PdfRect>(),
                               kRenderAnnot);
    const bool drawn = page->DrawContent(params);
    ASSERT_TRUE(drawn) << LastError();
    // Cairo may hold back drawing operations, so it has to be flushed before the pixel memory is
    // read directly.
    cairo_surface_flush(surface.get());
    // The stride is in bytes, so it is added before the cast, and the 100 pixels of the column
    // after it. This picks the centre of the 200 by 100 page.
    const auto* pixel = reinterpret_cast<const uint32_t*>(
        cairo_image_surface_get_data(surface.get()) + 50 * cairo_image_surface_get_stride(surface.get())) + 100;
    // ARGB32 stores alpha, red, green and blue from the highest byte down, so this is opaque red.
    EXPECT_EQ(*pixel, 0xFFFF0000U);
}

TEST_F(PdfPageDrawTest, AContextOfTheOtherKindIsNotDrawnOnto)
{
    PdfDoc doc = OpenSimple(1);
    auto page = doc.AcquirePage(0);
    ASSERT_TRUE(page.has_value());
    int surface = 0;
    // Creating the context succeeds with the address of a plain int; the kind is turned down only
    // when a page is drawn onto it.
    auto context = sdk.CreateRenderDeviceContext(&surface, kRenderDeviceTypeGDI);
    ASSERT_TRUE(context.has_value()) << LastError();
    EXPECT_EQ(context->GetType_(), kRenderDeviceTypeGDI);
    PdfPageRenderParams params;
    params.device = std::make_shared<PsRenderDeviceContext>(*context);
    EXPECT_FALSE(page->DrawContent(params));
    EXPECT_EQ(sdk.GetErrorType(), kPdfErrorNotImplemented);
}

TEST_F(PdfPageDrawTest, RenderParamsDefaultsAndABorrowedImageFromTheTwin)
{
    const PdfPageRenderParams fresh;
    // The twin holds plain values and raw handles: pointers left unset become null, and the
    // default matrix is the identity.
    const PdfPageRenderParamsInt twin = fresh.GetIntStruct();
    EXPECT_EQ(twin.device, nullptr);
    EXPECT_EQ(twin.image, nullptr);
    EXPECT_FLOAT_EQ(twin.matrix.a, 1);
    EXPECT_FLOAT_EQ(twin.matrix.d, 1);
    EXPECT_FLOAT_EQ(twin.clip_box.right, 0);
    EXPECT_EQ(twin.render_flags, kRenderAnnot);

    auto image = sdk.CreateImage(4, 4, kImageDIBFormatRgb32);
    ASSERT_TRUE(image.has_value());
    PdfPageRenderParamsInt raw = twin;
    raw.image = static_cast<::PsImage*>(image->_obj());
    {
        PdfPageRenderParams read;
        // The record wraps the raw handle along with the lifetime token of the image it came from.
        // It borrows the handle, so the caller's image has to work after the block ends.
        read.SetIntStruct(raw, image->LifetimeToken());
        ASSERT_NE(read.image, nullptr);
        EXPECT_EQ(read.image->_obj(), image->_obj());
        EXPECT_EQ(read.device, nullptr);
    }  // the record's image goes without destroying the caller's
    EXPECT_EQ(image->GetPointColor(PdfDevPoint(1, 1)).r, 0);
    auto stream = sdk.CreateMemStream();
    ASSERT_TRUE(stream.has_value());
    EXPECT_TRUE(image->SaveDataToStream(&*stream));
    // 4 by 4 pixels at 4 bytes each make 64 bytes, with nothing added around them.
    EXPECT_EQ(stream->GetSize(), 64);

    PdfPageRenderParams missing;
    // The twin stores the matrix by value, so without one there is nothing to copy, and the
    // conversion throws instead of using the identity.
    missing.matrix.reset();
    EXPECT_ANY_THROW(missing.GetIntStruct());
}

} // namespace

} // namespace pdf_page_draw_test
} // namespace Kestrova::Sdk::Testing
