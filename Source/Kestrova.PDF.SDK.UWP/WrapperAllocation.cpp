#include "Kestrova.PDF.SDK.UWP/WrapperAllocation.h"

#include <new>

namespace Kestrova::Sdk {

namespace WrapperBlocks {

constinit thread_local Kept kept{};

namespace {

struct Drain
{
    ~Drain()
    {
        kept.open = false;
        for (std::size_t c = 0; c < kClasses; ++c) {
            while (FreeBlock* block = kept.head[c]) {
                kept.head[c] = block->next;
                ::operator delete(block);
            }
            kept.count[c] = 0;
        }
    }
};

// Once per thread: the blocks kept go back to the heap when it ends.
bool OpenOnce() noexcept
{
    static thread_local bool tried = false;
    if (!tried) {
        tried = true;
        try {
            thread_local Drain drain;
            (void)drain;
            kept.open = true;
        } catch (...) {
        }
    }
    return kept.open;
}

} // namespace

} // namespace WrapperBlocks

void* AllocateWrapperBlock(std::size_t size)
{
    using namespace WrapperBlocks;
    const std::size_t c = ClassOf(size);
    if (!kKeep || c == kClasses)
        return ::operator new(size);
    if (FreeBlock* block = kept.head[c]) {
        kept.head[c] = block->next;
        --kept.count[c];
        return block;
    }
    // Every block of a class has the class's full size, so a freed one fits
    // the next request of that class.
    return ::operator new((c + 1) * kGrain);
}

void FreeWrapperBlock(void* block, std::size_t size) noexcept
{
    using namespace WrapperBlocks;
    if (!block)
        return;
    const std::size_t c = ClassOf(size);
    if (!kKeep || c == kClasses || !OpenOnce() || kept.count[c] >= kKeptPerClass) {
        ::operator delete(block);
        return;
    }
    auto* free = static_cast<FreeBlock*>(block);
    free->next = kept.head[c];
    kept.head[c] = free;
    ++kept.count[c];
}

} // namespace Kestrova::Sdk
