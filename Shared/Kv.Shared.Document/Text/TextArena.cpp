/*
 * Serves allocations by moving a pointer through the current block and starting a new block when
 * the rest is too small.
 */
#include "Kv.Shared.Document/Text/TextArena.h"

#include <cstdint>
#include <new>

namespace Kestrova::Shared::Document::Text {

void* TextArena::Allocate(std::size_t size, std::size_t alignment)
{
    // Blocks guarantee no stricter alignment than this.
    if (alignment > alignof(std::max_align_t))
        throw std::bad_alloc();
    // Bytes up to the next aligned address: 3 for address 13 and alignment 8, 0 when already
    // aligned.
    const auto padding = [&] {
        const auto address = reinterpret_cast<std::uintptr_t>(_next);
        return static_cast<std::size_t>((alignment - address % alignment) % alignment);
    };
    if (!_next || padding() + size > _left) {
        // Blocks are new[]-aligned to max_align_t; an oversized request gets
        // a block of its own.
        const std::size_t length = size > BlockSize ? size : BlockSize;
        _blocks.push_back(std::make_unique_for_overwrite<std::byte[]>(length));
        _next = _blocks.back().get();
        _left = length;
    }
    // Computed again because _next may have moved to a new block.
    const std::size_t skip = padding();
    std::byte* result = _next + skip;
    _next = result + size;
    _left -= skip + size;
    return result;
}

} // namespace Kestrova::Shared::Document::Text
