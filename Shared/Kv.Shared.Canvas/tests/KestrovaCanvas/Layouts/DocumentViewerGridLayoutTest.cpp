/*
 * Checks how the grid layout places pages in cells, finds the pages of a row, fits a row to the
 * width and refuses bad arguments, then runs it in a real window. The plain tests apply fake pages
 * to a layout and read the positions back from the pages and the canvas size, without showing
 * anything. The window tests build, let the view settle, and then scroll, navigate and zoom while
 * the fake pages count what was rendered and dropped. Nearly all layouts here have two partitions
 * and a gap of 5.
 */
#include "Kv.Shared.Canvas/KestrovaCanvas/Layouts/DocumentViewerGridLayout.h"

#include "LayoutFakes.h"
#include "LayoutWindowTest.h"
#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Kestrova::Shared::Canvas::KestrovaCanvas::Layouts {
namespace document_viewer_grid_layout_test {

namespace {

using Document::Enumerations::PageFitMode;
using namespace Testing;

TEST(DocumentViewerGridLayoutTest, CoverModeLeavesTheFirstCellEmpty)
{
    // With a skip of 1 the first page moves to the second column, at 100 + 5 = 105, and the second
    // page opens the next row at 200 + 5 = 205. The canvas covers the empty cell as well: 2 * 100
    // + 5 wide and 2 * 200 + 5 high.
    DocumentViewerGridLayout layout(Vdt(), Ti(), PointerState(), 2, 5.0, false, 1, false);
    const auto pages = MakePages(3, 100, 200);
    layout.Apply(AsPages(pages), PageFitMode::FitWidth, 1);

    EXPECT_DOUBLE_EQ(pages[0]->ScreenBounds().MinX(), 105);
    EXPECT_DOUBLE_EQ(pages[0]->ScreenBounds().MinY(), 0);
    EXPECT_DOUBLE_EQ(pages[1]->ScreenBounds().MinX(), 0);
    EXPECT_DOUBLE_EQ(pages[1]->ScreenBounds().MinY(), 205);
    EXPECT_DOUBLE_EQ(pages[2]->ScreenBounds().MinX(), 105);
    EXPECT_DOUBLE_EQ(layout.Canvas()->width(), 205);
    EXPECT_DOUBLE_EQ(layout.Canvas()->height(), 405);
}

TEST(DocumentViewerGridLayoutTest, FindsThePagesOfARow)
{
    struct Case
    {
        std::uint32_t Skip;
        bool Horizontal;
        std::uint32_t Index;
        std::vector<std::uint32_t> Row;
    };
    // The flag changes the order of filling. Upright, the cells fill along rows, so with a skip of
    // 1 the rows are {empty, 0} and {1, 2}. Horizontal, they fill down columns of two: with a skip
    // of 1 the columns are {empty, 0} and {1, 2}, which makes the rows {1} and {0, 2}. Indices
    // count from zero, unlike page numbers.
    const std::vector<Case> cases = {
        {1, false, 0, {0}},       {1, false, 1, {1, 2}}, {1, false, 2, {1, 2}},
        {0, false, 0, {0, 1}},    {0, false, 2, {2}},    {0, true, 0, {0, 2}},
        {0, true, 1, {1}},        {1, true, 0, {0, 2}},  {1, true, 1, {1}},
    };
    for (const Case& c : cases) {
        DocumentViewerGridLayout layout(Vdt(), Ti(), PointerState(), 2, 5.0, c.Horizontal, c.Skip, false);
        layout.Apply(AsPages(MakePages(3, 100, 200)), PageFitMode::FitWidth, 1);
        EXPECT_EQ(layout.FindPageIndiciesInRow(c.Index), c.Row)
            << "skip " << c.Skip << " horizontal " << c.Horizontal << " index " << c.Index;
    }
}

TEST(DocumentViewerGridLayoutTest, OnePageWithSkipStandsAfterTheEmptyColumn)
{
    DocumentViewerGridLayout layout(Vdt(), Ti(), PointerState(), 2, 5.0, false, 1, false);
    const auto pages = MakePages(1, 100, 200);
    layout.Apply(AsPages(pages), PageFitMode::FitWidth, 1);
    // No page stands in the first column, so it has no width, but its gap remains: the page starts
    // at 0 + 5, and the canvas is 5 + 100 wide.
    EXPECT_DOUBLE_EQ(pages[0]->ScreenBounds().MinX(), 5);
    EXPECT_DOUBLE_EQ(layout.Canvas()->width(), 105);
}

TEST(DocumentViewerGridLayoutTest, CentresPagesOfDifferentSizesInTheirCells)
{
    DocumentViewerGridLayout layout(Vdt(), Ti(), PointerState(), 2, 5.0, false, 0, false);
    auto pages = std::vector<std::shared_ptr<FakeLayoutPage>>{std::make_shared<FakeLayoutPage>(1, 100, 200),
                                                              std::make_shared<FakeLayoutPage>(2, 50, 100),
                                                              std::make_shared<FakeLayoutPage>(3, 80, 300)};
    layout.Apply(AsPages(pages), PageFitMode::FitWidth, 1);
    // A column is as wide as its widest page and a row as high as its highest. The second page is
    // 100 high in a row of 200, so it starts at 50; the third is 80 wide in a column of 100, so it
    // starts at 10. The canvas is 100 + 5 + 50 by 200 + 5 + 300.
    EXPECT_DOUBLE_EQ(pages[1]->ScreenBounds().MinX(), 105);
    EXPECT_DOUBLE_EQ(pages[1]->ScreenBounds().MinY(), 50);
    EXPECT_DOUBLE_EQ(pages[2]->ScreenBounds().MinX(), 10);
    EXPECT_DOUBLE_EQ(pages[2]->ScreenBounds().MinY(), 205);
    EXPECT_DOUBLE_EQ(layout.Canvas()->width(), 155);
    EXPECT_DOUBLE_EQ(layout.Canvas()->height(), 505);
}

TEST(DocumentViewerGridLayoutTest, RowOfAnIndexPastThePagesFails)
{
    DocumentViewerGridLayout layout(Vdt(), Ti(), PointerState(), 2, 5.0, false, 0, false);
    layout.Apply(AsPages(MakePages(3)), PageFitMode::FitWidth, 1);
    // Three pages have the indices 0 to 2, so 3 is the first one refused.
    EXPECT_THROW(layout.FindPageIndiciesInRow(3), Diagnostics::ArgumentOutOfRangeException);
}

TEST(DocumentViewerGridLayoutTest, FitWidthShowsTheWholeRow)
{
    DocumentViewerGridLayout layout(Vdt(), Ti(), PointerState(), 2, 5.0, false, 0, false);
    layout.Apply(AsPages(MakePages(4, 100, 200)), PageFitMode::FitWidth, 1);
    double scale = 0;
    const auto offset = layout.ComputePageFitting(4, Types::Geometry::Rectangle2D(0, 0, 410, 300),
                                                  PageFitMode::FitWidth, scale);
    // The whole row is fitted, not the page asked for: 410 / (100 + 5 + 100) = 2. Page 4 stands in
    // the second row, at 205 * 2 = 410, and the x offset stays 0 although the page is in the
    // second column.
    EXPECT_DOUBLE_EQ(scale, 2);
    EXPECT_DOUBLE_EQ(offset.X(), 0);
    EXPECT_DOUBLE_EQ(offset.Y(), 410);
}

TEST(DocumentViewerGridLayoutTest, RefusesBadPartitionsAndSkips)
{
    // Returns the name of the refused argument, or an empty string when the constructor accepted
    // everything.
    const auto message = [](std::uint32_t partitions, std::uint32_t skip) {
        try {
            DocumentViewerGridLayout layout(Vdt(), Ti(), PointerState(), partitions, 5.0, false, skip, false);
        } catch (const Diagnostics::ArgumentException& e) {
            return e.ParamName();
        }
        return QString();
    };
    EXPECT_EQ(message(1, 0), QStringLiteral("partitions"));
    // A skip equal to the number of partitions is already refused, since it would leave a whole
    // row empty.
    EXPECT_EQ(message(2, 2), QStringLiteral("skipCount"));
    try {
        DocumentViewerGridLayout layout(Vdt(), Ti(), PointerState(), 1, 5.0, false, 0, false);
        FAIL();
    } catch (const Diagnostics::ArgumentException& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("Use DocumentViewerStackLayout for single column view.")));
    }
    try {
        DocumentViewerGridLayout layout(Vdt(), Ti(), PointerState(), 2, 5.0, false, 3, false);
        FAIL();
    } catch (const Diagnostics::ArgumentException& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("skipCount must be less than the number of partitions.")));
    }
}

// Twenty pages of 612 x 792 in two columns.
class DocumentViewerGridLayoutTestInWindow : public LayoutWindowTest
{
protected:
    // The pages and the target are set before the view has a size or a window; the navigation
    // takes effect once the view is loaded, and Settle lets that happen before a test reads
    // anything.
    void Build()
    {
        Layout = std::make_unique<DocumentViewerGridLayout>(Vdt(), Ti(), PointerState(), 2, 5.0, false, 0, false);
        Layout->Apply(AsPages(Pages), PageFitMode::FitWidth, 1);
        Layout->Goto(1, PageFitMode::FitWidth, false);
        Layout->View()->setSize(QSizeF(400, 300));
        Layout->View()->setParentItem(Window.Root());
        Settle();
    }
    void TearDown() override
    {
        // The layout goes before the base class tears down, so that its view is gone while the
        // window still exists.
        Layout.reset();
        LayoutWindowTest::TearDown();
    }

    std::vector<std::shared_ptr<FakeLayoutPage>> Pages = MakePages(20);
    std::unique_ptr<DocumentViewerGridLayout> Layout;
};

TEST_F(DocumentViewerGridLayoutTestInWindow, ShowsScrollsAndZoomsRowsOfTwo)
{
    Build();
    // The row of two pages and a gap fills the width.
    const double fitted = std::floor(400.0 / 1229 * 100000) / 100000;
    // The row is 612 + 5 + 612 = 1229 wide, and 400 / 1229 rounded down to five places is 0.32546.
    // Rounding down keeps the row from growing wider than the view.
    ASSERT_DOUBLE_EQ(Layout->Scale(), fitted);
    ASSERT_TRUE(Layout->VisiblePages().has_value());
    // At this scale the second row starts at about 259, still inside the height of 300, so both
    // rows count as visible.
    EXPECT_EQ(*Layout->VisiblePages(), (std::set<std::uint32_t>{1, 2, 3, 4}));
    EXPECT_FALSE(Pages[1]->VisibleRenders.empty());
    EXPECT_TRUE(Pages[19]->VisibleRenders.empty());
    // Either kind of disposal will do, so the two counters are added.
    EXPECT_GT(Pages[19]->TopDisposals + Pages[19]->FullDisposals, 0);

    Wheel(-120, Qt::NoModifier);
    EXPECT_DOUBLE_EQ(Layout->Viewport().MinY(), 48);

    // Navigating far away drops the tiles of the first row.
    const int before = Pages[0]->TopDisposals + Pages[0]->FullDisposals;
    Layout->Goto(19, PageFitMode::FitWidth, false);
    Settle();
    EXPECT_EQ(Layout->MostVisiblePageNumber(), 19u);
    EXPECT_TRUE(Layout->VisiblePages()->contains(20));
    // Compared with the count taken before navigating, because the counters run on from the start
    // of the fixture.
    EXPECT_GT(Pages[0]->TopDisposals + Pages[0]->FullDisposals, before);
    EXPECT_FALSE(Pages[19]->VisibleRenders.empty());

    // Two fingers apart zoom in and end the fit mode.
    Pinch(100, 200);
    EXPECT_GT(Layout->Scale(), fitted * 1.1);
    EXPECT_EQ(Layout->FitMode(), PageFitMode::Zoom);
}

TEST_F(DocumentViewerGridLayoutTestInWindow, GrabShowsTheColumnsCentred)
{
    Build();
    Layout->SetScale(0.2);
    Settle();
    ASSERT_DOUBLE_EQ(Layout->Scale(), 0.2);
    const QImage grab = Grab(QStringLiteral("grid-layout.png"));
    // The rows are 1229 x 0.2 wide: gutters of 77 on each side, the column
    // gap at 200.
    const double gutter = (400 - 1229 * 0.2) / 2;
    EXPECT_NE(grab.pixelColor(static_cast<int>(gutter / 2), 50), QColor(Qt::white));
    EXPECT_EQ(grab.pixelColor(static_cast<int>(gutter + 612 * 0.1), 50), QColor(Qt::white));
    EXPECT_EQ(grab.pixelColor(static_cast<int>(400 - gutter - 612 * 0.1), 50), QColor(Qt::white));
    EXPECT_NE(grab.pixelColor(static_cast<int>(400 - gutter / 2), 50), QColor(Qt::white));
}

} // namespace

} // namespace document_viewer_grid_layout_test
} // namespace Kestrova::Shared::Canvas::KestrovaCanvas::Layouts
