// PdfException: the one failure of the engine. Making one records its code
// and text as the calling thread's last error at once (except inside
// api_attempt, for steps whose failure the caller survives).
#ifndef KESTROVA_PDFSDK_PDF_EXCEPTION_H
#define KESTROVA_PDFSDK_PDF_EXCEPTION_H

#include "kestrovapdfsdk_types.h"

#include <exception>
#include <string>

class PdfException : public std::exception {
public:
    // function is "Class::method"; the text is
    // "Error: <code>, <function>, <line>\n" (the file stays out of it).
    PdfException(std::string file, std::string function, int line, int code);

    const char* what() const noexcept override { return _message.c_str(); }
    int get_error_code() const noexcept { return _code; }
    const std::string& file() const noexcept { return _file; }
    const std::string& function() const noexcept { return _function; }
    int line() const noexcept { return _line; }

private:
    std::string _file;
    std::string _function;
    int _line;
    int _code;
    std::string _message;
};

// Invariant decimal text of an integer (never the user's locale), as the
// error texts carry it.
std::string int_to_text(long long value);

// Raises code in function at the current source line.
#define KV_PDF_RAISE(function, code) throw PdfException(__FILE__, (function), __LINE__, (code))

#endif // KESTROVA_PDFSDK_PDF_EXCEPTION_H
