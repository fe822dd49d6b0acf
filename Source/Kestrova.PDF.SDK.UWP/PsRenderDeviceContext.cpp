#include "Kestrova.PDF.SDK.UWP/PsRenderDeviceContext.h"

#include "kestrovapdfsdk.h"

namespace Kestrova::Sdk {

PsRenderDeviceType PsRenderDeviceContext::GetType_() const
{
    return PsRenderDeviceContextGetType(Checked<::PsRenderDeviceContext>());
}

} // namespace Kestrova::Sdk
