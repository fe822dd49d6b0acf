#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace Kestrova::Shared::Document::Text {

// Memory for the elements of one extracted text tree, handed out in order
// and given back all at once when the tree's last element is gone. A page
// holds thousands of characters: allocating and freeing each on the heap was
// most of an extraction. Only the building thread allocates.
class TextArena
{
public:
    TextArena() = default;
    TextArena(const TextArena&) = delete;
    TextArena& operator=(const TextArena&) = delete;

    void* Allocate(std::size_t size, std::size_t alignment);

private:
    static constexpr std::size_t BlockSize = 64 * 1024;

    std::vector<std::unique_ptr<std::byte[]>> _blocks;
    std::byte* _next = nullptr;
    std::size_t _left = 0;
};

// Hands out arena memory to std::allocate_shared; giving back is left to
// the arena. Each allocation keeps the arena alive.
template <class T>
class TextArenaAllocator
{
public:
    using value_type = T;

    explicit TextArenaAllocator(std::shared_ptr<TextArena> arena) noexcept : _arena(std::move(arena)) {}
    template <class U>
    TextArenaAllocator(const TextArenaAllocator<U>& other) noexcept : _arena(other._arena)
    {
    }

    T* allocate(std::size_t count) { return static_cast<T*>(_arena->Allocate(count * sizeof(T), alignof(T))); }
    void deallocate(T*, std::size_t) noexcept {}

    template <class U>
    bool operator==(const TextArenaAllocator<U>& other) const noexcept
    {
        return _arena == other._arena;
    }

private:
    template <class U>
    friend class TextArenaAllocator;

    std::shared_ptr<TextArena> _arena;
};

} // namespace Kestrova::Shared::Document::Text
