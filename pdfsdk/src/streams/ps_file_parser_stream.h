// CPsFileParserStream: the bytes of a file on disk, read and written at
// offsets. Reads may come back short at the end of the file; writes are
// whole or refused.
#ifndef KESTROVA_PDFSDK_PS_FILE_PARSER_STREAM_H
#define KESTROVA_PDFSDK_PS_FILE_PARSER_STREAM_H

#include "kestrovapdfsdk_types.h"
#include "streams/ps_parser_stream.h"

#include <memory>
#include <string>

class CPsFileParserStream final : public CPsParserStream {
public:
    // Opens the regular file at path (UTF-8) in mode, read as bits: 1 read
    // only (the file must exist), else read and write, creating a missing
    // file; 2 empties it too. Read only wins. Null when it cannot be opened.
    static std::shared_ptr<CPsFileParserStream> open(const std::string& path, PsFileMode mode);

    explicit CPsFileParserStream(int fd) noexcept : _fd(fd) {}
    ~CPsFileParserStream() override;

    std::int64_t get_size() override;
    std::int64_t get_pos() override { return _pos; }
    // Refused at a negative offset or at or past the end; otherwise true
    // when at least one byte was read (a read past the end fills part).
    bool read_at(std::int64_t offset, std::uint8_t* buffer, std::size_t size) override;
    std::int64_t read_some(std::int64_t offset, std::uint8_t* buffer, std::size_t size) override;
    // The file grows as needed; a short write (a full disk) is refused.
    bool write_at(std::int64_t offset, const std::uint8_t* buffer, std::size_t size) override;
    bool flush() override;
    // Starts writing the bytes of the range to the disk without waiting, so
    // a later flush has less to wait for.
    void start_writeback(std::int64_t offset, std::int64_t size) noexcept;
    void start_write_back() override;
    // Allocates the disk space of the first size bytes at once, the file's
    // size unchanged, so a long write after it finds its blocks ready. Only
    // a hint: a file system without it writes as before.
    void reserve(std::int64_t size) noexcept;
    // Cuts the file at size when it is longer.
    bool truncate(std::int64_t size) override;

private:
    int _fd;
    std::int64_t _pos = 0;
};

#endif // KESTROVA_PDFSDK_PS_FILE_PARSER_STREAM_H
