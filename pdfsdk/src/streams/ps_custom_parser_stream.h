// CPsCustomParserStream: bytes that come from, and go to, the caller's
// procedures. Every read and write names its offset; the size is what the
// size procedure says, so appending writes there. There is no position and
// no end: the position is always 0, the end is never reached and flushing
// reports false.
#ifndef KESTROVA_PDFSDK_PS_CUSTOM_PARSER_STREAM_H
#define KESTROVA_PDFSDK_PS_CUSTOM_PARSER_STREAM_H

#include "kestrovapdfsdk_types.h"
#include "streams/ps_parser_stream.h"

class CPsCustomParserStream final : public CPsParserStream {
public:
    CPsCustomParserStream(PsStreamReadProc read_proc, void* client_data) noexcept
        : read_proc(read_proc)
        , client_data(client_data)
    {
    }

    // Raises 452 without a size procedure.
    std::int64_t get_size() override;
    std::int64_t get_pos() override { return 0; }
    bool is_eof() override { return false; }
    // True when the read procedure copies exactly size bytes; raises 450
    // without one.
    bool read_at(std::int64_t offset, std::uint8_t* buffer, std::size_t size) override;
    // Reads what the size procedure says is there, as one read_at.
    std::int64_t read_some(std::int64_t offset, std::uint8_t* buffer, std::size_t size) override;
    // True when the write procedure stores exactly size bytes; raises 451
    // without one.
    bool write_at(std::int64_t offset, const std::uint8_t* buffer, std::size_t size) override;
    bool flush() override { return false; }
    // The procedures cannot shorten the caller's data: true only when there
    // is nothing past size.
    bool truncate(std::int64_t size) override { return size >= get_size(); }

    // Set straight by the stream's setters; null until set (read_proc may
    // be set to null too).
    PsStreamReadProc read_proc;
    PsStreamWriteProc write_proc = nullptr;
    PsStreamDestroyProc destroy_proc = nullptr;
    PsStreamGetSizeProc get_size_proc = nullptr;
    void* const client_data;
};

#endif // KESTROVA_PDFSDK_PS_CUSTOM_PARSER_STREAM_H
