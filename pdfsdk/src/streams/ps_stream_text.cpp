/*
 * Loads a whole stream into one string once the format is known to be JSON or XML.
 */
#include "streams/ps_stream_text.h"

#include "api/pdf_exception.h"
#include "streams/ps_stream.h"

#include <cstdint>

std::string read_stream_text(CPsStream& stream, PsDataFormat format, const char* function)
{
    if (format != kDataFormatJson && format != kDataFormatXml)
        KV_PDF_RAISE(function, kPdfErrorDataFormat);
    const int size = stream.get_size();
    // A 3 GiB stream reports a negative int size and is refused here, before the cast to size_t
    // could ask for a huge string.
    if (size < 0)
        KV_PDF_RAISE(function, kPdfErrorReadData);
    std::string text(static_cast<std::size_t>(size), '\0');
    if (size > 0 && !stream.read_from(reinterpret_cast<std::uint8_t*>(text.data()), 0, size))
        KV_PDF_RAISE(function, kPdfErrorReadData);
    return text;
}
