/*
 * Tests how the single layout cuts a page list into screens of a fixed number of pages, pads them
 * with dummy pages, and shows one screen at a time in a flip view. The first tests drive the
 * layout and the dummy page without a window, so they cover indexing, bounds and refused
 * arguments. The rest share a fixture that applies the pages, puts the view into a 400 x 300
 * window and lets it settle before the test navigates. These then compare the selected index, the
 * scale, the visible page numbers and the fake pages' render records after flips, swipes, pinches
 * and taps.
 */
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerPageDummy.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/Layouts/DocumentViewerSingleLayout.h"

#include "LayoutFakes.h"
#include "LayoutWindowTest.h"
#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Diagnostics/NotSupportedException.h"
#include "KvTesting/AsyncTestSupport.h"
#include "KvTesting/QuickWindow.h"

#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QTest>

#include <chrono>

namespace Kestrova::Shared::Canvas::KestrovaCanvas::Layouts {
namespace document_viewer_single_layout_test {

namespace {

using Document::Enumerations::PageFitMode;
using Types::Geometry::Point2D;
using Types::Geometry::Rectangle2D;
using namespace Testing;
using namespace std::chrono_literals;

// Page numbers of each screen; 0 stands for a placeholder made from page 1,
// placeholders made from other pages show their source's number - 1.
std::vector<std::vector<std::uint32_t>> Screens(const DocumentViewerSingleLayout& layout)
{
    std::vector<std::vector<std::uint32_t>> screens;
    for (const auto& child : layout.Children()) {
        std::vector<std::uint32_t> numbers;
        for (const auto& page : child->Pages())
            numbers.push_back(page->PageNumber());
        screens.push_back(numbers);
    }
    return screens;
}

TEST(DocumentViewerSingleLayoutTest, CutsThePagesIntoScreens)
{
    struct Case
    {
        std::uint32_t PerScreen;
        std::uint32_t Skip;
        // Inside the struct this field hides the helper function of the same name; in the loop
        // body below, Screens(layout) still calls the function.
        std::vector<std::vector<std::uint32_t>> Screens;
    };
    // Five pages at two per screen leave one slot over. With skip 0 it trails page 5 and shows 5 -
    // 1 = 4; with skip 1 it leads page 1 and shows 0, and the last screen is then full.
    for (const Case& c : {Case{2, 0, {{1, 2}, {3, 4}, {5, 4}}}, Case{2, 1, {{0, 1}, {2, 3}, {4, 5}}},
                          Case{1, 0, {{1}, {2}, {3}, {4}, {5}}}}) {
        DocumentViewerSingleLayout layout(Vdt(), Ti(), PointerState(), TransitionSettings(), c.PerScreen, 5.0, c.Skip);
        layout.Apply(AsPages(MakePages(5)), PageFitMode::FitPage, 1);
        EXPECT_EQ(Screens(layout), c.Screens) << c.PerScreen << " per screen, skip " << c.Skip;
        // The index counts from zero and includes the skipped slots: page 5 gives (5 - 1 + 0) / 2
        // = 2 and (5 - 1 + 1) / 2 = 2, but 4 with one page per screen.
        EXPECT_EQ(layout.DetermineChildIndex(5), c.PerScreen == 1 ? 4u : 2u);
    }
}

TEST(DocumentViewerSingleLayoutTest, FindsTheScreenOfAPage)
{
    // No pages are applied here, so the index has to come from the page count per screen and the
    // skip alone. Page 2 gives (2 - 1 + 1) / 2 = 1, because the skipped slot pushes it off the
    // first screen.
    DocumentViewerSingleLayout layout(Vdt(), Ti(), PointerState(), TransitionSettings(), 2, 5.0, 1);
    EXPECT_EQ(layout.DetermineChildIndex(1), 0u);
    EXPECT_EQ(layout.DetermineChildIndex(2), 1u);
    EXPECT_EQ(layout.DetermineChildIndex(5), 2u);
}

TEST(DocumentViewerSingleLayoutTest, PlaceholderTakesTheSizeOfTheLastPage)
{
    DocumentViewerSingleLayout layout(Vdt(), Ti(), PointerState(), TransitionSettings(), 2, 5.0, 0);
    auto pages = MakePages(4);
    // The last page differs in size from the others, so a placeholder sized from any other page
    // would show up in the checks below.
    pages.push_back(std::make_shared<FakeLayoutPage>(5, 300, 400));
    layout.Apply(AsPages(pages), PageFitMode::FitPage, 1);
    // Page 5 stands alone on the third screen, so the placeholder is in that screen's second slot.
    const auto& placeholder = layout.Children()[2]->Pages()[1];
    EXPECT_EQ(placeholder->ScreenBounds().Width(), 300);
    EXPECT_EQ(placeholder->ScreenBounds().Height(), 400);
    // The placeholder starts after page 5 and the gap: 300 + 5 = 305.
    EXPECT_EQ(placeholder->ScreenBounds().MinX(), 305);
}

TEST(DocumentViewerSingleLayoutTest, RefusesBadArguments)
{
    // FAIL() returns from the test when the constructor accepts the arguments. A try block is used
    // because the message and the parameter name are checked as well as the type.
    try {
        DocumentViewerSingleLayout layout(Vdt(), Ti(), PointerState(), TransitionSettings(), 0, 5.0, 0);
        FAIL();
    } catch (const Diagnostics::ArgumentException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Must be greater than zero."));
        EXPECT_EQ(e.ParamName(), QStringLiteral("pagesPerScreen"));
    }
    try {
        // The skip must stay below the pages per screen: with two per screen 1 is the largest
        // allowed, as 2 would make a first screen of placeholders alone.
        DocumentViewerSingleLayout layout(Vdt(), Ti(), PointerState(), TransitionSettings(), 2, 5.0, 2);
        FAIL();
    } catch (const Diagnostics::ArgumentException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("skipCount must be less than the number of pages per screen."));
        EXPECT_EQ(e.ParamName(), QStringLiteral("skipCount"));
    }
    EXPECT_THROW(DocumentViewerSingleLayout(nullptr, Ti(), PointerState(), TransitionSettings(), 1, 5.0, 0), Diagnostics::ArgumentException);
}

TEST(DocumentViewerSingleLayoutTest, RegionZoomNeedsALoadedView)
{
    DocumentViewerSingleLayout layout(Vdt(), Ti(), PointerState(), TransitionSettings(), 1, 5.0, 0);
    layout.Apply(AsPages(MakePages(3)), PageFitMode::FitPage, 1);
    // Before the view is in a window, looking up a page by point answers null, while zooming to a
    // region throws.
    EXPECT_EQ(layout.GetPageFromDocViewPoint(Point2D(1, 1)), nullptr);
    try {
        layout.Goto(1, Rectangle2D(0, 0, 10, 10), 5, false);
        FAIL();
    } catch (const Diagnostics::InvalidOperationException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("View is not loaded in the visual tree."));
    }
}

TEST(DocumentViewerPageDummyTest, ShowsNothingAndRefusesPlacedItems)
{
    const FakeLayoutPage source(1, 612, 792);
    DocumentViewerPageDummy dummy(source);
    EXPECT_EQ(dummy.PageNumber(), 0u);
    dummy.UpdatePosition(10, 20, Types::Numerics::Angle());
    // The dummy takes its size from the source and its corner from UpdatePosition: 10 + 612 = 622
    // and 20 + 792 = 812. Rectangle2D is given two corners here, not a width and height.
    EXPECT_EQ(dummy.ScreenBounds(), Rectangle2D(10, 20, 622, 812));
    // The areas passed in cover the dummy completely, so the state below stays OutOfRange because
    // of what it is, not where it stands.
    dummy.UpdateView(Rectangle2D(0, 0, 1000, 1000), Rectangle2D(0, 0, 1000, 1000), Rectangle2D(0, 0, 1000, 1000), 1,
                     true);
    EXPECT_EQ(dummy.State(), PageRenderMode::OutOfRange);
    // The point lies inside ScreenBounds, yet the polygon does not contain it: a dummy keeps its
    // place in the layout but is not hit as a page.
    EXPECT_FALSE(dummy.PagePolygon().Contains(Point2D(100, 100)));
    try {
        // A null item is enough, since the refusal does not depend on which item is placed.
        dummy.Place(nullptr, Rectangle2D(), Types::Geometry::Matrix2D(), 0, false);
        FAIL();
    } catch (const Diagnostics::NotSupportedException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Dummy pages cannot have placed items."));
    }
    EXPECT_THROW(dummy.Unplace(nullptr), Diagnostics::NotSupportedException);
}

TEST(DocumentViewerPageDummyTest, ContainerStandsWhereThePageWouldThroughItsMatrix)
{
    // A page as the engine gives it: y up, flipped onto the screen.
    FakeLayoutPage source(3, 612, 792);
    // The scale applies first, then the shift, so y becomes 792 - y. In the other order the page
    // would land above the origin instead of on it.
    source.Screen = Types::Geometry::Matrix2D::CreateScale(1, -1) * Types::Geometry::Matrix2D::CreateTranslation(0, 792);
    DocumentViewerPageDummy dummy(source);
    dummy.UpdatePosition(10, 20, Types::Numerics::Angle());
    dummy.UpdateContainer();
    EXPECT_EQ(dummy.ScreenBounds(), Rectangle2D(10, 20, 622, 812));
    QQuickItem* container = dummy.Container();
    // QRectF takes a width and height, unlike the corners above, so both checks describe the same
    // place. Mapping a rectangle gives its bounding box, which hides the flip; the corner check
    // below is what shows it.
    EXPECT_EQ(container->mapRectToScene(QRectF(0, 0, 612, 792)), QRectF(10, 20, 612, 792));
    // The page's lower-left corner lands at the bottom of its place.
    EXPECT_EQ(container->mapToScene(QPointF(0, 0)), QPointF(10, 812));
}

// Pages two per screen in a 400 x 300 window, in virtual time.
class DocumentViewerSingleLayoutTestInWindow : public LayoutWindowTest
{
protected:
    // Reads Pages and ViewerSettings, so a test that wants other values must set them before
    // calling this. The view joins the window after the pages are applied and the size is set, and
    // Settle then runs the resulting work to its end.
    void Build(PageFitMode mode, std::uint32_t skip = 0)
    {
        Layout = std::make_unique<DocumentViewerSingleLayout>(Vdt(), Ti(), PointerState(), ViewerSettings, 2, 5.0,
                                                              skip);
        Layout->Apply(AsPages(Pages), mode, 1);
        Layout->View()->setSize(QSizeF(400, 300));
        Layout->View()->setParentItem(Window.Root());
        Settle();
    }
    // The layout goes before the base fixture is torn down, because its view hangs under that
    // fixture's window.
    void TearDown() override
    {
        Layout.reset();
        LayoutWindowTest::TearDown();
    }

    // Shared with the layout, so a test can change a setting after Build and watch the layout
    // follow.
    std::shared_ptr<LayoutViewerSettings> ViewerSettings = TransitionSettings();
    std::vector<std::shared_ptr<FakeLayoutPage>> Pages = MakePages(5);
    // Declared after Pages, so it would also be destroyed before them.
    std::unique_ptr<DocumentViewerSingleLayout> Layout;
};

TEST_F(DocumentViewerSingleLayoutTestInWindow, FitPageFitsEveryScreen)
{
    Build(PageFitMode::FitPage);
    ASSERT_NE(Layout->SelectedLayout(), nullptr);
    // Two pages of 612 side by side with a gap of 5 in 400 x 300.
    const double fitted = std::floor(400.0 / 1229 * 100000) / 100000;
    EXPECT_DOUBLE_EQ(Layout->SelectedLayout()->Scale(), fitted);
    Layout->SetSelectedIndex(1);
    Settle();
    EXPECT_EQ(Layout->SelectedLayout(), Layout->Children()[1].get());
    EXPECT_DOUBLE_EQ(Layout->SelectedLayout()->Scale(), fitted);
    // Pages 3 and 4 are equally visible; the first of them is reported.
    EXPECT_EQ(Layout->MostVisiblePageNumber(), 3u);
}

TEST_F(DocumentViewerSingleLayoutTestInWindow, ZoomKeepsTheScaleAcrossFlips)
{
    Build(PageFitMode::Zoom);
    Layout->SetScale(1.7);
    Settle();
    Layout->SetSelectedIndex(1);
    Settle();
    EXPECT_DOUBLE_EQ(Layout->Children()[1]->Scale(), 1.7);
    EXPECT_EQ(Layout->FitMode(), PageFitMode::Zoom);
}

TEST_F(DocumentViewerSingleLayoutTestInWindow, NeighboursStayLoadedAndPlaceholdersAreNeverVisible)
{
    // The skip gives three screens with a placeholder leading the first. Selecting the middle one
    // makes both others its neighbours.
    Build(PageFitMode::FitPage, 1);
    Layout->SetSelectedIndex(1);
    Run(600ms);
    for (const auto& child : Layout->Children())
        EXPECT_TRUE(child->IsLoaded());
    Layout->SetSelectedIndex(0);
    Run(600ms);
    ASSERT_TRUE(Layout->VisiblePages().has_value());
    // A placeholder made from page 1 has number 0, so that number must not appear among the
    // visible pages.
    EXPECT_EQ(Layout->VisiblePages()->count(0), 0u);
    EXPECT_EQ(Layout->VisiblePages()->count(1), 1u);
    // The screen beside the one shown renders ahead but is not visible.
    EXPECT_NE(Pages[1]->State(), PageRenderMode::Visible);
    // Page 2 is on the second screen, so its state lies between the two: prepared, but not shown.
    EXPECT_NE(Pages[1]->State(), PageRenderMode::OutOfRange);
}

TEST_F(DocumentViewerSingleLayoutTestInWindow, GotoFlipsToThePagesScreen)
{
    Build(PageFitMode::FitPage);
    Layout->Goto(5, PageFitMode::FitPage, false);
    Run(600ms);
    EXPECT_EQ(Layout->SelectedIndex(), 2);
    // The placeholder beside page 5 does not count as the most visible page.
    EXPECT_EQ(Layout->MostVisiblePageNumber(), 5u);
    // A page past the last screen: a warning, no flip.
    Layout->Goto(9, PageFitMode::FitPage, false);
    // Page 9 would need screen index (9 - 1) / 2 = 4, but five pages make only indexes 0 to 2.
    EXPECT_EQ(Layout->SelectedIndex(), 2);
}

// A finger drawn across the window from right to left, or back.
void Swipe(QWindow* window, QPointingDevice* touch, bool toNext)
{
    // Ten steps of 30 pixels cover 300 of the 400, from 350 to 50 or back, so the finger stays
    // inside the window.
    const int from = toNext ? 350 : 50;
    const int step = toNext ? -30 : 30;
    QTest::touchEvent(window, touch).press(0, QPoint(from, 150));
    // Events are processed after each step so that the view sees a moving finger, not one jump.
    Kestrova::Testing::QuickWindow::ProcessEvents();
    for (int i = 1; i <= 10; ++i) {
        QTest::touchEvent(window, touch).move(0, QPoint(from + i * step, 150));
        Kestrova::Testing::QuickWindow::ProcessEvents();
    }
    QTest::touchEvent(window, touch).release(0, QPoint(from + 10 * step, 150));
    Kestrova::Testing::QuickWindow::ProcessEvents();
}

TEST_F(DocumentViewerSingleLayoutTestInWindow, TwentyPagesShowTwoAtATimeAndASwipeFlips)
{
    Pages = MakePages(20);
    Build(PageFitMode::FitPage);
    ASSERT_EQ(Layout->Children().size(), 10u);
    ASSERT_TRUE(Layout->VisiblePages().has_value());
    EXPECT_EQ(*Layout->VisiblePages(), (std::set<std::uint32_t>{1, 2}));
    EXPECT_FALSE(Pages[0]->VisibleRenders.empty());
    // Screens far from the one shown give up their tiles.
    EXPECT_TRUE(Pages[19]->VisibleRenders.empty());
    // Either kind of disposal counts, so the sum is checked and not which one was used.
    EXPECT_GT(Pages[19]->TopDisposals + Pages[19]->FullDisposals, 0);

    // Two pages of 612 and a gap of 5 fill the width; the height leaves a
    // band above and below.
    const double fitted = std::floor(400.0 / 1229 * 100000) / 100000;
    const QImage grab = Grab(QStringLiteral("single-layout.png"));
    // (300 - 792 * 0.32546) / 2 is about 21, so the band samples lie about 10 pixels from the top
    // and bottom edges. Each page is about 199 pixels wide, which puts x = 100 in the left page
    // and x = 300 in the right.
    const int band = static_cast<int>((300 - 792 * fitted) / 2);
    EXPECT_NE(grab.pixelColor(100, band / 2), QColor(Qt::white));
    EXPECT_EQ(grab.pixelColor(100, 150), QColor(Qt::white));
    EXPECT_EQ(grab.pixelColor(300, 150), QColor(Qt::white));
    EXPECT_NE(grab.pixelColor(300, 300 - band / 2), QColor(Qt::white));

    Swipe(Window.Window.get(), Touch, true);
    Settle();
    EXPECT_EQ(Layout->SelectedIndex(), 1);
    EXPECT_EQ(Layout->SelectedLayout(), Layout->Children()[1].get());
    EXPECT_EQ(*Layout->VisiblePages(), (std::set<std::uint32_t>{3, 4}));
    EXPECT_EQ(Layout->MostVisiblePageNumber(), 3u);
    EXPECT_FALSE(Pages[2]->VisibleRenders.empty());
    EXPECT_EQ(Grab(QStringLiteral("single-layout-flipped.png")).pixelColor(100, 150), QColor(Qt::white));

    Swipe(Window.Window.get(), Touch, false);
    Settle();
    EXPECT_EQ(Layout->SelectedIndex(), 0);
    EXPECT_EQ(*Layout->VisiblePages(), (std::set<std::uint32_t>{1, 2}));
}

TEST_F(DocumentViewerSingleLayoutTestInWindow, PinchedZoomCarriesOverToTheNextScreen)
{
    Pages = MakePages(20);
    Build(PageFitMode::FitPage);
    const double fitted = Layout->Scale();
    Pinch(100, 200);
    const double zoomed = Layout->Scale();
    // The bound asks for a clear zoom without fixing the exact factor. Pinching also turns FitPage
    // into Zoom, the mode in which a flip keeps the scale instead of fitting again.
    EXPECT_GT(zoomed, fitted * 1.1);
    EXPECT_EQ(Layout->FitMode(), PageFitMode::Zoom);

    Layout->SetSelectedIndex(1);
    Settle();
    EXPECT_EQ(Layout->SelectedIndex(), 1);
    EXPECT_NEAR(Layout->Children()[1]->Scale(), zoomed, 0.001);
    EXPECT_NEAR(Layout->Scale(), zoomed, 0.001);
}

TEST_F(DocumentViewerSingleLayoutTestInWindow, FlipsByCodeSlideOnlyWhileTransitionsAnimate)
{
    // Set before Build, so the layout starts without animation.
    ViewerSettings->Animate = false;
    Pages = MakePages(20);
    Build(PageFitMode::FitPage);
    EXPECT_FALSE(Layout->UseTouchAnimationsForAllNavigation());
    EXPECT_EQ(Layout->View()->property("highlightMoveDuration").toInt(), 0);
    // Without the animation the list stands at the screen at once.
    Layout->SetSelectedIndex(5);
    Kestrova::Testing::QuickWindow::ProcessEvents();
    // Only pending events were processed and no time was run, so the list must already stand at 5
    // * 400 = 2000.
    EXPECT_DOUBLE_EQ(Layout->View()->property("contentX").toDouble(), 5 * 400.0);
    Run(600ms);
    // Screen index 5 starts at page 5 * 2 + 1 = 11.
    EXPECT_EQ(*Layout->VisiblePages(), (std::set<std::uint32_t>{11, 12}));

    // With the layout already built, the change goes through the setter, and both checks below
    // expect it to take effect without any time passing.
    ViewerSettings->SetAnimatePageTransitions(true);
    EXPECT_TRUE(Layout->UseTouchAnimationsForAllNavigation());
    EXPECT_GT(Layout->View()->property("highlightMoveDuration").toInt(), 0);
    Layout->SetSelectedIndex(6);
    // The flip now slides, so its position is read after settling.
    Settle();
    EXPECT_DOUBLE_EQ(Layout->View()->property("contentX").toDouble(), 6 * 400.0);
    EXPECT_EQ(*Layout->VisiblePages(), (std::set<std::uint32_t>{13, 14}));
}

TEST_F(DocumentViewerSingleLayoutTestInWindow, DisposeTakesTheScreensOutOfTheFlipView)
{
    Build(PageFitMode::FitPage);
    // A QPointer turns null when its item is destroyed, so the views can be checked after Dispose
    // without touching freed memory.
    std::vector<QPointer<QQuickItem>> screens;
    for (const auto& child : Layout->Children())
        screens.emplace_back(child->View());
    ASSERT_EQ(Layout->View()->property("count").toInt(), 3);
    Layout->Dispose();
    // No events run between Dispose and these checks, so the screens must be removed and deleted
    // at once, not by a deferred delete.
    EXPECT_EQ(Layout->View()->property("count").toInt(), 0);
    EXPECT_TRUE(Layout->Children().empty());
    for (const auto& screen : screens)
        EXPECT_TRUE(screen.isNull());
    // The pages are the caller's: their containers are still there.
    EXPECT_NE(Pages[0]->Container(), nullptr);
    // Runs whatever is still queued now that the screens are gone.
    Kestrova::Testing::QuickWindow::ProcessEvents();
}

TEST_F(DocumentViewerSingleLayoutTestInWindow, TouchDoubleTapZoomsTheScreenShown)
{
    Build(PageFitMode::FitPage);
    const double fitted = Layout->Scale();
    // A mouse double tap leaves the scale alone; the same tap by touch multiplies it by 5, from
    // 0.32546 to 1.6273.
    Layout->ProcessDoubleTap(Model::UI::Pointer::PointerType::Mouse, QPointF(100, 150));
    EXPECT_DOUBLE_EQ(Layout->SelectedLayout()->Scale(), fitted);
    Layout->ProcessDoubleTap(Model::UI::Pointer::PointerType::Touch, QPointF(100, 150));
    EXPECT_NEAR(Layout->SelectedLayout()->Scale(), fitted * 5, 1e-9);
    Settle();
    // The screen takes the new scale at once; the layout's own scale is compared after settling,
    // with a wider tolerance.
    EXPECT_NEAR(Layout->Scale(), fitted * 5, 0.001);
}

TEST(DocumentViewerSingleLayoutTest, NeedsEveryService)
{
    // Returns the parameter name that the constructor complains about. If nothing is thrown the
    // result is an empty string, which fails the comparison; other exception types pass through
    // and fail the test.
    const auto missing = [](auto make) {
        try {
            make();
        } catch (const Diagnostics::ArgumentException& e) {
            return e.ParamName();
        }
        return QString();
    };
    EXPECT_EQ(missing([] { DocumentViewerSingleLayout(Vdt(), nullptr, PointerState(), TransitionSettings(), 1, 5.0, 0); }),
              QStringLiteral("tiService"));
    EXPECT_EQ(missing([] { DocumentViewerSingleLayout(Vdt(), Ti(), PointerState(), nullptr, 1, 5.0, 0); }),
              QStringLiteral("canvasSettings"));
}

} // namespace

} // namespace document_viewer_single_layout_test
} // namespace Kestrova::Shared::Canvas::KestrovaCanvas::Layouts
