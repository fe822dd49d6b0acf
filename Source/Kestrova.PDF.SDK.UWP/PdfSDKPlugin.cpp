#include "Kestrova.PDF.SDK.UWP/PdfSDKPlugin.h"

#include "Kestrova.PDF.SDK.UWP/PdfSDK.h"
#include "kestrovapdfsdk.h"

namespace Kestrova::Sdk {

void PdfSDKPlugin::Destroy()
{
    PdfSDKPluginDestroy(Plugin());
    ClearHandle();
}

bool PdfSDKPlugin::Initialize(const PdfSDK* _pdfsdk) const
{
    auto* plugin = Plugin();
    return PdfSDKPluginInitialize(plugin, HandleOf<::PdfSDK>(_pdfsdk));
}

int32_t PdfSDKPlugin::GetVersionMajor() const { return PdfSDKPluginGetVersionMajor(Plugin()); }
int32_t PdfSDKPlugin::GetVersionMinor() const { return PdfSDKPluginGetVersionMinor(Plugin()); }
int32_t PdfSDKPlugin::GetVersionPatch() const { return PdfSDKPluginGetVersionPatch(Plugin()); }
int32_t PdfSDKPlugin::GetPdfSDKVersionMajor() const { return PdfSDKPluginGetPdfSDKVersionMajor(Plugin()); }
int32_t PdfSDKPlugin::GetPdfSDKVersionMinor() const { return PdfSDKPluginGetPdfSDKVersionMinor(Plugin()); }
int32_t PdfSDKPlugin::GetPdfSDKVersionPatch() const { return PdfSDKPluginGetPdfSDKVersionPatch(Plugin()); }

std::optional<PdfSDK> PdfSDKPlugin::GetPdfSDK() const
{
    auto* sdk = PdfSDKPluginGetPdfSDK(Plugin());
    if (!sdk)
        return std::nullopt;
    return PdfSDK(sdk, LifetimeToken());
}

} // namespace Kestrova::Sdk
