/*
 * Exercises the scrolling base through a vertical stack layout, after checking the free functions
 * that order cells, grow ranges and choose the most visible page. In the window tests a view
 * change updates page states at once and renders only after a wait, so the usual course is Build,
 * a call on the layout, Run to let virtual time pass, and then a look at the fake pages. Pages lie
 * 797 apart, 792 high with a gap of 5, which most expected offsets come from. The pages, pointer
 * state and tool service outlive a single Build, so their counters and values carry over when a
 * test builds repeatedly.
 */
#include "Kv.Shared.Canvas/KestrovaCanvas/Layouts/DocumentViewerStackLayout.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/Layouts/LayoutRanges.h"

#include "LayoutFakes.h"
#include "LayoutWindowTest.h"
#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "KvTesting/AsyncTestSupport.h"
#include "KvTesting/Document/MemoryDocument.h"
#include "KvTesting/Document/MemoryPage.h"
#include "KvTesting/QuickWindow.h"
#include "Kv.Shared.Document/Text/TextExtractBuilder.h"

#include <QDeadlineTimer>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

#include <chrono>
#include <cmath>
#include <limits>

namespace Kestrova::Shared::Canvas::KestrovaCanvas::Layouts {
namespace document_viewer_scroll_base_test {

namespace {

using Document::Enumerations::PageFitMode;
using Types::Geometry::Point2D;
using Types::Geometry::Rectangle2D;
using namespace Testing;
using namespace std::chrono_literals;

TEST(DocumentViewerScrollBaseTest, RingsVisitTheNearestCellsFirst)
{
    // A field of 3 by 3 without its centre has 8 cells. The first number of a cell is its row, so
    // the order begins just below the centre (1, 1) and ends in the corners.
    EXPECT_EQ(RingOrder(3), (std::vector<RangeCell>{{2, 1}, {0, 1}, {1, 2}, {1, 0}, {2, 2}, {2, 0}, {0, 2}, {0, 0}}));
    const auto seven = RingOrder(7);
    // 7 * 7 - 1 = 48 cells: the first ring takes the entries 0 to 7, so the second begins at 8. A
    // field of one cell is all centre and gives nothing.
    ASSERT_EQ(seven.size(), 48u);
    EXPECT_EQ(seven[0], (RangeCell{4, 3}));
    EXPECT_EQ(seven[7], (RangeCell{2, 2}));
    // The second ring starts below the centre, three columns wide.
    EXPECT_EQ(seven[8], (RangeCell{5, 2}));
    EXPECT_EQ(seven[47], (RangeCell{0, 0}));
    EXPECT_EQ(RingOrder(1).size(), 0u);
}

TEST(DocumentViewerScrollBaseTest, NearAndVirtualRangesShrinkAtTheMaximumScale)
{
    const Rectangle2D viewport(100, 200, 200, 250);
    struct Case
    {
        double Scale;
        std::uint32_t Units;
        Rectangle2D Near;
        Rectangle2D Virtual;
    };
    // The viewport is 100 by 50 around (150, 225). Below the maximum scale of 10 it grows 7 times,
    // to 700 by 350, which spans -200 to 500 and 50 to 400. At the maximum it grows only 3 times.
    // The virtual range is 7 times that again, so 49 or 21 times the viewport.
    for (const Case& c : {Case{9.9, 7, {-200, 50, 500, 400}, {-2300, -1000, 2600, 1450}},
                          Case{10, 3, {0, 150, 300, 300}, {-900, -300, 1200, 750}}}) {
        const auto units = FieldUnits(c.Scale, 10);
        EXPECT_EQ(units, c.Units);
        EXPECT_EQ(GrowAboutCenter(viewport, units), c.Near);
        EXPECT_EQ(GrowAboutCenter(viewport, units * 7.0), c.Virtual);
    }
}

TEST(DocumentViewerScrollBaseTest, MostVisiblePagePrefersAWholePageThenTheLargestPart)
{
    const auto pages = MakePages(3, 100, 100);
    const std::vector<std::shared_ptr<IDocumentViewerPage>> all(pages.begin(), pages.end());
    // A small whole page beats a larger partial one.
    pages[0]->Show(PageRenderMode::Visible, Rectangle2D(0, 0, 100, 99));
    auto small = std::make_shared<FakeLayoutPage>(9, 10, 10);
    small->Show(PageRenderMode::Visible, Rectangle2D(0, 0, 10, 10));
    // The first page shows 9900 units of area but lacks one line; the small one shows 100 and is
    // complete, so completeness outweighs area.
    EXPECT_EQ(FindMostVisible({pages[0], small}), small);
    // Ties go to the earlier page; a larger later one wins.
    pages[0]->Show(PageRenderMode::Visible, Rectangle2D(0, 50, 100, 100));
    pages[1]->Show(PageRenderMode::Visible, Rectangle2D(0, 0, 100, 50));
    // Both show 5000 units of area here. One more line gives the second page 5100, enough to win
    // below.
    EXPECT_EQ(FindMostVisible({pages[0], pages[1]}), pages[0]);
    pages[1]->Show(PageRenderMode::Visible, Rectangle2D(0, 0, 100, 51));
    EXPECT_EQ(FindMostVisible({pages[0], pages[1]}), pages[1]);
    // Nothing shown, nothing wins.
    pages[2]->Show(PageRenderMode::Visible, Rectangle2D(0, 0, 0, 0));
    // A page marked visible with an empty shown area does not count, so the result can be null
    // even for a list that is not empty.
    EXPECT_EQ(FindMostVisible({pages[2]}), nullptr);
    EXPECT_EQ(FindMostVisible({}), nullptr);
}

// A vertical stack of 20 pages of 612 x 792 in a 400 x 300 window, at
// scale 1, in virtual time.
class DocumentViewerScrollBaseTestInWindow : public Types::Async::Testing::AsyncTest
{
protected:
    // Replaces the earlier layout, so it may be called again within a test, but Pages and Reported
    // keep what they gathered. With load set to false the view has a size but no window.
    void Build(bool isChild = false, bool load = true)
    {
        Layout = std::make_unique<DocumentViewerStackLayout>(Vdt(), Tools, Pointer, 5.0, false, false, isChild);
        Layout->Apply(AsPages(Pages), PageFitMode::FitWidth, 1);
        Layout->View()->setSize(QSizeF(400, 300));
        // Subscribed before loading, so that the reports of the first passes are recorded too.
        Subscription = Layout->ViewportChanged.Subscribe([this](const ViewportChangedEventArgs& e) { Reported.push_back(e); });
        if (load)
            Load();
    }
    void Load()
    {
        Layout->View()->setParentItem(Window.Root());
        // Long enough for the pass that loading starts to finish, so that tests begin with a
        // resting view.
        Run(20ms);
    }
    // Steps virtual time, letting resumed flows run between steps.
    void Run(std::chrono::milliseconds span)
    {
        // Steps of one millisecond matter: a flow resumed by one timer may set the next, and a
        // single large advance would leave no chance to run it in between.
        for (auto t = 0ms; t < span; t += 1ms) {
            Time->Advance(1ms);
            ProcessPosted();
        }
    }
    // The count on the first page serves as a count of the passes run; tests compare it before and
    // after a call.
    int ViewUpdates() const { return Pages[0]->ViewUpdates; }
    void TearDown() override
    {
        // The subscription ends before the layout it listens to, and both go before the base class
        // takes down the virtual time.
        Subscription = {};
        Layout.reset();
        AsyncTest::TearDown();
    }

    Kestrova::Testing::QuickWindow Window{400, 300};
    std::vector<std::shared_ptr<FakeLayoutPage>> Pages = MakePages(20);
    std::shared_ptr<Model::UI::Pointer::ICanvasPointerState> Pointer = PointerState();
    std::shared_ptr<Services::ToolInteraction::IToolInteractionService> Tools = Ti();
    std::unique_ptr<DocumentViewerStackLayout> Layout;
    std::vector<ViewportChangedEventArgs> Reported;
    Types::Framework::EventConnection Subscription;
};

TEST_F(DocumentViewerScrollBaseTestInWindow, FirstPassAfterApplyRunsEvenWithoutAChange)
{
    Build(false, false);
    // Attached directly and not through Load, so no time passes and the first pass after Apply is
    // still to come.
    Layout->View()->setParentItem(Window.Root());
    const int before = ViewUpdates();
    const auto first = Layout->OnViewChanged(0, 0, 1);
    // The same offset and scale count as a change once, because the pages are new; the repeated
    // call below is then dropped.
    EXPECT_EQ(ViewUpdates(), before + 1);
    const auto second = Layout->OnViewChanged(0, 0, 1);
    EXPECT_EQ(ViewUpdates(), before + 1);
    Run(20ms);
}

TEST_F(DocumentViewerScrollBaseTestInWindow, TinyScrollRunsOnlyInAChild)
{
    for (const bool isChild : {false, true}) {
        Build(isChild);
        const auto first = Layout->OnViewChanged(0, 0, 1);
        Run(20ms);
        const int before = ViewUpdates();
        // A shift of 0.004 is too small for a layout of its own to bother with, but a child layout
        // has to follow it.
        const auto tiny = Layout->OnViewChanged(0.004, 0, 1);
        EXPECT_EQ(ViewUpdates(), before + (isChild ? 1 : 0)) << "child " << isChild;
        Run(20ms);
    }
}

TEST_F(DocumentViewerScrollBaseTestInWindow, ScaleMustBePositive)
{
    Build();
    try {
        // Zero is the boundary: the message asks for a scale greater than zero, so zero itself is
        // refused.
        const auto pass = Layout->OnViewChanged(0, 0, 0);
        FAIL();
    } catch (const Diagnostics::ArgumentException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Must be greater than zero."));
        EXPECT_EQ(e.ParamName(), QStringLiteral("scale"));
    }
}

TEST_F(DocumentViewerScrollBaseTestInWindow, PassRendersVisibleThenNearPagesAndDropsFarOnes)
{
    Build();
    // Loading has rendered already; clearing the lists lets the exact counts below belong to this
    // pass alone.
    for (const auto& page : Pages)
        page->VisibleRenders.clear();
    // Page 2 covers 797 to 1589, so a viewport from 900 to 1200 lies wholly inside it and no other
    // page is visible.
    const auto pass = Layout->OnViewChanged(0, 900, 1);
    // Page states update at once; rendering waits.
    EXPECT_EQ(Pages[1]->State(), PageRenderMode::Visible);
    EXPECT_TRUE(Pages[1]->VisibleRenders.empty());
    Run(30ms);

    EXPECT_EQ(Layout->MostVisiblePageNumber(), 2u);
    EXPECT_EQ(Layout->VisiblePages(), (std::set<std::uint32_t>{2}));
    EXPECT_EQ(Layout->Viewport(), Rectangle2D(0, 900, 400, 1200));
    ASSERT_FALSE(Reported.empty());
    EXPECT_EQ(Reported.back().Viewport, Rectangle2D(0, 900, 400, 1200));
    ASSERT_EQ(Pages[1]->VisibleRenders.size(), 1u);
    EXPECT_EQ(Pages[1]->VisibleRenders[0], Rectangle2D(0, 900, 400, 1200));
    // Page 1 is out of sight but near, so it is rendered as a range, while the last page is far
    // enough away to be dropped.
    EXPECT_FALSE(Pages[0]->RangeRenders.empty());
    EXPECT_GT(Pages[19]->FullDisposals, 0);
    EXPECT_GT(Pages[1]->BackgroundRenders, 0);
    // Backgrounds start at the current page.
    EXPECT_EQ(Pages[0]->BackgroundRenders, 0);
}

TEST_F(DocumentViewerScrollBaseTestInWindow, NewerViewChangeCancelsTheWaitingPass)
{
    Build();
    for (const auto& page : Pages)
        page->VisibleRenders.clear();
    const auto first = Layout->OnViewChanged(0, 900, 1);
    // Shorter than the wait before rendering, so the first pass is still pending when the second
    // call arrives.
    Run(5ms);
    const auto second = Layout->OnViewChanged(0, 1800, 1);
    Run(40ms);
    // Page 2 was the target of the cancelled pass and must never be rendered. Page 3 starts at 2 *
    // 797 = 1594 and holds the new viewport, rendered once.
    EXPECT_TRUE(Pages[1]->VisibleRenders.empty());
    ASSERT_EQ(Pages[2]->VisibleRenders.size(), 1u);
    EXPECT_EQ(Pages[2]->VisibleRenders[0], Rectangle2D(0, 1800, 400, 2100));
}

TEST_F(DocumentViewerScrollBaseTestInWindow, ChangedScaleWaitsLongerAndEndsTheFitMode)
{
    Build();
    const auto first = Layout->OnViewChanged(0, 0, 1);
    Run(20ms);
    Pages[0]->VisibleRenders.clear();
    const auto pass = Layout->OnViewChanged(0, 0, 2);
    // The mode and the scale change within the call; only the rendering is put off.
    EXPECT_EQ(Layout->FitMode(), PageFitMode::Zoom);
    EXPECT_DOUBLE_EQ(Layout->Scale(), 2);
    Run(100ms);
    // A plain scroll would have rendered by now. A change of scale waits longer, so that a zoom in
    // progress does not render each step, and it is done within the 450 ms that follow.
    EXPECT_TRUE(Pages[0]->VisibleRenders.empty());
    Run(450ms);
    EXPECT_EQ(Pages[0]->VisibleRenders.size(), 1u);
}

TEST_F(DocumentViewerScrollBaseTestInWindow, GapBetweenPagesRaisesNothing)
{
    Build();
    const auto first = Layout->OnViewChanged(0, 0, 1);
    Run(20ms);
    const auto before = Layout->Viewport();
    const auto count = Reported.size();
    // Far below the last page.
    const auto pass = Layout->OnViewChanged(0, 100000, 1);
    Run(20ms);
    EXPECT_EQ(Layout->Viewport(), before);
    EXPECT_EQ(Reported.size(), count);
    EXPECT_EQ(Layout->MostVisiblePageNumber(), 1u);
}

TEST_F(DocumentViewerScrollBaseTestInWindow, GotoBeforeLoadIsAppliedAtLoad)
{
    Build(false, false);
    // Without a window there is nothing to scroll yet, so the target is remembered and the offset
    // stays 0 until loading applies it.
    Layout->Goto(3, PageFitMode::Zoom, true);
    EXPECT_DOUBLE_EQ(Layout->ScrollOffset().Y(), 0);
    Load();
    // Two pages with their gaps lie above page 3.
    EXPECT_DOUBLE_EQ(Layout->ScrollOffset().Y(), 2 * 797);
    EXPECT_EQ(Layout->MostVisiblePageNumber(), 3u);
}

TEST_F(DocumentViewerScrollBaseTestInWindow, GotoOutsideThePagesDoesNothing)
{
    Build();
    Layout->Goto(2, PageFitMode::Zoom, false);
    const auto offset = Layout->ScrollOffset();
    // Page numbers run from 1 to 20, so these are the nearest invalid ones on either side.
    for (const std::uint32_t page : {0u, 21u}) {
        Layout->Goto(page, PageFitMode::Zoom, false);
        EXPECT_EQ(Layout->ScrollOffset(), offset);
    }
    // A region of a page that does not exist: a warning, no change.
    Layout->Goto(42, Rectangle2D(0, 0, 10, 10), 0, false);
    EXPECT_EQ(Layout->ScrollOffset(), offset);
}

TEST_F(DocumentViewerScrollBaseTestInWindow, FitWidthRoundsTheScaleDown)
{
    Build();
    double scale = 0;
    const auto offset = Layout->ComputePageFitting(1, Rectangle2D(0, 0, 1000, 800), PageFitMode::FitWidth, scale);
    // 1000 / 612 is 1.633986..., which would round to 1.63399; cutting it off at five places keeps
    // the page from exceeding the viewport.
    EXPECT_DOUBLE_EQ(scale, 1.63398);
    EXPECT_GE(offset.X(), 0);
    // A zero-sized viewport keeps the scale.
    Layout->ComputePageFitting(1, Rectangle2D(0, 0, 0, 0), PageFitMode::FitPage, scale);
    // The output is overwritten with the layout's own scale of 1, not left at the 1.63398 from the
    // call before.
    EXPECT_DOUBLE_EQ(scale, 1);
}

TEST_F(DocumentViewerScrollBaseTestInWindow, ZoomToRoundsHalvesToEven)
{
    Build();
    // The point is brought to the middle of the view, so half of 400 by 300 is taken off: 202.5 -
    // 200 = 2.5 becomes 2, and 153.5 - 150 = 3.5 becomes 4. Rounding halves up would give 3 for
    // the first.
    Layout->ZoomTo(Point2D(202.5, 153.5), 1, false);
    EXPECT_DOUBLE_EQ(Layout->ScrollOffset().X(), 2);
    EXPECT_DOUBLE_EQ(Layout->ScrollOffset().Y(), 4);
    try {
        // NaN is refused before any scrolling, as no offset could be worked out from it.
        Layout->ZoomTo(Point2D(std::numeric_limits<double>::quiet_NaN(), 0), 1, false);
        FAIL();
    } catch (const Diagnostics::ArgumentException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Point does not have a valid value for X."));
        EXPECT_EQ(e.ParamName(), QStringLiteral("canvasPoint"));
    }
}

TEST_F(DocumentViewerScrollBaseTestInWindow, ScaleSetUnderAFitModeSwitchesToZoom)
{
    Build();
    ASSERT_EQ(Layout->FitMode(), PageFitMode::FitWidth);
    // Keeping the fit mode would let the next fitting undo the scale that was just set.
    Layout->SetScale(1.5);
    EXPECT_EQ(Layout->FitMode(), PageFitMode::Zoom);
    EXPECT_DOUBLE_EQ(Layout->Scale(), 1.5);
}

// A regression: a page at its fit kept the old window's scale when the
// window grew, until the user zoomed.
TEST_F(DocumentViewerScrollBaseTestInWindow, FittedPageIsFittedAgainWhenTheViewResizes)
{
    Build();
    Layout->Goto(1, PageFitMode::FitWidth, false);
    Run(20ms);
    double fitted = 0;
    // The expected scale comes from the layout's own fitting for the same size, so the check does
    // not repeat the rounding rule.
    Layout->ComputePageFitting(1, Rectangle2D(0, 0, 400, 300), PageFitMode::FitWidth, fitted);
    ASSERT_NEAR(Layout->Scale(), fitted, 1e-5);

    Layout->View()->setSize(QSizeF(800, 300));
    Run(20ms);
    Layout->ComputePageFitting(1, Rectangle2D(0, 0, 800, 300), PageFitMode::FitWidth, fitted);
    // Nothing but the size has changed, so the new scale must come from the resize itself.
    EXPECT_NEAR(Layout->Scale(), fitted, 1e-5);

    // Zoomed by the user: a new size keeps the user's scale.
    Layout->ZoomTo(Point2D(0, 0), 1.5, false);
    Run(20ms);
    Layout->View()->setSize(QSizeF(400, 300));
    Run(20ms);
    // Zooming has ended the fit mode, and without one a resize has nothing to fit again.
    EXPECT_NEAR(Layout->Scale(), 1.5, 1e-5);
}

TEST_F(DocumentViewerScrollBaseTestInWindow, RegionZoomNeedsALoadedView)
{
    Build(false, false);
    try {
        // Navigating to a page before loading is remembered, but a region zoom needs the viewport
        // at once, so it throws.
        Layout->Goto(1, Rectangle2D(0, 0, 10, 10), 5, false);
        FAIL();
    } catch (const Diagnostics::InvalidOperationException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("View must be loaded before changing the view."));
    }
}

TEST_F(DocumentViewerScrollBaseTestInWindow, RegionZoomCloseToTheScaleNavigatesByFitMode)
{
    Build();
    const auto pass = Layout->OnViewChanged(0, 0, 1);
    Run(20ms);
    // Set to Zoom so that navigating by the fit mode keeps the present scale; under FitWidth the
    // scale would change.
    Layout->SetFitMode(PageFitMode::Zoom);
    Run(600ms);
    // The region fills the viewport at about the current scale.
    Layout->Goto(2, Rectangle2D(0, 0, 398, 298), 0, false);
    // The animated scroll prepares the pages at its target at once.
    EXPECT_DOUBLE_EQ(Layout->Scale(), 1);
    EXPECT_DOUBLE_EQ(Layout->Viewport().MinY(), 797);
    // Lets the animated scroll end before the fixture is taken down.
    Run(600ms);
}

TEST_F(DocumentViewerScrollBaseTestInWindow, RegionZoomHighlightsTheRegionUntilItFades)
{
    Build();
    const auto pass = Layout->OnViewChanged(0, 0, 1);
    Run(20ms);
    const auto before = Layout->Canvas()->childItems().size();
    Layout->Goto(2, Rectangle2D(100, 100, 140, 120), 10, true);
    // The highlight is exactly one extra item on the canvas, which is why the children are counted
    // before the call.
    EXPECT_EQ(Layout->Canvas()->childItems().size(), before + 1);
    // A zoom well beyond the current scale.
    EXPECT_GT(Layout->Scale(), 5);
    // The fade runs on the real clock, not on the fixture's virtual time, so Run would not move
    // it. The loop stops as soon as the item is gone, and the deadline keeps a highlight that
    // stays from hanging the test.
    QDeadlineTimer fade(1500);
    while (!fade.hasExpired() && Layout->Canvas()->childItems().size() > before)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(Layout->Canvas()->childItems().size(), before);
}

TEST_F(DocumentViewerScrollBaseTestInWindow, UpdateOffsetIsForChildrenOnly)
{
    Build();
    try {
        // Build makes a layout of its own by default, and such a layout is moved by its scrolling
        // and not by a parent.
        Layout->UpdateOffset(Rectangle2D(0, 0, 10, 10), PageFitMode::FitPage, false);
        FAIL();
    } catch (const Diagnostics::ArgumentException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Layout must be a child."));
    }
}

TEST_F(DocumentViewerScrollBaseTestInWindow, HitTestsUseTheBoxAtRotationZero)
{
    Build();
    // Before any update no page counts as visible.
    EXPECT_EQ(Layout->GetPageFromDocViewPoint(Point2D(10, 10)), nullptr);
    // The lower right corner still belongs to the page. The gap from 792 to 797 belongs to none,
    // and 797 is the first line of page 2.
    EXPECT_EQ(Layout->GetPageFromCanvasPoint(Point2D(612, 792), false), Pages[0]);
    EXPECT_EQ(Layout->GetPageFromCanvasPoint(Point2D(300, 794), false), nullptr);
    EXPECT_EQ(Layout->GetPageFromCanvasPoint(Point2D(300, 797), false), Pages[1]);
    const auto pass = Layout->OnViewChanged(0, 0, 1);
    Run(20ms);
    EXPECT_EQ(Layout->GetPageFromDocViewPoint(Point2D(10, 10)), Pages[0]);
    // The flag limits the search to visible pages. The point lies on page 2, but the viewport ends
    // at 300, so nothing is found.
    EXPECT_EQ(Layout->GetPageFromCanvasPoint(Point2D(300, 900), true), nullptr);
    Layout->SetRotation(Types::Numerics::Angle::FromDegrees(-270));
    // After the rotation the same canvas point still finds page 2, so hit tests do not turn the
    // page boxes.
    EXPECT_EQ(Layout->GetPageFromCanvasPoint(Point2D(300, 900), false), Pages[1]);
}

TEST_F(DocumentViewerScrollBaseTestInWindow, TransformsBetweenSpaces)
{
    Build();
    const auto pass = Layout->OnViewChanged(0, 100, 1);
    Run(20ms);
    EXPECT_EQ(Layout->TransformViewportPointToCanvasPoint(Point2D(5, 5), 0), Point2D(0, 0));
    // Page 2 starts at 797, so y = 20 on the page is 817 on the canvas; the line below goes the
    // other way.
    EXPECT_EQ(Layout->TransformPagePointToCanvasPoint(Point2D(10, 20), 2), Point2D(10, 817));
    EXPECT_EQ(Layout->TransformCanvasPointToPagePoint(Point2D(10, 817), 2), Point2D(10, 20));
    // The scroll of 100 is taken off: 20 - 100 = -80, a point above the visible part. Points out
    // of sight are mapped and not clamped.
    EXPECT_EQ(Layout->TransformPagePointToDocViewPoint(Point2D(10, 20), 1), Point2D(10, -80));
    EXPECT_EQ(Layout->TransformDocViewPointToPagePoint(Point2D(10, -80), 1), Point2D(10, 20));
    // An unknown page leaves the point as it is.
    EXPECT_EQ(Layout->TransformPagePointToCanvasPoint(Point2D(10, 20), 99), Point2D(10, 20));
}

TEST_F(DocumentViewerScrollBaseTestInWindow, NarrowCanvasIsCentredInTheViewport)
{
    Build();
    const auto pass = Layout->OnViewChanged(0, 0, 0.5);
    // The scale has changed, so the longer wait applies before the view is at rest.
    Run(600ms);
    // 612 × 0.5 = 306 wide in a 400 wide viewport: 47 on each side.
    EXPECT_EQ(Layout->TransformCanvasPointToViewportPoint(Point2D(0, 0)).X(), 47);
    EXPECT_EQ(Layout->TransformViewportPointToCanvasPoint(Point2D(47, 0)).X(), 0);
}

TEST_F(DocumentViewerScrollBaseTestInWindow, FailingPassIsLoggedAndTheNextRuns)
{
    Build();
    // Emptied so that the count at the end covers only the two passes that follow.
    Pages[0]->VisibleRenders.clear();
    Pages[0]->ThrowOnRender = true;
    const auto failing = Layout->OnViewChanged(0, 10, 1);
    // The exception must stay inside the pass: if it came out of the waiting flow, it would
    // surface here.
    Run(20ms);
    Pages[0]->ThrowOnRender = false;
    const auto next = Layout->OnViewChanged(0, 20, 1);
    Run(20ms);
    // One render, from the second pass. A failure that left the pass marked as running would block
    // it and give none.
    EXPECT_EQ(Pages[0]->VisibleRenders.size(), 1u);
}

TEST_F(DocumentViewerScrollBaseTestInWindow, PointerOverAPageFollowsMovesAndScrolls)
{
    Build();
    const auto first = Layout->OnViewChanged(0, 0, 1);
    Run(20ms);
    const QPointF at(100, 50);
    QMouseEvent move(QEvent::MouseMove, at, Window.Window->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    // Sent to the window so that Qt finds the item under the pointer itself, as with a real mouse.
    QCoreApplication::sendEvent(Window.Window.get(), &move);
    Kestrova::Testing::QuickWindow::ProcessEvents();
    EXPECT_TRUE(Pointer->IsOverPage());
    EXPECT_EQ(Pointer->PageNumber(), 1);
    EXPECT_EQ(Pointer->PageCoordinate(), Point2D(100, 50));

    // A scroll under the resting pointer updates the coordinate on the
    // last page found.
    Layout->Goto(Point2D(0, 300), false);
    Run(20ms);
    EXPECT_EQ(Pointer->PageNumber(), 1);
    // No mouse event was sent after the scroll. The pointer rests at y = 50 in the view, and 300
    // of scrolling makes that 350 on the page.
    EXPECT_EQ(Pointer->PageCoordinate(), Point2D(100, 350));
}

TEST_F(DocumentViewerScrollBaseTestInWindow, PointerComingOnRecordsItsViewerCoordinateBeforeItIsOver)
{
    Build();
    const auto first = Layout->OnViewChanged(0, 0, 1);
    Run(20ms);
    // The pointer off the window first: a new window may find it over its pages.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(Window.Window.get(), &leave);
    Kestrova::Testing::QuickWindow::ProcessEvents();
    // The notice awaited below comes only on a change to being over a page, so the pointer has to
    // be off first.
    ASSERT_FALSE(Pointer->IsOverPage());
    std::optional<Point2D> seen;
    // Reads the coordinate inside the notice itself, because a listener may use it right there;
    // read afterwards, it would hide a wrong order of updates. Only the first notice counts.
    auto connection = Pointer->PropertyChanged.Subscribe([&](const QString& name) {
        if (name == QLatin1String("IsOverPage") && Pointer->IsOverPage() && !seen)
            seen = Pointer->DocumentViewerCoordinate();
    });
    const QPointF at(100, 50);
    QMouseEvent move(QEvent::MouseMove, at, Window.Window->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(Window.Window.get(), &move);
    Kestrova::Testing::QuickWindow::ProcessEvents();
    ASSERT_TRUE(seen);
    const auto page = Layout->GetPageFromDocViewPoint(*seen);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->PageNumber(), 1u);
    // Mapping the recorded coordinate back gives the place of the mouse, so it was already the new
    // value and not one left from before.
    EXPECT_EQ(Layout->TransformDocViewPointToPagePoint(*seen, 1), Point2D(100, 50));
}

// One line of text on page 1, page space x 100 to 150, y 40 to 50.
std::shared_ptr<Kestrova::Testing::Document::MemoryDocument> DocumentWithALine(FakeLayoutPage& page)
{
    // Returns the document so that the caller can keep it alive for as long as the fake page uses
    // its page.
    auto document = Kestrova::Testing::Document::MemoryDocument::Create({Rectangle2D(0, 0, 612, 792)});
    auto memoryPage = std::dynamic_pointer_cast<Kestrova::Testing::Document::MemoryPage>(document->GetPage(1));
    Document::Text::TextExtractBuilder builder(memoryPage);
    builder.BeginLine(1, 1);
    builder.BeginWord();
    // Ten characters, each 5 wide, make the line run from 100 to 100 + 10 * 5 = 150.
    for (int i = 0; i < 10; ++i)
        builder.CommitCharacter(Rectangle2D(100 + i * 5, 40, 105 + i * 5, 50).ToQuadrilateral(), QChar(u'a' + i));
    builder.CommitWord();
    builder.CommitLine();
    memoryPage->SetText(builder.ExtractRoot());
    page.DocumentPage = memoryPage;
    return document;
}

TEST_F(DocumentViewerScrollBaseTestInWindow, TouchDoubleTapZoomsToTheLineOrCloser)
{
    using Model::UI::Pointer::PointerType;
    struct Case
    {
        const char* Name;
        PointerType Type;
        QPointF At;
        bool ZoomLocked;
        double Scale;
    };
    // The line grown by 1 is 52 x 12; the viewport less 125 on each side
    // leaves 150 x 50.
    const std::vector<Case> cases = {
        {"touch on the line", PointerType::Touch, {120, 45}, false, 150.0 / 52},
        {"touch beside the text", PointerType::Touch, {300, 200}, false, 5},
        {"mouse", PointerType::Mouse, {120, 45}, false, 1},
        {"pen", PointerType::Pen, {300, 200}, false, 1},
        {"zoom locked", PointerType::Touch, {120, 45}, true, 1},
    };
    for (const Case& c : cases) {
        Build();
        const auto document = DocumentWithALine(*Pages[0]);
        const auto first = Layout->OnViewChanged(0, 0, 1);
        Run(20ms);
        Layout->SetIsZoomLocked(c.ZoomLocked);
        // The tap is given in scene coordinates, so the place in the window is mapped first.
        Layout->ProcessDoubleTap(c.Type, Window.Root()->mapToScene(c.At));
        EXPECT_DOUBLE_EQ(Layout->Scale(), c.Scale) << c.Name;
        Run(600ms);
        // The fake pages are shared by all cases, so the text page is let go before its document
        // ends with this round.
        Pages[0]->DocumentPage.reset();
    }
}

TEST_F(DocumentViewerScrollBaseTestInWindow, DoubleTapBeforeLoadDoesNothing)
{
    Build(false, false);
    // The same touch beside the text would zoom to 5 in a loaded view; here the scale must stay at
    // 1 and nothing may be thrown.
    Layout->ProcessDoubleTap(Model::UI::Pointer::PointerType::Touch, QPointF(300, 200));
    EXPECT_DOUBLE_EQ(Layout->Scale(), 1);
}

// The viewer the tool services name, for mapping the canvas into it.
class ViewerInput final : public Services::ToolInteraction::IToolInputContext
{
public:
    explicit ViewerInput(QObject* viewer) : _viewer(viewer) {}
    QObject* Viewer() const override { return _viewer; }
    std::shared_ptr<Services::ToolInteraction::IToolInputPage> Page() const override { return nullptr; }
    std::shared_ptr<Model::Data::ContextDoc::IDataEditor> DocEditor() const override { return nullptr; }

private:
    // Not owned: whoever sets the context must take it back before the viewer goes away.
    QObject* _viewer;
};

TEST_F(DocumentViewerScrollBaseTestInWindow, ScrollViewerPointsMapIntoTheViewer)
{
    Build();
    const auto first = Layout->OnViewChanged(0, 0, 1);
    Run(20ms);
    // Without a viewer the points come back as they are.
    EXPECT_EQ(Layout->TransformPointFromScrollViewerSpaceToDocumentViewerSpace(Point2D(100, 350)), QPointF(100, 350));

    auto* viewer = new QQuickItem(Window.Root());
    viewer->setParentItem(Window.Root());
    viewer->setPosition(QPointF(30, 40));
    Tools->SetInputContext(std::make_shared<ViewerInput>(viewer));
    Layout->Goto(Point2D(0, 300), false);
    Run(20ms);
    const QList<QPointF> mapped =
        Layout->TransformPointsFromScrollViewerSpaceToDocumentViewerSpace({Point2D(100, 350), Point2D(0, 300)});
    // The scroll of 300 is taken off first and then the viewer's position (30, 40): (100, 350)
    // becomes (100, 50) and then (70, 10). The points keep their order.
    EXPECT_EQ(mapped, (QList<QPointF>{QPointF(70, 10), QPointF(-30, -40)}));
    EXPECT_EQ(mapped[0], Layout->Canvas()->mapToItem(viewer, QPointF(100, 350)));
    // The tool service is a member of the fixture and would otherwise still name the viewer while
    // the window is taken down.
    Tools->SetInputContext(nullptr);
}

TEST_F(DocumentViewerScrollBaseTestInWindow, TouchPinchZoomsTheView)
{
    QPointingDevice* touch = TouchScreen();
    struct Case
    {
        int FromGap;
        int ToGap;
        double Least;
        double Most;
    };
    // The pinch counts from the gap at which it took over, a little past
    // the first one.
    for (const Case& c : {Case{100, 200, 1.1, 2.0}, Case{200, 100, 0.5, 0.9}}) {
        Build();
        const auto first = Layout->OnViewChanged(0, 0, 1);
        Run(20ms);
        Pinch(Window.Window.get(), touch, QPoint(200, 150), c.FromGap, c.ToGap);
        Run(600ms);
        // The gaps alone would give 200 / 100 = 2 and 100 / 200 = 0.5. The starting gap is
        // somewhat past the first one, so the scale ends short of these, and a range is checked
        // instead of a value.
        EXPECT_GE(Layout->Scale(), c.Least) << c.FromGap << " to " << c.ToGap;
        EXPECT_LE(Layout->Scale(), c.Most) << c.FromGap << " to " << c.ToGap;
        EXPECT_EQ(Layout->FitMode(), PageFitMode::Zoom);
    }
}

} // namespace

} // namespace document_viewer_scroll_base_test
} // namespace Kestrova::Shared::Canvas::KestrovaCanvas::Layouts
