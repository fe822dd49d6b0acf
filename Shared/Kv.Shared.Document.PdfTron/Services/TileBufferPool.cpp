/*
 * Decides which buffers are worth pooling and which free one suits a request, and leaves the
 * tracking itself to the ReuseList.
 */
#include "Kv.Shared.Document.PdfTron/Services/TileBufferPool.h"

#include <cstring>
#include <utility>

namespace Kestrova::Shared::Document::PdfTron::Services {

namespace {

// A buffer serves sizes a little smaller than its own.
bool Fits(const QByteArray& buffer, qsizetype size)
{
    const qsizetype capacity = buffer.capacity();
    // The spare room may be a quarter of the request at most: 1,000,000 bytes accept a capacity up
    // to 1,250,000, so small tiles do not tie up large buffers.
    return capacity >= size && capacity - size <= size / 4;
}

bool Pooled(qsizetype size, qsizetype maxBytes)
{
    return size >= TileBufferPool::MinPooledBytes && size <= maxBytes;
}

} // namespace

TileBufferPool::TileBufferPool(std::size_t maxFree, qsizetype maxFreeBytes)
    : _buffers(maxFree, maxFreeBytes, MaxTracked)
{
}

QByteArray TileBufferPool::Take(qsizetype size, char fill)
{
    QByteArray taken;
    if (Pooled(size, _buffers.MaxFreeBytes()))
        taken = _buffers.Take([size](const QByteArray& buffer) { return Fits(buffer, size); });
    // Null when the size is not pooled or no free buffer fits.
    if (taken.isNull())
        return QByteArray(size, fill);
    // Ours alone and large enough: neither call reallocates.
    taken.resize(size);
    // A reused buffer still has its last image's pixels, so all of it is overwritten.
    std::memset(taken.data(), static_cast<unsigned char>(fill), static_cast<std::size_t>(size));
    return taken;
}

void TileBufferPool::Track(const QByteArray& buffer)
{
    // Judged by capacity, the measure Fits uses later.
    if (Pooled(buffer.capacity(), _buffers.MaxFreeBytes()) && _buffers.MaxFree() > 0)
        _buffers.Track(buffer);
}

std::size_t TileBufferPool::Tracked() const { return _buffers.Tracked(); }

std::size_t TileBufferPool::Free() const { return _buffers.Free(); }

} // namespace Kestrova::Shared::Document::PdfTron::Services
