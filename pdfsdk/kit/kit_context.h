// MuPDF contexts for the kit: one base context with real locks, alive while
// any kit document is, and a clone of it per thread. The base is never used
// for work, only cloned.
#ifndef KESTROVA_PDFSDK_KIT_CONTEXT_H
#define KESTROVA_PDFSDK_KIT_CONTEXT_H

#include <mupdf/fitz.h>

#include <cstdint>
#include <memory>

namespace kit {

// True for a context of the kit's (a base or a thread's clone); the
// engine's own MuPDF contexts, with their own allocator, are not.
bool is_kit_context(const fz_context* ctx) noexcept;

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
