/*
 * Builds the outlines for one placement of a line pattern, in the same coordinates as the line.
 * The pattern picks a branch, which sizes a shape from the radius and thickness and turns it with
 * the line; small helpers make the straight, arrow, rectangle, circle and star figures. Some
 * patterns also add a connecting piece between the previous placement and this one. The two yes/no
 * queries keep their own lists of patterns, so a new pattern has to be considered there as well as
 * in the main switch.
 */
#include "Kv.Shared.Document/Enumerations/LinePatternExtensions.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Types/Geometry/Ellipse2D.h"
#include "Kv.Shared.Types/Geometry/Matrix2D.h"
#include "Kv.Shared.Types/Geometry/PathGeometry2D.h"
#include "Kv.Shared.Types/Geometry/Polygon2D.h"

#include <QStringLiteral>

#include <algorithm>

namespace Kestrova::Shared::Document::Enumerations {

using Types::Geometry::Dimensions;
using Types::Geometry::Ellipse2D;
using Types::Geometry::Line2D;
using Types::Geometry::Matrix2D;
using Types::Geometry::PathFigure2D;
using Types::Geometry::PathGeometry2D;
using Types::Geometry::Point2D;
using Types::Geometry::Polygon2D;
using Types::Geometry::Enumerations::RotationDirection;
using Types::Numerics::Angle;
using Types::Numerics::UDouble;
using Types::Numerics::UFloat;
using Figure = std::shared_ptr<PathFigure2D>;
using Figures = std::vector<Figure>;

namespace {

// The top point is at (6, 0) and y grows downwards, which is why Star scales y by a negative
// factor.
constexpr char16_t StarPath[] =
    u"M6 0L7.34708 3.80041H11.7063L8.17963 6.14919L9.52671 9.94959L6 7.60081L2.47329 9.94959L3.82037 "
    u"6.14919L0.293661 3.80041H4.65292L6 0Z";

Figure Straight(const Line2D& line)
{
    auto figure = std::make_shared<PathFigure2D>(line.Point1());
    figure->AppendLine(line.Point2());
    return figure;
}

// Changes the figure it is given and returns the same pointer, so it must not be passed null.
Figure Closed(Figure figure, bool filled)
{
    figure->SetIsClosed(true);
    figure->SetIsFilled(filled);
    return figure;
}

// The rectangle of half extents (hx, hy) about center, turned by angle.
Figure TurnedRectangle(Point2D center, double hx, double hy, Angle angle, bool filled)
{
    std::vector<Point2D> points;
    // The corners run round the outline so that sides do not cross. Each is turned about the
    // origin before the shift; the other order would swing the whole rectangle around the origin.
    for (const Point2D corner : {Point2D(-hx, -hy), Point2D(hx, -hy), Point2D(hx, hy), Point2D(-hx, hy)})
        points.push_back(corner.Rotate(angle) + center);
    return Closed(PathFigure2D::CreatePolygon(Polygon2D(std::move(points)), filled), filled);
}

// The arrow primitive: tip at the line's end, wings ±angle from the point
// arrowLength before it.
Figure Arrow(const Line2D& line, double arrowLength, Angle angle)
{
    const Point2D s = line.Point1(), e = line.Point2();
    const double length = (e - s).Length();
    // Written as a negation so that a NaN length also ends here, before the division; the figure
    // then holds only its start point.
    if (!(length > 0))
        return std::make_shared<PathFigure2D>(s);
    // The share of the line before the arrow head: length 10 with arrowLength 4 gives 0.6. With
    // arrowLength 15 the clamp gives 0, so the wings are no longer than the line.
    const double p = std::clamp(1.0 - arrowLength / length, 0.0, 1.0);
    const Point2D b0 = s + (e - s) * p;
    // Wing, tip, wing, left open; closing the figure adds the base and makes a triangle.
    auto figure = std::make_shared<PathFigure2D>(e + (b0 - e).Rotate(angle));
    figure->AppendLine(e);
    figure->AppendLine(e + (b0 - e).Rotate(-angle));
    return figure;
}

Figure Circle(Point2D center, double radius, bool filled)
{
    const UDouble r(radius);
    return Closed(PathFigure2D::CreateEllipse(Ellipse2D(center, Dimensions(r, r)), filled), filled);
}

Figure Star(Point2D position, double radius, Angle angle)
{
    const PathGeometry2D star{QStringView(StarPath)};
    if (star.Figures().empty())
        return nullptr;
    const auto& figure = star.Figures().front();
    // Only segment end points are measured, which is exact for straight segments but would miss
    // the bulge of a curve.
    double minX = figure->StartPoint().X(), maxX = minX;
    for (const auto& segment : figure->Segments()) {
        minX = std::min(minX, segment->Point().X());
        maxX = std::max(maxX, segment->Point().X());
    }
    const double width = maxX - minX;
    // Makes the star 2.2 radii wide: the path spans about 11.41 units, so radius 5 gives a scale
    // near 0.964.
    const double scale = width > 0 ? 2 * radius * 1.1 / width : 0;
    // The path's origin lands on position, so position is the upper left corner of the star's box,
    // not its centre.
    const Matrix2D placement = Matrix2D::CreateScale(scale, -scale) * Matrix2D::CreateTranslation(position) *
                               Matrix2D::CreateRotation(angle, position);
    return Closed(figure->Transform(placement), true);
}

} // namespace

Figures LinePatternExtensions::ToPathFigure2D(LinePattern style, const Line2D& line, Point2D point1, Point2D point2,
                                              double radius, double thickness, bool isCreateShapeOnly)
{
    const double r = radius, t = thickness;
    const Angle theta = line.Angle();
    // For a line running right, d is (1, 0) and n is (0, 1). Up and down therefore follow the
    // line's direction, and reversing the line swaps them.
    const Point2D d = line.AsVector().Normalized();
    const Point2D n = d.Rotate(Angle::FromDegrees(90));
    const Point2D c = point2;
    Figures figures;
    const auto connector = [&] {
        // Two radii long about the midpoint, so it exactly fills the gap between circles four
        // radii apart: with radius 5 and points 20 apart it covers the middle 10.
        if (!isCreateShapeOnly)
            figures.push_back(Straight(Line2D::FromCenter((point1 + point2) * 0.5, 2 * r, theta)));
    };
    switch (style) {
    case LinePattern::None: break;
    case LinePattern::LinePerpendicular:
        figures.push_back(Straight(Line2D::FromCenter(c, 2 * r, theta + Angle::FromDegrees(90))));
        break;
    case LinePattern::LineRotatedClockwise:
        figures.push_back(Straight(Line2D::FromCenter(c, 2 * r, theta + Angle::FromDegrees(45))));
        break;
    case LinePattern::LineRotatedCounterClockwise:
        figures.push_back(Straight(Line2D::FromCenter(c, 2 * r, theta - Angle::FromDegrees(45))));
        break;
    case LinePattern::ArrowUpClosed:
    case LinePattern::ArrowDownClosed: {
        const Point2D side = style == LinePattern::ArrowUpClosed ? n : -n;
        // The shaft is as long as the arrow length, so the wings start from its foot. With r 4 and
        // t 1 the tip is 5 from the line and the base about 0.76, as the wings drop 6 * cos 45.
        figures.push_back(Closed(Arrow(Line2D(c - side * t, c + side * (1.5 * r - t)), 1.5 * r,
                                       Angle::FromDegrees(45)),
                                 true));
        break;
    }
    case LinePattern::ArrowLeftClosed:
    case LinePattern::ArrowLeft: {
        // The tip lies one radius beyond point2 with the wings reaching back. Points closer than
        // two radii shorten the wings, and equal points leave no arrow.
        auto figure = Arrow(Line2D(point1 + d * r, point2 + d * r), 2 * r, Angle::FromDegrees(30));
        figures.push_back(style == LinePattern::ArrowLeftClosed ? Closed(figure, true) : figure);
        break;
    }
    case LinePattern::ArrowRightClosed:
    case LinePattern::ArrowRight: {
        // An angle above 90 degrees opens the wings ahead of the tip: with r 5 the tip is 5 before
        // point2 and the wing ends about 3.66 after it.
        auto figure = Arrow(Line2D(point1 - d * r, point2 - d * r), 2 * r, Angle::FromDegrees(150));
        figures.push_back(style == LinePattern::ArrowRightClosed ? Closed(figure, true) : figure);
        break;
    }
    case LinePattern::RectangleUp:
    case LinePattern::RectangleDown: {
        const Point2D side = style == LinePattern::RectangleUp ? n : -n;
        // The near edge lies half a thickness from the centre line, resting on the stroke: r 6 and
        // t 2 cover 1 to 7.
        figures.push_back(TurnedRectangle(c + side * ((r + t) / 2), r, r / 2, theta, true));
        break;
    }
    case LinePattern::RectangleCenterOpen:
    case LinePattern::RectangleCenterClosed:
        figures.push_back(TurnedRectangle(c, r, r, theta, style == LinePattern::RectangleCenterClosed));
        connector();
        break;
    case LinePattern::DiamondOpen:
    case LinePattern::DiamondClosed:
        // A square on its corner, so it reaches r times the root of 2 along the line, about 7.07
        // for r 5.
        figures.push_back(TurnedRectangle(c, r, r, theta + Angle::FromDegrees(45), style == LinePattern::DiamondClosed));
        connector();
        break;
    case LinePattern::CircleMiddleOpen:
        figures.push_back(Circle(c, r, false));
        connector();
        break;
    case LinePattern::CircleMiddleClosed:
        // The extra half thickness takes the fill out to where a stroke around radius r would end.
        figures.push_back(Circle(c, r + t / 2, true));
        connector();
        break;
    case LinePattern::SemiCircleUpClosed:
    case LinePattern::SemiCircleDownClosed: {
        // The ends are a full diameter apart, so the arc is a half circle and the direction alone
        // picks its side.
        auto figure = std::make_shared<PathFigure2D>(c - d * r);
        figure->AppendArc(c + d * r, r, style == LinePattern::SemiCircleUpClosed ? RotationDirection::CounterClockwise
                                                                                 : RotationDirection::Clockwise,
                          false);
        figures.push_back(Closed(figure, true));
        break;
    }
    case LinePattern::ArcLeft:
    case LinePattern::ArcRight: {
        const Point2D k = style == LinePattern::ArcLeft ? c : c - d * r;
        auto figure = std::make_shared<PathFigure2D>(k + n * r);
        figure->AppendArc(k - n * r, r, style == LinePattern::ArcLeft ? RotationDirection::Clockwise
                                                                      : RotationDirection::CounterClockwise,
                          false);
        figures.push_back(figure);
        break;
    }
    case LinePattern::StarClosed:
        // One radius back and one up from c, because Star takes a corner; this leaves the star
        // roughly centred on c. The test keeps a null figure out of the list.
        if (auto star = Star(c - d * r + n * r, r, theta))
            figures.push_back(star);
        break;
    default:
        // Reached only by a number outside the enum; None returns an empty list instead.
        throw Diagnostics::ArgumentOutOfRangeException(QStringLiteral("style"), static_cast<int>(style), QString());
    }
    return figures;
}

bool LinePatternExtensions::IsExcludeMainLine(LinePattern style)
{
    switch (style) {
    // A main line would show through the unfilled middle of the open shapes.
    case LinePattern::RectangleCenterOpen:
    case LinePattern::DiamondOpen:
    case LinePattern::CircleMiddleOpen:
    case LinePattern::CircleMiddleClosed: return true;
    default: return false;
    }
}

bool LinePatternExtensions::HasFilled(LinePattern style)
{
    // Has to agree with the filled flag ToPathFigure2D sets for the same pattern.
    switch (style) {
    case LinePattern::ArrowUpClosed:
    case LinePattern::ArrowDownClosed:
    case LinePattern::ArrowLeftClosed:
    case LinePattern::ArrowRightClosed:
    case LinePattern::RectangleUp:
    case LinePattern::RectangleDown:
    case LinePattern::RectangleCenterClosed:
    case LinePattern::DiamondClosed:
    case LinePattern::CircleMiddleClosed:
    case LinePattern::SemiCircleUpClosed:
    case LinePattern::SemiCircleDownClosed:
    case LinePattern::StarClosed: return true;
    default: return false;
    }
}

} // namespace Kestrova::Shared::Document::Enumerations
