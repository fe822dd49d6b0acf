#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

namespace Kestrova::Sdk {

// Blocks for the small wrappers the binding hands out by the thousand (page
// objects from a content walk, the colours of their graphic states): a
// thread keeps a few of its freed blocks per size and gives them out again
// before the heap is asked. Larger blocks go to the heap directly.
void* AllocateWrapperBlock(std::size_t size);
void FreeWrapperBlock(void* block, std::size_t size) noexcept;

namespace WrapperBlocks {

#if defined(__SANITIZE_ADDRESS__)
// Kept blocks would hide a use after free from the address sanitizer.
inline constexpr bool kKeep = false;
#else
inline constexpr bool kKeep = true;
#endif
inline constexpr std::size_t kGrain = 16;
inline constexpr std::size_t kClasses = 8; // blocks up to 128 bytes
inline constexpr std::uint32_t kKeptPerClass = 64;

// The class of a block size, or kClasses when such blocks are not kept.
constexpr std::size_t ClassOf(std::size_t size) noexcept
{
    return size == 0 || size > kGrain * kClasses ? kClasses : (size - 1) / kGrain;
}

struct FreeBlock
{
    FreeBlock* next;
};

// Trivial, so reaching it costs no guard. open is set once the thread's
// drain is registered and cleared when the drain has run.
struct Kept
{
    FreeBlock* head[kClasses];
    std::uint32_t count[kClasses];
    bool open;
};

extern constinit thread_local Kept kept;

} // namespace WrapperBlocks

template <typename T>
struct WrapperAllocator
{
    using value_type = T;

    WrapperAllocator() = default;
    template <typename U>
    WrapperAllocator(const WrapperAllocator<U>&) noexcept
    {
    }

    T* allocate(std::size_t n)
    {
        static_assert(alignof(T) <= alignof(std::max_align_t));
        constexpr std::size_t c = WrapperBlocks::ClassOf(sizeof(T));
        if constexpr (WrapperBlocks::kKeep && c < WrapperBlocks::kClasses) {
            auto& kept = WrapperBlocks::kept;
            if (WrapperBlocks::FreeBlock* block = kept.head[c]; n == 1 && block) {
                kept.head[c] = block->next;
                --kept.count[c];
                return reinterpret_cast<T*>(block);
            }
        }
        return static_cast<T*>(AllocateWrapperBlock(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept
    {
        constexpr std::size_t c = WrapperBlocks::ClassOf(sizeof(T));
        if constexpr (WrapperBlocks::kKeep && c < WrapperBlocks::kClasses) {
            auto& kept = WrapperBlocks::kept;
            if (n == 1 && kept.open && kept.count[c] < WrapperBlocks::kKeptPerClass) {
                auto* block = reinterpret_cast<WrapperBlocks::FreeBlock*>(p);
                block->next = kept.head[c];
                kept.head[c] = block;
                ++kept.count[c];
                return;
            }
        }
        FreeWrapperBlock(p, n * sizeof(T));
    }

    template <typename U>
    bool operator==(const WrapperAllocator<U>&) const noexcept
    {
        return true;
    }
};

// std::make_shared for a wrapper: the object and its count in one block.
template <typename W, typename... A>
std::shared_ptr<W> MakeWrapper(A&&... args)
{
    return std::allocate_shared<W>(WrapperAllocator<W>{}, std::forward<A>(args)...);
}

} // namespace Kestrova::Sdk
