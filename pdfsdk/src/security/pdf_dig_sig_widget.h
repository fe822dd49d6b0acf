// CPdfDigSigWidget: the invisible signature field a signed save adds: a
// widget on the first page, named "Sig<n>" with the first free number, and
// its signature dictionary with room for the signature.
#ifndef KESTROVA_PDFSDK_PDF_DIG_SIG_WIDGET_H
#define KESTROVA_PDFSDK_PDF_DIG_SIG_WIDGET_H

#include <mupdf/pdf.h>

#include <cstddef>
#include <string>

class CPdfBaseDigSigCore;

class CPdfDigSigWidget {
public:
    // Room kept beyond the signature's measured size: signatures of the
    // same key vary by a few bytes.
    static constexpr std::size_t kMargin = 1024;
    // Room a time stamp token takes.
    static constexpr std::size_t kTimeStampRoom = 15000;

    CPdfDigSigWidget(fz_context* ctx, pdf_document* doc) noexcept : _ctx(ctx), _doc(doc) {}

    // Adds the field to the document and returns the object number of its
    // signature dictionary. Raises 9 without a first page, 2 when MuPDF
    // fails, what the signature's sizing raises.
    int init(CPdfBaseDigSigCore& signature);
    const std::string& field_name() const noexcept { return _name; }
    // Takes the field added by init out of the form and the page again,
    // after a signing failed; MuPDF failures are ignored.
    void remove() noexcept;

private:
    fz_context* _ctx;
    pdf_document* _doc;
    std::string _name;
    int _field_num = 0;
    int _page_num = 0;
    int _appearance_num = 0;
    int _value_num = 0;
};

#endif // KESTROVA_PDFSDK_PDF_DIG_SIG_WIDGET_H
