/*
 * Forwards reads, writes and size queries to the caller's procedures, passing the same client data
 * each time. A procedure that is not set raises its own error, while a range the procedures cannot
 * express, or a transfer of the wrong length, is answered with a failure value. read_some joins
 * the two reading sides: it asks for the size, clips the request to it and goes through read_at.
 */
#include "streams/ps_custom_parser_stream.h"

#include "api/pdf_exception.h"

#include <algorithm>
#include <limits>

namespace {

constexpr std::int64_t kIntMax = std::numeric_limits<int>::max();

// The procedures take int offsets and sizes: anything wider is refused
// rather than cut.
bool fits_procedure(std::int64_t offset, std::size_t size) noexcept
{
    // An offset of 2147483647 still passes and 2147483648 does not; the sign test keeps negative
    // offsets out as well.
    return offset >= 0 && offset <= kIntMax && size <= static_cast<std::size_t>(kIntMax);
}

} // namespace

std::int64_t CPsCustomParserStream::get_size()
{
    if (!get_size_proc)
        KV_PDF_RAISE("CPsCustomParserStream::get_size", kPdfErrorStreamSizeProc);
    return get_size_proc(client_data);
}

bool CPsCustomParserStream::read_at(std::int64_t offset, std::uint8_t* buffer, std::size_t size)
{
    if (!read_proc)
        KV_PDF_RAISE("CPsCustomParserStream::read", kPdfErrorStreamReadProc);
    if (!buffer || !fits_procedure(offset, size))
        return false;
    const int wanted = static_cast<int>(size);
    // A short count and a negative error code from the procedure both differ from wanted, so
    // either one gives false.
    return read_proc(static_cast<int>(offset), buffer, wanted, client_data) == wanted;
}

std::int64_t CPsCustomParserStream::read_some(std::int64_t offset, std::uint8_t* buffer, std::size_t size)
{
    const std::int64_t total = get_size();
    if (offset < 0)
        return -1;
    if (offset >= total)
        return 0;
    // With a total of 100, an offset of 90 and a size of 64, n is 10. The checks above make the
    // difference at least 1, so the unsigned cast keeps its value.
    const std::size_t n = std::min(size, static_cast<std::size_t>(total - offset));
    return read_at(offset, buffer, n) ? static_cast<std::int64_t>(n) : -1;
}

bool CPsCustomParserStream::write_at(std::int64_t offset, const std::uint8_t* buffer, std::size_t size)
{
    if (!write_proc)
        KV_PDF_RAISE("CPsCustomParserStream::write", kPdfErrorStreamWriteProc);
    if (!buffer || !fits_procedure(offset, size))
        return false;
    const int wanted = static_cast<int>(size);
    return write_proc(static_cast<int>(offset), buffer, wanted, client_data) == wanted;
}
