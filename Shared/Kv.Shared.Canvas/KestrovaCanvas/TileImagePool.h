#pragma once

#include "Kv.Shared.Types/Collections/ReuseList.h"

#include <QImage>

#include <cstddef>

namespace Kestrova::Shared::Canvas::KestrovaCanvas {

// Opaque tile images kept for reuse once no tile, node or texture holds
// them: a fresh image of a tile's size costs a page fault per 4 KiB on its
// first write, more than the pixels themselves. Any thread.
class TileImagePool
{
public:
    // Tracked images at most, free or held.
    static constexpr std::size_t MaxTracked = 256;

    // Keeps at most maxFree images and maxFreeBytes bytes no one holds.
    TileImagePool(std::size_t maxFree, qsizetype maxFreeBytes);
    TileImagePool(const TileImagePool&) = delete;
    TileImagePool& operator=(const TileImagePool&) = delete;

    // The process's pool of tile images.
    static TileImagePool& Shared();

    // An RGB32 image of the size, its pixels undefined: a tracked one no
    // one holds any more when one has the size, else a new one (null when
    // memory runs out). The caller writes it, then tracks it.
    QImage Take(int width, int height);

    // Tracks the written image for reuse once every copy of it is let go.
    void Track(const QImage& image);

    std::size_t Tracked() const;
    std::size_t Free() const;

private:
    struct Traits
    {
        static const uchar* Data(const QImage& image) { return image.constBits(); }
        static qsizetype Bytes(const QImage& image) { return image.sizeInBytes(); }
    };
    ::Kestrova::Shared::Types::Collections::ReuseList<QImage, Traits> _images;
};

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas
