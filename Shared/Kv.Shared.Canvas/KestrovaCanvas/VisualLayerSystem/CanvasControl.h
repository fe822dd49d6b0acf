#pragma once

#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/CanvasRenderTarget.h"

#include <QQuickItem>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <utility>

namespace Kestrova::Shared::Canvas::KestrovaCanvas::VisualLayerSystem {

// A layer's drawing surface on screen: a grid of 256-pixel tiles, one
// texture node each. Invalidating a region marks the tiles it touches and
// only those are uploaded at the next frame, so a pointer batch costs its
// dirty area, never the whole layer.
//
// It shows either an owner's render target (SetSource) or what its Draw
// handler paints (a virtual control: tiles are made on demand, and a tile
// left empty is dropped). UI thread only.
class CanvasControl : public QQuickItem
{
    Q_OBJECT

public:
    static constexpr int TileSize = 256;
    // Paints region (item units) of the surface; the painter is already
    // cleared there, clipped to it and in item units.
    using DrawHandler = std::function<void(QPainter& session, const QRectF& region)>;

    explicit CanvasControl(QQuickItem* parent = nullptr);
    ~CanvasControl() override;

    void SetSource(std::shared_ptr<CanvasRenderTarget> source);
    const std::shared_ptr<CanvasRenderTarget>& Source() const { return _source; }
    void SetDrawHandler(DrawHandler handler);
    // Shows the colours inverted (night mode) while keeping alpha.
    void SetInvertColors(bool value);
    bool InvertColors() const { return _invert; }

    // Paints what lies below the control under region (item units) with
    // the painter in item units; the screen's own colours.
    using BackdropPainter = std::function<void(QPainter& painter, const QRectF& region)>;
    // Shows the surface multiplied with its backdrop, as a highlighter lies
    // on paper: each pixel's colour becomes the backdrop's times its own at
    // its alpha. With night, the backdrop shows inverted: the multiply is
    // of its real colours, shown inverted too. Without a painter, the
    // surface shows as it is. A tile is composed on the UI thread before
    // its frame (polish).
    void SetMultiplyBackdrop(BackdropPainter painter, bool night);
    bool IsMultiplied() const { return static_cast<bool>(_backdrop); }
    bool IsNightBackdrop() const { return _night; }
    // The same, each pixel's colour becoming the darker of the backdrop's
    // and its own at its alpha (a minimum blend).
    void SetMinimumBackdrop(BackdropPainter painter, bool night);
    bool IsMinimumBackdrop() const { return _backdrop && _minimum; }
    // The composition of one pixel: surface (premultiplied) over backdrop.
    static QRgb Multiply(QRgb surface, QRgb backdrop, bool night);
    static QRgb Minimum(QRgb surface, QRgb backdrop, bool night);

    // The whole surface.
    void Invalidate();
    // A region in item units (of the render target, when one is shown).
    void Invalidate(const QRectF& region);

    // What the screen shows, composed from the tiles (for tests and the
    // benchmarks).
    QImage ToImage() const;
    // Tiles uploaded since the item was made.
    std::uint64_t UploadedTiles() const { return _uploadedTiles; }

protected:
    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) override;
    void updatePolish() override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    friend struct CanvasControlTestAccess;
    using TileKey = std::pair<int, int>;

    double PixelRatio() const;
    QSize SurfaceSize() const;
    void MarkDirty(const QRect& pixels);
    void PaintTile(const TileKey& key, const QRect& pixels);
    QImage TileImage(const TileKey& key) const;
    // The tile as shown: the surface's, inverted or multiplied.
    QImage ComposeTile(const TileKey& key) const;
    QRect TileRect(const TileKey& key) const;

    std::shared_ptr<CanvasRenderTarget> _source;
    DrawHandler _draw;
    bool _invert = false;
    BackdropPainter _backdrop;
    bool _night = false;
    bool _minimum = false;
    // Multiplied tiles composed for the next frame, by the polish.
    std::map<TileKey, QImage> _multiplied;
    // Virtual mode: the painted tiles.
    std::map<TileKey, QImage> _tiles;
    std::set<TileKey> _dirty;
    bool _rebuild = true;
    std::uint64_t _uploadedTiles = 0;
};

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas::VisualLayerSystem
