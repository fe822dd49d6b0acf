#include "Kv.Shared.Canvas/Extensions/RegionPaths.h"

#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <vector>

namespace Kestrova::Shared::Canvas::Extensions {

namespace {

// One segment of a subpath: from its start to its end, through the
// control points of a curve.
struct Segment
{
    QPointF from;
    QPointF c1;
    QPointF c2;
    QPointF to;
    bool curve = false;
    QRectF box;

    QRectF Box() const { return box; }

    QRectF ComputeBox() const
    {
        double left = std::min(from.x(), to.x());
        double right = std::max(from.x(), to.x());
        double top = std::min(from.y(), to.y());
        double bottom = std::max(from.y(), to.y());
        if (curve) {
            left = std::min({left, c1.x(), c2.x()});
            right = std::max({right, c1.x(), c2.x()});
            top = std::min({top, c1.y(), c2.y()});
            bottom = std::max({bottom, c1.y(), c2.y()});
        }
        return QRectF(QPointF(left, top), QPointF(right, bottom));
    }
};

struct Subpath
{
    QPointF start;
    std::vector<Segment> segments;
};

std::vector<Subpath> Split(const QPainterPath& path)
{
    std::vector<Subpath> subpaths;
    QPointF current;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            subpaths.push_back(Subpath{QPointF(e), {}});
            current = QPointF(e);
            break;
        case QPainterPath::LineToElement:
            if (subpaths.empty())
                subpaths.push_back(Subpath{current, {}});
            subpaths.back().segments.push_back(Segment{current, {}, {}, QPointF(e), false, {}});
            subpaths.back().segments.back().box = subpaths.back().segments.back().ComputeBox();
            current = QPointF(e);
            break;
        case QPainterPath::CurveToElement:
            if (i + 2 >= path.elementCount())
                return subpaths;
            if (subpaths.empty())
                subpaths.push_back(Subpath{current, {}});
            subpaths.back().segments.push_back(Segment{current, QPointF(e), QPointF(path.elementAt(i + 1)),
                                                       QPointF(path.elementAt(i + 2)), true, {}});
            subpaths.back().segments.back().box = subpaths.back().segments.back().ComputeBox();
            current = QPointF(path.elementAt(i + 2));
            i += 2;
            break;
        case QPainterPath::CurveToDataElement:
            break;
        }
    }
    return subpaths;
}

void Append(QPainterPath& out, const Segment& s)
{
    if (s.curve)
        out.cubicTo(s.c1, s.c2, s.to);
    else
        out.lineTo(s.to);
}

// One device pixel in world units.
double PixelOf(const QPainter& painter)
{
    const double det = std::abs(painter.combinedTransform().determinant());
    return det > 0 ? 1.0 / std::sqrt(det) : 1.0;
}

// Whether the subpath ends where it starts, so its stroke joins there.
bool IsClosed(const Subpath& subpath)
{
    return !subpath.segments.empty() && subpath.segments.back().to == subpath.start;
}

} // namespace

struct RegionPath::Parts
{
    std::vector<Subpath> subpaths;
};

RegionPath::RegionPath(QPainterPath path)
    : _path(std::move(path)), _controlPointRect(_path.controlPointRect()),
      _parts(std::make_shared<const Parts>(Parts{Split(_path)}))
{
}

std::optional<QRectF> RegionPaths::VisibleArea(const QPainter& painter)
{
    const QPaintDevice* device = painter.device();
    if (!device)
        return std::nullopt;
    bool invertible = false;
    const QTransform inverse = painter.combinedTransform().inverted(&invertible);
    if (!invertible)
        return std::nullopt;
    // The device in logical pixels, back to world units.
    const double ratio = device->devicePixelRatioF() > 0 ? device->devicePixelRatioF() : 1.0;
    const QRectF visible = inverse.mapRect(QRectF(0, 0, device->width() / ratio, device->height() / ratio));
    // The clip's box is in world units already.
    return painter.hasClipping() ? visible.intersected(painter.clipBoundingRect()) : visible;
}

double RegionPaths::StrokeReach(double width, double miterLimit, double pixel)
{
    return width / 2 * std::max(1.0, miterLimit) + 2 * pixel;
}

QPainterPath RegionPaths::ForFill(const QPainterPath& path, const QRectF& area, double margin)
{
    const QRectF grown = area.adjusted(-margin, -margin, margin, margin);
    if (grown.contains(path.controlPointRect()))
        return path;
    return ForFill(RegionPath(path), area, margin);
}

QPainterPath RegionPaths::ForFill(const RegionPath& prepared, const QRectF& area, double margin)
{
    const QPainterPath& path = prepared.Path();
    const QRectF grown = area.adjusted(-margin, -margin, margin, margin);
    if (!prepared._parts || grown.contains(prepared._controlPointRect))
        return path;
    QPainterPath out;
    out.setFillRule(path.fillRule());
    for (const Subpath& subpath : prepared._parts->subpaths) {
        out.moveTo(subpath.start);
        // A run of segments away from the area becomes one chord while the
        // box of the whole run stays away: the chord and the run then bound
        // nothing inside the area.
        std::optional<QRectF> run;
        QPointF runEnd;
        for (const Segment& s : subpath.segments) {
            const QRectF box = s.Box();
            if (!box.intersects(grown)) {
                const QRectF joined = run ? run->united(box) : box;
                if (!joined.intersects(grown)) {
                    run = joined;
                    runEnd = s.to;
                    continue;
                }
                out.lineTo(runEnd);
                run = box;
                runEnd = s.to;
                continue;
            }
            if (run) {
                out.lineTo(runEnd);
                run.reset();
            }
            Append(out, s);
        }
        if (run)
            out.lineTo(runEnd);
    }
    return out;
}

QPainterPath RegionPaths::ForStroke(const QPainterPath& path, const QRectF& area, double reach)
{
    const QRectF grown = area.adjusted(-reach, -reach, reach, reach);
    if (grown.contains(path.controlPointRect()))
        return path;
    return ForStroke(RegionPath(path), area, reach);
}

QPainterPath RegionPaths::ForStroke(const RegionPath& prepared, const QRectF& area, double reach)
{
    const QPainterPath& path = prepared.Path();
    const QRectF grown = area.adjusted(-reach, -reach, reach, reach);
    if (!prepared._parts || grown.contains(prepared._controlPointRect))
        return path;
    QPainterPath out;
    for (const Subpath& subpath : prepared._parts->subpaths) {
        const auto& segments = subpath.segments;
        const size_t n = segments.size();
        std::vector<bool> near(n);
        bool all = true;
        for (size_t i = 0; i < n; ++i) {
            near[i] = segments[i].Box().intersects(grown);
            all = all && near[i];
        }
        if (all) {
            // Whole, with its own closing join.
            out.moveTo(subpath.start);
            for (const Segment& s : segments)
                Append(out, s);
            if (IsClosed(subpath))
                out.closeSubpath();
            continue;
        }
        // A closed subpath is walked from a segment that is dropped, so the
        // join at its start stays inside a run when both sides are kept.
        size_t first = 0;
        if (IsClosed(subpath)) {
            while (first < n && near[first])
                ++first;
        }
        bool open = false;
        for (size_t k = 0; k < n; ++k) {
            const size_t i = (first + k) % n;
            if (!near[i]) {
                open = false;
                continue;
            }
            if (!open) {
                out.moveTo(segments[i].from);
                open = true;
            }
            Append(out, segments[i]);
        }
    }
    return out;
}

void RegionPaths::Fill(QPainter& painter, const QPainterPath& path, const QBrush& brush)
{
    const auto area = VisibleArea(painter);
    if (!area) {
        painter.fillPath(path, brush);
        return;
    }
    painter.fillPath(ForFill(path, *area, 2 * PixelOf(painter)), brush);
}

void RegionPaths::Stroke(QPainter& painter, const QPainterPath& path, const QPen& pen)
{
    const auto area = VisibleArea(painter);
    if (!area || pen.isCosmetic() || pen.style() != Qt::SolidLine) {
        painter.strokePath(path, pen);
        return;
    }
    const double pixel = PixelOf(painter);
    painter.strokePath(ForStroke(path, *area, StrokeReach(pen.widthF(), pen.miterLimit(), pixel)), pen);
}

void RegionPaths::Fill(QPainter& painter, const RegionPath& path, const QBrush& brush)
{
    const auto area = VisibleArea(painter);
    if (!area) {
        painter.fillPath(path.Path(), brush);
        return;
    }
    painter.fillPath(ForFill(path, *area, 2 * PixelOf(painter)), brush);
}

void RegionPaths::Stroke(QPainter& painter, const RegionPath& path, const QPen& pen)
{
    const auto area = VisibleArea(painter);
    if (!area || pen.isCosmetic() || pen.style() != Qt::SolidLine) {
        painter.strokePath(path.Path(), pen);
        return;
    }
    const double pixel = PixelOf(painter);
    painter.strokePath(ForStroke(path, *area, StrokeReach(pen.widthF(), pen.miterLimit(), pixel)), pen);
}

} // namespace Kestrova::Shared::Canvas::Extensions
