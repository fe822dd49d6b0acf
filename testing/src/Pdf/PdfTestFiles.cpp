/*
 * Makes small PDF files in memory for tests, and helps to store them, run qpdf on them and find a
 * corpus of files. Most builders list object bodies and pass them to one writer, which numbers
 * them from 1 in list order and works out the cross-reference table. References inside the bodies
 * therefore depend on list positions, and inserting an object means renumbering them. Encrypted
 * files are one of the plain ones, written again by MuPDF.
 */
#include "KvTesting/Pdf/PdfTestFiles.h"

#include <mupdf/pdf.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

namespace kit_test {

namespace {

// Zero-pads an offset to the ten digits of a cross-reference entry: 1234 becomes "0000001234". The
// value must not have more than ten digits, as the padding length is unsigned.
std::string pad10(std::size_t value)
{
    std::string digits = std::to_string(value);
    return std::string(10 - digits.size(), '0') + digits;
}

// The trailer text holds what follows /Size, such as /Root. A damaged file has intact objects, but
// the table's offsets are 7 too high and startxref is 3 too high, so a reader can't find the
// objects through the table.
std::string write_objects(const std::vector<std::string>& objects, const std::string& trailer, bool damaged)
{
    std::string pdf = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    std::vector<std::size_t> offsets;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        offsets.push_back(pdf.size());
        pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const std::size_t xref = pdf.size();
    // Entries must be exactly 20 bytes, since readers index the table by that size; the two-byte
    // line end makes up the count. The total is one more than the objects because of the free
    // entry for object 0.
    pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f\r\n";
    for (std::size_t offset : offsets)
        pdf += pad10(damaged ? offset + 7 : offset) + " 00000 n\r\n";
    pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " " + trailer + " >>\nstartxref\n" +
           std::to_string(damaged ? xref + 3 : xref) + "\n%%EOF\n";
    return pdf;
}

std::string build(int pages, const std::string& info, bool damaged)
{
    std::vector<std::string> objects;
    objects.push_back("<< /Type /Catalog /Pages 2 0 R >>");
    std::string kids;
    // The catalog, page tree and info dictionary are objects 1 to 3, so the pages start at 4: two
    // pages give "4 0 R 5 0 R ".
    for (int i = 0; i < pages; ++i)
        kids += std::to_string(4 + i) + " 0 R ";
    objects.push_back("<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages) + " >>");
    objects.push_back("<< " + info + " >>");
    for (int i = 0; i < pages; ++i)
        objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>");

    return write_objects(objects, "/Root 1 0 R /Info 3 0 R", damaged);
}

} // namespace

std::string simple_pdf(int pages, const std::string& info)
{
    return build(pages, info, false);
}

namespace {

// Letter pages of one base-14 font as F1, each page's content from content(i).
template <typename Content>
std::string font_pages_pdf(int pages, const char* font, Content content)
{
    std::vector<std::string> objects;
    objects.push_back("<< /Type /Catalog /Pages 2 0 R >>");
    std::string kids;
    // The font is object 3 and a page takes two objects, itself and then its content. Page i is 4
    // + 2i with content 5 + 2i, so the second page is 6 and its content 7. The pushes below must
    // keep this order.
    for (int i = 0; i < pages; ++i)
        kids += std::to_string(4 + 2 * i) + " 0 R ";
    objects.push_back("<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages) + " >>");
    objects.push_back(std::string("<< /Type /Font /Subtype /Type1 /BaseFont /") + font + " >>");
    for (int i = 0; i < pages; ++i) {
        objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 3 0 R >> >> "
                          "/Contents " + std::to_string(5 + 2 * i) + " 0 R >>");
        objects.push_back(stream_object("", content(i)));
    }
    return pdf_of_objects(objects);
}

} // namespace

std::string text_pdf(int pages)
{
    return font_pages_pdf(pages, "Helvetica", [](int i) {
        std::string text = "BT /F1 36 Tf 72 700 Td (Page " + std::to_string(i + 1) + ") Tj ET";
        // Six lines from y 640 down to 520. Td is relative within a text object, so a new BT for
        // each line lets it take plain page coordinates.
        for (int line = 0; line < 6; ++line)
            text += " BT /F1 14 Tf 72 " + std::to_string(640 - 24 * line) +
                    " Td (The quick brown fox jumps over the lazy dog.) Tj ET";
        return text;
    });
}

std::string running_text_pdf(int pages)
{
    return font_pages_pdf(pages, "Times-Roman", [](int i) {
        std::string content = "BT /F1 10 Tf 12 TL 54 740 Td\n";
        // The ' operator moves down by the leading of 12 before it shows its text, so the first
        // line sits at 728 and the 56th at 68, still on the page.
        for (int line = 0; line < 56; ++line)
            content += "(Page " + std::to_string(i + 1) + " line " + std::to_string(line + 1) +
                       ": the quick brown fox jumps over the lazy dog, again and again and again.) '\n";
        content += "ET";
        return content;
    });
}

std::string pdf_of_objects(const std::vector<std::string>& objects)
{
    return write_objects(objects, "/Root 1 0 R", false);
}

// The length counts the bytes alone, without the line break that precedes endstream.
std::string stream_object(const std::string& dictionary, const std::string& bytes)
{
    return "<< " + dictionary + " /Length " + std::to_string(bytes.size()) + " >>\nstream\n" + bytes +
           "\nendstream";
}

// One 200 by 100 page whose parts differ in colour, so a rendering shows which were drawn: red and
// black page content, a blue square annotation and a green form field. Both boxes match the size
// of their /Rect, so the appearances are not scaled. Object 7 is listed as an annotation and as a
// form field.
std::string marked_pdf(int rotate)
{
    std::vector<std::string> objects;
    objects.push_back("<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [7 0 R] >> >>");
    objects.push_back("<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] /Rotate " + std::to_string(rotate) +
                      " /Contents 4 0 R /Annots [5 0 R 7 0 R] >>");
    objects.push_back(stream_object("", "1 0 0 rg 20 20 60 40 re f 0 g 10 80 5 5 re f"));
    objects.push_back("<< /Type /Annot /Subtype /Square /Rect [120 20 180 80] /AP << /N 6 0 R >> >>");
    objects.push_back(stream_object("/Type /XObject /Subtype /Form /BBox [0 0 60 60]", "0 0 1 rg 0 0 60 60 re f"));
    objects.push_back("<< /Type /Annot /Subtype /Widget /FT /Tx /T (name) /Rect [20 70 90 90] /AP << /N 8 0 R >> >>");
    objects.push_back(stream_object("/Type /XObject /Subtype /Form /BBox [0 0 70 20]", "0 1 0 rg 0 0 70 20 re f"));
    return pdf_of_objects(objects);
}

std::string heavy_pdf()
{
    std::string content;
    content.reserve(4 << 20);
    for (int i = 0; i < 200000; ++i) {
        // Fills rows of 600 small rectangles from the bottom up; the last one, number 199999,
        // lands at x 199, y 333. Each is filled on its own, which makes the page slow to draw.
        const int x = i % 600, y = (i / 600) % 800;
        content += std::to_string(x) + " " + std::to_string(y) + " 3 3 re f\n";
    }
    return pdf_of_objects({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                           "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 600 800] /Contents 4 0 R >>",
                           stream_object("", content)});
}

std::string damaged_pdf(int pages)
{
    return build(pages, "/Title (Damaged)", true);
}

// Locked to the recipients' certificates by a public-key handler, so there is no password to try.
std::string certificate_locked_pdf()
{
    // The recipients' envelope is a stand-in: no reader gets that far.
    return write_objects({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                          "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>",
                          "<< /Filter /Adobe.PubSec /SubFilter /adbe.pkcs7.s5 /V 4 /R 4 /Length 128 /CF "
                          "<< /DefaultCryptFilter << /CFM /AESV2 /Recipients [<3082>] >> >> "
                          "/StmF /DefaultCryptFilter /StrF /DefaultCryptFilter >>"},
                         "/Root 1 0 R /Encrypt 4 0 R /ID [<01020304> <01020304>]", false);
}

ScratchDir::ScratchDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "kit-test-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's, so it needs the string's own buffer, which then
    // holds the real path.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    _path = pattern;
}

ScratchDir::~ScratchDir()
{
    // The error code keeps remove_all from throwing out of the destructor; a folder that can't be
    // removed is left behind.
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

void write_file(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A file that can't be opened gives an empty string, the same as an empty file.
std::string read_file(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<unsigned char> to_bytes(const std::string& text)
{
    return std::vector<unsigned char>(text.begin(), text.end());
}

bool have_qpdf()
{
    return std::system("command -v qpdf >/dev/null 2>&1") == 0;
}

// The arguments go through the shell, so the caller quotes paths with blanks. The output includes
// the error stream. The result is the exit code, or -1 when the pipe can't be opened or the
// process is ended by a signal.
int run_qpdf(const std::string& arguments, std::string* output)
{
    const std::string command = "qpdf " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return -1;
    std::string text;
    char block[4096];
    std::size_t got = 0;
    // Reads to the end before pclose, since qpdf would otherwise block on a full pipe or lose its
    // reader.
    while ((got = fread(block, 1, sizeof block, pipe)) > 0)
        text.append(block, got);
    const int status = pclose(pipe);
    if (output)
        *output = text;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<unsigned char> encrypted_pdf(int method, const char* user, const char* owner)
{
    const std::string plain = simple_pdf(2, "/Title (Secret)");
    fz_context* ctx = fz_new_context(nullptr, nullptr, FZ_STORE_DEFAULT);
    std::vector<unsigned char> bytes;
    fz_stream* in = nullptr;
    pdf_document* doc = nullptr;
    fz_buffer* buffer = nullptr;
    fz_output* out = nullptr;
    // fz_try rests on setjmp: a local changed inside it may hold an old value after an error
    // unless fz_var marks it, and the drops below would then miss what was opened.
    fz_var(in);
    fz_var(doc);
    fz_var(buffer);
    fz_var(out);
    fz_try(ctx)
    {
        in = fz_open_memory(ctx, reinterpret_cast<const unsigned char*>(plain.data()), plain.size());
        doc = pdf_open_document_with_stream(ctx, in);
        buffer = fz_new_buffer(ctx, 4096);
        out = fz_new_output_with_buffer(ctx, buffer);
        pdf_write_options options = pdf_default_write_options;
        options.do_encrypt = method;
        options.permissions = -1;
        fz_strlcpy(options.upwd_utf8, user, sizeof options.upwd_utf8);
        fz_strlcpy(options.opwd_utf8, owner, sizeof options.opwd_utf8);
        pdf_write_document(ctx, doc, out, &options);
        // Closing flushes what the output still holds into the buffer, which is read below.
        fz_close_output(ctx, out);
    }
    fz_catch(ctx) {}
    unsigned char* data = nullptr;
    const std::size_t size = buffer ? fz_buffer_storage(ctx, buffer, &data) : 0;
    bytes.assign(data, data + size);
    // The drops accept null, so they also serve when an error came early. The context goes last
    // because the others need it.
    fz_drop_output(ctx, out);
    fz_drop_buffer(ctx, buffer);
    pdf_drop_document(ctx, doc);
    fz_drop_stream(ctx, in);
    fz_drop_context(ctx);
    return bytes;
}

std::vector<std::vector<std::string>> fact_rows(const std::filesystem::path& corpus)
{
    std::vector<std::vector<std::string>> rows;
    std::ifstream in(corpus / "FACTS.tsv");
    std::string line;
    // The first line holds the headings and is not a row.
    std::getline(in, line);
    while (std::getline(in, line)) {
        std::vector<std::string> fields;
        std::stringstream split(line);
        std::string field;
        // An empty field between two tabs is kept, but one after a last tab is not: "a", tab, tab,
        // "b" gives three fields, and "a", tab gives one.
        while (std::getline(split, field, '\t'))
            fields.push_back(field);
        rows.push_back(fields);
    }
    return rows;
}

std::filesystem::path corpus_dir()
{
    // Beside the repository, or beside the folder of its worktrees.
    const std::filesystem::path source(KV_SOURCE_DIR);
    for (const std::filesystem::path& dir : {source / ".." / "shared" / "corpus", source / ".." / ".." / "shared" / "corpus"}) {
        std::error_code ignored;
        // A folder counts only if it holds the facts file; when neither does, the result is an
        // empty path. The error code turns an unreadable folder into a plain no.
        if (std::filesystem::is_regular_file(dir / "FACTS.tsv", ignored))
            return dir;
    }
    return {};
}

} // namespace kit_test
