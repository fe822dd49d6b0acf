#pragma once

#include "Kestrova.PDF.SDK.UWP/ColorRecords.h"
#include "Kestrova.PDF.SDK.UWP/PdfImageParams.h"
#include "Kestrova.PDF.SDK.UWP/PdfSDKBase.h"
#include "Kestrova.PDF.SDK.UWP/Records.h"

#include <QImage>
#include <QString>

namespace Kestrova::Sdk {

class PsStream;

// A raster image of 32-bit pixels. Made by the root it is owned: Destroy
// (or the destructor) frees it. One wrapped from a record's handle is the
// caller's image and borrowed, so it is never freed twice.
class PsImage : public OwningBase
{
public:
    PsImage() = default;
    explicit PsImage(void* obj, Lifetime life = {}, bool owning = false)
        : OwningBase(obj, std::move(life)), _owning(owning)
    {
    }
    PsImage(PsImage&& other) noexcept : OwningBase(std::move(other)), _owning(other._owning) {}
    PsImage& operator=(PsImage&& other) noexcept
    {
        OwningBase::operator=(std::move(other));
        _owning = other._owning;
        return *this;
    }
    ~PsImage() override { DisposeQuietly(); }

    bool OwnsHandle() const noexcept override { return _owning; }

    // Frees an owned image; a borrowed one only forgets its handle.
    void Destroy() override;
    // Written through a temporary file renamed over path.
    bool Save(const QString& _path, const PdfImageParams& _params) const;
    bool SaveRect(const QString& _path, const PdfImageParams& _params, const PdfDevRect& _dev_rect) const;
    bool SaveToStream(const PsStream* _stream, const PdfImageParams& _params) const;
    bool SaveRectToStream(const PsStream* _stream, const PdfImageParams& _params, const PdfDevRect& _dev_rect) const;
    // Black for a point outside the image.
    PdfRGB GetPointColor(const PdfDevPoint& _point) const;
    // The raw rows, stride times height bytes.
    bool SaveDataToStream(const PsStream* _stream) const;

    // The rows as a QImage of the size the image was made with (the engine
    // does not report it). The engine's interface hands out no pointer to
    // its pixels, so the rows are written once, straight into the QImage's
    // memory, with no buffer between. Both layouts are blue, green, red,
    // alpha in memory: kImageDIBFormatArgb gives Format_ARGB32 (straight
    // alpha, as the engine draws), kImageDIBFormatRgb32 Format_RGB32. A null
    // QImage for another layout, a size not above 0 or past the engine's
    // 32-bit stream offsets, a failed allocation, or when the engine writes
    // other than exactly width x height pixels; the engine's last error is
    // set only when the engine refused.
    QImage ReadRows(int32_t _width, int32_t _height, PsImageDIBFormat _format) const;

private:
    ::PsImage* Image() const { return Checked<::PsImage>(); }

    bool _owning = false;
};

} // namespace Kestrova::Sdk
