/*
 * Moves whole files between memory and disk, edits and reads back page annotations through the
 * kit, and keeps what the logger sends during a test. A name written by AddAnnotation can be read
 * back with AnnotationNames once the document has been saved, as the latter opens the file afresh.
 * The log recorder guards its entries with one mutex, so tests can query it while other threads
 * write.
 */
#include "PdfTronTestSupport.h"

#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include <mupdf/pdf.h>

#include <fstream>
#include <sstream>

namespace PdfTronTest {

using namespace Kestrova::Shared;

void WriteFile(const QString& path, const std::string& bytes)
{
    // An existing file is emptied first, and binary mode keeps PDF bytes and offsets unchanged.
    std::ofstream out(path.toStdString(), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadFile(const QString& path)
{
    std::ifstream in(path.toStdString(), std::ios::binary);
    std::ostringstream text;
    // Copies the whole stream buffer at once. A file that cannot be opened gives an empty string,
    // the same as an empty file.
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
    // The write scope is held to the end of the function, so renders that need the document wait
    // until the annotation is in place.
    auto scope = document.GetWriteLock("AddAnnotation");
    kit::Document& doc = *document.TronDocument();
    kit::Obj annot = doc.new_dict();
    annot.put("Type", doc.new_name("Annot"));
    annot.put("Subtype", doc.new_name("Square"));
    kit::Obj rect = doc.new_array();
    // The corners (10, 10) and (100, 100), in page points.
    for (int v : {10, 10, 100, 100})
        rect.push(doc.new_int(v));
    annot.put("Rect", rect);
    annot.put("NM", doc.new_text(name));
    kit::Obj page = doc.page(pageIndex).object();
    kit::Obj annots = page.get("Annots");
    // A page without an annotation array gets a new one; an existing array is extended and its
    // entries are kept.
    if (annots.type() != kit::ObjType::Array) {
        annots = doc.new_array();
        page.put("Annots", annots);
    }
    annots.push(doc.add_object(annot));
}

std::vector<std::string> AnnotationNames(const QString& path, int pageIndex)
{
    // Reads from disk with a separate document, so unsaved changes in an open one do not appear.
    kit::Document doc = kit::Document::open(path.toStdString());
    std::vector<std::string> names;
    const kit::Obj annots = doc.page(pageIndex).object().get("Annots");
    for (int i = 0; i < annots.size(); ++i)
        names.push_back(annots.at(i).get("NM").to_text());
    return names;
}


ScopedLog::ScopedLog() : _recorder(std::make_shared<LogRecorder>())
{
    Diagnostics::Logging::Logger::Attach(_recorder);
}

ScopedLog::~ScopedLog()
{
    // Passes the same pointer that was attached, so other recorders stay in place.
    Diagnostics::Logging::Logger::Detach(_recorder);
}

std::vector<LogRecorder::Entry> LogRecorder::Entries() const
{
    std::lock_guard hold(_mutex);
    // The copy is made before the lock is released, so the caller can walk it while new entries
    // arrive.
    return _entries;
}

bool LogRecorder::Has(const QString& message) const
{
    std::lock_guard hold(_mutex);
    // Compares the full text, not a part of it, with both fields, since plain messages and
    // exception notes are stored in different ones.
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
    // The properties may be null and belong to the caller, so they are copied into the entry.
    _entries.push_back(Entry{level, message, properties ? std::optional(*properties) : std::nullopt, false, {}});
}

void LogRecorder::Write(const std::exception_ptr&, bool, const QString& otherInfo,
                        const Diagnostics::Logging::LogProperties* properties, const QString&, const QString&, int)
{
    std::lock_guard hold(_mutex);
    // An exception entry has an empty message and carries its text in otherInfo. The exception
    // itself and its handled flag are not kept.
    _entries.push_back(Entry{Diagnostics::Logging::SeverityLevel::Error, {},
                             properties ? std::optional(*properties) : std::nullopt, true, otherInfo});
}

} // namespace PdfTronTest
