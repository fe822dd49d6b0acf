// Pages with content streams, written by the tests: a catalog (1), the
// page tree (2), the page (3) with the given resources, its content
// stream (4) and further objects from 5 on.
#ifndef KESTROVA_PDFSDK_TESTS_PDF_CONTENT_TEST_FILES_H
#define KESTROVA_PDFSDK_TESTS_PDF_CONTENT_TEST_FILES_H

#include "PdfTestFiles.h"

#include "sdk/pdf_pdfsdk.h"

#include <string>
#include <vector>

namespace kv_test {

// Builds a one-page PDF as a string and opens it from memory, so a test needs no file on disk.
// content_pdf wraps the content with stream_object and hands the object list to make_pdf; an
// OpenedPdf takes such text and gives access to the page's objects, and text_of reads the text of
// one of them. Use the handles it returns only while the OpenedPdf lives, since its destructor
// closes the document.
inline std::string stream_object(const std::string& dict_entries, const std::string& data)
{
    return "<< " + dict_entries + " /Length " + number_text(static_cast<long long>(data.size())) + " >>\nstream\n" +
           data + "\nendstream";
}

inline std::string content_pdf(const std::string& content, const std::string& resources = "",
                               const std::vector<std::string>& extra = {},
                               const std::string& page_entries = "/MediaBox [0 0 612 792]")
{
    // The position in this list is the object number the literal references rely on, so the order
    // must stay: the page is third for "3 0 R", its content fourth for "4 0 R".
    std::vector<std::string> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R " + page_entries + " /Resources << " + resources + " >> /Contents 4 0 R >>",
        stream_object("", content),
    };
    objects.insert(objects.end(), extra.begin(), extra.end());
    return make_pdf(objects);
}

// A document opened from PDF text, closed at the end.
class OpenedPdf {
public:
    explicit OpenedPdf(const std::string& pdf)
    {
        _stream = PdfSDKCreateMemStream(GetPdfSDK());
        PsStreamWrite(_stream, 0, reinterpret_cast<const uint8_t*>(pdf.data()), static_cast<int>(pdf.size()));
        _doc = PdfSDKOpenDocFromStream(GetPdfSDK(), _stream, nullptr);
        _page = _doc ? PdfDocAcquirePage(_doc, 0) : nullptr;
    }
    ~OpenedPdf()
    {
        // The document goes first, as it was opened from the stream destroyed after it.
        if (_doc)
            PdfDocClose(_doc);
        if (_stream)
            PsStreamDestroy(_stream);
    }
    OpenedPdf(const OpenedPdf&) = delete;
    OpenedPdf& operator=(const OpenedPdf&) = delete;

    PdfDoc* doc() const { return _doc; }
    PdfPage* page() const { return _page; }
    PdsContent* content() const { return _page ? PdfPageGetContent(_page) : nullptr; }
    PdsPageObject* object(int index) const { return PdsContentGetObject(content(), index); }

private:
    PsMemoryStream* _stream = nullptr;
    PdfDoc* _doc = nullptr;
    PdfPage* _page = nullptr;
};

// A text object's text.
inline std::u16string text_of(PdsText* text)
{
    // The call with no buffer returns the length, which sizes the string that the second call
    // fills.
    std::u16string out(static_cast<size_t>(PdsTextGetText(text, nullptr, 0)), u'\0');
    PdsTextGetText(text, out.data(), static_cast<int>(out.size()));
    return out;
}

} // namespace kv_test

#endif // KESTROVA_PDFSDK_TESTS_PDF_CONTENT_TEST_FILES_H
