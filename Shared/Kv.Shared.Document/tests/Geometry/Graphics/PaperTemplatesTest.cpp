/*
 * Checks the page templates, which fill a page rectangle with ruled, squared, dotted, isometric,
 * hexagonal or music lines. A template is set up with a page and usually a spacing, and Draw
 * returns a few paths whose figures are the single lines or dots. The order of paths and figures
 * is fixed, and the tests address them by index. Expected positions are in PostScript points,
 * converted from millimetres by a small helper. The last test covers steps of zero and NaN, where
 * a drawing loop could run forever.
 */
#include "Kv.Shared.Document/Geometry/Elements/Path2D.h"
#include "Kv.Shared.Document/Geometry/Graphics/CornellRuledPaper.h"
#include "Kv.Shared.Document/Geometry/Graphics/DottedPaper.h"
#include "Kv.Shared.Document/Geometry/Graphics/GraphPaper.h"
#include "Kv.Shared.Document/Geometry/Graphics/HexagonGridPaper.h"
#include "Kv.Shared.Document/Geometry/Graphics/IsometricGridPaper.h"
#include "Kv.Shared.Document/Geometry/Graphics/MusicPaper.h"
#include "Kv.Shared.Document/Geometry/Graphics/QuadrillePaper.h"
#include "Kv.Shared.Document/Geometry/Graphics/RuledPaper.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace paper_templates_test {

using namespace Kestrova::Shared::Document::Geometry;
using namespace Kestrova::Shared::Document::Geometry::Graphics;
using Kestrova::Shared::Types::Geometry::PathFigure2D;
using Kestrova::Shared::Types::Geometry::Point2D;
using Kestrova::Shared::Types::Geometry::Rectangle2D;
using Kestrova::Shared::Types::Numerics::Angle;
using Kestrova::Shared::Types::Numerics::Length;

namespace {

constexpr double Tolerance = 1e-2;
// 612 by 792 points, which is 8.5 by 11 inches at 72 points per inch.
const Rectangle2D Letter(0, 0, 612, 792);

double Pt(double millimetres) { return millimetres / 1000 / 0.0003527777777778; }

std::shared_ptr<Elements::Path2D> PathAt(const QList<std::shared_ptr<Elements::IVectorElement2D>>& elements, int i)
{
    return std::dynamic_pointer_cast<Elements::Path2D>(elements.at(i));
}

// Returns a reference into the geometry owned by the element. The list must outlive it, so callers
// keep the result of Draw in a variable and do not pass it in directly.
const std::vector<std::shared_ptr<PathFigure2D>>& Figures(const QList<std::shared_ptr<Elements::IVectorElement2D>>& elements,
                                                          int i)
{
    return PathAt(elements, i)->Data()->Figures();
}

Point2D End(const std::shared_ptr<PathFigure2D>& figure) { return figure->Segments().back()->Point(); }

TEST(RuledPaperTest, CollegeRulesAndMargin)
{
    const auto paper = RuledPaper::CreateForPage(RuledPaperType::College, Letter);
    const auto elements = paper.Draw();
    ASSERT_EQ(elements.size(), 2);
    const double spacing = Pt(7.1);
    EXPECT_NEAR(spacing, 20.126, 1e-3);
    // The first rule is four spacings from the edge, 4 * 20.126 = 80.5.
    EXPECT_NEAR(Figures(elements, 0).front()->StartPoint().Y(), 4 * spacing, Tolerance);
    // The rules are flipped by their transform, y becoming 792 - y, so the first one lands at
    // 711.5. The figures themselves hold the values before the flip. The margin path below is not
    // flipped, so the two cannot be compared without applying the transforms.
    EXPECT_EQ(PathAt(elements, 0)->Transform().M22(), -1);
    EXPECT_EQ(PathAt(elements, 0)->Transform().M32(), 792);
    const auto& margin = Figures(elements, 1);
    ASSERT_EQ(margin.size(), 1u);
    // 90.71 points is 32 mm.
    EXPECT_NEAR(margin.front()->StartPoint().X(), 90.71, Tolerance);
    EXPECT_EQ(static_cast<std::uint32_t>(PathAt(elements, 1)->Stroke()), 0xFFFF0000u);
    EXPECT_EQ(PathAt(elements, 1)->Transform().M22(), 1);
}

TEST(RuledPaperTest, NarrowHasNoMargin)
{
    EXPECT_EQ(RuledPaper::CreateForPage(RuledPaperType::Narrow, Letter).Draw().size(), 1);
}

TEST(RuledPaperTest, GreggMarginHalvesThePage)
{
    const auto elements = RuledPaper::CreateForPage(RuledPaperType::Gregg, Letter).Draw();
    ASSERT_EQ(elements.size(), 2);
    EXPECT_NEAR(Figures(elements, 1).front()->StartPoint().X(), 306, Tolerance);
    EXPECT_NEAR(Figures(elements, 0).front()->StartPoint().Y(), Pt(8.7), Tolerance);
}

TEST(RuledPaperTest, CornellIsRefused)
{
    // Cornell is a value of the same enumeration, but its layout has a class of its own, so the
    // factory refuses it.
    EXPECT_THROW(RuledPaper::CreateForPage(RuledPaperType::Cornell, Letter),
                 Kestrova::Shared::Diagnostics::ArgumentOutOfRangeException);
}

TEST(QuadrillePaperTest, MinorAndMajorLines)
{
    const auto elements = QuadrillePaper::CreateForPage(Letter, Length::FromMillimeters(5)).Draw();
    ASSERT_EQ(elements.size(), 2);
    // 5 mm is 14.17 points, and the major lines follow at every fifth step, 70.87.
    EXPECT_NEAR(Figures(elements, 0).front()->StartPoint().Y(), 14.17, Tolerance);
    EXPECT_NEAR(Figures(elements, 1).front()->StartPoint().Y(), 70.87, Tolerance);
    EXPECT_FLOAT_EQ(PathAt(elements, 0)->StrokeThickness(), 0.56692916f);
    EXPECT_FLOAT_EQ(PathAt(elements, 1)->StrokeThickness(), 1.4173229f);
    // 55 horizontal lines below 792 and 43 vertical ones before 612.
    EXPECT_EQ(Figures(elements, 0).size(), 55u + 43u);
}

TEST(DottedPaperTest, IsometricRowsAreShifted)
{
    const auto elements = DottedPaper(Length::FromMillimeters(10), true, Letter).Draw();
    const auto& dots = Figures(elements, 0);
    ASSERT_GT(dots.size(), 20u);
    // Circles start at their rightmost point: centre + radius.
    const double radius = Pt(0.5), margin = Pt(1);
    EXPECT_NEAR(dots[0]->StartPoint().X(), margin + radius, Tolerance);
    EXPECT_NEAR(dots[1]->StartPoint().X(), margin + Pt(20) + radius, Tolerance);
    // Dots are stored row by row. In a shifted grid with a gap of 10 mm the dots of a row are 20
    // mm apart, so (612 - 2.83) / 56.69 = 10.7 gives 11 per row, and dots[11] is the first of the
    // second row. That row is moved right by one gap, half the distance between its dots.
    const int perRow = static_cast<int>(std::ceil((612 - margin) / Pt(20)));
    EXPECT_NEAR(dots[perRow]->StartPoint().X(), margin + Pt(10) + radius, Tolerance);
    EXPECT_NEAR(dots[perRow]->StartPoint().Y(), margin + Pt(10), Tolerance);
    EXPECT_TRUE(dots[0]->IsFilled());
}

TEST(IsometricGridPaperTest, SlopesRiseAtThirtyDegrees)
{
    const auto paper = IsometricGridPaper::CreateForPage(Letter, Length::FromMillimeters(10));
    const auto elements = paper.Draw();
    int slanted = 0;
    for (const auto& figure : Figures(elements, 0)) {
        const Point2D a = figure->StartPoint(), b = End(figure);
        // Vertical grid lines are skipped, as their slope would divide by zero.
        if (std::abs(a.X() - b.X()) < 1e-9)
            continue;
        ++slanted;
        // 0.57735 is tan 30°. The sign is dropped because the lines lean both ways.
        EXPECT_NEAR(std::abs((b.Y() - a.Y()) / (b.X() - a.X())), 0.57735, 1e-4);
        // Slanted lines are cut off at the page edges; the small slack allows for rounding in that
        // cut.
        EXPECT_GE(std::min(a.Y(), b.Y()), -1e-9);
        EXPECT_LE(std::max(a.Y(), b.Y()), 792 + 1e-9);
    }
    EXPECT_GT(slanted, 20);
}

TEST(MusicPaperTest, PianoSystemsFitThePage)
{
    const auto elements = MusicPaper(MusicPaperType::PianoDoubleStaveSheet, Letter).Draw();
    const auto& lines = Figures(elements, 0);
    ASSERT_FALSE(lines.empty());
    // A system has 12 figures: the five lines of the upper stave, the five of the lower one, and
    // two more, the first of which is the joining bar. The index arithmetic below depends on that.
    ASSERT_EQ(lines.size() % 12, 0u);
    // In millimetres: two staves of four gaps at 2.5 and 9 between them, 29 in all.
    const double systemHeight = 8 * Pt(2.5) + Pt(9);
    const size_t systems = lines.size() / 12;
    for (size_t s = 0; s < systems; ++s) {
        const double top = Pt(40) + s * (systemHeight + Pt(17.5));
        EXPECT_NEAR(lines[12 * s]->StartPoint().Y(), top, Tolerance);
        EXPECT_NEAR(lines[12 * s + 5]->StartPoint().Y(), top + 4 * Pt(2.5) + Pt(9), Tolerance);
        EXPECT_NEAR(lines[12 * s + 10]->StartPoint().X(), Pt(14), Tolerance);  // the joining bar
        EXPECT_LT(lines[12 * s + 9]->StartPoint().Y(), 792);
    }
    // The next system would end below the page.
    EXPECT_GE(Pt(40) + systems * (systemHeight + Pt(17.5)) + systemHeight, 792);
}

TEST(CornellRuledPaperTest, SummaryLineIsTheFirstRuleNearTheBottom)
{
    const auto elements = CornellRuledPaper(Letter).Draw();
    ASSERT_EQ(elements.size(), 2);
    const auto& structure = Figures(elements, 1);
    ASSERT_EQ(structure.size(), 3u);
    // Rules start at 108 and are 10 mm apart, so the twentieth step lies at 108 + 566.93 = 674.93.
    const double summary = 108 + 20 * Pt(10);
    EXPECT_NEAR(structure[1]->StartPoint().Y(), summary, Tolerance);
    // The vertical line at 180 stops at the summary line and does not run on to the page edge.
    EXPECT_NEAR(End(structure[2]).Y(), summary, Tolerance);
    EXPECT_NEAR(structure[2]->StartPoint().X(), 180, Tolerance);
    for (const auto& rule : Figures(elements, 0))
        EXPECT_GT(std::abs(rule->StartPoint().Y() - summary), 1);
}

TEST(CornellRuledPaperTest, ShortPageDrawsNothing)
{
    // The page ends at 100, before the first rule at 108. The result is an empty list, not a path
    // without figures.
    EXPECT_TRUE(CornellRuledPaper(Rectangle2D(0, 0, 612, 100)).Draw().isEmpty());
}

TEST(HexagonGridPaperTest, ColumnsAreOneAndAHalfRadiiApart)
{
    const auto elements = HexagonGridPaper(Length::FromInches(1), Letter).Draw();
    const auto& hexagons = Figures(elements, 0);
    ASSERT_GT(hexagons.size(), 2u);
    // A hexagon starts at its rightmost corner, so the first is centred on x 0. The next column is
    // 1.5 * 72 = 108 further right and half a hexagon height lower in the figure's values, sin 60°
    // * 72 = 62.35.
    EXPECT_NEAR(hexagons[0]->StartPoint().X(), 72, Tolerance);
    EXPECT_NEAR(hexagons[1]->StartPoint().X(), 1.5 * 72 + 72, Tolerance);
    EXPECT_NEAR(hexagons[1]->StartPoint().Y(), std::sin(M_PI / 3) * 72, Tolerance);
    // The outline returns to its first corner with a segment of its own.
    EXPECT_EQ(End(hexagons[0]), hexagons[0]->StartPoint());
}

TEST(PaperTemplatesTest, GoldenGraphPaper)
{
    const auto elements = GraphPaper::CreateForPage(Rectangle2D(0, 0, 25, 25), Length::FromPostScriptPoints(10)).Draw();
    // Lines at 10 and 20 only: the page edges at 0 and 25 get none. Horizontal lines come before
    // vertical ones.
    EXPECT_EQ(PathAt(elements, 0)->Data()->Abbreviation().toStdString(),
              "M0.00,10.00 L25.00,10.00 M0.00,20.00 L25.00,20.00 M10.00,0.00 L10.00,25.00 M20.00,0.00 L20.00,25.00 ");
}

// None of these may loop: each must come back with nothing drawn.
TEST(PaperTemplatesTest, DegenerateStepsDrawNothing)
{
    // NaN needs cases of its own because comparisons such as spacing <= 0 are false for it, so a
    // guard written that way would let it through.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    auto isometric = IsometricGridPaper::CreateForPage(Letter, Length::FromMillimeters(5));
    isometric.SetAngle(Angle(0));
    auto ruled = RuledPaper::CreateForPage(RuledPaperType::Narrow, Letter);
    ruled.SetSpacing(0);
    auto ruledNan = RuledPaper::CreateForPage(RuledPaperType::Narrow, Letter);
    ruledNan.SetSpacing(nan);
    // Stored as functions so that the drawing happens in the loop below. Some of them refer to the
    // papers and the nan declared above, which must therefore stay alive until the loop is done.
    const std::vector<std::pair<const char*, std::function<QList<std::shared_ptr<Elements::IVectorElement2D>>()>>>
        cases{
            {"isometric angle 0", [&] { return isometric.Draw(); }},
            {"isometric spacing 0", [] { return IsometricGridPaper::CreateForPage(Letter, Length()).Draw(); }},
            {"music type 7", [] { return MusicPaper(static_cast<MusicPaperType>(7), Letter).Draw(); }},
            {"graph spacing 0", [] { return GraphPaper::CreateForPage(Letter, Length()).Draw(); }},
            {"graph spacing NaN", [&] { return GraphPaper::CreateForPage(Letter, Length(nan)).Draw(); }},
            {"quadrille spacing 0", [] { return QuadrillePaper::CreateForPage(Letter, Length()).Draw(); }},
            {"ruled spacing 0", [&] { return ruled.Draw(); }},
            {"ruled spacing NaN", [&] { return ruledNan.Draw(); }},
            {"dotted gap 0", [] { return DottedPaper(Length(), false, Letter).Draw(); }},
            {"dotted gap NaN", [&] { return DottedPaper(Length(nan), true, Letter).Draw(); }},
            {"hexagon radius 0", [] { return HexagonGridPaper(Length(), Letter).Draw(); }},
        };
    for (const auto& [name, draw] : cases) {
        // Passes for an empty list as well as for paths without figures, since the templates may
        // do either.
        for (const auto& element : draw())
            EXPECT_TRUE(std::dynamic_pointer_cast<Elements::Path2D>(element)->Data()->Figures().empty()) << name;
    }
}

} // namespace

} // namespace paper_templates_test
