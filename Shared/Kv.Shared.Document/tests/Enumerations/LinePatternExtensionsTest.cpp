/*
 * Checks how custom line patterns are spaced along a line and turned into path figures. LineArrow
 * walks the line and calls back at the placements, while LinePatternExtensions builds the shape
 * for a style and tells whether it is filled and whether it takes the place of the main line. The
 * tests look at the placements alone, through a callback that draws nothing, and at the finished
 * geometry, where the shapes come first and the line or its remaining pieces last. At thickness 1
 * the placements are 12 units apart.
 */
#include "Kv.Shared.Document/Enumerations/LinePatternExtensions.h"
#include "Kv.Shared.Document/Geometry/Elements/Path2D.h"
#include "Kv.Shared.Document/Geometry/Graphics/LineArrow.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"

#include <gtest/gtest.h>

namespace line_pattern_extensions_test {

using Kestrova::Shared::Document::Enumerations::LinePattern;
using Kestrova::Shared::Document::Enumerations::LinePatternExtensions;
using Kestrova::Shared::Document::Geometry::Graphics::LineArrow;
using Kestrova::Shared::Types::Geometry::Line2D;
using Kestrova::Shared::Types::Geometry::PathGeometry2D;
using Kestrova::Shared::Types::Geometry::Point2D;
using Kestrova::Shared::Types::Numerics::UFloat;

namespace {

constexpr double Tolerance = 1e-4;

// Collects the x of the placements, so it describes only lines that run along the x axis. The
// callback hands back empty Figures, which keeps shape building out of the result.
std::vector<double> PlacementsOn(const Line2D& line, float thickness)
{
    std::vector<double> placements;
    LineArrow::CreateLineCustomFigures(line, UFloat(thickness), false,
                                       [&](const Line2D&, Point2D, Point2D p, double, bool) {
                                           placements.push_back(p.X());
                                           return LineArrow::Figures{};
                                       });
    return placements;
}

TEST(LinePatternExtensionsTest, EightPlacementsOnAHundredUnitLine)
{
    const auto placements = PlacementsOn(Line2D(0, 0, 100, 0), 1);
    // Placements fall at 12, 24 and so on up to 96. The start of the line gets none, and the next
    // one, 108, would lie past the end.
    ASSERT_EQ(placements.size(), 8u);
    for (size_t i = 0; i < placements.size(); ++i)
        EXPECT_NEAR(placements[i], 12.0 * (i + 1), Tolerance);
}

TEST(LinePatternExtensionsTest, NoPlacementOnATenUnitLine)
{
    // The first placement would be at 12, past the end at 10.
    EXPECT_TRUE(PlacementsOn(Line2D(0, 0, 10, 0), 1).empty());
    PathGeometry2D geometry;
    LineArrow::ApplyCustomLineStyle(geometry, Line2D(0, 0, 10, 0), LinePattern::CircleMiddleOpen, UFloat(1.0f));
    // CircleMiddleOpen normally breaks the line into pieces around its circles. With no circle
    // placed, the whole line from 0 to 10 must still be added, or a short line would vanish.
    ASSERT_EQ(geometry.Figures().size(), 1u);
    EXPECT_EQ(geometry.Figures()[0]->StartPoint(), Point2D(0, 0));
    EXPECT_NEAR(geometry.Figures()[0]->Segments()[0]->Point().X(), 10, Tolerance);
}

TEST(LinePatternExtensionsTest, ZeroThicknessPlacesNothing)
{
    // Spacing 0 would never reach the end of the line.
    EXPECT_TRUE(PlacementsOn(Line2D(0, 0, 100, 0), 0).empty());
    // With no placements the text holds just the main line, although DiamondOpen is a style that
    // excludes it.
    const auto text = LineArrow::VectorGeometryString(UFloat(100.0f), UFloat(0.0f), LinePattern::DiamondOpen);
    EXPECT_EQ(text.toStdString(), "M0.00,0.00 L100.00,0.00 ");
}

TEST(LinePatternExtensionsTest, CircleMiddleOpenReplacesTheLine)
{
    PathGeometry2D geometry;
    const Line2D line(0, 0, 100, 0);
    // The returned line equals the one passed in: a pattern does not shorten it, unlike an end
    // style such as ArrowClosed.
    EXPECT_EQ(LineArrow::ApplyCustomLineStyle(geometry, line, LinePattern::CircleMiddleOpen, UFloat(1.0f)), line);
    const auto& figures = geometry.Figures();
    // Eight circles, each followed by a connector, then two end pieces: 8 * 2 + 2 = 18 figures.
    // The fixed indexes below depend on this order, and the ASSERT stops the test before they
    // could run past the end.
    ASSERT_EQ(figures.size(), 8u * 2 + 2);
    for (int i = 0; i < 8; ++i) {
        const auto& circle = figures[2 * i];
        EXPECT_TRUE(circle->IsClosed());
        EXPECT_FALSE(circle->IsFilled());
        EXPECT_EQ(circle->CubicBezierCount(), 4u);
        EXPECT_NEAR(circle->StartPoint().X(), 12.0 * (i + 1) + 3, Tolerance);  // radius 3 from the centre
        const auto& connector = figures[2 * i + 1];
        // Connector i leads up to circle i, from 12i + 3 to 12(i + 1) - 3. For i = 0 that is 3 to
        // 9, as if another circle sat on the start of the line.
        EXPECT_NEAR(connector->StartPoint().X(), 12.0 * i + 3, Tolerance);
        EXPECT_NEAR(connector->Segments()[0]->Point().X(), 12.0 * i + 9, Tolerance);
    }
    // The first connector begins at 3, so a separate piece covers 0 to 3. The last circle, centred
    // on 96, reaches 99, which leaves 99 to 100 for the second piece.
    EXPECT_NEAR(figures[16]->StartPoint().X(), 0, Tolerance);
    EXPECT_NEAR(figures[16]->Segments()[0]->Point().X(), 3, Tolerance);
    EXPECT_NEAR(figures[17]->StartPoint().X(), 99, Tolerance);
    EXPECT_NEAR(figures[17]->Segments()[0]->Point().X(), 100, Tolerance);
}

// One row per style. The two flags are independent: DiamondOpen is unfilled and excludes the line,
// CircleMiddleClosed is filled and excludes it too, and ArrowLeft does neither.
struct PatternCase
{
    LinePattern style;
    bool filled;
    bool excludesLine;
};

class LinePatternTableTest : public testing::TestWithParam<PatternCase>
{
};

TEST_P(LinePatternTableTest, FillAndMainLine)
{
    const auto& c = GetParam();
    EXPECT_EQ(LinePatternExtensions::HasFilled(c.style), c.filled);
    EXPECT_EQ(LinePatternExtensions::IsExcludeMainLine(c.style), c.excludesLine);
    PathGeometry2D geometry;
    LineArrow::ApplyCustomLineStyle(geometry, Line2D(0, 0, 100, 0), c.style, UFloat(1.0f));
    const auto& last = geometry.Figures().back();
    // The main line, when present, is the last figure added: one segment from (0, 0) to x 100.
    // CircleMiddleOpen also ends with a straight piece that reaches 100, but it starts at 99, so
    // the start point has to be part of the test.
    const bool endsWithMainLine = last->StartPoint() == Point2D(0, 0) && last->Segments().size() == 1 &&
                                  std::abs(last->Segments()[0]->Point().X() - 100) < Tolerance;
    EXPECT_EQ(endsWithMainLine, !c.excludesLine);
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, LinePatternTableTest,
    testing::Values(PatternCase{LinePattern::None, false, false},
                    PatternCase{LinePattern::LinePerpendicular, false, false},
                    PatternCase{LinePattern::LineRotatedClockwise, false, false},
                    PatternCase{LinePattern::LineRotatedCounterClockwise, false, false},
                    PatternCase{LinePattern::ArrowUpClosed, true, false},
                    PatternCase{LinePattern::ArrowDownClosed, true, false},
                    PatternCase{LinePattern::ArrowLeftClosed, true, false},
                    PatternCase{LinePattern::ArrowRightClosed, true, false},
                    PatternCase{LinePattern::ArrowLeft, false, false},
                    PatternCase{LinePattern::ArrowRight, false, false},
                    PatternCase{LinePattern::RectangleUp, true, false},
                    PatternCase{LinePattern::RectangleDown, true, false},
                    PatternCase{LinePattern::RectangleCenterOpen, false, true},
                    PatternCase{LinePattern::RectangleCenterClosed, true, false},
                    PatternCase{LinePattern::DiamondOpen, false, true},
                    PatternCase{LinePattern::DiamondClosed, true, false},
                    PatternCase{LinePattern::CircleMiddleOpen, false, true},
                    PatternCase{LinePattern::CircleMiddleClosed, true, true},
                    PatternCase{LinePattern::SemiCircleUpClosed, true, false},
                    PatternCase{LinePattern::SemiCircleDownClosed, true, false},
                    PatternCase{LinePattern::ArcLeft, false, false},
                    PatternCase{LinePattern::ArcRight, false, false},
                    PatternCase{LinePattern::StarClosed, true, false}));

// Pins the exact text, including the two decimals, the trailing space and the order of shapes
// before main line. A length of 30 has room for placements at 12 and 24. The perpendicular strokes
// run from -3 to 3, and the first semicircle spans 12 - 3 = 9 to 12 + 3 = 15.
TEST(LinePatternExtensionsTest, SamplePathText)
{
    EXPECT_EQ(LineArrow::VectorGeometryString(UFloat(30.0f), UFloat(1.0f), LinePattern::LinePerpendicular).toStdString(),
              "M12.00,-3.00 L12.00,3.00 M24.00,-3.00 L24.00,3.00 M0.00,0.00 L30.00,0.00 ");
    EXPECT_EQ(LineArrow::VectorGeometryString(UFloat(30.0f), UFloat(1.0f), LinePattern::SemiCircleUpClosed).toStdString(),
              "M9.00,0.00 A3.00,3.00 0.00 0,0 15.00,0.00 ZM21.00,0.00 A3.00,3.00 0.00 0,0 27.00,0.00 "
              "ZM0.00,0.00 L30.00,0.00 ");
}

TEST(LinePatternExtensionsTest, StyleOutOfRangeIsRefused)
{
    // EXPECT_THROW would not give access to the exception, and the name of the refused parameter
    // matters here. FAIL covers the case where nothing is thrown.
    try {
        // The table above lists 23 styles, so with numbering from 0 the value 23 is the first one
        // past the end.
        LinePatternExtensions::ToPathFigure2D(static_cast<LinePattern>(23), Line2D(0, 0, 10, 0), {}, {}, 1, 1, false);
        FAIL();
    } catch (const Kestrova::Shared::Diagnostics::ArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.ParamName(), "style");
    }
}

TEST(LinePatternExtensionsTest, ArrowUpClosedTipAboveTheLine)
{
    const auto figures = LinePatternExtensions::ToPathFigure2D(LinePattern::ArrowUpClosed, Line2D(0, 0, 100, 0),
                                                               Point2D(0, 0), Point2D(12, 0), 3, 1, false);
    ASSERT_EQ(figures.size(), 1u);
    EXPECT_TRUE(figures[0]->IsFilled());
    // The figure starts at a corner of the base, so the tip is where its first segment ends. With
    // the 3 and 1 passed above its height is 1.5 * 3 - 1 = 3.5.
    const Point2D tip = figures[0]->Segments()[0]->Point();
    EXPECT_NEAR(tip.X(), 12, Tolerance);
    EXPECT_NEAR(tip.Y(), 1.5 * 3 - 1, Tolerance);
}

TEST(LinePatternExtensionsTest, PolylineWithoutPlacementsGetsOnlyItsTail)
{
    PathGeometry2D geometry;
    LineArrow::ApplyCustomLineStyle(geometry, QList<Point2D>{Point2D(0, 0), Point2D(10, 0)},
                                    LinePattern::CircleMiddleOpen, UFloat(1.0f));
    ASSERT_EQ(geometry.Figures().size(), 1u);
    // A single line of this length gets a figure from 0, while the figure of the polyline overload
    // starts at 2.
    EXPECT_NEAR(geometry.Figures()[0]->StartPoint().X(), 2, Tolerance);
}

TEST(LinePatternExtensionsTest, PolylineStrokeIsNotAdded)
{
    const auto paths = LineArrow::CreateCustomPolyline(QList<Point2D>{Point2D(0, 0), Point2D(100, 0), Point2D(100, 100)},
                                                       LinePattern::ArrowUpClosed, std::nullopt, UFloat(1.0f), {});
    // The polyline is 200 long with its corner at 100. Sixteen is both 8 per leg and 200 / 12
    // rounded down, so this count does not tell whether the spacing restarts at the corner.
    ASSERT_EQ(paths.size(), 16);
    for (const auto& path : paths)
        EXPECT_EQ(static_cast<float>(path->StrokeThickness()), 0.0f);
}

} // namespace

} // namespace line_pattern_extensions_test
