// The fakes first: they name Services::Threading from inside the canvas
// namespace, which Canvas::Services would hide.
#include "KvTesting/Canvas/VisualLayerFakes.h"

#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerPageInkManagerPage.h"

#include <gtest/gtest.h>

namespace document_viewer_page_ink_manager_page_test {

namespace {

using namespace Kestrova::Shared::Canvas::KestrovaCanvas;
using namespace Kestrova::Shared::Canvas::KestrovaCanvas::VisualLayerSystem::Testing;
using Kestrova::Shared::Types::Geometry::Rectangle2D;

class DocumentViewerPageInkManagerPageTest : public LayerFixture
{
};

// The layer's rows run up the page from the bounds' bottom edge, as the
// tiles read them: ink drawn the other way round shows mirrored.
TEST_F(DocumentViewerPageInkManagerPageTest, PageUnitsMapOntoTheTargetWithTheirBottomFirst)
{
    const QTransform t = DocumentViewerPageInkManagerPage::PageToTarget(Rectangle2D(100, 200, 300, 300), QSize(400, 200));
    EXPECT_EQ(t.map(QPointF(100, 200)), QPointF(0, 0));
    EXPECT_EQ(t.map(QPointF(300, 300)), QPointF(400, 200));
    EXPECT_EQ(t.map(QPointF(150, 275)), QPointF(100, 150));
}

TEST_F(DocumentViewerPageInkManagerPageTest, MergedInkShowsInThePageTiles)
{
    const auto page = AddPage(Rectangle2D(0, 0, 400, 400), 1);
    Initialise();
    window.Window->setColor(Qt::white);
    RenderAll(*page);
    DocumentViewerPageInkManagerPage inkPage(page, factory);

    QPainterPath ink;
    ink.addRect(QRectF(100, 100, 100, 50));
    bool rendered = false;
    inkPage.MergeInk(ink, Qt::red, 0, false, Rectangle2D(100, 100, 200, 150));
    inkPage.BoundsInvalidated(Rectangle2D(100, 100, 200, 150), [&] { rendered = true; });
    const QImage shown = Grab(QStringLiteral("MergedInk"));

    // Page y runs up: the ink lies 250 to 300 pixels down the page.
    EXPECT_EQ(shown.pixel(150, 275), qRgb(255, 0, 0));
    EXPECT_EQ(shown.pixel(150, 125), qRgb(255, 255, 255));
    EXPECT_EQ(inkPage.DocumentPage(), page->Page());
    EXPECT_EQ(inkPage.PageNumber(), 1u);
}

TEST_F(DocumentViewerPageInkManagerPageTest, AShapeOverlayFinishesOnce)
{
    const auto page = AddPage(Rectangle2D(0, 0, 400, 400), 2);
    Initialise();
    DocumentViewerPageInkManagerPage inkPage(page, factory);
    auto overlay = inkPage.CreateShapeOverlay(false);
    ASSERT_TRUE(overlay);
    EXPECT_EQ(overlay->Scale(), 2);
    EXPECT_EQ(overlay->DocumentPage(), page->Page());
    overlay->Update({}, Rectangle2D(0, 0, 10, 10));
    overlay->Invalidate();
    overlay->Finish();
    overlay->Finish();
}

} // namespace

} // namespace document_viewer_page_ink_manager_page_test
