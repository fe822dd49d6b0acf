#include "Kv.Shared.Canvas/Extensions/RegionPaths.h"

#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <optional>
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

// The part of the line from a to b inside rect (Liang-Barsky), its ends
// kept exactly where they lie inside.
std::optional<std::pair<QPointF, QPointF>> ClipLine(QPointF a, QPointF b, const QRectF& rect)
{
    double t0 = 0, t1 = 1;
    const QPointF d = b - a;
    const auto edge = [&](double p, double q) {
        if (p == 0)
            return q >= 0;
        const double r = q / p;
        if (p < 0) {
            if (r > t1)
                return false;
            t0 = std::max(t0, r);
        } else {
            if (r < t0)
                return false;
            t1 = std::min(t1, r);
        }
        return true;
    };
    if (!edge(-d.x(), a.x() - rect.left()) || !edge(d.x(), rect.right() - a.x()) || !edge(-d.y(), a.y() - rect.top())
        || !edge(d.y(), rect.bottom() - a.y()) || t0 >= t1)
        return std::nullopt;
    return std::pair{t0 > 0 ? a + d * t0 : a, t1 < 1 ? a + d * t1 : b};
}

// One side of a rectangle: the points whose coordinate (x or y) lies on
// the rectangle's side of bound.
struct HalfPlane
{
    bool vertical;
    double bound;
    bool below;

    double Of(QPointF p) const { return vertical ? p.x() : p.y(); }
    bool Inside(QPointF p) const { return below ? Of(p) <= bound : Of(p) >= bound; }
    QPointF Project(QPointF p) const { return vertical ? QPointF(bound, p.y()) : QPointF(p.x(), bound); }
    QPointF Cross(QPointF a, QPointF b) const
    {
        const double t = (bound - Of(a)) / (Of(b) - Of(a));
        return Project(a + (b - a) * t);
    }
};

// One closed loop clipped against a half-plane. What lies beyond it is
// replaced by its projection onto the boundary (joined to the kept parts
// by lines beyond the boundary too), so no point inside changes its
// winding. A curve reaching both sides is kept whole: it is short.
std::vector<Segment> ClipLoop(const std::vector<Segment>& loop, const HalfPlane& side)
{
    std::vector<Segment> out;
    out.reserve(loop.size() + 4);
    std::optional<QPointF> pen;
    QPointF start;
    const auto lineTo = [&](QPointF p) {
        if (!pen) {
            start = p;
            pen = p;
            return;
        }
        if (*pen != p)
            out.push_back(Segment{*pen, {}, {}, p, false, {}});
        pen = p;
    };
    const auto beyond = [&](QPointF a, QPointF b) {
        lineTo(side.Project(a));
        lineTo(side.Project(b));
    };
    for (const Segment& s : loop) {
        const bool fromIn = side.Inside(s.from);
        const bool toIn = side.Inside(s.to);
        if (s.curve) {
            if (!fromIn && !toIn && !side.Inside(s.c1) && !side.Inside(s.c2)) {
                beyond(s.from, s.to);
                continue;
            }
            lineTo(s.from);
            out.push_back(Segment{s.from, s.c1, s.c2, s.to, true, {}});
            pen = s.to;
            continue;
        }
        if (fromIn && toIn) {
            lineTo(s.from);
            lineTo(s.to);
        } else if (!fromIn && !toIn) {
            beyond(s.from, s.to);
        } else if (fromIn) {
            const QPointF cross = side.Cross(s.from, s.to);
            lineTo(s.from);
            lineTo(cross);
            beyond(cross, s.to);
        } else {
            const QPointF cross = side.Cross(s.from, s.to);
            beyond(s.from, cross);
            lineTo(cross);
            lineTo(s.to);
        }
    }
    if (pen)
        lineTo(start);
    return out;
}

// The path's fill within rect, with what lies beyond the rectangle's sides
// laid onto them: the rasteriser then walks no long edge outside the
// painted area.
QPainterPath ClipToRect(const std::vector<Subpath>& subpaths, Qt::FillRule rule, const QRectF& rect)
{
    const HalfPlane sides[] = {{true, rect.left(), false},
                               {true, rect.right(), true},
                               {false, rect.top(), false},
                               {false, rect.bottom(), true}};
    QPainterPath out;
    out.setFillRule(rule);
    for (const Subpath& subpath : subpaths) {
        if (subpath.segments.empty())
            continue;
        // A fill closes every subpath.
        std::vector<Segment> loop = subpath.segments;
        if (loop.back().to != subpath.start)
            loop.push_back(Segment{loop.back().to, {}, {}, subpath.start, false, {}});
        for (const HalfPlane& side : sides) {
            loop = ClipLoop(loop, side);
            if (loop.empty())
                break;
        }
        if (loop.empty())
            continue;
        out.moveTo(loop.front().from);
        for (const Segment& s : loop)
            Append(out, s);
        out.closeSubpath();
    }
    return out;
}

QPainterPath ClipToRect(const QPainterPath& path, const QRectF& rect)
{
    return ClipToRect(Split(path), path.fillRule(), rect);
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
            const Segment& s = segments[i];
            // A line reaching beyond the grown area is cut at its edge: the
            // ends there are further from the area than any ink reaches.
            if (!s.curve && !(grown.contains(s.from) && grown.contains(s.to))) {
                const auto part = ClipLine(s.from, s.to, grown);
                if (!part) {
                    open = false;
                    continue;
                }
                if (!open || part->first != s.from)
                    out.moveTo(part->first);
                out.lineTo(part->second);
                open = part->second == s.to;
                continue;
            }
            if (!open) {
                out.moveTo(s.from);
                open = true;
            }
            Append(out, s);
        }
    }
    return out;
}

namespace {

// Fills what of path reaches area (grown by margin), laid within it.
void FillWithin(QPainter& painter, const QPainterPath& path, const QBrush& brush, const QRectF& area, double margin)
{
    const QRectF grown = area.adjusted(-margin, -margin, margin, margin);
    if (grown.contains(path.controlPointRect())) {
        painter.fillPath(path, brush);
        return;
    }
    painter.fillPath(ClipToRect(path, grown), brush);
}

} // namespace

namespace {

// A round-capped, round-joined opaque stroke is the union of its segments'
// round-capped strokes, and the raster engine makes many small outlines
// far faster than one large one (its cell pool overflows and every band is
// walked again). Where two pieces overlap only their edge pixels' coverage
// differs, by less than the anti-aliasing's own error.
bool StrokesInPieces(const QPainter& painter, const QPen& pen)
{
    const auto mode = painter.compositionMode();
    return pen.capStyle() == Qt::RoundCap && pen.joinStyle() == Qt::RoundJoin
           && pen.brush().style() == Qt::SolidPattern && pen.color().alpha() == 255
           && (mode == QPainter::CompositionMode_SourceOver || mode == QPainter::CompositionMode_Source);
}

// Whether a stroke turns at p between a segment leaving along in and the
// next arriving along out: a smooth run needs no join there.
bool Smooth(QPointF in, QPointF out)
{
    const double cross = in.x() * out.y() - in.y() * out.x();
    const double dot = in.x() * out.x() + in.y() * out.y();
    const double scale = std::hypot(in.x(), in.y()) * std::hypot(out.x(), out.y());
    return scale > 0 && dot > 0 && std::abs(cross) <= 1e-3 * scale;
}

void StrokeNear(QPainter& painter, const QPainterPath& near, const QPen& pen)
{
    if (!StrokesInPieces(painter, pen)) {
        painter.strokePath(near, pen);
        return;
    }
    // Pieces are runs of segments without a corner (an arc's cubics), so
    // each is a small outline and only corners get two caps.
    constexpr int MaxSegments = 4;
    QPainterPath piece;
    int segments = 0;
    QPointF current;
    QPointF heading;
    const auto flush = [&] {
        if (segments > 0)
            painter.strokePath(piece, pen);
        piece = QPainterPath(current);
        segments = 0;
    };
    for (int i = 0; i < near.elementCount(); ++i) {
        const QPainterPath::Element e = near.elementAt(i);
        if (e.type == QPainterPath::MoveToElement) {
            flush();
            current = QPointF(e);
            piece = QPainterPath(current);
            continue;
        }
        QPointF c1;
        QPointF c2;
        QPointF to;
        bool curve = false;
        if (e.type == QPainterPath::LineToElement) {
            to = QPointF(e);
            c1 = to;
            c2 = current;
        } else if (e.type == QPainterPath::CurveToElement) {
            if (i + 2 >= near.elementCount())
                break;
            c1 = QPointF(e);
            c2 = QPointF(near.elementAt(i + 1));
            to = QPointF(near.elementAt(i + 2));
            curve = true;
            i += 2;
        } else {
            continue;
        }
        const QPointF start = (c1 != current ? c1 : (c2 != current ? c2 : to)) - current;
        if (segments >= MaxSegments || (segments > 0 && !Smooth(heading, start))) {
            flush();
        }
        if (curve)
            piece.cubicTo(c1, c2, to);
        else
            piece.lineTo(to);
        ++segments;
        heading = to - (c2 != to ? c2 : (c1 != to ? c1 : current));
        current = to;
    }
    flush();
}

} // namespace

void RegionPaths::Fill(QPainter& painter, const QPainterPath& path, const QBrush& brush)
{
    const auto area = VisibleArea(painter);
    if (!area) {
        painter.fillPath(path, brush);
        return;
    }
    const double margin = 2 * PixelOf(painter);
    FillWithin(painter, ForFill(path, *area, margin), brush, *area, margin);
}

void RegionPaths::Stroke(QPainter& painter, const QPainterPath& path, const QPen& pen)
{
    const auto area = VisibleArea(painter);
    if (!area || pen.isCosmetic() || pen.style() != Qt::SolidLine) {
        painter.strokePath(path, pen);
        return;
    }
    const double pixel = PixelOf(painter);
    StrokeNear(painter, ForStroke(path, *area, StrokeReach(pen.widthF(), pen.miterLimit(), pixel)), pen);
}

void RegionPaths::Fill(QPainter& painter, const RegionPath& path, const QBrush& brush)
{
    const auto area = VisibleArea(painter);
    if (!area) {
        painter.fillPath(path.Path(), brush);
        return;
    }
    const double margin = 2 * PixelOf(painter);
    FillWithin(painter, ForFill(path, *area, margin), brush, *area, margin);
}

void RegionPaths::Stroke(QPainter& painter, const RegionPath& path, const QPen& pen)
{
    const auto area = VisibleArea(painter);
    if (!area || pen.isCosmetic() || pen.style() != Qt::SolidLine) {
        painter.strokePath(path.Path(), pen);
        return;
    }
    const double pixel = PixelOf(painter);
    StrokeNear(painter, ForStroke(path, *area, StrokeReach(pen.widthF(), pen.miterLimit(), pixel)), pen);
}

} // namespace Kestrova::Shared::Canvas::Extensions
