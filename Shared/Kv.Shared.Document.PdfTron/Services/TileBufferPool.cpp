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

TileBufferPool::TileBufferPool(std::size_t maxBuffers, qsizetype maxBytes)
    : _maxBuffers(maxBuffers)
    , _maxBytes(maxBytes)
{
}

QByteArray TileBufferPool::Take(qsizetype size)
{
    QByteArray taken;
    if (Pooled(size, _maxBytes)) {
        std::lock_guard hold(_mutex);
        // The newest free buffer first: its bytes are likeliest still in cache.
        for (auto it = _buffers.rbegin(); it != _buffers.rend(); ++it) {
            if (!Fits(*it, size) || !OnlyOurs(*it))
                continue;
            taken = std::move(*it);
            _bytes -= taken.capacity();
            _buffers.erase(std::next(it).base());
            break;
        }
    }
    if (taken.isNull())
        return QByteArray(size, '\0');
    // Ours alone and large enough: neither call reallocates.
    taken.resize(size);
    std::memset(taken.data(), 0, static_cast<std::size_t>(size));
    return taken;
}

void TileBufferPool::Track(const QByteArray& buffer)
{
    if (!Pooled(buffer.capacity(), _maxBytes) || _maxBuffers == 0)
        return;
    // Dropped after the lock: the last reference frees memory.
    std::deque<QByteArray> dropped;
    std::lock_guard hold(_mutex);
    _buffers.push_back(buffer);
    _bytes += buffer.capacity();
    while (_buffers.size() > _maxBuffers || _bytes > _maxBytes) {
        // Buffers still held go first: letting go of one frees nothing now.
        auto victim = _buffers.begin();
        for (auto it = _buffers.begin(); it != _buffers.end(); ++it)
            if (!it->isDetached()) {
                victim = it;
                break;
            }
        _bytes -= victim->capacity();
        dropped.push_back(std::move(*victim));
        _buffers.erase(victim);
    }
}

std::size_t TileBufferPool::Tracked() const
{
    std::lock_guard hold(_mutex);
    return _buffers.size();
}

} // namespace Kestrova::Shared::Document::PdfTron::Services
