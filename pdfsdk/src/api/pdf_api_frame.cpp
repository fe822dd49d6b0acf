/*
 * Holds the last error and a mute depth for each thread, and the one recursive mutex shared by all
 * threads. Raising a PdfException writes to the error slot unless the thread is muted, and
 * api_call writes its outcome there; the getters read the slot of the thread they run on.
 */
#include "api/pdf_api_frame.h"

namespace {

struct LastError {
    int code = kPdfErrorUnknown; // nothing recorded yet
    std::string message;
};

LastError& last_error() noexcept
{
    thread_local LastError error;
    return error;
}

int& muted_depth() noexcept
{
    thread_local int depth = 0;
    return depth;
}

} // namespace

std::recursive_mutex& get_api_mutex()
{
    static std::recursive_mutex mutex;
    return mutex;
}

void set_api_error(int code, const char* message) noexcept
{
    LastError& error = last_error();
    error.code = code;
    try {
        // A null message keeps the earlier text, so the fallback appears only in an empty slot:
        // code 3 gives "PdfSDK error 3".
        if (message)
            error.message = message;
        if (error.message.empty())
            error.message = "PdfSDK error " + int_to_text(code);
    } catch (...) {
        // Out of memory while recording: the code still stands.
    }
}

int api_error_code() noexcept
{
    return last_error().code;
}

const std::string& api_error_message() noexcept
{
    return last_error().message;
}

void set_general_error(const ps_source_location& where) noexcept
{
    try {
        const std::string text = std::string("General error: ") + where.file_name() + ", " +
                                 int_to_text(static_cast<int>(where.line()));
        set_api_error(kPdfErrorUnknown, text.c_str());
    } catch (...) {
        set_api_error(kPdfErrorUnknown, nullptr);
    }
}

ApiErrorsMuted::ApiErrorsMuted() noexcept
{
    ++muted_depth();
}

ApiErrorsMuted::~ApiErrorsMuted()
{
    --muted_depth();
}

bool api_errors_muted() noexcept
{
    return muted_depth() > 0;
}
