/*
 * Passes stream calls on to one shared parser stream, which holds the bytes and does the work. The
 * public read and write go through read_operation and write_operation, which turn a refusal into a
 * raised error, while the engine's own calls get false back. Calls that reach the stream through
 * bytes() raise when there is none.
 */
#include "streams/ps_stream.h"

#include "api/pdf_exception.h"
#include "sdk/pdf_pdfsdk.h"

namespace {

// Keeps bits 0 to 31: 4294967301 comes out as 5, and 3221225472 (3 GiB) as -1073741824, so callers
// must expect a negative size.
int low_32_bits(std::int64_t value) noexcept
{
    return static_cast<int>(static_cast<std::uint32_t>(value));
}

} // namespace

// The cast goes sideways from the interface to an unrelated base, so it needs dynamic_cast; a
// foreign handle gives null and raises like a null one.
CPsStream* CPsStream::cast_to_basic(PsStream* handle)
{
    CPsStream* stream = handle ? dynamic_cast<CPsStream*>(handle) : nullptr;
    if (!stream || stream->kind() < kFileStream || stream->kind() > kProcStream)
        KV_PDF_RAISE("CPsStream::cast_to_basic", kPdfErrorMalformedInput);
    return stream;
}

CPsParserStream& CPsStream::bytes(const char* function) const
{
    if (!_stream)
        KV_PDF_RAISE(function, kPdfErrorMalformedInput);
    return *_stream;
}

bool CPsStream::read_from(std::uint8_t* buffer, int offset, int size)
{
    CPsParserStream& stream = bytes("CPsStream::read_from");
    if (!buffer)
        KV_PDF_RAISE("CPsStream::read_from", kPdfErrorMalformedInput);
    // A negative size must stop here: cast to size_t, -1 would become the largest possible count.
    return size >= 0 && stream.read_at(offset, buffer, static_cast<std::size_t>(size));
}

bool CPsStream::write_from(const std::uint8_t* buffer, int offset, int size)
{
    CPsParserStream& stream = bytes("CPsStream::write_from");
    if (!buffer)
        KV_PDF_RAISE("CPsStream::write_from", kPdfErrorMalformedInput);
    return size >= 0 && stream.write_at(offset, buffer, static_cast<std::size_t>(size));
}

bool CPsStream::write(const std::uint8_t* buffer, int size)
{
    CPsParserStream& stream = bytes("CPsStream::write");
    if (!buffer)
        KV_PDF_RAISE("CPsStream::write", kPdfErrorMalformedInput);
    // The end is found from the 64-bit size, so appending is not bound by what an int offset can
    // name.
    return size >= 0 && stream.append(buffer, static_cast<std::size_t>(size));
}

int CPsStream::get_size()
{
    return low_32_bits(bytes("CPsStream::get_size").get_size());
}

int CPsStream::get_pos()
{
    return low_32_bits(bytes("CPsStream::get_pos").get_pos());
}

bool CPsStream::flush()
{
    return bytes("CPsStream::flush").flush();
}

void CPsStream::start_write_back()
{
    bytes("CPsStream::start_write_back").start_write_back();
}

bool CPsStream::is_eof()
{
    return bytes("CPsStream::is_eof").is_eof();
}

// A refused read or write is reported as such, not as success.
bool CPsStream::read_operation(int offset, std::uint8_t* buffer, int size, const char* function)
{
    // Checked here too, so that the error carries the caller's function name; read_from would
    // raise under its own.
    if (!buffer)
        KV_PDF_RAISE(function, kPdfErrorMalformedInput);
    if (!read_from(buffer, offset, size))
        KV_PDF_RAISE(function, kPdfErrorReadData);
    return true;
}

bool CPsStream::write_operation(int offset, const std::uint8_t* buffer, int size, const char* function)
{
    if (!buffer)
        KV_PDF_RAISE(function, kPdfErrorMalformedInput);
    if (!write_from(buffer, offset, size))
        KV_PDF_RAISE(function, kPdfErrorWriteData);
    return true;
}

void destroy_stream(CPsStream* stream)
{
    CPdfSDK::instance().destroy_stream(stream);
}

CPsMemoryStream::CPsMemoryStream()
    : CPsMemoryStream(std::make_shared<CPsMemoryParserStream>())
{
}

// The pointer is copied into the base, not moved, because the reference is bound from it
// afterwards. The base's shared pointer then keeps that reference valid.
CPsMemoryStream::CPsMemoryStream(std::shared_ptr<CPsMemoryParserStream> memory) noexcept
    : CPsStreamOps(kMemoryStream, memory)
    , _memory(*memory)
{
}

bool CPsMemoryStream::Resize(int size)
{
    return _memory.resize(size);
}

int CPsMemoryStream::get_data_size() const noexcept
{
    return low_32_bits(_memory.get_size());
}
