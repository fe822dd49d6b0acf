#include "Kestrova.PDF.SDK.UWP/PdfFormData.h"

#include "kestrovapdfsdk.h"

namespace Kestrova::Sdk {

void PdfFormData::Destroy()
{
    auto* data = Data();
    ReleaseWith([&] { PdfFormDataDestroy(data); });
}

PdfFormDataFormat PdfFormData::GetFormat() const { return PdfFormDataGetFormat(Data()); }

bool PdfFormData::SaveToStream(const PsStream* _stream) const
{
    auto* data = Data();
    return PdfFormDataSaveToStream(data, HandleOf<::PsStream>(_stream));
}

} // namespace Kestrova::Sdk
