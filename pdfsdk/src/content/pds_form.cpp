/*
 * Backs a placed form XObject: the constructor keeps the resolved stream and creates the content
 * object over it, and the getters lend out content, matrix and stream. A null matrix pointer or a
 * stream that cannot be wrapped raises.
 */
#include "content/pds_form.h"

#include "document/pdf_doc.h"
#include "sdk/pdf_geometry.h"
#include "content/pds_content.h"
#include "objects/pds_stream.h"

CPdsForm::CPdsForm(CPdfDoc& doc, pdf_obj* stream, pdf_obj* resources, const fz_matrix& form_matrix)
    : CPdsPageObjectOf(kPdsPageForm, doc)
    , _stream(pdf_keep_obj(doc.ctx(), pdf_resolve_indirect(doc.ctx(), stream)))
    , _matrix(form_matrix)
    , _bbox(pdf_to_rect(doc.ctx(), pdf_dict_get(doc.ctx(), stream, PDF_NAME(BBox))))
    , _content(std::make_unique<CPdsContent>(doc, nullptr, this, stream, resources))
{
}

CPdsForm::~CPdsForm()
{
    // Members are destroyed after this body, so without the reset the content would outlive the
    // stream reference dropped next.
    _content.reset();
    pdf_drop_obj(doc().ctx(), _stream);
}

PdsContent* CPdsForm::GetContent()
{
    return _content.get();
}

bool CPdsForm::GetMatrix(PdfMatrix* matrix)
{
    if (!matrix)
        KV_PDF_RAISE("CPdsForm::GetMatrix", kPdfErrorMalformedInput);
    *matrix = to_pdf_matrix(_matrix);
    return true;
}

PdsStream* CPdsForm::GetObject()
{
    CPdsStream* stream = _stream ? as_stream(doc().objects().wrap(_stream, nullptr)) : nullptr;
    if (!stream)
        KV_PDF_RAISE("CPdsForm::GetObject", kPdfErrorInvalidObject);
    return stream;
}
