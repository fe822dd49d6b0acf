// CPsParserStream: the bytes behind an engine stream (a file, a memory
// buffer or the caller's procedures). It is what MuPDF reads documents from
// and writes them into, through the reader and writer made here, and what
// the engine's own readers and writers use. Shared: a document opened from a
// stream keeps its reader, and with it these bytes, after the stream is gone.
//
// Offsets are 64-bit here; the interface's 32-bit values are widened on the
// way in and cut on the way out by CPsStream.
#ifndef KESTROVA_PDFSDK_PS_PARSER_STREAM_H
#define KESTROVA_PDFSDK_PS_PARSER_STREAM_H

#include <mupdf/fitz.h>

#include <cstddef>
#include <cstdint>
#include <memory>

// Sees the bytes a writer writes, at their offsets, just before they go to
// the stream (the signed save digests a copy while it is written).
class CPsWriteTap {
public:
    virtual ~CPsWriteTap() = default;
    virtual void written(std::int64_t offset, const std::uint8_t* data, std::size_t size) noexcept = 0;
};

class CPsParserStream : public std::enable_shared_from_this<CPsParserStream> {
public:
    CPsParserStream() = default;
    CPsParserStream(const CPsParserStream&) = delete;
    CPsParserStream& operator=(const CPsParserStream&) = delete;
    virtual ~CPsParserStream() = default;

    virtual std::int64_t get_size() = 0;
    virtual std::int64_t get_pos() = 0;
    virtual bool is_eof() { return get_pos() >= get_size(); }
    // Reads by the rule of the kind; false when the stream refuses the read.
    virtual bool read_at(std::int64_t offset, std::uint8_t* buffer, std::size_t size) = 0;
    // Up to size bytes at offset: how many were read, 0 at the end, -1 when
    // the stream refuses. What MuPDF's reader pulls its blocks with.
    virtual std::int64_t read_some(std::int64_t offset, std::uint8_t* buffer, std::size_t size) = 0;
    // Writes all size bytes at offset; false when the stream refuses.
    virtual bool write_at(std::int64_t offset, const std::uint8_t* buffer, std::size_t size) = 0;
    virtual bool flush() = 0;
    // Starts writing what was written so far to storage without waiting
    // for it, so that a later flush has less to wait for.
    virtual void start_write_back() {}
    // Ends the data at size (MuPDF's writer cuts off what follows a full
    // save); false when the stream cannot.
    virtual bool truncate(std::int64_t size) = 0;
    // Writes after the last byte.
    bool append(const std::uint8_t* buffer, std::size_t size) { return write_at(get_size(), buffer, size); }

    // MuPDF's views of these bytes, each holding its own reference. A reader
    // reads at its own position (fz_seek works). A writer starts after the
    // last byte, can seek, tell and truncate, and hands out a reader of what
    // it wrote (fz_stream_from_output), which MuPDF's incremental writer
    // needs.
    // Call outside fz_try: they run MuPDF through fz_guard and raise code 2
    // when MuPDF cannot make the object. The caller drops the result.
    fz_stream* open_reader(fz_context* ctx);
    // tap (may be null, kept by the caller while the writer lives) sees
    // every write; buffer_size 0 takes the usual buffer.
    fz_output* open_writer(fz_context* ctx, CPsWriteTap* tap = nullptr, std::size_t buffer_size = 0);
};

#endif // KESTROVA_PDFSDK_PS_PARSER_STREAM_H
