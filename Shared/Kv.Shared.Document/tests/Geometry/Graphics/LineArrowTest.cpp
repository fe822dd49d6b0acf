/*
 * Checks how LineArrow draws a line with end shapes, measurement butts and a label. The end shapes
 * are made first, because they decide how much of the line is left for the body. Draw then returns
 * the elements in a fixed order: one path with the end shapes if there are any, the body, and
 * after it the butts or the label. The static functions expose the single steps and the path text
 * used for toolbar glyphs. Sizes derive from the thickness but are capped by the line length, so
 * short lines give smaller shapes.
 */
#include "Kv.Shared.Document/Geometry/Elements/Path2D.h"
#include "Kv.Shared.Document/Geometry/Elements/Text2D.h"
#include "Kv.Shared.Document/Geometry/Graphics/LineArrow.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"

#include "KvTesting/Document/FakeGeometryService.h"

#include <gtest/gtest.h>

#include <cmath>

namespace line_arrow_test {

using namespace Kestrova::Shared::Document::Geometry;
using Graphics::LineArrow;
using Kestrova::Shared::Document::Enumerations::LinePattern;
using Kestrova::Shared::Types::Geometry::Line2D;
using Kestrova::Shared::Types::Geometry::PathGeometry2D;
using Kestrova::Shared::Types::Geometry::Point2D;
using Kestrova::Shared::Types::Geometry::Rectangle2D;
using Kestrova::Shared::Types::Numerics::Angle;
using Kestrova::Shared::Types::Numerics::UFloat;
using Style = LineArrow::LineEndStyle;

namespace {

constexpr double Tolerance = 1e-4;

struct BodyCase
{
    const char* name;
    Style start;
    Style end;
    double thickness;
    // These are the values that Line() must report after Draw, as well as the ends of the drawn
    // figure.
    double bodyStart;  // x of the drawn body on a 0..100 line
    double bodyEnd;
};

class LineArrowBodyTest : public testing::TestWithParam<BodyCase>
{
};

TEST_P(LineArrowBodyTest, EndShapesShortenTheBodyByTheirDepth)
{
    const auto& c = GetParam();
    LineArrow arrow;
    arrow.SetLine(Line2D(0, 0, 100, 0));
    arrow.SetStartStyle(c.start);
    arrow.SetEndStyle(c.end);
    arrow.SetThickness(UFloat(static_cast<float>(c.thickness)));
    const auto elements = arrow.Draw();
    // Draw stores the shortened body in the arrow, so Line() no longer returns what SetLine was
    // given. Read the original line before drawing if it is still needed.
    EXPECT_NEAR(arrow.Line().Point1().X(), c.bodyStart, Tolerance);
    EXPECT_NEAR(arrow.Line().Point2().X(), c.bodyEnd, Tolerance);
    // The body keeps the direction of the given line.
    EXPECT_LT(arrow.Line().Point1().X(), arrow.Line().Point2().X());
    const bool styled = c.start != Style::None || c.end != Style::None;
    // Both end shapes share one path, so two styled ends still add a single element. With no
    // styled end that path is left out instead of being added empty.
    ASSERT_EQ(elements.size(), styled ? 2 : 1);
    // The body comes after the end shapes, hence last().
    auto body = std::dynamic_pointer_cast<Elements::Path2D>(elements.last());
    ASSERT_TRUE(body);
    const auto& figure = body->Data()->Figures().front();
    EXPECT_NEAR(figure->StartPoint().X(), c.bodyStart, Tolerance);
    EXPECT_NEAR(figure->Segments().front()->Point().X(), c.bodyEnd, Tolerance);
}

// The tip sits one thickness before the end, at 99, and the triangle is 8 * cos 30° = 6.93 deep.
// The body stops at its base, not at the tip.
const double ClosedBase = 100 - 1 - 8 * std::cos(M_PI / 6);  // ≈ 92.07

// At thickness 1 squares and diamonds take 8 from the body and circles 6, while butts, slashes and
// open arrows leave it at full length. The lambda gives the cases readable names, which must be
// unique and made of letters, digits or underscores for GoogleTest.
INSTANTIATE_TEST_SUITE_P(
    Styles, LineArrowBodyTest,
    testing::Values(BodyCase{"ArrowClosed", Style::None, Style::ArrowClosed, 1, 0, ClosedBase},
                    BodyCase{"TwoSquares", Style::Square, Style::Square, 1, 8, 92},
                    BodyCase{"Butt", Style::Butt, Style::Butt, 1, 0, 100},
                    BodyCase{"Slash", Style::None, Style::Slash, 1, 0, 100},
                    BodyCase{"ArrowOpen", Style::ArrowOpen, Style::ArrowOpen, 1, 0, 100},
                    BodyCase{"None", Style::None, Style::None, 1, 0, 100},
                    BodyCase{"ArrowOpenReversed", Style::None, Style::ArrowOpenReversed, 1, 0, 93},
                    BodyCase{"Circle", Style::Circle, Style::None, 1, 6, 100},
                    BodyCase{"Diamond", Style::None, Style::Diamond, 1, 0, 92}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LineArrowTest, ClosedArrowTipSitsOneThicknessBeforeTheEnd)
{
    PathGeometry2D geometry;
    // ApplyEndStyle adds the shape to the geometry and returns what is left of the line for the
    // body, so the result must not be ignored.
    const auto line = LineArrow::ApplyEndStyle(geometry, Line2D(0, 0, 100, 0), Style::ArrowClosed, UFloat(1.0f));
    ASSERT_EQ(geometry.Figures().size(), 1u);
    const auto& triangle = geometry.Figures().front();
    EXPECT_TRUE(triangle->IsClosed());
    EXPECT_TRUE(triangle->IsFilled());
    EXPECT_NEAR(triangle->Segments()[0]->Point().X(), 99, Tolerance);
    // The wing 30° off the point 8 before the tip.
    EXPECT_NEAR(triangle->StartPoint().X(), 99 - 8 * std::cos(M_PI / 6), Tolerance);
    // Half the width of the triangle: 8 * sin 30° = 4.
    EXPECT_NEAR(triangle->StartPoint().Y(), -4, Tolerance);
    EXPECT_NEAR(line.Point2().X(), ClosedBase, Tolerance);
}

TEST(LineArrowTest, MajorLengthIsCappedAtFortyPercentOfTheLine)
{
    const Line2D line(0, 0, 10, 0);
    // 40 % of 10 is 4. The minor length is larger here, so it is not held to the same limit.
    EXPECT_FLOAT_EQ(LineArrow::ComputeMajorLength(line, UFloat(5.0f)), 4.0f);
    EXPECT_FLOAT_EQ(LineArrow::ComputeMinorLength(line, UFloat(5.0f)), 12.0f);
}

TEST(LineArrowTest, ZeroLengthLine)
{
    const Line2D line(5, 5, 5, 5);
    EXPECT_FLOAT_EQ(LineArrow::ComputeMajorLength(line, UFloat(2.0f)), 0.0f);
    // The minor length does not vanish together with the line, so a shape can still have a width
    // where its major length is 0.
    EXPECT_FLOAT_EQ(LineArrow::ComputeMinorLength(line, UFloat(2.0f)), 4.0f);
    // There is no direction to turn the wings from. The figure consists of its start point alone,
    // and code that reads the first segment must check for that.
    const auto figure = LineArrow::CreateOpenArrow(line, UFloat(0.0f), Angle::FromDegrees(30));
    EXPECT_EQ(figure->StartPoint(), Point2D(5, 5));
    EXPECT_TRUE(figure->Segments().empty());
}

TEST(LineArrowTest, ArrowLongerThanItsLineIsRefused)
{
    // 11 exceeds the line length of 10.
    EXPECT_THROW(LineArrow::CreateOpenArrow(Line2D(0, 0, 10, 0), UFloat(11.0f), Angle::FromDegrees(30)),
                 Kestrova::Shared::Diagnostics::ArgumentException);
}

TEST(LineArrowTest, StyleOutOfRangeNamesTheEnd)
{
    PathGeometry2D geometry;
    try {
        LineArrow::ApplyStartStyle(geometry, Line2D(0, 0, 10, 0), static_cast<Style>(10), UFloat(1.0f));
        FAIL();
    } catch (const Kestrova::Shared::Diagnostics::ArgumentOutOfRangeException& e) {
        // The start and end functions each report their own parameter name, so a caller can tell
        // which end was wrong. The two calls also cover both sides of the range, 10 above and -1
        // below.
        EXPECT_EQ(e.ParamName(), "startStyle");
    }
    try {
        LineArrow::ApplyEndStyle(geometry, Line2D(0, 0, 10, 0), static_cast<Style>(-1), UFloat(1.0f));
        FAIL();
    } catch (const Kestrova::Shared::Diagnostics::ArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.ParamName(), "endStyle");
    }
}

TEST(LineArrowTest, MeasurementButtsSitOnTheShortenedBody)
{
    LineArrow arrow;
    arrow.SetLine(Line2D(0, 0, 100, 0));
    arrow.SetStartStyle(Style::Square);
    arrow.SetIncludeMeasurementButts(true);
    const auto elements = arrow.Draw();
    ASSERT_EQ(elements.size(), 4);  // end shapes, body, two butts
    for (int i = 2; i < 4; ++i) {
        const auto path = std::dynamic_pointer_cast<Elements::Path2D>(elements[i]);
        const auto& butt = path->Data()->Figures().front();
        const Point2D a = butt->StartPoint(), b = butt->Segments().front()->Point();
        // The major length is 8, since 40 % of the remaining 92 units is 36.8 and the cap does not
        // apply. With the thickness that makes 1 + 8 = 9.
        EXPECT_NEAR((b - a).Length(), 1 + 8, Tolerance);  // t + M of the 92-unit body
        // The first butt is centred on the shortened start at 8, behind the square, and the second
        // on the untouched end at 100.
        EXPECT_NEAR((a + b).X() / 2, i == 2 ? 8 : 100, Tolerance);
        EXPECT_NEAR(a.X(), b.X(), Tolerance);
    }
}

TEST(LineArrowTest, LabelReadsLeftToRight)
{
    // Draw has to measure the label to centre it, so the geometry service must be in place before
    // that call.
    Kestrova::Testing::Document::FakeCanvasServiceLocator::Install();
    LineArrow arrow;
    // Runs from right to left on purpose: a label that followed this direction would be upside
    // down.
    arrow.SetLine(Line2D(100, 0, 0, 0));
    arrow.SetLabelText("12 mm");
    arrow.SetLabelSize(UFloat(10.0f));
    arrow.SetThickness(UFloat(1.0f));
    const auto elements = arrow.Draw();
    ASSERT_EQ(elements.size(), 2);
    const auto label = std::dynamic_pointer_cast<Elements::Text2D>(elements.last());
    ASSERT_TRUE(label);
    // Laid out from the end point, unrotated: the box sits 4·t above the middle.
    // The fake service measures "12 mm" at size 10 as 25 wide.
    const Point2D origin = label->Transform().Translation();
    EXPECT_NEAR(origin.X(), 50 - 12.5, Tolerance);
    EXPECT_NEAR(origin.Y(), 4, Tolerance);
    // A label turned by 180° would have -1 here.
    EXPECT_NEAR(label->Transform().M11(), 1, Tolerance);
}

TEST(LineArrowTest, RectangleEdgesAreSeparate)
{
    const auto geometry = LineArrow::CreateRectangle(Rectangle2D(0, 0, 10, 5));
    // The edges are four open figures and not one closed outline, so they have no joins at the
    // corners and nothing to fill.
    ASSERT_EQ(geometry->Figures().size(), 4u);
    const auto& last = geometry->Figures()[3];
    EXPECT_EQ(last->StartPoint(), Point2D(10, 5));
    EXPECT_EQ(last->Segments().front()->Point(), Point2D(10, 0));
    for (const auto& figure : geometry->Figures())
        EXPECT_FALSE(figure->IsClosed());
}

TEST(LineArrowTest, CreateReturnsTheEndShapePath)
{
    const auto path = LineArrow::Create(Line2D(0, 0, 100, 0), Style::None, Style::ArrowClosed, LinePattern::None,
                                        std::nullopt, UFloat(1.0f), {}, {});
    ASSERT_TRUE(path);
    // The end shape comes first in the geometry.
    EXPECT_TRUE(path->Data()->Figures().front()->IsFilled());
    // The pattern holds a value, namely an empty list, whereas a newly made Path2D has none. Code
    // that only tests has_value() would see a pattern here.
    ASSERT_TRUE(path->DashedPattern().has_value());
    EXPECT_TRUE(path->DashedPattern()->isEmpty());
}

struct PreviewCase
{
    Style style;
    // Selects the end that carries the style; the other end stays plain.
    bool atStart;
    const char* expected;
};

class LineArrowPreviewTest : public testing::TestWithParam<PreviewCase>
{
};

// The toolbar's glyphs: length 25, thickness 3, invariant numbers.
TEST_P(LineArrowPreviewTest, PathText)
{
    const auto& c = GetParam();
    EXPECT_EQ(LineArrow::VectorGeometryString(UFloat(25.0f), UFloat(3.0f), c.style, c.atStart).toStdString(),
              c.expected);
}

// The end shape is written before the body. A closing Z has no space after it, so the next M
// follows directly as "ZM". For a length of 25 the cap makes the major length 10 (40 %), which
// gives the open arrow its wings at 10 * cos 30° = 8.66 and 10 * sin 30° = 5, and the square its
// side from 15 to 25.
INSTANTIATE_TEST_SUITE_P(
    Glyphs, LineArrowPreviewTest,
    testing::Values(
        PreviewCase{Style::None, false, "M0.00,0.00 L25.00,0.00 "},
        PreviewCase{Style::ArrowOpen, true, "M8.66,5.00 L0.00,0.00 L8.66,-5.00 M0.00,0.00 L25.00,0.00 "},
        PreviewCase{Style::ArrowClosed, false, "M20.91,-6.40 L32.00,0.00 L20.91,6.40 ZM0.00,0.00 L20.91,0.00 "},
        PreviewCase{Style::Square, false,
                    "M15.00,-5.00 L25.00,-5.00 L25.00,5.00 L15.00,5.00 ZM0.00,0.00 L15.00,0.00 "},
        PreviewCase{Style::Diamond, true,
                    "M12.11,0.00 L3.55,8.56 L-5.01,0.00 L3.55,-8.56 ZM12.60,0.00 L25.00,0.00 "},
        PreviewCase{Style::Butt, false, "M25.00,-5.50 L25.00,5.50 M0.00,0.00 L25.00,0.00 "}));

} // namespace

} // namespace line_arrow_test
