// The bridge to MuPDF: the one base fz_context (real locks, messages to the
// engine log), per-thread clones, and the guarded call: fz_attempt runs
// MuPDF calls inside fz_try and reports failure, fz_guard raises it as a
// PdfException after the block.
#ifndef KESTROVA_PDFSDK_PS_FZ_CONTEXT_H
#define KESTROVA_PDFSDK_PS_FZ_CONTEXT_H

#include "api/pdf_exception.h"
#include "api/ps_source_location.h"

#include <mupdf/fitz.h>

#include <cstdio>
#include <memory>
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

// What fz_attempt caught, for callers that tell failures apart.
struct FzCaught {
    int code = 0;
    char message[256] = "";
};

// The one place engine code enters fz_try. Runs body, which calls MuPDF;
// body must be noexcept and keep only trivially destructible locals, since
// MuPDF leaves it by longjmp. False when MuPDF raised: the message is
// logged (and copied into caught when given), no error is recorded. What
// body writes outside itself is only meaningful when it returns true.
template <class Body>
bool fz_attempt(fz_context* ctx, Body&& body, FzCaught* caught = nullptr) noexcept
{
    static_assert(noexcept(body()), "MuPDF calls run in a noexcept body");
    static_assert(std::is_void_v<decltype(body())>, "results leave through captures");
    // volatile: it outlives a longjmp out of the try block.
    volatile bool failed = false;
    fz_try(ctx) { body(); }
    fz_catch(ctx)
    {
        if (caught)
            std::snprintf(caught->message, sizeof caught->message, "%s", fz_caught_message(ctx));
        const int code = fz_record_caught(ctx);
        if (caught)
            caught->code = code;
        failed = true;
    }
    return !failed;
}

// Runs body as fz_attempt does; a MuPDF error becomes PdfException(code)
// from function once the try block has ended. body's result is a scalar.
template <class Body>
auto fz_guard(fz_context* ctx, const char* function, int code, Body&& body,
              ps_source_location where = ps_source_location::current()) -> decltype(body())
{
    static_assert(noexcept(body()), "MuPDF calls run in a noexcept body");
    using Result = decltype(body());
    static_assert(std::is_void_v<Result> || std::is_scalar_v<Result>, "results cross longjmp as scalars");
    if constexpr (std::is_void_v<Result>) {
        if (!fz_attempt(ctx, body))
            throw PdfException(where.file_name(), function, static_cast<int>(where.line()), code);
    } else {
        Result result{};
        if (!fz_attempt(ctx, [&]() noexcept { result = body(); }))
            throw PdfException(where.file_name(), function, static_cast<int>(where.line()), code);
        return result;
    }
}

#endif // KESTROVA_PDFSDK_PS_FZ_CONTEXT_H
