// The bridge to MuPDF: the one base fz_context (real locks, messages to the
// engine log), per-thread clones, and fz_guard, which runs MuPDF calls
// inside fz_try and raises the failure as a PdfException after the block.
#ifndef KESTROVA_PDFSDK_PS_FZ_CONTEXT_H
#define KESTROVA_PDFSDK_PS_FZ_CONTEXT_H

#include "api/pdf_exception.h"

#include <mupdf/fitz.h>

#include <memory>
#include "api/ps_source_location.h"
#include <string>
#include <type_traits>

struct FzContextDrop {
    void operator()(fz_context* ctx) const noexcept { fz_drop_context(ctx); }
};
using FzContextPtr = std::unique_ptr<fz_context, FzContextDrop>;

class CPsFzContext {
public:
    // The process's base context, made on first use; raises code 8 from
    // "CPdfSDK::init_library" when MuPDF cannot be set up.
    static fz_context* base();
    // A context for another thread, sharing the base's store and locks.
    static FzContextPtr clone();
};

// Logs the message of the MuPDF error being caught; returns its code.
int fz_record_caught(fz_context* ctx) noexcept;

// Runs body, which calls MuPDF, inside fz_try. body must be noexcept and
// keep only trivially destructible locals, since MuPDF leaves it by
// longjmp; its result is a scalar. A MuPDF error becomes
// PdfException(code) from function once the try block has ended.
template <class Body>
auto fz_guard(fz_context* ctx, const char* function, int code, Body&& body,
              ps_source_location where = ps_source_location::current()) -> decltype(body())
{
    static_assert(noexcept(body()), "MuPDF calls run in a noexcept body");
    using Result = decltype(body());
    static_assert(std::is_void_v<Result> || std::is_scalar_v<Result>, "results cross longjmp as scalars");
    // volatile: both outlive a longjmp out of the try block.
    volatile bool failed = false;
    if constexpr (std::is_void_v<Result>) {
        fz_try(ctx) { body(); }
        fz_catch(ctx) {
            fz_record_caught(ctx);
            failed = true;
        }
        if (failed)
            throw PdfException(where.file_name(), function, static_cast<int>(where.line()), code);
    } else {
        volatile Result result{};
        fz_try(ctx) { result = body(); }
        fz_catch(ctx) {
            fz_record_caught(ctx);
            failed = true;
        }
        if (failed)
            throw PdfException(where.file_name(), function, static_cast<int>(where.line()), code);
        return result;
    }
}

#endif // KESTROVA_PDFSDK_PS_FZ_CONTEXT_H
