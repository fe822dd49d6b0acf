#include "Kv.Shared.Canvas/Extensions/RegionPaths.h"

#include <QImage>
#include <QPainter>
#include <QPen>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <numbers>
#include <thread>
#include <utility>
#include <vector>

namespace Kestrova::Shared::Canvas::Extensions {
namespace region_paths_test {

namespace {

// A closed star of arcs, like a cloud, around (150, 150).
QPainterPath Cloud(int bumps)
{
    QPainterPath path;
    for (int i = 0; i <= bumps; ++i) {
        const double a = 2 * std::numbers::pi * i / bumps;
        const double r = i % 2 ? 100 : 120;
        const QPointF p(150 + r * std::cos(a), 150 + r * std::sin(a));
        if (i == 0) {
            path.moveTo(p);
            continue;
        }
        const double b = 2 * std::numbers::pi * (i - 0.5) / bumps;
        const QPointF c(150 + 135 * std::cos(b), 150 + 135 * std::sin(b));
        path.quadTo(c, p);
    }
    path.closeSubpath();
    return path;
}

// The region painted through painter's clip, or onto an image of its own
// size, with and without culling.
QImage Paint(const std::function<void(QPainter&)>& draw, QRect region, bool throughClip)
{
    QImage image(throughClip ? QSize(320, 320) : region.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    if (throughClip)
        painter.setClipRect(region);
    else
        painter.translate(-region.topLeft());
    draw(painter);
    painter.end();
    return throughClip ? image.copy(region) : image;
}

// The path filled and stroked over the region as Qt paints it whole, and
// as the region paths paint only what reaches the region.
std::pair<QImage, QImage> WholeAndCulled(const QPainterPath& path, const QBrush& fill, const QPen& pen, QRect region,
                                         bool throughClip)
{
    const QImage whole = Paint(
        [&](QPainter& p) {
            p.fillPath(path, fill);
            p.strokePath(path, pen);
        },
        region, throughClip);
    const QImage culled = Paint(
        [&](QPainter& p) {
            RegionPaths::Fill(p, path, fill);
            RegionPaths::Stroke(p, path, pen);
        },
        region, throughClip);
    return {whole, culled};
}

TEST(RegionPathsTest, FillsAndStrokesOfOnlyWhatReachesTheRegionGiveTheWholePathsPixelsThere)
{
    const QPainterPath cloud = Cloud(48);
    QPen pen(QColor(200, 40, 20, 180), 6);
    pen.setJoinStyle(Qt::MiterJoin);
    const QBrush fill(QColor(240, 220, 0, 128));
    for (const QRect region : {QRect(200, 120, 90, 60), QRect(20, 20, 60, 300), QRect(0, 0, 320, 320)}) {
        for (const bool throughClip : {true, false}) {
            const auto [whole, culled] = WholeAndCulled(cloud, fill, pen, region, throughClip);
            EXPECT_EQ(whole, culled) << region.x() << "," << region.y() << " clip " << throughClip;
        }
    }
}

// A closed polygon of long edges: a star whose points reach far out of
// most regions.
QPainterPath Star(int points)
{
    QPainterPath path;
    for (int i = 0; i < 2 * points; ++i) {
        const double a = std::numbers::pi * i / points;
        const double r = i % 2 ? 40 : 150;
        const QPointF p(160 + r * std::cos(a), 160 + r * std::sin(a));
        if (i == 0)
            path.moveTo(p);
        else
            path.lineTo(p);
    }
    path.closeSubpath();
    return path;
}

// Channel differences between two images of one size: the largest, and
// how many pixels differ by more than a small step.
std::pair<int, int> Difference(const QImage& a, const QImage& b)
{
    int largest = 0;
    int over = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            const int d = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                    std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
            largest = std::max(largest, d);
            over += d > 16 ? 1 : 0;
        }
    }
    return {largest, over};
}

TEST(RegionPathsTest, RegionsOfLongEdgesAndRoundStrokesLookAsTheWholePathWithinAntiAliasing)
{
    // Round, opaque strokes go in pieces; fills and long lines are laid
    // within the region. Only edge pixels may differ, and only a little.
    QPen round(QColor(30, 60, 200), 7);
    round.setCapStyle(Qt::RoundCap);
    round.setJoinStyle(Qt::RoundJoin);
    QPen miter(QColor(200, 40, 20, 180), 5);
    miter.setJoinStyle(Qt::MiterJoin);
    struct Case
    {
        QPainterPath path;
        QPen pen;
    };
    // A frame of horizontal and vertical lines, whose segments' boxes are
    // flat.
    QPainterPath frame;
    frame.addRect(QRectF(40.5, 60, 230, 170));
    frame.addRect(QRectF(160, 100, 60, 30));
    const Case cases[] = {{Cloud(48), round}, {Star(9), round}, {Star(9), miter}, {Cloud(48), miter},
                          {frame, round},     {frame, miter}};
    const QBrush fill(QColor(240, 220, 0, 128));
    for (const auto& [path, pen] : cases) {
        for (const QRect region : {QRect(200, 120, 90, 60), QRect(20, 20, 60, 300), QRect(150, 0, 20, 320),
                                   QRect(0, 0, 320, 320)}) {
            const auto [whole, culled] = WholeAndCulled(path, fill, pen, region, true);
            const auto [largest, over] = Difference(whole, culled);
            const auto where = QStringLiteral("%1,%2 join %3").arg(region.x()).arg(region.y()).arg(pen.joinStyle());
            // Two pieces each half over an edge pixel cover it by three
            // quarters where their union covers a half: a quarter, rounded.
            EXPECT_LE(largest, 66) << where.toStdString();
            EXPECT_LE(over, region.width() * region.height() / 100) << where.toStdString();
        }
    }
}

// Round bumps along a closed polygon's edges, each its own arc with a
// corner to the next, as a cloud is drawn.
QPainterPath Bumps(const std::vector<QPointF>& vertices)
{
    QPainterPath path;
    constexpr double Radius = 9;
    for (size_t i = 0; i < vertices.size(); ++i) {
        const QPointF a = vertices[i];
        const QPointF b = vertices[(i + 1) % vertices.size()];
        const double length = std::hypot(b.x() - a.x(), b.y() - a.y());
        const double heading = std::atan2(-(b.y() - a.y()), b.x() - a.x()) * 180 / std::numbers::pi;
        for (double d = 0; d < length; d += 1.5 * Radius) {
            const QPointF c = a + (b - a) * (d / length);
            const QRectF box(c.x() - Radius, c.y() - Radius, 2 * Radius, 2 * Radius);
            if (path.elementCount() == 0)
                path.arcMoveTo(box, heading + 150);
            path.arcTo(box, heading + 150, -120);
        }
    }
    path.closeSubpath();
    return path;
}

// The path painted as a layer's tiles are: each tile its own image under
// the same transform less the tile's place, repainting only region.
void PaintTiles(std::vector<QImage>& tiles, const QTransform& transform, const QPainterPath& path, const QPen& pen,
                const QBrush& fill, QRect region)
{
    constexpr int Tile = 128;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            QImage& tile = tiles[static_cast<size_t>(row * 3 + column)];
            const QRect local = region.translated(-column * Tile, -row * Tile) & tile.rect();
            if (local.isEmpty())
                continue;
            QPainter painter(&tile);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setClipRect(local);
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.fillRect(local, Qt::transparent);
            painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
            painter.setTransform(transform * QTransform::fromTranslate(-column * Tile, -row * Tile));
            RegionPaths::Fill(painter, path, fill);
            RegionPaths::Stroke(painter, path, pen);
        }
    }
}

// Runs work on a new thread and waits for it.
void OnAFreshThread(const std::function<void()>& work)
{
    std::thread thread(work);
    thread.join();
}

TEST(RegionPathsTest, KeptStrokePiecesPaintAMovingShapeAsFreshPiecesDoInEveryTile)
{
    QPen pen(QColor(30, 60, 200), 2.5);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    const QBrush fill(QColor(240, 220, 0, 128));
    // Page units to pixels at a zoom, y up, off whole pixels.
    const QTransform transform = QTransform::fromScale(2.25, -2.25) * QTransform::fromTranslate(3.3, 380.6);
    std::vector<QPointF> vertices{{20, 20}, {150, 30}, {140, 150}, {60, 110}};
    const auto blank = [] {
        std::vector<QImage> tiles(9, QImage(128, 128, QImage::Format_ARGB32_Premultiplied));
        for (auto& tile : tiles)
            tile.fill(Qt::transparent);
        return tiles;
    };
    const QRect all(0, 0, 384, 384);
    // Each thread keeps its own pieces: the moving shape is painted on one
    // that starts with none, each comparison picture on another of its own.
    OnAFreshThread([&] {
        std::vector<QImage> kept = blank();
        PaintTiles(kept, transform, Bumps(vertices), pen, fill, all);
        // The last vertex moves; each move repaints the box of its old and new
        // edges, with the pieces kept from before.
        const QPointF moves[] = {{70, 120}, {85, 100}, {30, 140}, {100, 60}, {100, 60}};
        for (const QPointF to : moves) {
            const QPointF from = vertices.back();
            vertices.back() = to;
            const QRectF edges =
                QRectF(from, to).normalized().united(QRectF(vertices.front(), vertices[2]).normalized());
            const QRect region = transform.mapRect(edges.adjusted(-12, -12, 12, 12)).toAlignedRect();
            const QPainterPath path = Bumps(vertices);
            PaintTiles(kept, transform, path, pen, fill, region);
            // The same picture with nothing kept, in tiles and in one image.
            std::vector<QImage> fresh = blank();
            OnAFreshThread([&] { PaintTiles(fresh, transform, path, pen, fill, all); });
            QImage whole(384, 384, QImage::Format_ARGB32_Premultiplied);
            whole.fill(Qt::transparent);
            OnAFreshThread([&] {
                QPainter painter(&whole);
                painter.setRenderHint(QPainter::Antialiasing);
                painter.setTransform(transform);
                RegionPaths::Fill(painter, path, fill);
                RegionPaths::Stroke(painter, path, pen);
            });
            for (int i = 0; i < 9; ++i) {
                EXPECT_EQ(Difference(kept[static_cast<size_t>(i)], fresh[static_cast<size_t>(i)]), std::pair(0, 0))
                    << "tile " << i << " after the move to " << to.x() << "," << to.y();
                EXPECT_EQ(
                    Difference(fresh[static_cast<size_t>(i)], whole.copy((i % 3) * 128, (i / 3) * 128, 128, 128)),
                    std::pair(0, 0))
                    << "tile " << i << " after the move to " << to.x() << "," << to.y();
            }
        }
    });
}

TEST(RegionPathsTest, OnlyTheSegmentsNearTheRegionAreKept)
{
    const QPainterPath cloud = Cloud(48);
    const QRectF area(260, 140, 20, 20);
    const QPainterPath stroke = RegionPaths::ForStroke(cloud, area, 5);
    const QPainterPath fill = RegionPaths::ForFill(cloud, area, 2);
    EXPECT_LT(stroke.elementCount(), cloud.elementCount() / 8);
    EXPECT_LT(fill.elementCount(), cloud.elementCount() / 4);
    // An area holding the path keeps it as it is.
    EXPECT_EQ(RegionPaths::ForStroke(cloud, QRectF(0, 0, 400, 400), 5), cloud);
    EXPECT_EQ(RegionPaths::ForFill(cloud, QRectF(0, 0, 400, 400), 2), cloud);
}

TEST(RegionPathsTest, ADashedPenStrokesTheWholePathSoItsDashesStayInPlace)
{
    const QPainterPath cloud = Cloud(24);
    QPen pen(QColor(0, 0, 0), 3);
    pen.setDashPattern({4, 3});
    const QRect region(200, 100, 100, 100);
    const QImage whole = Paint([&](QPainter& p) { p.strokePath(cloud, pen); }, region, true);
    const QImage culled = Paint([&](QPainter& p) { RegionPaths::Stroke(p, cloud, pen); }, region, true);
    EXPECT_EQ(whole, culled);
}

} // namespace

} // namespace region_paths_test
} // namespace Kestrova::Shared::Canvas::Extensions
