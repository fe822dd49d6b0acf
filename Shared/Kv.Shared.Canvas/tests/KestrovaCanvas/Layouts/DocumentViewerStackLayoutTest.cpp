/*
 * Checks how a stack layout places pages in a column or a line, which pages it counts as one row,
 * and how it answers wheel input. The geometry tests apply fake pages without a window and read
 * back the positions that the layout pushed into them. The windowed tests share one fixture with
 * twenty pages. They size the view and attach it to a real window, then let timers and animations
 * settle before reading scale, scroll offset, page states and pixels. The layout has to be applied
 * before its canvas, scale or offsets mean anything.
 */
#include "Kv.Shared.Canvas/KestrovaCanvas/Layouts/DocumentViewerStackLayout.h"

#include "LayoutFakes.h"
#include "LayoutWindowTest.h"
#include "Kv.Shared.Diagnostics/ArgumentException.h"

#include "KvTesting/AsyncTestSupport.h"
#include "KvTesting/QuickWindow.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <chrono>

namespace Kestrova::Shared::Canvas::KestrovaCanvas::Layouts {
namespace document_viewer_stack_layout_test {

namespace {

using Document::Enumerations::PageFitMode;
using namespace Testing;

// One spacing setup with the positions it should give for a 612 x 792 page above a 792 x 612 page,
// 5 apart.
struct StackCase
{
    bool SpaceEdges;
    // Total canvas height, including the edge gaps when SpaceEdges is set.
    double Height;
    double FirstY;
    double SecondY;
};

class DocumentViewerStackLayoutTest : public ::testing::TestWithParam<StackCase>
{
};

// The canvas takes the width of the widest page, 792, so the narrower page is indented by (792 -
// 612) / 2 = 90 and the wide one starts at 0.
TEST_P(DocumentViewerStackLayoutTest, StacksPagesCentredAcrossTheLine)
{
    const StackCase c = GetParam();
    DocumentViewerStackLayout layout(Vdt(), Ti(), PointerState(), 5.0, c.SpaceEdges, false, false);
    auto pages = std::vector<std::shared_ptr<FakeLayoutPage>>{std::make_shared<FakeLayoutPage>(1, 612, 792),
                                                              std::make_shared<FakeLayoutPage>(2, 792, 612)};
    layout.Apply(AsPages(pages), PageFitMode::FitWidth, 1);

    EXPECT_DOUBLE_EQ(layout.Canvas()->width(), 792);
    EXPECT_DOUBLE_EQ(layout.Canvas()->height(), c.Height);
    EXPECT_DOUBLE_EQ(pages[0]->ScreenBounds().MinX(), 90);
    EXPECT_DOUBLE_EQ(pages[0]->ScreenBounds().MinY(), c.FirstY);
    EXPECT_DOUBLE_EQ(pages[1]->ScreenBounds().MinX(), 0);
    EXPECT_DOUBLE_EQ(pages[1]->ScreenBounds().MinY(), c.SecondY);
    // Applying the layout also puts the page's item under the canvas; without that the page would
    // have a position but not be drawn.
    EXPECT_EQ(pages[0]->Container()->parentItem(), layout.Canvas());
    EXPECT_EQ(layout.MostVisiblePageNumber(), 1u);
}

// Without edge gaps the height is 792 + 5 + 612 = 1409 and the second page starts at 792 + 5 =
// 797. With them a gap of 5 is added above and below, giving 1419, and both pages move down by 5.
INSTANTIATE_TEST_SUITE_P(Spacing, DocumentViewerStackLayoutTest,
                         ::testing::Values(StackCase{false, 1409, 0, 797}, StackCase{true, 1419, 5, 802}),
                         [](const auto& info) { return info.param.SpaceEdges ? "EdgeSpacing" : "NoEdgeSpacing"; });

// Side by side, the width is 600 + 5 + 600 = 1205 and the second page starts at 605. The 400 high
// page is centred against the 800 high one, at (800 - 400) / 2 = 200. Both pages count as one row.
TEST(DocumentViewerStackLayoutTestGeometry, HorizontalStackCentresOnTheTallerPage)
{
    DocumentViewerStackLayout layout(Vdt(), Ti(), PointerState(), 5.0, false, true, true);
    auto pages = std::vector<std::shared_ptr<FakeLayoutPage>>{std::make_shared<FakeLayoutPage>(1, 600, 800),
                                                              std::make_shared<FakeLayoutPage>(2, 600, 400)};
    layout.Apply(AsPages(pages), PageFitMode::FitWidth, 1);

    EXPECT_DOUBLE_EQ(layout.Canvas()->width(), 1205);
    EXPECT_DOUBLE_EQ(layout.Canvas()->height(), 800);
    EXPECT_DOUBLE_EQ(pages[0]->ScreenBounds().MinY(), 0);
    EXPECT_DOUBLE_EQ(pages[1]->ScreenBounds().MinX(), 605);
    EXPECT_DOUBLE_EQ(pages[1]->ScreenBounds().MinY(), 200);
    EXPECT_EQ(layout.FindPageIndiciesInRow(1), (std::vector<std::uint32_t>{0, 1}));
}

TEST(DocumentViewerStackLayoutTestGeometry, VerticalRowIsThePageAlone)
{
    DocumentViewerStackLayout layout(Vdt(), Ti(), PointerState(), 5.0, false, false, false);
    layout.Apply(AsPages(MakePages(3)), PageFitMode::FitWidth, 1);
    // Argument and result are zero-based indices, not page numbers: 2 is the last of the three
    // pages.
    EXPECT_EQ(layout.FindPageIndiciesInRow(2), (std::vector<std::uint32_t>{2}));
}

// Each call leaves out a single service and passes valid ones otherwise, so the exception can only
// come from that argument.
TEST(DocumentViewerStackLayoutTestGeometry, ConstructionRefusesMissingServices)
{
    EXPECT_THROW(DocumentViewerStackLayout(nullptr, Ti(), PointerState(), 5.0, false, false, false),
                 Diagnostics::ArgumentException);
    EXPECT_THROW(DocumentViewerStackLayout(Vdt(), Ti(), nullptr, 5.0, false, false, false), Diagnostics::ArgumentException);
}

// A 20-page document in a real window, driven by wheel events.
class DocumentViewerStackLayoutTestInWindow : public LayoutWindowTest
{
protected:
    // The layout goes first, while the window and the virtual clock of the base fixture are still
    // set up.
    void TearDown() override
    {
        Layout.reset();
        LayoutWindowTest::TearDown();
    }

    // Kept by the fixture as fakes, so a test can inspect what the layout did to them after
    // handing them over.
    std::vector<std::shared_ptr<FakeLayoutPage>> Pages = MakePages(20);
    std::unique_ptr<DocumentViewerStackLayout> Layout;
};

TEST_F(DocumentViewerStackLayoutTestInWindow, WheelScrollsAndZoomsAndTilesFollow)
{
    Layout = std::make_unique<DocumentViewerStackLayout>(Vdt(), Ti(), PointerState(), 5.0, false, false, false);
    Layout->Apply(AsPages(Pages), PageFitMode::FitPage, 1);
    Layout->Goto(1, PageFitMode::FitPage, false);
    // The view gets its size only after Apply and Goto, so the scale checked below shows that the
    // fit follows a later resize.
    Layout->View()->setSize(QSizeF(400, 300));
    Window.Window->setColor(Qt::darkGray);
    Layout->View()->setParentItem(Window.Root());
    Settle();
    // Height is the tighter limit, since 300 / 792 is less than 400 / 612. The layout cuts the
    // scale down to five decimals: 0.378787... becomes 0.37878, so the page never ends up larger
    // than the view.
    const double fitted = std::floor(300.0 / 792 * 100000) / 100000;
    ASSERT_DOUBLE_EQ(Layout->Scale(), fitted);

    Wheel(-120, Qt::NoModifier);
    // The viewport sits on whole pixels while the scroll offset may hold a fraction, hence the
    // rounding.
    EXPECT_DOUBLE_EQ(Layout->Viewport().MinY(), std::round(Layout->ScrollOffset().Y()));
    EXPECT_GT(Layout->Viewport().MinY(), 0);
    EXPECT_FALSE(Pages[0]->VisibleRenders.empty());
    // Far pages keep only their background.
    EXPECT_EQ(Pages[19]->State(), PageRenderMode::Virtualized);
    // The last page starts at 19 * 797 * 0.37878, about 5736 pixels down, far below a 300 high
    // view.
    EXPECT_GT(Pages[19]->TopDisposals, 0);
    EXPECT_TRUE(Pages[19]->VisibleRenders.empty());

    // The grab shows page 1 centred with the gutter beside it.
    const QImage grab = Window.Window->grabWindow();
    grab.save(QDir(QString::fromStdString(::testing::TempDir())).filePath(QStringLiteral("stack-layout.png")));
    // The page is about 232 pixels wide at this scale, which leaves about 84 on either side. Half
    // of that, x = 42, is well inside the gutter, and x = 200 is the middle of the page.
    const double gutter = (400 - 612 * fitted) / 2;
    EXPECT_EQ(grab.pixelColor(200, 100), QColor(Qt::white));
    EXPECT_NE(grab.pixelColor(static_cast<int>(gutter / 2), 100), QColor(Qt::white));

    Wheel(120, Qt::ControlModifier);
    EXPECT_GT(Layout->Scale(), fitted);
    // Zooming by wheel gives up the page fit, so a later resize has no fit to restore.
    EXPECT_EQ(Layout->FitMode(), PageFitMode::Zoom);
}

TEST_F(DocumentViewerStackLayoutTestInWindow, ShiftWheelScrollsSideways)
{
    Layout = std::make_unique<DocumentViewerStackLayout>(Vdt(), Ti(), PointerState(), 5.0, false, false, false);
    Layout->Apply(AsPages(Pages), PageFitMode::Zoom, 1);
    Layout->View()->setSize(QSizeF(400, 300));
    Layout->View()->setParentItem(Window.Root());
    Settle();
    // At scale 1 a 612 wide page exceeds the 400 wide view by 212, which leaves room for the whole
    // step of 120 below.
    ASSERT_TRUE(Layout->IsHorizontallyScrollable());
    Wheel(-120, Qt::ShiftModifier);
    EXPECT_DOUBLE_EQ(Layout->ScrollOffset().X(), 120);
    EXPECT_DOUBLE_EQ(Layout->ScrollOffset().Y(), 0);
}

} // namespace

} // namespace document_viewer_stack_layout_test
} // namespace Kestrova::Shared::Canvas::KestrovaCanvas::Layouts
