#include "Kestrova.PDF.SDK.UWP/PdsTextRun.h"

#include "kestrovapdfsdk.h"

namespace Kestrova::Sdk {

int32_t PdsTextRun::GetFirstCharIndex() const { return PdsTextRunGetFirstCharIndex(Checked<::PdsTextRun>()); }

int32_t PdsTextRun::GetLastCharIndex() const { return PdsTextRunGetLastCharIndex(Checked<::PdsTextRun>()); }

} // namespace Kestrova::Sdk
