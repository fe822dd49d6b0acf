/*
 * Builds each kit::Error with a what() text that joins message, code and function name, while the
 * parts stay readable one by one. A MuPDF error comes in two steps: copy_caught fills a fixed
 * buffer, and raise throws from that buffer later.
 */
#include "kit_error.h"

#include <cstring>

namespace kit {

namespace {

std::string describe(int code, const Site& site, const std::string& message)
{
    std::string text = message.empty() ? "MuPDF error" : message;
    text += " (code " + std::to_string(code) + ", " + (site.function ? site.function : "") + ")";
    return text;
}

} // namespace

Error::Error(int code, const Site& site, std::string message)
    : std::runtime_error(describe(code, site, message))
    , _code(code)
    , _file(site.file ? site.file : "")
    , _function(site.function ? site.function : "")
    , _line(site.line)
    , _expression(site.expression ? site.expression : "")
    , _message(std::move(message))
{
}

void fail(int code, const Site& site, std::string message)
{
    throw Error(code, site, std::move(message));
}

namespace detail {

void copy_caught(fz_context* ctx, Caught& caught) noexcept
{
    caught.code = fz_caught(ctx);
    const char* message = fz_caught_message(ctx);
    if (message) {
        // strncpy writes no terminator when the message has 255 bytes or more, so the last byte is
        // set by hand.
        std::strncpy(caught.message.data(), message, caught.message.size() - 1);
        caught.message.back() = '\0';
    }
}

void raise(const Site& site, const Caught& caught)
{
    throw Error(caught.code, site, caught.message.data());
}

} // namespace detail

} // namespace kit
