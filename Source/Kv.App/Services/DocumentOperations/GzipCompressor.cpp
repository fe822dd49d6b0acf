/*
 * Compresses one byte stream into another in gzip format, a chunk at a time, so the buffers stay
 * the same size however long the source is. Compress feeds each chunk to zlib and writes what
 * comes out, while Deflater owns the zlib state and frees it on every exit, exceptions included.
 */
#include "Kv.App/Services/DocumentOperations/GzipCompressor.h"

#include "Kv.Shared.Services/Storage/ByteStream.h"
#include "Kv.Shared.Types/Async/OperationCanceledException.h"

#include <stdexcept>
#include <vector>

#include <zlib.h>

namespace Kestrova::DocumentManagement {

namespace {

// The window bits that ask zlib for a gzip header and trailer.
constexpr int GzipWindowBits = 15 + 16;

class Deflater
{
public:
    Deflater()
    {
        if (deflateInit2(&_stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, GzipWindowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK)
            throw std::runtime_error("Unable to start the gzip compressor");
    }
    ~Deflater() { deflateEnd(&_stream); }
    // Two copies would both call deflateEnd on the same internal state.
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;

    z_stream& Stream() { return _stream; }

private:
    // Zeroed because deflateInit2 reads the allocator fields, where null selects zlib's own
    // allocator.
    z_stream _stream{};
};

} // namespace

void GzipCompressor::Compress(Shared::Services::Storage::ByteStream& source,
                              Shared::Services::Storage::ByteStream& target, std::stop_token stop)
{
    Deflater deflater;
    z_stream& stream = deflater.Stream();
    std::vector<char> input(static_cast<std::size_t>(ChunkSize));
    std::vector<char> output(static_cast<std::size_t>(ChunkSize));
    int flush = Z_NO_FLUSH;
    while (flush != Z_FINISH) {
        // Checked once per chunk; whatever was already written stays in the target.
        if (stop.stop_requested())
            throw Shared::Types::Async::OperationCanceledException();
        const qint64 read = source.Read(input.data(), ChunkSize);
        if (read < 0)
            throw std::runtime_error("Unable to read the file to compress");
        // A read of 0 bytes marks the end and causes one last pass with no input, which writes the
        // remaining data and the trailer. An empty source therefore still gives a complete gzip
        // stream.
        flush = read == 0 ? Z_FINISH : Z_NO_FLUSH;
        stream.next_in = reinterpret_cast<Bytef*>(input.data());
        stream.avail_in = static_cast<uInt>(read);
        // A completely filled output buffer may mean zlib holds more, so it is called again until
        // space is left over. If nothing was pending, that extra call yields Z_BUF_ERROR and 0
        // bytes, which is harmless; hence only Z_STREAM_ERROR throws.
        do {
            stream.next_out = reinterpret_cast<Bytef*>(output.data());
            stream.avail_out = static_cast<uInt>(output.size());
            const int status = deflate(&stream, flush);
            if (status == Z_STREAM_ERROR)
                throw std::runtime_error("The gzip compressor failed");
            const auto produced = static_cast<qint64>(output.size() - stream.avail_out);
            if (produced > 0)
                target.Write(output.data(), produced);
        } while (stream.avail_out == 0);
    }
    target.Flush();
}

} // namespace Kestrova::DocumentManagement
