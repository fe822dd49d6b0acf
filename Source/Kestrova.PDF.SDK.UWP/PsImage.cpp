#include "Kestrova.PDF.SDK.UWP/PsImage.h"

#include "Kestrova.PDF.SDK.UWP/Conversions.h"
#include "Kestrova.PDF.SDK.UWP/PsStream.h"
#include "kestrovapdfsdk.h"

namespace Kestrova::Sdk {

using Conversions::Wide;

void PsImage::Destroy()
{
    auto* image = Image();
    if (_owning)
        PsImageDestroy(image);
    ClearHandle();
}

bool PsImage::Save(const QString& _path, const PdfImageParams& _params) const
{
    auto* image = Image();
    const PdfImageParamsInt params = _params.GetIntStruct();
    return PsImageSave(image, Wide(_path), &params);
}

bool PsImage::SaveRect(const QString& _path, const PdfImageParams& _params, const PdfDevRect& _dev_rect) const
{
    auto* image = Image();
    const PdfImageParamsInt params = _params.GetIntStruct();
    const PdfDevRectInt rect = _dev_rect.GetIntStruct();
    return PsImageSaveRect(image, Wide(_path), &params, &rect);
}

bool PsImage::SaveToStream(const PsStream* _stream, const PdfImageParams& _params) const
{
    auto* image = Image();
    const PdfImageParamsInt params = _params.GetIntStruct();
    return PsImageSaveToStream(image, HandleOf<::PsStream>(_stream), &params);
}

bool PsImage::SaveRectToStream(const PsStream* _stream, const PdfImageParams& _params, const PdfDevRect& _dev_rect) const
{
    auto* image = Image();
    const PdfImageParamsInt params = _params.GetIntStruct();
    const PdfDevRectInt rect = _dev_rect.GetIntStruct();
    return PsImageSaveRectToStream(image, HandleOf<::PsStream>(_stream), &params, &rect);
}

PdfRGB PsImage::GetPointColor(const PdfDevPoint& _point) const
{
    auto* image = Image();
    const PdfDevPointInt point = _point.GetIntStruct();
    PdfRGBInt raw{};
    PsImageGetPointColor(image, &point, &raw);
    PdfRGB result;
    result.SetIntStruct(raw);
    return result;
}

bool PsImage::SaveDataToStream(const PsStream* _stream) const
{
    auto* image = Image();
    return PsImageSaveDataToStream(image, HandleOf<::PsStream>(_stream));
}

} // namespace Kestrova::Sdk
