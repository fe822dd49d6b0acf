/*
 * Builds figures either by appending segments to a start point or through the static Create
 * functions, then checks them through counts, end points, bounds and the text from Abbreviation. A
 * figure holds its start point apart from its segments, so the first segment begins where the
 * constructor put the figure. Closing is a flag, not a stored segment, which is why several counts
 * are one lower than the number of sides. Clone, Transform and Reduce hand back new figures, and
 * the checks make sure the source stays apart from the result.
 */
#include "Kv.Shared.Types/Geometry/PathFigure2D.h"

#include "Kv.Shared.Diagnostics/NotImplementedException.h"

#include <gtest/gtest.h>

#include <vector>

namespace path_figure2_d_test {

using namespace Kestrova::Shared::Types::Geometry;
using Kestrova::Shared::Diagnostics::NotImplementedException;
using Kestrova::Shared::Types::Geometry::Enumerations::RotationDirection;
using Kestrova::Shared::Types::Numerics::Angle;
using Kestrova::Shared::Types::Numerics::UDouble;
using Kestrova::Shared::Types::Numerics::UFloat;

namespace {

void ExpectPoint(Point2D actual, double x, double y, double tolerance = 1e-9)
{
    EXPECT_NEAR(actual.X(), x, tolerance);
    EXPECT_NEAR(actual.Y(), y, tolerance);
}

} // namespace

TEST(PathFigure2D, EndPointFollowsTheLastSegment)
{
    PathFigure2D figure(Point2D(1, 2));
    // With no segments the end point falls back to the start point, so appending to a fresh figure
    // has a defined place to continue from.
    ExpectPoint(figure.EndPoint(), 1, 2);
    figure.AppendLine(3, 4);
    ExpectPoint(figure.EndPoint(), 3, 4);
    // The end point comes first and the control points follow. One control point makes a quadratic
    // curve, two make a cubic.
    figure.AppendBezier(Point2D(5, 6), Point2D(3, 5));
    figure.AppendBezier(Point2D(7, 8), Point2D(5, 7), Point2D(6, 7));
    figure.AppendArc(Point2D(9, 9), 2, RotationDirection::Clockwise, false);
    figure.AppendArc(Point2D(9, 10), 1, 2, Angle(0.5), RotationDirection::CounterClockwise, true);
    EXPECT_EQ(figure.LineCount(), 1u);
    EXPECT_EQ(figure.QuadraticBezierCount(), 1u);
    EXPECT_EQ(figure.CubicBezierCount(), 1u);
    EXPECT_EQ(figure.ArcCount(), 2u);
    EXPECT_FALSE(figure.IsClosed());
    EXPECT_FALSE(figure.IsFilled());
}

TEST(PathFigure2D, RectangleFigure)
{
    const auto figure = PathFigure2D::CreateRectangle(Rectangle2D(0, 0, 2, 1), true);
    EXPECT_TRUE(figure->IsClosed());
    EXPECT_TRUE(figure->IsFilled());
    // A rectangle stores three lines, and Z stands for the fourth side. GetLines likewise yields
    // three chords, leaving out the closing side, while GetVertices yields the start plus three
    // ends.
    EXPECT_EQ(figure->Abbreviation(), "M0.00,0.00 L2.00,0.00 L2.00,1.00 L0.00,1.00 Z");
    EXPECT_EQ(std::ranges::distance(figure->GetLines()), 3);
    EXPECT_EQ(std::ranges::distance(figure->GetVertices()), 4);

    PathFigure2D appended(Point2D(5, 5));
    appended.AppendRectangle(Rectangle2D(0, 0, 2, 1));
    // Appending to an open figure first draws a line from 5,5 to the corner 0,0. It then returns
    // to that corner with an explicit fifth line, since no close flag is set.
    EXPECT_EQ(appended.Abbreviation(), "M5.00,5.00 L0.00,0.00 L2.00,0.00 L2.00,1.00 L0.00,1.00 L0.00,0.00 ");
}

TEST(PathFigure2D, LinesQuadsAndPolygons)
{
    const auto line = PathFigure2D::CreateLine(Line2D(Point2D(1, 1), Point2D(4, 5)));
    EXPECT_EQ(line->Abbreviation(), "M1.00,1.00 L4.00,5.00 ");

    const auto polygon
        = PathFigure2D::CreatePolygon(Polygon2D(std::vector<Point2D>{Point2D(0, 0), Point2D(3, 0), Point2D(0, 3)}), false);
    EXPECT_EQ(polygon->Abbreviation(), "M0.00,0.00 L3.00,0.00 L0.00,3.00 Z");
    // A polygon without points gives a closed figure at the origin with no segments rather than an
    // error.
    const auto empty = PathFigure2D::CreatePolygon(Polygon2D(std::vector<Point2D>{}), true);
    EXPECT_TRUE(empty->IsClosed());
    EXPECT_TRUE(empty->Segments().empty());
    ExpectPoint(empty->StartPoint(), 0, 0);

    const auto quad = PathFigure2D::CreateQuad(
        TextQuad2D(Point2D(0, 0), Point2D(2, 0), Point2D(2, 1), Point2D(0, 1)), true);
    EXPECT_EQ(quad->LineCount(), 3u);
    EXPECT_TRUE(quad->IsClosed());
}

TEST(PathFigure2D, EllipseAsFourCubics)
{
    // The outline starts at the rightmost point and returns there in four quarter curves. Each
    // control point lies 0.551784 of the radius along the tangent, here 5.51784. The tolerance of
    // 1e-9 pins that factor, so a rounder constant such as 0.5523 would fail.
    const auto figure = PathFigure2D::CreateEllipse(Ellipse2D(Point2D(0, 0), UDouble(10), UDouble(10)), false);
    ExpectPoint(figure->StartPoint(), 10, 0);
    ASSERT_EQ(figure->CubicBezierCount(), 4u);
    const auto first = std::dynamic_pointer_cast<BezierSegment2D>(figure->Segments()[0]);
    ExpectPoint(first->Point(), 0, 10);
    ExpectPoint(first->ControlPoint1(), 10, 5.51784);
    ExpectPoint(first->ControlPoint2(), 5.51784, 10);
    ExpectPoint(figure->EndPoint(), 10, 0);
    EXPECT_TRUE(figure->IsClosed());
}

TEST(PathFigure2D, PointStreams)
{
    const std::vector<Point2D> points{Point2D(0, 0), Point2D(0.5, 0), Point2D(3, 0), Point2D(3, 4)};
    EXPECT_EQ(PathFigure2D::CreateAsLines(points, 0)->LineCount(), 3u);
    const std::vector<Point2D> close{Point2D(0, 0), Point2D(1, 0), Point2D(1.2, 0), Point2D(3, 0)};
    // Of the near pair at 1 and 1.2 one point is dropped, so four points give two lines instead of
    // three.
    EXPECT_EQ(PathFigure2D::CreateAsLines(close, 1)->LineCount(), 2u);
    EXPECT_TRUE(PathFigure2D::CreateAsLines({}, 1)->Segments().empty());

    PathFigure2D two;
    // A spline needs three points. Two points become two plain lines, the first leading from the
    // figure's start to 1,1. Three points give one line to the first point and then a cubic for
    // each later one.
    two.AppendBezierSpline(std::vector<Point2D>{Point2D(1, 1), Point2D(2, 2)}, 0);
    EXPECT_EQ(two.LineCount(), 2u);
    PathFigure2D three;
    three.AppendBezierSpline(std::vector<Point2D>{Point2D(1, 1), Point2D(2, 2), Point2D(3, 1)}, 0);
    EXPECT_EQ(three.LineCount(), 1u);
    EXPECT_EQ(three.CubicBezierCount(), 2u);
    ExpectPoint(three.EndPoint(), 3, 1);

    // The first point becomes the start, and the other three are appended as above: a line to
    // 0.5,0 and two cubics.
    const auto spline = PathFigure2D::CreateBezierSpline(points, 0);
    ExpectPoint(spline->StartPoint(), 0, 0);
    EXPECT_EQ(spline->LineCount(), 1u);
    EXPECT_EQ(spline->CubicBezierCount(), 2u);
    ExpectPoint(spline->Segments()[0]->Point(), 0.5, 0);
}

TEST(PathFigure2D, ReduceMeasuresFromTheLastPointKept)
{
    PathFigure2D figure(Point2D(0, 0));
    figure.AppendLine(0.5, 0);
    figure.AppendLine(1.2, 0);
    figure.AppendLine(5, 0);
    // The point at 0.5 is too near the start and goes. The point at 1.2 stays because it is
    // measured from 0, not from the dropped 0.5, where it would be only 0.7 away.
    const auto reduced = figure.Reduce(1);
    ASSERT_EQ(reduced->Segments().size(), 2u);
    ExpectPoint(reduced->Segments()[0]->Point(), 1.2, 0);
    ExpectPoint(reduced->Segments()[1]->Point(), 5, 0);
    EXPECT_EQ(figure.Segments().size(), 3u);

    PathFigure2D tiny(Point2D(0, 0));
    tiny.AppendLine(0.01, 0);
    tiny.SetIsClosed(true);
    // The only segment survives although it is shorter than the minimum, so the figure does not
    // become empty. It is a copy, not the shared pointer of the source.
    const auto kept = tiny.Reduce(1);
    EXPECT_EQ(kept->Segments().size(), 1u);
    EXPECT_TRUE(kept->IsClosed());
    EXPECT_NE(kept->Segments()[0], tiny.Segments()[0]);
}

TEST(PathFigure2D, Bounds)
{
    PathFigure2D triangle(Point2D(0, 0));
    triangle.AppendLine(4, 0);
    triangle.AppendLine(2, 3);
    triangle.SetIsClosed(true);
    const Rectangle2D bounds = triangle.ComputeBounds(UFloat(0));
    EXPECT_EQ(bounds.MinX(), 0);
    EXPECT_EQ(bounds.MinY(), 0);
    EXPECT_EQ(bounds.MaxX(), 4);
    EXPECT_EQ(bounds.MaxY(), 3);
    // A stroke thickness widens the box beyond the bare points. Only the direction is checked, so
    // the exact margin is left open.
    const Rectangle2D stroked = triangle.ComputeBounds(UFloat(2));
    EXPECT_LT(stroked.MinX(), 0);
    EXPECT_LT(stroked.MinY(), 0);
    EXPECT_GT(stroked.MaxY(), 3);

    // Without segments the bounds lie at zero on the x axis, not at the start point 5.
    const Rectangle2D alone = PathFigure2D(Point2D(5, 5)).ComputeBounds(UFloat(0));
    EXPECT_EQ(alone.MinX(), 0);
    EXPECT_EQ(alone.MaxX(), 0);
}

TEST(PathFigure2D, CloneAndTransform)
{
    PathFigure2D figure(Point2D(1, 1));
    figure.AppendLine(2, 2);
    figure.SetIsFilled(true);
    const auto copy = figure.Clone();
    // Changing the source after cloning shows that the segments were copied; shared pointers would
    // move the copy's end to 9,9 too.
    figure.Segments()[0]->SetPoint(Point2D(9, 9));
    ExpectPoint(copy->EndPoint(), 2, 2);
    EXPECT_TRUE(copy->IsFilled());

    const auto moved = copy->Transform(Matrix2D::CreateTranslation(1, 2));
    ExpectPoint(moved->StartPoint(), 2, 3);
    ExpectPoint(moved->EndPoint(), 3, 4);
    copy->AppendArc(Point2D(5, 5), 3, RotationDirection::Clockwise, false);
    // One arc is enough to make Transform throw, even for a pure translation.
    EXPECT_THROW(copy->Transform(Matrix2D::CreateTranslation(1, 2)), NotImplementedException);
}

TEST(PathFigure2D, VerticesAndChords)
{
    PathFigure2D figure(Point2D(0, 0));
    figure.AppendLine(1, 0);
    figure.AppendBezier(Point2D(2, 2), Point2D(1, 1));
    std::vector<Point2D> vertices;
    // Vertices are the start and the end of each segment, so the control point 1,1 does not
    // appear. GetLines replaces the curve with the straight chord between its ends.
    for (const Point2D p : figure.GetVertices())
        vertices.push_back(p);
    ASSERT_EQ(vertices.size(), 3u);
    ExpectPoint(vertices[2], 2, 2);
    std::vector<Line2D> chords;
    for (const Line2D& l : figure.GetLines())
        chords.push_back(l);
    ASSERT_EQ(chords.size(), 2u);
    ExpectPoint(chords[1].Point1(), 1, 0);
    ExpectPoint(chords[1].Point2(), 2, 2);
}

} // namespace path_figure2_d_test
