// The operation frame every exported function runs in, and the last error.
//
// The last error is kept per thread, so a worker never reads another
// thread's failure; on one thread it behaves as one process-wide slot.
#ifndef KESTROVA_PDFSDK_PDF_API_FRAME_H
#define KESTROVA_PDFSDK_PDF_API_FRAME_H

#include "api/pdf_exception.h"
#include "api/ps_source_location.h"

#include <mutex>
#include <string>
#include <type_traits>

// The one recursive mutex that serialises the flat interface.
std::recursive_mutex& get_api_mutex();

// Stores code and, when given, message; an empty message becomes
// "PdfSDK error <code>".
void set_api_error(int code, const char* message) noexcept;
int api_error_code() noexcept;
const std::string& api_error_message() noexcept;

// How an export runs (column of pdf_interface_table.h).
enum class ApiFrame {
    FRAME,       // locked; success records "No error"; fails with 0/false/null
    FRAME_INDEX, // as FRAME, fails with -1
    FRAME_KEEP,  // locked; success keeps the last error
    NO_LOCK,     // no lock; success keeps the last error
};

// Records code 1 "General error: <file>, <line>".
void set_general_error(const ps_source_location& where) noexcept;

// While one lives on a thread, a PdfException made there records nothing.
class ApiErrorsMuted {
public:
    ApiErrorsMuted() noexcept;
    ~ApiErrorsMuted();
    ApiErrorsMuted(const ApiErrorsMuted&) = delete;
    ApiErrorsMuted& operator=(const ApiErrorsMuted&) = delete;
};
bool api_errors_muted() noexcept;

// Runs body, an engine step whose failure the caller survives: true when
// it succeeded, false when it raised a PdfException, which records nothing
// then, so no stale code is left as the last error. Other exceptions (out
// of memory) pass on to the operation's frame.
template <class Body>
bool api_attempt(Body&& body)
{
    const ApiErrorsMuted muted;
    try {
        body();
        return true;
    } catch (const PdfException&) {
        return false;
    }
}

template <class R, ApiFrame F>
constexpr R api_failure_value() noexcept
{
    if constexpr (std::is_pointer_v<R>)
        return nullptr;
    else if constexpr (F == ApiFrame::FRAME_INDEX)
        return R(-1);
    else
        return R{};
}

// Runs body as an exported operation: takes the API lock, turns a
// PdfException into its code and any other exception into code 1, and
// returns the failure value. Nothing escapes.
template <class R, ApiFrame F, class Body>
R api_call(Body&& body, ps_source_location where = ps_source_location::current()) noexcept
{
    constexpr bool records_success = F == ApiFrame::FRAME || F == ApiFrame::FRAME_INDEX;
    std::unique_lock<std::recursive_mutex> lock(get_api_mutex(), std::defer_lock);
    try {
        if constexpr (F != ApiFrame::NO_LOCK)
            lock.lock();
        if constexpr (std::is_void_v<R>) {
            body();
            if constexpr (records_success)
                set_api_error(kPdfErrorNone, "No error");
            return;
        } else {
            R result = body();
            if constexpr (records_success)
                set_api_error(kPdfErrorNone, "No error");
            return result;
        }
    } catch (const PdfException& e) {
        set_api_error(e.get_error_code(), e.what());
    } catch (...) {
        set_general_error(where);
    }
    if constexpr (!std::is_void_v<R>)
        return api_failure_value<R, F>();
}

#endif // KESTROVA_PDFSDK_PDF_API_FRAME_H
