/*
 * Builds the appearances of straight lines and polylines, with optional length labels. For a
 * polyline that shows its segment lengths, CreatePolylength draws one path with a gap at each
 * label and uses LabelSearch to find a spot, segment by segment, so earlier labels limit later
 * ones; otherwise the line pattern and main line are drawn. The total length comes last, because
 * it needs the bounds gathered so far and the segment labels it must not cover. FitText shrinks
 * and positions that total. Lengths are in points until they are turned into label text, and y
 * grows upwards.
 */
#include "Kv.Shared.Document/Data/DataAppearance.h"

#include "Kv.Shared.Document/DocumentExtensions.h"
#include "Kv.Shared.Document/Enumerations/LinePatternExtensions.h"
#include "Kv.Shared.Document/Geometry/Elements/Path2D.h"
#include "Kv.Shared.Document/Geometry/Elements/Text2D.h"
#include "Kv.Shared.Document/Geometry/Graphics/LineArrow.h"
#include "Kv.Shared.Document/Services/Geometry/IGeometryService.h"
#include "Kv.Shared.Document/Services/ServiceLocator/CanvasServiceLocator.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Types/Geometry/Ellipse2D.h"
#include "Kv.Shared.Types/Geometry/PathFigure2D.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>
#include <vector>

namespace Kestrova::Shared::Document::Data {

using Geometry::Elements::IVectorElement2D;
using Geometry::Elements::Path2D;
using Geometry::Elements::Text2D;
using Types::Color::ColorComponents;
using Types::Geometry::Line2D;
using Types::Geometry::Matrix2D;
using Types::Geometry::PathFigure2D;
using Types::Geometry::PathGeometry2D;
using Types::Geometry::Point2D;
using Types::Geometry::Polygon2D;
using Types::Geometry::Rectangle2D;
using Types::Numerics::UFloat;

namespace {

// A point is 1/72 inch, so 72 points come to 0.0254 m.
constexpr double MetersPerPoint = 0.0003527777777778;

std::shared_ptr<Services::Geometry::IGeometryService> Service()
{
    return Services::ServiceLocator::CanvasServiceLocator::GeometryService();
}

// Takes the length in points and converts it to metres before the measure is applied: 720 points
// go in as about 0.254 m.
QString DistanceLabel(const DataMeasure& measure, float length)
{
    return DocumentExtensions::Convert(measure, Types::Numerics::Length::FromMeters(length * MetersPerPoint),
                                       MeasureType::Distance, 0);
}

std::shared_ptr<PathFigure2D> Dot(Point2D center, double radius)
{
    const Types::Geometry::Ellipse2D circle(center, Types::Numerics::UDouble(radius), Types::Numerics::UDouble(radius));
    return PathFigure2D::CreateEllipse(circle, true);
}

// So that labels never read upside down.
double EnsureBetweenPlusOrMinus90Degrees(double angle)
{
    // fmod keeps the sign of the angle, so r lies strictly between minus and plus pi and one half
    // turn is enough to bring it into range. A half turn leaves the text on the same line: 135
    // degrees becomes -45, and -135 becomes 45. Exactly 90 stays 90.
    const double r = std::fmod(angle, std::numbers::pi);
    if (r > std::numbers::pi / 2)
        return r - std::numbers::pi;
    if (r < -std::numbers::pi / 2)
        return r + std::numbers::pi;
    return r;
}

// A rotated label stands across its segment, a quarter turn from the segment's own angle theta.
double GetTextRotationAngle(bool isRotated, double theta)
{
    return isRotated ? theta - std::numbers::pi / 2 : theta;
}

// The points a lower tier has not offered yet: the odd multiples of 1/2^tier.
std::vector<Point2D> GetUntriedPointsForTier(int tierNumber, const Line2D& segment)
{
    // Tier 1 is the lowest that has a point, and a negative tier would make the shift below
    // undefined.
    if (tierNumber < 1)
        throw Diagnostics::ArgumentOutOfRangeException(QStringLiteral("tierNumber"));
    // Tier 1 gives 1/2 of the segment, tier 2 gives 1/4 and 3/4, and tier 3 gives 1/8, 3/8, 5/8
    // and 7/8. Even multiples are skipped because they reduce to a fraction of a lower tier.
    const int n = 1 << tierNumber;
    const auto start = segment.Point1();
    const auto delta = segment.AsVector();
    std::vector<Point2D> points;
    for (int i = 1; i < n; i += 2)
        points.push_back(start + delta * (static_cast<double>(i) / n));
    return points;
}

std::vector<Point2D> GetPointsFromMiddleOutwards(const std::vector<Point2D>& points)
{
    if (points.size() <= 1)
        return points;
    // Pairs are taken from the centre out: 1/8, 3/8, 5/8, 7/8 becomes 3/8, 5/8, 1/8, 7/8. This
    // relies on an even count, which holds for tiers above 1, as they have 2^(tier-1) points; the
    // single point of tier 1 has already returned.
    const std::size_t m = points.size() / 2;
    std::vector<Point2D> ordered;
    for (std::size_t i = 0; i < m; ++i) {
        ordered.push_back(points[m - 1 - i]);
        ordered.push_back(points[m + i]);
    }
    return ordered;
}

// Where one label goes: box is its outline after rotation and angle is in radians. isRotated tells
// the caller whether the label's height or its width lies along the segment, which sets the size
// of the gap in the line.
struct LabelPlacement
{
    Polygon2D box;
    Point2D center;
    double angle = 0;
    bool isRotated = false;
};

// The search state of one CreatePolylength call.
class LabelSearch
{
public:
    explicit LabelSearch(UFloat thickness) : _t(static_cast<float>(thickness)), _half(_t * 0.5) {}

    double Thickness() const { return _t; }
    double Half() const { return _half; }

    // The label's own box with room for the stroke's dot on the left and
    // a pad on the right.
    Rectangle2D CalculateLabelUprightBounds(const Text2D& label) const
    {
        double pad = 0;
        if (_t < 2)
            pad = 2;
        else if (_t < 8)
            pad = (8 - _t + _t) * _t / 10;
        else
            pad = _half * 1.25;
        auto b = Service()->ComputeBounds(label);
        // An invalid measurement is replaced by a default rectangle, so the arithmetic below does
        // not run on invalid bounds.
        if (!b.IsValid())
            b = Rectangle2D();
        // Only the width gets extra room. The two sides can differ, so the centre of this box may
        // not be the centre of the text; callers must rotate and place the label around the centre
        // of this box.
        return Rectangle2D(b.MinX() - _half, b.MinY(), b.MaxX() + pad, b.MaxY());
    }

    // Tries the label along the segment first and then across it, and returns the first spot that
    // overlaps no label placed so far. It does not record its result; the caller must pass the box
    // to Place before searching for the next segment.
    LabelPlacement CalculateLabelRectDetailsForSegment(const Line2D& segment, const Rectangle2D& upright,
                                                       const Rectangle2D& atOrigin)
    {
        // Takes the stroke thickness off the segment, to keep labels clear of the dots at its
        // ends.
        const auto clipped = segment.Inflate(-_t);
        const double theta = segment.Angle().Radians();
        for (const bool isRotated : {false, true}) {
            // The extent is the label's size measured along the segment: its height when it stands
            // across, its width otherwise.
            const double extent = isRotated ? static_cast<double>(upright.Height()) : static_cast<double>(upright.Width());
            if (!IsLabelWidthWithinSegmentBlobs(extent, clipped))
                continue;
            const double angle = EnsureBetweenPlusOrMinus90Degrees(GetTextRotationAngle(isRotated, theta));
            // Candidates are label centres, so the range is drawn in by half the extent to keep
            // the whole label inside the clipped segment.
            const auto range = clipped.Inflate(-extent * 0.5);
            // Four tiers offer 1 + 2 + 4 + 8 = 15 centres for each orientation, starting at the
            // middle and getting finer.
            for (int tier = 1; tier <= 4; ++tier) {
                for (const auto& p : GetPointsFromMiddleOutwards(GetUntriedPointsForTier(tier, range))) {
                    auto box = Corners(atOrigin, angle, p);
                    if (!IsRectIntersectingWithOtherLabelRects(box))
                        return {std::move(box), p, angle, isRotated};
                }
            }
        }
        // When nothing fits, the label goes across the segment at its midpoint, even if it
        // overlaps another one or the segment is too short. Every segment therefore gets a label.
        const double angle = EnsureBetweenPlusOrMinus90Degrees(theta - std::numbers::pi / 2);
        return {Corners(atOrigin, angle, segment.MidPoint()), segment.MidPoint(), angle, true};
    }

    // Makes the box an obstacle for later searches. The order of the segments thus matters, since
    // earlier labels are never moved.
    void Place(Polygon2D box) { _placed.push_back(std::move(box)); }

private:
    static bool IsLabelWidthWithinSegmentBlobs(double extent, const Line2D& clipped)
    {
        // The comparison is strict, so a label exactly as long as the clipped segment does not
        // fit.
        return extent < static_cast<float>(clipped.Length());
    }

    // Rotates about the origin and then moves by offset, so r has to be centred on the origin for
    // offset to become the centre of the result.
    static Polygon2D Corners(const Rectangle2D& r, double angle, Point2D offset)
    {
        const auto rotation = Matrix2D::CreateRotation(angle);
        std::vector<Point2D> points;
        // The corners go round the rectangle in order; any other order could make the outline
        // cross itself.
        for (const Point2D corner : {Point2D(r.MinX(), r.MinY()), Point2D(r.MaxX(), r.MinY()), Point2D(r.MaxX(), r.MaxY()),
                                     Point2D(r.MinX(), r.MaxY())})
            points.push_back(corner.Transform(rotation) + offset);
        return Polygon2D(std::move(points));
    }

    bool IsRectIntersectingWithOtherLabelRects(const Polygon2D& box) const
    {
        const auto service = Service();
        for (const auto& other : _placed)
            if (service->DoPolygonsIntersect(box, other))
                return true;
        return false;
    }

    double _t;
    // Half the stroke, used both as the radius of the dots and as the label's left margin.
    double _half;
    std::vector<Polygon2D> _placed;
};

// Gives a default rectangle for invalid bounds, so that callers can pass the result to Union
// without checking.
Rectangle2D ServiceBounds(const IVectorElement2D& element)
{
    const auto bounds = element.ComputeBounds();
    return bounds.IsValid() ? bounds : Rectangle2D();
}

} // namespace

UFloat DataAppearance::ComputeOptimalFontSize(UFloat strokeThickness)
{
    // A thickness of 0 still gives a size of 8, and a thickness of 10 gives 19.
    return UFloat(static_cast<float>(strokeThickness) * 1.1F + 8);
}

// The stroke colour becomes the fill of the letters. No transform is set, so the caller has to
// position the label.
DataAppearance::TextPtr DataAppearance::CreateTextGraphic(ColorComponents strokeColor, const QString& text, float fontSize)
{
    auto label = std::make_shared<Text2D>();
    label->SetFontSize(UFloat::Clamp(fontSize));
    label->SetLineHeight(UFloat::Clamp(fontSize));
    label->SetFontFamily(DefaultFontFamily());
    label->SetFill(strokeColor);
    label->SetText(text);
    return label;
}

// Shrinks the text if it is too large, never enlarges it, and centres it in limitBounds. fontSize
// must be the size the text already has, because the scale is relative to it. The object passed in
// is changed and returned, together with its upright bounds after rotation.
DataAppearance::FittedText DataAppearance::FitText(TextPtr textGraphics, const Rectangle2D& limitBounds, float fontSize,
                                                   Types::Numerics::Angle rotation)
{
    const auto service = Service();
    auto tb = service->ComputeBounds(*textGraphics);
    if (!tb.IsValid())
        tb = Rectangle2D();
    const double width = tb.Width();
    const double height = tb.Height();
    if (width > 0 && height > 0) {
        const double limitWidth = limitBounds.Width();
        const double limitHeight = limitBounds.Height();
        // Tries the width first and falls back to the height if the scaled text is still too tall.
        // Text of 100 by 20 in a limit of 50 by 5 starts at 0.5, which leaves a height of 10, so
        // the scale becomes 5 / 20 = 0.25.
        double scale = limitWidth / width;
        if (scale * width - limitWidth > 1e-8 || scale * height - limitHeight > 1e-8)
            scale = limitHeight / height;
        // Comparing as float keeps a scale that rounding left a hair under 1 from shrinking text
        // that already fits.
        if (static_cast<float>(scale) < 1) {
            const auto size = UFloat::Clamp(static_cast<float>(fontSize * scale));
            textGraphics->SetFontSize(size);
            textGraphics->SetLineHeight(size);
            // Has to be measured again, because the centre used below must belong to the new size.
            tb = service->ComputeBounds(*textGraphics);
            if (!tb.IsValid())
                tb = Rectangle2D();
        }
    }
    const auto center = tb.Center();
    const auto target = limitBounds.Center();
    // Rotates the text about its own centre and then moves that centre onto the centre of the
    // limit. In the other order the rotation would swing the text away from its target.
    const auto placement = Matrix2D::CreateRotation(-rotation.Radians(), center)
                           * Matrix2D::CreateTranslation(target.X() - center.X(), target.Y() - center.Y());
    textGraphics->SetTransform(placement);
    return {std::move(textGraphics), tb.Transform(placement).Bounds()};
}

std::shared_ptr<DataAppearance>
DataAppearance::CreateLineAppearance(const Line2D& line, UFloat strokeThickness, ColorComponents strokeColor,
                                     ColorComponents fillColor, Types::Geometry::Enumerations::LineEndStyle startStyle,
                                     Types::Geometry::Enumerations::LineEndStyle endStyle,
                                     Enumerations::LinePattern linePattern, const std::optional<QList<double>>& dashedPattern,
                                     Document::PageRotation pageRotation, const std::optional<DataMeasure>& measure,
                                     const std::optional<Matrix2D>& matrix)
{
    const float length = static_cast<float>(line.Length());
    // Written as a negation so that a NaN length is caught as well as zero. The result is then an
    // appearance without elements, and the matrix is not applied.
    if (!(length > 0))
        return std::make_shared<DataAppearance>();
    Geometry::Graphics::LineArrow arrow;
    arrow.SetStartStyle(startStyle);
    arrow.SetEndStyle(endStyle);
    arrow.SetLinePattern(linePattern);
    arrow.SetDashedPattern(dashedPattern);
    arrow.SetThickness(strokeThickness);
    arrow.SetStrokeColor(strokeColor);
    arrow.SetFillColor(fillColor);
    arrow.SetLine(line);
    if (measure) {
        arrow.SetLabelSize(ComputeOptimalFontSize(strokeThickness));
        arrow.SetLabelColor(strokeColor);
        arrow.SetLabelFontFamily(DefaultFontFamily());
        arrow.SetLabelText(DistanceLabel(*measure, length));
        // The factor is minus pi / 180, so a page rotation of 90 degrees becomes about -1.5708
        // radians. It turns the label against the page.
        arrow.SetTargetRotation(Types::Numerics::Angle(static_cast<double>(pageRotation) * -0.017453292519943295));
        arrow.SetIncludeMeasurementButts(true);
    }
    const auto elements = arrow.Draw();
    Rectangle2D bounds;
    // The bounds come from the drawn elements, so arrow heads and labels are included as well as
    // the line.
    for (const auto& element : elements)
        bounds = bounds.Union(ServiceBounds(*element));
    auto appearance = std::make_shared<DataAppearance>(bounds, elements);
    appearance->SetMatrix(matrix.value_or(Matrix2D()));
    return appearance;
}

std::shared_ptr<DataAppearance>
DataAppearance::CreatePolyline(const QList<Point2D>& shape, Types::Numerics::Angle rotation, UFloat strokeThickness,
                               ColorComponents strokeColor, const std::optional<QList<double>>& dashedPattern,
                               Enumerations::LinePattern linePattern, const std::optional<DataMeasure>& measure,
                               bool showTotalLength, bool showSegmentLengths)
{
    QList<Line2D> segments;
    double total = 0;
    // Fewer than two points give no segments, which also rules out both kinds of label below.
    for (qsizetype i = 1; i < shape.size(); ++i) {
        segments.append(Line2D(shape[i - 1], shape[i]));
        total += static_cast<float>(segments.back().Length());
    }
    auto appearance = std::make_shared<DataAppearance>();
    Rectangle2D bounds;
    const auto service = Service();
    QList<Rectangle2D> segmentLabels;
    // This branch replaces the normal drawing: linePattern has no effect here, and
    // CreatePolylength supplies the whole line.
    if (showSegmentLengths && measure && !segments.isEmpty()) {
        auto [path, labels] = CreatePolylength(segments, strokeThickness, strokeColor, dashedPattern, *measure);
        bounds = bounds.Union(ServiceBounds(*path));
        appearance->AddElement(path);
        for (const auto& label : labels) {
            // Kept so that the total can be tested against them later; in the other branch the
            // list stays empty.
            segmentLabels.append(ServiceBounds(*label));
            bounds = bounds.Union(segmentLabels.back());
            appearance->AddElement(label);
        }
    } else {
        PathGeometry2D pattern;
        Geometry::Graphics::LineArrow::ApplyCustomLineStyle(pattern, shape, linePattern, strokeThickness);
        QList<PathPtr> patternPaths;
        for (const auto& figure : pattern.Figures()) {
            // Filled and open figures need different fills and stroke widths, so each figure gets
            // a path of its own. Filled ones take the stroke colour as fill with zero stroke
            // width, and open ones are stroked with a transparent fill.
            auto path = std::make_shared<Path2D>();
            const bool filled = figure->IsFilled();
            path->SetData(std::make_shared<PathGeometry2D>(figure));
            path->SetStrokeThickness(filled ? UFloat() : strokeThickness);
            path->SetFill(filled ? strokeColor : ColorComponents(0x00000000U));
            path->SetStroke(strokeColor);
            path->SetDashedPattern(dashedPattern);
            bounds = bounds.Union(ServiceBounds(*path));
            patternPaths.append(std::move(path));
        }
        auto main = std::make_shared<Path2D>();
        main->SetData(std::make_shared<PathGeometry2D>(
            PathFigure2D::CreateAsLines(std::span<const Point2D>(shape.constData(), static_cast<std::size_t>(shape.size())), 0)));
        main->SetStrokeThickness(strokeThickness);
        main->SetStroke(strokeColor);
        main->SetDashedPattern(dashedPattern);
        if (!Enumerations::LinePatternExtensions::IsExcludeMainLine(linePattern))
            appearance->AddElement(main);
        // The main line counts towards the bounds even when the pattern leaves it out of the
        // drawing.
        bounds = bounds.Union(ServiceBounds(*main));
        for (const auto& path : patternPaths)
            appearance->AddElement(path);
    }
    // With a single segment the total would only repeat that segment's length.
    if (showTotalLength && measure && segments.size() >= 2) {
        const auto size = static_cast<float>(ComputeOptimalFontSize(strokeThickness));
        const auto text = DistanceLabel(*measure, static_cast<float>(total));
        const auto limit = bounds.Inflate(-2.0 * static_cast<float>(strokeThickness));
        auto [fitted, box] = FitText(CreateTextGraphic(strokeColor, text, size), limit, size, rotation);
        // The segments' own labels sit on their segments, one of them often
        // at the shape's centre: there the total would cover it and neither
        // could be read, so it goes just under the shape instead, at its size.
        const Rectangle2D centred = box;
        const bool covers = std::any_of(segmentLabels.begin(), segmentLabels.end(),
                                        [&centred](const Rectangle2D& other) { return centred.IntersectsWith(other); });
        // A fresh label is needed because FitText may already have shrunk the first one and has
        // set its transform.
        auto label = CreateTextGraphic(strokeColor, text, size);
        const auto natural = service->ComputeBounds(*label);
        // If the natural size cannot be measured, the total stays centred, even over a segment
        // label.
        if (covers && natural.IsValid()) {
            const double gap = static_cast<double>(strokeThickness) + 1.0;
            // The box is at least as wide as the text and exactly as high, so FitText ends up with
            // a scale of 1 or more and keeps the font size. With bounds 200 wide and MinY 50, a
            // stroke of 2 and text of 60 by 10, the gap is 3 and the box runs from y = 37 to y =
            // 47.
            const double width = std::max(static_cast<double>(bounds.Width()), static_cast<double>(natural.Width()));
            const double height = static_cast<double>(natural.Height());
            const double centre = bounds.Center().X();
            const Rectangle2D under(centre - width / 2, bounds.MinY() - gap - height, centre + width / 2,
                                    bounds.MinY() - gap);
            const auto placed = FitText(std::move(label), under, size, rotation);
            fitted = placed.text;
            box = placed.bounds;
        }
        // A total placed under the shape lies outside the bounds so far, so they must grow before
        // they are set below.
        bounds = bounds.Union(box);
        appearance->AddElement(fitted);
    }
    appearance->SetBounds(bounds);
    return appearance;
}

// Draws all segments as one path and interrupts the line where a label sits. For n segments the
// geometry ends up with n + 1 dots, one at each vertex, and n + 1 line figures, since each label
// ends one figure and starts the next.
DataAppearance::Polylength DataAppearance::CreatePolylength(const QList<Line2D>& segments, UFloat strokeThickness, ColorComponents strokeColor,
                                 const std::optional<QList<double>>& dashedPattern, const DataMeasure& measure)
{
    LabelSearch search(strokeThickness);
    QList<TextPtr> labels;
    auto geometry = std::make_shared<PathGeometry2D>();
    auto path = std::make_shared<Path2D>();
    // The figures are added to geometry after this call, so the path has to share this object
    // rather than hold a copy.
    path->SetData(geometry);
    path->SetStroke(strokeColor);
    path->SetStrokeThickness(strokeThickness);
    path->SetDashedPattern(dashedPattern);
    // Must come before the calls to front(), which need at least one segment.
    if (segments.isEmpty())
        return {std::move(path), std::move(labels)};

    const double h = search.Half();
    geometry->Figures().push_back(Dot(segments.front().Point1(), h));
    const auto size = static_cast<float>(ComputeOptimalFontSize(strokeThickness));
    auto figure = std::make_shared<PathFigure2D>(segments.front().Point1());
    for (const auto& segment : segments) {
        auto label = CreateTextGraphic(strokeColor, DistanceLabel(measure, static_cast<float>(segment.Length())), size);
        const auto upright = search.CalculateLabelUprightBounds(*label);
        const auto uprightCenter = upright.Center();
        // Moves the box's centre to the origin, as the rotation of its corners expects.
        const auto atOrigin = upright.Translate(-uprightCenter);
        auto placement = search.CalculateLabelRectDetailsForSegment(segment, upright, atOrigin);
        search.Place(placement.box);
        // Uses the same angle and centre as the placed box, so the drawn text matches the outline
        // that later labels avoid.
        label->SetTransform(Matrix2D::CreateRotation(placement.angle, uprightCenter)
                            * Matrix2D::CreateTranslation(placement.center - uprightCenter));
        labels.append(label);

        const double gap = placement.isRotated ? static_cast<double>(upright.Height()) : static_cast<double>(upright.Width());
        // Half the gap on each side of the label's centre. On a segment from 0 to 100 with a label
        // 40 wide at 50, the line stops at 30 and resumes at 70.
        const auto d = segment.AsVector().Normalized() * (gap * 0.5);
        figure->AppendLine(placement.center - d);
        geometry->Figures().push_back(figure);
        figure = std::make_shared<PathFigure2D>(placement.center + d);
        // The figure stays open past the vertex, and the next segment extends it up to its own
        // label, so the line is joined at the corner.
        figure->AppendLine(segment.Point2());
        geometry->Figures().push_back(Dot(segment.Point2(), h));
    }
    // The piece from the last label to the end of the polyline is still pending after the loop.
    geometry->Figures().push_back(figure);
    return {std::move(path), std::move(labels)};
}

} // namespace Kestrova::Shared::Document::Data
