#include "Kv.Shared.Canvas/KestrovaCanvas/Layouts/DocumentViewerGridLayout.h"

#include "LayoutFakes.h"
#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"

#include <gtest/gtest.h>

namespace Kestrova::Shared::Canvas::KestrovaCanvas::Layouts {
namespace {

using Document::Enumerations::PageFitMode;
using namespace Testing;

TEST(DocumentViewerGridLayoutTest, CoverModeLeavesTheFirstCellEmpty)
{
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
    EXPECT_THROW(layout.FindPageIndiciesInRow(3), Diagnostics::ArgumentOutOfRangeException);
}

TEST(DocumentViewerGridLayoutTest, FitWidthShowsTheWholeRow)
{
    DocumentViewerGridLayout layout(Vdt(), Ti(), PointerState(), 2, 5.0, false, 0, false);
    layout.Apply(AsPages(MakePages(4, 100, 200)), PageFitMode::FitWidth, 1);
    double scale = 0;
    const auto offset = layout.ComputePageFitting(4, Types::Geometry::Rectangle2D(0, 0, 410, 300),
                                                  PageFitMode::FitWidth, scale);
    EXPECT_DOUBLE_EQ(scale, 2);
    EXPECT_DOUBLE_EQ(offset.X(), 0);
    EXPECT_DOUBLE_EQ(offset.Y(), 410);
}

TEST(DocumentViewerGridLayoutTest, RefusesBadPartitionsAndSkips)
{
    const auto message = [](std::uint32_t partitions, std::uint32_t skip) {
        try {
            DocumentViewerGridLayout layout(Vdt(), Ti(), PointerState(), partitions, 5.0, false, skip, false);
        } catch (const Diagnostics::ArgumentException& e) {
            return e.ParamName();
        }
        return QString();
    };
    EXPECT_EQ(message(1, 0), QStringLiteral("partitions"));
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

} // namespace
} // namespace Kestrova::Shared::Canvas::KestrovaCanvas::Layouts
