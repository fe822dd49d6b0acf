/*
 * A target's pixel size is fixed on construction from its unit size and dpi, while the bitmap
 * itself waits for the first Image() call. ToPixels scales by the same dpi / 96 ratio, so
 * SizeInPixels and ToPixels can be used before any memory is taken.
 */
#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/CanvasRenderTarget.h"

#include <cmath>

namespace Kestrova::Shared::Canvas::KestrovaCanvas::VisualLayerSystem {

namespace {

bool Positive(float value)
{
    return std::isfinite(value) && value > 0;
}

} // namespace

const std::shared_ptr<CanvasDevice>& CanvasDevice::GetSharedDevice()
{
    static const auto device = std::make_shared<CanvasDevice>();
    return device;
}

CanvasRenderTarget::CanvasRenderTarget(float width, float height, float dpi)
    : _width(Positive(width) ? width : 0.0F), _height(Positive(height) ? height : 0.0F),
      _dpi(Positive(dpi) ? dpi : DefaultDpi)
{
    const double ratio = _dpi / DefaultDpi;
    // Part of a pixel rounds up, so 100.5 units at 96 dpi give 101 pixels; the 1e-6 stops a
    // product a hair above a whole number from gaining one.
    const auto w = static_cast<int>(std::ceil(static_cast<double>(_width) * ratio - 1e-6));
    const auto h = static_cast<int>(std::ceil(static_cast<double>(_height) * ratio - 1e-6));
    if (w > 0 && h > 0)
        _pixels = QSize(w, h);
}

QImage& CanvasRenderTarget::Image()
{
    if (!_made) {
        // Set before allocating, so an empty or failed bitmap stays null and is not tried again.
        _made = true;
        if (!_pixels.isEmpty()) {
            _image = QImage(_pixels, QImage::Format_ARGB32_Premultiplied);
            if (!_image.isNull()) {
                _image.fill(Qt::transparent);
                _image.setDevicePixelRatio(PixelRatio());
            }
        }
    }
    return _image;
}

QRect CanvasRenderTarget::ToPixels(const QRectF& rectangle) const
{
    const double ratio = _dpi / DefaultDpi;
    const QRectF scaled(rectangle.x() * ratio, rectangle.y() * ratio, rectangle.width() * ratio,
                        rectangle.height() * ratio);
    return scaled.toAlignedRect().intersected(QRect(QPoint(0, 0), _pixels));
}

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas::VisualLayerSystem
