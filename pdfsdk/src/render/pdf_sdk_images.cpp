// The root's images and render device contexts.
#include "sdk/pdf_pdfsdk.h"

#include "api/pdf_exception.h"
#include "render/ps_image.h"
#include "render/ps_render_device_context.h"

#include <new>

PsImage* CPdfSDK::CreateImage(int width, int height, PsImageDIBFormat format)
{
    // release() ends the smart pointer's ownership, so from here on the image's life depends on
    // _images.
    return _images.add(CPsImage::create(width, height, format).release());
}

bool CPdfSDK::destroy_image(CPsImage* image)
{
    return _images.free(image);
}

bool CPdfSDK::owns_image(const PsImage* image) const
{
    // Compares addresses without reading through the argument, so a pointer that was never handed
    // out here simply gives false, as null does.
    return image && _images.any_of([image](const CPsImage* item) { return static_cast<const PsImage*>(item) == image; });
}

PsRenderDeviceContext* CPdfSDK::CreateRenderDeviceContext(void* device, PsRenderDeviceType type)
{
    // The nothrow form reports exhaustion as null, which becomes the library's own out-of-memory
    // error.
    auto* context = new (std::nothrow) CPsRenderDeviceContext(device, type);
    if (!context)
        KV_PDF_RAISE("CPdfSDK::CreateRenderDeviceContext", kPdfErrorOutOfMemory);
    return _render_contexts.add(context);
}

bool CPdfSDK::owns_render_device_context(const PsRenderDeviceContext* context) const
{
    return context && _render_contexts.any_of([context](const CPsRenderDeviceContext* item) {
               return static_cast<const PsRenderDeviceContext*>(item) == context;
           });
}

// Defined here because deleting needs the complete class, whose header this source includes.
void CPsLayerDelete::operator()(CPsImage* object) const noexcept
{
    delete object;
}

void CPsLayerDelete::operator()(CPsRenderDeviceContext* object) const noexcept
{
    delete object;
}
