/*
 * Feeds synthetic pen strokes to InkShapeRecognizer and checks the kind it reports and, for some
 * kinds, the number of corner points. The stroke builders sample outlines densely, the way a
 * moving pen would, and the parameterised test runs once for each entry in the table of cases. A
 * separate test covers IsAccepted, which narrows the recognised kinds to those taken as shapes.
 */
#include "Kv.Shared.Canvas/KestrovaCanvas/Helpers/InkShapeRecognizer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace Kestrova::Shared::Canvas::KestrovaCanvas::Helpers {
namespace ink_shape_recognizer_test {

namespace {

using Types::Geometry::Point2D;
constexpr double Pi = std::numbers::pi;

// A pen going round the corners in order and back to the first.
std::vector<Point2D> Polygon(const std::vector<Point2D>& corners)
{
    std::vector<Point2D> out;
    for (size_t i = 0; i < corners.size(); ++i) {
        // The modulo joins the last corner to the first, which closes the outline.
        const Point2D a = corners[i], b = corners[(i + 1) % corners.size()];
        // Stops at 19/20 of the side, since the next side starts with the corner itself. A
        // triangle gives 3 * 20 + 1 = 61 points, counting the closing one.
        for (int k = 0; k < 20; ++k)
            out.push_back(Point2D::Interpolate(a, b, k / 20.0));
    }
    out.push_back(corners.front());
    return out;
}

std::vector<Point2D> Ellipse(Point2D c, double a, double b, double turnDegrees)
{
    const double t0 = turnDegrees * Pi / 180;
    std::vector<Point2D> out;
    // Runs to 80 inclusive, so the last of the 81 points falls on the first and the curve is
    // closed.
    for (int i = 0; i <= 80; ++i) {
        const double t = 2 * Pi * i / 80;
        const double x = a * std::cos(t), y = b * std::sin(t);
        // Turns the axis-aligned point by t0 about the origin, then moves it to the centre c.
        out.emplace_back(c.X() + x * std::cos(t0) - y * std::sin(t0), c.Y() + x * std::sin(t0) + y * std::cos(t0));
    }
    return out;
}

// Corners lie at distance r from (300, 300), the first at turnDegrees. With n = 4 and a turn of 45
// they sit at 45, 135, 225 and 315 degrees, which gives a square with level sides.
std::vector<Point2D> Regular(int n, double r, double turnDegrees = 0)
{
    std::vector<Point2D> corners;
    for (int i = 0; i < n; ++i) {
        const double t = 2 * Pi * i / n + turnDegrees * Pi / 180;
        corners.emplace_back(300 + r * std::cos(t), 300 + r * std::sin(t));
    }
    return Polygon(corners);
}

std::vector<Point2D> Scribble()
{
    std::vector<Point2D> out;
    // Zigzags while drifting away: (100, 100), (103, 141), (106, 102) and so on. It never comes
    // back to its start.
    for (int i = 0; i < 80; ++i)
        out.emplace_back(100 + i * 3, 100 + (i % 2 ? 40 : 0) + i);
    return out;
}

struct Case
{
    // Becomes the end of the test's name, so it must be unique in the table and hold only letters,
    // digits or underscores.
    const char* name;
    std::vector<Point2D> stroke;
    InkDrawingKind kind;
    // Zero skips the check of the point count.
    size_t corners;
};

class InkShapeRecognizerTest : public ::testing::TestWithParam<Case>
{
};

TEST_P(InkShapeRecognizerTest, TellsTheKindOfTheStroke)
{
    const Case& c = GetParam();
    const InkDrawing drawing = InkShapeRecognizer::Recognize(c.stroke);
    // Compares the names of the kinds, so a failure prints readable text rather than enum values.
    EXPECT_EQ(ToString(drawing.DrawingKind).toStdString(), ToString(c.kind).toStdString());
    if (c.corners) {
        EXPECT_EQ(drawing.Points.size(), c.corners);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, InkShapeRecognizerTest,
    ::testing::Values(
        Case{"Circle", Ellipse(Point2D(300, 300), 80, 80, 0), InkDrawingKind::Circle, 0},
        Case{"Ellipse", Ellipse(Point2D(300, 300), 120, 50, 30), InkDrawingKind::Ellipse, 0},
        Case{"Triangle", Polygon({Point2D(100, 100), Point2D(300, 140), Point2D(140, 180)}), InkDrawingKind::Triangle, 3},
        Case{"Isosceles", Polygon({Point2D(100, 300), Point2D(300, 300), Point2D(200, 50)}),
             InkDrawingKind::IsoscelesTriangle, 3},
        Case{"Equilateral", Regular(3, 100), InkDrawingKind::EquilateralTriangle, 3},
        Case{"Right", Polygon({Point2D(100, 100), Point2D(100, 300), Point2D(250, 300)}), InkDrawingKind::RightTriangle, 3},
        Case{"Quadrilateral", Polygon({Point2D(100, 100), Point2D(300, 80), Point2D(340, 260), Point2D(60, 200)}),
             InkDrawingKind::Quadrilateral, 4},
        Case{"Rectangle", Polygon({Point2D(100, 100), Point2D(400, 100), Point2D(400, 250), Point2D(100, 250)}),
             InkDrawingKind::Rectangle, 4},
        Case{"Square", Regular(4, 120, 45), InkDrawingKind::Square, 4},
        Case{"Pentagon", Regular(5, 120), InkDrawingKind::Pentagon, 5},
        Case{"Hexagon", Regular(6, 120), InkDrawingKind::Hexagon, 6},
        Case{"Diamond", Polygon({Point2D(200, 100), Point2D(300, 273), Point2D(200, 446), Point2D(100, 273)}),
             InkDrawingKind::Diamond, 0},
        Case{"Trapezoid", Polygon({Point2D(100, 300), Point2D(400, 300), Point2D(320, 150), Point2D(180, 150)}),
             InkDrawingKind::Trapezoid, 0},
        Case{"Parallelogram", Polygon({Point2D(100, 300), Point2D(350, 300), Point2D(450, 150), Point2D(200, 150)}),
             InkDrawingKind::Parallelogram, 0},
        Case{"Scribble", Scribble(), InkDrawingKind::Drawing, 0},
        Case{"OpenArc",
             [] {
                 auto arc = Ellipse(Point2D(300, 300), 100, 100, 0);
                 // Keeps 40 of the 81 points. The last is at 39/80 of a turn, about 175 degrees,
                 // so the ends lie far apart and the arc must stay a plain drawing.
                 arc.resize(arc.size() / 2);
                 return arc;
             }(),
             InkDrawingKind::Drawing, 0},
        Case{"TooFewPoints", {Point2D(0, 0), Point2D(1, 1)}, InkDrawingKind::Drawing, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(InkShapeRecognizerAcceptanceTest, TakesTheElevenKindsAndNoOther)
{
    int accepted = 0;
    // Goes through the values 0 to 14, which is 15 kinds; less the four refused below, that leaves
    // 11. A kind added after 14 would need a higher bound here.
    for (int k = 0; k <= 14; ++k)
        accepted += InkShapeRecognizer::IsAccepted(static_cast<InkDrawingKind>(k)) ? 1 : 0;
    EXPECT_EQ(accepted, 11);
    for (auto kind : {InkDrawingKind::Drawing, InkDrawingKind::Diamond, InkDrawingKind::Trapezoid,
                      InkDrawingKind::Parallelogram})
        EXPECT_FALSE(InkShapeRecognizer::IsAccepted(kind));
}

} // namespace

} // namespace ink_shape_recognizer_test
} // namespace Kestrova::Shared::Canvas::KestrovaCanvas::Helpers
