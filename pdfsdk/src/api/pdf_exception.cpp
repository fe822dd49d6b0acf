#include "api/pdf_exception.h"

#include "api/pdf_api_frame.h"
#include "sdk/pdf_utils.h"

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
