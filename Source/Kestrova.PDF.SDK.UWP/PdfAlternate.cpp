#include "Kestrova.PDF.SDK.UWP/PdfAlternate.h"

#include "Kestrova.PDF.SDK.UWP/Conversions.h"
#include "kestrovapdfsdk.h"

namespace Kestrova::Sdk {

using Conversions::ReadText;

int32_t PdfAlternate::Release()
{
    auto* alternate = Alternate();
    int32_t left = 0;
    ReleaseWith([&] { left = PdfAlternateRelease(alternate); });
    return left;
}

PdfAlternateType PdfAlternate::GetSubtype() const { return PdfAlternateGetSubtype(Alternate()); }

QString PdfAlternate::GetName() const
{
    auto* alternate = Alternate();
    return ReadText([&](char16_t* b, int n) { return PdfAlternateGetName(alternate, b, n); });
}

QString PdfAlternate::GetDescription() const
{
    auto* alternate = Alternate();
    return ReadText([&](char16_t* b, int n) { return PdfAlternateGetDescription(alternate, b, n); });
}

QString PdfAlternate::GetFileName() const
{
    auto* alternate = Alternate();
    return ReadText([&](char16_t* b, int n) { return PdfAlternateGetFileName(alternate, b, n); });
}

bool PdfAlternate::SaveContent(const QString& _path) const
{
    return PdfAlternateSaveContent(Alternate(), Conversions::Wide(_path));
}

} // namespace Kestrova::Sdk
