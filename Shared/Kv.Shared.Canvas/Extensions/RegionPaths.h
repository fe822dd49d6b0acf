#pragma once

#include <QPainterPath>
#include <QRectF>

#include <memory>
#include <optional>

class QBrush;
class QPainter;
class QPen;

namespace Kestrova::Shared::Canvas::Extensions {

// A path split once into its segments and their boxes, for repainting
// many regions of it between two changes.
class RegionPath
{
public:
    RegionPath() = default;
    explicit RegionPath(QPainterPath path);

    const QPainterPath& Path() const { return _path; }

private:
    friend class RegionPaths;
    struct Parts;

    QPainterPath _path;
    QRectF _controlPointRect;
    std::shared_ptr<const Parts> _parts;
};

// What of a path can change the pixels of a region, so that a repaint of
// part of a layer does not rasterise a whole large path. Each segment is
// judged by its control points' box, which holds the segment: a fill gets
// the runs of segments away from the region as straight chords (no point
// of the region changes its winding), a stroke loses them (their ink,
// joins and caps stay within reach of them). Inside the region the pixels
// are those of the whole path. Paths are in the painter's world units.
class RegionPaths
{
public:
    // The device's pixels (under the clip, when one is set) in world units;
    // none when the world transform cannot be inverted.
    static std::optional<QRectF> VisibleArea(const QPainter& painter);
    // For filling; area is grown by margin.
    static QPainterPath ForFill(const QPainterPath& path, const QRectF& area, double margin);
    static QPainterPath ForFill(const RegionPath& path, const QRectF& area, double margin);
    // For stroking; reach is how far from its segment a stroke's ink, joins
    // and caps go (half the width times the miter limit) plus a margin.
    static QPainterPath ForStroke(const QPainterPath& path, const QRectF& area, double reach);
    static QPainterPath ForStroke(const RegionPath& path, const QRectF& area, double reach);
    // joinAtStart false: a closed subpath's runs end at its start instead
    // of joining there, so they come in the path's order (round caps at the
    // start cover what a round join would).
    static QPainterPath ForStroke(const RegionPath& path, const QRectF& area, double reach, bool joinAtStart);
    // Half the pen's width times how far its joins and caps reach in pen
    // widths (a miter join's limit, at least one), plus two device pixels
    // in world units: the reach of a stroke with that pen.
    static double StrokeReach(double width, double miterLimit, double pixel);

    // fillPath and strokePath of only what reaches the painter's visible
    // area. A dashed or cosmetic pen strokes the whole path: its dashes
    // are counted from the path's start. A round, opaque stroke over plain
    // device pixels is drawn in small pieces whose pixels this thread
    // keeps (16 MB at most), so repaints of a path that changed
    // in one place draw only the pieces that changed.
    static void Fill(QPainter& painter, const QPainterPath& path, const QBrush& brush);
    static void Fill(QPainter& painter, const RegionPath& path, const QBrush& brush);
    static void Stroke(QPainter& painter, const QPainterPath& path, const QPen& pen);
    static void Stroke(QPainter& painter, const RegionPath& path, const QPen& pen);
};

} // namespace Kestrova::Shared::Canvas::Extensions
