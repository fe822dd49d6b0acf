/*
 * Holds a counted reference to the resolved shading object, taken in the constructor and dropped
 * in the destructor through the document's context.
 */
#include "content/pds_shading.h"

#include "document/pdf_doc.h"

CPdsShading::CPdsShading(CPdfDoc& doc, pdf_obj* shading, const fz_matrix& matrix, const fz_rect& box)
    : CPdsPageObjectOf(kPdsPageShading, doc)
    , _shading(pdf_keep_obj(doc.ctx(), pdf_resolve_indirect(doc.ctx(), shading)))
    , _matrix(matrix)
    , _box(box)
{
}

CPdsShading::~CPdsShading()
{
    pdf_drop_obj(doc().ctx(), _shading);
}
