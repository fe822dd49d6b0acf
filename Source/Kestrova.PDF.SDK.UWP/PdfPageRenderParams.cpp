#include "Kestrova.PDF.SDK.UWP/PdfPageRenderParams.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"

namespace Kestrova::Sdk {

using Kestrova::Shared::Diagnostics::ArgumentNullException;

PdfPageRenderParamsInt PdfPageRenderParams::GetIntStruct() const
{
    if (!matrix)
        throw ArgumentNullException(QStringLiteral("matrix"));
    if (!clip_box)
        throw ArgumentNullException(QStringLiteral("clip_box"));
    PdfPageRenderParamsInt s{};
    s.device = HandleOf<::PsRenderDeviceContext>(device.get());
    s.image = HandleOf<::PsImage>(image.get());
    s.matrix = matrix->GetIntStruct();
    s.clip_box = clip_box->GetIntStruct();
    s.render_flags = render_flags;
    return s;
}

void PdfPageRenderParams::SetIntStruct(const PdfPageRenderParamsInt& inStruct, const Lifetime& life)
{
    device = inStruct.device ? std::make_shared<PsRenderDeviceContext>(inStruct.device, life) : nullptr;
    image = inStruct.image ? std::make_shared<PsImage>(inStruct.image, life, false) : nullptr;
    matrix = std::make_shared<PdfMatrix>();
    matrix->SetIntStruct(inStruct.matrix);
    clip_box = std::make_shared<PdfRect>();
    clip_box->SetIntStruct(inStruct.clip_box);
    render_flags = inStruct.render_flags;
}

} // namespace Kestrova::Sdk
