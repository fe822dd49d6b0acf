#pragma once

#include "Kv.Shared.Types/Collections/ReuseList.h"

#include <QByteArray>

#include <cstddef>

namespace Kestrova::Shared::Document::PdfTron::Services {

// Pixel buffers of tiles, handed out again once every holder of the image
// made in them has let it go. A tile's buffer is a megabyte: freed, the
// allocator gives it back to the system, and the next tile page-faults its
// way through fresh memory, which serialised the pool's threads in the
// kernel. The pool keeps one reference to each buffer it tracks and reuses
// a buffer only while that reference is its last, so an image still held is
// never written to. Buffers still held cost nothing more while tracked;
// the free ones are bounded. Thread-safe.
class TileBufferPool
{
public:
    // Smaller buffers are neither tracked nor reused.
    static constexpr qsizetype MinPooledBytes = 64 * 1024;

    // Tracks buffers still held (at most MaxTracked) and keeps at most
    // maxFree buffers and maxFreeBytes bytes of those no one holds.
    TileBufferPool(std::size_t maxFree, qsizetype maxFreeBytes);

    static constexpr std::size_t MaxTracked = 512;
    TileBufferPool(const TileBufferPool&) = delete;
    TileBufferPool& operator=(const TileBufferPool&) = delete;

    // size bytes, all fill, held by the caller alone: a buffer no one holds
    // any more when one fits, else a new one.
    QByteArray Take(qsizetype size, char fill = '\0');

    // Tracks the buffer for reuse once every copy of it is let go. Call it
    // when the buffer's bytes are written.
    void Track(const QByteArray& buffer);

    // Buffers tracked now, free or held.
    std::size_t Tracked() const;
    // Tracked buffers no one else holds.
    std::size_t Free() const;

private:
    struct Traits
    {
        static const char* Data(const QByteArray& buffer) { return buffer.constData(); }
        static qsizetype Bytes(const QByteArray& buffer) { return buffer.capacity(); }
    };
    ::Kestrova::Shared::Types::Collections::ReuseList<QByteArray, Traits> _buffers;
};

} // namespace Kestrova::Shared::Document::PdfTron::Services
