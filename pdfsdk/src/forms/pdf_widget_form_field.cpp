// A widget annotation's form field, looked up in the document's
// interactive form.
#include "annots/pdf_annot_classes.h"

#include "document/pdf_doc.h"
#include "forms/pdf_acroform.h"
#include "forms/pdf_form_field.h"

PdfFormField* CPdfWidgetAnnot::GetFormField()
{
    CPdfFormField* field = doc().get_inter_form().field_of_widget(dict());
    return field ? field->handle() : nullptr;
}
