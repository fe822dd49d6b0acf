#pragma once

#include "Kestrova.PDF.SDK.UWP/PsImage.h"
#include "Kestrova.PDF.SDK.UWP/PsRenderDeviceContext.h"
#include "Kestrova.PDF.SDK.UWP/Records.h"

#include <cstddef>
#include <memory>

namespace Kestrova::Sdk {

using PdfPageRenderParamsInt = ::PdfPageRenderParams;

static_assert(sizeof(void*) != 8
              || (sizeof(PdfPageRenderParamsInt) == 64 && offsetof(PdfPageRenderParamsInt, device) == 0
                  && offsetof(PdfPageRenderParamsInt, image) == 8 && offsetof(PdfPageRenderParamsInt, matrix) == 16
                  && offsetof(PdfPageRenderParamsInt, clip_box) == 40
                  && offsetof(PdfPageRenderParamsInt, render_flags) == 56));

// Where and how a page is drawn. The device and image are held, not owned:
// those SetIntStruct wraps are borrowed, so the caller's image is never
// destroyed by the record.
class PdfPageRenderParams
{
public:
    std::shared_ptr<PsRenderDeviceContext> device;
    std::shared_ptr<PsImage> image;
    std::shared_ptr<PdfMatrix> matrix = std::make_shared<PdfMatrix>();
    // An empty box draws the whole page.
    std::shared_ptr<PdfRect> clip_box = std::make_shared<PdfRect>();
    PdfRenderFlags render_flags = kRenderAnnot;

    PdfPageRenderParams() = default;
    PdfPageRenderParams(std::shared_ptr<PsRenderDeviceContext> _device, std::shared_ptr<PsImage> _image,
                        std::shared_ptr<PdfMatrix> _matrix, std::shared_ptr<PdfRect> _clip_box,
                        PdfRenderFlags _render_flags)
        : device(std::move(_device)), image(std::move(_image)), matrix(std::move(_matrix)),
          clip_box(std::move(_clip_box)), render_flags(_render_flags)
    {
    }

    // Raises ArgumentNullException for a missing matrix or clip box.
    PdfPageRenderParamsInt GetIntStruct() const;
    void SetIntStruct(const PdfPageRenderParamsInt& inStruct, const Lifetime& life = {});
};

} // namespace Kestrova::Sdk
