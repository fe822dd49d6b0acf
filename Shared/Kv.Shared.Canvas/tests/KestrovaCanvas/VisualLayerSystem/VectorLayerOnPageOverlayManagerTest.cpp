/*
 * Draws paths and texts through a vector layer and checks where they land, how they blend and what
 * is left after the layer is finished. A test makes a layer over a page, passes elements and the
 * area they cover to Update, and then takes one of several ways out: the layer's own control, a
 * painter given to DrawLayer, a tile given to DrawToPage, or the page's rendered tiles through
 * Merge. The first two keep the direction of page y, while tiles are turned over so that the
 * page's top is in row 0. Finish takes the layer off the page.
 */
#include "KvTesting/Canvas/VisualLayerFakes.h"

#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/Managers/VectorLayerOnPageOverlayManager.h"

#include "Kv.Shared.Document/Geometry/Elements/Path2D.h"
#include "Kv.Shared.Document/Geometry/Elements/Text2D.h"
#include "Kv.Shared.Types/Geometry/PathFigure2D.h"
#include "Kv.Shared.Types/Geometry/PathGeometry2D.h"

#include <gtest/gtest.h>

namespace Kestrova::Shared::Canvas::KestrovaCanvas::VisualLayerSystem {

// Reads internal members of CanvasControl, so a change to how the control stores its tiles has to
// be followed here. It stands in the control's own namespace, and the tests reach it through their
// using directive.
struct CanvasControlTestAccess
{
    // Tiles that hold pixels now: the painted ones of a virtual control, every
    // tile of a shown render target.
    static std::size_t TileCount(const CanvasControl& control)
    {
        if (!control._source)
            return control._tiles.size();
        // A render target has no list of painted tiles to count, so the number follows from its
        // size. Adding TileSize - 1 rounds the division up: a side of exactly TileSize gives 1
        // tile, one pixel more gives 2, and a side of 0 gives none.
        const QSize size = control.SurfaceSize();
        return static_cast<std::size_t>((size.width() + CanvasControl::TileSize - 1) / CanvasControl::TileSize)
               * static_cast<std::size_t>((size.height() + CanvasControl::TileSize - 1) / CanvasControl::TileSize);
    }
};

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas::VisualLayerSystem

namespace vector_layer_on_page_overlay_manager_test {

namespace {

using namespace Kestrova::Shared::Canvas::KestrovaCanvas;
using namespace Kestrova::Shared::Canvas::KestrovaCanvas::VisualLayerSystem;
using namespace Kestrova::Shared::Canvas::KestrovaCanvas::VisualLayerSystem::Managers;
using namespace Kestrova::Shared::Canvas::KestrovaCanvas::VisualLayerSystem::Testing;
using Kestrova::Shared::Document::Geometry::Elements::IVectorElement2D;
using Kestrova::Shared::Document::Geometry::Elements::Path2D;
using Kestrova::Shared::Document::Geometry::Elements::Text2D;
using Kestrova::Shared::Types::Color::ColorComponents;
using Kestrova::Shared::Types::Geometry::Matrix2D;
using Kestrova::Shared::Types::Geometry::PathFigure2D;
using Kestrova::Shared::Types::Geometry::PathGeometry2D;
using Kestrova::Shared::Types::Geometry::Rectangle2D;
using Kestrova::Shared::Types::Geometry::Enumerations::BlendMode2D;
using Kestrova::Shared::Types::Numerics::UFloat;

// Makes a filled rectangle without a stroke, so a test that wants one has to set it. The blend
// mode belongs to the path and can be overruled by the layer's highlight mode.
std::shared_ptr<Path2D> Square(const Rectangle2D& r, ColorComponents fill, BlendMode2D blend = BlendMode2D::Normal)
{
    auto path = std::make_shared<Path2D>();
    path->SetData(std::make_shared<PathGeometry2D>(PathFigure2D::CreateRectangle(r, true)));
    path->SetFill(fill);
    path->SetBlendMode(blend);
    return path;
}

std::shared_ptr<Text2D> Label(const QString& text, double x, double y)
{
    auto label = std::make_shared<Text2D>();
    label->SetText(text);
    label->SetFontFamily(QStringLiteral("DejaVu Sans"));
    label->SetFontSize(UFloat(12.0F));
    label->SetFill(ColorComponents(0, 0, 0));
    // The position is held in the text's own transform, which the layer has to apply to this text
    // alone.
    label->SetTransform(Matrix2D::CreateTranslation(x, y));
    return label;
}

QImage Sheet(QColor colour, int w = 100, int h = 100)
{
    // A new QImage holds undefined pixels until it is filled. In this premultiplied format pixel()
    // returns channels already multiplied by alpha, so a half-transparent full red reads as 128,
    // not 255.
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}

class VectorLayerOnPageOverlayManagerTest : public LayerFixture
{
protected:
    // The page is not kept in the fixture; a test that needs it asks the layer for its TargetPage.
    std::shared_ptr<VectorLayerOnPageOverlayManager> Make(const Rectangle2D& crop, double scale)
    {
        const auto page = AddPage(crop, scale);
        Initialise();
        return factory->CreateVectorLayerOnPageOverlay(page);
    }
};

// The second crop box starts at (36, 36), so an element placed from the page's origin instead of
// the crop box corner would land 72 pixels off at scale 2. The square lies 10 to 20 units from the
// corner and covers pixels 20 to 40 in both rounds.
TEST_F(VectorLayerOnPageOverlayManagerTest, ElementsLandAtTheirPlaceFromTheCropBoxCorner)
{
    for (const Rectangle2D crop : {Rectangle2D(0, 0, 200, 100), Rectangle2D(36, 36, 236, 136)}) {
        const auto layer = Make(crop, 2);
        const Rectangle2D square(crop.MinX() + 10, crop.MinY() + 10, crop.MinX() + 20, crop.MinY() + 20);
        layer->Update(Square(square, ColorComponents(255, 0, 0)), square);
        CanvasControl* control = layer->GetCanvasControl();
        EXPECT_EQ(control->size(), QSizeF(400, 200));
        EXPECT_EQ(control->position(), QPointF(crop.MinX(), crop.MinY()));
        control->Invalidate();
        const QImage shown = control->ToImage();
        // Pixel 30 is 15 units from the corner. Rows follow page y here, as a control turned over
        // would show the square near row 170.
        EXPECT_EQ(shown.pixel(30, 30), qRgb(255, 0, 0)) << crop.MinX();
        EXPECT_EQ(qAlpha(shown.pixel(15, 15)), 0) << crop.MinX();
        // Pixel 45 is 22.5 units from the corner, just past the square's end at 20, as pixel 15 is
        // just before its start.
        EXPECT_EQ(qAlpha(shown.pixel(45, 45)), 0) << crop.MinX();
        // Only the tile under the element holds pixels.
        EXPECT_EQ(CanvasControlTestAccess::TileCount(*control), 1u);
        layer->Finish();
    }
}

TEST_F(VectorLayerOnPageOverlayManagerTest, BlendModesMapToPainterModes)
{
    const auto layer = Make(Rectangle2D(0, 0, 100, 100), 1);
    const Rectangle2D all(0, 0, 100, 100);
    struct Case
    {
        BlendMode2D mode;
        bool highlight;
        // The expected channels are premultiplied. Painting red of alpha 128 over grey 100 gives
        // 128 + 100 × 127 / 255, about 178, for red and about 50 for green. The last case has the
        // mode of the first but the result of Screen, because highlight mode sets the path's own
        // blend mode aside.
        QRgb expected;
    };
    // Over grey: Multiply keeps the darker of each channel, Overlay copies the
    // half-transparent red, Screen and highlight mode paint it over.
    for (const Case c : {Case{BlendMode2D::Multiply, false, qRgba(100, 50, 50, 255)},
                         Case{BlendMode2D::Overlay, false, qRgba(128, 0, 0, 128)},
                         Case{BlendMode2D::Screen, false, qRgba(178, 50, 50, 255)},
                         Case{BlendMode2D::Multiply, true, qRgba(178, 50, 50, 255)}}) {
        layer->Update(Square(all, ColorComponents(255, 0, 0, 128), c.mode), all);
        QImage target = Sheet(QColor(100, 100, 100));
        QPainter painter(&target);
        layer->DrawLayer(painter, c.highlight);
        // The painter has to be finished before the image is read, so that all drawing has reached
        // it.
        painter.end();
        const QRgb p = target.pixel(50, 50);
        EXPECT_NEAR(qRed(p), qRed(c.expected), 2) << static_cast<int>(c.mode) << c.highlight;
        EXPECT_NEAR(qGreen(p), qGreen(c.expected), 2) << static_cast<int>(c.mode) << c.highlight;
        EXPECT_NEAR(qAlpha(p), qAlpha(c.expected), 2) << static_cast<int>(c.mode) << c.highlight;
    }
}

// A highlighter's preview darkens the page like the highlighter: each
// channel the darker of the page's and its own, unless the owner asks for
// the plain look.
TEST_F(VectorLayerOnPageOverlayManagerTest, AHighlightLayerShowsTheDarkerOfItselfAndThePage)
{
    const Rectangle2D crop(0, 0, 200, 100);
    const auto page = AddPage(crop, 1, 1, Kestrova::Shared::Document::PageRotation::None, 0xFFC8C8C8u);
    Initialise();
    RenderAll(*page);
    ASSERT_EQ(Grab(QStringLiteral("VectorHighlighterPage")).pixel(100, 50), qRgb(200, 200, 200)) << "the page is drawn";
    struct Case
    {
        bool composite;
        QRgb shown;
    };
    // Blue alone tells the two cases apart: the darker of 255 and the page's 200 is 200, while the
    // plain look shows the full 255. Red and green are darker than the page in both, and
    // multiplying would have lowered them to about 78 and 118.
    for (const Case c : {Case{true, qRgb(100, 150, 200)}, Case{false, qRgb(100, 150, 255)}}) {
        const auto layer = factory->CreateVectorLayerOnPageOverlay(page);
        layer->Configure(true, c.composite);
        EXPECT_EQ(layer->GetCanvasControl()->IsMinimumBackdrop(), c.composite);
        layer->Update(Square(crop, ColorComponents(100, 150, 255)), crop);
        layer->GetCanvasControl()->Invalidate();
        const QRgb at = Grab(QStringLiteral("VectorHighlighter")).pixel(100, 50);
        EXPECT_NEAR(qRed(at), qRed(c.shown), 2) << c.composite;
        EXPECT_NEAR(qGreen(at), qGreen(c.shown), 2) << c.composite;
        EXPECT_NEAR(qBlue(at), qBlue(c.shown), 2) << c.composite;
        // Takes this round's layer off the page, so the next grab shows the next layer over the
        // bare page.
        layer->Finish();
    }
}

TEST_F(VectorLayerOnPageOverlayManagerTest, PathsDrawOnlyWhatTheyHave)
{
    const auto layer = Make(Rectangle2D(0, 0, 100, 100), 1);
    const Rectangle2D square(20, 20, 60, 60);
    // A fill of alpha 0 and no stroke leave nothing to draw, so the sheet has to stay exactly as
    // it was.
    auto nothing = Square(square, ColorComponents(0, 0, 0, 0));
    layer->Update(nothing, square);
    QImage target = Sheet(Qt::transparent);
    {
        // The inner block ends the painter before the image is compared.
        QPainter painter(&target);
        layer->DrawLayer(painter);
    }
    EXPECT_EQ(target, Sheet(Qt::transparent));

    auto filled = Square(square, ColorComponents(0, 0, 255));
    filled->SetStroke(ColorComponents(255, 0, 0));
    // Qt draws a pen of width 0 as a line one pixel wide, so a zero thickness has to be skipped
    // and not passed on. Pixel (20, 40) on the square's edge would otherwise be red.
    filled->SetStrokeThickness(UFloat(0.0F));
    layer->Update(filled, square);
    {
        QPainter painter(&target);
        layer->DrawLayer(painter);
    }
    EXPECT_EQ(target.pixel(40, 40), qRgb(0, 0, 255));
    EXPECT_EQ(target.pixel(20, 40), qRgb(0, 0, 255));
}

// Draws the second text with and without the first and compares the two pictures wherever the
// first leaves no mark. If the first text's transform carried over, the second would land at (80,
// 150) instead of (60, 120) and the pictures would differ.
TEST_F(VectorLayerOnPageOverlayManagerTest, TwoTextsArePlacedIndependently)
{
    const auto layer = Make(Rectangle2D(0, 0, 200, 200), 1);
    const auto draw = [&](QList<std::shared_ptr<IVectorElement2D>> elements) {
        layer->Update(elements, Rectangle2D(0, 0, 200, 200));
        QImage target = Sheet(Qt::transparent, 200, 200);
        QPainter painter(&target);
        layer->DrawLayer(painter);
        return target;
    };
    const auto first = Label(QStringLiteral("First"), 20, 30);
    const auto second = Label(QStringLiteral("Second"), 60, 120);
    const QImage alone = draw({second});
    const QImage both = draw({first, second});
    const QImage firstAlone = draw({first});
    int compared = 0;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 200; ++x) {
            if (qAlpha(firstAlone.pixel(x, y)) != 0)
                continue;
            ASSERT_EQ(both.pixel(x, y), alone.pixel(x, y)) << x << "," << y;
            // Counts pixels where the second text is really seen. Without this count the test
            // would also pass with two empty pictures.
            compared += qAlpha(alone.pixel(x, y)) != 0;
        }
    }
    EXPECT_GT(compared, 20);
}

TEST_F(VectorLayerOnPageOverlayManagerTest, ZoomingDoublesThePixelsOverTheSameCropBox)
{
    const auto layer = Make(Rectangle2D(0, 0, 200, 100), 1);
    CanvasControl* control = layer->GetCanvasControl();
    EXPECT_EQ(control->size(), QSizeF(200, 100));
    const auto page = layer->TargetPage();
    const Rectangle2D everything(-1e6, -1e6, 1e6, 1e6);
    // The page takes the new scale before the event is raised, so a layer that reacts to the event
    // finds the page already at scale 2.
    page->UpdateView(everything, everything, everything, 2, true);
    layout->ViewportChanged.Raise(ViewportChangedEventArgs{everything, 2});
    EXPECT_EQ(control->size(), QSizeF(400, 200));
    // The control has twice the pixels but has to cover the same 200 by 100 units of its
    // container, so it is shown there at half size.
    const QRectF covered = control->mapRectToItem(layer->LayerContainer(), QRectF(QPointF(0, 0), control->size()));
    EXPECT_NEAR(covered.width(), 200, 1e-9);
    EXPECT_NEAR(covered.height(), 100, 1e-9);
}

TEST_F(VectorLayerOnPageOverlayManagerTest, OverlayChildrenAreDetachedByTheirExactName)
{
    const auto layer = Make(Rectangle2D(0, 0, 200, 100), 1);
    // These items live on the stack, so detaching must part them from the overlay without deleting
    // them. They are declared after the layer and are therefore destroyed before it.
    QQuickItem a, b, c;
    a.setObjectName(QStringLiteral("AlignmentGrid"));
    b.setObjectName(QStringLiteral("AlignmentGrid"));
    c.setObjectName(QStringLiteral("Label"));
    for (QQuickItem* item : {&a, &b, &c})
        layer->Attach(item);
    EXPECT_EQ(layer->GetFirstOrDefault(QStringLiteral("AlignmentGrid")), &a);
    EXPECT_EQ(layer->GetFirstOrDefault(QStringLiteral("alignmentgrid")), nullptr);
    // One call removes both items of that name, not just the first, and leaves the one with
    // another name.
    layer->Detach(QStringLiteral("AlignmentGrid"));
    EXPECT_EQ(layer->Overlay()->childItems(), QList<QQuickItem*>{&c});
    layer->ClearOverlay();
    EXPECT_TRUE(layer->Overlay()->childItems().isEmpty());
    EXPECT_EQ(layer->GetCanvasControl()->parentItem(), layer->LayerContainer());
}

TEST_F(VectorLayerOnPageOverlayManagerTest, DrawingToATileMapsPageSpaceOntoItAndSkipsOthers)
{
    const auto layer = Make(Rectangle2D(0, 0, 200, 200), 1);
    const Rectangle2D square(110, 110, 120, 120);
    layer->Update(Square(square, ColorComponents(255, 0, 0)), square);

    QImage apart = Sheet(Qt::white);
    {
        QPainter painter(&apart);
        // The tile ends at 100 and the square starts at 110, so nothing may be drawn.
        layer->DrawToPage(painter, nullptr, Rectangle2D(0, 0, 100, 100), 1);
    }
    EXPECT_EQ(apart, Sheet(Qt::white));

    QImage tile = Sheet(Qt::white);
    {
        QPainter painter(&tile);
        layer->DrawToPage(painter, nullptr, Rectangle2D(100, 100, 150, 150), 2);
    }
    // Page (115, 115) is 15 above the tile's bottom edge at scale 2.
    EXPECT_EQ(tile.pixel(30, 100 - 30), qRgb(255, 0, 0));
    // Row 30 is where the square would be if the tile were not turned over.
    EXPECT_EQ(tile.pixel(30, 30), qRgb(255, 255, 255));
}

TEST_F(VectorLayerOnPageOverlayManagerTest, MergingBurnsTheElementsIntoTheRenderedTiles)
{
    const auto layer = Make(Rectangle2D(0, 0, 200, 100), 1);
    // Merge paints into tiles that already exist, so the page has to be rendered first.
    RenderAll(*layer->TargetPage());
    const Rectangle2D square(10, 10, 30, 30);
    layer->Update(Square(square, ColorComponents(0, 0, 255)), square);
    layer->Merge();
    bool found = false;
    for (const auto& segment : layer->TargetPage()->SegmentCache()->Segments()) {
        const QImage& bitmap = segment->Bitmap();
        // Passes over tiles that have no bitmap, background tiles and tiles away from the square,
        // as none of these can show the merged blue.
        if (bitmap.isNull() || segment->IsBackground() || !segment->Bounds().IntersectsWith(square))
            continue;
        const auto& b = segment->Bounds();
        const double s = segment->Scale() * bitmap.devicePixelRatio();
        // Finds the pixel of page point (20, 20), the middle of the square. The factor turns page
        // units into device pixels, and the row is counted from MaxY because the tile's first row
        // is the page's top.
        const QPoint p(static_cast<int>((20 - b.MinX()) * s), static_cast<int>((b.MaxY() - 20) * s));
        EXPECT_EQ(bitmap.pixel(p), qRgb(0, 0, 255));
        found = true;
    }
    // Fails the test if the loop passed over all tiles and so checked nothing.
    EXPECT_TRUE(found);
}

TEST_F(VectorLayerOnPageOverlayManagerTest, FinishingTwiceRemovesTheLayerOnce)
{
    const auto layer = Make(Rectangle2D(0, 0, 200, 100), 1);
    QQuickItem* container = layer->TargetPage()->Container();
    const auto children = container->childItems().size();
    layer->Finish();
    EXPECT_EQ(container->childItems().size(), children - 1);
    EXPECT_FALSE(orchestrator->Contains(*layer));
    layer->Finish();
    EXPECT_EQ(container->childItems().size(), children - 1);
    EXPECT_EQ(layer->LayerContainer(), nullptr);
    // The layer must also have left the viewport event, or it would be called after it has let go
    // of its items.
    EXPECT_EQ(layout->ViewportChanged.SubscriberCount(), 0);
}

} // namespace

} // namespace vector_layer_on_page_overlay_manager_test
