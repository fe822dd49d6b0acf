#pragma once

#include "Kestrova.PDF.SDK.UWP/PdfSDKBase.h"

namespace Kestrova::Sdk {

// A native drawing surface. Borrowed: the root keeps every context it made.
// Of kind kRenderDeviceTypeDirectX it is, on this platform, the engine's
// device over a cairo_t* the app makes; the binding passes the handle through.
class PsRenderDeviceContext : public PdfSDKBase
{
public:
    PsRenderDeviceContext() = default;
    explicit PsRenderDeviceContext(void* obj, Lifetime life = {}) : PdfSDKBase(obj, std::move(life)) {}
    PsRenderDeviceContext(const PsRenderDeviceContext&) = default;
    PsRenderDeviceContext& operator=(const PsRenderDeviceContext&) = default;

    PsRenderDeviceType GetType_() const;
};

} // namespace Kestrova::Sdk
