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
    start_freetype(ctx);
    std::shared_ptr<BaseContext> base(new BaseContext(std::make_shared<Root>(ctx), ++made));
    current_base = base;
    return base;
}

BaseContext::Root::~Root()
{
    fz_drop_context(ctx);
}

BaseContext::~BaseContext() = default;

fz_context* BaseContext::thread_context() const
{
    ThreadClone& clone = thread_clone;
    if (clone.generation != _generation || !clone.ctx) {
        fz_drop_context(clone.ctx);
        clone.ctx = nullptr;
        clone.root = _root;
        clone.ctx = fz_clone_context(_root->ctx);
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
