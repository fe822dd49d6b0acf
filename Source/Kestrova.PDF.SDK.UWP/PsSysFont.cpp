#include "Kestrova.PDF.SDK.UWP/PsSysFont.h"

#include "kestrovapdfsdk.h"

namespace Kestrova::Sdk {

void PsSysFont::Destroy()
{
    auto* font = Checked<::PsSysFont>();
    PsSysFontDestroy(font);
    ClearHandle();
}

} // namespace Kestrova::Sdk
