#pragma once

#include <QImage>
#include <QRect>
#include <QSizeF>

#include <cstdint>
#include <memory>

namespace Kestrova::Shared::Canvas::KestrovaCanvas::VisualLayerSystem {

// The drawing device the layers' bitmaps live on: only its largest bitmap
// side matters here.
class CanvasDevice
{
public:
    // The tiles' own limit (DocumentViewerPageSegment::DefaultMaximumBitmapSize).
    static constexpr std::uint32_t DefaultMaximumBitmapSizeInPixels = 8192;

    explicit CanvasDevice(std::uint32_t maximumBitmapSizeInPixels = DefaultMaximumBitmapSizeInPixels)
        : _maximumBitmapSizeInPixels(maximumBitmapSizeInPixels)
    {
    }

    std::uint32_t MaximumBitmapSizeInPixels() const { return _maximumBitmapSizeInPixels; }

    // The one device every layer of the process draws on.
    static const std::shared_ptr<CanvasDevice>& GetSharedDevice();

private:
    std::uint32_t _maximumBitmapSizeInPixels;
};

// A bitmap an owner paints into: premultiplied ARGB in device pixels, its
// device pixel ratio dpi / 96, so a painter on Image() works in
// device-independent units.
class CanvasRenderTarget
{
public:
    static constexpr float DefaultDpi = 96.0F;

    // width and height in device-independent units; a size that is not a
    // positive finite number gives an empty target.
    CanvasRenderTarget(float width, float height, float dpi);

    // Made on first use, transparent.
    QImage& Image();
    const QImage& Image() const { return const_cast<CanvasRenderTarget*>(this)->Image(); }
    QSizeF Size() const { return {_width, _height}; }
    QSize SizeInPixels() const { return _pixels; }
    // Pixels per device-independent unit.
    double PixelRatio() const { return _dpi / DefaultDpi; }
    float Dpi() const { return _dpi; }
    // Device pixels of a device-independent rectangle, clipped to the bitmap.
    QRect ToPixels(const QRectF& rectangle) const;

private:
    float _width;
    float _height;
    float _dpi;
    QSize _pixels;
    bool _made = false;
    QImage _image;
};

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas::VisualLayerSystem
