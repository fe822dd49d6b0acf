// File steps of the kit's saves: a durable append, and temporary files
// beside a target renamed over it when complete.
#ifndef KESTROVA_PDFSDK_KIT_FILE_H
#define KESTROVA_PDFSDK_KIT_FILE_H

#include <cstdint>
#include <string>
#include <vector>

namespace kit {

// Appends bytes to path in one write and fsyncs it. The file must still be
// expected_size long; a failed write truncates it back. Raises kit::Error.
void append_durably(const std::string& path, std::int64_t expected_size, const unsigned char* data, std::size_t size);

// A new empty file beside target ("<target>.XXXXXX"), with target's mode
// when it exists. Removed by the destructor unless committed.
class TempFile {
public:
    explicit TempFile(const std::string& target);
    ~TempFile();
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    const std::string& path() const { return _path; }
    void write(const unsigned char* data, std::size_t size);
    // fsyncs the file and renames it over the target.
    void commit();

private:
    std::string _target;
    std::string _path;
    int _fd = -1;
    bool _committed = false;
};

// The first size bytes of a file.
std::vector<unsigned char> read_file(const std::string& path, std::int64_t size);
std::int64_t file_size(const std::string& path);

// The offset after the last "startxref" near the end of bytes; -1 when absent.
std::int64_t find_startxref(const unsigned char* data, std::size_t size);
// The same read from the end of a file.
std::int64_t find_startxref(const std::string& path);

} // namespace kit

#endif // KESTROVA_PDFSDK_KIT_FILE_H
