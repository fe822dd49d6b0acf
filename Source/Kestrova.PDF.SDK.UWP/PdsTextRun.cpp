#include "Kestrova.PDF.SDK.UWP/PdsTextRun.h"

#include "Kestrova.PDF.SDK.UWP/ObjectKinds.h"
#include "kestrovapdfsdk.h"

namespace Kestrova::Sdk {

int32_t PdsTextRun::GetFirstCharIndex() const { return PdsTextRunGetFirstCharIndex(Checked<::PdsTextRun>()); }

int32_t PdsTextRun::GetLastCharIndex() const { return PdsTextRunGetLastCharIndex(Checked<::PdsTextRun>()); }

std::optional<PdsText> PdsTextRun::GetTextObject() const
{
    return WrapAs<PdsText>(PdsTextRunGetTextObject(Checked<::PdsTextRun>()), LifetimeToken());
}

} // namespace Kestrova::Sdk
