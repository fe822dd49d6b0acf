#include "Kestrova.PDF.SDK.UWP/PdfHtmlAlternate.h"

#include "Kestrova.PDF.SDK.UWP/Conversions.h"
#include "kestrovapdfsdk.h"

namespace Kestrova::Sdk {

bool PdfHtmlAlternate::SaveResource(const QString& _resource_name, const QString& _path) const
{
    auto* alternate = reinterpret_cast<::PdfHtmlAlternate*>(Alternate());
    return PdfHtmlAlternateSaveResource(alternate, Conversions::Wide(_resource_name), Conversions::Wide(_path));
}

} // namespace Kestrova::Sdk
