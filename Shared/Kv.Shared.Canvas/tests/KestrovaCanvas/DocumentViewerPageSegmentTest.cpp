/*
 * Takes a single tile through its life: construction, loading when it enters a window, redraws,
 * layers laid over it and disposal, plus the conversion of raw page content into images. Make
 * builds a tile on a fake page of 200 × 100 units, Show parents its canvas to the window, which
 * starts the load, and Startup reports whether that load succeeded. Hold and Release on the fake
 * page keep a rasterisation in flight, so tests can act in the middle of a pass. Counters for
 * rasterisations, uploads and frames show that no work is done twice.
 */
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerLayerBase.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerPageSegment.h"

#include "KvTesting/Canvas/ViewerFakes.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/ObjectDisposedException.h"
#include "Kv.Shared.Diagnostics/UIThreadRegistry.h"

#include "KvTesting/QuickWindow.h"

#include <QDir>

#include <cstring>
#include <vector>

#include <gtest/gtest.h>

namespace document_viewer_page_segment_test {

namespace {

using namespace Kestrova::Shared::Canvas::KestrovaCanvas;
using namespace Kestrova::Shared::Canvas::KestrovaCanvas::Testing;
using Kestrova::Shared::Document::ImageContent;
using Kestrova::Shared::Types::Geometry::Rectangle2D;
using Kestrova::Testing::QuickWindow;

class DocumentViewerPageSegmentTest : public ::testing::Test
{
protected:
    DocumentViewerPageSegmentTest() { Kestrova::Shared::Diagnostics::UIThreadRegistry::Register(); }

    // The bounds are in page units and scale is pixels per unit, so the canvas and the bitmap
    // measure the bounds times scale.
    std::shared_ptr<DocumentViewerPageSegment> Make(Rectangle2D bounds, double scale = 1.0, bool invert = false)
    {
        return DocumentViewerPageSegment::Create(page, dispatcher, bounds, scale, true, false, invert, false);
    }

    // Puts the tile into the window, which creates its resources.
    void Show(const std::shared_ptr<DocumentViewerPageSegment>& segment)
    {
        segment->Canvas()->setParentItem(window.Root());
    }

    static bool Wait(const std::function<bool()>& done) { return QuickWindow::WaitUntil(done); }

    // Empty while the startup is pending, otherwise its result. Awaiting a completed task does not
    // suspend, so the coroutine has written result before the return reads it.
    static std::optional<bool> StartupResult(const std::shared_ptr<DocumentViewerPageSegment>& segment)
    {
        const auto startup = segment->Startup();
        if (!startup.IsCompleted())
            return std::nullopt;
        bool result = false;
        [](auto task, bool& out) -> Kestrova::Shared::Types::Async::SharedTask<> { out = co_await task; }(startup,
                                                                                                        result);
        return result;
    }

    // Declared first and so destroyed last: the page and the dispatcher are released while the
    // window still exists.
    QuickWindow window{300, 300};
    std::shared_ptr<InlineThreadDispatcher> dispatcher = std::make_shared<InlineThreadDispatcher>();
    std::shared_ptr<FakePage> page = std::make_shared<FakePage>(Rectangle2D(0, 0, 200, 100));
};

TEST_F(DocumentViewerPageSegmentTest, ConstructionChecksItsArguments)
{
    try {
        // Both x values are 10, so the width is zero although the height is 40. The ADD_FAILURE
        // below is reached only if nothing was thrown.
        Make(Rectangle2D(10, 10, 10, 50));
        ADD_FAILURE();
    } catch (const Kestrova::Shared::Diagnostics::ArgumentException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Dimensions are required"));
        EXPECT_EQ(e.ParamName(), QStringLiteral("bounds"));
    }
    for (const double scale : {0.0, -1.0}) {
        try {
            Make(Rectangle2D(0, 0, 10, 10), scale);
            ADD_FAILURE();
        } catch (const Kestrova::Shared::Diagnostics::ArgumentOutOfRangeException& e) {
            EXPECT_EQ(e.ParamName(), QStringLiteral("scale"));
        }
    }
    EXPECT_THROW(DocumentViewerPageSegment::Create(page, nullptr, Rectangle2D(0, 0, 1, 1), 1, true, false, false,
                                                   false),
                 Kestrova::Shared::Diagnostics::ArgumentNullException);
}

TEST_F(DocumentViewerPageSegmentTest, LoadsOnEnteringTheWindowAndShowsOneTexture)
{
    page->SetPainter([](Rectangle2D bounds, double scale) { return FakePage::Solid(bounds, scale, 0xFF3366CCu); });
    const auto segment = Make(Rectangle2D(0, 0, 100, 50), 2.0);
    int loaded = 0;
    int rendered = 0;
    auto loadedHook = segment->Loaded.Subscribe([&](const auto&) { ++loaded; });
    auto renderedHook = segment->Rendered.Subscribe([&](const auto&) { ++rendered; });
    // 100 × 50 units at scale 2 make a canvas of 200 × 100 pixels, the size the bitmap is expected
    // to have as well.
    EXPECT_EQ(segment->Canvas()->width(), 200);
    EXPECT_EQ(segment->Canvas()->height(), 100);
    Show(segment);
    ASSERT_TRUE(Wait([&] { return rendered > 0; }));
    EXPECT_EQ(StartupResult(segment), true);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(segment->Bitmap().size(), QSize(200, 100));

    const QImage grab = window.Window->grabWindow();
    grab.save(QDir(QString::fromStdString(::testing::TempDir())).filePath("segment-texture.png"));
    // The tile's transform shows canvas pixels at 1 / scale: 100 × 50 on screen.
    EXPECT_EQ(grab.pixelColor(50, 25), QColor(0x33, 0x66, 0xCC));
    // Still within the canvas's 200 pixels, but beyond the 100 the tile covers on screen. It would
    // have the tile's colour if the 1 / scale transform were missing.
    EXPECT_NE(grab.pixelColor(150, 25), QColor(0x33, 0x66, 0xCC));
    auto* item = static_cast<DocumentViewerPageSegmentItem*>(segment->Canvas());
    const auto uploads = item->UploadCount();
    EXPECT_GE(uploads, 1u);
    // Another frame without a change uploads nothing.
    item->update();
    window.Window->grabWindow();
    EXPECT_EQ(item->UploadCount(), uploads);
    // Nor does a redraw that composes the same pixels again.
    segment->Invalidate();
    // The count must pass 1 because the first load already raised it. Without this wait the grab
    // could come before the redraw.
    ASSERT_TRUE(Wait([&] { return rendered > 1; }));
    window.Window->grabWindow();
    EXPECT_EQ(item->UploadCount(), uploads);
    // The tile is opaque: the scene graph draws nothing under it.
    EXPECT_EQ(segment->Bitmap().format(), QImage::Format_RGB32);
    segment->Dispose();
}

// Tiles whose pixels come in together get one frame, drawn once the event
// loop is free rather than when the platform's frame timer fires.
TEST_F(DocumentViewerPageSegmentTest, NewPixelsGetTheirFrameWithoutWaitingForTheFrameTimer)
{
    page->SetPainter([](Rectangle2D bounds, double scale) { return FakePage::Solid(bounds, scale, 0xFF3366CCu); });
    int frames = 0;
    const auto counting = QObject::connect(window.Window.get(), &QQuickWindow::frameSwapped, [&frames] { ++frames; });
    // Works off what the window still has queued, so that earlier frames do not end up in the
    // count below.
    QuickWindow::ProcessEvents();
    const auto left = Make(Rectangle2D(0, 0, 100, 50));
    const auto right = Make(Rectangle2D(100, 0, 200, 50));
    Show(left);
    Show(right);
    // Nothing has waited for events since Show, so both loads must have finished inline. The
    // pixels are there, and only the frame is outstanding.
    ASSERT_EQ(StartupResult(left), true);
    ASSERT_EQ(StartupResult(right), true);
    const int before = frames;
    // Posted events only: no timer can fire in here.
    QCoreApplication::sendPostedEvents();
    // Exactly one more: two would mean a frame for each tile, none that the frame still depends on
    // a timer.
    EXPECT_EQ(frames, before + 1);
    for (const auto& segment : {left, right})
        EXPECT_EQ(static_cast<DocumentViewerPageSegmentItem*>(segment->Canvas())->UploadCount(), 1u);
    // The window belongs to the fixture and outlives frames, so the connection must go before the
    // counter the lambda refers to.
    QObject::disconnect(counting);
    left->Dispose();
    right->Dispose();
}

TEST_F(DocumentViewerPageSegmentTest, ATileOffThePageCompletesStartupWithFalse)
{
    // The page ends at 200 × 100, so these bounds share nothing with it. Startup still completes,
    // because a caller awaiting it would otherwise hang, and the page is never asked for pixels.
    const auto segment = Make(Rectangle2D(500, 500, 600, 600));
    Show(segment);
    ASSERT_TRUE(Wait([&] { return segment->Startup().IsCompleted(); }));
    EXPECT_EQ(StartupResult(segment), false);
    EXPECT_EQ(page->RasterizeCount, 0);
    segment->Dispose();
}

TEST_F(DocumentViewerPageSegmentTest, AFailingRasterisationCompletesStartupWithFalse)
{
    // The page's exception must not escape from the load; it comes out as a false startup result.
    page->Throws = true;
    const auto segment = Make(Rectangle2D(0, 0, 50, 50));
    Show(segment);
    ASSERT_TRUE(Wait([&] { return segment->Startup().IsCompleted(); }));
    EXPECT_EQ(StartupResult(segment), false);
    segment->Dispose();
}

TEST_F(DocumentViewerPageSegmentTest, UpdatesDuringAPassCauseOneMorePass)
{
    const auto segment = Make(Rectangle2D(0, 0, 50, 50));
    // Nothing happens before the resources exist.
    segment->Update();
    EXPECT_EQ(page->RasterizeCount, 0);
    Show(segment);
    ASSERT_TRUE(Wait([&] { return segment->Startup().IsCompleted(); }));
    ASSERT_EQ(page->RasterizeCount, 1);

    page->Hold();
    const auto first = segment->Update();
    // The pass has to be running before more updates are asked for, since the test is about
    // requests that arrive during one.
    ASSERT_TRUE(Wait([&] { return page->RasterizeCount == 2; }));
    std::vector<Kestrova::Shared::Types::Async::SharedTask<>> more;
    // These three share one follow-up pass: one load, one held pass and one more make 3
    // rasterisations, where a pass for each request would make 5.
    for (int i = 0; i < 3; ++i)
        more.push_back(segment->Update());
    page->Release();
    ASSERT_TRUE(Wait([&] { return page->RasterizeCount == 3; }));
    page->Release();
    ASSERT_TRUE(Wait([&] {
        // Releases at each poll, so that a pass which begins to wait between two polls is not left
        // held.
        page->Release();
        return std::all_of(more.begin(), more.end(), [](const auto& t) { return t.IsCompleted(); });
    }));
    // Gives a surplus pass the chance to start before the count is checked a last time.
    QuickWindow::ProcessEvents();
    EXPECT_EQ(page->RasterizeCount, 3);
    segment->Dispose();
}

TEST_F(DocumentViewerPageSegmentTest, InvertedColoursTurnWhiteBlackAndKeepAlpha)
{
    const auto segment = Make(Rectangle2D(0, 0, 40, 40), 1.0, true);
    int rendered = 0;
    auto hook = segment->Rendered.Subscribe([&](const auto&) { ++rendered; });
    Show(segment);
    ASSERT_TRUE(Wait([&] { return rendered > 0; }));
    // Inversion takes place while composing: the composed image holds 255 - 255 = 0 in each colour
    // with alpha still 255, and Bitmap() keeps the rasterised white. Inverting the bitmap itself
    // would turn the colours back at the next redraw.
    const QImage composed = segment->ComposedImage();
    ASSERT_FALSE(composed.isNull());
    EXPECT_EQ(composed.pixel(10, 10), qRgba(0, 0, 0, 255));
    // The tile's own bitmap stays as it was rasterised.
    EXPECT_EQ(segment->Bitmap().pixel(10, 10), qRgba(255, 255, 255, 255));
    segment->Dispose();
}

TEST_F(DocumentViewerPageSegmentTest, DisposalCompletesAPendingStartupWithFalse)
{
    page->Hold();
    const auto segment = Make(Rectangle2D(0, 0, 50, 50));
    Show(segment);
    // Makes sure the rasterisation is in flight, so that Dispose meets a load that has begun but
    // not ended.
    ASSERT_TRUE(Wait([&] { return page->RasterizeCount == 1; }));
    segment->Dispose();
    // Read without waiting: Dispose itself completes the startup, and the held rasterisation has
    // not returned yet.
    EXPECT_EQ(StartupResult(segment), false);
    // The rasterisation ending afterwards touches nothing.
    page->Release();
    QuickWindow::ProcessEvents();
    EXPECT_TRUE(segment->Bitmap().isNull());
}

// Paints its bounds' part of the tile in one colour.
class Stamp final : public DocumentViewerLayerBase
{
public:
    // The bounds are assigned in the body because _bounds is a member of the base class, which an
    // initialiser list here cannot name.
    Stamp(Rectangle2D bounds, QColor color) : _color(color) { _bounds = bounds; }
    // Maps page units to the target's pixels. Page y grows upwards and image y downwards, so the
    // top edge is measured from the target's MaxY. Bounds (0, 30, 10, 40) in a target (0, 0, 40,
    // 40) at scale 1 start at y = 40 - 40 = 0 and fill the 10 × 10 pixels in the top-left corner.
    void DrawTo(QPainter& session, const QImage*, const Rectangle2D& target, double scale) override
    {
        session.fillRect(QRectF((_bounds.MinX() - target.MinX()) * scale, (target.MaxY() - _bounds.MaxY()) * scale,
                                _bounds.Width() * scale, _bounds.Height() * scale),
                         _color);
    }

private:
    QColor _color;
};

TEST_F(DocumentViewerPageSegmentTest, ADisabledTileTakesNoLayersAndSkipsItsFirstLoad)
{
    const auto segment = Make(Rectangle2D(0, 0, 50, 50));
    segment->Disable();
    segment->AttachLayer(std::make_shared<Stamp>(Rectangle2D(0, 0, 10, 10), Qt::red));
    // A tile that had taken the layer would be significant, as the test with a committed layer
    // below shows.
    EXPECT_FALSE(segment->IsSignificant());
    Show(segment);
    QuickWindow::ProcessEvents();
    EXPECT_EQ(page->RasterizeCount, 0);
    // The skipped load leaves the startup pending instead of completing it with false, so the
    // later reload can still complete it with true.
    EXPECT_FALSE(segment->Startup().IsCompleted());
    // A lost scene graph reloads it all the same.
    segment->OnCreateResources(DocumentViewerPageSegment::ResourceReason::NewDevice);
    ASSERT_TRUE(Wait([&] { return segment->Startup().IsCompleted(); }));
    EXPECT_EQ(StartupResult(segment), true);
    segment->Dispose();
}

TEST_F(DocumentViewerPageSegmentTest, ALayerCommittedBeforeTheBitmapLiesOverItOnceItCame)
{
    page->Hold();
    const auto segment = Make(Rectangle2D(0, 0, 40, 40));
    Show(segment);
    ASSERT_TRUE(Wait([&] { return page->RasterizeCount == 1; }));
    // Covers the top 10 units of the tile's left edge, which are rows 0 to 9 of the bitmap.
    const auto layer = std::make_shared<Stamp>(Rectangle2D(0, 30, 10, 40), Qt::blue);
    segment->AttachLayer(layer);
    // There is no bitmap to draw on yet, so the tile has to keep the committed layer and draw it
    // when the pixels arrive. Dropping it would lose the stamp, since nothing commits it again.
    layer->Commit();
    EXPECT_TRUE(segment->Bitmap().isNull());
    EXPECT_TRUE(segment->IsSignificant());
    page->Release();
    ASSERT_TRUE(Wait([&] { return !segment->Bitmap().isNull(); }));
    // Top-left corner stamped, the rest the white page.
    EXPECT_EQ(segment->Bitmap().pixel(2, 2), qRgba(0, 0, 255, 255));
    EXPECT_EQ(segment->Bitmap().pixel(30, 30), qRgba(255, 255, 255, 255));
    segment->Dispose();
    EXPECT_TRUE(segment->Bitmap().isNull());
}

// Regression: merging into a disposed tile did nothing and said nothing.
TEST_F(DocumentViewerPageSegmentTest, MergingIntoADisposedTileFailsAsDisposed)
{
    const auto segment = Make(Rectangle2D(0, 0, 40, 40));
    segment->Dispose();
    const auto layer = std::make_shared<Stamp>(Rectangle2D(0, 30, 10, 40), Qt::blue);
    try {
        // The layer was never attached; the merge is refused for the tile's state alone, and no
        // bitmap may come into being.
        segment->MergeLayer(layer);
        FAIL() << "a disposed tile took a merge";
    } catch (const Kestrova::Shared::Diagnostics::ObjectDisposedException& e) {
        EXPECT_EQ(e.ObjectName(), QStringLiteral("DocumentViewerPageSegment"));
        EXPECT_EQ(e.Message(), QStringLiteral("Cannot perform this operation. Object is already disposed."));
    }
    EXPECT_TRUE(segment->Bitmap().isNull());
}

// One shape of raw content and whether it can become an image. The stride is the distance in bytes
// between row starts, and bytes is the buffer's real length. The last row needs no padding, so the
// least length is stride * (height - 1) + width * 4: for the padded case 20 + 16 = 36, which is
// why 35 is refused.
struct ImageCase
{
    const char* name;
    std::uint32_t width, height, components, stride;
    qsizetype bytes;
    bool valid;
};

TEST_F(DocumentViewerPageSegmentTest, ImageContentHonoursItsStrideAndSize)
{
    const std::vector<ImageCase> cases = {
        {"packed", 4, 2, 4, 16, 32, true},
        {"padded rows", 4, 2, 4, 20, 36, true},
        {"last row short", 4, 2, 4, 20, 35, false},
        {"stride below a row", 4, 2, 4, 12, 64, false},
        {"three components", 4, 2, 3, 16, 32, false},
        {"no width", 0, 2, 4, 0, 0, false},
        {"beyond the bitmap limit", 9000, 1, 4, 36000, 36000, false},
    };
    for (const auto& c : cases) {
        // Zero bytes are transparent black, so the pixels not written below have to come out white
        // in the opaque image.
        QByteArray data(c.bytes, '\0');
        // Row 1 starts at the stride: its first pixel is red.
        if (c.bytes >= static_cast<qsizetype>(c.stride) + 4) {
            // Pixels lie in memory as blue, green, red, alpha, so offset 2 is red and offset 3 is
            // alpha.
            data[c.stride + 2] = static_cast<char>(0xFF);
            data[c.stride + 3] = static_cast<char>(0xFF);
        }
        const QImage image = DocumentViewerPageSegment::ToImage(ImageContent(data, c.width, c.height, c.components,
                                                                             c.stride),
                                                                8192);
        EXPECT_EQ(!image.isNull(), c.valid) << c.name;
        const QImage opaque = DocumentViewerPageSegment::ToOpaqueImage(
            ImageContent(data, c.width, c.height, c.components, c.stride), 8192);
        EXPECT_EQ(!opaque.isNull(), c.valid) << c.name;
        if (c.valid) {
            EXPECT_EQ(image.pixel(0, 1), qRgba(255, 0, 0, 255)) << c.name;
            EXPECT_EQ(opaque.pixel(0, 1), qRgba(255, 0, 0, 255)) << c.name;
            // Row 0 is transparent: white once drawn on the page.
            EXPECT_EQ(opaque.pixel(0, 0), qRgba(255, 255, 255, 255)) << c.name;
        }
    }
}

// Content drawn on white becomes the tile's image as it stands: no copy,
// the bytes held while the image lives, a write copying them first.
TEST_F(DocumentViewerPageSegmentTest, OpaqueContentIsSharedNotCopied)
{
    // Three pixels take 12 bytes, and the stride of 16 adds 4 of padding, which shows that the
    // image adopts the content's stride.
    const std::uint32_t width = 3, height = 2, stride = 16;
    QByteArray data(stride * height, static_cast<char>(0xFF));
    const QRgb grey = qRgb(40, 50, 60);
    // Offset stride + 4 is row 1, column 1, the pixel read back below.
    std::memcpy(data.data() + stride + 4, &grey, 4);
    const char* bytes = data.constData();
    QImage image;
    {
        const ImageContent content(data, width, height, 4, stride, true);
        // Once this handle is dropped and the scope ends, the image is the only holder left. The
        // reads that follow rely on it keeping the bytes alive.
        data = QByteArray();
        image = DocumentViewerPageSegment::ToOpaqueImage(content, 8192);
    }
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.format(), QImage::Format_RGB32);
    EXPECT_EQ(image.size(), QSize(3, 2));
    EXPECT_EQ(reinterpret_cast<const char*>(image.constBits()), bytes) << "the content's own bytes";
    EXPECT_EQ(image.bytesPerLine(), 16);
    EXPECT_EQ(image.pixel(1, 1), grey);
    EXPECT_EQ(image.pixel(2, 0), qRgb(255, 255, 255));
    QImage written = image;
    // Writing makes this copy detach into a buffer of its own; until then it shares the pixels
    // with image.
    written.setPixel(0, 0, qRgb(0, 0, 0));
    EXPECT_NE(reinterpret_cast<const char*>(written.constBits()), bytes);
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 255, 255)) << "a write leaves the shared bytes alone";

    // Not on white, or rows a pixel cannot start on: converted as before.
    QByteArray clear(stride * height, '\0');
    // The flag for content already on white is left out, so the transparent zeros have to be
    // blended into a new buffer.
    const QImage converted = DocumentViewerPageSegment::ToOpaqueImage(ImageContent(clear, width, height, 4, stride), 8192);
    EXPECT_NE(reinterpret_cast<const char*>(converted.constBits()), clear.constData());
    EXPECT_EQ(converted.pixel(0, 0), qRgb(255, 255, 255));
    // With 18 bytes per row, row 1 starts at an offset that is not a multiple of 4. The content is
    // marked as drawn on white, yet it has to be copied into aligned rows.
    QByteArray odd(18 * height, static_cast<char>(0xFF));
    const QImage unaligned = DocumentViewerPageSegment::ToOpaqueImage(ImageContent(odd, width, height, 4, 18, true), 8192);
    ASSERT_FALSE(unaligned.isNull());
    EXPECT_NE(reinterpret_cast<const char*>(unaligned.constBits()), odd.constData());
    EXPECT_EQ(unaligned.pixel(2, 1), qRgb(255, 255, 255));
}

// A premultiplied colour on white shows as colour + (255 - alpha) in each channel, capped at 255.
// Half covered red gives 128 + 127 = 255 and 0 + 127 = 127. With alpha 100 the addend is 155, so
// 200 becomes 355 and is capped rather than wrapping round.
struct OverWhiteCase
{
    const char* name;
    QRgb premultiplied;
    QRgb shown;
};

// Every pixel of a row the width of the case list (five: four at a time
// and one alone) drawn on white, as the tile shows it.
TEST_F(DocumentViewerPageSegmentTest, OpaqueImagesShowThePixelsDrawnOnWhite)
{
    const std::vector<OverWhiteCase> cases = {
        {"transparent", qRgba(0, 0, 0, 0), qRgb(255, 255, 255)},
        {"opaque", qRgba(10, 20, 30, 255), qRgb(10, 20, 30)},
        {"half covered black", qRgba(0, 0, 0, 128), qRgb(127, 127, 127)},
        {"half covered red", qRgba(128, 0, 0, 128), qRgb(255, 127, 127)},
        {"colour above its alpha saturates", qRgba(200, 0, 255, 100), qRgb(255, 155, 255)},
    };
    const int width = static_cast<int>(cases.size());
    // Padded rows, the second row the first reversed.
    const std::uint32_t stride = static_cast<std::uint32_t>(width) * 4 + 8;
    QByteArray data(static_cast<qsizetype>(stride) * 2, '\0');
    for (int x = 0; x < width; ++x) {
        const QRgb first = cases[static_cast<std::size_t>(x)].premultiplied;
        // Reversing the row puts the first case in the fifth, lone position and the last case
        // among the first four, so both take each path.
        const QRgb second = cases[static_cast<std::size_t>(width - 1 - x)].premultiplied;
        std::memcpy(data.data() + x * 4, &first, 4);
        std::memcpy(data.data() + stride + static_cast<std::uint32_t>(x) * 4, &second, 4);
    }
    const QImage image = DocumentViewerPageSegment::ToOpaqueImage(
        ImageContent(data, static_cast<std::uint32_t>(width), 2, 4, stride), 8192);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.format(), QImage::Format_RGB32);
    for (int x = 0; x < width; ++x) {
        const auto& c = cases[static_cast<std::size_t>(x)];
        EXPECT_EQ(image.pixel(x, 0), c.shown) << c.name;
        // Case x lies at the mirrored column in row 1; for x = 0 that is column 4.
        EXPECT_EQ(image.pixel(width - 1 - x, 1), c.shown) << c.name;
    }
}

} // namespace

} // namespace document_viewer_page_segment_test
