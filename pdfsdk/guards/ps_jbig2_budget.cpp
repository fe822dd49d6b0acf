/*
 * Gives each JBIG2 decoder context an allocator of its own that counts the bytes in use and
 * refuses requests past the budget. Creation is routed through a wrapper that places a Jbig2Budget
 * in memory from the caller's allocator and hands it to the real function; the decoder then
 * reaches the budget functions through its function pointers. When a context is freed, the real
 * function answers the allocator it held, and release unwraps it so the caller gets its own back.
 */
#include "ps_jbig2_budget.h"

// jbig2.h uses the fixed-width types without including their header.
#include <cstdint>

#include <jbig2.h>

#include <cstddef>
#include <cstdlib>
#include <new>

extern "C" {
Jbig2Ctx* __real_jbig2_ctx_new_imp(Jbig2Allocator* allocator, Jbig2Options options, Jbig2GlobalCtx* global_ctx,
                                   Jbig2ErrorCallback error_callback, void* error_callback_data, int major, int minor);
Jbig2Allocator* __real_jbig2_ctx_free(Jbig2Ctx* ctx);
Jbig2Allocator* __real_jbig2_global_ctx_free(Jbig2GlobalCtx* global_ctx);
}

namespace {

// Put in front of the caller's allocator. Each block carries its size in a
// header, so frees give the budget back. One decoder runs on one thread at
// a time: the count needs no lock.
struct Jbig2Budget {
    // Must stay the first member: budget_of casts a pointer to it back to the whole struct.
    Jbig2Allocator self;
    Jbig2Allocator* inner;
    // Sum of the sizes asked for; the headers are not counted.
    std::size_t live;
};

// As wide as the strictest fundamental alignment, so the block behind the header is aligned as
// well as the header itself.
constexpr std::size_t kJbig2Header = alignof(std::max_align_t);

Jbig2Budget* budget_of(Jbig2Allocator* allocator)
{
    return reinterpret_cast<Jbig2Budget*>(allocator);
}

void* inner_alloc(Jbig2Allocator* inner, std::size_t size)
{
    return inner ? inner->alloc(inner, size) : std::malloc(size);
}

void inner_free(Jbig2Allocator* inner, void* block)
{
    if (inner)
        inner->free(inner, block);
    else
        std::free(block);
}

void* inner_realloc(Jbig2Allocator* inner, void* block, std::size_t size)
{
    return inner ? inner->realloc(inner, block, size) : std::realloc(block, size);
}

// Subtracts from the budget instead of adding sizes, so a huge size cannot wrap round; the first
// test also bounds size + kJbig2Header. A realloc passes its old size as freed: with 60 MiB live,
// growing a 10 MiB block to 14 MiB leaves 50 MiB of others, which just fits.
bool fits(const Jbig2Budget* budget, std::size_t freed, std::size_t size)
{
    const std::size_t others = budget->live - freed;
    return size <= ps_jbig2::kJbig2DecoderBudget - kJbig2Header && others <= ps_jbig2::kJbig2DecoderBudget - size;
}

void* header_to_block(void* header, std::size_t size)
{
    *static_cast<std::size_t*>(header) = size;
    return static_cast<unsigned char*>(header) + kJbig2Header;
}

void* block_to_header(void* block)
{
    return static_cast<unsigned char*>(block) - kJbig2Header;
}

void* budget_alloc(Jbig2Allocator* allocator, std::size_t size)
{
    Jbig2Budget* budget = budget_of(allocator);
    if (!fits(budget, 0, size))
        return nullptr;
    // A request for 0 bytes still allocates the header, so null here means failure only.
    void* header = inner_alloc(budget->inner, size + kJbig2Header);
    if (!header)
        return nullptr;
    budget->live += size;
    return header_to_block(header, size);
}

void budget_free(Jbig2Allocator* allocator, void* block)
{
    if (!block)
        return;
    Jbig2Budget* budget = budget_of(allocator);
    void* header = block_to_header(block);
    budget->live -= *static_cast<std::size_t*>(header);
    inner_free(budget->inner, header);
}

void* budget_realloc(Jbig2Allocator* allocator, void* block, std::size_t size)
{
    if (!block)
        return budget_alloc(allocator, size);
    Jbig2Budget* budget = budget_of(allocator);
    void* header = block_to_header(block);
    const std::size_t old = *static_cast<std::size_t*>(header);
    if (!fits(budget, old, size))
        return nullptr;
    // On failure the old block stays valid with its header, so live must not change before this
    // succeeds.
    void* moved = inner_realloc(budget->inner, header, size + kJbig2Header);
    if (!moved)
        return nullptr;
    budget->live = budget->live - old + size;
    return header_to_block(moved, size);
}

// The decoder is gone: its budget goes back to the allocator it came from.
Jbig2Allocator* release(Jbig2Allocator* allocator)
{
    // The alloc pointer tells a budget from a foreign allocator, which goes back untouched.
    if (!allocator || allocator->alloc != budget_alloc)
        return allocator;
    Jbig2Budget* budget = budget_of(allocator);
    Jbig2Allocator* inner = budget->inner;
    inner_free(inner, budget);
    return inner;
}

} // namespace

extern "C" Jbig2Ctx* __wrap_jbig2_ctx_new_imp(Jbig2Allocator* allocator, Jbig2Options options,
                                              Jbig2GlobalCtx* global_ctx, Jbig2ErrorCallback error_callback,
                                              void* error_callback_data, int major, int minor)
{
    void* memory = inner_alloc(allocator, sizeof(Jbig2Budget));
    if (!memory)
        return nullptr;
    auto* budget = new (memory) Jbig2Budget{{budget_alloc, budget_free, budget_realloc}, allocator, 0};
    Jbig2Ctx* ctx = __real_jbig2_ctx_new_imp(&budget->self, options, global_ctx, error_callback, error_callback_data,
                                             major, minor);
    // Without a context no later free call would reach release, so the budget is given back here.
    if (!ctx)
        release(&budget->self);
    return ctx;
}

extern "C" Jbig2Allocator* __wrap_jbig2_ctx_free(Jbig2Ctx* ctx)
{
    return release(__real_jbig2_ctx_free(ctx));
}

extern "C" Jbig2Allocator* __wrap_jbig2_global_ctx_free(Jbig2GlobalCtx* global_ctx)
{
    return release(__real_jbig2_global_ctx_free(global_ctx));
}
