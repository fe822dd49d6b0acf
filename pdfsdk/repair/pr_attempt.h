// The guarded MuPDF call of the repair code, which the engine and the kit
// both link: body runs inside fz_try; false when MuPDF raised. body must be
// noexcept and keep only trivially destructible locals, since MuPDF leaves
// it by longjmp. Nothing is logged: MuPDF's own warnings say what it met.
#ifndef KESTROVA_PDFSDK_PR_ATTEMPT_H
#define KESTROVA_PDFSDK_PR_ATTEMPT_H

#include <mupdf/fitz.h>

#include <type_traits>

template <class Body>
bool pr_attempt(fz_context* ctx, Body&& body) noexcept
{
    static_assert(noexcept(body()), "MuPDF calls run in a noexcept body");
    static_assert(std::is_void_v<decltype(body())>, "results leave through captures");
    // volatile: it outlives a longjmp out of the try block.
    volatile bool failed = false;
    fz_try(ctx) { body(); }
    fz_catch(ctx) { failed = true; }
    return !failed;
}

#endif // KESTROVA_PDFSDK_PR_ATTEMPT_H
