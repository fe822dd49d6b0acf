#include "Kv.Shared.Canvas/KestrovaCanvas/Layouts/DocumentViewerStackLayout.h"

#include "LayoutFakes.h"
#include "Kv.Shared.Diagnostics/ArgumentException.h"

#include <gtest/gtest.h>

namespace Kestrova::Shared::Canvas::KestrovaCanvas::Layouts {
namespace {

using Document::Enumerations::PageFitMode;
using namespace Testing;

struct StackCase
{
    bool SpaceEdges;
    double Height;
    double FirstY;
    double SecondY;
};

class DocumentViewerStackLayoutTest : public ::testing::TestWithParam<StackCase>
{
};

TEST_P(DocumentViewerStackLayoutTest, StacksPagesCentredAcrossTheLine)
{
    const StackCase c = GetParam();
    DocumentViewerStackLayout layout(Vdt(), PointerState(), 5.0, c.SpaceEdges, false, false);
    auto pages = std::vector<std::shared_ptr<FakeLayoutPage>>{std::make_shared<FakeLayoutPage>(1, 612, 792),
                                                              std::make_shared<FakeLayoutPage>(2, 792, 612)};
    layout.Apply(AsPages(pages), PageFitMode::FitWidth, 1);

    EXPECT_DOUBLE_EQ(layout.Canvas()->width(), 792);
    EXPECT_DOUBLE_EQ(layout.Canvas()->height(), c.Height);
    EXPECT_DOUBLE_EQ(pages[0]->ScreenBounds().MinX(), 90);
    EXPECT_DOUBLE_EQ(pages[0]->ScreenBounds().MinY(), c.FirstY);
    EXPECT_DOUBLE_EQ(pages[1]->ScreenBounds().MinX(), 0);
    EXPECT_DOUBLE_EQ(pages[1]->ScreenBounds().MinY(), c.SecondY);
    EXPECT_EQ(pages[0]->Container()->parentItem(), layout.Canvas());
    EXPECT_EQ(layout.MostVisiblePageNumber(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Spacing, DocumentViewerStackLayoutTest,
                         ::testing::Values(StackCase{false, 1409, 0, 797}, StackCase{true, 1419, 5, 802}));

TEST(DocumentViewerStackLayoutGeometryTest, HorizontalStackCentresOnTheTallerPage)
{
    DocumentViewerStackLayout layout(Vdt(), PointerState(), 5.0, false, true, true);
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

TEST(DocumentViewerStackLayoutGeometryTest, VerticalRowIsThePageAlone)
{
    DocumentViewerStackLayout layout(Vdt(), PointerState(), 5.0, false, false, false);
    layout.Apply(AsPages(MakePages(3)), PageFitMode::FitWidth, 1);
    EXPECT_EQ(layout.FindPageIndiciesInRow(2), (std::vector<std::uint32_t>{2}));
}

TEST(DocumentViewerStackLayoutGeometryTest, ConstructionRefusesMissingServices)
{
    EXPECT_THROW(DocumentViewerStackLayout(nullptr, PointerState(), 5.0, false, false, false),
                 Diagnostics::ArgumentException);
    EXPECT_THROW(DocumentViewerStackLayout(Vdt(), nullptr, 5.0, false, false, false), Diagnostics::ArgumentException);
}

} // namespace
} // namespace Kestrova::Shared::Canvas::KestrovaCanvas::Layouts
