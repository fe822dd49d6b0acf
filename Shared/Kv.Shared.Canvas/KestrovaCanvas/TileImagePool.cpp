#include "Kv.Shared.Canvas/KestrovaCanvas/TileImagePool.h"

namespace Kestrova::Shared::Canvas::KestrovaCanvas {

namespace {

// True when the pool's reference is the image's last. The probe's count
// step reads the count the last other holder wrote when it let go, which
// orders that holder's reads of the pixels before our writes.
bool OnlyOurs(const QImage& image)
{
    if (!image.isDetached())
        return false;
    const QImage probe(image);
    return probe.constBits() == image.constBits();
}

} // namespace

TileImagePool::TileImagePool(std::size_t maxFree, qsizetype maxFreeBytes)
    : _maxFree(maxFree)
    , _maxFreeBytes(maxFreeBytes)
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
    std::deque<QImage> dropped;
    if (_maxFree > 0) {
        std::lock_guard hold(_mutex);
        // The newest free image first: its bytes are likeliest still in cache.
        for (auto it = _images.rbegin(); it != _images.rend(); ++it) {
            if (it->width() != width || it->height() != height || !OnlyOurs(*it))
                continue;
            taken = std::move(*it);
            _images.erase(std::next(it).base());
            break;
        }
        Trim(dropped);
    }
    if (taken.isNull())
        return QImage(width, height, QImage::Format_RGB32);
    taken.setDevicePixelRatio(1.0);
    return taken;
}

void TileImagePool::Track(const QImage& image)
{
    if (image.isNull() || _maxFree == 0 || image.sizeInBytes() > _maxFreeBytes)
        return;
    std::deque<QImage> dropped;
    std::lock_guard hold(_mutex);
    _images.push_back(image);
    Trim(dropped);
}

void TileImagePool::Trim(std::deque<QImage>& dropped)
{
    std::size_t free = 0;
    qsizetype freeBytes = 0;
    // Newest first: the oldest free images past the bounds go.
    for (auto it = _images.rbegin(); it != _images.rend();) {
        if (it->isDetached()) {
            ++free;
            freeBytes += it->sizeInBytes();
            if (free > _maxFree || freeBytes > _maxFreeBytes) {
                dropped.push_back(std::move(*it));
                it = std::make_reverse_iterator(_images.erase(std::next(it).base()));
                continue;
            }
        }
        ++it;
    }
    // Letting go of a held image frees nothing now.
    while (_images.size() > MaxTracked) {
        dropped.push_back(std::move(_images.front()));
        _images.pop_front();
    }
}

std::size_t TileImagePool::Tracked() const
{
    std::lock_guard hold(_mutex);
    return _images.size();
}

std::size_t TileImagePool::Free() const
{
    std::lock_guard hold(_mutex);
    std::size_t free = 0;
    for (const QImage& image : _images)
        free += image.isDetached();
    return free;
}

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas
