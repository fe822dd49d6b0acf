/*
 * Looks up an image's SMask entry on each call and returns the registry's stream object for it.
 * The lookup runs inside fz_guard, and a missing or non-stream entry yields null before the
 * registry is asked to wrap anything.
 */
#include "content/pds_soft_mask.h"

#include "objects/pds_object_registry.h"
#include "objects/pds_stream.h"
#include "sdk/ps_fz_context.h"

CPdsSoftMask::CPdsSoftMask(CPdsObjectRegistry& registry, pdf_obj* image)
    : _registry(registry)
    , _image(pdf_keep(image))
{
}

PdsStream* CPdsSoftMask::GetDataStm()
{
    fz_context* c = _registry.ctx();
    pdf_obj* image = _image.get();
    pdf_obj* mask = fz_guard(c, "CPdsSoftMask::GetDataStm", kPdfErrorUnknown, [&]() noexcept {
        pdf_obj* entry = pdf_dict_get(c, image, PDF_NAME(SMask));
        return pdf_is_stream(c, entry) ? entry : nullptr;
    });
    if (!mask)
        return nullptr;
    CPdsStream* stream = as_stream(_registry.wrap(mask, nullptr));
    return stream;
}
