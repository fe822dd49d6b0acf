#include "PdfTronTestSupport.h"

#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include <mupdf/pdf.h>

#include <fstream>
#include <sstream>

namespace PdfTronTest {

using namespace Kestrova::Shared;

std::vector<unsigned char> EncryptedPdf(const char* userPassword)
{
    const std::string plain = kit_test::simple_pdf(2, "/Title (Secret)");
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
