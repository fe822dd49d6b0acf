/*
 * Builds the engine's exception and its text, and records both as the thread's last error during
 * construction, before any handler runs.
 */
#include "api/pdf_exception.h"

#include "api/pdf_api_frame.h"

#include <array>
#include <charconv>

std::string int_to_text(long long value)
{
    // A 64-bit value needs at most 19 digits and a sign, so 24 characters always suffice.
    std::array<char, 24> digits{};
    const auto [end, ec] = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    return std::string(digits.data(), end);
}

PdfException::PdfException(std::string file, std::string function, int line, int code)
    : _file(std::move(file))
    , _function(std::move(function))
    , _line(line)
    , _code(code)
{
    _message = "Error: " + int_to_text(code) + ", " + _function + ", " + int_to_text(line) + "\n";
    if (!api_errors_muted())
        set_api_error(_code, _message.c_str());
}

[[noreturn]] void throw_not_implemented(const char* function)
{
    KV_PDF_RAISE(function, kPdfErrorNotImplemented);
}
