/*
 * Checks, mostly pixel by pixel, how bitmap layers are shown live and how they are merged into
 * page tiles. Where a test needs pages it adds them before Initialise, then asks the factory for a
 * layer, paints the layer's render target and reads the result from a window grab or from a tile
 * given to DrawToPage. Page y runs up while image rows run down, so expected positions are flipped
 * between the two. Separate groups check the static blend functions of CanvasControl against
 * tables of colours, and count the tiles it uploads after a small change.
 */
#include "KvTesting/Canvas/VisualLayerFakes.h"

#include "Kv.Shared.Canvas/KestrovaCanvas/AffineTransform2D.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/CanvasControl.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/Managers/BitmapLayerOnDocumentViewerManager.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/Managers/BitmapLayerOnPageOverlayManager.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/Managers/BitmapLayerWithPageClippingOnDocumentViewerManager.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/Managers/ResizableBitmapLayerOnPageOverlayManager.h"

#include <gtest/gtest.h>

namespace bitmap_layer_test {

namespace {

using namespace Kestrova::Shared::Canvas::KestrovaCanvas;
using namespace Kestrova::Shared::Canvas::KestrovaCanvas::VisualLayerSystem;
using namespace Kestrova::Shared::Canvas::KestrovaCanvas::VisualLayerSystem::Managers;
using namespace Kestrova::Shared::Canvas::KestrovaCanvas::VisualLayerSystem::Testing;
using Kestrova::Shared::Diagnostics::Logging::SeverityLevel;
using Kestrova::Shared::Document::PageRotation;
using Kestrova::Shared::Types::Geometry::Matrix2D;
using Kestrova::Shared::Types::Geometry::Rectangle2D;
using Kestrova::Shared::Types::Numerics::ProportionF;

QImage Sheet(QColor colour, int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}

// An area left out is null and stands for the whole target. The painter ends when the function
// returns, so the image can be read or drawn straight afterwards.
void Fill(CanvasRenderTarget& target, QColor colour, const QRectF& area = {})
{
    QPainter painter(&target.Image());
    painter.fillRect(area.isNull() ? QRectF(QPointF(0, 0), target.Size()) : area, colour);
}

class BitmapLayerWithPageClippingTest : public LayerFixture
{
};

TEST_F(BitmapLayerWithPageClippingTest, StrokesShowOnlyInsideAPageTurnedNinetyDegrees)
{
    AddPage(Rectangle2D(0, 0, 200, 100), 1, 1, PageRotation::Clockwise90);
    Initialise();
    window.Window->setColor(Qt::white);
    const auto layer = factory->CreateBitmapLayerWithPageClippingOnDocumentViewer();
    Fill(*layer->GetCanvasRenderTarget(), Qt::red);
    layer->Redraw();
    const QImage shown = Grab(QStringLiteral("ClippedLayerOnTurnedPage"));
    // Turned clockwise, the page shows 100 wide and 200 high at the origin.
    EXPECT_EQ(shown.pixel(50, 100), qRgb(255, 0, 0));
    // Just inside the far corner of the turned page; the next two points lie to the right of it
    // and below it.
    EXPECT_EQ(shown.pixel(95, 195), qRgb(255, 0, 0));
    EXPECT_EQ(shown.pixel(150, 100), qRgb(255, 255, 255));
    EXPECT_EQ(shown.pixel(50, 250), qRgb(255, 255, 255));
    // Clipped away, not erased.
    EXPECT_EQ(layer->GetCanvasRenderTarget()->Image().pixel(300, 300), qRgb(255, 0, 0));
    layer->Finish();
}

// The stroke in the target is black both times; only its display follows the page's inversion.
// Each round sets the flag first and then creates a new layer, finished before the next round.
TEST_F(BitmapLayerWithPageClippingTest, NightModeShowsABlackStrokeWhite)
{
    const auto page = AddPage(Rectangle2D(0, 0, 400, 300), 1);
    Initialise();
    window.Window->setColor(Qt::gray);
    for (const bool night : {false, true}) {
        page->SetInvertColor(night);
        const auto layer = factory->CreateBitmapLayerWithPageClippingOnDocumentViewer();
        Fill(*layer->GetCanvasRenderTarget(), Qt::black, QRectF(50, 50, 100, 100));
        layer->Redraw();
        const QImage shown = Grab(night ? QStringLiteral("ClippedLayerNight") : QStringLiteral("ClippedLayerDay"));
        EXPECT_EQ(shown.pixel(100, 100), night ? qRgb(255, 255, 255) : qRgb(0, 0, 0)) << night;
        layer->Finish();
    }
}

// Red multiplied with white is red, so green falls to 0 at full opacity. At half opacity it stops
// midway between 255 and 0, at about 128.
TEST_F(BitmapLayerWithPageClippingTest, HighlighterMergesMultiplyWithItsAlphaScaledByOpacity)
{
    AddPage(Rectangle2D(0, 0, 200, 100), 1);
    Initialise();
    const auto layer = factory->CreateBitmapLayerWithPageClippingOnDocumentViewer();
    Fill(*layer->GetCanvasRenderTarget(), Qt::red);
    const QImage white = Sheet(Qt::white, 50, 50);
    struct Case
    {
        float opacity;
        int green;
    };
    for (const Case c : {Case{1.0F, 0}, Case{0.5F, 128}}) {
        layer->Configure(true, c.opacity);
        // Shares its pixels with white until the painter writes to it, which detaches the tile and
        // leaves white as the unpainted page to multiply with.
        QImage tile = white;
        {
            QPainter painter(&tile);
            // At scale 1 this area of 50 by 50 page units fills the tile of 50 by 50 pixels
            // exactly.
            layer->DrawToPage(painter, &white, Rectangle2D(0, 50, 50, 100), 1);
        }
        // Red stays 255 at both opacities because page and stroke both have it in full; only green
        // and blue tell how strong the stroke is.
        EXPECT_EQ(qRed(tile.pixel(25, 25)), 255) << c.opacity;
        EXPECT_NEAR(qGreen(tile.pixel(25, 25)), c.green, 1) << c.opacity;
    }
}

TEST_F(BitmapLayerWithPageClippingTest, ALiveHighlighterShowsMultipliedWithThePageAndItsNightInverse)
{
    // A grey page; a yellow highlighter over its middle, drawn, not merged.
    struct Case
    {
        const char* name;
        bool night;
        float opacity;
        QRgb shown;
    };
    // Yellow times the grey 128 gives (128, 128, 0). At half opacity blue lies midway between the
    // page's 128 and 0, at 64. At night the product of the real colours is inverted: 255 - 128 =
    // 127 and 255 - 0 = 255. Multiplying with the inverted page instead would leave blue at 0.
    const Case cases[] = {
        {"day: yellow on grey darkens it", false, 1.0F, qRgb(128, 128, 0)},
        {"day at half opacity", false, 0.5F, qRgb(128, 128, 64)},
        {"night: the multiply of the real colours, inverted", true, 1.0F, qRgb(127, 127, 255)},
    };
    const auto page = AddPage(Rectangle2D(0, 0, 400, 300), 1, 1, PageRotation::None, 0xFF808080u);
    Initialise();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        page->SetInvertColor(c.night);
        // The page is rendered again after each change of the flag, so that the grab and the
        // multiply both have the page as this case shows it.
        RenderAll(*page);
        const QImage before = Grab(QStringLiteral("HighlighterPage"));
        // Stops here if the page is missing, since the blended colours below mean nothing without
        // it. Inverted, 128 becomes 127.
        ASSERT_EQ(before.pixel(100, 100), c.night ? qRgb(127, 127, 127) : qRgb(128, 128, 128)) << "the page is drawn";
        const auto layer = factory->CreateBitmapLayerWithPageClippingOnDocumentViewer();
        layer->Configure(true, c.opacity);
        Fill(*layer->GetCanvasRenderTarget(), QColor(255, 255, 0), QRectF(50, 50, 100, 100));
        layer->Redraw();
        const QImage shown = Grab(c.night ? QStringLiteral("LiveHighlighterNight") : QStringLiteral("LiveHighlighterDay"));
        const QRgb at = shown.pixel(100, 100);
        // Two steps of tolerance per channel leave room for rounding in the blend and in the
        // rendering.
        EXPECT_NEAR(qRed(at), qRed(c.shown), 2);
        EXPECT_NEAR(qGreen(at), qGreen(c.shown), 2);
        EXPECT_NEAR(qBlue(at), qBlue(c.shown), 2);
        // The stroke covers 50 to 150 both ways, so (300, 200) lies well outside it and must match
        // the grab taken before the layer existed.
        EXPECT_EQ(shown.pixel(300, 200), before.pixel(300, 200)) << "beside the stroke the page is untouched";
        layer->Finish();
    }
}

TEST(CanvasControlMultiplyTest, EachPixelIsTheBackdropTimesTheSurfaceAtItsAlpha)
{
    struct Case
    {
        const char* name;
        QRgb surface; // premultiplied
        QRgb backdrop;
        bool night;
        QRgb shown; // premultiplied
    };
    // The surface is premultiplied, so half alpha yellow is (128, 128, 0, 128), and over (200,
    // 100, 50) red becomes 128 * 200 / 255, about 100. At night the backdrop is given as shown:
    // white stands for a real black, which yellow leaves black and the inversion turns white
    // again. A shown black is a real white, which becomes yellow and then, inverted, blue.
    const Case cases[] = {
        {"opaque yellow on white stays yellow", qRgba(255, 255, 0, 255), qRgb(255, 255, 255), false, qRgba(255, 255, 0, 255)},
        {"opaque yellow on black text stays black", qRgba(255, 255, 0, 255), qRgb(0, 0, 0), false, qRgba(0, 0, 0, 255)},
        {"half alpha keeps its alpha", qRgba(128, 128, 0, 128), qRgb(200, 100, 50), false, qRgba(100, 50, 0, 128)},
        {"nothing drawn shows nothing", qRgba(0, 0, 0, 0), qRgb(10, 20, 30), false, qRgba(0, 0, 0, 0)},
        {"night: white text under yellow stays white", qRgba(255, 255, 0, 255), qRgb(255, 255, 255), true,
         qRgba(255, 255, 255, 255)},
        {"night: the black page under yellow shows its inverse", qRgba(255, 255, 0, 255), qRgb(0, 0, 0), true,
         qRgba(0, 0, 255, 255)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QRgb shown = CanvasControl::Multiply(c.surface, c.backdrop, c.night);
        EXPECT_EQ(qRed(shown), qRed(c.shown));
        EXPECT_EQ(qGreen(shown), qGreen(c.shown));
        EXPECT_EQ(qBlue(shown), qBlue(c.shown));
        EXPECT_EQ(qAlpha(shown), qAlpha(c.shown));
    }
}

// Takes the lower value in each channel on its own, so the result can mix channels of both
// colours: (100, 150, 255) on (200, 200, 200) gives (100, 150, 200).
TEST(CanvasControlMinimumTest, EachPixelIsTheDarkerOfTheBackdropAndTheSurfaceAtItsAlpha)
{
    struct Case
    {
        const char* name;
        QRgb surface; // premultiplied
        QRgb backdrop;
        bool night;
        QRgb shown; // premultiplied
    };
    // At half alpha the backdrop must be scaled before it is compared: 200 * 128 / 255 is about
    // 100, which is below the surface's blue of 128 but above its 50 and 75. The night cases
    // invert the backdrop first and the result last, as the multiply does.
    const Case cases[] = {
        {"opaque: the darker channel of each", qRgba(100, 150, 255, 255), qRgb(200, 200, 200), false,
         qRgba(100, 150, 200, 255)},
        {"half alpha keeps its alpha", qRgba(50, 75, 128, 128), qRgb(200, 200, 200), false, qRgba(50, 75, 100, 128)},
        {"nothing drawn shows nothing", qRgba(0, 0, 0, 0), qRgb(10, 20, 30), false, qRgba(0, 0, 0, 0)},
        {"night: the black page under yellow shows its inverse", qRgba(255, 255, 0, 255), qRgb(0, 0, 0), true,
         qRgba(0, 0, 255, 255)},
        {"night: white text under yellow stays white", qRgba(255, 255, 0, 255), qRgb(255, 255, 255), true,
         qRgba(255, 255, 255, 255)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QRgb shown = CanvasControl::Minimum(c.surface, c.backdrop, c.night);
        EXPECT_EQ(qRed(shown), qRed(c.shown));
        EXPECT_EQ(qGreen(shown), qGreen(c.shown));
        EXPECT_EQ(qBlue(shown), qBlue(c.shown));
        EXPECT_EQ(qAlpha(shown), qAlpha(c.shown));
    }
}

// The bad opacity is taken without complaint by Configure and comes to light only when the layer
// is drawn. Merging and live display must each log it once and go on.
TEST_F(BitmapLayerWithPageClippingTest, AnOpacityOutOfRangeIsLoggedAndLeavesTheTileAlone)
{
    AddPage(Rectangle2D(0, 0, 200, 100), 1);
    Initialise();
    // Attached after Initialise, so that the counts below hold only what the layer itself logs.
    const auto sink = AttachSink(SeverityLevel::Error);
    const auto layer = factory->CreateBitmapLayerWithPageClippingOnDocumentViewer();
    Fill(*layer->GetCanvasRenderTarget(), Qt::red);
    layer->Configure(true, 1.5F);
    const QImage white = Sheet(Qt::white, 50, 50);
    QImage tile = white;
    {
        QPainter painter(&tile);
        layer->DrawToPage(painter, &white, Rectangle2D(0, 50, 50, 100), 1);
    }
    // The whole image is compared, so even a partly drawn stroke would fail here.
    EXPECT_EQ(tile, white);
    ASSERT_EQ(sink->Entries.size(), 1u);
    EXPECT_TRUE(sink->Entries[0].Line().contains(QStringLiteral("Failed to draw bitmap layer to page")));
    EXPECT_TRUE(sink->Entries[0].Line().contains(QStringLiteral("Value must be between 0 and 1.")));
    // Shown live, the same failure is logged, not thrown at the owner.
    EXPECT_NO_THROW(layer->Redraw());
    EXPECT_EQ(sink->Entries.size(), 2u);
}

// A highlighter needs the page's pixels to multiply with and draws nothing when given none. Normal
// drawing goes over the tile and does not need them, so the same red then appears.
TEST_F(BitmapLayerWithPageClippingTest, AHighlighterWithoutATileImageDrawsNothingWhileNormalModeDraws)
{
    AddPage(Rectangle2D(0, 0, 200, 100), 1);
    Initialise();
    const auto layer = factory->CreateBitmapLayerWithPageClippingOnDocumentViewer();
    Fill(*layer->GetCanvasRenderTarget(), Qt::red);
    for (const bool highlight : {true, false}) {
        layer->Configure(highlight, 1.0F);
        // A fresh white tile each round keeps the result of one mode out of the other.
        QImage tile = Sheet(Qt::white, 50, 50);
        {
            QPainter painter(&tile);
            layer->DrawToPage(painter, nullptr, Rectangle2D(0, 50, 50, 100), 1);
        }
        EXPECT_EQ(tile.pixel(25, 25), highlight ? qRgb(255, 255, 255) : qRgb(255, 0, 0)) << highlight;
    }
}

TEST_F(BitmapLayerWithPageClippingTest, FinishingALayerWithoutItemsStillLeavesTheLiveSet)
{
    Initialise();
    // No input page: the layer gets no page.
    const auto layer = factory->CreateBitmapLayerWithPageClippingOnDocumentViewer();
    EXPECT_EQ(layer->Page(), nullptr);
    // Even with no page and nothing to show, the layer must be taken out of the orchestrator. The
    // second Finish and the Merge after it must then do no harm.
    layer->Finish();
    EXPECT_FALSE(orchestrator->Contains(*layer));
    layer->Finish();
    layer->Merge();
    EXPECT_TRUE(orchestrator->Managers().empty());
}

class BitmapLayerOnPageOverlayTest : public LayerFixture
{
protected:
    // Adds a square page of 400 units, initialises the fixture and returns an overlay layer over
    // bounds, its target filled with red. It does the page and the set-up too, so each test calls
    // it once.
    std::shared_ptr<BitmapLayerOnPageOverlayManager> Make(const Rectangle2D& bounds, bool highlight = false,
                                                          double scale = 1)
    {
        const auto page = AddPage(Rectangle2D(0, 0, 400, 400), scale);
        Initialise();
        auto layer = factory->CreateBitmapLayerOnPageOverlay(page, bounds, ProportionF(1.0F), highlight);
        Fill(*layer->GetCanvasRenderTarget(), Qt::red);
        return layer;
    }
};

// The tile covers page units 0 to 150 and the layer 100 to 200, so they share 100 to 150 both
// ways. The tile's top row is page y 150, which puts that overlap in rows 0 to 49 and columns 100
// to 149.
TEST_F(BitmapLayerOnPageOverlayTest, MergingChangesOnlyTheOverlapAndNothingAtATouchingEdge)
{
    const auto layer = Make(Rectangle2D(100, 100, 200, 200));
    EXPECT_EQ(layer->LayerContainer()->objectName(), QStringLiteral("dvLayer_Page1_LayerContainer"));
    EXPECT_EQ(layer->GetCanvasRenderTarget()->SizeInPixels(), QSize(100, 100));
    QImage tile = Sheet(Qt::white, 150, 150);
    {
        QPainter painter(&tile);
        layer->DrawToPage(painter, nullptr, Rectangle2D(0, 0, 150, 150), 1);
    }
    // Steps of 7 land on both sides of each edge: 98 and 105 across, 49 and 56 down.
    for (int y = 0; y < 150; y += 7) {
        for (int x = 0; x < 150; x += 7) {
            // Page y runs up: the overlap is the tile's top-right quarter.
            const bool inside = x >= 100 && y < 50;
            ASSERT_EQ(tile.pixel(x, y), inside ? qRgb(255, 0, 0) : qRgb(255, 255, 255)) << x << "," << y;
        }
    }
    QImage touching = Sheet(Qt::white, 100, 100);
    {
        QPainter painter(&touching);
        // This tile begins at x 200, just where the layer ends, so the overlap has no width and
        // not even an edge column may change.
        layer->DrawToPage(painter, nullptr, Rectangle2D(200, 100, 300, 200), 1);
    }
    EXPECT_EQ(touching, Sheet(Qt::white, 100, 100));
}

TEST_F(BitmapLayerOnPageOverlayTest, AHighlighterMultipliesWithThePage)
{
    const auto layer = Make(Rectangle2D(0, 0, 100, 100), true);
    const QImage grey = Sheet(QColor(100, 100, 100), 100, 100);
    QImage tile = grey;
    {
        QPainter painter(&tile);
        layer->DrawToPage(painter, &grey, Rectangle2D(0, 0, 100, 100), 1);
    }
    // Red keeps the page's 100 in its own channel and takes green and blue to 0.
    EXPECT_EQ(tile.pixel(50, 50), qRgb(100, 0, 0));
    QImage bare = grey;
    {
        QPainter painter(&bare);
        // Without the page image there is nothing to multiply with, so the tile must stay as it
        // was.
        layer->DrawToPage(painter, nullptr, Rectangle2D(0, 0, 100, 100), 1);
    }
    EXPECT_EQ(bare, grey);
}

// When the target gets fewer pixels than the scale asks for, drawing must map it by its real size.
// Read at ten pixels per unit, a target under 16384 pixels wide would end before page x 1639 and
// leave this tile, which starts at 1900, empty.
TEST_F(BitmapLayerOnPageOverlayTest, ATargetShrunkToTheDeviceStillCoversItsBounds)
{
    // Attached before the layer is made, because the entry is expected from its creation.
    const auto sink = AttachSink(SeverityLevel::Information);
    // 20,000 pixels wide at scale 10: beyond the device's limit.
    const auto layer = Make(Rectangle2D(0, 0, 2000, 10), false, 10);
    EXPECT_LT(layer->GetCanvasRenderTarget()->SizeInPixels().width(), 16384);
    EXPECT_FALSE(sink->Entries.empty());
    QImage tile = Sheet(Qt::white, 100, 100);
    {
        QPainter painter(&tile);
        layer->DrawToPage(painter, nullptr, Rectangle2D(1900, 0, 2000, 100), 1);
    }
    // The tile shows page y 0 to 100, so the layer's height of 10 fills only the lowest ten rows:
    // row 95 is red and row 50 stays white.
    EXPECT_EQ(tile.pixel(50, 95), qRgb(255, 0, 0));
    EXPECT_EQ(tile.pixel(99, 95), qRgb(255, 0, 0));
    EXPECT_EQ(tile.pixel(50, 50), qRgb(255, 255, 255));
}

TEST_F(BitmapLayerOnPageOverlayTest, MergeReachesTheRenderedTilesOfItsPage)
{
    const auto layer = Make(Rectangle2D(10, 10, 30, 30));
    // Merge can be checked only on tiles that exist, so the page is rendered first.
    RenderAll(*layer->TargetPage());
    layer->Merge();
    int reached = 0;
    for (const auto& segment : layer->TargetPage()->SegmentCache()->Segments()) {
        const QImage& bitmap = segment->Bitmap();
        const auto& b = segment->Bounds();
        // Leaves out tiles not rendered, background tiles and those without the point (20, 20),
        // the middle of the layer.
        if (bitmap.isNull() || segment->IsBackground() || !b.Contains(20, 20))
            continue;
        // Pixels per page unit: the tile's own scale times the pixel ratio of its bitmap.
        const double s = segment->Scale() * bitmap.devicePixelRatio();
        // Counts columns from the left edge and rows down from the top. With MinX 0, MaxY 400 and
        // s 1, the point is at pixel (20, 380).
        EXPECT_EQ(bitmap.pixel(static_cast<int>((20 - b.MinX()) * s), static_cast<int>((b.MaxY() - 20) * s)),
                  qRgb(255, 0, 0));
        ++reached;
    }
    // Without this the test would pass even if the loop had skipped every tile.
    EXPECT_GT(reached, 0);
    layer->Finish();
    layer->Finish();
    EXPECT_EQ(layer->LayerContainer(), nullptr);
}

class ResizableBitmapLayerTest : public LayerFixture
{
};

TEST_F(ResizableBitmapLayerTest, ADragSizesTheLayerAndItsTarget)
{
    AddPage(Rectangle2D(0, 0, 400, 300), 1);
    Initialise();
    const auto layer = factory->CreateResizableBitmapLayerOnPageOverlay();
    // Before any drag the outer container already has the size of the page and clips, so a layer
    // dragged past the edge cannot show beyond it.
    EXPECT_EQ(layer->PageClippingContainer()->size(), QSizeF(400, 300));
    EXPECT_TRUE(layer->PageClippingContainer()->clip());
    // The corners (10, 10) and (110, 60) give a size of 100 by 50 and an offset of (10, 10). At
    // scale 1 the target has as many pixels.
    layer->CreatePageOverlayResizableBitmapLayerRenderTarget(Rectangle2D(10, 10, 110, 60));
    QQuickItem* sizing = layer->PageSizingContainer();
    EXPECT_EQ(sizing->size(), QSizeF(100, 50));
    EXPECT_TRUE(AffineTransform2D::Of(sizing)->Matrix().EqualTo(Matrix2D::CreateTranslation(10, 10), 1e-12));
    const auto target = layer->GetCanvasRenderTarget();
    EXPECT_EQ(target->SizeInPixels(), QSize(100, 50));
    EXPECT_EQ(target->Dpi(), 96.0F);

    // A rectangle that is not a number must shrink the layer to nothing rather than pass the bad
    // value on. The target is replaced all the same, so a pointer kept from before is out of date.
    layer->CreatePageOverlayResizableBitmapLayerRenderTarget(
        Rectangle2D(std::numeric_limits<double>::quiet_NaN(), 0, 10, 10));
    EXPECT_EQ(sizing->size(), QSizeF(0, 0));
    EXPECT_NE(layer->GetCanvasRenderTarget(), target);
    layer->Finish();
    EXPECT_EQ(layer->PageClippingContainer(), nullptr);
}

class BitmapLayerOnDocumentViewerTest : public LayerFixture
{
};

// The viewer's place in its parent, (20, 30), comes back as the translation from overlay to viewer
// space.
TEST_F(BitmapLayerOnDocumentViewerTest, CoversTheViewerAndHandsTheOverlayMatrixOn)
{
    view->setPosition(QPointF(20, 30));
    AddPage(Rectangle2D(0, 0, 200, 100), 1);
    Initialise();
    const auto layer = factory->CreateBitmapLayerOnDocumentViewer();
    EXPECT_EQ(layer->RootElement()->parentItem(), grid);
    EXPECT_EQ(layer->GetCanvasRenderTarget()->SizeInPixels(), QSize(500, 400));
    const auto matrix = tiService->MatrixTransformFromPageOverlaySpaceToDocumentViewerSpace();
    ASSERT_TRUE(matrix);
    EXPECT_TRUE(matrix->EqualTo(Matrix2D::CreateTranslation(20, 30), 1e-9));
    Fill(*layer->GetCanvasRenderTarget(), Qt::blue, QRectF(300, 300, 10, 10));
    layer->Redraw();
    // Painted at 300 to 310 in the target and found at the same place in the window, so the layer
    // itself is not shifted with the viewer.
    EXPECT_EQ(Grab(QStringLiteral("ViewerLayer")).pixel(305, 305), qRgb(0, 0, 255));
    layer->Finish();
    // Finishing again must be harmless; the root element is already gone by then.
    layer->Finish();
    EXPECT_EQ(layer->RootElement(), nullptr);
    EXPECT_FALSE(orchestrator->Contains(*layer));
}

class BitmapLayerSurfaceTest : public LayerFixture
{
};

// The upload count only grows, so the test takes it after the first frame and compares the
// difference.
TEST_F(BitmapLayerSurfaceTest, ABatchUploadsOnlyTheTilesItTouched)
{
    Initialise();
    auto* control = new CanvasControl(window.Root());
    auto target = std::make_shared<CanvasRenderTarget>(1000.0F, 600.0F, 96.0F);
    control->setSize(QSizeF(1000, 600));
    control->SetSource(target);
    Grab(QStringLiteral("SurfaceFirstFrame"));
    const auto first = control->UploadedTiles();
    // The first frame has to upload the whole surface, four columns by three rows of tiles.
    EXPECT_EQ(first, 4u * 3u);
    Fill(*target, Qt::blue, QRectF(300, 300, 20, 20));
    // Names the same area that was painted. It lies within one tile, so one more upload is
    // expected and the other eleven are kept.
    control->Invalidate(QRectF(300, 300, 20, 20));
    const QImage shown = Grab(QStringLiteral("SurfaceBatch"));
    EXPECT_EQ(control->UploadedTiles() - first, 1u);
    EXPECT_EQ(shown.pixel(310, 310), qRgb(0, 0, 255));
    delete control;
}

} // namespace

} // namespace bitmap_layer_test
