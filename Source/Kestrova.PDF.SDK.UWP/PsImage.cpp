#include "Kestrova.PDF.SDK.UWP/PsImage.h"

#include "Kestrova.PDF.SDK.UWP/Conversions.h"
#include "Kestrova.PDF.SDK.UWP/PdfSDK.h"
#include "Kestrova.PDF.SDK.UWP/PsStream.h"
#include "kestrovapdfsdk.h"

#include <cstring>
#include <limits>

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

QImage PsImage::ReadRows(int32_t _width, int32_t _height, PsImageDIBFormat _format) const
{
    auto* image = Image();
    QImage::Format format = QImage::Format_Invalid;
    if (_format == kImageDIBFormatArgb)
        format = QImage::Format_ARGB32;
    else if (_format == kImageDIBFormatRgb32)
        format = QImage::Format_RGB32;
    // Sizes in 64 bits: the stream's offsets are 32-bit, so anything past
    // them is refused before a buffer is made.
    constexpr int64_t kLimit = std::numeric_limits<int32_t>::max();
    if (format == QImage::Format_Invalid || _width <= 0 || _height <= 0)
        return {};
    const int64_t stride = int64_t{_width} * 4;
    if (stride > kLimit / _height)
        return {};
    const int64_t total = stride * _height;
    QImage rows(_width, _height, format);
    if (rows.isNull() || rows.bytesPerLine() != stride || rows.sizeInBytes() != total)
        return {};
    uchar* bits = rows.bits();
    int64_t written = 0;
    bool outside = false;
    auto stream = PdfSDK().CreateCustomStream({});
    if (!stream)
        return {};
    stream->SetWriteProc([&](int32_t _offset, const uint8_t* _buffer, int32_t _size) -> int32_t {
        // An image larger than the caller said must not write past the rows.
        if (_offset < 0 || _size < 0 || int64_t{_offset} + _size > total) {
            outside = true;
            return -1;
        }
        std::memcpy(bits + _offset, _buffer, static_cast<size_t>(_size));
        written += _size;
        return _size;
    });
    const bool saved = PsImageSaveDataToStream(image, HandleOf<::PsStream>(&*stream));
    if (!saved || outside || written != total)
        return {};
    return rows;
}

} // namespace Kestrova::Sdk
