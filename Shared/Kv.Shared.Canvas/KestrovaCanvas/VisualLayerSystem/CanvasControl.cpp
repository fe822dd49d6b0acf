/*
 * Shows a surface as square tiles, so that a change repaints and uploads just the tiles it
 * touches. Without a source, Invalidate runs the draw handler into _tiles at once; with one, tiles
 * are cut from the source's image. Either way the keys go into _dirty, which updatePaintNode later
 * turns into texture nodes. With a backdrop, updatePolish first blends the tiles into _multiplied.
 * The _rebuild flag stands for all tiles and stays set until updatePaintNode has acted on it.
 */
#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/CanvasControl.h"

#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/VisualLayerHelper.h"

#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include <QPainter>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGNode>

#include <algorithm>
#include <cmath>

namespace Kestrova::Shared::Canvas::KestrovaCanvas::VisualLayerSystem {

namespace {

// The node tree of one control: its tile nodes by tile.
class TileRoot final : public QSGNode
{
public:
    // An index by column and row; the nodes themselves belong to the tree and are deleted with the
    // root.
    std::map<std::pair<int, int>, QSGImageNode*> Nodes;
};

// Reads 32-bit pixels with alpha in the top byte, so the image must have such a format. Stops at
// the first pixel that shows; an empty image counts as transparent.
bool IsTransparent(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) != 0)
                return false;
        }
    }
    return true;
}

} // namespace

CanvasControl::CanvasControl(QQuickItem* parent) : QQuickItem(parent)
{
    // Without this flag Qt Quick does not call updatePaintNode.
    setFlag(ItemHasContents, true);
}

CanvasControl::~CanvasControl() = default;

void CanvasControl::SetSource(std::shared_ptr<CanvasRenderTarget> source)
{
    _source = std::move(source);
    _tiles.clear();
    _dirty.clear();
    _rebuild = true;
    update();
}

void CanvasControl::SetDrawHandler(DrawHandler handler)
{
    // Nothing is repainted here; the handler is first used by the next Invalidate without a
    // source.
    _draw = std::move(handler);
}

void CanvasControl::SetInvertColors(bool value)
{
    if (_invert == value)
        return;
    _invert = value;
    // The inversion is applied when a tile is composed, so the painted tiles stay and are merely
    // uploaded again.
    _rebuild = true;
    update();
}

void CanvasControl::SetMinimumBackdrop(BackdropPainter painter, bool night)
{
    SetMultiplyBackdrop(std::move(painter), night);
    // Set after the call above, which resets it. polish() only schedules, so the flag is in place
    // before updatePolish reads it. An empty painter leaves it false.
    _minimum = static_cast<bool>(_backdrop);
}

void CanvasControl::SetMultiplyBackdrop(BackdropPainter painter, bool night)
{
    _minimum = false;
    if (!painter && !_backdrop)
        return;
    _backdrop = std::move(painter);
    _night = night;
    _multiplied.clear();
    _rebuild = true;
    if (_backdrop)
        polish();
    update();
}

QRgb CanvasControl::Multiply(QRgb surface, QRgb backdrop, bool night)
{
    // Premultiplied: a colour c at alpha a is c·a. Multiplied with the
    // backdrop b and shown at a: b·c·a = b·(c·a). Under night the screen
    // shows 255 − b for a real b: the multiply of the real colours, shown
    // inverted, is a − (255 − b)·(c·a).
    const int a = qAlpha(surface);
    if (a == 0)
        return 0;
    const auto channel = [&](int premultiplied, int shown) {
        const int real = night ? 255 - shown : shown;
        // Adding 127 rounds to the nearest value: backdrop 200 and stored 64 give 12927 / 255 =
        // 50, and at alpha 128 the night result is 78. The product never exceeds the stored
        // colour, so the pixel stays validly premultiplied.
        const int product = (real * premultiplied + 127) / 255;
        return night ? a - product : product;
    };
    return qRgba(channel(qRed(surface), qRed(backdrop)), channel(qGreen(surface), qGreen(backdrop)),
                 channel(qBlue(surface), qBlue(backdrop)), a);
}

QRgb CanvasControl::Minimum(QRgb surface, QRgb backdrop, bool night)
{
    // Shown at alpha a over b, the screen must read a·min(b, c) + (1 − a)·b:
    // the stored value is a·min(b, c) = min(a·b, c·a). Under night the real
    // result is shown inverted, which a − min(a·b, c·a) gives.
    const int a = qAlpha(surface);
    if (a == 0)
        return 0;
    const auto channel = [&](int premultiplied, int shown) {
        const int real = night ? 255 - shown : shown;
        // The backdrop is brought to the same alpha before the comparison: 100 at alpha 128 is 50,
        // which wins over a stored 64; under night that becomes 78.
        const int darker = std::min((real * a + 127) / 255, premultiplied);
        return night ? a - darker : darker;
    };
    return qRgba(channel(qRed(surface), qRed(backdrop)), channel(qGreen(surface), qGreen(backdrop)),
                 channel(qBlue(surface), qBlue(backdrop)), a);
}

double CanvasControl::PixelRatio() const
{
    // A source brings its own resolution, whatever the window's ratio is.
    if (_source)
        return _source->Dpi() / CanvasRenderTarget::DefaultDpi;
    return window() ? window()->effectiveDevicePixelRatio() : 1.0;
}

QSize CanvasControl::SurfaceSize() const
{
    if (_source)
        return _source->SizeInPixels();
    const double ratio = PixelRatio();
    // The small deduction keeps floating-point excess from adding a pixel: 126.0000000001 gives
    // 126, while 126.2 still gives 127.
    const double w = std::ceil(width() * ratio - 1e-6);
    const double h = std::ceil(height() * ratio - 1e-6);
    // Written as a negation so that NaN is caught too; the upper limit keeps the conversion to int
    // in range.
    if (!(w > 0) || !(h > 0) || w > 1e6 || h > 1e6)
        return {};
    return {static_cast<int>(w), static_cast<int>(h)};
}

// Tiles at the right and bottom edges are cut to the surface, and a key beyond it gives an empty
// rectangle.
QRect CanvasControl::TileRect(const TileKey& key) const
{
    return QRect(key.first * TileSize, key.second * TileSize, TileSize, TileSize)
        .intersected(QRect(QPoint(0, 0), SurfaceSize()));
}

void CanvasControl::Invalidate()
{
    // The source is measured in its own pixels, so the item's width and height play no part.
    if (_source)
        MarkDirty(QRect(QPoint(0, 0), SurfaceSize()));
    else
        Invalidate(QRectF(0, 0, width(), height()));
}

void CanvasControl::Invalidate(const QRectF& region)
{
    const double ratio = PixelRatio();
    // Rounds outwards, so partly covered pixels are included: at ratio 1, x from 10.2 to 20.4
    // becomes pixels 10 to 20.
    const QRect pixels = QRectF(region.x() * ratio, region.y() * ratio, region.width() * ratio,
                                region.height() * ratio)
                             .toAlignedRect()
                             .intersected(QRect(QPoint(0, 0), SurfaceSize()));
    if (pixels.isEmpty())
        return;
    if (!_source) {
        // The handler runs within this call. right() and bottom() name the last pixel inside, so
        // <= does not visit a tile too many.
        for (int ty = pixels.top() / TileSize; ty <= pixels.bottom() / TileSize; ++ty) {
            for (int tx = pixels.left() / TileSize; tx <= pixels.right() / TileSize; ++tx)
                PaintTile({tx, ty}, pixels.intersected(TileRect({tx, ty})));
        }
    }
    MarkDirty(pixels);
}

void CanvasControl::MarkDirty(const QRect& pixels)
{
    if (pixels.isEmpty())
        return;
    for (int ty = pixels.top() / TileSize; ty <= pixels.bottom() / TileSize; ++ty) {
        for (int tx = pixels.left() / TileSize; tx <= pixels.right() / TileSize; ++tx)
            _dirty.insert({tx, ty});
    }
    // Composed tiles have to be renewed before the next paint, or the nodes would be given the old
    // blend.
    if (_backdrop)
        polish();
    update();
}

void CanvasControl::updatePolish()
{
    if (!_backdrop)
        return;
    // The backdrop is other items' pixels: read here, on the UI thread.
    const QSize size = SurfaceSize();
    const auto compose = [&](const TileKey& key) {
        // A null result removes the old entry, so that updatePaintNode finds no image and drops
        // the node.
        QImage tile = ComposeTile(key);
        if (tile.isNull())
            _multiplied.erase(key);
        else
            _multiplied[key] = std::move(tile);
    };
    if (_rebuild) {
        _multiplied.clear();
        for (int ty = 0; ty * TileSize < size.height(); ++ty) {
            for (int tx = 0; tx * TileSize < size.width(); ++tx)
                compose({tx, ty});
        }
        // Leaves _rebuild and _dirty as they are, because updatePaintNode still needs them and
        // clears them itself.
        return;
    }
    for (const auto& key : _dirty)
        compose(key);
}

void CanvasControl::PaintTile(const TileKey& key, const QRect& pixels)
{
    const QRect tile = TileRect(key);
    if (tile.isEmpty() || pixels.isEmpty())
        return;
    auto found = _tiles.find(key);
    if (found == _tiles.end()) {
        // Without a handler no tile is created, but an existing one goes on to have the region
        // cleared.
        if (!_draw)
            return;
        QImage image(tile.size(), QImage::Format_ARGB32_Premultiplied);
        if (image.isNull())
            return;
        image.fill(Qt::transparent);
        found = _tiles.emplace(key, std::move(image)).first;
    }
    QImage& image = found->second;
    const double ratio = PixelRatio();
    // Lets the painter work in item units while the image keeps its full pixel size.
    image.setDevicePixelRatio(ratio);
    {
        // Scoped so that the painter has ended before the pixels are examined below.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        const QRectF region(pixels.x() / ratio, pixels.y() / ratio, pixels.width() / ratio, pixels.height() / ratio);
        // Moves the tile's corner to the origin, so the handler draws in item coordinates
        // whichever tile it is painting.
        painter.translate(-tile.x() / ratio, -tile.y() / ratio);
        painter.setClipRect(region);
        // Source mode replaces the old pixels with transparent ones; drawn over them, a
        // transparent fill would change nothing. The clip protects the rest of the tile.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(region, Qt::transparent);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        if (_draw) {
            try {
                _draw(painter, region);
            } catch (...) {
                // A failing draw leaves the tile as far as it got.
                Diagnostics::Logging::Logger::Write(std::current_exception(), true);
            }
        }
    }
    // An untouched tile costs neither memory nor a texture.
    if (IsTransparent(image))
        _tiles.erase(found);
}

QImage CanvasControl::TileImage(const TileKey& key) const
{
    if (_backdrop) {
        // Under a backdrop this is a lookup only. Composing here would read other items from
        // whichever thread runs updatePaintNode.
        const auto found = _multiplied.find(key);
        return found == _multiplied.end() ? QImage() : found->second;
    }
    return ComposeTile(key);
}

QImage CanvasControl::ComposeTile(const TileKey& key) const
{
    QImage image;
    if (_source) {
        const QRect tile = TileRect(key);
        if (tile.isEmpty() || _source->Image().isNull())
            return {};
        image = _source->Image().copy(tile);
    } else {
        const auto found = _tiles.find(key);
        if (found == _tiles.end())
            return {};
        // Shares the pixels until the first write, which detaches the copy, so blending does not
        // alter the tile in _tiles.
        image = found->second;
    }
    // From here on sizes count in pixels; with a higher ratio ToImage would draw the tile smaller
    // than its place.
    image.setDevicePixelRatio(1.0);
    if (_backdrop) {
        // Multiply and Minimum expect premultiplied colours.
        if (image.format() != QImage::Format_ARGB32_Premultiplied)
            image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        // Nothing drawn there: nothing to multiply, no tile.
        if (IsTransparent(image))
            return {};
        const QRect tile = TileRect(key);
        const double ratio = PixelRatio();
        QImage below(image.size(), QImage::Format_RGB32);
        // Where the backdrop paints nothing, white leaves a multiplied colour unchanged by day.
        below.fill(Qt::white);
        {
            QPainter painter(&below);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            // Before the scaling, so that the offset counts in pixels while the backdrop painter
            // still draws in item units.
            painter.translate(-tile.x(), -tile.y());
            painter.scale(ratio, ratio);
            const QRectF region(tile.x() / ratio, tile.y() / ratio, tile.width() / ratio, tile.height() / ratio);
            try {
                _backdrop(painter, region);
            } catch (...) {
                Diagnostics::Logging::Logger::Write(std::current_exception(), true);
            }
        }
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            const auto* back = reinterpret_cast<const QRgb*>(below.constScanLine(y));
            for (int x = 0; x < image.width(); ++x)
                line[x] = _minimum ? Minimum(line[x], back[x], _night) : Multiply(line[x], back[x], _night);
        }
        return image;
    }
    // Reached without a backdrop only; the blends above handle night themselves, and inverting
    // again would undo that.
    return _invert ? VisualLayerHelper::CreateOpacityEffect(image, Types::Numerics::ProportionF(1.0F), true) : image;
}

// With a backdrop this shows the tiles of the last polish, not a fresh blend. An empty surface
// gives a null image.
QImage CanvasControl::ToImage() const
{
    const QSize size = SurfaceSize();
    if (size.isEmpty())
        return {};
    QImage result(size, QImage::Format_ARGB32_Premultiplied);
    result.fill(Qt::transparent);
    QPainter painter(&result);
    for (int ty = 0; ty * TileSize < size.height(); ++ty) {
        for (int tx = 0; tx * TileSize < size.width(); ++tx) {
            const QImage tile = TileImage({tx, ty});
            if (!tile.isNull())
                painter.drawImage(QPoint(tx * TileSize, ty * TileSize), tile);
        }
    }
    return result;
}

QSGNode* CanvasControl::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*)
{
    auto* root = static_cast<TileRoot*>(oldNode);
    if (!root)
        root = new TileRoot;
    // Nodes and textures are made by the window. The pending keys stay in place for a later call.
    if (!window())
        return root;
    const QSize size = SurfaceSize();
    if (_rebuild) {
        for (auto& [key, node] : root->Nodes) {
            root->removeChildNode(node);
            delete node;
        }
        root->Nodes.clear();
        // Old keys may lie outside a surface that has changed size. The set is filled again with
        // all tiles of a source, or with those that hold a drawing.
        _dirty.clear();
        for (int ty = 0; ty * TileSize < size.height(); ++ty) {
            for (int tx = 0; tx * TileSize < size.width(); ++tx) {
                if (_source || _tiles.contains({tx, ty}))
                    _dirty.insert({tx, ty});
            }
        }
        _rebuild = false;
    }
    const double ratio = PixelRatio();
    for (const auto& key : _dirty) {
        const QImage image = TileImage(key);
        auto found = root->Nodes.find(key);
        // The tile has become empty, so its node goes as well.
        if (image.isNull()) {
            if (found != root->Nodes.end()) {
                root->removeChildNode(found->second);
                delete found->second;
                root->Nodes.erase(found);
            }
            continue;
        }
        QSGImageNode* node = found != root->Nodes.end() ? found->second : nullptr;
        const bool added = !node;
        if (added) {
            node = window()->createImageNode();
            // The node then deletes its texture when it gets a new one or is destroyed itself.
            node->setOwnsTexture(true);
        }
        node->setTexture(window()->createTextureFromImage(image));
        const QRect tile = TileRect(key);
        // The target is in item units and the source rectangle in texture pixels: at ratio 2, a
        // tile that starts at pixel 512 is placed at 256.
        node->setRect(QRectF(tile.x() / ratio, tile.y() / ratio, tile.width() / ratio, tile.height() / ratio));
        node->setSourceRect(QRectF(0, 0, image.width(), image.height()));
        node->setFiltering(QSGTexture::Linear);
        // Into the tree only with its texture: the software renderer reads
        // the texture of a node as soon as it is added.
        if (added) {
            root->appendChildNode(node);
            root->Nodes.emplace(key, node);
        }
        ++_uploadedTiles;
    }
    _dirty.clear();
    return root;
}

void CanvasControl::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // A pure move keeps the tiles, and the surface of a source does not depend on the item's size.
    if (newGeometry.size() == oldGeometry.size() || _source)
        return;
    // A new size is a new surface: everything is painted again.
    _tiles.clear();
    _rebuild = true;
    Invalidate();
}

void CanvasControl::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    // Leaving a window also reports a scene change, but with a null window, and needs no work. A
    // new window or ratio makes the uploaded tiles stale.
    if (change == ItemDevicePixelRatioHasChanged || (change == ItemSceneChange && value.window)) {
        _rebuild = true;
        // Drawn tiles hold pixels made for the old ratio and are painted anew; a source's pixels
        // stay valid and only need uploading.
        if (!_source) {
            _tiles.clear();
            Invalidate();
        }
        update();
    }
}

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas::VisualLayerSystem
