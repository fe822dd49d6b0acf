#pragma once

#include <stop_token>

namespace Kestrova::Shared::Services::Storage {
class ByteStream;
}

namespace Kestrova::DocumentManagement {

// Streams source into target as one gzip member at zlib's balanced level,
// 64 KiB at a time, so that memory stays flat for any size. Blocking: run it
// on the pool. Throws on a stream or compressor failure and
// OperationCanceledException when stopped.
class GzipCompressor
{
public:
    static constexpr long long ChunkSize = 64 * 1024;

    static void Compress(Shared::Services::Storage::ByteStream& source, Shared::Services::Storage::ByteStream& target,
                         std::stop_token stop = {});
};

} // namespace Kestrova::DocumentManagement
