#include "kit_context.h"

#include "kit_error.h"
#include "kit_glyph_store.h"

#include <malloc.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <atomic>
#include <limits>
#include <mutex>
#include <thread>

// MuPDF's glyph cache set-up, which it exports without declaring: a
// context's cache is made or let go (freed with its glyphs at the last
// context sharing it).
extern "C" {
void fz_new_glyph_cache_context(fz_context* ctx);
void fz_drop_glyph_cache_context(fz_context* ctx);
}

namespace kit {

namespace {

// MuPDF takes FZ_LOCK_ALLOC around every reference count change: a tile
// takes it twice per glyph drawn, so it must stay cheap when threads meet
// on it. Its holds are a few instructions long; a sleeping mutex spent
// more time waking threads than drawing.
class SpinLock {
public:
    void lock() noexcept
    {
        for (int spins = 0;;) {
            if (!_held.exchange(true, std::memory_order_acquire))
                return;
            while (_held.load(std::memory_order_relaxed)) {
                if (++spins < 128)
                    pause();
                else
                    std::this_thread::yield();
            }
        }
    }
    void unlock() noexcept { _held.store(false, std::memory_order_release); }

private:
    static void pause() noexcept
    {
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#endif
    }

    std::atomic<bool> _held{false};
};

// The locks every context of the kit shares.
struct SharedLocks {
    // On a line of its own: every thread's reference counts meet here.
    alignas(64) SpinLock alloc;
    std::mutex freetype;
    std::mutex glyph_cache;
};

// Clones of an old base may outlive it (MuPDF counts the shared parts), so
// the locks they share are never freed.
SharedLocks& shared_locks()
{
    static SharedLocks* const instance = new SharedLocks;
    return *instance;
}

// A context's locks: the shared ones, except the glyph cache's when the
// context has a glyph cache of its own (own_glyph_cache set).
struct FzLocks {
    std::mutex* own_glyph_cache = nullptr;
    fz_locks_context context{this, &FzLocks::lock, &FzLocks::unlock};

    static void lock(void* user, int lock)
    {
        auto* locks = static_cast<FzLocks*>(user);
        switch (lock) {
        case FZ_LOCK_ALLOC:
            shared_locks().alloc.lock();
            break;
        case FZ_LOCK_FREETYPE:
            shared_locks().freetype.lock();
            break;
        default:
            (locks->own_glyph_cache ? *locks->own_glyph_cache : shared_locks().glyph_cache).lock();
            break;
        }
    }
    static void unlock(void* user, int lock)
    {
        auto* locks = static_cast<FzLocks*>(user);
        switch (lock) {
        case FZ_LOCK_ALLOC:
            shared_locks().alloc.unlock();
            break;
        case FZ_LOCK_FREETYPE:
            shared_locks().freetype.unlock();
            break;
        default:
            (locks->own_glyph_cache ? *locks->own_glyph_cache : shared_locks().glyph_cache).unlock();
            break;
        }
    }
};

FzLocks& base_locks()
{
    static FzLocks* const instance = new FzLocks;
    return *instance;
}

// The kit reports failures by kit::Error; MuPDF's own printing stays quiet.
void quiet(void*, const char*) {}

void make_quiet(fz_context* ctx)
{
    fz_set_warning_callback(ctx, quiet, nullptr);
    fz_set_error_callback(ctx, quiet, nullptr);
}

std::mutex base_mutex;
std::weak_ptr<BaseContext> current_base;
std::atomic<std::uint64_t> made{0};

// Clones share the base's store and font context; FreeType allocates
// through the context that started it. So the base starts FreeType itself,
// and its fz_context is dropped only after every clone of it.
void start_freetype(fz_context* ctx)
{
    fz_try(ctx)
    {
        fz_font* font = fz_new_base14_font(ctx, "Helvetica");
        fz_drop_font(ctx, font);
    }
    fz_catch(ctx)
    {
        // Without the font the first clone that draws text starts FreeType.
    }
}

struct ThreadClone {
    std::uint64_t generation = 0;
    fz_context* ctx = nullptr;
    std::shared_ptr<BaseContext::Root> root;
    // The clone's own glyph cache lock; only this thread takes it.
    std::mutex glyph_cache_lock;
    FzLocks locks;

    ~ThreadClone()
    {
        if (ctx)
            release_draw_fonts(ctx);
        fz_drop_context(ctx);
    }
};

// Each thread keeps rendered glyphs in a cache of its own, so threads drawing
// text do not queue on one cache's lock. The shared cache is let go under
// the shared locks before the clone switches to its own.
bool give_own_glyph_cache(fz_context* clone, ThreadClone& owner) noexcept
{
    fz_drop_glyph_cache_context(clone);
    clone->glyph_cache = nullptr;
    owner.locks.own_glyph_cache = &owner.glyph_cache_lock;
    clone->locks = owner.locks.context;
    volatile bool made = true;
    fz_try(clone) { fz_new_glyph_cache_context(clone); }
    fz_catch(clone) { made = false; }
    return made && clone->glyph_cache;
}

thread_local ThreadClone thread_clone;

// True for a kit clone with a glyph cache of its own: every glyph it keeps
// or drops came from that cache or was just drawn, and stays on this thread.
bool keeps_glyphs_to_itself(fz_context* ctx) noexcept
{
    return ctx && ctx->locks.lock == &FzLocks::lock &&
           static_cast<const FzLocks*>(ctx->locks.user)->own_glyph_cache != nullptr;
}

} // namespace

} // namespace kit

// The kit links with MuPDF's fz_keep_glyph and fz_drop_glyph wrapped (see
// CMakeLists.txt). MuPDF counts a glyph's references under FZ_LOCK_ALLOC,
// twice for every glyph a tile draws, and that one lock stopped tiles from
// rendering in parallel. A glyph of a clone's own cache never leaves its
// thread, so its count changes without the lock; the last reference, and
// every glyph of any other context, go through MuPDF.
extern "C" {
fz_glyph* __real_fz_keep_glyph(fz_context* ctx, fz_glyph* glyph);
void __real_fz_drop_glyph(fz_context* ctx, fz_glyph* glyph);

fz_glyph* __wrap_fz_keep_glyph(fz_context* ctx, fz_glyph* glyph)
{
    if (!glyph || !kit::keeps_glyphs_to_itself(ctx))
        return __real_fz_keep_glyph(ctx, glyph);
    // A glyph starts with its storable header (MuPDF's convention).
    auto* counted = reinterpret_cast<fz_storable*>(glyph);
    if (counted->refs > 0)
        ++counted->refs;
    return glyph;
}

void __wrap_fz_drop_glyph(fz_context* ctx, fz_glyph* glyph)
{
    if (glyph && kit::keeps_glyphs_to_itself(ctx)) {
        auto* counted = reinterpret_cast<fz_storable*>(glyph);
        if (counted->refs > 1) {
            --counted->refs;
            return;
        }
    }
    __real_fz_drop_glyph(ctx, glyph);
}
}

// Texts' reference counts too are changed under FZ_LOCK_ALLOC: a page's
// build makes a text for every run of glyphs (kit_text_split.cpp), which
// the display list keeps and the builder drops, and eight threads building
// queued there. MuPDF changes a text's count only in these two calls (the
// kit links them wrapped), so every change is atomic instead; the last
// reference goes through MuPDF, which frees the text, no other holder left.
extern "C" {
fz_text* __real_fz_keep_text(fz_context* ctx, const fz_text* text);
void __real_fz_drop_text(fz_context* ctx, const fz_text* text);

fz_text* __wrap_fz_keep_text(fz_context*, const fz_text* text)
{
    auto* counted = const_cast<fz_text*>(text);
    if (!counted)
        return nullptr;
    std::atomic_ref<int> refs(counted->refs);
    for (int seen = refs.load(std::memory_order_relaxed); seen > 0;)
        if (refs.compare_exchange_weak(seen, seen + 1, std::memory_order_relaxed))
            break;
    return counted;
}

void __wrap_fz_drop_text(fz_context* ctx, const fz_text* text)
{
    auto* counted = const_cast<fz_text*>(text);
    if (!counted)
        return;
    std::atomic_ref<int> refs(counted->refs);
    // Acquiring: the last holder sees every other holder's use before it frees.
    for (int seen = refs.load(std::memory_order_acquire); seen > 0;) {
        if (seen == 1) {
            __real_fz_drop_text(ctx, text);
            return;
        }
        if (refs.compare_exchange_weak(seen, seen - 1, std::memory_order_acq_rel, std::memory_order_acquire))
            return;
    }
}
}

// The kit also links MuPDF's allocation calls wrapped. MuPDF holds
// FZ_LOCK_ALLOC around every malloc and free, so threads building display
// lists and drawing tiles queued on that one lock for memory the C library
// hands out safely from any thread. A kit context allocates with the C
// library's functions (it has MuPDF's default allocator) and skips the
// lock; when memory runs out MuPDF's own call runs, which frees what its
// store holds and raises the error. Other contexts go through MuPDF.
extern "C" {
void* __real_fz_malloc(fz_context* ctx, size_t size);
void* __real_fz_malloc_no_throw(fz_context* ctx, size_t size);
void* __real_fz_calloc(fz_context* ctx, size_t count, size_t size);
void* __real_fz_calloc_no_throw(fz_context* ctx, size_t count, size_t size);
void* __real_fz_realloc(fz_context* ctx, void* p, size_t size);
void* __real_fz_realloc_no_throw(fz_context* ctx, void* p, size_t size);
void __real_fz_free(fz_context* ctx, void* p);
void __wrap_fz_free(fz_context* ctx, void* p);
}

namespace kit {
namespace {

// Blocks of this size and more are counted; smaller ones take the fast path
// only below it by a margin, so that no block whose usable size reaches it
// was left uncounted (the C library may round a request up).
constexpr std::int64_t kLargeBlock = std::int64_t(1) << 20;
constexpr std::size_t kFastPathLimit = std::size_t(kLargeBlock) - (std::size_t(64) << 10);

std::atomic<std::int64_t> large_in_use{0};
std::atomic<std::int64_t> memory_bound{std::int64_t(page_memory_default_bound)};
// Renders running on this thread, and the allocations refused to them.
thread_local int rendering = 0;
thread_local std::uint64_t refusals = 0;

std::int64_t counted_size(void* p) noexcept
{
    const auto usable = static_cast<std::int64_t>(malloc_usable_size(p));
    return usable >= kLargeBlock ? usable : 0;
}

// Counts a request of size before it is made.
void reserve(std::size_t size) noexcept
{
    if (size >= std::size_t(kLargeBlock))
        large_in_use.fetch_add(static_cast<std::int64_t>(size), std::memory_order_acq_rel);
}

// Replaces the reservation of size by what block p really holds (p null:
// the request failed).
void settle(std::size_t size, void* p) noexcept
{
    const std::int64_t reserved = size >= std::size_t(kLargeBlock) ? static_cast<std::int64_t>(size) : 0;
    const std::int64_t held = p ? counted_size(p) : 0;
    if (held != reserved)
        large_in_use.fetch_add(held - reserved, std::memory_order_acq_rel);
}

void forget(void* p) noexcept
{
    if (const std::int64_t held = counted_size(p))
        large_in_use.fetch_sub(held, std::memory_order_acq_rel);
}

// The allocator of the kit's contexts: MuPDF calls it under its allocation
// lock for requests the fast path leaves to it.
void* counted_malloc(void*, std::size_t size)
{
    reserve(size);
    void* p = std::malloc(size);
    settle(size, p);
    return p;
}

void* counted_realloc(void*, void* p, std::size_t size)
{
    const std::int64_t old = p ? counted_size(p) : 0;
    reserve(size);
    void* q = std::realloc(p, size);
    if (q && old)
        large_in_use.fetch_sub(old, std::memory_order_acq_rel);
    settle(size, q);
    return q;
}

void counted_free(void*, void* p)
{
    if (!p)
        return;
    forget(p);
    std::free(p);
}

fz_alloc_context kit_allocator{nullptr, &counted_malloc, &counted_realloc, &counted_free};

// True when a render on this thread may not have size bytes more (releasing:
// what a reallocation gives back); what MuPDF's store holds is let go first.
bool over_bound(fz_context* ctx, std::size_t size, std::int64_t releasing) noexcept
{
    if (rendering == 0 || size < std::size_t(kLargeBlock) || !is_kit_context(ctx))
        return false;
    if (size > std::size_t(std::numeric_limits<std::int64_t>::max() / 4)) {
        ++refusals;
        return true;
    }
    const auto asked = static_cast<std::int64_t>(size);
    int phase = 0;
    while (large_in_use.load(std::memory_order_acquire) - releasing + asked >
           memory_bound.load(std::memory_order_relaxed)) {
        if (!fz_store_scavenge_external(ctx, size, &phase)) {
            ++refusals;
            return true;
        }
    }
    return false;
}

bool allocates_freely(fz_context* ctx, std::size_t size) noexcept
{
    return size < kFastPathLimit && is_kit_context(ctx);
}

} // namespace

PageMemoryScope::PageMemoryScope() noexcept : _refusals_before(refusals)
{
    ++rendering;
}

PageMemoryScope::~PageMemoryScope()
{
    --rendering;
}

bool PageMemoryScope::refused() const noexcept
{
    return refusals != _refusals_before;
}

std::size_t page_memory_bound() noexcept
{
    return static_cast<std::size_t>(memory_bound.load(std::memory_order_relaxed));
}

void set_page_memory_bound(std::size_t bytes) noexcept
{
    const auto capped = std::min<std::size_t>(bytes, std::size_t(std::numeric_limits<std::int64_t>::max() / 2));
    memory_bound.store(static_cast<std::int64_t>(capped), std::memory_order_relaxed);
}

std::size_t large_memory_in_use() noexcept
{
    return static_cast<std::size_t>(std::max<std::int64_t>(0, large_in_use.load(std::memory_order_acquire)));
}

bool is_kit_context(const fz_context* ctx) noexcept
{
    return ctx && ctx->locks.lock == &FzLocks::lock;
}

} // namespace kit

extern "C" {
// A refusal is raised as a fault in the page's data, not as out of memory:
// MuPDF's interpreter skips such a part and draws the rest (it gives up the
// whole page on running out of memory, and the rest of it on other
// failures). Nothing here has a destructor to skip.
void* __wrap_fz_malloc(fz_context* ctx, size_t size)
{
    if (size == 0)
        return nullptr;
    if (kit::over_bound(ctx, size, 0))
        fz_throw(ctx, FZ_ERROR_SYNTAX, "drawing the page would take more memory than a page may");
    if (kit::allocates_freely(ctx, size))
        if (void* p = std::malloc(size))
            return p;
    return __real_fz_malloc(ctx, size);
}

void* __wrap_fz_malloc_no_throw(fz_context* ctx, size_t size)
{
    if (size == 0 || kit::over_bound(ctx, size, 0))
        return nullptr;
    if (kit::allocates_freely(ctx, size))
        if (void* p = std::malloc(size))
            return p;
    return __real_fz_malloc_no_throw(ctx, size);
}

void* __wrap_fz_calloc(fz_context* ctx, size_t count, size_t size)
{
    if (count == 0 || size == 0)
        return nullptr;
    if (count <= SIZE_MAX / size && kit::over_bound(ctx, count * size, 0))
        fz_throw(ctx, FZ_ERROR_SYNTAX, "drawing the page would take more memory than a page may");
    // An overflowing count goes to MuPDF, which raises.
    if (count <= SIZE_MAX / size && kit::allocates_freely(ctx, count * size))
        if (void* p = std::calloc(count, size))
            return p;
    return __real_fz_calloc(ctx, count, size);
}

void* __wrap_fz_calloc_no_throw(fz_context* ctx, size_t count, size_t size)
{
    if (count == 0 || size == 0 || (count <= SIZE_MAX / size && kit::over_bound(ctx, count * size, 0)))
        return nullptr;
    if (count <= SIZE_MAX / size && kit::allocates_freely(ctx, count * size))
        if (void* p = std::calloc(count, size))
            return p;
    return __real_fz_calloc_no_throw(ctx, count, size);
}

void* __wrap_fz_realloc(fz_context* ctx, void* p, size_t size)
{
    if (size == 0) {
        __wrap_fz_free(ctx, p);
        return nullptr;
    }
    // What p holds counted, read once and only for a kit context.
    const bool kit_context = kit::is_kit_context(ctx);
    const std::int64_t held = kit_context && p ? kit::counted_size(p) : 0;
    if (kit_context && kit::over_bound(ctx, size, held))
        fz_throw(ctx, FZ_ERROR_SYNTAX, "drawing the page would take more memory than a page may");
    // A failed realloc leaves p as it was, for MuPDF's call to retry.
    if (kit_context && held == 0 && kit::allocates_freely(ctx, size))
        if (void* q = std::realloc(p, size))
            return q;
    return __real_fz_realloc(ctx, p, size);
}

void* __wrap_fz_realloc_no_throw(fz_context* ctx, void* p, size_t size)
{
    if (size == 0) {
        __wrap_fz_free(ctx, p);
        return nullptr;
    }
    const bool kit_context = kit::is_kit_context(ctx);
    const std::int64_t held = kit_context && p ? kit::counted_size(p) : 0;
    if (kit_context && kit::over_bound(ctx, size, held))
        return nullptr;
    if (kit_context && held == 0 && kit::allocates_freely(ctx, size))
        if (void* q = std::realloc(p, size))
            return q;
    return __real_fz_realloc_no_throw(ctx, p, size);
}

void __wrap_fz_free(fz_context* ctx, void* p)
{
    if (!p)
        return;
    if (kit::is_kit_context(ctx)) {
        kit::counted_free(nullptr, p);
        return;
    }
    __real_fz_free(ctx, p);
}
}

namespace kit {

std::shared_ptr<BaseContext> BaseContext::acquire()
{
    std::lock_guard<std::mutex> hold(base_mutex);
    if (std::shared_ptr<BaseContext> base = current_base.lock())
        return base;
    fz_context* ctx = fz_new_context(&kit_allocator, &base_locks().context, FZ_STORE_DEFAULT);
    if (!ctx)
        KIT_FAIL(FZ_ERROR_MEMORY, "cannot create the MuPDF context");
    make_quiet(ctx);
    start_freetype(ctx);
    std::shared_ptr<BaseContext> base(new BaseContext(std::make_shared<Root>(ctx), ++made));
    current_base = base;
    return base;
}

BaseContext::Root::~Root()
{
    fz_drop_context(ctx);
}

BaseContext::~BaseContext()
{
    // The shared glyphs keep this base's fonts alive.
    try {
        clear_glyph_store(thread_context());
    } catch (...) {
        // No context on this thread: the fonts stay until the next clear.
    }
}

fz_context* BaseContext::thread_context() const
{
    ThreadClone& clone = thread_clone;
    if (clone.generation != _generation || !clone.ctx) {
        if (clone.ctx)
            release_draw_fonts(clone.ctx);
        fz_drop_context(clone.ctx);
        clone.ctx = nullptr;
        clone.root = _root;
        clone.ctx = fz_clone_context(_root->ctx);
        clone.generation = _generation;
        if (!clone.ctx)
            KIT_FAIL(FZ_ERROR_MEMORY, "cannot clone the MuPDF context");
        make_quiet(clone.ctx);
        if (!give_own_glyph_cache(clone.ctx, clone)) {
            fz_drop_context(clone.ctx);
            clone.ctx = nullptr;
            KIT_FAIL(FZ_ERROR_MEMORY, "cannot make the thread's glyph cache");
        }
    }
    return clone.ctx;
}

std::uint64_t BaseContext::generations()
{
    return made.load();
}

} // namespace kit
