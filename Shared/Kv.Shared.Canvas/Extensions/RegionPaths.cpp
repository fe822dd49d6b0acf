#include "Kv.Shared.Canvas/Extensions/RegionPaths.h"

#include <QImage>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <unordered_map>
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
    // The round stroke piece each segment belongs to (see MaxSegments).
    std::vector<std::uint32_t> pieces;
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

// Whether a segment's box reaches the area. Unlike QRectF::intersects it
// holds for the flat box of a horizontal or vertical line.
bool Touches(const QRectF& box, const QRectF& area)
{
    return box.left() <= area.right() && box.right() >= area.left() && box.top() <= area.bottom()
           && box.bottom() >= area.top();
}

// Whether a stroke turns at p between a segment leaving along in and the
// next arriving along out: a smooth run needs no join there.
bool Smooth(QPointF in, QPointF out)
{
    const double cross = in.x() * out.y() - in.y() * out.x();
    const double dot = in.x() * out.x() + in.y() * out.y();
    // |cross| <= 1e-3 |in| |out|, squared.
    const double lengths = (in.x() * in.x() + in.y() * in.y()) * (out.x() * out.x() + out.y() * out.y());
    return lengths > 0 && dot > 0 && cross * cross <= 1e-6 * lengths;
}

// Round pieces are runs of segments without a corner (an arc's cubics), at
// most this many, counted from the subpath's start or the last corner.
constexpr int MaxSegments = 4;

// The directions a segment leaves its start and reaches its end along.
QPointF StartDirection(const Segment& s)
{
    return s.curve ? (s.c1 != s.from ? s.c1 : (s.c2 != s.from ? s.c2 : s.to)) - s.from : s.to - s.from;
}

QPointF EndDirection(const Segment& s)
{
    return s.curve ? s.to - (s.c2 != s.to ? s.c2 : (s.c1 != s.to ? s.c1 : s.from)) : s.to - s.from;
}

// Cuts each subpath into its round stroke pieces, as StrokeNear cuts a
// whole path.
void MarkPieces(std::vector<Subpath>& subpaths)
{
    for (Subpath& subpath : subpaths) {
        subpath.pieces.resize(subpath.segments.size());
        std::uint32_t piece = 0;
        int count = 0;
        QPointF heading;
        for (size_t i = 0; i < subpath.segments.size(); ++i) {
            const Segment& s = subpath.segments[i];
            if (i > 0 && (count >= MaxSegments || !Smooth(heading, StartDirection(s)))) {
                ++piece;
                count = 0;
            }
            subpath.pieces[i] = piece;
            ++count;
            heading = EndDirection(s);
        }
    }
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
      _parts(std::make_shared<const Parts>([this] {
          Parts parts{Split(_path)};
          MarkPieces(parts.subpaths);
          return parts;
      }()))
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
            if (!Touches(box, grown)) {
                const QRectF joined = run ? run->united(box) : box;
                if (!Touches(joined, grown)) {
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
    return ForStroke(prepared, area, reach, true);
}

QPainterPath RegionPaths::ForStroke(const RegionPath& prepared, const QRectF& area, double reach, bool joinAtStart)
{
    // In reaches: lines longer than this are cut where they leave the area.
    constexpr double LongLine = 16;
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
            near[i] = Touches(segments[i].Box(), grown);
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
        // Without that join the walk keeps the path's order, as the whole
        // path is drawn, and keeps whole pieces as they are cut from the
        // whole path: each piece is then the same whichever area it is
        // drawn for.
        size_t first = 0;
        if (joinAtStart && IsClosed(subpath)) {
            while (first < n && near[first])
                ++first;
        }
        const auto& pieceOf = subpath.pieces;
        if (!joinAtStart && n > 0) {
            std::vector<bool> nearPiece(pieceOf.back() + 1, false);
            for (size_t i = 0; i < n; ++i)
                nearPiece[pieceOf[i]] = nearPiece[pieceOf[i]] || near[i];
            for (size_t i = 0; i < n; ++i)
                near[i] = nearPiece[pieceOf[i]];
        }
        bool open = false;
        for (size_t k = 0; k < n; ++k) {
            const size_t i = (first + k) % n;
            if (!near[i]) {
                open = false;
                continue;
            }
            if (!joinAtStart && i > 0 && pieceOf[i] != pieceOf[i - 1])
                open = false;
            const Segment& s = segments[i];
            // A long line reaching beyond the grown area is cut at its edge:
            // the ends there are further from the area than any ink reaches.
            // Short ones stay whole, so their pixels are the same whichever
            // area they are drawn for.
            if (!s.curve && !(grown.contains(s.from) && grown.contains(s.to))
                && std::hypot(s.to.x() - s.from.x(), s.to.y() - s.from.y()) > LongLine * reach) {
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


// The pixels of one stroke piece, kept between repaints: a preview that
// changes near one vertex repaints the same pieces elsewhere on every
// move, and tiles repaint the pieces that reach over their edges.
// Drawn alone onto transparent pixels under the painter's transform less
// its whole device pixels, so it is the same in every tile and placed by
// whole pixels.
struct Sprite
{
    QImage image;
    // The image's top left from the transform's whole pixels.
    QPoint offset;
};

// What decides a piece's pixels: its elements, the pen's width and colour,
// and the transform less its whole device pixels.
struct PieceKey
{
    std::vector<double> values;
    std::size_t hash = 0;

    bool operator==(const PieceKey& other) const { return hash == other.hash && values == other.values; }
};

struct PieceKeyHash
{
    std::size_t operator()(const PieceKey& key) const { return key.hash; }
};

PieceKey KeyOf(const QPainterPath& piece, const QPen& pen, const QTransform& local)
{
    PieceKey key;
    key.values.reserve(static_cast<std::size_t>(piece.elementCount()) * 3 + 8);
    for (int i = 0; i < piece.elementCount(); ++i) {
        const QPainterPath::Element e = piece.elementAt(i);
        key.values.push_back(static_cast<double>(e.type));
        key.values.push_back(e.x);
        key.values.push_back(e.y);
    }
    key.values.insert(key.values.end(), {pen.widthF(), static_cast<double>(pen.color().rgba()), local.m11(),
                                         local.m12(), local.m21(), local.m22(), local.dx(), local.dy()});
    std::uint64_t h = 14695981039346656037ull;
    for (const double v : key.values) {
        // +0.0 and -0.0 draw alike.
        h ^= std::bit_cast<std::uint64_t>(v == 0 ? 0.0 : v);
        h *= 1099511628211ull;
    }
    key.hash = static_cast<std::size_t>(h);
    return key;
}

// The pieces of this thread's recent repaints, within a budget of pixels:
// when the newer half is full it becomes the older, and the older is
// dropped.
class PieceCache
{
public:
    static constexpr qsizetype BudgetBytes = qsizetype(8) << 20;

    const Sprite* Find(const PieceKey& key)
    {
        if (const auto it = _newer.find(key); it != _newer.end())
            return &it->second;
        const auto it = _older.find(key);
        if (it == _older.end())
            return nullptr;
        Sprite sprite = std::move(it->second);
        _older.erase(it);
        return Add(key, std::move(sprite));
    }

    const Sprite* Add(const PieceKey& key, Sprite sprite)
    {
        if (_newerBytes > BudgetBytes) {
            _older = std::move(_newer);
            _newer.clear();
            _newerBytes = 0;
        }
        _newerBytes += sprite.image.sizeInBytes();
        return &_newer.insert_or_assign(key, std::move(sprite)).first->second;
    }

private:
    std::unordered_map<PieceKey, Sprite, PieceKeyHash> _newer;
    std::unordered_map<PieceKey, Sprite, PieceKeyHash> _older;
    qsizetype _newerBytes = 0;
};

PieceCache& Pieces()
{
    thread_local PieceCache cache;
    return cache;
}

// Larger pieces are stroked in place: kept they would cost more memory
// than their drawing costs time.
constexpr int MaxSpriteSide = 160;

// Where this thread draws new pieces: one image and painter for all of
// them, as starting a painter costs about what drawing a piece does.
class PieceCanvas
{
public:
    PieceCanvas() : _image(MaxSpriteSide, MaxSpriteSide, QImage::Format_ARGB32_Premultiplied)
    {
        _image.fill(Qt::transparent);
        _painter.begin(&_image);
        _painter.setRenderHint(QPainter::Antialiasing);
    }

    // The piece alone under transform, onto transparent pixels of size.
    QImage Draw(const QPainterPath& piece, const QPen& pen, const QTransform& transform, QSize size)
    {
        const QRect area(QPoint(0, 0), size);
        _painter.resetTransform();
        _painter.setCompositionMode(QPainter::CompositionMode_Source);
        _painter.fillRect(area, Qt::transparent);
        _painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        _painter.setTransform(transform);
        _painter.strokePath(piece, pen);
        return _image.copy(area);
    }

private:
    QImage _image;
    QPainter _painter;
};

PieceCanvas& Canvas()
{
    thread_local PieceCanvas canvas;
    return canvas;
}

// Strokes one piece through its kept pixels, when the painter draws them
// as a stroke would: plain device pixels, anti-aliased, over what is there.
void StrokePiece(QPainter& painter, const QPainterPath& piece, const QPen& pen)
{
    const QPaintDevice* device = painter.device();
    const QTransform t = painter.combinedTransform();
    if (!device || device->devicePixelRatioF() != 1.0 || painter.viewTransformEnabled()
        || !painter.testRenderHint(QPainter::Antialiasing) || painter.opacity() != 1.0
        || painter.compositionMode() != QPainter::CompositionMode_SourceOver || !t.isAffine()) {
        painter.strokePath(piece, pen);
        return;
    }
    if (!std::isfinite(t.dx()) || !std::isfinite(t.dy()) || std::abs(t.dx()) > 1e9 || std::abs(t.dy()) > 1e9) {
        painter.strokePath(piece, pen);
        return;
    }
    // A tile's transform is the layer's less whole pixels, but subtracting
    // them moves the last bits of the rest: the rest goes on a grid far
    // finer than the rasteriser's, the same in every tile.
    const auto split = [](double offset) {
        double whole = std::floor(offset);
        double rest = std::round((offset - whole) * 1024) / 1024;
        if (rest >= 1) {
            whole += 1;
            rest -= 1;
        }
        return std::pair{whole, rest};
    };
    const auto [wholeX, restX] = split(t.dx());
    const auto [wholeY, restY] = split(t.dy());
    const QTransform local(t.m11(), t.m12(), t.m21(), t.m22(), restX, restY);
    // Ink stays within half the width of the piece (round caps and joins),
    // at most the transform's largest stretch, plus the anti-aliased pixel.
    const double stretch =
        std::sqrt(t.m11() * t.m11() + t.m12() * t.m12() + t.m21() * t.m21() + t.m22() * t.m22());
    const double grow = pen.widthF() / 2 * stretch + 2;
    const QRectF ink = local.mapRect(piece.controlPointRect()).adjusted(-grow, -grow, grow, grow);
    // Also refuses what is not a number.
    if (!(ink.width() <= MaxSpriteSide - 2) || !(ink.height() <= MaxSpriteSide - 2) || !std::isfinite(ink.left())
        || !std::isfinite(ink.top())) {
        painter.strokePath(piece, pen);
        return;
    }
    const QRect box = ink.toAlignedRect();
    const QPoint at(static_cast<int>(wholeX) + box.x(), static_cast<int>(wholeY) + box.y());
    QRect visible(0, 0, device->width(), device->height());
    if (painter.hasClipping())
        visible &= t.mapRect(painter.clipBoundingRect()).toAlignedRect();
    if (!visible.intersects(QRect(at, box.size())))
        return;
    const PieceKey key = KeyOf(piece, pen, local);
    const Sprite* sprite = Pieces().Find(key);
    if (!sprite) {
        Sprite made{Canvas().Draw(piece, pen, local * QTransform::fromTranslate(-box.x(), -box.y()), box.size()),
                    box.topLeft()};
        sprite = Pieces().Add(key, std::move(made));
    }
    const QTransform world = painter.worldTransform();
    painter.setWorldTransform(QTransform());
    painter.drawImage(QPoint(static_cast<int>(wholeX) + sprite->offset.x(), static_cast<int>(wholeY) + sprite->offset.y()),
                      sprite->image);
    painter.setWorldTransform(world);
}

void StrokeNear(QPainter& painter, const QPainterPath& near, const QPen& pen)
{
    if (!StrokesInPieces(painter, pen)) {
        painter.strokePath(near, pen);
        return;
    }
    // Pieces are runs of segments without a corner (an arc's cubics), so
    // each is a small outline and only corners get two caps.
    QPainterPath piece;
    int segments = 0;
    QPointF current;
    QPointF heading;
    const auto flush = [&] {
        if (segments > 0)
            StrokePiece(painter, piece, pen);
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

namespace {

const QPainterPath& Whole(const QPainterPath& path)
{
    return path;
}

const QPainterPath& Whole(const RegionPath& path)
{
    return path.Path();
}

RegionPath Prepared(const QPainterPath& path)
{
    return RegionPath(path);
}

const RegionPath& Prepared(const RegionPath& path)
{
    return path;
}

// How far from its path a stroke's ink goes, in pen widths: a miter
// join's tip up to the limit, a square cap's corner.
double ReachFactor(const QPen& pen)
{
    if (pen.joinStyle() == Qt::MiterJoin || pen.joinStyle() == Qt::SvgMiterJoin)
        return std::max({1.0, pen.miterLimit(), pen.capStyle() == Qt::SquareCap ? std::sqrt(2.0) : 1.0});
    return pen.capStyle() == Qt::SquareCap ? std::sqrt(2.0) : 1.0;
}

template <typename Path>
void FillOf(QPainter& painter, const Path& path, const QBrush& brush)
{
    const auto area = RegionPaths::VisibleArea(painter);
    if (!area) {
        painter.fillPath(Whole(path), brush);
        return;
    }
    const double margin = 2 * PixelOf(painter);
    FillWithin(painter, RegionPaths::ForFill(path, *area, margin), brush, *area, margin);
}

template <typename Path>
void StrokeOf(QPainter& painter, const Path& path, const QPen& pen)
{
    const auto area = RegionPaths::VisibleArea(painter);
    if (!area || pen.isCosmetic() || pen.style() != Qt::SolidLine) {
        painter.strokePath(Whole(path), pen);
        return;
    }
    const double pixel = PixelOf(painter);
    // Round pieces join as their caps do: the runs keep the path's order.
    const double reach = RegionPaths::StrokeReach(pen.widthF(), ReachFactor(pen), pixel);
    StrokeNear(painter, RegionPaths::ForStroke(Prepared(path), *area, reach, !StrokesInPieces(painter, pen)), pen);
}

} // namespace

void RegionPaths::Fill(QPainter& painter, const QPainterPath& path, const QBrush& brush)
{
    FillOf(painter, path, brush);
}

void RegionPaths::Fill(QPainter& painter, const RegionPath& path, const QBrush& brush)
{
    FillOf(painter, path, brush);
}

void RegionPaths::Stroke(QPainter& painter, const QPainterPath& path, const QPen& pen)
{
    StrokeOf(painter, path, pen);
}

void RegionPaths::Stroke(QPainter& painter, const RegionPath& path, const QPen& pen)
{
    StrokeOf(painter, path, pen);
}

} // namespace Kestrova::Shared::Canvas::Extensions
