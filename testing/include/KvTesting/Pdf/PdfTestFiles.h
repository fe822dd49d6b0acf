// Small PDFs the PDF tests write themselves, a scratch folder, qpdf.
#ifndef KV_TESTING_PDF_TEST_FILES_H
#define KV_TESTING_PDF_TEST_FILES_H

#include <filesystem>
#include <string>
#include <vector>

namespace kit_test {

// A classic PDF of pages empty Letter pages (offsets exact), with an Info
// dictionary holding the given entries text ("/Title (x)") when not empty.
std::string simple_pdf(int pages, const std::string& info = "");
// The same with a cross-reference table that points nowhere.
std::string damaged_pdf(int pages);
// One page encrypted for certificate holders (public-key security).
std::string certificate_locked_pdf();
// A classic PDF of these object bodies, numbered from 1; object 1 is the
// catalog.
std::string pdf_of_objects(const std::vector<std::string>& objects);
// A stream object body: the dictionary's entries (without << >>) and bytes.
std::string stream_object(const std::string& dictionary, const std::string& bytes);
// One page 200 x 100 with the given /Rotate: a red rectangle (20 20 60 40)
// and a small black square in the contents, a blue square annotation over
// 120 20 180 80 with its own appearance, a green text widget over 20 70 90 90.
std::string marked_pdf(int rotate = 0);
// pages Letter pages of black Helvetica text in their upper half ("Page N"
// and a few lines); the lower half is white.
std::string text_pdf(int pages);
// pages Letter pages each filled with 56 lines of 10 pt Times text in one
// BT..ET block, one font for the file: a text book's pages.
std::string running_text_pdf(int pages);
// One page 600 x 800 of 200000 small filled rectangles: slow to draw.
std::string heavy_pdf();
// simple_pdf(2) encrypted by MuPDF's writer (method: a PDF_ENCRYPT_* value).
std::vector<unsigned char> encrypted_pdf(int method, const char* user, const char* owner);

class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    std::filesystem::path file(const std::string& name) const { return _path / name; }

private:
    std::filesystem::path _path;
};

void write_file(const std::filesystem::path& path, const std::string& bytes);
std::string read_file(const std::filesystem::path& path);
std::vector<unsigned char> to_bytes(const std::string& text);

bool have_qpdf();
// qpdf's exit code (0 clean, 3 warnings, 2 errors) and its output.
int run_qpdf(const std::string& arguments, std::string* output = nullptr);

// shared/corpus beside the repository or its worktrees' folder; empty when
// absent.
std::filesystem::path corpus_dir();
// The rows of the corpus's FACTS.tsv, its header left out.
std::vector<std::vector<std::string>> fact_rows(const std::filesystem::path& corpus);

} // namespace kit_test

#endif // KV_TESTING_PDF_TEST_FILES_H
