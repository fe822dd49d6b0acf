#pragma once

#include "Kestrova.PDF.SDK.UWP/ColorRecords.h"
#include "Kestrova.PDF.SDK.UWP/PdfImageParams.h"
#include "Kestrova.PDF.SDK.UWP/PdfSDKBase.h"
#include "Kestrova.PDF.SDK.UWP/Records.h"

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

private:
    ::PsImage* Image() const { return Checked<::PsImage>(); }

    bool _owning = false;
};

} // namespace Kestrova::Sdk
