/*
 * Reads and writes a regular file through a descriptor that open obtains and the destructor
 * closes. Transfers name their offset with pread and pwrite, so the kernel's own file position
 * plays no part and _pos merely records where the last transfer ended. Calls cut short by a signal
 * are repeated in the open, transfer and truncate loops. The size is asked of the system each
 * time, so growth from a write shows at once.
 */
#include "streams/ps_file_parser_stream.h"

#include "api/pdf_exception.h"

#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// offset and offset + size are valid file offsets.
bool in_file_range(std::int64_t offset, std::size_t size) noexcept
{
    // Subtracting from the maximum avoids the signed overflow that offset + size could cause; the
    // sign test must come first for the subtraction itself to stay in range.
    return offset >= 0 && size <= static_cast<std::size_t>(std::numeric_limits<std::int64_t>::max() - offset);
}

} // namespace

std::shared_ptr<CPsFileParserStream> CPsFileParserStream::open(const std::string& path, PsFileMode mode)
{
    int flags = O_CLOEXEC | O_NONBLOCK; // a FIFO must not block the open
    if (mode & kPsReadOnly)
        flags |= O_RDONLY;
    else
        flags |= O_RDWR | O_CREAT | ((mode & kPsTruncate) ? O_TRUNC : 0);
    int fd = -1;
    do
        fd = ::open(path.c_str(), flags, 0666);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return nullptr;
    // Only regular files: a directory opens read-only, and a device or FIFO
    // would block or never end.
    struct stat info {};
    // Setting the flags to 0 takes O_NONBLOCK off again once the file is known to be regular;
    // F_SETFL leaves the access mode alone.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || ::fcntl(fd, F_SETFL, 0) != 0) {
        ::close(fd);
        return nullptr;
    }
    // Until the object exists nothing owns the descriptor, so a failed allocation has to close it
    // here.
    try {
        return std::make_shared<CPsFileParserStream>(fd);
    } catch (...) {
        ::close(fd);
        throw;
    }
}

CPsFileParserStream::~CPsFileParserStream()
{
    ::close(_fd);
}

std::int64_t CPsFileParserStream::get_size()
{
    struct stat info {};
    if (::fstat(_fd, &info) != 0)
        KV_PDF_RAISE("CPsFileParserStream::get_size", kPdfErrorReadData);
    return info.st_size;
}

bool CPsFileParserStream::read_at(std::int64_t offset, std::uint8_t* buffer, std::size_t size)
{
    if (!buffer || offset < 0 || offset >= get_size())
        return false;
    // A size of 0 gives false, as no byte is read.
    return read_some(offset, buffer, size) > 0;
}

std::int64_t CPsFileParserStream::read_some(std::int64_t offset, std::uint8_t* buffer, std::size_t size)
{
    if (!buffer || !in_file_range(offset, size))
        return -1;
    std::size_t done = 0;
    // pread may return less than asked before the end, so only 0 counts as the end. In a 100-byte
    // file, 64 bytes asked at offset 90 yield 10, then 0: the answer is 10 and _pos becomes 100.
    while (done < size) {
        const ssize_t n = ::pread(_fd, buffer + done, size - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        // The buffer may be partly filled by now, but _pos keeps its old value.
        if (n < 0)
            return -1;
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    _pos = offset + static_cast<std::int64_t>(done);
    return static_cast<std::int64_t>(done);
}

bool CPsFileParserStream::write_at(std::int64_t offset, const std::uint8_t* buffer, std::size_t size)
{
    if (!buffer || size == 0 || !in_file_range(offset, size))
        return false;
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::pwrite(_fd, buffer + done, size - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    // Bytes written before a failure stay in the file, and _pos moves to their end even when the
    // answer is false.
    _pos = offset + static_cast<std::int64_t>(done);
    return done == size;
}

bool CPsFileParserStream::flush()
{
    return ::fdatasync(_fd) == 0;
}

void CPsFileParserStream::start_writeback(std::int64_t offset, std::int64_t size) noexcept
{
    // A length of 0 would mean "to the end of the file" to sync_file_range, so an empty range must
    // not reach it.
    if (offset >= 0 && size > 0)
        ::sync_file_range(_fd, static_cast<off_t>(offset), static_cast<off_t>(size), SYNC_FILE_RANGE_WRITE);
}

void CPsFileParserStream::start_write_back()
{
    // Asynchronous: only starts the writing of dirty pages (to the end of
    // the file); failures show at the flush.
    ::sync_file_range(_fd, 0, 0, SYNC_FILE_RANGE_WRITE);
}

void CPsFileParserStream::reserve(std::int64_t size) noexcept
{
    if (size > 0)
        ::fallocate(_fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(size));
}

bool CPsFileParserStream::truncate(std::int64_t size)
{
    if (size < 0)
        return false;
    // ftruncate would lengthen a shorter file with zeros, so a size at or past the end succeeds
    // without calling it.
    if (size >= get_size())
        return true;
    int result = 0;
    do
        result = ::ftruncate(_fd, static_cast<off_t>(size));
    while (result != 0 && errno == EINTR);
    return result == 0;
}
