/*
 * Checks the cloud outline that FluffyCloud draws around a polygon. Circles are strung along the
 * edges, each overlapping the next, and their outer arcs are joined into one figure inside a
 * single Path2D. The tests follow that path in stages: the inset polygon, the circles on its
 * edges, then the finished figure and its exact text. Radius, overlap and stroke thickness
 * together fix the spacing and the inset, so a change to one of them shifts nearly all expected
 * numbers.
 */
#include "Kv.Shared.Document/Geometry/Elements/Path2D.h"
#include "Kv.Shared.Document/Geometry/Graphics/FluffyCloud.h"

#include "Kv.Shared.Types/Geometry/PathGeometry2D.h"

#include <gtest/gtest.h>

namespace fluffy_cloud_test {

using Kestrova::Shared::Document::Geometry::Elements::Path2D;
using Kestrova::Shared::Document::Geometry::Graphics::FluffyCloud;
using Kestrova::Shared::Types::Color::ColorComponents;
using Kestrova::Shared::Types::Geometry::Point2D;
using Kestrova::Shared::Types::Geometry::Polygon2D;
using Kestrova::Shared::Types::Geometry::Rectangle2D;
using Kestrova::Shared::Types::Numerics::UFloat;

namespace {

constexpr double Tolerance = 1e-3;

// The shared sample: a 100 by 60 box with radius 5 and stroke thickness 1.
FluffyCloud RectangleCloud() { return FluffyCloud::CreateFromBounds(Rectangle2D(0, 0, 100, 60), UFloat(5.0f), UFloat(1.0f)); }

std::shared_ptr<Path2D> OnlyPath(const FluffyCloud& cloud)
{
    const auto elements = cloud.Draw();
    // EXPECT and not ASSERT, because the ASSERT macros return without a value and so do not
    // compile in a function that returns something.
    EXPECT_EQ(elements.size(), 1);
    return std::dynamic_pointer_cast<Path2D>(elements.front());
}

TEST(FluffyCloudTest, RectangleIsInsetByRadiusAndHalfStroke)
{
    // Taken by value, since the cloud is a temporary that is gone after this statement.
    const auto points = RectangleCloud().Shape().Points();
    ASSERT_EQ(points.size(), 4u);
    // The inset is 5 + 1 / 2 = 5.5, so circles centred on the polygon, stroke included, just touch
    // the given bounds.
    EXPECT_EQ(points[0], Point2D(5.5, 5.5));
    EXPECT_EQ(points[1], Point2D(94.5, 5.5));
    EXPECT_EQ(points[2], Point2D(94.5, 54.5));
    EXPECT_EQ(points[3], Point2D(5.5, 54.5));
}

struct EdgeCase
{
    // Whether the circles of an edge are respaced to divide its length evenly.
    bool stretched;
    double step;
};

class FluffyCloudEdgeTest : public testing::TestWithParam<EdgeCase>
{
};

TEST_P(FluffyCloudEdgeTest, BottomEdgeGetsElevenCircles)
{
    // The cloud needs a name here because vertices refers into it.
    const auto cloud = RectangleCloud();
    const auto& vertices = cloud.Shape().Points();
    const auto circles = FluffyCloud::CreateCircles(QList<Point2D>(vertices.begin(), vertices.end()), cloud.Radius(),
                                                    cloud.Overlap(), GetParam().stretched);
    // The left edge (49 long) comes first with 6 circles, then the bottom.
    ASSERT_EQ(circles.size(), 6 + 11 + 6 + 11);
    // The walk begins at the last vertex and goes to the first one, which is why the left edge
    // leads.
    EXPECT_EQ(circles[0].Center(), Point2D(5.5, 54.5));
    for (int i = 0; i < 11; ++i) {
        // The plain step is the diameter times the overlap, 10 * 5 / 6 = 8.33, and 89 / 8.33 =
        // 10.7 gives 11 circles. Stretched, the same 11 share the edge at 89 / 11 = 8.09. In both
        // cases the corner at the far end is left to the next edge, so no corner gets two circles.
        EXPECT_NEAR(circles[6 + i].Center().X(), 5.5 + i * GetParam().step, Tolerance) << i;
        EXPECT_NEAR(circles[6 + i].Center().Y(), 5.5, Tolerance);
        EXPECT_EQ(static_cast<double>(circles[6 + i].Radius()), 5);
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, FluffyCloudEdgeTest,
                         testing::Values(EdgeCase{false, 2 * 5 * (5.0f / 6.0f)}, EdgeCase{true, 89.0 / 11}));

TEST(FluffyCloudTest, RadiusAndBounds)
{
    EXPECT_FLOAT_EQ(FluffyCloud::ComputeRadius(UFloat(2.0f)), 10.0f);
    // A single point grows by the radius and half the stroke, 5 + 2 / 2 = 6, to the box from 4 to
    // 16. An empty polygon gives the default rectangle.
    EXPECT_EQ(FluffyCloud::ComputeBounds(Polygon2D{Point2D(10, 10)}, UFloat(5.0f), UFloat(2.0f)),
              Rectangle2D(4, 4, 16, 16));
    EXPECT_EQ(FluffyCloud::ComputeBounds(Polygon2D{}, UFloat(5.0f), UFloat(2.0f)), Rectangle2D());
}

TEST(FluffyCloudTest, ClosedScallopedFigure)
{
    auto cloud = RectangleCloud();
    cloud.SetFillColor(ColorComponents(0x00FF0000u));
    const auto path = OnlyPath(cloud);
    ASSERT_EQ(path->Data()->Figures().size(), 1u);
    const auto& figure = path->Data()->Figures().front();
    EXPECT_TRUE(figure->IsClosed());
    EXPECT_FALSE(figure->IsFilled());  // alpha 0
    EXPECT_EQ(figure->ArcCount() % 2, 1u);  // two arcs per scallop and the closing one
    // A loose lower bound: the sample has 6 + 11 + 6 + 11 = 34 circles, and two arcs for each plus
    // the closing one make 69.
    EXPECT_GT(figure->ArcCount(), 40u);
    cloud.SetFillColor(ColorComponents(0xFFFF0000u));
    EXPECT_TRUE(OnlyPath(cloud)->Data()->Figures().front()->IsFilled());
}

TEST(FluffyCloudTest, ZeroRadiusDrawsNothing)
{
    // Spacing 0 would never leave the first vertex.
    const auto cloud = FluffyCloud::CreateFromBounds(Rectangle2D(0, 0, 100, 60), UFloat(0.0f), UFloat(1.0f));
    // The stretched variant is asked for here, and the plain line variant below, so both must
    // return on a zero radius.
    EXPECT_TRUE(FluffyCloud::CreateCircles(QList<Point2D>(cloud.Shape().Points().begin(), cloud.Shape().Points().end()),
                                           UFloat(0.0f), cloud.Overlap(), true)
                    .isEmpty());
    // Draw still returns its one path, only without figures, so callers can rely on the element
    // being there.
    EXPECT_TRUE(OnlyPath(cloud)->Data()->Figures().empty());
    EXPECT_TRUE(FluffyCloud::CreateLineCircles(Point2D(0, 0), Point2D(10, 0), UFloat(0.0f), cloud.Overlap()).isEmpty());
}

TEST(FluffyCloudTest, TooFewCirclesDrawNothing)
{
    const auto cloud = FluffyCloud::CreateFromShape(Polygon2D{Point2D(0, 0), Point2D(1, 0)}, UFloat(5.0f),
                                                    UFloat(1.0f), std::nullopt);
    // The polygon overload reports too few circles as an empty optional, which is distinct from an
    // empty list.
    EXPECT_FALSE(FluffyCloud::CreateCircles(cloud.Shape(), cloud.Radius(), cloud.Overlap(), false).has_value());
    EXPECT_TRUE(OnlyPath(cloud)->Data()->Figures().empty());
}

TEST(FluffyCloudTest, GoldenPathText)
{
    const auto cloud = FluffyCloud::CreateFromBounds(Rectangle2D(0, 0, 40, 30), UFloat(5.0f), UFloat(1.0f));
    // The inset polygon is 29 by 19, which gives 3 + 4 + 3 + 4 = 14 circles and 2 * 14 + 1 = 29
    // arcs. In each scallop an arc with sweep flag 1 forms the bulge and a short one with sweep
    // flag 0 hooks back. The arcs with a large-arc flag of 1 occur four times, going round the
    // corners. Neighbouring bulges on an edge are 8.33 apart, as 19.59 to 11.26 shows, so Draw
    // uses the unstretched step.
    EXPECT_EQ(OnlyPath(cloud)->Data()->Abbreviation().toStdString(),
              "M7.50,29.08 A5.00,5.00 0.00 0,1 5.90,27.97 A5.00,5.00 0.00 0,0 7.50,29.08"
              " A5.00,5.00 0.00 1,1 4.54,19.59 A5.00,5.00 0.00 0,0 2.74,20.33 A5.00,5.00 0.00 0,1 4.54,11.26"
              " A5.00,5.00 0.00 0,0 2.74,12.00 A5.00,5.00 0.00 0,1 1.45,4.89 A5.00,5.00 0.00 0,0 0.64,6.67"
              " A5.00,5.00 0.00 1,1 10.41,4.54 A5.00,5.00 0.00 0,0 9.67,2.74 A5.00,5.00 0.00 0,1 18.74,4.54"
              " A5.00,5.00 0.00 0,0 18.00,2.74 A5.00,5.00 0.00 0,1 27.07,4.54 A5.00,5.00 0.00 0,0 26.33,2.74"
              " A5.00,5.00 0.00 0,1 34.10,2.03 A5.00,5.00 0.00 0,0 32.50,0.92 A5.00,5.00 0.00 1,1 35.46,10.41"
              " A5.00,5.00 0.00 0,0 37.26,9.67 A5.00,5.00 0.00 0,1 35.46,18.74 A5.00,5.00 0.00 0,0 37.26,18.00"
              " A5.00,5.00 0.00 0,1 38.55,25.11 A5.00,5.00 0.00 0,0 39.36,23.33"
              " A5.00,5.00 0.00 1,1 29.59,25.46 A5.00,5.00 0.00 0,0 30.33,27.26"
              " A5.00,5.00 0.00 0,1 21.26,25.46 A5.00,5.00 0.00 0,0 22.00,27.26"
              " A5.00,5.00 0.00 0,1 12.93,25.46 A5.00,5.00 0.00 0,0 13.67,27.26"
              " A5.00,5.00 0.00 0,1 5.90,27.97 Z");
}

TEST(FluffyCloudTest, FluffyLineStartsWithAZeroLengthArc)
{
    auto cloud = FluffyCloud::CreateFromShape(Polygon2D{Point2D(30, 0), Point2D(0, 0)}, UFloat(5.0f), UFloat(1.0f),
                                              std::nullopt);
    const auto elements = cloud.DrawFluffyLine(0, 0);
    const auto path = std::dynamic_pointer_cast<Path2D>(elements.front());
    const auto& figure = path->Data()->Figures().front();
    EXPECT_FALSE(figure->IsClosed());
    ASSERT_FALSE(figure->Segments().empty());
    // The first segment ends where the figure starts. Code that derives a direction from it must
    // cope with a zero length.
    EXPECT_EQ(figure->Segments().front()->Point(), figure->StartPoint());
}

} // namespace

} // namespace fluffy_cloud_test
