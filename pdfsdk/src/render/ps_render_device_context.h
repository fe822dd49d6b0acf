// CPsRenderDeviceContext: a platform drawing target and its kind, handed to
// page drawing. The root owns every context until it is destroyed itself.
#ifndef KESTROVA_PDFSDK_PS_RENDER_DEVICE_CONTEXT_H
#define KESTROVA_PDFSDK_PS_RENDER_DEVICE_CONTEXT_H

#include "api/pdf_interface_defaults.h"

class CPsRenderDeviceContext final : public CPsRenderDeviceContextBase {
public:
    CPsRenderDeviceContext(void* device, PsRenderDeviceType type) noexcept
        : _device(device)
        , _type(type)
    {
    }

    PsRenderDeviceType GetType() override { return _type; }
    void* device() const noexcept { return _device; }

private:
    void* _device; // not owned
    PsRenderDeviceType _type;
};

#endif // KESTROVA_PDFSDK_PS_RENDER_DEVICE_CONTEXT_H
