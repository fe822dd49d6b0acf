#include "content/pds_image.h"

#include "document/pdf_doc.h"
#include "content/pds_soft_mask.h"
#include "objects/pds_object_value.h"
#include "objects/pds_stream.h"
#include "sdk/ps_fz_context.h"

#include <algorithm>

CPdsImage::CPdsImage(CPdfDoc& doc, pdf_obj* xobject, fz_image* image, const fz_matrix& matrix)
    : CPdsPageObjectOf(kPdsPageImage, doc)
    , _xobject(pdf_keep_obj(doc.ctx(), pdf_resolve_indirect(doc.ctx(), xobject)))
    , _image(fz_keep_image(doc.ctx(), image))
    , _matrix(matrix)
{
}

CPdsImage::~CPdsImage()
{
    _soft_mask.reset();
    fz_drop_image(doc().ctx(), _image);
    pdf_drop_obj(doc().ctx(), _xobject);
}

void CPdsImage::get_gstate(PdfGraphicState& out) const
{
    const PdsGraphicState defaults;
    const PdsGraphicState& g = gstate() ? *gstate() : defaults;
    PdfColorState& colors = out.color_state;
    color_part(g.fill, colors.fill_type, colors.fill_color);
    colors.stroke_type = kFillTypeNone;
    colors.stroke_color = nullptr;
    colors.fill_opacity = opacity(g.fill_alpha);
    colors.stroke_opacity = opacity(g.stroke_alpha);
}

void CPdsImage::set_gstate(const PdfGraphicState& in)
{
    edit_gstate().fill_alpha = std::clamp(in.color_state.fill_opacity / 255.0f, 0.0f, 1.0f);
}

void CPdsImage::set_image(CPdsStream& stream)
{
    constexpr const char* kFunction = "CPdsImage::set_image";
    fz_context* ctx = doc().ctx();
    pdf_document* pdoc = doc().doc();
    PdfObjPtr reference = pds_new_reference(ctx, pdoc, stream.id(), stream.gen());
    pdf_obj* ref = reference.get();
    // MuPDF keeps decoded images by their object: a changed one is read anew.
    fz_image* loaded = fz_guard(ctx, kFunction, kPdfErrorUnknown, [&]() noexcept {
        pdf_empty_store(ctx, pdoc);
        return pdf_load_image(ctx, pdoc, ref);
    });
    emit(kEventWillChange);
    _soft_mask.reset();
    fz_drop_image(ctx, _image);
    _image = loaded;
    pdf_drop_obj(ctx, _xobject);
    _xobject = pdf_keep_obj(ctx, pdf_resolve_indirect(ctx, ref));
    set_dirty();
    emit(kEventDidChange);
}

PdsStream* CPdsImage::GetDataStm()
{
    if (!_xobject)
        return nullptr;
    return as_stream(doc().objects().wrap(_xobject, nullptr));
}

bool CPdsImage::HasSMask()
{
    return _xobject && pdf_dict_get(doc().ctx(), _xobject, PDF_NAME(SMask)) != nullptr;
}

PdsSoftMask* CPdsImage::GetSMask()
{
    if (!HasSMask())
        KV_PDF_RAISE("CPdsImage::GetSMask", kPdfErrorInvalidObject);
    if (!_soft_mask)
        _soft_mask = std::make_unique<CPdsSoftMask>(doc().objects(), _xobject);
    return _soft_mask.get();
}
