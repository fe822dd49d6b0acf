// Small PDFs written by the tests themselves, and temp folders for them.
#ifndef KESTROVA_PDFSDK_TESTS_PDF_TEST_FILES_H
#define KESTROVA_PDFSDK_TESTS_PDF_TEST_FILES_H

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <stdlib.h>

namespace kv_test {

// The longest value, the smallest long long, needs 20 characters, so 24 are enough. to_chars
// writes no terminator, hence the string is built from the end pointer.
inline std::string number_text(long long value)
{
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

// A content-stream number with a point in every locale.
inline std::string real_text(double value)
{
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

// A classic file: objects numbered from 1 in order, a cross-reference
// table and a trailer with /Root 1 0 R plus trailer_extra.
inline std::string make_pdf(const std::vector<std::string>& objects, const std::string& trailer_extra = "",
                            const std::string& header = "%PDF-1.7")
{
    std::string pdf = header + "\n";
    std::vector<std::size_t> offsets;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        // The offset is noted before the object is appended, as the table must point at its first
        // byte. With the default header and its newline, object 1 starts at byte 9.
        offsets.push_back(pdf.size());
        pdf += number_text(static_cast<long long>(i + 1)) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const std::size_t xref = pdf.size();
    // The count is one more than the number of objects because entry 0, the head of the free list,
    // is included.
    pdf += "xref\n0 " + number_text(static_cast<long long>(objects.size() + 1)) + "\n0000000000 65535 f \n";
    for (const std::size_t offset : offsets) {
        const std::string digits = number_text(static_cast<long long>(offset));
        // Each entry must be exactly 20 bytes, including the space before the newline, since
        // readers find entries by position. Offset 9 becomes "0000000009 00000 n ". The padding
        // assumes offsets of at most ten digits.
        pdf += std::string(10 - digits.size(), '0') + digits + " 00000 n \n";
    }
    pdf += "trailer\n<< /Size " + number_text(static_cast<long long>(objects.size() + 1)) + " /Root 1 0 R " +
           trailer_extra + " >>\nstartxref\n" + number_text(static_cast<long long>(xref)) + "\n%%EOF\n";
    return pdf;
}

// Catalog, page tree and pages with the given page dictionaries' extra
// entries; the pages are objects 3, 4, ...; object 3 + n is an Info
// dictionary with a title.
inline std::string pages_pdf(const std::vector<std::string>& page_entries, const std::string& tree_entries = "")
{
    std::vector<std::string> objects = {"<< /Type /Catalog /Pages 2 0 R >>"};
    std::string kids;
    // Pages start at 3 because the catalog and the page tree take 1 and 2; the order of the pushes
    // below has to match.
    for (std::size_t i = 0; i < page_entries.size(); ++i)
        kids += number_text(static_cast<long long>(i + 3)) + " 0 R ";
    objects.push_back("<< /Type /Pages /Kids [" + kids + "] /Count " +
                      number_text(static_cast<long long>(page_entries.size())) + " " + tree_entries + " >>");
    for (const std::string& entries : page_entries)
        objects.push_back("<< /Type /Page /Parent 2 0 R " + entries + " >>");
    // Taken just before the Info dictionary is added, so it is that object's number: with two
    // pages, four objects exist and Info is 5.
    const std::string info = number_text(static_cast<long long>(objects.size() + 1));
    objects.push_back("<< /Title (Kestrova) >>");
    return make_pdf(objects, "/Info " + info + " 0 R");
}

inline std::string n_page_pdf(int count)
{
    return pages_pdf(std::vector<std::string>(static_cast<std::size_t>(count), "/MediaBox [0 0 200 100]"));
}

// A tagged document of count pages (objects 4, 5, ...) with elements
// structure elements per page under the structure tree root (object 3).
inline std::string tagged_pages_pdf(int count, int elements)
{
    // Elements follow the catalog, the page tree, the structure root and the pages. With 2 pages
    // and 3 elements each, pages are 4 and 5 and elements 6 to 11.
    const int first_element = 4 + count;
    std::string pages;
    std::string kids;
    for (int i = 0; i < count; ++i)
        pages += number_text(4 + i) + " 0 R ";
    for (int i = 0; i < count * elements; ++i)
        kids += number_text(first_element + i) + " 0 R ";
    std::vector<std::string> objects = {"<< /Type /Catalog /Pages 2 0 R /StructTreeRoot 3 0 R >>",
                                        "<< /Type /Pages /Kids [" + pages + "] /Count " + number_text(count) + " >>",
                                        "<< /Type /StructTreeRoot /K [" + kids + "] >>"};
    for (int i = 0; i < count; ++i)
        objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] /StructParents " + number_text(i) + " >>");
    // Elements are grouped by page: for i = 4 with 3 per page, the division gives page object 5
    // and the remainder gives /K 1. With no elements the loop does not run, so nothing is divided
    // by zero.
    for (int i = 0; i < count * elements; ++i)
        objects.push_back("<< /Type /StructElem /S /P /P 3 0 R /Pg " + number_text(4 + i / elements) + " 0 R /K " +
                          number_text(i % elements) + " >>");
    return make_pdf(objects);
}

// Owns one folder for the length of a test and removes it with its contents at the end. Pass it by
// reference, as a copy would delete the same folder when it goes away.
class TempDir {
public:
    TempDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "kv-doc-XXXXXX").string();
        // mkdtemp replaces the X characters in the string itself, so the path is taken from the
        // pattern only after the call succeeded.
        if (mkdtemp(pattern.data()))
            _path = pattern;
    }
    ~TempDir()
    {
        std::error_code ignored;
        // The overload with an error code does not report failures by exception, which matters in
        // a destructor.
        std::filesystem::remove_all(_path, ignored);
    }
    const std::filesystem::path& path() const { return _path; }
    std::string file(const std::string& name) const { return (_path / name).string(); }

private:
    std::filesystem::path _path;
};

inline void write_file(const std::string& path, const std::string& bytes)
{
    // The temporary stream closes at the end of the statement, so the bytes are handed over before
    // another program opens the file. Binary mode keeps line ends, and with them the table
    // offsets, unchanged.
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string read_file(const std::string& path)
{
    // A missing file reads as an empty string, so callers notice it only through their own checks.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Widens byte by byte, which is right for ASCII only: a letter of two UTF-8 bytes would become two
// wrong characters.
inline std::u16string wide(const std::string& ascii)
{
    return std::u16string(ascii.begin(), ascii.end());
}

// The text printed by a shell command, empty when it cannot run.
inline std::string command_output(const std::string& command)
{
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return out;
    char buffer[4096];
    std::size_t n = 0;
    // Appends by count and not up to a terminator, so output with zero bytes arrives complete.
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        out.append(buffer, n);
    pclose(pipe);
    return out;
}

} // namespace kv_test

#endif // KESTROVA_PDFSDK_TESTS_PDF_TEST_FILES_H
