/*
 * Checks the shapes drawn for marked text: squiggles, highlights, underlines, strikeouts,
 * redaction previews and selections. The squiggle tests go from the period count through the
 * stations to the finished figure. The builder tests pass text quads to DataAppearance and read
 * back bounds, colours and path data. Expected values are worked out by hand from small regions,
 * so a change in rounding, line position or alpha shows up as a number.
 */
#include "Kv.Shared.Document/Data/DataAppearance.h"
#include "Kv.Shared.Document/Data/DataTextSquiggly.h"
#include "Kv.Shared.Document/Geometry/Elements/Path2D.h"
#include "Kv.Shared.Document/Geometry/Graphics/TextSelection.h"
#include "Kv.Shared.Document/Geometry/Graphics/TextSquiggles.h"

#include "KvTesting/Document/FakeGeometryService.h"

#include "Kv.Shared.Types/Geometry/BezierSegment2D.h"
#include "Kv.Shared.Types/Geometry/PathFigure2D.h"

#include <gtest/gtest.h>

namespace Kestrova::Shared::Document::Geometry::Graphics {
namespace text_graphics_test {

namespace {

using Data::DataAppearance;
using Types::Color::ColorComponents;
using Types::Geometry::Line2D;
using Types::Geometry::Point2D;
using Types::Geometry::Rectangle2D;
using Types::Geometry::TextQuad2D;
using Types::Numerics::UFloat;

// Corners run around the box from (x1, y1), so the y1 edge comes first. The underline test relies
// on this, as its lines lie on y1.
TextQuad2D Quad(double x1, double x2, double y1, double y2)
{
    return TextQuad2D({x1, y1}, {x2, y1}, {x2, y2}, {x1, y2});
}

class TextGraphicsTest : public ::testing::Test
{
protected:
    // Runs before each test of the fixture, so the fake locator is in place before anything is
    // drawn.
    void SetUp() override { Testing::Document::FakeCanvasServiceLocator::Install(); }
};

// With auto fit the quotient of length and period goes to the nearest half, and a tie goes down:
// 2.25 gives 2 and 2.75 gives 2.5. The result is at least one period, so 1 / 3.5 gives 1 and not
// 0.5. Without auto fit the quotient stays as it is.
TEST_F(TextGraphicsTest, TheNumberOfPeriodsIsWholeOrHalfWithAutoFit)
{
    struct Case
    {
        double period;
        double length;
        bool autoFit;
        double expected;
    };
    const Case cases[] = {
        {3.5, 10, true, 3},      {3.5, 1, true, 1},      {1, 2.25, true, 2},  {1, 2.26, true, 2.5},
        {1, 2.75, true, 2.5},    {1, 2.76, true, 3},     {3.5, 10, false, 10 / 3.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        EXPECT_DOUBLE_EQ(TextSquiggles::CalculateNumberOfPeriods(c.period, c.length, c.autoFit), c.expected);
    }
    double x = 0;
    const auto stations = TextSquiggles::CalculateIntervals(3, x);
    // Three periods make six half periods, so the step is 1/6 of the line. Eight stations from
    // -1/12 reach -1/12 + 7/6 = 13/12, half a step beyond either end.
    EXPECT_DOUBLE_EQ(x, 1.0 / 6);
    ASSERT_EQ(stations.size(), 8);
    EXPECT_DOUBLE_EQ(stations.front(), -1.0 / 12);
    EXPECT_DOUBLE_EQ(stations.back(), 13.0 / 12);
}

TEST_F(TextGraphicsTest, ASquiggleOfTenUnitsHasThreePeriodsCutAtTheLinesEnds)
{
    const auto figure = TextSquiggles::Draw(Line2D(0, 0, 10, 0), 0.5, 3.5, 0.5, true, false);
    ASSERT_TRUE(figure);
    // Six of the eight stations lie inside the line, from 1/12 to 11/12. The two outer ones are
    // cut to the line's ends, giving the start point and the seventh segment.
    ASSERT_EQ(figure->Segments().size(), 7U);
    EXPECT_NEAR(figure->StartPoint().X(), 0, 1e-9);
    EXPECT_NEAR(figure->Segments().back()->Point().X(), 10, 1e-9);
    EXPECT_FALSE(figure->IsFilled());
    // Inner stations alternate sides by the amplitude: 1/12 is the second station, above.
    EXPECT_NEAR(figure->Segments()[0]->Point().X(), 10.0 / 12, 1e-9);
    EXPECT_NEAR(figure->Segments()[0]->Point().Y(), 0.5, 1e-9);
    EXPECT_NEAR(figure->Segments()[1]->Point().Y(), -0.5, 1e-9);

    // A line of 0.05 units is too short for a squiggle and gives null, not an empty figure.
    EXPECT_EQ(TextSquiggles::Draw(Line2D(0, 0, 0.05, 0), 0.5, 3.5, 0.5, true, false), nullptr);
    const auto fractional = TextSquiggles::Draw(Line2D(0, 0, 10, 0), 0.5, 3.5, 0.5, false, false);
    EXPECT_NEAR(fractional->Segments().back()->Point().X(), 10, 1e-9);

    const auto tiny = DataAppearance::CreateTextSquiggly({Quad(0, 0.05, 0, 5)}, ColorComponents(0xFF00FF00U), UFloat(1));
    ASSERT_TRUE(tiny);
    ASSERT_EQ(tiny->Paths().size(), 1);
    // A region that is too short still yields an appearance with one path, but that path has no
    // figures. An empty region list yields null instead.
    EXPECT_TRUE(tiny->Paths()[0]->Data()->Figures().empty());
}

TEST_F(TextGraphicsTest, BuildersGiveNoAppearanceWithoutRegionsAndTheirMarksBounds)
{
    EXPECT_EQ(DataAppearance::CreateTextHighlight({}, ColorComponents(0xFFFFFF00U)), nullptr);
    EXPECT_EQ(DataAppearance::From(Data::DataTextSquiggly()), nullptr);

    const QList<TextQuad2D> regions{Quad(0, 50, 100, 110), Quad(0, 30, 80, 90)};
    const auto highlight = DataAppearance::CreateTextHighlight(regions, ColorComponents(0x80FFFF00U));
    ASSERT_TRUE(highlight);
    // The rectangle takes edges, not sizes: the union of both quads spans x 0 to 50 and y 80 to
    // 110.
    EXPECT_EQ(highlight->Bounds(), Rectangle2D(0, 80, 50, 110));
    ASSERT_EQ(highlight->Paths().size(), 1);
    EXPECT_EQ(highlight->Paths()[0]->Data()->Figures().size(), 2U);
    EXPECT_EQ(highlight->Paths()[0]->BlendMode(), Types::Geometry::Enumerations::BlendMode2D::Multiply);

    const auto underline = DataAppearance::CreateTextUnderline(regions, ColorComponents(0xFF0000FFU), UFloat(2));
    // The lines run along y 80 and y 100. Half the thickness of 2 is added on both sides, giving
    // 79 and 101, while the x range does not grow.
    EXPECT_TRUE(underline->Bounds().Equals(Rectangle2D(0, 79, 50, 101), 1e-9));

    const auto strikeout = DataAppearance::CreateTextStrikeout({Quad(0, 50, 100, 110)}, ColorComponents(0xFF0000FFU), UFloat(1));
    const auto& line = *strikeout->Paths()[0]->Data()->Figures().front();
    // The strikeout runs halfway up the quad: (100 + 110) / 2.
    EXPECT_EQ(line.StartPoint(), Point2D(0, 105));

    const auto preview = DataAppearance::CreateTextRedactionPreview(regions, ColorComponents(0x80FF0000U));
    const auto& path = *preview->Paths()[0];
    EXPECT_FLOAT_EQ(path.StrokeThickness(), 1.5F);
    EXPECT_EQ(path.DashedPattern(), (QList<double>{3, 3}));
    // Stroke and fill keep the red of the given colour but not its alpha of 0x80: the outline is
    // opaque and the fill is fainter.
    EXPECT_EQ(path.Stroke(), ColorComponents(0xFFFF0000U));
    EXPECT_EQ(path.Fill(), ColorComponents(0x26FF0000U));
}

TEST_F(TextGraphicsTest, ASelectionAddsAFaintWhiteCopyForDarkPages)
{
    TextSelection selection;
    selection.SetRegions(QList<TextQuad2D>{Quad(0, 10, 0, 5)});
    selection.SetColor(ColorComponents(0xFF3399FFU));
    selection.UpdateBounds();
    EXPECT_EQ(selection.Bounds(), Rectangle2D(0, 0, 10, 5));
    const auto elements = selection.Draw();
    ASSERT_EQ(elements.size(), 2);
    // The second element is the white copy, with an alpha of 0x1A, 26 of 255. Switching the
    // support off leaves a single element.
    EXPECT_EQ(elements[1]->Fill(), ColorComponents(0x1AFFFFFFU));
    selection.SetEnableDarkBackgroundSupport(false);
    EXPECT_EQ(selection.Draw().size(), 1);
}

} // namespace

} // namespace text_graphics_test
} // namespace Kestrova::Shared::Document::Geometry::Graphics
