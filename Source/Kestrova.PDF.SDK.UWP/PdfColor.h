#pragma once

#include "Kestrova.PDF.SDK.UWP/ColorRecords.h"
#include "Kestrova.PDF.SDK.UWP/PdfColorSpace.h"
#include "Kestrova.PDF.SDK.UWP/PdfSDKBase.h"

#include <optional>

namespace Kestrova::Sdk {

// One colour value. Only a colour made by CreateColor is owned (Destroy or
// the destructor frees it); a colour read back from a colour, graphic or
// text state is the page object's own and borrowed, so no scope exit frees
// it under the object.
class PdfColor : public OwningBase
{
public:
    PdfColor() = default;
    PdfColor(void* obj, Lifetime life, bool owning) : OwningBase(obj, std::move(life)), _owning(owning) {}
    PdfColor(PdfColor&& other) noexcept : OwningBase(std::move(other)), _owning(other._owning) {}
    PdfColor& operator=(PdfColor&& other) noexcept
    {
        OwningBase::operator=(std::move(other));
        _owning = other._owning;
        return *this;
    }
    // A borrowed colour has nothing to release.
    ~PdfColor() override
    {
        if (_owning)
            DisposeQuietly();
    }

    bool OwnsHandle() const noexcept override { return _owning; }

    std::optional<PdfColorSpace> GetColorSpace() const;
    // The engine refuses null and leaves the colour as it was.
    void SetColorSpace(const PdfColorSpace* _color_space) const;
    float GetValue(int32_t _index) const;
    void SetValue(int32_t _index, float _value) const;
    // A failed conversion reads as zeros.
    PdfRGB GetRGB() const;
    PdfCMYK GetCMYK() const;
    PdfGray GetGrayscale() const;
    // Frees an owned colour; a borrowed one only forgets its handle.
    void Destroy() override;

private:
    ::PdfColor* Color() const { return Checked<::PdfColor>(); }

    bool _owning = false;
};

} // namespace Kestrova::Sdk
