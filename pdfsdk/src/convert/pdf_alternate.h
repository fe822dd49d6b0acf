// CPdfAlternate: an alternate presentation of a document (an entry of the
// catalog's /Alternates, or the one that stands for the structure tree and
// has no dictionary). Handed out counted: each acquisition adds one, each
// release takes one away; the last release gives back the alternate's
// reference to its document and ends it. The document's cache holds it
// without counting.
#ifndef KESTROVA_PDFSDK_PDF_ALTERNATE_H
#define KESTROVA_PDFSDK_PDF_ALTERNATE_H

#include "api/pdf_interface_defaults.h"
#include "objects/pds_object.h"

#include <mupdf/pdf.h>

#include <string>

class CPdfDoc;

class CPdfAlternate {
public:
    // dict may be null; the alternate keeps one reference to doc.
    CPdfAlternate(CPdfDoc& doc, pdf_obj* dict);
    virtual ~CPdfAlternate();
    CPdfAlternate(const CPdfAlternate&) = delete;
    CPdfAlternate& operator=(const CPdfAlternate&) = delete;

    virtual PdfAlternate* handle() noexcept = 0;
    pdf_obj* dict() const noexcept { return _dict.get(); }
    CPdfDoc& doc() const noexcept { return _doc; }

    void acquire() noexcept { ++_refs; }
    int release();
    // /Name or /Description as text; empty when absent.
    std::u16string entry_text(const char* key) const;

    // Raise 482 without /EmbeddedFile.
    virtual void save_content(const std::u16string& folder);
    virtual std::u16string get_file_name();

protected:
    // The /EmbeddedFile dictionary, or null.
    pdf_obj* embedded_file() const;

private:
    CPdfDoc& _doc;
    PdfObjPtr _dict;
    int _refs = 0;
};

#endif // KESTROVA_PDFSDK_PDF_ALTERNATE_H
