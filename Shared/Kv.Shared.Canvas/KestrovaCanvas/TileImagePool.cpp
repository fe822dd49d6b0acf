/*
 * Hands out images from a reuse list and allocates when no free one has exactly the requested
 * width and height. The caller takes an image, writes it and then tracks it; a limit of 0 free
 * images turns reuse off in both steps.
 */
#include "Kv.Shared.Canvas/KestrovaCanvas/TileImagePool.h"

namespace Kestrova::Shared::Canvas::KestrovaCanvas {

TileImagePool::TileImagePool(std::size_t maxFree, qsizetype maxFreeBytes)
    : _images(maxFree, maxFreeBytes, MaxTracked)
{
}

TileImagePool& TileImagePool::Shared()
{
    // Eight free tiles of the largest default side, about 22 MB.
    static TileImagePool pool(8, qsizetype(24) << 20);
    return pool;
}

QImage TileImagePool::Take(int width, int height)
{
    QImage taken;
    if (_images.MaxFree() > 0)
        taken = _images.Take(
            [width, height](const QImage& image) { return image.width() == width && image.height() == height; });
    if (taken.isNull())
        return QImage(width, height, QImage::Format_RGB32);
    // A reused image may still carry its last user's ratio.
    taken.setDevicePixelRatio(1.0);
    return taken;
}

void TileImagePool::Track(const QImage& image)
{
    // An image above the byte limit could not be kept free, so it is not tracked.
    if (!image.isNull() && _images.MaxFree() > 0 && image.sizeInBytes() <= _images.MaxFreeBytes())
        _images.Track(image);
}

std::size_t TileImagePool::Tracked() const { return _images.Tracked(); }

std::size_t TileImagePool::Free() const { return _images.Free(); }

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas
