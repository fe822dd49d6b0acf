// MuPDF contexts for the kit: one base context with real locks, alive while
// any kit document is, and a clone of it per thread. The base is never used
// for work, only cloned.
#ifndef KESTROVA_PDFSDK_KIT_CONTEXT_H
#define KESTROVA_PDFSDK_KIT_CONTEXT_H

#include <mupdf/fitz.h>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace kit {

// True for a context of the kit's (a base or a thread's clone); the
// engine's own MuPDF contexts, with their own allocator, are not.
bool is_kit_context(const fz_context* ctx) noexcept;

// The memory drawing or reading one page may take. The kit counts the large
// blocks its contexts hold (images, pixmaps, the store); while a page is
// drawn or read on a thread, a large allocation made there that would take
// the count past the bound is refused once MuPDF's store has let go of what
// it can. MuPDF then leaves that part of the page out and goes on, instead
// of holding gigabytes for one page.
inline constexpr std::size_t page_memory_default_bound = std::size_t(512) << 20;

class PageMemoryScope {
public:
    PageMemoryScope() noexcept;
    ~PageMemoryScope();
    PageMemoryScope(const PageMemoryScope&) = delete;
    PageMemoryScope& operator=(const PageMemoryScope&) = delete;

    // An allocation was refused on this thread since the scope began.
    bool refused() const noexcept;

private:
    std::uint64_t _refusals_before;
};

std::size_t page_memory_bound() noexcept;
void set_page_memory_bound(std::size_t bytes) noexcept;
// The bytes the kit's large blocks hold now.
std::size_t large_memory_in_use() noexcept;

class BaseContext {
public:
    // The current base context, made when none is alive; raises kit::Error
    // when MuPDF cannot be set up.
    static std::shared_ptr<BaseContext> acquire();

    ~BaseContext();
    BaseContext(const BaseContext&) = delete;
    BaseContext& operator=(const BaseContext&) = delete;

    // The calling thread's clone of this base, made on first use.
    fz_context* thread_context() const;

    // Bases made so far in this process (each lives while documents hold it).
    static std::uint64_t generations();

    // The base's fz_context, dropped after the base and every clone of it.
    struct Root {
        explicit Root(fz_context* context) : ctx(context) {}
        ~Root();
        Root(const Root&) = delete;
        Root& operator=(const Root&) = delete;
        fz_context* ctx;
    };

private:
    BaseContext(std::shared_ptr<Root> root, std::uint64_t generation) : _root(std::move(root)), _generation(generation) {}

    std::shared_ptr<Root> _root;
    std::uint64_t _generation;
};

} // namespace kit

#endif // KESTROVA_PDFSDK_KIT_CONTEXT_H
