/*
 * Erases annotations under a pointer stroke, either whole or, in partial mode, by cutting path
 * annotations along the swept outline. Start sets up the stroke, and Apply collects points and
 * hands them in passes to the thread pool, one pass at a time. A result comes back to the UI
 * thread, where it is merged into the stroke's hits and outlines. Reset waits for the last passes,
 * and Commit then sends the edit to the data editor in another pool task. The geometry runs on
 * integer Clipper polygons and is turned back into page units at the end.
 */
#include "Kv.Shared.Canvas.Tools/EraserTool.h"

#include "Kv.Shared.Canvas.Tools/PenTool.h"
#include "Kv.Shared.Canvas/Extensions/UIExtensions.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Document/AnnotationQuery.h"
#include "Kv.Shared.Document/Annotations/IDocumentAnnotation.h"
#include "Kv.Shared.Document/Cloud/IOnlineAnnotation.h"
#include "Kv.Shared.Document/Cloud/IOnlineDocument.h"
#include "Kv.Shared.Document/Cloud/IOnlinePage.h"
#include "Kv.Shared.Document/Data/DataAppearance.h"
#include "Kv.Shared.Document/Data/DataPath.h"
#include "Kv.Shared.Document/Elements/IDocumentAppearance.h"
#include "Kv.Shared.Document/Geometry/Elements/Path2D.h"
#include "Kv.Shared.Document/IDocument.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Document/Markup/IDocumentPath.h"
#include "Kv.Shared.Document/Markup/IDocumentShape.h"
#include "Kv.Shared.Types/Async/EditsInFlight.h"
#include "Kv.Shared.Types/Async/ThreadPool.h"

#include <QMetaObject>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <thread>

namespace Kestrova::Shared::Canvas::Tools {

using Diagnostics::ArgumentNullException;
using Diagnostics::Logging::Logger;
using Document::Annotations::IDocumentAnnotation;
using Document::Data::DataPath;
using Document::Geometry::Elements::Path2D;
using Types::Geometry::Point2D;
using Types::Geometry::Rectangle2D;
using Polygons = EraserTool::Polygons;

namespace {

// Clipper works on integers, so a page unit is split into 1024 steps: 2.5 units become 2560.
constexpr double Grid = 1024.0;
constexpr double CoordinateLimit = 1e12;
// Round joins and caps keep within a twentieth of a unit of the circle.
constexpr double ArcTolerance = 0.05 * Grid;

// A NaN would pass through std::clamp and leave llround with an unspecified result, so values that
// are not finite become 0. Rounding moves a point by at most half a step: 0.3 gives 307.2 and is
// stored as 307.
ClipperLib::IntPoint ToGrid(double x, double y)
{
    const auto grid = [](double v) {
        if (!std::isfinite(v))
            v = 0;
        return static_cast<ClipperLib::cInt>(std::llround(std::clamp(v * Grid, -CoordinateLimit, CoordinateLimit)));
    };
    return {grid(x), grid(y)};
}

// Curves are flattened by Qt; each subpath becomes one ring or polyline.
Polygons ToGridPaths(const QPainterPath& path)
{
    Polygons out;
    for (const QPolygonF& polygon : path.toSubpathPolygons()) {
        ClipperLib::Path ring;
        ring.reserve(static_cast<size_t>(polygon.size()));
        for (const QPointF& p : polygon)
            ring.push_back(ToGrid(p.x(), p.y()));
        if (!ring.empty())
            out.push_back(std::move(ring));
    }
    return out;
}

// A union of the rings with themselves under the nonzero rule merges overlaps and sets the
// direction of the result: outer rings run one way and holes the other, which Touches relies on to
// tell them apart.
Polygons Fill(const Polygons& rings)
{
    Polygons out;
    ClipperLib::Clipper c;
    c.AddPaths(rings, ClipperLib::ptSubject, true);
    c.Execute(ClipperLib::ctUnion, out, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    return out;
}

// The width is in page units and the offset is half of it in grid steps, so a width of 10 gives
// 5120. Closed lines become a band around the ring without caps, open ones get round caps, and a
// single point becomes a disc. A zero, negative or NaN width gives nothing.
Polygons StrokeOpen(const Polygons& lines, double width, bool closed)
{
    Polygons out;
    if (!(width > 0))
        return out;
    ClipperLib::ClipperOffset offset(2.0, ArcTolerance);
    offset.AddPaths(lines, ClipperLib::jtRound, closed ? ClipperLib::etClosedLine : ClipperLib::etOpenRound);
    offset.Execute(out, width / 2 * Grid);
    return out;
}

Polygons Combine(const Polygons& a, const Polygons& b, ClipperLib::ClipType type)
{
    Polygons out;
    ClipperLib::Clipper c;
    c.AddPaths(a, ClipperLib::ptSubject, true);
    c.AddPaths(b, ClipperLib::ptClip, true);
    c.Execute(type, out, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    return out;
}

Rectangle2D GridBounds(const Polygons& polygons)
{
    ClipperLib::cInt minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool first = true;
    for (const auto& ring : polygons)
        for (const auto& p : ring) {
            if (first) {
                minX = maxX = p.X;
                minY = maxY = p.Y;
                first = false;
            }
            minX = std::min(minX, p.X);
            maxX = std::max(maxX, p.X);
            minY = std::min(minY, p.Y);
            maxY = std::max(maxY, p.Y);
        }
    if (first)
        return {};
    return Rectangle2D(double(minX) / Grid, double(minY) / Grid, double(maxX) / Grid, double(maxY) / Grid);
}

// Rings of fewer than three points enclose no area and are left out. Holes survive because they
// run against their outer ring and the fill rule is nonzero.
std::shared_ptr<Types::Geometry::PathGeometry2D> ToPortable(const Polygons& polygons)
{
    auto geometry = std::make_shared<Types::Geometry::PathGeometry2D>();
    geometry->SetFillRule(Types::Geometry::Enumerations::FillRule2D::Nonzero);
    for (const auto& ring : polygons) {
        if (ring.size() < 3)
            continue;
        std::vector<Point2D> points;
        points.reserve(ring.size());
        for (const auto& p : ring)
            points.emplace_back(double(p.X) / Grid, double(p.Y) / Grid);
        geometry->Figures().push_back(Types::Geometry::PathFigure2D::CreatePolygon(
            Types::Geometry::Polygon2D(points), true));
    }
    return geometry;
}

QPainterPath ToPainterPath(const Polygons& polygons)
{
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    for (const auto& ring : polygons) {
        if (ring.size() < 3)
            continue;
        QPolygonF polygon;
        for (const auto& p : ring)
            polygon << QPointF(double(p.X) / Grid, double(p.Y) / Grid);
        // addPolygon leaves the subpath open, and a stroke would then miss the edge from the last
        // point to the first.
        polygon << polygon.front();
        path.addPolygon(polygon);
    }
    return path;
}

// The matrix from an appearance's paths to the page.
Types::Geometry::Matrix2D AppearanceToPage(const IDocumentAnnotation& annotation,
                                           const Document::Elements::IDocumentAppearance& appearance)
{
    if (dynamic_cast<const Document::Cloud::IOnlinePage*>(annotation.Page().get()))
        return {};
    return appearance.ComputeAppearanceSpaceToAnnotSpaceTransform();
}

Polygons PathGeometry(const Path2D& path, const Types::Geometry::Matrix2D& toPage)
{
    if (!path.Data())
        return {};
    const QPainterPath painter = Extensions::UIExtensions::ToWin2D(*path.Data(), path.Transform().Multiply(toPage));
    const Polygons rings = ToGridPaths(painter);
    // A lone ring skips the union, since both callers go on with nonzero clipping, where its
    // direction makes no difference.
    if (!path.Fill().IsTransparent())
        return rings.size() == 1 ? rings : Fill(rings);
    // The stroke counts as closed only when there is at least one figure and none is null or open.
    // A single open figure makes the whole path be stroked as open lines.
    bool closed = !path.Data()->Figures().empty();
    for (const auto& figure : path.Data()->Figures())
        closed = closed && figure && figure->IsClosed();
    return StrokeOpen(rings, static_cast<double>(static_cast<float>(path.StrokeThickness())), closed);
}

// Projects p onto the segment and clamps the position to its ends. With a at 0,0, b at 10,0 and p
// at 13,4 the position 1.3 becomes 1, so the distance is taken to b: 9 + 16 = 25. A segment of
// zero length is measured from a.
double SegmentDistanceSquared(const ClipperLib::IntPoint& p, const ClipperLib::IntPoint& a,
                              const ClipperLib::IntPoint& b)
{
    const double abx = double(b.X - a.X), aby = double(b.Y - a.Y);
    const double apx = double(p.X - a.X), apy = double(p.Y - a.Y);
    const double l2 = abx * abx + aby * aby;
    const double t = l2 > 0 ? std::clamp((apx * abx + apy * aby) / l2, 0.0, 1.0) : 0.0;
    const double dx = apx - t * abx, dy = apy - t * aby;
    return dx * dx + dy * dy;
}

// Two segments cross when the ends of each lie on different sides of the other. The products are
// taken in double, because coordinates near the limit of 1e12 would overflow 64-bit integers.
// Collinear segments give false and are left to the end point distances in
// SegmentsDistanceSquared.
bool SegmentsCross(const ClipperLib::IntPoint& a, const ClipperLib::IntPoint& b, const ClipperLib::IntPoint& c,
                   const ClipperLib::IntPoint& d)
{
    const auto cross = [](const ClipperLib::IntPoint& o, const ClipperLib::IntPoint& p, const ClipperLib::IntPoint& q) {
        return double(p.X - o.X) * double(q.Y - o.Y) - double(p.Y - o.Y) * double(q.X - o.X);
    };
    const double d1 = cross(c, d, a), d2 = cross(c, d, b), d3 = cross(a, b, c), d4 = cross(a, b, d);
    return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0));
}

double SegmentsDistanceSquared(const ClipperLib::IntPoint& a, const ClipperLib::IntPoint& b,
                               const ClipperLib::IntPoint& c, const ClipperLib::IntPoint& d)
{
    if (SegmentsCross(a, b, c, d))
        return 0;
    // When two segments do not cross, the shortest way between them starts at one of the four end
    // points, so these four distances are enough.
    return std::min({SegmentDistanceSquared(a, c, d), SegmentDistanceSquared(b, c, d), SegmentDistanceSquared(c, a, b),
                     SegmentDistanceSquared(d, a, b)});
}

// Whether the filled outline comes within radius of the sweep's centre
// line: the sweep is that line widened by a round pen, so this is the
// exact test, without building the intersection.
bool Touches(const Polygons& outline, const ClipperLib::Path& line, double radius)
{
    if (outline.empty() || line.empty())
        return false;
    const double r = radius * Grid;
    const double r2 = r * r;
    // Outer rings around the line's first point count up and holes count down, so a point in a
    // hole ends at 1 - 1 = 0. A lone ring counts as an outer one whichever way it runs, and a
    // point on an edge counts as inside.
    int winding = 0;
    for (const auto& ring : outline)
        if (ClipperLib::PointInPolygon(line.front(), ring) != 0)
            winding += outline.size() == 1 || ClipperLib::Orientation(ring) ? 1 : -1;
    // A line deep inside a large shape may come near none of its edges, so the start point decides
    // that case. A line that starts outside and gets in has to cross an edge, which the loop below
    // finds.
    if (winding != 0)
        return true;
    // Edges that lie wholly off one side of the widened line's box cannot
    // come near it.
    double minX = double(line.front().X), maxX = minX, minY = double(line.front().Y), maxY = minY;
    for (const auto& p : line) {
        minX = std::min(minX, double(p.X));
        maxX = std::max(maxX, double(p.X));
        minY = std::min(minY, double(p.Y));
        maxY = std::max(maxY, double(p.Y));
    }
    minX -= r;
    maxX += r;
    minY -= r;
    maxY += r;
    for (const auto& ring : outline) {
        const size_t n = ring.size();
        for (size_t i = 0; i < n; ++i) {
            const auto& c = ring[i];
            const auto& d = ring[(i + 1) % n];
            if ((c.X < minX && d.X < minX) || (c.X > maxX && d.X > maxX) || (c.Y < minY && d.Y < minY) ||
                (c.Y > maxY && d.Y > maxY))
                continue;
            if (line.size() == 1) {
                if (SegmentDistanceSquared(line.front(), c, d) <= r2)
                    return true;
                continue;
            }
            for (size_t k = 1; k < line.size(); ++k)
                if (SegmentsDistanceSquared(line[k - 1], line[k], c, d) <= r2)
                    return true;
        }
    }
    return false;
}

// Points that fall on the same grid step as the one before are dropped, so 1.0 and 1.0003 both
// become 1024 and count once. A pointer that hardly moves can leave a single point, which Touches
// handles on its own.
ClipperLib::Path CentreLine(const std::vector<Point2D>& points)
{
    ClipperLib::Path line;
    for (const auto& p : points) {
        const auto g = ToGrid(p.X(), p.Y());
        if (line.empty() || line.back() != g)
            line.push_back(g);
    }
    return line;
}

Polygons UnionAll(const Polygons& base, const std::vector<Polygons>& pieces)
{
    if (pieces.empty())
        return base;
    ClipperLib::Clipper c;
    c.AddPaths(base, ClipperLib::ptSubject, true);
    for (const auto& piece : pieces)
        c.AddPaths(piece, ClipperLib::ptSubject, true);
    Polygons out;
    c.Execute(ClipperLib::ctUnion, out, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    return out;
}

ClipperLib::Paths CentreLines(const Types::Geometry::PathGeometry2D& ink)
{
    ClipperLib::Paths lines;
    for (const auto& figure : ink.Figures()) {
        if (!figure)
            continue;
        std::vector<Point2D> points{figure->StartPoint()};
        for (const auto& segment : figure->Segments())
            if (segment)
                points.push_back(segment->Point());
        ClipperLib::Path line = CentreLine(points);
        if (!line.empty())
            lines.push_back(std::move(line));
    }
    return lines;
}

// False adds the lines as open paths. Clipper returns open results only through a PolyTree, and
// its overload that fills plain paths throws when open subjects are present.
ClipperLib::Paths OpenDifference(const ClipperLib::Paths& lines, const Polygons& outline)
{
    ClipperLib::Clipper c;
    c.AddPaths(lines, ClipperLib::ptSubject, false);
    c.AddPaths(outline, ClipperLib::ptClip, true);
    ClipperLib::PolyTree tree;
    c.Execute(ClipperLib::ctDifference, tree, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    ClipperLib::Paths pieces;
    ClipperLib::OpenPathsFromPolyTree(tree, pieces);
    return pieces;
}

// The points of what is left, for the annotation's ink list: the pieces of
// each stroke's centre line outside the erased outline, so a reader that
// draws ink from its points (or a flatten) draws the same remains. Ink
// known only by its outline keeps the outline's rings as its points.
std::shared_ptr<Types::Geometry::PathGeometry2D> RemainingInk(const Types::Geometry::PathGeometry2D* ink,
                                                               const Polygons& outline, const Polygons& remainder)
{
    ClipperLib::Paths pieces;
    if (ink) {
        ClipperLib::Paths lines;
        for (auto& line : CentreLines(*ink)) {
            if (line.size() > 1) {
                lines.push_back(std::move(line));
                continue;
            }
            // A dot stays when a step of one grid unit from it stays.
            const ClipperLib::Path step{line.front(), {line.front().X + 1, line.front().Y}};
            if (!OpenDifference({step}, outline).empty())
                pieces.push_back({line.front(), line.front()});
        }
        if (!lines.empty()) {
            ClipperLib::Paths cut = OpenDifference(lines, outline);
            pieces.insert(pieces.end(), cut.begin(), cut.end());
        }
    }
    // The rings also serve when the centre line is erased in full but slivers of the stroke's edge
    // remain, so the ink list is not empty while something is still drawn.
    if (pieces.empty())
        for (const auto& ring : remainder)
            if (ring.size() > 2) {
                ClipperLib::Path closed = ring;
                closed.push_back(ring.front());
                pieces.push_back(std::move(closed));
            }
    auto geometry = std::make_shared<Types::Geometry::PathGeometry2D>();
    for (const auto& piece : pieces) {
        std::vector<Point2D> points;
        points.reserve(piece.size());
        for (const auto& p : piece)
            points.emplace_back(double(p.X) / Grid, double(p.Y) / Grid);
        geometry->Figures().push_back(Types::Geometry::PathFigure2D::CreateAsLines(points, 0));
    }
    return geometry;
}

// The limits are inclusive, and thinner erasers may grow more: a thickness of 10 gives 4, so its
// radius may reach 40 in MoveVisual.
double MaxVelocityScaleFor(double thickness)
{
    if (thickness <= 2)
        return 10;
    if (thickness <= 8)
        return 8;
    if (thickness <= 16)
        return 4;
    if (thickness <= 32)
        return 2;
    return 1.25;
}

template <typename T>
bool Holds(const std::vector<std::shared_ptr<T>>& list, const std::shared_ptr<T>& item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

} // namespace

EraserTool::EraserTool(std::shared_ptr<Services::ICanvasVisualToolIconService> toolIconService,
                       std::shared_ptr<Services::IEraserSettings> eraserSettings,
                       std::shared_ptr<IEraserAnalytics> toolAnalytics,
                       std::shared_ptr<Canvas::Services::Input::IInputTransformerService> inputTransformer,
                       EraserFactory eraserFactory)
    : ToolPathBase(std::move(toolIconService), eraserSettings, std::move(inputTransformer),
                   std::move(eraserFactory)),
      _toolAnalytics(std::move(toolAnalytics)), _uiContext(std::make_unique<QObject>())
{
    if (!_toolAnalytics)
        throw ArgumentNullException(QStringLiteral("toolAnalytics"));
    _isPartialEraseOn = EraserSettings()->GlobalPartialErase();
    SetIsPrecise(false);
    SetEnableEraser(false);
    SetType(Model::KvPdfToolType::Eraser);
    _tool = Model::KvPdfTool::Create(Model::KvPdfToolType::Eraser, Types::Numerics::ProportionF(0.0f),
                                     Types::Numerics::UFloat(10.0f), Types::Color::ColorComponents(0xFFD3D3D3u), {},
                                     Model::KvPdfTool::LineEndStyle::None, Model::KvPdfTool::LineEndStyle::None,
                                     Model::KvPdfTool::LinePatterns::None,
                                     Types::Color::ColorComponents(0xFFFFFFFFu), Types::Numerics::ProportionF(0.0f),
                                     false, {}, Model::KvPdfTool::LinkAnnotationBorderStyle::Solid,
                                     Model::LinkBorderThickness::Thin, _isPartialEraseOn);
    // Chosen once from the default record, as the radius bounds expect.
    _maxVelocityScale = MaxVelocityScaleFor(static_cast<double>(static_cast<float>(_tool->Thickness())));
    _distanceBuffer.push_back(0);
}

// The pool task uses the tool's raw context pointer until it sets its value, so the tool must not
// go before that. The task posted by Commit is not waited for, because it captures its own data
// and not the tool.
EraserTool::~EraserTool()
{
    if (_applyingTask)
        _applyingTask->wait();
}

void EraserTool::SetTool(std::shared_ptr<Model::KvPdfTool> value)
{
    if (!value)
        throw ArgumentNullException(QStringLiteral("value"));
    _tool = std::move(value);
}

// Changes the record only. Start copies the value into _isPartialEraseOn, so a switch during a
// stroke takes effect with the next one.
void EraserTool::SetIsPartialErase(bool value)
{
    _tool->SetIsPartialErase(value);
}

void EraserTool::SetTargetType(int annotationType)
{
    _targetType = annotationType < 0 ? AnnotationType::Unknown : static_cast<AnnotationType>(annotationType);
}

// NaN also ends as 0, because std::max keeps its first argument when the comparison fails.
void EraserTool::SetThickness(float value)
{
    _tool->SetThickness(Types::Numerics::UFloat(std::max(0.0f, value)));
}

std::function<void()> EraserTool::CreateAnalyticsTask() const
{
    auto analytics = _toolAnalytics;
    const bool partial = _isPartialEraseOn;
    return [analytics, partial] {
        if (partial)
            analytics->TrackPartialEraserUsed();
        else
            analytics->TrackEraserUsed();
    };
}

void EraserTool::Start(const PointerInput& first)
{
    // Without a page the method returns before _stroking is set, so the stroke does not begin and
    // Apply has nothing to do.
    _strokePage = Page();
    if (!_strokePage)
        return;
    const Point2D p = first.Point;
    _outline.clear();
    _visualOutline.clear();
    const double scale = _strokePage->Scale() > 0 ? _strokePage->Scale() : 1.0;
    // Half the thickness in page units. A relative radius is divided by the zoom, so thickness 10
    // at scale 2 gives 2.5 and the starting circle keeps its size on screen.
    double radius = static_cast<double>(static_cast<float>(_tool->Thickness())) * 0.5;
    if (_useRelativeRadius)
        radius /= scale;
    _eraserRadius = radius;
    _isPartialEraseOn = _tool->IsPartialErase();
    _layerManager = _strokePage->CreateLiveLayer(1.0f, false);
    _circleLayer = _strokePage->CreateLiveLayer(1.0f, false);
    // Kept in viewer coordinates, so the movement threshold means the same distance at different
    // zoom levels.
    _dvsStartPoint = p.Transform(_strokePage->PageToViewer());
    _isSignificantMovement = false;
    _lastPoint = _penultimatePoint = p;
    _color = _isPartialEraseOn ? PartialColor : WholeColor;
    _annotations.clear();
    _pathAnnotations.clear();
    _nonPathAnnotations.clear();
    _inputCache.clear();
    _applyFailed = false;
    _stroking = true;
    _circle = p;
    _circleDiameter = radius * 2;
    ShowCircle();
    ShowHighlight();
}

// The answer latches for the rest of the stroke, so coming back near the start does not stop the
// erasing. Until it turns true Apply collects no points, and a plain tap therefore erases nothing.
bool EraserTool::IsSignificantMovementFromStartPoint(Point2D pagePoint)
{
    if (_isSignificantMovement)
        return true;
    if (!_strokePage)
        return false;
    const Point2D viewer = pagePoint.Transform(_strokePage->PageToViewer());
    if ((viewer - _dvsStartPoint).Length() > SignificantMovementThreshold) {
        _isSignificantMovement = true;
        return true;
    }
    return false;
}

void EraserTool::MoveVisual(Point2D pagePoint)
{
    if (!IsSignificantMovementFromStartPoint(pagePoint))
        return;
    _penultimatePoint = _lastPoint;
    _lastPoint = pagePoint;
    if (_isPartialEraseOn) {
        // The mean of the last eight step lengths stands for the speed. Above 4 page units the
        // eraser grows by 2 percent per call, otherwise it shrinks by 2 percent, so the size
        // follows the speed gradually.
        _distanceBuffer.push_back((pagePoint - _penultimatePoint).Length());
        while (_distanceBuffer.size() > 8)
            _distanceBuffer.pop_front();
        const double mean =
            std::accumulate(_distanceBuffer.begin(), _distanceBuffer.end(), 0.0) / double(_distanceBuffer.size());
        _scaleVelocity = mean > 4 ? static_cast<double>(1.02f) : static_cast<double>(0.98f);
        _circleDiameter *= _scaleVelocity;
        _eraserRadius *= _scaleVelocity;
        // The radius is held between the thickness and _maxVelocityScale times the thickness, 10
        // to 40 for a thickness of 10 and a scale of 4. The diameter is set along with it, or the
        // circle shown would drift from the area erased.
        const double t = static_cast<double>(static_cast<float>(_tool->Thickness()));
        if (_eraserRadius < t) {
            _circleDiameter = 2 * t;
            _eraserRadius = t;
        }
        if (_eraserRadius > _maxVelocityScale * t) {
            _circleDiameter = 2 * _maxVelocityScale * t;
            _eraserRadius = _maxVelocityScale * t;
        }
    }
    if (!_circle) {
        Logger::AsWarning(QStringLiteral("MatrixTransform is missing when moving eraser visual.")).Write();
        return;
    }
    _circle = pagePoint;
    ShowCircle();
}

void EraserTool::Apply(const std::vector<PointerInput>& inputs)
{
    try {
        if (!_stroking || inputs.empty())
            return;
        // Points before the threshold are dropped and not cached. The sweep still begins at the
        // point of contact, because Start put it in _lastPoint.
        if (!IsSignificantMovementFromStartPoint(inputs.back().Point))
            return;
        for (const auto& input : inputs)
            _inputCache.push_back(input.Point);
        // Taking a finished result first lets the next pass build on its outline and hits. While a
        // pass still runs, the points stay in the cache and go into the following one.
        TakePassResult();
        if (_applyingTask)
            return;
        StartPass();
    } catch (...) {
        // The base cancels the stroke; that cancel commits nothing.
        _applyFailed = true;
        throw;
    }
}

void EraserTool::StartPass()
{
    if (_inputCache.empty() || !_strokePage)
        return;
    PassInput input;
    input.page = _strokePage->DocumentPage();
    // The radius and _lastPoint are read before MoveVisual changes both. _lastPoint is where the
    // previous pass ended, so consecutive sweeps join without a gap.
    input.radius = static_cast<double>(static_cast<float>(_eraserRadius));
    input.points.reserve(_inputCache.size() + 1);
    input.points.push_back(_lastPoint);
    input.points.insert(input.points.end(), _inputCache.begin(), _inputCache.end());
    const Point2D q = _inputCache.back();
    _inputCache.clear();
    MoveVisual(q);
    input.partial = _isPartialEraseOn;
    input.targetType = _targetType;
    input.eraseAll = EraserSettings()->EraserErasesAllAnnotations();
    input.filter = _filter;
    // The pass gets copies of the hits and outlines, so the worker does not read fields that the
    // UI thread may change.
    input.alreadyHit = _annotations;
    input.outline = _outline;
    input.visualOutline = _visualOutline;
    ShowHighlight();

    // The queued call below carries this number. If its result was already taken and a later pass
    // has started, the numbers differ and the call does not block on that later pass.
    const int number = ++_passNumber;
    auto promise = std::make_shared<std::promise<PassResult>>();
    _applyingTask = promise->get_future().share();
    QPointer<QObject> context(_uiContext.get());
    QObject* target = _uiContext.get();
    Types::Async::ThreadPool::Instance().Post([promise, input = std::move(input), number, context, target,
                                               this]() mutable {
        std::optional<PassResult> result;
        std::exception_ptr failure;
        try {
            result = RunPass(std::move(input), number);
        } catch (...) {
            failure = std::current_exception();
        }
        // Posted before the value is set: the tool waits for the value
        // before it goes, so the target is alive here. The call itself runs
        // on the UI thread only while the tool is.
        QMetaObject::invokeMethod(
            target,
            [this, context, number] {
                if (!context)
                    return;
                // The value follows this call at once.
                if (_applyingTask && _passNumber == number)
                    _applyingTask->wait();
                TakePassResult();
                // Points that arrived during the pass are swept now, even when no further pointer
                // event comes. After Reset _stroking is false and no new pass starts here.
                if (!_applyingTask && _stroking)
                    StartPass();
            },
            Qt::QueuedConnection);
        if (failure)
            promise->set_exception(failure);
        else
            promise->set_value(std::move(*result));
    });
}

void EraserTool::TakePassResult()
{
    if (!_applyingTask)
        return;
    if (_applyingTask->wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return;
    // The member is emptied before get can throw, so a failed pass is logged once and does not
    // keep the next from starting. The stroke then goes on with the results it had.
    auto task = std::move(*_applyingTask);
    _applyingTask.reset();
    try {
        ApplyPassResult(task.get());
    } catch (...) {
        Logger::Write(std::current_exception(), true, QStringLiteral("Apply"));
    }
}

// The outlines are replaced and not merged, since the pass began with the current ones and
// returned them extended. Hits are added with a check for duplicates, because a path in partial
// mode is reported by each pass that touches it.
void EraserTool::ApplyPassResult(const PassResult& result)
{
    if (result.number <= _appliedPass)
        return;
    _appliedPass = result.number;
    _outline = result.outline;
    _visualOutline = result.visualOutline;
    for (const auto& [annotation, kind] : result.hits) {
        if (!Holds(_annotations, annotation))
            _annotations.push_back(annotation);
        if (kind == Hit::Path && !Holds(_pathAnnotations, annotation))
            _pathAnnotations.push_back(annotation);
        if (kind == Hit::NonPath && !Holds(_nonPathAnnotations, annotation))
            _nonPathAnnotations.push_back(annotation);
    }
    ShowHighlight();
}

Polygons EraserTool::Sweep(const std::vector<Point2D>& points, double radius)
{
    ClipperLib::Path line;
    for (const auto& p : points) {
        const auto g = ToGrid(p.X(), p.Y());
        if (line.empty() || line.back() != g)
            line.push_back(g);
    }
    if (line.empty())
        return {};
    return StrokeOpen({line}, radius * 2, false);
}

Polygons EraserTool::AnnotationGeometry(const IDocumentAnnotation& annotation)
{
    const auto appearance = annotation.Appearance();
    if (!appearance)
        return {};
    const auto toPage = AppearanceToPage(annotation, *appearance);
    Polygons all;
    for (const auto& path : appearance->GetPaths()) {
        if (!path)
            continue;
        const Polygons g = PathGeometry(*path, toPage);
        all.insert(all.end(), g.begin(), g.end());
    }
    // Paths of one annotation may overlap, and the union also gives the ring directions that
    // Touches needs.
    return Fill(all);
}

EraserTool::PassResult EraserTool::RunPass(PassInput input, int number)
{
    PassResult result;
    result.number = number;
    // The result starts with the earlier outlines, so that an early return hands them back
    // unchanged and ApplyPassResult does not wipe them.
    result.outline = std::move(input.outline);
    result.visualOutline = std::move(input.visualOutline);
    const Polygons sweep = Sweep(input.points, input.radius);
    const ClipperLib::Path line = CentreLine(input.points);
    // The highlight's new pieces, united once at the end of the pass.
    std::vector<Polygons> pieces;
    if (sweep.empty() || !input.page)
        return result;

    Document::AnnotationQuery query([&input](const AnnotationPtr& annotation) {
        if (!annotation)
            return false;
        if (auto page = annotation->Page()) {
            auto online = std::dynamic_pointer_cast<Document::Cloud::IOnlineDocument>(page->Document());
            if (online && !online->CanDelete(annotation))
                return false;
        }
        return !input.filter || input.filter(annotation);
    });
    query.IsAppliedToMarkupAnnotations();
    // A coarse search by box; Touches does the exact test on what it finds, except for appearances
    // with images.
    query.DoHitTest(GridBounds(sweep));
    query.IsExcludesTextReviewAnnotations();
    if (!input.eraseAll && input.targetType != AnnotationType::Unknown)
        query.DoFilterForAnnotationTypes({input.targetType});
    const auto found = input.page->SearchAnnotations(query);

    for (const auto& annotation : found) {
        // A path in partial mode is examined in every pass that finds it, because a new sweep can
        // cut more from it. Other hits are settled once, so those already held are skipped.
        const bool partialPath = input.partial && annotation->Type() == AnnotationType::Path;
        if (!partialPath && Holds(input.alreadyHit, annotation))
            continue;
        const auto appearance = annotation->Appearance();
        if (!appearance) {
            Logger::AsWarning(QStringLiteral("Trying to delete annotation without appearance.")).Write();
            // Only whole erase takes it: partial erase leaves it alone.
            if (!input.partial)
                result.hits.emplace_back(annotation, Hit::Whole);
            continue;
        }
        // An appearance with images is taken as hit on the box search alone, and its bounding box
        // stands in for the outline in the highlight.
        if (appearance->ImageCount() != 0) {
            const Rectangle2D b = annotation->Bounds();
            const Polygons box = {{ToGrid(b.MinX(), b.MinY()), ToGrid(b.MaxX(), b.MinY()), ToGrid(b.MaxX(), b.MaxY()),
                                   ToGrid(b.MinX(), b.MaxY())}};
            pieces.push_back(box);
            result.hits.emplace_back(annotation, input.partial ? Hit::NonPath : Hit::Whole);
            continue;
        }
        const Polygons g = AnnotationGeometry(*annotation);
        if (!Touches(g, line, input.radius))
            continue;
        // A partial cut highlights only the part under this sweep; otherwise the whole shape
        // lights up, since all of it will be deleted.
        if (partialPath) {
            pieces.push_back(Combine(g, sweep, ClipperLib::ctIntersection));
            result.hits.emplace_back(annotation, Hit::Path);
        } else {
            pieces.push_back(g);
            result.hits.emplace_back(annotation, input.partial ? Hit::NonPath : Hit::Whole);
        }
    }
    result.visualOutline = UnionAll(result.visualOutline, pieces);
    result.outline = result.outline.empty() ? sweep : Combine(result.outline, sweep, ClipperLib::ctUnion);
    return result;
}

// Cuts the erased outline out of the given paths and sorts the outcomes. Nothing left means
// deleted, and a remainder normally updates the annotation. On an online page, the remainder of an
// annotation that is not itself online is added anew while the old one is deleted. An annotation
// that is not a path, or has no first path to draw, is left untouched.
EraserTool::Remainders EraserTool::CalculateNewAnnotations(const std::shared_ptr<Document::IPage>& page,
                                                           const std::vector<AnnotationPtr>& annotations,
                                                           const Polygons& outline)
{
    const bool cloudPage = dynamic_cast<const Document::Cloud::IOnlinePage*>(page.get()) != nullptr;
    struct One
    {
        enum { None, Updated, Deleted, Added } kind = None;
        std::shared_ptr<DataPath> path;
    };
    const auto cut = [&outline, cloudPage](const AnnotationPtr& annotation) -> One {
        if (!annotation || annotation->Type() != AnnotationType::Path)
            return {};
        const auto appearance = annotation->Appearance();
        const auto paths = appearance ? appearance->GetPaths() : decltype(appearance->GetPaths()){};
        if (paths.isEmpty() || !paths.front())
            return {};
        const Path2D& first = *paths.front();
        const bool cloudAnnotation = dynamic_cast<const Document::Cloud::IOnlineAnnotation*>(annotation.get()) != nullptr;
        Types::Color::ColorComponents fill = first.Fill();
        Types::Color::ColorComponents stroke = first.Stroke();
        if (cloudAnnotation)
            if (auto shape = std::dynamic_pointer_cast<Document::Markup::IDocumentShape>(annotation)) {
                fill = shape->FillColor();
                stroke = shape->StrokeColor();
            }
        const Polygons g = PathGeometry(first, AppearanceToPage(*annotation, *appearance));
        const Polygons remainder = Combine(g, outline, ClipperLib::ctDifference);
        const bool replace = !cloudAnnotation && cloudPage;
        if (remainder.empty())
            return {One::Deleted, nullptr};
        const auto ink = std::dynamic_pointer_cast<Document::Markup::IDocumentPath>(annotation);
        const auto inkPaths = ink ? ink->InkPaths() : nullptr;
        auto element = std::make_shared<Path2D>();
        // The remainder is a filled outline even if the original was a stroke, so a transparent
        // fill is replaced by the stroke colour. The thickness is 0 because the outline already
        // includes the width of the line.
        element->SetFill(fill.IsTransparent() ? stroke : fill);
        element->SetStroke(stroke);
        element->SetStrokeThickness(Types::Numerics::UFloat(0.0f));
        element->SetBlendMode(first.BlendMode());
        // The remainder is in page units already.
        element->SetData(ToPortable(remainder));
        const Rectangle2D bounds = GridBounds(remainder);
        auto record = std::make_shared<DataPath>();
        record->SetPage(annotation->Page());
        record->SetBounds(bounds);
        // Commit pairs the record with its target by index and id, so both must be carried over.
        record->SetIndex(annotation->Index());
        record->SetId(annotation->Id());
        record->SetStrokeColor(fill);
        record->SetFillColor(fill);
        if (ink)
            record->SetStrokeThickness(ink->StrokeThickness());
        record->SetInkPaths(RemainingInk(inkPaths.get(), outline, remainder));
        record->SetAppearance(std::make_shared<Document::Data::DataAppearance>(bounds, element));
        return {replace ? One::Added : One::Updated, record};
    };

    // Each task keeps its own results; they are joined in order at the end.
    const size_t workers = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 8);
    // Rounded up so that no more tasks than workers are made: 10 annotations for 4 workers give
    // chunks of 3, 3, 3 and 1. An unknown processor count is reported as 0 and becomes 1 above.
    const size_t chunk = std::max<size_t>(1, (annotations.size() + workers - 1) / workers);
    std::vector<std::future<std::vector<One>>> tasks;
    for (size_t begin = 0; begin < annotations.size(); begin += chunk) {
        const size_t end = std::min(annotations.size(), begin + chunk);
        // The references stay valid because a future from std::async waits in its destructor, so
        // even when an exception leaves the function the tasks end before the locals they use.
        tasks.push_back(std::async(std::launch::async, [&, begin, end] {
            std::vector<One> part;
            for (size_t i = begin; i < end; ++i)
                part.push_back(cut(annotations[i]));
            return part;
        }));
    }
    Remainders result;
    // The chunks follow the order of annotations and cut returns one entry per annotation, also
    // when nothing happens, so a running index finds the source again.
    size_t i = 0;
    for (auto& task : tasks)
        for (auto& one : task.get()) {
            const auto& annotation = annotations[i++];
            const bool replaced = one.kind == One::Added;
            if (one.kind == One::Deleted || replaced)
                result.deleted.push_back(annotation);
            if (one.kind == One::Updated)
                result.updated.push_back(one.path);
            if (replaced)
                result.added.push_back(one.path);
        }
    return result;
}

void EraserTool::ShowHighlight()
{
    if (!_layerManager || !_strokePage)
        return;
    _layerManager->Clear();
    const QPainterPath path = ToPainterPath(_visualOutline);
    const QColor color = ToQColor(_color);
    _layerManager->SetBounds(_visualOutline.empty() ? Rectangle2D() : GridBounds(_visualOutline));
    if (path.isEmpty())
        return;
    _layerManager->Fill(path, color);
    if (!_isPartialEraseOn)
        _layerManager->Stroke(path, color, DefaultOutlineRadius / (_strokePage->Scale() > 0 ? _strokePage->Scale() : 1));
}

void EraserTool::ShowCircle()
{
    if (!_circleLayer || !_circle || !_strokePage)
        return;
    const double r = _circleDiameter / 2;
    QPainterPath circle;
    circle.addEllipse(QPointF(_circle->X(), _circle->Y()), r, r);
    const double scale = _strokePage->Scale() > 0 ? _strokePage->Scale() : 1.0;
    _circleLayer->Clear();
    _circleLayer->SetBounds(Rectangle2D(*_circle, 2 * r + 2 / scale, 2 * r + 2 / scale));
    _circleLayer->Fill(circle, Qt::white);
    _circleLayer->Stroke(circle, Qt::black, 1 / scale);
}

void EraserTool::End(const PointerInput&)
{
    // Merged before Reset, which finishes and releases the layer. EraseComplete is raised after
    // Reset has handed over the edit, which may still be running in the pool by then.
    if (_layerManager)
        _layerManager->Merge();
    Reset();
    EraseComplete.Raise(*this);
}

void EraserTool::Reset()
{
    if (!_stroking)
        return;
    _stroking = false;
    // The pass that runs is waited for, and what came during it swept too,
    // so the edit sees everything the pointer touched.
    if (_applyingTask) {
        // The worker queues its call to this thread without waiting for it, so the wait here does
        // not depend on that call being run.
        _applyingTask->wait();
        TakePassResult();
    }
    if (!_applyFailed && !_inputCache.empty()) {
        StartPass();
        if (_applyingTask) {
            _applyingTask->wait();
            TakePassResult();
        }
    }
    _inputCache.clear();
    // Cleared after the last StartPass, whose MoveVisual still needs the circle.
    _circle.reset();
    if (_circleLayer)
        _circleLayer->Finish();
    _circleLayer.reset();
    if (_layerManager)
        _layerManager->Finish();
    _layerManager.reset();
    _distanceBuffer.clear();
    _distanceBuffer.push_back(0);
    // Commit reads the page and the collected hits, so it comes after the last pass and before the
    // page is released.
    Commit();
    _strokePage.reset();
}

void EraserTool::Commit()
{
    // Moving the fields out first leaves them empty for the next stroke, whichever way the method
    // returns.
    auto all = std::exchange(_annotations, {});
    auto nonPath = std::exchange(_nonPathAnnotations, {});
    auto path = std::exchange(_pathAnnotations, {});
    auto outline = std::exchange(_outline, {});
    _visualOutline.clear();
    if (_applyFailed) {
        Logger::AsWarning(QStringLiteral("The eraser stroke failed; nothing is erased.")).Write();
        return;
    }
    if (!_strokePage || all.empty())
        return;
    auto editor = _strokePage->DataEditor();
    auto page = _strokePage->DocumentPage();
    if (!editor)
        return;
    auto promise = std::make_shared<std::promise<bool>>();
    _lastCommit = promise->get_future().share();
    const bool partial = _isPartialEraseOn;
    // Begun on this thread before the task is posted, so the edit counts as in flight even while
    // it waits in the pool.
    auto inFlight = std::make_shared<Types::Async::EditsInFlight::Edit>(Types::Async::EditsInFlight::Instance().Begin());
    Types::Async::ThreadPool::Instance().Post([promise, editor, page, partial, all = std::move(all),
                                               nonPath = std::move(nonPath), path = std::move(path),
                                               outline = std::move(outline), inFlight] {
        using ElementList = Canvas::Model::Data::ContextDoc::IDataEditor::ElementList;
        const auto elements = [](const std::vector<AnnotationPtr>& list) {
            ElementList out;
            for (const auto& a : list)
                out.append(a);
            return out;
        };
        bool changed = false;
        try {
            if (!partial) {
                editor->DeleteElements(elements(all));
                changed = true;
            } else {
                // Computed before the operation opens, so a failure in the geometry leaves the
                // editor untouched.
                const Remainders r = CalculateNewAnnotations(page, path, outline);
                editor->StartMultiCommandOperation();
                try {
                    if (!r.updated.empty()) {
                        // Each target is paired with its remainder, by id.
                        ElementList targets;
                        QList<std::shared_ptr<Document::Data::DataPageElementBase>> data;
                        for (const auto& record : r.updated)
                            for (const auto& a : path)
                                if (a->Id() == record->Id() && a->Index() == record->Index()) {
                                    targets.append(a);
                                    data.append(record);
                                    break;
                                }
                        editor->UpdateElements(targets, data);
                    }
                    if (!r.deleted.empty())
                        editor->DeleteElements(elements(r.deleted));
                    if (!r.added.empty()) {
                        QList<std::shared_ptr<Document::Data::DataMarkupBase>> added;
                        for (const auto& record : r.added)
                            added.append(record);
                        editor->AddAnnotations(added);
                    }
                    // Annotations hit in partial mode that are not paths are not cut but go as a
                    // whole.
                    if (!nonPath.empty())
                        editor->DeleteElements(elements(nonPath));
                } catch (...) {
                    // The operation is closed on failure too, or the editor would stay in it; the
                    // error then goes on to the log below.
                    editor->CompleteMultiCommandOperation();
                    throw;
                }
                editor->CompleteMultiCommandOperation();
                changed = true;
            }
        } catch (...) {
            Logger::Write(std::current_exception(), true, QStringLiteral("Erasing annotations"));
        }
        // Set after success and failure alike, so that a caller waiting on the commit does not
        // hang. End follows once the outcome can be read.
        promise->set_value(changed);
        inFlight->End();
    });
}

} // namespace Kestrova::Shared::Canvas::Tools
