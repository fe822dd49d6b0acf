#include "Kestrova.PDF.SDK.UWP/PdfColor.h"

#include "Kestrova.PDF.SDK.UWP/ObjectKinds.h"
#include "kestrovapdfsdk.h"

namespace Kestrova::Sdk {

std::optional<PdfColorSpace> PdfColor::GetColorSpace() const
{
    return WrapAs<PdfColorSpace>(PdfColorGetColorSpace(Color()), LifetimeToken());
}

void PdfColor::SetColorSpace(const PdfColorSpace* _color_space) const
{
    auto* color = Color();
    PdfColorSetColorSpace(color, HandleOf<::PdfColorSpace>(_color_space));
}

float PdfColor::GetValue(int32_t _index) const { return PdfColorGetValue(Color(), _index); }

void PdfColor::SetValue(int32_t _index, float _value) const { PdfColorSetValue(Color(), _index, _value); }

PdfRGB PdfColor::GetRGB() const
{
    PdfRGBInt raw{};
    PdfColorGetRGB(Color(), &raw);
    PdfRGB result;
    result.SetIntStruct(raw);
    return result;
}

PdfCMYK PdfColor::GetCMYK() const
{
    PdfCMYKInt raw{};
    PdfColorGetCMYK(Color(), &raw);
    PdfCMYK result;
    result.SetIntStruct(raw);
    return result;
}

PdfGray PdfColor::GetGrayscale() const
{
    PdfGrayInt raw{};
    PdfColorGetGrayscale(Color(), &raw);
    PdfGray result;
    result.SetIntStruct(raw);
    return result;
}

void PdfColor::Destroy()
{
    auto* color = Color();
    if (_owning)
        PdfColorDestroy(color);
    ClearHandle();
}

} // namespace Kestrova::Sdk
