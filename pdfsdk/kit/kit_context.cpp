#include "kit_context.h"

#include "kit_error.h"

#include <array>
#include <atomic>
#include <mutex>

namespace kit {

namespace {

struct FzLocks {
    std::array<std::mutex, FZ_LOCK_MAX> mutexes;
    fz_locks_context context{this, &FzLocks::lock, &FzLocks::unlock};

    static void lock(void* user, int lock) { static_cast<FzLocks*>(user)->mutexes[static_cast<std::size_t>(lock)].lock(); }
    static void unlock(void* user, int lock) { static_cast<FzLocks*>(user)->mutexes[static_cast<std::size_t>(lock)].unlock(); }
};

// Clones of an old base may outlive it (MuPDF counts the shared parts), so
// the locks they share are never freed.
FzLocks& locks()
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

struct ThreadClone {
    std::uint64_t generation = 0;
    fz_context* ctx = nullptr;

    ~ThreadClone() { fz_drop_context(ctx); }
};

thread_local ThreadClone thread_clone;

} // namespace

std::shared_ptr<BaseContext> BaseContext::acquire()
{
    std::lock_guard<std::mutex> hold(base_mutex);
    if (std::shared_ptr<BaseContext> base = current_base.lock())
        return base;
    fz_context* ctx = fz_new_context(nullptr, &locks().context, FZ_STORE_DEFAULT);
    if (!ctx)
        KIT_FAIL(FZ_ERROR_MEMORY, "cannot create the MuPDF context");
    make_quiet(ctx);
    std::shared_ptr<BaseContext> base(new BaseContext(ctx, ++made));
    current_base = base;
    return base;
}

BaseContext::~BaseContext()
{
    fz_drop_context(_ctx);
}

fz_context* BaseContext::thread_context() const
{
    ThreadClone& clone = thread_clone;
    if (clone.generation != _generation || !clone.ctx) {
        fz_drop_context(clone.ctx);
        clone.ctx = fz_clone_context(_ctx);
        clone.generation = _generation;
        if (!clone.ctx)
            KIT_FAIL(FZ_ERROR_MEMORY, "cannot clone the MuPDF context");
        make_quiet(clone.ctx);
    }
    return clone.ctx;
}

std::uint64_t BaseContext::generations()
{
    return made.load();
}

} // namespace kit
