#include "Kv.Shared.Document.PdfTron/Services/TileBufferPool.h"

#include <cstring>
#include <utility>

namespace Kestrova::Shared::Document::PdfTron::Services {

namespace {

// True when the pool's reference is the buffer's last. The copy's count
// step reads the count the last other holder wrote when it let go, which
// orders that holder's reads of the pixels before our writes.
bool OnlyOurs(const QByteArray& buffer)
{
    if (!buffer.isDetached())
        return false;
    const QByteArray probe(buffer);
    return probe.constData() == buffer.constData();
}

// A buffer serves sizes a little smaller than its own.
bool Fits(const QByteArray& buffer, qsizetype size)
{
    const qsizetype capacity = buffer.capacity();
    return capacity >= size && capacity - size <= size / 4;
}

bool Pooled(qsizetype size, qsizetype maxBytes)
{
    return size >= TileBufferPool::MinPooledBytes && size <= maxBytes;
}

} // namespace

TileBufferPool::TileBufferPool(std::size_t maxFree, qsizetype maxFreeBytes)
    : _maxFree(maxFree)
    , _maxFreeBytes(maxFreeBytes)
{
}

QByteArray TileBufferPool::Take(qsizetype size, char fill)
{
    QByteArray taken;
    std::deque<QByteArray> dropped;
    if (Pooled(size, _maxFreeBytes)) {
        std::lock_guard hold(_mutex);
        // The newest free buffer first: its bytes are likeliest still in cache.
        for (auto it = _buffers.rbegin(); it != _buffers.rend(); ++it) {
            if (!Fits(*it, size) || !OnlyOurs(*it))
                continue;
            taken = std::move(*it);
            _buffers.erase(std::next(it).base());
            break;
        }
        // Images let go of since the last call made buffers free.
        Trim(dropped);
    }
    if (taken.isNull())
        return QByteArray(size, fill);
    // Ours alone and large enough: neither call reallocates.
    taken.resize(size);
    std::memset(taken.data(), static_cast<unsigned char>(fill), static_cast<std::size_t>(size));
    return taken;
}

void TileBufferPool::Track(const QByteArray& buffer)
{
    if (!Pooled(buffer.capacity(), _maxFreeBytes) || _maxFree == 0)
        return;
    // Dropped after the lock: the last reference frees memory.
    std::deque<QByteArray> dropped;
    std::lock_guard hold(_mutex);
    _buffers.push_back(buffer);
    Trim(dropped);
}

void TileBufferPool::Trim(std::deque<QByteArray>& dropped)
{
    std::size_t free = 0;
    qsizetype freeBytes = 0;
    // Newest first: the oldest free buffers past the bounds go.
    for (auto it = _buffers.rbegin(); it != _buffers.rend();) {
        if (it->isDetached()) {
            ++free;
            freeBytes += it->capacity();
            if (free > _maxFree || freeBytes > _maxFreeBytes) {
                dropped.push_back(std::move(*it));
                it = std::make_reverse_iterator(_buffers.erase(std::next(it).base()));
                continue;
            }
        }
        ++it;
    }
    // Letting go of a held buffer frees nothing now.
    while (_buffers.size() > MaxTracked) {
        dropped.push_back(std::move(_buffers.front()));
        _buffers.pop_front();
    }
}

std::size_t TileBufferPool::Tracked() const
{
    std::lock_guard hold(_mutex);
    return _buffers.size();
}

std::size_t TileBufferPool::Free() const
{
    std::lock_guard hold(_mutex);
    std::size_t free = 0;
    for (const QByteArray& buffer : _buffers)
        free += buffer.isDetached();
    return free;
}

} // namespace Kestrova::Shared::Document::PdfTron::Services
