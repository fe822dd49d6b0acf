// What the page-edit, copy and undo tests share: documents opened from
// bytes, page labels, events recorded in order, saves qpdf checks.
#ifndef KESTROVA_PDFSDK_TESTS_PDF_DOC_TEST_SUPPORT_H
#define KESTROVA_PDFSDK_TESTS_PDF_DOC_TEST_SUPPORT_H

#include "PdfEngineTestSupport.h"
#include "PdfTestFiles.h"

#include "api/pdf_interfaces.h"

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace kv_test {

inline PdfDoc* open_bytes(const std::string& bytes)
{
    PsMemoryStream* stream = PdfSDKCreateMemStream(GetPdfSDK());
    PsStreamWrite(stream, 0, reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<int>(bytes.size()));
    PdfDoc* doc = PdfSDKOpenDocFromStream(GetPdfSDK(), stream, nullptr);
    PsStreamDestroy(stream); // the document keeps the bytes
    return doc;
}

// Pages labelled by /Label (A), (B), ... in one /Pages node.
inline std::string labelled_pdf(const std::string& labels, const std::string& extra = "/MediaBox [0 0 200 100]")
{
    std::vector<std::string> pages;
    for (const char label : labels)
        pages.push_back(extra + " /Label (" + std::string(1, label) + ")");
    return pages_pdf(pages);
}

inline std::string page_label(PdfDoc* doc, int index)
{
    PdfPage* page = PdfDocAcquirePage(doc, index);
    if (!page)
        return "?";
    char buffer[8] = {};
    const int size = PdsDictionaryGetString(PdfPageGetObject(page), u"Label", buffer, sizeof buffer);
    PdfPageRelease(page);
    return size > 0 ? std::string(buffer, static_cast<std::size_t>(size)) : "-";
}

// The labels of every page in order.
inline std::string labels(PdfDoc* doc)
{
    std::string out;
    for (int i = 0; i < PdfDocGetNumPages(doc); ++i)
        out += page_label(doc, i);
    return out;
}

// Saves doc in full into dir and runs qpdf's check on the result.
inline bool saves_clean(PdfDoc* doc, const TempDir& dir, const std::string& name)
{
    const std::string path = dir.file(name);
    const std::u16string wide_path = wide(path);
    return PdfDocSave(doc, wide_path.c_str(), kSaveFull) && qpdf_check(path);
}

// Records the document events of the given types while it lives.
class EventLog {
public:
    explicit EventLog(std::vector<PdfEventType> types) : _types(std::move(types))
    {
        for (PdfEventType type : _types)
            PdfSDKRegisterEvent(GetPdfSDK(), type, &EventLog::record, this);
    }
    ~EventLog()
    {
        for (PdfEventType type : _types)
            PdfSDKUnregisterEvent(GetPdfSDK(), type, &EventLog::record, this);
    }
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    // (type, index) in the order raised.
    std::vector<std::pair<PdfEventType, int>> events;
    std::vector<PdfDocUndo*> undos;

private:
    static void record(void* data)
    {
        auto* log = static_cast<EventLog*>(data);
        PsEvent* event = PdfSDKGetEvent(GetPdfSDK());
        log->events.emplace_back(PsEventGetType(event), PsEventGetIndex(event));
        log->undos.push_back(PsEventGetUndo(event));
    }

    std::vector<PdfEventType> _types;
};

} // namespace kv_test

#endif // KESTROVA_PDFSDK_TESTS_PDF_DOC_TEST_SUPPORT_H
