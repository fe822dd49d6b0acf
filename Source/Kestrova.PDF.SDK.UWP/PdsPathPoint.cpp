#include "Kestrova.PDF.SDK.UWP/PdsPathPoint.h"

#include "kestrovapdfsdk.h"

namespace Kestrova::Sdk {

PdsPathPointType PdsPathPoint::GetType_() const { return PdsPathPointGetType(Checked<::PdsPathPoint>()); }

PdfPoint PdsPathPoint::GetPoint() const
{
    PdfPointInt raw{};
    PdsPathPointGetPoint(Checked<::PdsPathPoint>(), &raw);
    PdfPoint result;
    result.SetIntStruct(raw);
    return result;
}

bool PdsPathPoint::IsClosed() const { return PdsPathPointIsClosed(Checked<::PdsPathPoint>()); }

} // namespace Kestrova::Sdk
