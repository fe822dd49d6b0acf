/*
 * Turns one straight line into drawable paths: end shapes, body and an optional label. An end
 * shape chosen by style is built at the line's end point, with the line reversed first when the
 * start is wanted, and shapes that take up room hand back a shortened line so the body stops
 * there. Draw therefore runs the end shapes first, and they store the shortened line in the object
 * for the body and label steps that follow. Shape sizes come from the stroke thickness and shrink
 * on short lines. The geometry is done by static helpers, which the preview text uses without an
 * instance.
 */
#include "Kv.Shared.Document/Geometry/Graphics/LineArrow.h"

#include "Kv.Shared.Document/Geometry/Elements/Path2D.h"
#include "Kv.Shared.Document/Geometry/Elements/Text2D.h"
#include "Kv.Shared.Document/Services/Geometry/IGeometryService.h"
#include "Kv.Shared.Document/Services/ServiceLocator/CanvasServiceLocator.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Types/Geometry/Ellipse2D.h"
#include "Kv.Shared.Types/Geometry/Polygon2D.h"
#include "Kv.Shared.Types/Numerics/FloatMinMax.h"

#include <cmath>
#include <numbers>

namespace Kestrova::Shared::Document::Geometry::Graphics {

using Elements::Path2D;
using Elements::Text2D;
using Types::Color::ColorComponents;
using Types::Geometry::Dimensions;
using Types::Geometry::Ellipse2D;
using Types::Geometry::Line2D;
using Types::Geometry::Matrix2D;
using Types::Geometry::PathFigure2D;
using Types::Geometry::PathGeometry2D;
using Types::Geometry::Point2D;
using Types::Geometry::Polygon2D;
using Types::Numerics::Angle;
using Types::Numerics::UDouble;
using Types::Numerics::UFloat;

namespace {

// The square of the given side centred on the line's end, turned by angle.
LineArrow::Figure CenteredSquare(Point2D center, double side, Angle angle)
{
    // Rotation turns points about the origin, so the corners are laid out around 0,0 and moved to
    // center only afterwards; moving first would swing the square away from the line.
    const double h = side / 2;
    Polygon2D square{Point2D(-h, -h), Point2D(h, -h), Point2D(h, h), Point2D(-h, h)};
    std::vector<Point2D> points;
    for (const auto& p : square.Points())
        points.push_back(p.Rotate(angle) + center);
    auto figure = PathFigure2D::CreatePolygon(Polygon2D(std::move(points)), true);
    figure->SetIsClosed(true);
    figure->SetIsFilled(true);
    return figure;
}

LineArrow::Figure Segment(const Line2D& line)
{
    auto figure = std::make_shared<PathFigure2D>(line.Point1());
    figure->AppendLine(line.Point2());
    return figure;
}

// Lets the shape code deal with Point2 only. A second call with the same flag reverses back, which
// is how adjusted lines regain their direction.
Line2D AtEnd(const Line2D& line, bool atStart) { return atStart ? line.Reverse() : line; }

} // namespace

UFloat LineArrow::ComputeMajorLength(const Line2D& line, UFloat thickness)
{
    const float length = line.Length();
    // Thickness 2 on a line of 100 gives 16; on a line of 20 the cap of 0.4 times the length gives
    // 8. The cap also keeps arrow wings shorter than the line they are measured on.
    return UFloat(Types::Numerics::FloatMin(8.0f * static_cast<float>(thickness), 0.4f * length));
}

UFloat LineArrow::ComputeMinorLength(const Line2D& line, UFloat thickness)
{
    const float major = ComputeMajorLength(line, thickness);
    // Half the major length plus two thicknesses: 8 + 4 = 12 for thickness 2 on a line of 100.
    return UFloat(std::sqrt((major / 2) * (major / 2)) + 2.0f * static_cast<float>(thickness));
}

LineArrow::Figure LineArrow::CreateOpenArrow(const Line2D& line, UFloat arrowLength, Angle angle)
{
    const Point2D s = line.Point1();
    const Point2D e = line.Point2();
    const float length = line.Length();
    // A line without length has no direction and would divide by zero below, so the figure is just
    // its start point.
    if (length <= 0)
        return std::make_shared<PathFigure2D>(s);
    const double p = 1.0 - static_cast<double>(arrowLength) / length;
    // Written as a negated range test so that NaN is rejected too. An arrowLength longer than the
    // line makes p negative and throws.
    if (!(p >= 0 && p <= 1))
        throw Diagnostics::ArgumentException("Value must be between 0 and 1.", "value");
    const Point2D b0 = s + (e - s) * p;
    // Both wings turn about the tip, and drawing wing, tip, wing in one stroke joins them there;
    // closing the figure later only has to add the edge between the wings.
    const Point2D a = e + (b0 - e).Rotate(angle);
    const Point2D b = e + (b0 - e).Rotate(-angle);
    auto figure = std::make_shared<PathFigure2D>(a);
    figure->AppendLine(e);
    figure->AppendLine(b);
    return figure;
}

LineArrow::Figure LineArrow::CreateOpenArrow(const Line2D& line, bool atStart, UFloat thickness, bool isReversed,
                                             Line2D& adjustedLine)
{
    Line2D working = AtEnd(line, atStart);
    const float major = ComputeMajorLength(working, thickness);
    Figure figure;
    if (isReversed) {
        working = working.CutEnd(major - thickness);
        figure = CreateOpenArrow(working, UFloat(major), Angle::FromDegrees(150));
    } else {
        figure = CreateOpenArrow(working, UFloat(major), Angle::FromDegrees(30));
    }
    adjustedLine = AtEnd(working, atStart);
    return figure;
}

LineArrow::Figure LineArrow::CreateClosedArrow(const Line2D& line, bool atStart, UFloat thickness, bool isReversed,
                                               Line2D& adjustedLine)
{
    Line2D working = AtEnd(line, atStart);
    Figure figure;
    if (isReversed) {
        const float major = ComputeMajorLength(working, thickness);
        working = working.CutEnd(major - thickness);
        figure = CreateOpenArrow(working, UFloat(major), Angle::FromDegrees(150));
    } else {
        // Pulls the tip back by one thickness before sizing, so the length cap applies to the
        // shortened line. A line of 100 at thickness 2 gets its tip at 98.
        working = working.CutEnd(thickness);
        const float major = ComputeMajorLength(working, thickness);
        figure = CreateOpenArrow(working, UFloat(major), Angle::FromDegrees(30));
        // Ends the body at the triangle's base, cos 30° of the wing length behind the tip: 98 -
        // 13.86 = 84.14.
        working = working.CutEnd(major * std::cos(std::numbers::pi / 6));
    }
    figure->SetIsClosed(true);
    figure->SetIsFilled(true);
    adjustedLine = AtEnd(working, atStart);
    return figure;
}

LineArrow::Figure LineArrow::CreateSquare(const Line2D& line, bool atStart, UFloat thickness, Line2D& adjustedLine)
{
    Line2D working = AtEnd(line, atStart);
    const float major = ComputeMajorLength(working, thickness);
    // Half the side is cut to find the center and half again to stop the body at the near edge:
    // with thickness 2 on 100, center 92 and body end 84.
    working = working.CutEnd(major / 2.0);
    auto figure = CenteredSquare(working.Point2(), major, working.Angle());
    working = working.CutEnd(major / 2.0);
    adjustedLine = AtEnd(working, atStart);
    return figure;
}

LineArrow::Figure LineArrow::CreateDiamond(const Line2D& line, bool atStart, UFloat thickness, Line2D& adjustedLine)
{
    Line2D working = AtEnd(line, atStart);
    const float minor = ComputeMinorLength(working, thickness);
    // The extra thickness makes room for the corner that points along the line. With thickness 2
    // and minor 12 the cut is 8, close to the half diagonal of 8.49.
    const double cut = static_cast<double>(thickness) + minor / 2.0;
    working = working.CutEnd(cut);
    auto figure = CenteredSquare(working.Point2(), minor, working.Angle() - Angle::FromDegrees(45));
    working = working.CutEnd(cut);
    adjustedLine = AtEnd(working, atStart);
    return figure;
}

LineArrow::Figure LineArrow::CreateCircle(const Line2D& line, bool atStart, UFloat thickness, Line2D& adjustedLine,
                                          bool isFilled)
{
    Line2D working = AtEnd(line, atStart);
    const double radius = ComputeMinorLength(working, thickness) / 2.0;
    // For thickness 2 on a line of 100 the radius is 6, the center 94 and the body end 88, so the
    // body stops at the circle's edge.
    working = working.CutEnd(radius);
    auto figure =
        PathFigure2D::CreateEllipse(Ellipse2D(working.Point2(), Dimensions(UDouble(radius), UDouble(radius))), isFilled);
    figure->SetIsClosed(true);
    working = working.CutEnd(radius);
    adjustedLine = AtEnd(working, atStart);
    return figure;
}

LineArrow::Figure LineArrow::CreateButt(const Line2D& line, bool atStart, UFloat thickness)
{
    const Line2D working = AtEnd(line, atStart);
    const float minor = ComputeMinorLength(working, thickness);
    return Segment(Line2D::FromCenter(working.Point2(), minor, working.Angle() + Angle::FromDegrees(90)));
}

LineArrow::Figure LineArrow::CreateSlash(const Line2D& line, bool atStart, UFloat thickness)
{
    const Line2D working = AtEnd(line, atStart);
    const float minor = ComputeMinorLength(working, thickness);
    // About 51 degrees from the line. A reversed line turns the bar by 180 degrees, which leaves
    // it in the same place, so slashes at both ends are parallel.
    return Segment(Line2D::FromCenter(working.Point2(), minor, working.Angle() + Angle(std::numbers::pi / 3.5)));
}

LineArrow::Figure LineArrow::CreateMeasurementButt(const Line2D& line, bool atStart, UFloat thickness)
{
    const float major = ComputeMajorLength(line, thickness);
    const Point2D center = atStart ? line.Point1() : line.Point2();
    return Segment(Line2D::FromCenter(center, static_cast<double>(thickness) + major,
                                      line.Angle() + Angle::FromDegrees(90)));
}

LineArrow::Figures LineArrow::CreateLine(const Line2D& line) { return {Segment(line)}; }

void LineArrow::ApplyMainLine(PathGeometry2D& geometry, const Line2D& line)
{
    for (auto& figure : CreateLine(line))
        geometry.Figures().push_back(std::move(figure));
}

namespace {

Line2D ApplyStyle(PathGeometry2D& geometry, const Line2D& line, LineArrow::LineEndStyle style, UFloat thickness,
                  bool atStart)
{
    using Style = LineArrow::LineEndStyle;
    // Butt and Slash have no adjusted output, so they return the line unchanged through this
    // initial value.
    Line2D adjusted = line;
    LineArrow::Figure figure;
    switch (style) {
    case Style::None: return line;
    case Style::ArrowOpen: figure = LineArrow::CreateOpenArrow(line, atStart, thickness, false, adjusted); break;
    case Style::ArrowOpenReversed: figure = LineArrow::CreateOpenArrow(line, atStart, thickness, true, adjusted); break;
    case Style::ArrowClosed: figure = LineArrow::CreateClosedArrow(line, atStart, thickness, false, adjusted); break;
    case Style::ArrowClosedReversed:
        figure = LineArrow::CreateClosedArrow(line, atStart, thickness, true, adjusted);
        break;
    case Style::Square: figure = LineArrow::CreateSquare(line, atStart, thickness, adjusted); break;
    case Style::Circle: figure = LineArrow::CreateCircle(line, atStart, thickness, adjusted, false); break;
    case Style::Diamond: figure = LineArrow::CreateDiamond(line, atStart, thickness, adjusted); break;
    case Style::Butt: figure = LineArrow::CreateButt(line, atStart, thickness); break;
    case Style::Slash: figure = LineArrow::CreateSlash(line, atStart, thickness); break;
    default:
        throw Diagnostics::ArgumentOutOfRangeException(atStart ? "startStyle" : "endStyle",
                                                       static_cast<int>(style), QString());
    }
    geometry.Figures().push_back(std::move(figure));
    return adjusted;
}

} // namespace

Line2D LineArrow::ApplyStartStyle(PathGeometry2D& geometry, const Line2D& line, LineEndStyle startStyle,
                                  UFloat thickness)
{
    return ApplyStyle(geometry, line, startStyle, thickness, true);
}

Line2D LineArrow::ApplyEndStyle(PathGeometry2D& geometry, const Line2D& line, LineEndStyle endStyle, UFloat thickness)
{
    return ApplyStyle(geometry, line, endStyle, thickness, false);
}

std::shared_ptr<Path2D> LineArrow::CreateStartEndPath() const
{
    auto geometry = std::make_shared<PathGeometry2D>();
    // The end shape is sized on what the start shape left. With closed arrows, thickness 2 and
    // length 30, the start wings measure 11.2, 18.3 remains, and the end wings measure 6.52.
    const Line2D line1 = ApplyStartStyle(*geometry, _line, _startStyle, _thickness);
    // Later steps read the shortened line from here, so the body does not run into the shapes.
    _line = ApplyEndStyle(*geometry, line1, _endStyle, _thickness);
    auto path = std::make_shared<Path2D>();
    path->SetData(std::move(geometry));
    path->SetStrokeThickness(_thickness);
    path->SetStroke(_strokeColor);
    path->SetFill(_fillColor);
    path->SetDashedPattern(QList<double>{});
    return path;
}

QList<std::shared_ptr<Path2D>> LineArrow::ToBodyPaths(const PathGeometry2D& geometry,
                                                      const std::optional<QList<double>>& dashedPattern,
                                                      UFloat thickness, ColorComponents stroke)
{
    QList<std::shared_ptr<Path2D>> paths;
    for (const auto& figure : geometry.Figures()) {
        auto path = std::make_shared<Path2D>();
        path->SetData(std::make_shared<PathGeometry2D>(figure));
        path->SetStroke(stroke);
        path->SetDashedPattern(dashedPattern);
        // Filled figures take the stroke color as fill and no outline, so the thickness does not
        // enlarge them.
        if (figure->IsFilled()) {
            path->SetStrokeThickness(UFloat(0.0f));
            path->SetFill(stroke);
        } else {
            path->SetStrokeThickness(thickness);
            path->SetFill(ColorComponents());
        }
        paths.append(std::move(path));
    }
    return paths;
}

QList<std::shared_ptr<Path2D>> LineArrow::CreateLinePath() const
{
    PathGeometry2D geometry;
    const Line2D line = ApplyCustomLineStyle(geometry, _line, _linePattern, _thickness);
    if (_includeMeasurementButts) {
        // Placed on the line the pattern step returns, and added to the same geometry so they
        // share its stroke and dashes.
        geometry.Figures().push_back(CreateMeasurementButt(line, true, _thickness));
        geometry.Figures().push_back(CreateMeasurementButt(line, false, _thickness));
    }
    return ToBodyPaths(geometry, _dashedPattern, _thickness, _strokeColor);
}

std::shared_ptr<Text2D> LineArrow::CreateLabel() const
{
    auto text = std::make_shared<Text2D>();
    text->SetText(_labelText);
    text->SetFontSize(_labelSize);
    text->SetLineHeight(_labelSize);
    text->SetFill(_labelColor);
    text->SetFontFamily(_labelFontFamily);

    Point2D s = _line.Point1();
    Point2D e = _line.Point2();
    // Swaps the ends when the text would run right to left in the rotated view; a line that is
    // vertical there keeps its direction.
    if ((e - s).Rotate(_targetRotation).X() < 0)
        std::swap(s, e);

    // Only the width places the box: its lower edge sits 4·t beside the line.
    const auto bounds = Services::ServiceLocator::CanvasServiceLocator::GeometryService()->ComputeBounds(*text);
    const double width = bounds.IsValid() ? static_cast<double>(bounds.Width()) : 0.0;
    const double length = (e - s).Length();
    // Computed as if the line ran horizontally from s; the rotation about s then swings it into
    // place. From 0,0 with length 100, width 20 and thickness 2 the corner is 40,8.
    const Point2D corner(s.X() + length / 2 - width / 2, s.Y() + 4.0 * static_cast<double>(_thickness));
    const Angle angle = Line2D(s, e).Angle();
    text->SetTransform(Matrix2D::CreateTranslation(corner) * Matrix2D::CreateRotation(angle, s));
    return text;
}

QList<std::shared_ptr<Elements::IVectorElement2D>> LineArrow::Draw() const
{
    QList<std::shared_ptr<Elements::IVectorElement2D>> elements;
    // Must come first: the body and label below read the line this call shortens. Create also
    // relies on the end shapes being the first element.
    if (_startStyle != LineEndStyle::None || _endStyle != LineEndStyle::None)
        elements.append(CreateStartEndPath());
    for (auto& path : CreateLinePath())
        elements.append(std::move(path));
    if (!_labelText.isEmpty())
        elements.append(CreateLabel());
    return elements;
}

std::shared_ptr<Path2D> LineArrow::Create(const Line2D& line, LineEndStyle startStyle, LineEndStyle endStyle,
                                          Enumerations::LinePattern linePattern,
                                          std::optional<QList<double>> dashedLine, UFloat thickness,
                                          ColorComponents stroke, ColorComponents fill)
{
    LineArrow arrow;
    arrow.SetLine(line);
    arrow.SetStartStyle(startStyle);
    arrow.SetEndStyle(endStyle);
    arrow.SetLinePattern(linePattern);
    arrow.SetDashedPattern(std::move(dashedLine));
    arrow.SetThickness(thickness);
    arrow.SetStrokeColor(stroke);
    arrow.SetFillColor(fill);
    // Without label text every element is a Path2D, so the static cast holds.
    return std::static_pointer_cast<Path2D>(arrow.Draw().first());
}

std::shared_ptr<PathGeometry2D> LineArrow::CreateRectangle(const Types::Geometry::Rectangle2D& bound)
{
    auto geometry = std::make_shared<PathGeometry2D>();
    auto& figures = geometry->Figures();
    figures.push_back(Segment(Line2D(bound.MinX(), bound.MinY(), bound.MaxX(), bound.MinY())));
    figures.push_back(Segment(Line2D(bound.MinX(), bound.MaxY(), bound.MaxX(), bound.MaxY())));
    figures.push_back(Segment(Line2D(bound.MinX(), bound.MinY(), bound.MinX(), bound.MaxY())));
    figures.push_back(Segment(Line2D(bound.MaxX(), bound.MaxY(), bound.MaxX(), bound.MinY())));
    return geometry;
}

QString LineArrow::VectorGeometryString(UFloat length, UFloat thickness, LineEndStyle style, bool applyToStart)
{
    PathGeometry2D geometry;
    Line2D line(0, 0, length, 0);
    // A negative cut moves the chosen end outward.
    const auto lengthen = [&](double by) { line = applyToStart ? line.CutStart(-by) : line.CutEnd(-by); };
    // Gives back roughly what the arrow will take: length 100 at thickness 2 grows to 116, and the
    // shape cuts it to 100.14.
    if (style == LineEndStyle::ArrowClosed)
        lengthen(ComputeMajorLength(line, thickness));
    if (style == LineEndStyle::Diamond)
        lengthen(ComputeMinorLength(line, thickness) / 2.0);
    line = applyToStart ? ApplyStartStyle(geometry, line, style, thickness)
                        : ApplyEndStyle(geometry, line, style, thickness);
    ApplyMainLine(geometry, line);
    return geometry.Abbreviation();
}

} // namespace Kestrova::Shared::Document::Geometry::Graphics
