#pragma once

#include "Kestrova.PDF.SDK.UWP/PdfSDKBase.h"

#include <optional>

namespace Kestrova::Sdk {

class PdfSDK;

// A plug-in object of a library outside the engine, borrowed from the
// root's registry: only an explicit Destroy calls the plug-in's destroy.
class PdfSDKPlugin : public PdfSDKBase
{
public:
    PdfSDKPlugin() = default;
    explicit PdfSDKPlugin(void* obj, Lifetime life = {}) : PdfSDKBase(obj, std::move(life)) {}
    PdfSDKPlugin(const PdfSDKPlugin&) = default;
    PdfSDKPlugin& operator=(const PdfSDKPlugin&) = default;

    bool OwnsHandle() const noexcept override { return false; }
    void Destroy() override;
    bool Initialize(const PdfSDK* _pdfsdk) const;
    int32_t GetVersionMajor() const;
    int32_t GetVersionMinor() const;
    int32_t GetVersionPatch() const;
    int32_t GetPdfSDKVersionMajor() const;
    int32_t GetPdfSDKVersionMinor() const;
    int32_t GetPdfSDKVersionPatch() const;
    // Borrowed: it never destroys the engine.
    std::optional<PdfSDK> GetPdfSDK() const;

private:
    ::PdfSDKPlugin* Plugin() const { return Checked<::PdfSDKPlugin>(); }
};

} // namespace Kestrova::Sdk
