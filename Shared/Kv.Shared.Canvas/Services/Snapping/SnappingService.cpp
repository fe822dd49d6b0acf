/*
 * Answers snap queries against a set of registered points, and pulls rotations and line directions
 * to round angles. Annotations are reduced to corner, centre and vertex points, which registration
 * files in lists sorted by X and by Y. SnapToPoint searches these lists twice: first for the
 * smallest shift on each axis, then, with the shift applied, for the guides to draw. A
 * calibration, if set, may finally round a lone point. The queries rely on binary search, so any
 * change to the lists must leave them sorted and holding the same points on both axes.
 */
#include "Kv.Shared.Canvas/Services/Snapping/SnappingService.h"

#include "Kv.Shared.Canvas.Model/Services/Settings/ICanvasSettings.h"
#include "Kv.Shared.Canvas.Model/UI/State/ICanvasModelUI.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Canvas/Services/Snapping/SnapExtensions.h"
#include "Kv.Shared.Document/Annotations/IDocumentAnnotation.h"
#include "Kv.Shared.Document/DocumentExtensions.h"
#include "Kv.Shared.Document/Elements/IDocumentAppearance.h"
#include "Kv.Shared.Document/Markup/IDocumentFreeTextCallout.h"
#include "Kv.Shared.Document/Markup/IDocumentLine.h"
#include "Kv.Shared.Document/Markup/IDocumentMarkup.h"
#include "Kv.Shared.Document/Markup/IDocumentPolygon.h"
#include "Kv.Shared.Document/Markup/IDocumentPolyline.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace Kestrova::Shared::Canvas::Services::Snapping {

using Diagnostics::Logging::Logger;
using Types::Geometry::Point2D;
using Types::Numerics::Angle;

namespace {

// Neighbours lie 45 degrees apart and the limit is 3, so at most one entry can match an angle and
// the order of the search does not matter.
constexpr double RotationSnapAngles[] = {0, 45, 90, 135, 180, 225, 270, 315};
// Degrees lost to the radian round trip; far below any snap step.
constexpr double DegreeSlack = 1e-9;

using Less = bool (*)(const SnapPoint&, const SnapPoint&);

// The registered points nearest to source on one axis: those at its
// coordinate, else the run just below and the run just above it.
template <typename Visit>
void ForNearestCandidates(const std::vector<SnapPoint>& sorted, const SnapPoint& source, bool byX, Visit&& visit)
{
    // The list must be sorted by the same order that is used here. With X values 10, 20, 20 and
    // 30, a source at 20 visits both points at 20, while a source at 24 visits both at 20 and then
    // the one at 30. Points further out cannot be closer on this axis. Whole runs are visited
    // because points that share one coordinate can differ in the other and in kind, which matters
    // for the guides.
    if (sorted.empty())
        return;
    const Less less = byX ? &SnapPointOrdering::LessByX : &SnapPointOrdering::LessByY;
    const auto begin = sorted.begin(), end = sorted.end();
    const auto at = std::lower_bound(begin, end, source, less);
    auto visitRun = [&](std::vector<SnapPoint>::const_iterator element) {
        const auto run = std::equal_range(begin, end, *element, less);
        for (auto it = run.first; it != run.second; ++it)
            visit(*it);
    };
    // lower_bound gives the first element not below the source, so if the source is not below it
    // either, the two are equal on this axis.
    if (at != end && !less(source, *at)) {
        visitRun(at);
        return;
    }
    if (at != begin)
        visitRun(at - 1);
    if (at != end)
        visitRun(at);
}

double CircularDistance(double a, double b)
{
    // Takes the shorter way round the circle: 350 and 0 differ by 350, which gives 10.
    const double d = std::fmod(std::abs(a - b), 360.0);
    return std::min(d, 360.0 - d);
}

double ValidScale(double pageScale)
{
    if (pageScale > 0 && std::isfinite(pageScale))
        return pageScale;
    // A zero or broken scale would make every distance snap.
    Logger::AsWarning(QStringLiteral("Snapping with an invalid page scale; 1 is used."))
        .WithProperty(QStringLiteral("PageScale"), pageScale)
        .Write();
    return 1;
}

void CollectLine(std::vector<SnapLine>& lines, const SnapPoint& target, const SnapPoint& source, bool vertical)
{
    // Points of the same kind pass it on to the guide; a mixed pair counts as Vertex. The kind
    // later decides whether the guide is lengthened and how it is stroked.
    const SnapPointType kind = target.PointType == source.PointType ? target.PointType : SnapPointType::Vertex;
    SnapLine line = vertical ? SnapLine{target.X, target.Y, target.X, source.Y, kind}
                             : SnapLine{target.X, target.Y, source.X, target.Y, kind};
    // A guide of the same kind on exactly the same coordinate is stretched rather than doubled.
    // With a target at Y 50 and sources at Y 200 and 300 on one vertical, the first gives 50 to
    // 200 and the second extends it to 50 to 300. This comes before the length test, so coinciding
    // points also join an existing guide.
    for (SnapLine& existing : lines) {
        if (existing.LineType != kind)
            continue;
        if (vertical && existing.X1 == target.X && existing.X2 == target.X) {
            const double high = std::max({existing.Y1, existing.Y2, line.Y1, line.Y2});
            const double low = std::min({existing.Y1, existing.Y2, line.Y1, line.Y2});
            existing = SnapLine{target.X, high, target.X, low, kind};
            return;
        }
        if (!vertical && existing.Y1 == target.Y && existing.Y2 == target.Y) {
            const double low = std::min({existing.X1, existing.X2, line.X1, line.X2});
            const double high = std::max({existing.X1, existing.X2, line.X1, line.X2});
            existing = SnapLine{low, target.Y, high, target.Y, kind};
            return;
        }
    }
    if (line.Length() > 0) {
        lines.push_back(line);
        return;
    }
    // Target and source coincide, so the guide would have no length. It is spread by the overflow
    // to both sides, for example from Y 30 to 70 around a point at 50.
    const double o = SnappingService::AlignmentLineOverflow;
    lines.push_back(vertical ? SnapLine{target.X, target.Y - o, target.X, source.Y + o, kind}
                             : SnapLine{target.X - o, target.Y, source.X + o, target.Y, kind});
}

} // namespace

SnappingService::SnappingService(std::shared_ptr<Model::UI::State::ICanvasModelUI> canvasModelUI,
                                 std::shared_ptr<Model::Services::Settings::ICanvasSettings> canvasSettings)
    : _canvasModelUI(std::move(canvasModelUI)), _canvasSettings(std::move(canvasSettings))
{
    // The parameters have been moved from by now, so the members are the ones to test.
    if (!_canvasModelUI)
        throw Diagnostics::ArgumentNullException(QStringLiteral("canvasModelUI"));
    if (!_canvasSettings)
        throw Diagnostics::ArgumentNullException(QStringLiteral("canvasSettings"));
}

SnappingService::Lists SnappingService::ListsFor(SnapPointType type) const
{
    // Centres are matched only with centres. The corner lists take in everything registered that
    // is not a centre, vertices included, and sources of other kinds are compared with all points.
    // The result holds references to the members, so it must not be kept across a registration or
    // clearing.
    switch (type) {
    case SnapPointType::Center: return {_xSnapCenterPoints, _ySnapCenterPoints};
    case SnapPointType::Corner: return {_xSnapCornerPoints, _ySnapCornerPoints};
    default: return {_xSnapPoints, _ySnapPoints};
    }
}

SnapResult SnappingService::SnapToPoint(std::span<const SnapPoint> sourceSnapPoints, Qt::KeyboardModifiers modifiers,
                                        double pageScale) const
{
    // The limits are divided by the scale to stay constant on screen: at scale 2 the snapping
    // distance of 10 becomes 5 page units.
    const double scale = ValidScale(pageScale);
    const double threshold = SnappingDistance / scale;
    const double alignmentError = AlignmentError / scale;
    SnapResult result;

    // Only Shift on its own suspends snapping, since the whole modifier set is compared. Skipping
    // leaves the displacement at zero, but the calibration step at the end still runs.
    const bool skip = !_canvasModelUI->IsSnappingEnabled() || modifiers == Qt::ShiftModifier
                   || sourceSnapPoints.empty() || _xSnapPoints.empty();
    if (!skip) {
        double bestX = std::numeric_limits<double>::infinity();
        double bestY = std::numeric_limits<double>::infinity();
        std::optional<std::pair<SnapPoint, SnapPoint>> pairX, pairY;
        // The axes are settled independently, so X and Y may come from different source points and
        // different targets. The strict comparison keeps the first of equally close pairs.
        for (const SnapPoint& s : sourceSnapPoints) {
            const Lists lists = ListsFor(s.PointType);
            ForNearestCandidates(lists.X, s, true, [&](const SnapPoint& t) {
                const double d = std::abs(s.X - t.X);
                if (d < threshold && d < bestX) {
                    bestX = d;
                    pairX.emplace(s, t);
                }
            });
            ForNearestCandidates(lists.Y, s, false, [&](const SnapPoint& t) {
                const double d = std::abs(s.Y - t.Y);
                if (d < threshold && d < bestY) {
                    bestY = d;
                    pairY.emplace(s, t);
                }
            });
        }
        double dx = 0, dy = 0;
        if (pairX) {
            // The shift leads from source to target: a source at 97 and a target at 100 give 3. It
            // applies to all source points alike, which keeps the moved shape rigid.
            dx = pairX->second.X - pairX->first.X;
            result.SnapX = pairX->second.X;
            result.IsSnappedOnX = true;
        }
        if (pairY) {
            dy = pairY->second.Y - pairY->first.Y;
            result.SnapY = pairY->second.Y;
            result.IsSnappedOnY = true;
        }
        result.Displacement = Point2D(dx, dy);

        std::vector<SnapLine> lines;
        // A second search with the shifted points finds each alignment the move brings about, not
        // just the two pairs that decided it. A small tolerance replaces exact equality because
        // adding the shift can leave rounding errors.
        for (const SnapPoint& original : sourceSnapPoints) {
            const SnapPoint s = original.Translate(dx, dy);
            const Lists lists = ListsFor(s.PointType);
            ForNearestCandidates(lists.X, s, true, [&](const SnapPoint& t) {
                if (std::abs(t.X - s.X) < alignmentError)
                    CollectLine(lines, t, s, true);
            });
            ForNearestCandidates(lists.Y, s, false, [&](const SnapPoint& t) {
                if (std::abs(t.Y - s.Y) < alignmentError)
                    CollectLine(lines, t, s, false);
            });
        }
        for (const SnapLine& line : lines) {
            // The negated test also drops a length that is not a number, which a plain comparison
            // with zero would let through.
            if (!(line.Length() > 0))
                continue;
            // Centre guides end at their points; the others grow by 20 in total, 10 at each end.
            result.AlignmentLines.push_back(line.LineType == SnapPointType::Center ? line
                                                                                   : line.Inflate(AlignmentLineOverflow));
        }
    }

    // Rounding starts from the already snapped position, and the new displacement is measured from
    // the original point, so it replaces the earlier shift instead of adding to it. Several source
    // points are left alone, as one shift could not round them all.
    if (_dataMeasure && sourceSnapPoints.size() == 1 && _canvasSettings->IsSnappingToCalibratedPage()) {
        const SnapPoint& p = sourceSnapPoints.front();
        const double x = Document::DocumentExtensions::GetRoundedValueInPostScriptPoints(
            *_dataMeasure, p.X + result.Displacement.X());
        const double y = Document::DocumentExtensions::GetRoundedValueInPostScriptPoints(
            *_dataMeasure, p.Y + result.Displacement.Y());
        result.Displacement = Point2D(x - p.X, y - p.Y);
        result.IsSnappedOnX = true;
        result.IsSnappedOnY = true;
    }
    return result;
}

void SnappingService::RegisterSnapPoint(const SnapPoint& snapPoint)
{
    RegisterSnapPoints(std::span<const SnapPoint>(&snapPoint, 1));
}

void SnappingService::RegisterSnapPoints(std::span<const SnapPoint> snapPoints)
{
    // Two points are duplicates only if X, Y and kind all agree, so a corner and a centre at the
    // same place are both kept. The sorted X list narrows the search to points with the same X.
    const auto present = [&](const SnapPoint& p) {
        const auto run = std::equal_range(_xSnapPoints.begin(), _xSnapPoints.end(), p, &SnapPointOrdering::LessByX);
        return std::find(run.first, run.second, p) != run.second;
    };
    std::vector<SnapPoint> added;
    added.reserve(snapPoints.size());
    for (const SnapPoint& p : snapPoints)
        if (!present(p))
            added.push_back(p);
    // Duplicates within the batch itself.
    std::sort(added.begin(), added.end(), [](const SnapPoint& a, const SnapPoint& b) {
        if (SnapPointOrdering::Less(a.X, b.X) || SnapPointOrdering::Less(b.X, a.X))
            return SnapPointOrdering::Less(a.X, b.X);
        if (SnapPointOrdering::Less(a.Y, b.Y) || SnapPointOrdering::Less(b.Y, a.Y))
            return SnapPointOrdering::Less(a.Y, b.Y);
        return a.PointType < b.PointType;
    });
    added.erase(std::unique(added.begin(), added.end()), added.end());
    if (added.empty())
        return;
    // Each new point enters four lists: the two general ones and the pair for its kind. They are
    // sorted once after the whole batch, and until then they must not be searched.
    for (const SnapPoint& p : added) {
        _xSnapPoints.push_back(p);
        _ySnapPoints.push_back(p);
        if (p.PointType == SnapPointType::Center) {
            _xSnapCenterPoints.push_back(p);
            _ySnapCenterPoints.push_back(p);
        } else {
            _xSnapCornerPoints.push_back(p);
            _ySnapCornerPoints.push_back(p);
        }
    }
    for (auto* list : {&_xSnapPoints, &_xSnapCenterPoints, &_xSnapCornerPoints})
        std::stable_sort(list->begin(), list->end(), &SnapPointOrdering::LessByX);
    for (auto* list : {&_ySnapPoints, &_ySnapCenterPoints, &_ySnapCornerPoints})
        std::stable_sort(list->begin(), list->end(), &SnapPointOrdering::LessByY);
}

std::vector<SnapPoint> SnappingService::SnapPointsOf(const Document::Annotations::IDocumentAnnotation& annotation)
{
    using Document::Annotations::AnnotationType;
    // These types offer no points of their own, though as members of a group they still count
    // towards its bounds in CollectSnapPoints.
    switch (annotation.Type()) {
    case AnnotationType::Unknown:
    case AnnotationType::Path:
    case AnnotationType::Link:
    case AnnotationType::WidgetCheckBox:
    case AnnotationType::WidgetTextBox:
    case AnnotationType::WidgetComboBox:
    case AnnotationType::WidgetRadioButton:
    case AnnotationType::WidgetSignature: return {};
    default: break;
    }
    const auto appearance = annotation.Appearance();
    const Types::Geometry::Matrix2D m = appearance ? appearance->Matrix() : Types::Geometry::Matrix2D();
    const auto type = annotation.Type();
    // If the type and the interface disagree, the cast gives null and the annotation falls through
    // to the corners and centre of its bounds.
    if (type == AnnotationType::Polygon) {
        if (const auto* polygon = dynamic_cast<const Document::Markup::IDocumentPolygon*>(&annotation))
            return SnapExtensions::GetSnapPoints(polygon->Shape().Transform(m));
    } else if (type == AnnotationType::PolyLine) {
        if (const auto* polyline = dynamic_cast<const Document::Markup::IDocumentPolyline*>(&annotation)) {
            std::vector<SnapPoint> points;
            for (const Point2D& vertex : polyline->Vertices())
                points.push_back(SnapExtensions::ToSnapPoint(vertex.Transform(m), SnapPointType::Vertex));
            return points;
        }
    } else if (type == AnnotationType::Line) {
        if (const auto* line = dynamic_cast<const Document::Markup::IDocumentLine*>(&annotation))
            return SnapExtensions::GetSnapPoints(line->Line().Transform(m));
    } else if (type == AnnotationType::FreeTextCallout) {
        if (const auto* callout = dynamic_cast<const Document::Markup::IDocumentFreeTextCallout*>(&annotation)) {
            // Gives eight points: the three of the leader line, then four corners and the centre
            // of the text box.
            std::vector<SnapPoint> points;
            for (const Point2D& p : {callout->LineStart(), callout->LineKnee(), callout->LineEnd()})
                points.push_back(SnapExtensions::ToSnapPoint(p, SnapPointType::Vertex));
            const auto box = SnapExtensions::GetSnapPoints(callout->TextContainer(), m);
            points.insert(points.end(), box.begin(), box.end());
            return points;
        }
    }
    return SnapExtensions::GetSnapPoints(appearance ? appearance->Bounds() : annotation.Bounds(), m);
}

void SnappingService::RegisterSnapPoints(
    std::span<const std::shared_ptr<Document::Annotations::IDocumentAnnotation>> annotations,
    std::optional<Document::Data::DataMeasure> calibration)
{
    _dataMeasure = std::move(calibration);
    // Collecting comes before clearing, so an exception while reading an annotation leaves the old
    // points in place.
    const std::vector<SnapPoint> points = CollectSnapPoints(annotations);
    ClearSnapPoints();
    RegisterSnapPoints(std::span<const SnapPoint>(points));
}

std::vector<SnapPoint> SnappingService::CollectSnapPoints(
    std::span<const std::shared_ptr<Document::Annotations::IDocumentAnnotation>> annotations)
{
    std::vector<SnapPoint> points;
    // Grouped markups snap as one: their merged bounds, in first-seen order.
    std::vector<std::pair<QString, Types::Geometry::Rectangle2D>> groups;
    for (const auto& annotation : annotations) {
        if (!annotation)
            continue;
        // Members of a group add no points of their own. Two members spanning X 0 to 10 and 20 to
        // 30 give one box from 0 to 30 with its centre at 15. The linear search keeps the groups
        // in order of appearance.
        const auto* markup = dynamic_cast<const Document::Markup::IDocumentMarkup*>(annotation.get());
        if (markup && markup->IsInGroup()) {
            const QString group = markup->PrimaryGroupMemberId();
            const auto found = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == group; });
            if (found == groups.end())
                groups.emplace_back(group, annotation->Bounds());
            else
                found->second = found->second.Union(annotation->Bounds());
            continue;
        }
        const auto more = SnapPointsOf(*annotation);
        points.insert(points.end(), more.begin(), more.end());
    }
    for (const auto& [group, bounds] : groups) {
        const auto more = SnapExtensions::GetSnapPoints(bounds, Types::Geometry::Matrix2D());
        points.insert(points.end(), more.begin(), more.end());
    }
    return points;
}

void SnappingService::ClearSnapPoints()
{
    // All six lists are emptied together, because SnapToPoint checks only the general X list to
    // learn whether there is anything to snap to.
    for (auto* list : {&_xSnapPoints, &_ySnapPoints, &_xSnapCenterPoints, &_ySnapCenterPoints, &_xSnapCornerPoints,
                       &_ySnapCornerPoints})
        list->clear();
}

void SnappingService::SetCalibration(std::optional<Document::Data::DataMeasure> calibration)
{
    _dataMeasure = std::move(calibration);
}

Angle SnappingService::SnapRotation(Angle angle, Qt::KeyboardModifiers modifiers) const
{
    // Takes off a single turn, so 365 becomes 5; the method does not reduce larger angles any
    // further.
    if (angle.Degrees() >= 360.0)
        angle = angle - Angle::FromDegrees(360.0);
    const Angle standard = angle.SnapTo(Angle::FromDegrees(1.0));
    // Each modifier must be pressed alone to count; combinations get the default behaviour below.
    // Alt works from the unrounded angle, as whole degrees would lose its finer steps.
    if (modifiers == Qt::AltModifier)
        return angle.SnapTo(Angle::FromDegrees(0.1));
    if (modifiers == Qt::ControlModifier)
        return standard;
    if (modifiers == Qt::ShiftModifier)
        return standard.SnapTo(Angle::FromDegrees(5.0));
    // Without a modifier, angles near a multiple of 45 are drawn to it: 42 becomes 45, 41 stays,
    // and 358 becomes 0.
    for (double snap : RotationSnapAngles)
        if (CircularDistance(standard.Degrees(), snap) <= RotationSnapLimit + DegreeSlack)
            return Angle::FromDegrees(snap);
    return standard;
}

Point2D SnappingService::SnapPointToAngle(Point2D start, Point2D end) const
{
    return SnapEndToAngle(start, end);
}

Point2D SnappingService::SnapEndToAngle(Point2D start, Point2D end)
{
    // Turns the end about the start and keeps the distance. From (0, 0) to (100, 2) the direction
    // is about 1.15 degrees, so it snaps to 0 and the end lands near (100.02, 0). If both points
    // coincide, the length is 0 and the start comes back.
    const double dx = end.X() - start.X(), dy = end.Y() - start.Y();
    const double length = static_cast<float>(std::hypot(dx, dy));
    // atan2 gives -180 to 180 degrees; negative values are moved up a turn to match the range of
    // the snap angles.
    double direction = std::atan2(dy, dx) * 180.0 / std::numbers::pi;
    if (direction < 0)
        direction += 360.0;
    for (double snap : RotationSnapAngles) {
        if (CircularDistance(direction, snap) <= RotationSnapLimit + DegreeSlack) {
            direction = snap;
            break;
        }
    }
    const double radians = direction * std::numbers::pi / 180.0;
    return Point2D(start.X() + length * std::cos(radians), start.Y() + length * std::sin(radians));
}

} // namespace Kestrova::Shared::Canvas::Services::Snapping
