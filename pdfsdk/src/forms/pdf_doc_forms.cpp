// CPdfDoc's interactive form: made on first use, and the document's field
// look-ups over it.
#include "document/pdf_doc.h"

#include "api/pdf_exception.h"
#include "forms/pdf_acroform.h"
#include "forms/pdf_form_field.h"
#include "sdk/pdf_text.h"

CPdfAcroForm& CPdfDoc::get_inter_form()
{
    if (!_inter_form) {
        if (!has_catalog())
            KV_PDF_RAISE("CPdfDoc::get_inter_form", kPdfErrorInvalidDocument);
        _inter_form = std::make_unique<CPdfAcroForm>(*this);
    }
    return *_inter_form;
}

int CPdfDoc::GetNumCalculatedFormFields()
{
    return get_inter_form().calculated_count();
}

PdfFormField* CPdfDoc::GetCalculatedFormField(int index)
{
    CPdfFormField* field = get_inter_form().calculated_at(index);
    return field ? field->handle() : nullptr;
}

int CPdfDoc::GetNumFormFields()
{
    return get_inter_form().field_count();
}

PdfFormField* CPdfDoc::GetFormField(int index)
{
    CPdfAcroForm& form = get_inter_form();
    if (index < 0 || index >= form.field_count())
        KV_PDF_RAISE("CPdfDoc::GetFormField", kPdfErrorIndexOutOfBounds);
    return form.field_at(index)->handle();
}

PdfFormField* CPdfDoc::GetFormFieldByName(const char16_t* buffer)
{
    if (!buffer)
        KV_PDF_RAISE("CPdfDoc::GetFormFieldByName", kPdfErrorMalformedInput);
    CPdfFormField* field = get_inter_form().field_by_name(wide_view(buffer));
    return field ? field->handle() : nullptr;
}

void CPsLayerDelete::operator()(CPdfAcroForm* object) const noexcept
{
    delete object;
}
