// Pages drawn from their object list: a changed page, one with hidden
// objects and one drawn without text look like a page whose content
// streams hold just what the list holds, and the drawing leaves the
// document as it was.
#include "PdfContentTestFiles.h"
#include "PdfDocTestSupport.h"
#include "PdfEngineTestSupport.h"
#include "PdfTestDump.h"

#include "render/ps_image.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace pdf_page_draw_object_list_test {

using namespace kv_test;

namespace {

// Draws at zoom 1 without rotation and returns the image's raw bytes, or nothing when the view,
// the image or the drawing fails.
std::optional<std::vector<std::uint8_t>> draw(PdfPage* page, int flags)
{
    PdfPageView* view = PdfPageAcquirePageView(page, 1, kRotate0);
    if (!view)
        return std::nullopt;
    PdfPageRenderParams params{};
    params.image = PdfSDKCreateImage(GetPdfSDK(), PdfPageViewGetDeviceWidth(view), PdfPageViewGetDeviceHeight(view),
                                     kImageDIBFormatArgb);
    PdfPageViewGetDeviceMatrix(view, &params.matrix);
    params.render_flags = flags;
    // The size and matrix are already in params, so the view is not needed for the drawing.
    PdfPageViewRelease(view);
    std::optional<std::vector<std::uint8_t>> pixels;
    if (params.image && PdfPageDrawContent(page, &params, nullptr, nullptr)) {
        auto* image = static_cast<CPsImage*>(params.image);
        // Whole rows are copied by stride, so two results can be compared byte by byte only if
        // their images have the same size.
        pixels.emplace(image->get_buffer(),
                       image->get_buffer() + static_cast<std::size_t>(image->height()) * image->get_stride());
    }
    if (params.image)
        PsImageDestroy(params.image);
    return pixels;
}

// The drawing of a page whose content streams are just content.
std::vector<std::uint8_t> expected(const std::string& content, const std::string& resources = "",
                                   const std::vector<std::string>& extra = {})
{
    OpenedPdf pdf(content_pdf(content, resources, extra));
    auto pixels = draw(pdf.page(), 0);
    // A failed reference drawing turns into an empty vector, not a test failure at this point.
    return pixels ? *pixels : std::vector<std::uint8_t>{};
}

// The font is object 5 because content_pdf numbers the extra objects from 5 on.
const std::string kFont = "/Font << /F1 5 0 R >>";
const std::vector<std::string> kHelvetica = {"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"};

TEST(PdfPageDrawObjectListTest, TextIsLeftOutOfTheDrawing)
{
    OpenedPdf pdf(content_pdf("1 0 0 rg 10 10 100 100 re f BT /F1 40 Tf 20 200 Td (Text) Tj ET", kFont, kHelvetica));
    // Comparing dumps from before and after the drawing shows whether it left anything behind in
    // the document.
    const std::string before = dump(pdf.doc());
    const auto pixels = draw(pdf.page(), kRenderNoText);
    ASSERT_TRUE(pixels.has_value()) << error_code();
    EXPECT_EQ(differing_channels(*pixels, expected("1 0 0 rg 10 10 100 100 re f")), 0);
    EXPECT_EQ(dump(pdf.doc()), before);
}

TEST(PdfPageDrawObjectListTest, AChangedPageAndHiddenObjectsDrawFromTheList)
{
    OpenedPdf pdf(content_pdf("1 0 0 rg 10 10 100 100 re f 0 0 1 rg 200 200 50 50 re f"));
    // A shift by 300 to the right: the rectangle written at x = 10 must appear at x = 310, while
    // the blue one stays put.
    const PdfMatrix moved{1, 0, 0, 1, 300, 0};
    ASSERT_TRUE(PdsPageObjectSetMatrix(pdf.object(0), &moved));
    const auto changed = draw(pdf.page(), 0);
    ASSERT_TRUE(changed.has_value()) << error_code();
    EXPECT_EQ(differing_channels(*changed, expected("1 0 0 rg 310 10 100 100 re f 0 0 1 rg 200 200 50 50 re f")), 0);

    // An edit that raises no content event is drawn too.
    OpenedPdf edited(content_pdf("1 0 0 rg 10 10 m 100 100 l S"));
    const PdfPoint to{200, 10};
    // The new point follows 100, 100 in the same path, so the reference stream has one more line
    // segment before its S.
    ASSERT_TRUE(PdsPathLineTo(reinterpret_cast<PdsPath*>(edited.object(0)), &to));
    const auto drawn = draw(edited.page(), 0);
    ASSERT_TRUE(drawn.has_value()) << error_code();
    EXPECT_EQ(differing_channels(*drawn, expected("1 0 0 rg 10 10 m 100 100 l 200 10 l S")), 0);

    OpenedPdf hidden(content_pdf("1 0 0 rg 10 10 100 100 re f 0 0 1 rg 200 200 50 50 re f"));
    // Only the first object is hidden, so the reference holds the blue rectangle alone.
    ASSERT_TRUE(PdsPageObjectSetStateFlags(hidden.object(0), kStateNoRender));
    const auto without = draw(hidden.page(), 0);
    ASSERT_TRUE(without.has_value()) << error_code();
    EXPECT_EQ(differing_channels(*without, expected("0 0 1 rg 200 200 50 50 re f")), 0);
}

TEST(PdfPageDrawObjectListTest, AnUnchangedListDrawsLikeItsContentStreams)
{
    // The length is given because the data contains zero bytes, where a plain C string would end.
    // Twelve bytes are 2 x 2 pixels of three bytes each.
    const std::string inline_pixels("\xFF\x00\x00\x00\xFF\x00\x00\x00\xFF\xFF\xFF\x00", 12);
    // An inline image, nested clips of both fill rules with a dashed stroke, and transparency with
    // a blend mode: state that the object list has to carry along to draw the same.
    const std::vector<std::pair<std::string, std::string>> pages = {
        {"q 100 0 0 50 10 10 cm BI /W 2 /H 2 /BPC 8 /CS /RGB ID " + inline_pixels + " EI Q", ""},
        {"q 0 0 200 200 re W* n q 50 50 m 100 50 l 100 100 l h W n 0 1 0 rg 0 0 300 300 re f Q 5 5 10 10 re B Q "
         "2 w [4 2] 0 d 0 0 1 RG 10 300 m 200 400 l S",
         ""},
        {"/GS1 gs 1 0 0 rg 10 10 200 200 re f 0 1 0 rg 100 100 200 200 re f",
         "/ExtGState << /GS1 << /ca 0.5 /BM /Multiply >> >>"},
    };
    for (const auto& [content, resources] : pages) {
        SCOPED_TRACE(content);
        OpenedPdf pdf(content_pdf(content, resources));
        // This drawing has to come before the matrix call, while the page still counts as
        // unchanged.
        const auto streams = draw(pdf.page(), 0);
        ASSERT_TRUE(streams.has_value());
        // An identity move marks the page changed without changing it.
        const PdfMatrix identity{1, 0, 0, 1, 0, 0};
        ASSERT_TRUE(PdsPageObjectSetMatrix(pdf.object(0), &identity));
        // Taken after the matrix call, so that only the drawing could make the later dump differ.
        const std::string before = dump(pdf.doc());
        const auto list = draw(pdf.page(), 0);
        ASSERT_TRUE(list.has_value()) << error_code();
        EXPECT_EQ(differing_channels(*streams, *list), 0);
        EXPECT_EQ(dump(pdf.doc()), before);
    }
}

TEST(PdfPageDrawObjectListTest, ATextEditInsideAFormShowsBeforeWriteBack)
{
    // Builds objects 5 and 6, the form and its font; the form's own resources therefore name 6 0
    // R. Only the shown text varies between calls.
    const auto form = [](const std::string& text) {
        return std::vector<std::string>{
            stream_object("/Type /XObject /Subtype /Form /BBox [0 0 612 792] /Resources << /Font << /F1 6 0 R >> >>",
                          "BT /F1 40 Tf 20 200 Td (" + text + ") Tj ET"),
            kHelvetica[0]};
    };
    OpenedPdf pdf(content_pdf("/Fm1 Do", "/XObject << /Fm1 5 0 R >>", form("Text")));
    // The type is checked before the cast to PdsForm below, which checks nothing itself.
    ASSERT_EQ(PdsPageObjectGetObjectType(pdf.object(0)), kPdsPageForm);
    PdsContent* inner = PdsFormGetContent(reinterpret_cast<PdsForm*>(pdf.object(0)));
    ASSERT_NE(inner, nullptr);
    PdsPageObject* text = PdsContentGetObject(inner, 0);
    ASSERT_EQ(PdsPageObjectGetObjectType(text), kPdsPageText);
    PdsTextSetText(reinterpret_cast<PdsText*>(text), u"Edit");
    // The dump already includes whatever the text edit changed, so the check at the end concerns
    // the drawing alone.
    const std::string before = dump(pdf.doc());
    const auto drawn = draw(pdf.page(), 0);
    ASSERT_TRUE(drawn.has_value()) << error_code();
    const auto want = expected("/Fm1 Do", "/XObject << /Fm1 5 0 R >>", form("Edit"));
    EXPECT_EQ(differing_channels(*drawn, want), 0);
    // Guards against a false pass: if the edit were not drawn, or both drawings were blank, the
    // old text would match as well.
    EXPECT_GT(differing_channels(*drawn, expected("/Fm1 Do", "/XObject << /Fm1 5 0 R >>", form("Text"))), 0);
    // The temporary copy of the form is gone again.
    EXPECT_EQ(dump(pdf.doc()), before);
}

} // namespace

} // namespace pdf_page_draw_object_list_test
