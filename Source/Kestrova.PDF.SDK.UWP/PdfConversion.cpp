#include "Kestrova.PDF.SDK.UWP/PdfConversion.h"

#include "Kestrova.PDF.SDK.UWP/Conversions.h"
#include "kestrovapdfsdk.h"

namespace Kestrova::Sdk {

void PdfConversion::Destroy()
{
    auto* conversion = Conversion();
    ReleaseWith([&] { PdfConversionDestroy(conversion); });
}

bool PdfConversion::AddPage(int32_t _index, PdfCancelDelegate _cancel_proc, std::any _cancel_data) const
{
    auto* conversion = Conversion();
    auto cancel = DelegateExtensions::Convert(std::move(_cancel_proc), std::move(_cancel_data));
    return PdfConversionAddPage(conversion, _index, cancel.Proc(), cancel.Data());
}

bool PdfConversion::Save(const QString& _path, PdfCancelDelegate _cancel_proc, std::any _cancel_data) const
{
    auto* conversion = Conversion();
    auto cancel = DelegateExtensions::Convert(std::move(_cancel_proc), std::move(_cancel_data));
    return PdfConversionSave(conversion, Conversions::Wide(_path), cancel.Proc(), cancel.Data());
}

bool PdfConversion::SaveToStream(const PsStream* _stream, PdfCancelDelegate _cancel_proc, std::any _cancel_data) const
{
    auto* conversion = Conversion();
    auto* stream = HandleOf<::PsStream>(_stream);
    auto cancel = DelegateExtensions::Convert(std::move(_cancel_proc), std::move(_cancel_data));
    return PdfConversionSaveToStream(conversion, stream, cancel.Proc(), cancel.Data());
}

} // namespace Kestrova::Sdk
