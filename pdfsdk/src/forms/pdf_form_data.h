// Form data: a detached copy of a document's field values and annotations,
// held as an FDF document (a MuPDF document used only as a holder of
// indirect objects, whose trailer's Root is the FDF root) and written out as
// FDF (CPdfFormData) or XFDF (CPdfXMLFormData). The SDK root owns every form
// data object it hands out until PdfFormDataDestroy.
#ifndef KESTROVA_PDFSDK_PDF_FORM_DATA_H
#define KESTROVA_PDFSDK_PDF_FORM_DATA_H

#include "api/pdf_interface_defaults.h"

#include <mupdf/pdf.h>

#include <memory>
#include <string>
#include <string_view>

class CPsStream;

struct PdfDocumentDrop {
    void operator()(pdf_document* doc) const noexcept;
};
using PdfDocumentPtr = std::unique_ptr<pdf_document, PdfDocumentDrop>;

class CPdfFormData : public CPdfFormDataBase {
public:
    explicit CPdfFormData(PdfDocumentPtr fdf) noexcept : _fdf(std::move(fdf)) {}
    virtual ~CPdfFormData() = default;
    CPdfFormData(const CPdfFormData&) = delete;
    CPdfFormData& operator=(const CPdfFormData&) = delete;

    // An empty FDF document: a root holding an empty FDF dictionary.
    static PdfDocumentPtr new_fdf_document();
    // Parses FDF bytes with MuPDF's repairing reader (its warnings go to
    // the engine log); raises 570 when no root dictionary comes out.
    static PdfDocumentPtr parse_fdf(std::string_view bytes);
    // The FDF text: the header, every indirect object in increasing
    // number, the trailer naming the root; empty without a root.
    static std::string fdf_text(pdf_document* fdf);

    bool SaveToStream(PsStream* stream) override;
    PdfFormDataFormat GetFormat() override { return get_data_format(); }
    void Destroy() override;

    // The text of the object's format, built whole before any write.
    virtual std::string format_text();
    virtual PdfFormDataFormat get_data_format() { return kFormDataFormatFDF; }
    // Writes format_text in one write; false when the stream refused it.
    bool write_data(CPsStream& stream);

    pdf_document* fdf() const noexcept { return _fdf.get(); }
    // The root dictionary of the FDF document, or null.
    pdf_obj* get_root() const;

private:
    PdfDocumentPtr _fdf;
};

class CPdfXMLFormData final : public CPdfFormData {
public:
    using CPdfFormData::CPdfFormData;
    std::string format_text() override;
    PdfFormDataFormat get_data_format() override { return kFormDataFormatXFDF; }
};

// The XFDF text of an FDF document: the declaration, and under the xfdf
// element the f, ids, fields and annots the FDF dictionary holds.
std::string xfdf_text(pdf_document* fdf, pdf_obj* root);

// The FDF document an XFDF text spells; raises 570 for text that is no
// well-formed XML, declares a DOCTYPE, is nested too deep or above
// pc_xfdf_max_input_bytes, 4 for a sound entry.
PdfDocumentPtr xfdf_to_fdf(std::string_view bytes);

// Whether a document export carries annotations of this subtype.
bool is_exportable_annot_subtype(PdfAnnotSubtype subtype) noexcept;

#endif // KESTROVA_PDFSDK_PDF_FORM_DATA_H
