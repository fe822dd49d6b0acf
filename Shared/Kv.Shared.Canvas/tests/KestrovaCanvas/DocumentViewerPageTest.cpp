/*
 * Exercises DocumentViewerPage against fakes for the document page, the host, the ink canvas
 * provider and the dispatcher, inside a Qt Quick window. A typical test makes the page through the
 * fixture, positions it and gives it a view, renders it into tiles, then changes something and
 * reads the result from the page, its tile cache or the counters on the fakes. Rendering and
 * redraws may finish later, so tests wait on a condition, or process pending events before
 * claiming that nothing happened. Page space has y pointing up and layout space has y pointing
 * down, and many expected rectangles depend on that flip.
 */
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerPage.h"

#include "Kv.Shared.Canvas/KestrovaCanvas/AffineTransform2D.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerLayerBase.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/IVisualLayer.h"

#include "KvTesting/Canvas/ViewerFakes.h"

#include "Kv.Shared.Document/Elements/ElementChangeArgs.h"
#include "Kv.Shared.Diagnostics/UIThreadRegistry.h"

#include "KvTesting/Document/MemoryAnnotation.h"
#include "KvTesting/Document/MemoryKinds.h"
#include "KvTesting/QuickWindow.h"
#include "KvTesting/RecordingLoggingService.h"

#include <QAccessible>
#include <QDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace document_viewer_page_test {

namespace {

using namespace Kestrova::Shared::Canvas::KestrovaCanvas;
using namespace Kestrova::Shared::Canvas::KestrovaCanvas::Testing;
using Kestrova::Shared::Diagnostics::Logging::Testing::LoggerFixture;
using Kestrova::Shared::Document::Elements::ElementChangeArgs;
using Kestrova::Shared::Document::Enumerations::PageElementAction;
using Kestrova::Shared::Types::Geometry::Matrix2D;
using Kestrova::Shared::Types::Geometry::Point2D;
using Kestrova::Shared::Types::Geometry::Rectangle2D;
using Kestrova::Shared::Types::Numerics::Angle;
using Kestrova::Testing::QuickWindow;

Angle Degrees(double degrees)
{
    // Angle takes radians, so 90 degrees goes in as about 1.5708.
    return Angle(degrees * std::numbers::pi / 180);
}

// Shared set-up for the page tests. The UI thread is registered in the constructor, before a test
// body can create a page. GoogleTest builds a new fixture for each test, so counters on the fakes
// start afresh and one test cannot disturb the next.
class DocumentViewerPageTest : public LoggerFixture
{
protected:
    DocumentViewerPageTest() { Kestrova::Shared::Diagnostics::UIThreadRegistry::Register(); }

    // The defaults decide most tile counts below: with 400-unit tiles at scale 1 the 1000 by 500
    // page needs a grid of 3 by 2, and the minimum scale of 0.25 gives a background bitmap of 250
    // by 125. Parenting the container to the window's root item puts the page into a real scene,
    // which grabbing and pointer events need.
    std::shared_ptr<DocumentViewerPage> Make(std::uint32_t maxSegmentSize = 400, double minScale = 0.25)
    {
        auto page = DocumentViewerPage::Create(dispatcher, ink, host, document, minScale, 1.0, maxSegmentSize);
        page->Container()->setParentItem(window.Root());
        return page;
    }

    // Lays the page out at the origin and shows all of it at scale.
    static void ShowAll(DocumentViewerPage& page, double scale, bool updateScale = true)
    {
        // The position comes first because it sets the layout matrix, and the view is given last
        // because visibility is judged against that layout.
        page.UpdatePosition(0, 0, Angle());
        page.UpdateContainer();
        // Far larger than the page at the scales used here, so the whole page counts as visible
        // whatever the zoom.
        const Rectangle2D everything(-1e6, -1e6, 1e6, 1e6);
        page.UpdateView(everything, everything, everything, scale, updateScale);
    }

    // Starts a render of the whole page and returns once the task has finished, so callers can
    // look at the tiles straight away.
    static void RenderAll(DocumentViewerPage& page, bool isVisible = true)
    {
        bool done = false;
        // The task and the flag are passed as parameters and not captured. The closure is a
        // temporary that dies at the end of this statement, while the coroutine may still be
        // suspended; its parameters live on in the coroutine frame. The flag refers to the local
        // above, which outlives the wait below.
        [](auto task, bool& flag) -> Kestrova::Shared::Types::Async::SharedTask<> {
            co_await task;
            flag = true;
        }(page.Render(Rectangle2D(-1e6, -1e6, 1e6, 1e6), isVisible), done);
        // A fatal assertion in a helper returns from the helper alone, so after a failed wait the
        // calling test still carries on.
        ASSERT_TRUE(QuickWindow::WaitUntil([&] { return done; }));
    }

    // The count includes the background tile: a fully rendered default page gives 7, six grid
    // tiles and one background.
    static int Tiles(const DocumentViewerPage& page) { return static_cast<int>(page.SegmentCache()->Segments().size()); }

    QuickWindow window{500, 400};
    std::shared_ptr<InlineThreadDispatcher> dispatcher = std::make_shared<InlineThreadDispatcher>();
    std::shared_ptr<FakeInkCanvasProvider> ink = std::make_shared<FakeInkCanvasProvider>();
    std::shared_ptr<FakeHost> host = std::make_shared<FakeHost>();
    // A landscape page of 1000 by 500 units with its origin at the bottom left. At scale 1 one
    // page unit is one scaled unit, which keeps the expected numbers easy to trace.
    std::shared_ptr<FakePage> document = std::make_shared<FakePage>(Rectangle2D(0, 0, 1000, 500));
};

TEST_F(DocumentViewerPageTest, ScreenBoundsStartAtTheOffsetForEveryRotation)
{
    const auto page = Make();
    // Angles off the right-angle steps matter because the rotated page's bounding box then touches
    // its corners at odd positions, yet its minimum must still equal the offset exactly, without a
    // tolerance.
    for (const double degrees : {0.0, 90.0, 180.0, 270.0, 33.0, -45.0}) {
        page->UpdatePosition(12.5, -7, Degrees(degrees));
        EXPECT_EQ(page->ScreenBounds().MinX(), 12.5) << degrees;
        EXPECT_EQ(page->ScreenBounds().MinY(), -7) << degrees;
        const auto crop = page->CropBounds();
        // The polygon follows the page's own corners and not those of the screen bounds. After a
        // turn of 90 degrees, for example, the page's bottom left is no longer at the bottom left
        // of the screen box.
        EXPECT_TRUE(page->PagePolygonBottomLeft().EqualTo(crop.BottomLeft().Transform(page->LayoutMatrix()), 1e-9));
        EXPECT_TRUE(page->PagePolygonTopRight().EqualTo(crop.TopRight().Transform(page->LayoutMatrix()), 1e-9));
    }
    page->UpdatePosition(0, 0, Angle());
    // Upright: the crop's top-left lands on the offset.
    EXPECT_TRUE(page->PagePolygonTopLeft().EqualTo(Point2D(0, 0), 1e-9));
    EXPECT_TRUE(page->PagePolygonBottomRight().EqualTo(Point2D(1000, 500), 1e-9));
}

TEST_F(DocumentViewerPageTest, AnEmptyCropBoxCountsAsOnePoint)
{
    // The crop has no width or height. The page treats it as one unit in both directions, so (30,
    // 40, 30, 40) becomes (30, 40, 31, 41).
    document->SetCrop(Rectangle2D(30, 40, 30, 40));
    // This matrix fits the widened crop: its top left (30, 41) goes to x = 30 - 30 = 0 and y = -41
    // + 41 = 0.
    document->SetDefaultMatrix(Matrix2D(1, 0, 0, -1, -30, 41, Kestrova::Shared::Types::Geometry::TransformationMode::None));
    const auto page = Make();
    EXPECT_EQ(page->CropBounds(), Rectangle2D(30, 40, 31, 41));
    ShowAll(*page, 1.0);
    // A division by a zero width or height would show up in these values as infinity or NaN.
    for (const double value : {page->LayoutMatrix().M11(), page->LayoutMatrix().M31(), page->ScreenBounds().MaxX(),
                               page->VisiblePage().MaxX()})
        EXPECT_TRUE(std::isfinite(value));
}

// The first rectangle given to UpdateView decides whether the page is visible, and the second
// whether it is at least in range. The test walks through both and checks that StateChanged fires
// on a change of state and not on a repeated update.
TEST_F(DocumentViewerPageTest, StateChangesOnceAndListeningFollowsVisibility)
{
    const auto page = Make();
    std::vector<PageRenderMode> states;
    auto hook = page->StateChanged.Subscribe([&](const auto&, PageRenderMode mode) { states.push_back(mode); });
    page->UpdatePosition(0, 0, Angle());
    const Rectangle2D on(0, 0, 300, 300);
    const Rectangle2D off(5000, 5000, 5001, 5001);
    page->UpdateView(on, off, off, 1, true);
    // The same view again: the state stays Visible, so the expected list holds a single entry for
    // these two calls.
    page->UpdateView(on, off, off, 1, false);
    // One scaled unit of the page in view is not enough.
    page->UpdateView(Rectangle2D(999, 0, 1000, 300), on, off, 1, false);
    EXPECT_EQ(page->VisiblePage(), Rectangle2D());
    page->UpdateView(on, off, off, 1, false);
    page->UpdateView(off, off, off, 1, false);
    EXPECT_EQ(states, (std::vector<PageRenderMode>{PageRenderMode::Visible, PageRenderMode::InRange,
                                                    PageRenderMode::Visible, PageRenderMode::OutOfRange}));
    // The start and stop counts are read after pending events have run. The page was Visible
    // twice, so it started listening twice, and it stopped both on InRange and on OutOfRange.
    QuickWindow::ProcessEvents();
    EXPECT_EQ(document->StartCount, 2);
    EXPECT_EQ(document->StopCount, 2);
}

TEST_F(DocumentViewerPageTest, VisiblePageIsThePageRegionInView)
{
    const auto page = Make();
    page->UpdatePosition(0, 0, Angle());
    // The top-left quarter of the page at scale 2.
    page->UpdateView(Rectangle2D(0, 0, 1000, 500), {}, {}, 2, true);
    EXPECT_EQ(page->State(), PageRenderMode::Visible);
    // The scaled view of 1000 by 500 divided by the scale of 2 covers 500 by 250 units. Layout y
    // runs down from the top of the page, so layout 0 to 250 becomes page y 500 down to 250.
    EXPECT_TRUE(page->VisiblePage().Equals(Rectangle2D(0, 250, 500, 500), 1e-9));
    EXPECT_EQ(page->VisibleScaled(), Rectangle2D(0, 0, 1000, 500));
}

TEST_F(DocumentViewerPageTest, PlaceSizesForTheNextScaleAndMapsTheCorners)
{
    const auto page = Make();
    page->UpdatePosition(20, 30, Angle());
    page->UpdateView(Rectangle2D(0, 0, 10, 10), {}, {}, 1.5, true);
    QQuickItem element;
    const Rectangle2D region(100, 200, 300, 250);
    // The region is 200 by 50 units. With the last argument false the item is sized for scale 2,
    // above the view's 1.5, which gives 400 by 100.
    const Matrix2D m = page->Place(&element, region, Matrix2D(), 0, false);
    EXPECT_DOUBLE_EQ(element.width(), 400);
    EXPECT_DOUBLE_EQ(element.height(), 100);
    // The returned matrix makes up for the larger item size: the item's corners, taken through it,
    // land where the layout matrix puts the region's corners. Changing the size without the matrix
    // would shift or stretch the element.
    EXPECT_TRUE(Point2D(0, 0).Transform(m).EqualTo(region.TopLeft().Transform(page->LayoutMatrix()), 1e-9));
    EXPECT_TRUE(Point2D(400, 100).Transform(m).EqualTo(region.BottomRight().Transform(page->LayoutMatrix()), 1e-9));
    EXPECT_EQ(host->Attached, 1);
    // With the last argument true the item gets the exact scale of the view: 200 units times 1.5
    // is 300.
    page->Place(&element, region, Matrix2D(), 0, true);
    EXPECT_DOUBLE_EQ(element.width(), 300);
    // Back to page space: the item's own transform cancels.
    const Matrix2D pageMatrix = page->ComputePageMatrix(Matrix2D::CreateTranslation(5, 0), &element);
    EXPECT_TRUE(std::isfinite(pageMatrix.M31()));
    page->Unplace(&element);
    EXPECT_EQ(host->Detached, 1);
}

TEST_F(DocumentViewerPageTest, UprightRegionIsFlippedBackOntoItself)
{
    const Rectangle2D region(10, 20, 110, 70);
    // Splits a page region into a box at the origin and a matrix that puts it back. Here the box
    // is 100 by 50, and the matrix sends local (0, 0) to the region's top left (10, 70) and (100,
    // 50) to its bottom right (110, 20), so x becomes x + 10 and y becomes 70 - y.
    const auto [local, matrix] =
        DocumentViewerPage::DecomposeUprightPageRegion(region, Kestrova::Shared::Document::PageRotation::None);
    EXPECT_EQ(local, Rectangle2D(0, 0, 100, 50));
    EXPECT_TRUE(Point2D(0, 0).Transform(matrix).EqualTo(region.TopLeft(), 1e-9));
    EXPECT_TRUE(Point2D(100, 50).Transform(matrix).EqualTo(region.BottomRight(), 1e-9));
}

TEST_F(DocumentViewerPageTest, DisposingTwiceRaisesDisposedOnce)
{
    const auto page = Make();
    int disposed = 0;
    auto hook = page->Disposed.Subscribe([&](const auto&) { ++disposed; });
    ShowAll(*page, 1.0);
    page->Dispose();
    page->Dispose();
    EXPECT_EQ(disposed, 1);
    EXPECT_EQ(page->SegmentCache(), nullptr);
    // The visible page was listening to the document, and disposing it ends that once, even though
    // Dispose was called twice.
    EXPECT_EQ(document->StopCount, 1);
    // Nothing happens on a disposed page.
    ShowAll(*page, 2.0);
    // Render must still hand back a task that completes after disposal, because otherwise the wait
    // inside this helper would fail.
    RenderAll(*page);
}

TEST_F(DocumentViewerPageTest, RenderCreatesTilesForTheFreeRegionsAndComposesTheBackground)
{
    const auto page = Make(400, 0.25);
    ShowAll(*page, 1.0);
    // The grid has three columns and two rows. Columns start 397 units apart and not 400, so the
    // second begins at 397 and the third at 794.
    RenderAll(*page);
    // Six grid tiles, then the background composed from them at index 0.
    ASSERT_EQ(Tiles(*page), 7);
    const auto& segments = page->SegmentCache()->Segments();
    EXPECT_TRUE(segments[0]->IsBackground());
    EXPECT_EQ(segments[0]->Bitmap().size(), QSize(250, 125));
    // Qt Quick paints siblings of equal z in child order, so index 0 keeps the coarse background
    // beneath the sharper grid tiles.
    EXPECT_EQ(page->Content()->childItems().indexOf(segments[0]->Canvas()), 0);
    // Every region is taken: another pass adds nothing.
    RenderAll(*page);
    EXPECT_EQ(Tiles(*page), 7);
    // The picture is written to the test's temporary folder for a person to look at; no check
    // depends on it.
    window.Window->grabWindow().save(QDir(QString::fromStdString(::testing::TempDir())).filePath("page-tiles.png"));
}

TEST_F(DocumentViewerPageTest, AVisiblePageOverTheLimitEvictsOneFarthestTileOfItsScale)
{
    // 100-unit tiles: 11 columns × 6 rows of regions.
    const auto page = Make(100, 0.1);
    ShowAll(*page, 1.0);
    // Like the fixture's render helper, but for a chosen region and visibility, so the test can
    // decide which tiles exist before the limit is passed.
    const auto render = [&](Rectangle2D region, bool isVisible) {
        bool done = false;
        [](auto task, bool& flag) -> Kestrova::Shared::Types::Async::SharedTask<> {
            co_await task;
            flag = true;
        }(page->Render(region, isVisible), done);
        ASSERT_TRUE(QuickWindow::WaitUntil([&] { return done; }));
    };
    // The left part of the page, in scaled layout space (y down).
    render(Rectangle2D(0, 0, 300, 400), true);
    // A copy of the list and not a view of the cache, so an evicted tile can still be asked
    // whether it was disposed.
    const auto before = page->SegmentCache()->Segments();
    // Precondition for the rest of the test: a visible page is allowed to go past the limit, and
    // eviction is expected only once it has.
    ASSERT_GT(static_cast<int>(before.size()), DocumentViewerPage::SegmentLimit);
    // The top right corner: one new tile, and the farthest one goes.
    render(Rectangle2D(990, 0, 1000, 5), true);
    // The centre of the new region in page space. The scaled layout strip x 990 to 1000 and y 0 to
    // 5 is page y 495 to 500 at scale 1, so its centre is (995, 497.5).
    const Point2D target(995, 497.5);
    std::shared_ptr<IDocumentViewerPageSegment> farthest;
    // Works out the expected victim independently of the page. The background is left out,
    // distances are compared as floats, and the comparison is strict, so among equally distant
    // tiles the first in the list is the one expected.
    for (const auto& segment : before) {
        if (!segment->IsBackground()
            && (!farthest
                || static_cast<float>(segment->Bounds().Center().DistanceTo(target))
                       > static_cast<float>(farthest->Bounds().Center().DistanceTo(target))))
            farthest = segment;
    }
    ASSERT_TRUE(farthest);
    EXPECT_TRUE(farthest->IsDisposed());
    int disposed = 0;
    for (const auto& segment : before)
        disposed += segment->IsDisposed();
    EXPECT_EQ(disposed, 1);
    // One tile went and one came, so the size is unchanged.
    EXPECT_EQ(page->SegmentCache()->Segments().size(), before.size());
    // Not visible and over the limit: nothing more.
    render(Rectangle2D(-1e6, -1e6, 1e6, 1e6), false);
    EXPECT_EQ(page->SegmentCache()->Segments().size(), before.size());
}

TEST_F(DocumentViewerPageTest, RenderBackgroundLoadsOneTileUnderTheOthers)
{
    const auto page = Make(400, 0.25);
    ShowAll(*page, 1.0);
    bool done = false;
    [](auto task, bool& flag) -> Kestrova::Shared::Types::Async::SharedTask<> {
        co_await task;
        flag = true;
    }(page->RenderBackground(), done);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return done; }));
    ASSERT_EQ(Tiles(*page), 1);
    EXPECT_TRUE(page->SegmentCache()->Segments()[0]->IsBackground());
    // The background is made at the minimum scale and not at the view's scale of 1.
    EXPECT_EQ(page->SegmentCache()->Segments()[0]->Scale(), 0.25);
    // The background already exists, so a second request has nothing to load and its task is
    // complete on return.
    EXPECT_TRUE(page->RenderBackground().IsCompleted());
    RenderAll(*page);
    // The grid tiles come above it; no second background is composed.
    EXPECT_EQ(Tiles(*page), 7);
    EXPECT_TRUE(page->SegmentCache()->Segments()[0]->IsBackground());
    EXPECT_FALSE(page->SegmentCache()->Segments()[1]->IsBackground());
}

TEST_F(DocumentViewerPageTest, AZoomKeepsOldTilesUntilNewOnesCoverThem)
{
    const auto page = Make(400, 0.25);
    ShowAll(*page, 1.0);
    RenderAll(*page);
    // The copied list keeps the old tiles alive after they leave the cache, so their flags can be
    // read once the zoom has replaced them.
    const auto old = page->SegmentCache()->Segments();
    ASSERT_EQ(old.size(), 7u);
    // Zoomed out: loaded tiles stay, disabled, showing what they had.
    ShowAll(*page, 0.5);
    // Starts at 1 because index 0 is the background, which does not belong to the view's scale and
    // stays enabled through a zoom.
    for (std::size_t i = 1; i < old.size(); ++i) {
        EXPECT_TRUE(old[i]->IsDisabled());
        EXPECT_FALSE(old[i]->IsDisposed());
    }
    EXPECT_FALSE(old[0]->IsDisabled());
    // At scale 0.5 a tile of 400 scaled units spans about 800 page units, twice as far as before
    // in both directions, so a new tile can cover several old ones.
    RenderAll(*page);
    // Each new (larger) tile that loaded disposed the old ones it covers.
    for (std::size_t i = 1; i < old.size(); ++i)
        EXPECT_TRUE(old[i]->IsDisposed()) << i;
    // After this call for the current scale, no disabled tile may be left, and the grid tiles in
    // the cache are those made for 0.5.
    page->DisposeObsoleteSegments(0.5);
    for (const auto& segment : page->SegmentCache()->Segments()) {
        EXPECT_FALSE(segment->IsDisabled());
        if (!segment->IsBackground()) {
            EXPECT_EQ(segment->Scale(), 0.5);
        }
    }
    EXPECT_FALSE(old[0]->IsDisposed());
}

TEST_F(DocumentViewerPageTest, DisposeBitmapsKeepsTheBackgroundOnlyWhenAsked)
{
    const auto page = Make();
    ShowAll(*page, 1.0);
    RenderAll(*page);
    ASSERT_EQ(Tiles(*page), 7);
    // With the second argument true the background stays as a placeholder while the six grid tiles
    // go.
    page->DisposeBitmaps(false, true);
    ASSERT_EQ(Tiles(*page), 1);
    EXPECT_TRUE(page->SegmentCache()->Segments()[0]->IsBackground());
    // The regions must be unmarked along with their tiles. A region still marked as taken is
    // skipped by the next render and would stay blank at full resolution.
    for (const auto& [region, marked] : page->SegmentCache()->Regions())
        EXPECT_FALSE(marked);
    page->DisposeBitmaps(true);
    EXPECT_EQ(Tiles(*page), 0);
    EXPECT_FALSE(page->IsDrawReady());
}

TEST_F(DocumentViewerPageTest, InvertingTurnsTheBackgroundBlackAndResetsTheTiles)
{
    const auto page = Make();
    ShowAll(*page, 1.0);
    RenderAll(*page);
    // Held through a shared pointer so that its disposal can be checked after the cache has
    // dropped it.
    const auto first = page->SegmentCache()->Segments()[1];
    // The page is not inverted yet, so this changes nothing. A needless reset would show as a tile
    // count of 0 below.
    page->SetInvertColor(false);
    EXPECT_EQ(Tiles(*page), 7);
    EXPECT_EQ(page->BackgroundColor(), QColor(Qt::white));
    page->SetInvertColor(true);
    EXPECT_EQ(page->BackgroundColor(), QColor(Qt::black));
    EXPECT_EQ(Tiles(*page), 0);
    EXPECT_TRUE(first->IsDisposed());
}

TEST_F(DocumentViewerPageTest, AnIgnoredAnnotationRefreshesNothingOnce)
{
    const auto page = Make();
    ShowAll(*page, 1.0);
    RenderAll(*page);
    // Baseline for the checks below, since the first render has already rasterized tiles.
    const int rasterized = document->RasterizeCount;
    auto annotation = std::make_shared<Kestrova::Testing::Document::MemoryAnnotation>(
        Kestrova::Shared::Document::Annotations::AnnotationType::Rectangle);
    annotation->SetId(QStringLiteral("a1"));
    annotation->SetBounds(Rectangle2D(10, 10, 20, 20));
    page->IgnoreAnnotation(QStringLiteral("a1"));
    // Ignoring the same id twice counts once: the first Add is swallowed and the second refreshes
    // as usual.
    page->IgnoreAnnotation(QStringLiteral("a1"));
    ElementChangeArgs added(PageElementAction::Add);
    added.AddElement(annotation);
    document->AnnotationsChanged.Raise(document, added);
    // Runs work that may have been queued, so an unchanged count shows that no refresh was asked
    // for and not merely that it has yet to run.
    QuickWindow::ProcessEvents();
    EXPECT_EQ(document->RasterizeCount, rasterized);
    document->AnnotationsChanged.Raise(document, added);
    // The tile under it and the background, which covers it too.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return document->RasterizeCount == rasterized + 2; }));
}

TEST_F(DocumentViewerPageTest, AnIgnoreDroppedAfterAFailedAddRefreshesTheNextAdd)
{
    const auto page = Make();
    ShowAll(*page, 1.0);
    RenderAll(*page);
    int rasterized = document->RasterizeCount;
    auto annotation = std::make_shared<Kestrova::Testing::Document::MemoryAnnotation>(
        Kestrova::Shared::Document::Annotations::AnnotationType::Rectangle);
    annotation->SetId(QStringLiteral("a1"));
    annotation->SetBounds(Rectangle2D(10, 10, 20, 20));
    page->IgnoreAnnotation(QStringLiteral("a1"));
    // Takes the ignore back before any Add has used it up. Left in place, it would swallow the
    // next real Add and the annotation would be missing from the tiles.
    page->UnignoreAnnotation(QStringLiteral("a1"));
    ElementChangeArgs added(PageElementAction::Add);
    added.AddElement(annotation);
    document->AnnotationsChanged.Raise(document, added);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return document->RasterizeCount == rasterized + 2; }));

    // A refresh renders the tiles under the region again, and only those.
    rasterized = document->RasterizeCount;
    page->RefreshRegion(Rectangle2D(10, 10, 20, 20));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return document->RasterizeCount == rasterized + 2; }));
    // The wait above ends as soon as two rasterizations are seen; processing events once more lets
    // an extra one appear before the exact check.
    QuickWindow::ProcessEvents();
    EXPECT_EQ(document->RasterizeCount, rasterized + 2);
}

TEST_F(DocumentViewerPageTest, AnUnknownChangeIsLoggedNotThrown)
{
    auto sink = AttachSink();
    const auto page = Make();
    ShowAll(*page, 1.0);
    // A value that none of the known actions uses, to reach the handler's path for unexpected
    // changes.
    ElementChangeArgs odd(static_cast<PageElementAction>(42));
    document->AnnotationsChanged.Raise(document, odd);
    QuickWindow::ProcessEvents();
    bool logged = false;
    // An entry that carries an exception shows that the failure was caught and logged and did not
    // escape through the event to the code that raised it.
    for (const auto& entry : sink->Entries)
        logged = logged || entry.Exception != nullptr;
    EXPECT_TRUE(logged);
}

// At most one action waits for a redraw at a time. It runs at once when there are no tiles, is run
// early when another action replaces it, and otherwise runs when a tile over its bounds has been
// redrawn.
TEST_F(DocumentViewerPageTest, BoundsInvalidatedNeverLeavesAnActionWaiting)
{
    const auto page = Make();
    ShowAll(*page, 1.0);
    int runs = 0;
    // No tiles yet: at once.
    page->BoundsInvalidated(Rectangle2D(0, 0, 10, 10), [&] { ++runs; });
    EXPECT_EQ(runs, 1);
    RenderAll(*page);
    int first = 0, second = 0;
    page->BoundsInvalidated(Rectangle2D(0, 0, 10, 10), [&] { ++first; });
    EXPECT_EQ(first, 0);
    // Replaced: the first caller is released now.
    page->BoundsInvalidated(Rectangle2D(0, 0, 10, 10), [&] { ++second; });
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    // Index 1 is the bottom left tile, which covers the region from (0, 0) to (10, 10), so
    // redrawing it releases the waiting action.
    page->SegmentCache()->Segments()[1]->Invalidate();
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return second == 1; }));
}

// A layer that paints nothing and records the target rectangle of each draw, so tests can tell
// which tiles it was drawn on.
class TestLayer final : public DocumentViewerLayerBase
{
public:
    explicit TestLayer(Rectangle2D bounds) { _bounds = bounds; }
    void DrawTo(QPainter&, const QImage*, const Rectangle2D& target, double) override
    {
        ++Draws;
        Targets.push_back(target);
    }
    // Compares for exact equality, so pass the unmodified Bounds of a tile.
    bool DrewOn(const Rectangle2D& target) const
    {
        return std::find(Targets.begin(), Targets.end(), target) != Targets.end();
    }
    int Draws = 0;
    std::vector<Rectangle2D> Targets;
};

TEST_F(DocumentViewerPageTest, ActiveLayersLockTheScrollViewerOnce)
{
    auto* flickable = qobject_cast<QQuickItem*>(window.Load("import QtQuick\nFlickable { width: 400; height: 300 }"));
    ASSERT_NE(flickable, nullptr);
    const auto page = DocumentViewerPage::Create(dispatcher, ink, host, document, 0.25, 1.0, 400);
    // The page must sit inside the Flickable's content item, so that the scroll viewer is among
    // its ancestors when a layer needs to lock it.
    page->Container()->setParentItem(flickable->property("contentItem").value<QQuickItem*>());

    const auto grid = std::make_shared<TestLayer>(Rectangle2D(0, 0, 1000, 500));
    // Attached as not active, so scrolling stays possible.
    page->Attach(grid, false);
    EXPECT_TRUE(flickable->property("interactive").toBool());
    const auto a = std::make_shared<TestLayer>(Rectangle2D(0, 0, 10, 10));
    const auto b = std::make_shared<TestLayer>(Rectangle2D(0, 0, 10, 10));
    page->Attach(a, true);
    EXPECT_FALSE(flickable->property("interactive").toBool());
    // Set back by hand so that a second lock would be visible: if attaching another active layer
    // locked again, the property would turn false.
    flickable->setProperty("interactive", true);
    page->Attach(b, true);
    // The second layer does not lock again.
    EXPECT_TRUE(flickable->property("interactive").toBool());
    // Restores the locked state before the layers go. Removing the first must leave the lock in
    // place, because the other still needs it; removing the last one releases it.
    flickable->setProperty("interactive", false);
    page->Detach(a);
    EXPECT_FALSE(flickable->property("interactive").toBool());
    page->Detach(b);
    EXPECT_TRUE(flickable->property("interactive").toBool());
    page->Detach(grid);
    page->Dispose();
}

// Screen readers and the app's journeys find a page by its name and take
// its place on the screen from the tree; the page's own item is zoomed by
// a transform, which the tree's extents leave out.
TEST_F(DocumentViewerPageTest, ThePageShowsInTheAccessibilityTreeWhereItIsOnTheScreen)
{
    auto* flickable = qobject_cast<QQuickItem*>(window.Load("import QtQuick\nFlickable { width: 400; height: 300 }"));
    ASSERT_NE(flickable, nullptr);
    auto* zoomed = new QQuickItem(flickable->property("contentItem").value<QQuickItem*>());
    // Items scale around their centre by default. With the top left as origin, the item's corner
    // stays at (-30, 20) at every zoom and the expected rectangle is easy to work out.
    zoomed->setTransformOrigin(QQuickItem::TopLeft);
    zoomed->setPosition({-30, 20});
    const auto page = DocumentViewerPage::Create(dispatcher, ink, host, document, 0.25, 1.0, 400);
    page->Container()->setParentItem(zoomed);
    window.Window->show();
    QuickWindow::ProcessEvents();

    const QString name = QStringLiteral("Page %1").arg(document->PageNumber());
    // Looks among the Flickable's direct children for an accessible graphic with the page's name.
    // It is looked up again for every zoom, and a child may have no accessible interface, hence
    // the null check.
    const auto face = [&]() -> QAccessibleInterface* {
        for (QQuickItem* item : flickable->childItems()) {
            QAccessibleInterface* found = QAccessible::queryAccessibleInterface(item);
            if (found && found->role() == QAccessible::Graphic && found->text(QAccessible::Name) == name)
                return found;
        }
        return nullptr;
    };
    for (const double zoom : {0.5, 1.0, 2.0}) {
        zoomed->setScale(zoom);
        ShowAll(*page, zoom);
        QAccessibleInterface* found = face();
        ASSERT_NE(found, nullptr) << zoom;
        const QPoint origin = window.Window->mapToGlobal(zoomed->mapToScene({0, 0})).toPoint();
        // The size follows the zoom, for example 500 by 250 at 0.5 and 2000 by 1000 at 2. The
        // rectangle is the whole page, not cut to the 400 by 300 viewport.
        EXPECT_EQ(found->rect(), QRect(origin, QSize(static_cast<int>(1000 * zoom), static_cast<int>(500 * zoom))))
            << zoom;
        EXPECT_FALSE(found->state().invisible) << zoom;
    }
    // Out of the layout, the page is not on the screen.
    page->Container()->setParentItem(nullptr);
    QuickWindow::ProcessEvents();
    // Either outcome is accepted: the entry may be gone from the tree or remain in it marked
    // invisible.
    QAccessibleInterface* gone = face();
    EXPECT_TRUE(gone == nullptr || gone->state().invisible);
    page->Dispose();
}

TEST_F(DocumentViewerPageTest, ALayerMovesBetweenTiles)
{
    const auto page = Make();
    ShowAll(*page, 1.0);
    RenderAll(*page);
    // Tiles at index 1 (bottom left) and 2 (next right) of the grid.
    const auto left = page->SegmentCache()->Segments()[1];
    const auto right = page->SegmentCache()->Segments()[2];
    // Pins the grid order the rest of the test relies on. The layer first lies at x 10 to 20,
    // inside the left tile alone, and later at 500 to 510, past the left tile's end and inside the
    // right one.
    ASSERT_EQ(left->Bounds().MinX(), 0);
    ASSERT_EQ(right->Bounds().MinX(), 397);
    const auto layer = std::make_shared<TestLayer>(Rectangle2D(10, 10, 20, 20));
    page->Attach(layer, true);
    left->Invalidate();
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return layer->DrewOn(left->Bounds()); }));
    EXPECT_FALSE(layer->DrewOn(right->Bounds()));

    layer->SetBounds(Rectangle2D(500, 10, 510, 20));
    // Forgets the earlier draws, since the left tile was drawn on before the move and would make
    // the last check fail.
    layer->Targets.clear();
    right->Invalidate();
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return layer->DrewOn(right->Bounds()); }));
    // The left tile was redrawn for the move, without the layer.
    left->Invalidate();
    // There is no condition to wait for when a draw must not happen, so a frame is forced by
    // grabbing the window before the check.
    window.Window->grabWindow();
    QuickWindow::ProcessEvents();
    EXPECT_FALSE(layer->DrewOn(left->Bounds()));
    page->Detach(layer);
}

TEST_F(DocumentViewerPageTest, TheOverlayModeDrawsOnEveryTileUntilNone)
{
    using Kestrova::Shared::Document::Enumerations::PageOverlayMode;
    const auto page = Make();
    ShowAll(*page, 1.0);
    // Set before the first render, so the tiles are composed with the overlay from the start.
    page->SetOverlayMode(PageOverlayMode::GridEngineering);
    RenderAll(*page);
    const auto tile = page->SegmentCache()->Segments()[1];
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return !tile->Bitmap().isNull(); }));
    tile->Invalidate();
    const auto* item = static_cast<const DocumentViewerPageSegment*>(tile.get());
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return !item->ComposedImage().isNull(); }));
    // The ruling darkens some of the white page.
    const QImage composed = item->ComposedImage();
    bool ruled = false;
    // Walks down the middle column of the tile and stops at the first pixel that is not plain
    // white, which any horizontal line of the ruling provides.
    for (int y = 0; y < composed.height() && !ruled; ++y)
        ruled = composed.pixel(composed.width() / 2, y) != qRgba(255, 255, 255, 255);
    EXPECT_TRUE(ruled);
    page->SetOverlayMode(PageOverlayMode::None);
    EXPECT_EQ(page->OverlayMode(), PageOverlayMode::None);
    tile->Invalidate();
    // The composed image changes only after the tile has been redrawn, so the pixels are sampled
    // again until both points are white.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] {
        const QImage plain = item->ComposedImage();
        return !plain.isNull() && plain.pixel(plain.width() / 2, 10) == qRgba(255, 255, 255, 255)
               && plain.pixel(plain.width() / 2, plain.height() / 2) == qRgba(255, 255, 255, 255);
    }));
}

TEST_F(DocumentViewerPageTest, TheInkSurfaceIsLentWhileVisibleWithAProvider)
{
    const auto page = Make();
    ShowAll(*page, 1.0);
    // Being visible is not enough: without an ink provider no surface is borrowed.
    EXPECT_EQ(ink->Lent, 0);
    page->SetInkProvider(std::make_shared<FakeInkProvider>());
    EXPECT_EQ(ink->Lent, 1);
    ASSERT_NE(page->InkCanvas(), nullptr);
    EXPECT_EQ(page->InkCanvas()->objectName(), QStringLiteral("DocumentViewerPage1_InkCanvas"));
    const Rectangle2D off(5000, 5000, 5001, 5001);
    // Leaving the view gives the surface back, and the page must no longer point to it.
    page->UpdateView(off, off, off, 1, false);
    EXPECT_EQ(ink->Returned, 1);
    EXPECT_EQ(page->InkCanvas(), nullptr);
}

} // namespace

namespace {

// Records the tiles a merge draws on.
class RecordingVisualLayer final : public Kestrova::Shared::Canvas::KestrovaCanvas::VisualLayerSystem::IVisualLayer
{
public:
    // The bounds decide which tiles a merge reaches; the other overrides can stay empty because
    // the test looks only at where the drawing goes.
    explicit RecordingVisualLayer(Rectangle2D bounds) : _bounds(bounds) {}

    Rectangle2D Bounds() const override { return _bounds; }
    void Merge() override {}
    void DrawToPage(QPainter&, const QImage*, const Rectangle2D& targetBounds, double) override
    {
        Targets.push_back(targetBounds);
    }
    void Finish() override {}

    std::vector<Rectangle2D> Targets;

private:
    Rectangle2D _bounds;
};

// A host switch that a test can flip between pages; it starts switched on.
class BordersSwitch final : public ITestScenarioPageBorders
{
public:
    bool ShowDocumentViewerPageSegmentBorders() const override { return On; }
    bool On = true;
};

} // namespace

TEST_F(DocumentViewerPageTest, AVisualLayerMergesIntoTheTilesItOverlapsButNotTheBackground)
{
    const auto page = Make();
    ShowAll(*page, 1.0);
    RenderAll(*page);
    const auto& segments = page->SegmentCache()->Segments();
    ASSERT_TRUE(segments[0]->IsBackground());
    // On the seam of the first two columns (0 and 397): both tiles, touching edges counted.
    const auto layer = std::make_shared<RecordingVisualLayer>(Rectangle2D(390, 10, 400, 20));
    page->MergeVisualLayer(layer);
    std::vector<Rectangle2D> expected;
    // Built from the cache in its own order, so the comparison below checks the order of drawing
    // as well as the set of tiles. The background overlaps the layer too and is left out on
    // purpose.
    for (const auto& segment : segments) {
        if (!segment->IsBackground() && segment->Bounds().IntersectsWith(layer->Bounds()))
            expected.push_back(segment->Bounds());
    }
    ASSERT_EQ(expected.size(), 2u);
    EXPECT_EQ(layer->Targets, expected);

    layer->Targets.clear();
    page->Dispose();
    // Merging into a disposed page is allowed and draws nothing.
    page->MergeVisualLayer(layer);
    EXPECT_TRUE(layer->Targets.empty());
}

TEST_F(DocumentViewerPageTest, RemovingACutElementForgetsTheCut)
{
    using Kestrova::Testing::Document::MemoryAnnotation;
    using Kestrova::Shared::Document::Annotations::AnnotationType;
    const auto cut = std::make_shared<MemoryAnnotation>(AnnotationType::Rectangle);
    cut->SetId(QStringLiteral("cut"));
    cut->SetBounds(Rectangle2D(10, 10, 20, 20));
    // The same annotation as another object.
    const auto again = std::make_shared<MemoryAnnotation>(AnnotationType::Rectangle);
    // The same id on a different object: a cut is matched by the annotation's id and not by the
    // object's address.
    again->SetId(QStringLiteral("cut"));
    again->SetBounds(Rectangle2D(10, 10, 20, 20));
    const auto other = std::make_shared<MemoryAnnotation>(AnnotationType::Rectangle);
    other->SetId(QStringLiteral("other"));
    other->SetBounds(Rectangle2D(30, 30, 40, 40));
    const struct {
        const char* name;
        PageElementAction action;
        std::shared_ptr<MemoryAnnotation> element;
        // Whether the cut annotation is put on the host's list before the change is raised.
        bool somethingCut;
        int clears;
    } cases[] = {
        {"the cut element removed", PageElementAction::Remove, cut, true, 1},
        {"the cut annotation removed through another object", PageElementAction::Remove, again, true, 1},
        {"another element removed", PageElementAction::Remove, other, true, 0},
        {"nothing cut", PageElementAction::Remove, cut, false, 0},
        {"the cut element changed", PageElementAction::Update, cut, true, 0},
    };
    const auto page = Make();
    ShowAll(*page, 1.0);
    RenderAll(*page);
    // The cases share one page and host, so the counter and the cut list are reset at the start of
    // each.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        host->ClipboardClears = 0;
        host->Cut.clear();
        if (c.somethingCut)
            host->Cut.append(cut);
        ElementChangeArgs change(c.action);
        change.AddElement(c.element);
        document->AnnotationsChanged.Raise(document, change);
        QuickWindow::ProcessEvents();
        EXPECT_EQ(host->ClipboardClears, c.clears);
        // The list ends up empty either because it was cleared or because nothing was cut to begin
        // with; in the other cases the cut must survive.
        EXPECT_EQ(host->Cut.isEmpty(), c.clears > 0 || !c.somethingCut);
    }
}

TEST_F(DocumentViewerPageTest, AChangeOfALinkRebuildsTheLinkHighlightsAfterTheTiles)
{
    using Kestrova::Shared::Document::Annotations::AnnotationType;
    const auto link = std::make_shared<Kestrova::Testing::Document::MemoryLink>();
    link->SetId(QStringLiteral("link"));
    link->SetBounds(Rectangle2D(10, 10, 20, 20));
    const auto square = std::make_shared<Kestrova::Testing::Document::MemoryAnnotation>(AnnotationType::Rectangle);
    square->SetBounds(Rectangle2D(10, 10, 20, 20));
    // Rebuilds follow from the kind of element and not from the action: the square causes none,
    // while adding, updating, removing or flattening the link causes one each.
    const struct {
        const char* name;
        PageElementAction action;
        std::shared_ptr<Kestrova::Shared::Document::Elements::IDocumentElement> element;
        bool ignored;
        int rebuilds;
    } cases[] = {
        {"a square added", PageElementAction::Add, square, false, 0},
        {"a link added", PageElementAction::Add, link, false, 1},
        // Its tiles are left alone, its highlight is not.
        {"an ignored link added", PageElementAction::Add, link, true, 1},
        {"a link changed", PageElementAction::Update, link, false, 1},
        {"a link removed", PageElementAction::Remove, link, false, 1},
        {"a link flattened", PageElementAction::Flatten, link, false, 1},
    };
    const auto page = Make();
    ShowAll(*page, 1.0);
    RenderAll(*page);
    // A running total, because the host's counter is not reset between cases.
    int expected = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.ignored)
            page->IgnoreAnnotation(QStringLiteral("link"));
        ElementChangeArgs change(c.action);
        change.AddElement(c.element);
        document->AnnotationsChanged.Raise(document, change);
        expected += c.rebuilds;
        // Waits for at least the total so that one rebuild too many does not hang the wait; the
        // exact comparison after the events catches it. A case with no rebuild passes here at
        // once.
        ASSERT_TRUE(QuickWindow::WaitUntil([&] { return host->LinkChanges >= expected; }));
        QuickWindow::ProcessEvents();
        EXPECT_EQ(host->LinkChanges, expected);
    }
    // A change raised after disposal must not reach the host.
    page->Dispose();
    ElementChangeArgs late(PageElementAction::Update);
    late.AddElement(link);
    document->AnnotationsChanged.Raise(document, late);
    QuickWindow::ProcessEvents();
    EXPECT_EQ(host->LinkChanges, expected);
}

TEST_F(DocumentViewerPageTest, ThePointerOverThePageTellsTheHostUntilDisposed)
{
    const auto page = Make();
    ShowAll(*page, 1.0);
    window.Window->show();
    QuickWindow::ProcessEvents();
    // Over the page, then the page moves away from under the pointer.
    QTest::mouseMove(window.Window.get(), QPoint(100, 60));
    // A second move within the page must not report again: the expected list has a single true.
    QTest::mouseMove(window.Window.get(), QPoint(110, 70));
    // The window is 500 by 400, so this puts the page well outside it. The next move, at the same
    // point as before, then finds no page there and the host is told false.
    page->UpdatePosition(2000, 2000, Angle());
    page->UpdateContainer();
    QTest::mouseMove(window.Window.get(), QPoint(100, 60));
    QuickWindow::ProcessEvents();
    EXPECT_EQ(host->PointerInside, (std::vector<bool>{true, false}));
    // Brings the page back under the pointer before disposing it, so that the missing report is
    // due to the disposal and not to the page being elsewhere.
    page->UpdatePosition(0, 0, Angle());
    page->UpdateContainer();
    page->Dispose();
    QTest::mouseMove(window.Window.get(), QPoint(110, 70));
    QuickWindow::ProcessEvents();
    EXPECT_EQ(host->PointerInside.size(), 2u);
}

TEST_F(DocumentViewerPageTest, TheDeveloperSwitchOutlinesEveryTile)
{
    const auto borders = std::make_shared<BordersSwitch>();
    host->Borders = borders;
    const struct {
        bool on;
        QColor edge;
    } cases[] = {
        // 40 of 255 red over white.
        {true, QColor(255, 215, 215)},
        {false, QColor(Qt::white)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.on);
        // Set before the page is made and rendered, so all the tiles of a case are drawn with one
        // setting.
        borders->On = c.on;
        const auto page = Make();
        ShowAll(*page, 1.0);
        RenderAll(*page);
        const auto& tile = page->SegmentCache()->Segments()[1];
        ASSERT_FALSE(tile->IsBackground());
        const QImage& bitmap = tile->Bitmap();
        ASSERT_FALSE(bitmap.isNull());
        // Samples the outline near the top left corner and near the middle of the right edge. The
        // tolerance of 2 absorbs rounding when the translucent red is blended: green and blue are
        // 255 - 40 = 215.
        for (const QPoint at : {QPoint(2, 2), QPoint(bitmap.width() - 3, bitmap.height() / 2)}) {
            const QColor seen = bitmap.pixelColor(at);
            EXPECT_NEAR(seen.red(), c.edge.red(), 2);
            EXPECT_NEAR(seen.green(), c.edge.green(), 2);
            EXPECT_NEAR(seen.blue(), c.edge.blue(), 2);
        }
        // The middle must stay pure white, which shows that the tile is outlined and not tinted.
        EXPECT_EQ(bitmap.pixelColor(bitmap.width() / 2, bitmap.height() / 2), QColor(Qt::white));
        window.Window->grabWindow().save(QDir(QString::fromStdString(::testing::TempDir()))
                                             .filePath(c.on ? "page-tile-borders.png" : "page-tile-no-borders.png"));
        page->Dispose();
    }
}

} // namespace document_viewer_page_test
