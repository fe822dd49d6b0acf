// MuPDF contexts for the kit: one base context with real locks, alive while
// any kit document is, and a clone of it per thread. The base is never used
// for work, only cloned.
#ifndef KESTROVA_PDFSDK_KIT_CONTEXT_H
#define KESTROVA_PDFSDK_KIT_CONTEXT_H

#include <mupdf/fitz.h>

#include <cstdint>
#include <memory>

namespace kit {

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

private:
    BaseContext(fz_context* ctx, std::uint64_t generation) : _ctx(ctx), _generation(generation) {}

    fz_context* _ctx;
    std::uint64_t _generation;
};

} // namespace kit

#endif // KESTROVA_PDFSDK_KIT_CONTEXT_H
