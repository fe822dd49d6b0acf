/*
 * Lets a full save reuse the compressed groups of the save before it. A group is looked up in
 * _last; on a match carry moves it to _next, otherwise keep stores a fresh one there, and end_save
 * then makes _next the map to search.
 */
#include "document/pdf_packed_streams.h"

#include <cstring>
#include <new>
#include <utility>

const std::vector<std::uint8_t>* CPdfPackedStreams::find(int key, const std::uint8_t* text, std::size_t size) const noexcept
{
    const auto found = _last.find(key);
    if (found == _last.end() || found->second.text.size() != size)
        return nullptr;
    if (size != 0 && std::memcmp(found->second.text.data(), text, size) != 0)
        return nullptr;
    return &found->second.packed;
}

void CPdfPackedStreams::keep(int key, const std::uint8_t* text, std::size_t size, const std::uint8_t* packed,
                             std::size_t packed_size) noexcept
{
    try {
        Packed kept;
        kept.text.assign(text, text + size);
        kept.packed.assign(packed, packed + packed_size);
        _next[key] = std::move(kept);
    } catch (const std::bad_alloc&) {
        // An earlier entry under this key must not outlive the failed copy of a newer text.
        _next.erase(key);
    }
}

void CPdfPackedStreams::carry(int key) noexcept
{
    auto node = _last.extract(key);
    if (!node.empty()) {
        // insert does not overwrite, so an entry already kept under the key has to go first.
        _next.erase(key);
        _next.insert(std::move(node));
    }
}

void CPdfPackedStreams::end_save() noexcept
{
    _last.swap(_next);
    _next.clear();
}

void CPdfPackedStreams::clear() noexcept
{
    _last.clear();
    _next.clear();
}
