/*
 * Writes and reads files through raw POSIX descriptors and turns a failing system call into a
 * kit::Error with errno's text. A TempFile is constructed, written and then committed; if an error
 * ends its scope earlier, the destructor unlinks it and the target keeps its old bytes. The size
 * and startxref read here are what a later append starts from.
 */
#include "kit_file.h"

#include "kit_error.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace kit {

namespace {

// errno must still be the one the failing call set, so callers run nothing in between that could
// change it.
[[noreturn]] void fail_io(const char* what, const std::string& path)
{
    KIT_FAIL(Error::kIo, std::string(what) + " " + path + ": " + std::strerror(errno));
}

bool write_all(int fd, const unsigned char* data, std::size_t size)
{
    // write may take fewer bytes than asked, so the loop goes on after the part that was taken.
    // EINTR means nothing was written yet, and the same call is repeated.
    while (size > 0) {
        const ssize_t done = ::write(fd, data, size);
        if (done < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += done;
        size -= static_cast<std::size_t>(done);
    }
    return true;
}

struct Fd {
    int fd;
    ~Fd()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

} // namespace

void append_durably(const std::string& path, std::int64_t expected_size, const unsigned char* data, std::size_t size)
{
    Fd file{::open(path.c_str(), O_WRONLY | O_CLOEXEC)};
    if (file.fd < 0)
        fail_io("cannot open", path);
    struct stat info {};
    if (::fstat(file.fd, &info) != 0)
        fail_io("cannot read the size of", path);
    // The write below starts at expected_size: in a longer file it would overwrite the bytes after
    // that point, in a shorter one it would leave a gap of zeros.
    if (info.st_size != expected_size)
        KIT_FAIL(Error::kState, "the file changed on disk: " + path);
    if (::lseek(file.fd, expected_size, SEEK_SET) < 0)
        fail_io("cannot seek in", path);
    if (!write_all(file.fd, data, size) || ::fsync(file.fd) != 0) {
        // The rollback calls may set errno themselves, and the message must tell why the append
        // failed.
        const int saved = errno;
        // Whatever part of the update reached the file goes again.
        if (::ftruncate(file.fd, expected_size) == 0)
            ::fsync(file.fd);
        errno = saved;
        fail_io("cannot append to", path);
    }
}

TempFile::TempFile(const std::string& target) : _target(target), _path(target + ".XXXXXX")
{
    // mkstemp replaces the six X in _path with the name it chose. Being beside the target keeps
    // the later rename within one directory.
    _fd = ::mkstemp(_path.data());
    if (_fd < 0)
        fail_io("cannot create a temporary file beside", target);
    // mkstemp creates the file with mode 0600, which the target would otherwise take on with the
    // rename.
    struct stat existing {};
    ::fchmod(_fd, ::stat(target.c_str(), &existing) == 0 ? (existing.st_mode & 07777) : 0644);
}

TempFile::~TempFile()
{
    if (_fd >= 0)
        ::close(_fd);
    if (!_committed)
        ::unlink(_path.c_str());
}

void TempFile::write(const unsigned char* data, std::size_t size)
{
    if (!write_all(_fd, data, size))
        fail_io("cannot write", _path);
}

void TempFile::commit()
{
    if (::fsync(_fd) != 0)
        fail_io("cannot flush", _path);
    ::close(_fd);
    // Cleared so that the destructor does not close a descriptor number that may belong to another
    // file by then. If the rename fails, _committed is still false and the temporary file is
    // removed.
    _fd = -1;
    if (std::rename(_path.c_str(), _target.c_str()) != 0)
        fail_io("cannot rename over", _target);
    _committed = true;
}

std::int64_t file_size(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        fail_io("cannot read the size of", path);
    return info.st_size;
}

std::vector<unsigned char> read_file(const std::string& path, std::int64_t size)
{
    Fd file{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
    if (file.fd < 0)
        fail_io("cannot open", path);
    std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t done = ::read(file.fd, bytes.data() + got, bytes.size() - got);
        if (done < 0 && errno == EINTR)
            continue;
        // End of file before size bytes is a failure too, so a caller does not get a partly filled
        // buffer.
        if (done <= 0)
            fail_io("cannot read", path);
        got += static_cast<std::size_t>(done);
    }
    return bytes;
}

std::int64_t find_startxref(const unsigned char* data, std::size_t size)
{
    // Of 5000 bytes only those from 2952 on are searched. rfind takes the last keyword, since
    // every incremental update adds its own.
    const std::size_t window = size < 2048 ? size : 2048;
    const std::string_view tail(reinterpret_cast<const char*>(data + size - window), window);
    const std::size_t at = tail.rfind("startxref");
    if (at == std::string_view::npos)
        return -1;
    // Skips the nine letters of the keyword, then blanks and line ends: "startxref", a newline and
    // "1234" give 1234. Without digits there the result is -1.
    std::size_t pos = at + 9;
    while (pos < tail.size() && (tail[pos] == ' ' || tail[pos] == '\r' || tail[pos] == '\n'))
        ++pos;
    std::int64_t value = -1;
    const auto [end, ec] = std::from_chars(tail.data() + pos, tail.data() + tail.size(), value);
    (void)end;
    return ec == std::errc() ? value : -1;
}

std::int64_t find_startxref(const std::string& path)
{
    const std::int64_t size = file_size(path);
    const std::int64_t window = size < 2048 ? size : 2048;
    Fd file{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
    if (file.fd < 0)
        fail_io("cannot open", path);
    std::vector<unsigned char> tail(static_cast<std::size_t>(window));
    if (::pread(file.fd, tail.data(), tail.size(), size - window) != window)
        fail_io("cannot read", path);
    return find_startxref(tail.data(), tail.size());
}

} // namespace kit
