/*
 * Sets up MuPDF for the process: one base context with a size-capped allocator, a mutex for each
 * MuPDF lock, and callbacks that send its messages to ps_log. base() builds it on the first call
 * and clone() derives further contexts from it. fz_attempt calls fz_record_caught from its catch
 * block.
 */
#include "sdk/ps_fz_context.h"

#include "sdk/ps_log.h"

#include <array>
#include <cstdlib>
#include <mutex>

namespace {

// One block above this is refused, so MuPDF fails that step with a memory
// error: a few hundred hostile bytes (a JBIG2 region, an image header) can
// ask for gigabytes and then spend minutes filling them.
constexpr std::size_t kMaxBlock = std::size_t{512} << 20;

void* fz_capped_malloc(void*, std::size_t size)
{
    return size <= kMaxBlock ? std::malloc(size) : nullptr;
}

void* fz_capped_realloc(void*, void* old, std::size_t size)
{
    // A refused resize leaves the old block allocated and unchanged, as a failed realloc does.
    return size <= kMaxBlock ? std::realloc(old, size) : nullptr;
}

void fz_plain_free(void*, void* block)
{
    std::free(block);
}

fz_alloc_context capped_allocator{nullptr, fz_capped_malloc, fz_capped_realloc, fz_plain_free};

struct FzLocks {
    std::array<std::mutex, FZ_LOCK_MAX> mutexes;
    // Holds this object's own address, so an FzLocks must stay where it was built.
    fz_locks_context context{this, &FzLocks::lock, &FzLocks::unlock};

    static void lock(void* user, int lock) { static_cast<FzLocks*>(user)->mutexes[lock].lock(); }
    static void unlock(void* user, int lock) { static_cast<FzLocks*>(user)->mutexes[lock].unlock(); }
};

void on_warning(void*, const char* message)
{
    ps_log(PsLogLevel::Warning, message ? message : "");
}

void on_error(void*, const char* message)
{
    ps_log(PsLogLevel::Error, message ? message : "");
}

struct BaseContext {
    // Declared before ctx, so the mutexes still exist when the context is dropped.
    FzLocks locks;
    FzContextPtr ctx;

    BaseContext()
        : ctx(fz_new_context(&capped_allocator, &locks.context, FZ_STORE_DEFAULT))
    {
        if (!ctx)
            KV_PDF_RAISE("CPdfSDK::init_library", kPdfErrorInitialization);
        fz_set_warning_callback(ctx.get(), on_warning, nullptr);
        fz_set_error_callback(ctx.get(), on_error, nullptr);
    }
};

} // namespace

fz_context* CPsFzContext::base()
{
    // Built once even when threads race here; if construction raises, the next call tries again.
    static BaseContext base;
    return base.ctx.get();
}

FzContextPtr CPsFzContext::clone()
{
    FzContextPtr ctx(fz_clone_context(base()));
    if (!ctx)
        KV_PDF_RAISE("CPsFzContext::clone", kPdfErrorOutOfMemory);
    return ctx;
}

int fz_record_caught(fz_context* ctx) noexcept
{
    const int code = fz_caught(ctx);
    ps_log(PsLogLevel::Error, fz_caught_message(ctx));
    return code;
}
