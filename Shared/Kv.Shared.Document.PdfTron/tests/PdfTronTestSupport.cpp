#include "PdfTronTestSupport.h"

#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include <mupdf/pdf.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

namespace PdfTronTest {

using namespace Kestrova::Shared;

namespace {

std::string Pad10(std::size_t value)
{
    std::string digits = std::to_string(value);
    return std::string(10 - digits.size(), '0') + digits;
}

std::string Build(int pages, const std::string& info, bool damaged)
{
    std::vector<std::string> objects;
    objects.push_back("<< /Type /Catalog /Pages 2 0 R >>");
    std::string kids;
    for (int i = 0; i < pages; ++i)
        kids += std::to_string(4 + i) + " 0 R ";
    objects.push_back("<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages) + " >>");
    objects.push_back("<< " + info + " >>");
    for (int i = 0; i < pages; ++i)
        objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>");
    std::string pdf = "%PDF-1.4\n";
    std::vector<std::size_t> offsets;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        offsets.push_back(pdf.size());
        pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const std::size_t xref = pdf.size();
    pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f\r\n";
    for (std::size_t offset : offsets)
        pdf += Pad10(damaged ? offset + 7 : offset) + " 00000 n\r\n";
    pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R /Info 3 0 R >>\nstartxref\n" +
           std::to_string(damaged ? xref + 3 : xref) + "\n%%EOF\n";
    return pdf;
}

} // namespace

std::string SimplePdf(int pages, const std::string& info)
{
    return Build(pages, info, false);
}

std::string DamagedPdf(int pages)
{
    return Build(pages, "/Title (Damaged)", true);
}

std::vector<unsigned char> EncryptedPdf(const char* userPassword)
{
    const std::string plain = SimplePdf(2, "/Title (Secret)");
    fz_context* ctx = fz_new_context(nullptr, nullptr, FZ_STORE_DEFAULT);
    fz_stream* in = nullptr;
    pdf_document* doc = nullptr;
    fz_buffer* buffer = nullptr;
    fz_output* out = nullptr;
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
        options.do_encrypt = PDF_ENCRYPT_AES_128;
        options.permissions = -1;
        fz_strlcpy(options.upwd_utf8, userPassword, sizeof options.upwd_utf8);
        fz_strlcpy(options.opwd_utf8, "owner", sizeof options.opwd_utf8);
        pdf_write_document(ctx, doc, out, &options);
        fz_close_output(ctx, out);
    }
    fz_catch(ctx) {}
    unsigned char* data = nullptr;
    const std::size_t size = buffer ? fz_buffer_storage(ctx, buffer, &data) : 0;
    std::vector<unsigned char> bytes(data, data + size);
    fz_drop_output(ctx, out);
    fz_drop_buffer(ctx, buffer);
    pdf_drop_document(ctx, doc);
    fz_drop_stream(ctx, in);
    fz_drop_context(ctx);
    return bytes;
}

void WriteFile(const QString& path, const std::string& bytes)
{
    std::ofstream out(path.toStdString(), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadFile(const QString& path)
{
    std::ifstream in(path.toStdString(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::shared_ptr<Services::Storage::FileWrapper> FileAt(const QString& path)
{
    return std::make_shared<Services::Storage::FileWrapper>(path, Services::Storage::StorageType::LocalState);
}

std::shared_ptr<PdfTronDocument> OpenFile(const QString& path, bool readOnly, bool autoFix)
{
    return Wait(PdfTronDocument::Open(FileAt(path), readOnly, autoFix));
}

void AddAnnotation(PdfTronDocument& document, int pageIndex, const std::string& name)
{
    auto scope = document.GetWriteLock("AddAnnotation");
    kit::Document& doc = *document.TronDocument();
    kit::Obj annot = doc.new_dict();
    annot.put("Type", doc.new_name("Annot"));
    annot.put("Subtype", doc.new_name("Square"));
    kit::Obj rect = doc.new_array();
    for (int v : {10, 10, 100, 100})
        rect.push(doc.new_int(v));
    annot.put("Rect", rect);
    annot.put("NM", doc.new_text(name));
    kit::Obj page = doc.page(pageIndex).object();
    kit::Obj annots = page.get("Annots");
    if (annots.type() != kit::ObjType::Array) {
        annots = doc.new_array();
        page.put("Annots", annots);
    }
    annots.push(doc.add_object(annot));
}

std::vector<std::string> AnnotationNames(const QString& path, int pageIndex)
{
    kit::Document doc = kit::Document::open(path.toStdString());
    std::vector<std::string> names;
    const kit::Obj annots = doc.page(pageIndex).object().get("Annots");
    for (int i = 0; i < annots.size(); ++i)
        names.push_back(annots.at(i).get("NM").to_text());
    return names;
}

bool HaveQpdf()
{
    return std::system("command -v qpdf >/dev/null 2>&1") == 0;
}

int RunQpdf(const std::string& arguments, std::string* output)
{
    const std::string command = "qpdf " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return -1;
    std::string text;
    char block[4096];
    std::size_t got = 0;
    while ((got = fread(block, 1, sizeof block, pipe)) > 0)
        text.append(block, got);
    const int status = pclose(pipe);
    if (output)
        *output = text;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::filesystem::path CorpusDir()
{
    const std::filesystem::path dir = std::filesystem::path(KV_SOURCE_DIR) / ".." / "shared" / "corpus";
    std::error_code ignored;
    return std::filesystem::is_directory(dir, ignored) ? dir : std::filesystem::path();
}

std::vector<std::vector<std::string>> FactRows(const std::filesystem::path& corpus)
{
    std::vector<std::vector<std::string>> rows;
    std::ifstream in(corpus / "FACTS.tsv");
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        std::vector<std::string> fields;
        std::stringstream split(line);
        std::string field;
        while (std::getline(split, field, '\t'))
            fields.push_back(field);
        rows.push_back(fields);
    }
    return rows;
}

ScopedLog::ScopedLog() : _recorder(std::make_shared<LogRecorder>())
{
    Diagnostics::Logging::Logger::Attach(_recorder);
}

ScopedLog::~ScopedLog()
{
    Diagnostics::Logging::Logger::Detach(_recorder);
}

std::vector<LogRecorder::Entry> LogRecorder::Entries() const
{
    std::lock_guard hold(_mutex);
    return _entries;
}

bool LogRecorder::Has(const QString& message) const
{
    std::lock_guard hold(_mutex);
    for (const Entry& entry : _entries)
        if (entry.message == message || entry.otherInfo == message)
            return true;
    return false;
}

Diagnostics::Logging::SeverityLevel LogRecorder::MinimumLevel() const
{
    return Diagnostics::Logging::SeverityLevel::Verbose;
}

void LogRecorder::Write(Diagnostics::Logging::SeverityLevel level, const QString& message,
                        const Diagnostics::Logging::LogProperties* properties, const QString&, const QString&, int)
{
    std::lock_guard hold(_mutex);
    _entries.push_back(Entry{level, message, properties ? std::optional(*properties) : std::nullopt, false, {}});
}

void LogRecorder::Write(const std::exception_ptr&, bool, const QString& otherInfo,
                        const Diagnostics::Logging::LogProperties* properties, const QString&, const QString&, int)
{
    std::lock_guard hold(_mutex);
    _entries.push_back(Entry{Diagnostics::Logging::SeverityLevel::Error, {},
                             properties ? std::optional(*properties) : std::nullopt, true, otherInfo});
}

} // namespace PdfTronTest
